// SPDX-License-Identifier: GPL-3.0-or-later
// Find first / find next and the list boxes' directory listing.
#include "platform/dos.h"
#include "platform/dos/listing.h"
#include "tests/dos/dos_fixture.h"

namespace {

// Runs one search to its end and returns the names in the order the search gave them. Directories
// come back in brackets, the form listed_names also uses, so both kinds of result can be compared
// with the same expected lists. A pattern that matches nothing never enters the loop and gives an
// empty vector.
std::vector<std::string> found_names(const char* pattern, unsigned attributes) {
    std::vector<std::string> names;
    dos::find_t found{};
    // The search's state travels in found, so the same object has to go to each _dos_findnext; any
    // nonzero result ends the loop.
    for (unsigned result = dos::_dos_findfirst(pattern, attributes, &found); result == 0;
         result = dos::_dos_findnext(&found)) {
        std::string name = found.name;
        if ((found.attrib & dos::A_SUBDIR) != 0) {
            name.insert(0, 1, '[');
            name += ']';
        }
        names.push_back(name);
    }
    // Checked after a search without matches too, where found must still hold no search.
    EXPECT_EQ(found.search, 0u) << "an exhausted search is released";
    return names;
}

// Keeps the order of the entries, so a comparison with an expected list tests the sorting as well.
std::vector<std::string> listed_names(const std::vector<DosDirEntry>& entries) {
    std::vector<std::string> out;
    for (const DosDirEntry& e : entries)
        out.push_back(e.directory ? "[" + e.name + "]" : e.name);
    return out;
}

} // namespace

class DosFind : public DosDir {
  protected:
    void SetUp() override {
        DosDir::SetUp();
        put("sfmario.smc", "mario");
        put("SFGAME.078", "12345");
        // The spaces and the length do not fit 8.3, so the tests expect this file under the short
        // name SF27C6~1.078.
        put("Sf Long Name.078");
        put("game.smc");
        put("MULTI-GD");
        put("readonly.sf");
        std::filesystem::permissions(root / "readonly.sf", std::filesystem::perms::owner_read);
        // No expected list holds this name, not even those for "*.*": a file with a leading dot
        // stays out of the results.
        put(".sfhidden");
        mkdir("SFDIR");
        put("disk/sfa.078");
        put("disk/b.078");
    }
};

TEST_F(DosFind, GivesUpperCase83NamesInOrder) {
    // SFDIR matches the pattern too but is left out, because attributes of 0 ask for plain files
    // only. SF27C6~1 comes first since '2' sorts before the letters.
    EXPECT_EQ(found_names("sf*.*", 0),
              (std::vector<std::string>{"SF27C6~1.078", "SFGAME.078", "SFMARIO.SMC"}));
    EXPECT_EQ(found_names("SF*.*", 0), found_names("sf*.*", 0));
    EXPECT_EQ(found_names("*.*", 0),
              (std::vector<std::string>{"GAME.SMC", "MULTI-GD", "READONLY.SF", "SF27C6~1.078",
                                        "SFGAME.078", "SFMARIO.SMC"}));
    // A_SUBDIR adds the directories to the files instead of replacing them. The order is that of
    // the bare names: SFDIR stands between SF27C6~1 and SFGAME, whatever brackets found_names puts
    // round it.
    EXPECT_EQ(found_names("*.*", dos::A_SUBDIR),
              (std::vector<std::string>{"[DISK]", "GAME.SMC", "MULTI-GD", "READONLY.SF",
                                        "SF27C6~1.078", "[SFDIR]", "SFGAME.078", "SFMARIO.SMC"}));
    EXPECT_EQ(found_names("c:\\disk\\sf*.*", 0), std::vector<std::string>{"SFA.078"});
    EXPECT_EQ(found_names("DISK/*.078", 0), (std::vector<std::string>{"B.078", "SFA.078"}));
    EXPECT_TRUE(found_names("x*.*", 0).empty());
    EXPECT_TRUE(found_names("missing\\*.*", 0).empty());
}

TEST_F(DosFind, GivesEachFilesSizeAndReadOnlyMark) {
    dos::find_t found{};
    ASSERT_EQ(dos::_dos_findfirst("sfgame.078", 0, &found), 0u);
    EXPECT_STREQ(found.name, "SFGAME.078");
    EXPECT_EQ(found.size, 5u);
    EXPECT_EQ(found.attrib & dos::A_RDONLY, 0);
    EXPECT_NE(dos::_dos_findnext(&found), 0u);
    ASSERT_EQ(dos::_dos_findfirst("READONLY.*", 0, &found), 0u);
    EXPECT_NE(found.attrib & dos::A_RDONLY, 0);
    EXPECT_NE(dos::_dos_findnext(&found), 0u);
    EXPECT_NE(dos::_dos_findnext(&found), 0u); // asking again after the end stays safe
}

TEST_F(DosFind, AFileRemovedDuringTheSearchIsSkipped) {
    dos::find_t found{};
    ASSERT_EQ(dos::_dos_findfirst("sf*.*", 0, &found), 0u);
    EXPECT_STREQ(found.name, "SF27C6~1.078");
    // The removed file is the second of the three matches, so the next call has to pass over it
    // and give the third.
    std::filesystem::remove(root / "SFGAME.078");
    ASSERT_EQ(dos::_dos_findnext(&found), 0u);
    EXPECT_STREQ(found.name, "SFMARIO.SMC");
}

TEST_F(DosFind, ListingForListBoxes) {
    const auto names = listed_names;
    EXPECT_EQ(names(dos_list("sf*.*", true, false)),
              (std::vector<std::string>{"SF27C6~1.078", "SFGAME.078", "SFMARIO.SMC"}));
    // The two flags choose files and directories separately, so directories can be listed alone,
    // which A_SUBDIR cannot do.
    EXPECT_EQ(names(dos_list("*.*", false, true)), (std::vector<std::string>{"[DISK]", "[SFDIR]"}));
    ASSERT_EQ(dos::chdir("disk"), 0);
    EXPECT_EQ(names(dos_list("*.*", true, true)),
              (std::vector<std::string>{"[..]", "B.078", "SFA.078"}));
    EXPECT_EQ(names(dos_list("c:\\*.*", false, true)),
              (std::vector<std::string>{"[DISK]", "[SFDIR]"}));
}

// A file list is filled again after every command, with the same searches: each of them, asked
// again and again, shows every change made since, by the program or by another one, and the
// searches of one directory by other patterns, kinds or places give their own entries.
TEST_F(DosFind, AListingAskedAgainShowsEveryChangeSinceTheLast) {
    settle();
    const auto files = [] { return listed_names(dos_list("sf*.*", true, false)); };
    const auto dirs = [] { return listed_names(dos_list("*.*", false, true)); };
    // Each round mixes three searches of the same directory, so every listing is asked for again
    // after the others have run. Round 0 must show the latest change, and rounds 1 and 2 must
    // repeat it.
    const auto again = [&](const std::vector<std::string>& want_files) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(files(), want_files) << i;
            EXPECT_EQ(dirs(), (std::vector<std::string>{"[DISK]", "[SFDIR]"})) << i;
            EXPECT_EQ(listed_names(dos_list("*.smc", true, false)),
                      (std::vector<std::string>{"GAME.SMC", "SFMARIO.SMC"}))
                << i;
        }
    };
    again({"SF27C6~1.078", "SFGAME.078", "SFMARIO.SMC"});

    const HFILE made = _lcreat("sfnew.078", 0);
    ASSERT_NE(made, HFILE_ERROR);
    _lclose(made);
    again({"SF27C6~1.078", "SFGAME.078", "SFMARIO.SMC", "SFNEW.078"});
    ASSERT_EQ(dos::remove("sfgame.078"), 0);
    again({"SF27C6~1.078", "SFMARIO.SMC", "SFNEW.078"});
    // Another program's change shows in the directory's time.
    put("sfother.078");
    // This name matches both "sf*.*" and "*.smc", so both listings have to drop it.
    std::filesystem::remove(root / "sfmario.smc");
    settle();
    EXPECT_EQ(files(), (std::vector<std::string>{"SF27C6~1.078", "SFNEW.078", "SFOTHER.078"}));
    EXPECT_EQ(listed_names(dos_list("*.smc", true, false)), std::vector<std::string>{"GAME.SMC"});

    // The same host directory seen as a drive's root has no way up.
    ASSERT_EQ(dos::chdir("disk"), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed_names(dos_list("*.*", true, true)),
                  (std::vector<std::string>{"[..]", "B.078", "SFA.078"}));
    // Drive d: now leads to the directory just listed as c:\disk. The files are the same, but an
    // answer remembered by host directory alone would wrongly bring "[..]" along.
    ASSERT_TRUE(drives_set('d', (root / "disk").string()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed_names(dos_list("d:\\*.*", true, true)),
                  (std::vector<std::string>{"B.078", "SFA.078"}));
}
