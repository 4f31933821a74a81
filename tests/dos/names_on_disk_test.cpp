// SPDX-License-Identifier: GPL-3.0-or-later
// DOS names over real host names: case, aliases, hidden names.
#include <cerrno>
#include <functional>
#include <set>

#include "platform/dos.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/listing.h"
#include "platform/host_services.h"
#include "platform/seams.h"
#include "tests/dos/dos_fixture.h"

namespace {

std::string read_all(const char* name) {
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR)
        return "<cannot open>";
    char buffer[256];
    const UINT got = _lread(file, buffer, sizeof buffer);
    _lclose(file);
    return got == 0xFFFF ? "<cannot read>" : std::string(buffer, got);
}

std::vector<std::string> listed(const char* pattern = "*.*") {
    std::vector<std::string> names;
    for (const DosDirEntry& entry : dos_list(pattern, true, true))
        names.push_back(entry.directory ? "[" + entry.name + "]" : entry.name);
    return names;
}

// A listing without the entries that only make a directory large ("PAD0.DAT", ...).
std::vector<std::string> but_pads(std::vector<std::string> names) {
    std::erase_if(names, [](const std::string& name) { return name.rfind("PAD", 0) == 0; });
    return names;
}

std::set<std::string> host_names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

using DosNamesOnDisk = DosDir;

TEST_F(DosNamesOnDisk, OpensAndCreatesWithoutRegardToCase) {
    put("GAME.SMC", "upper");
    put("sub/Level.Dat", "level");
    EXPECT_EQ(read_all("game.smc"), "upper");
    EXPECT_EQ(read_all("Game.Smc"), "upper");
    EXPECT_EQ(read_all("SUB\\LEVEL.DAT"), "level");
    EXPECT_EQ(read_all("c:/Sub/level.dat"), "level");

    // An existing name under another case is "exists" for O_EXCL...
    errno = 0;
    const int flags = dos::O_WRONLY | dos::O_CREAT | dos::O_EXCL | dos::O_BINARY;
    EXPECT_EQ(dos::open("game.SMC", flags, dos::S_IREAD | dos::S_IWRITE), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(get("GAME.SMC"), "upper");

    // ...and overwriting keeps the existing host name, whichever call empties it.
    HFILE file = _lcreat("game.smc", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "new", 3), 3);
    _lclose(file);
    OFSTRUCT info{};
    file = OpenFile("sub\\LEVEL.dat", &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(host_names(root), (std::set<std::string>{"GAME.SMC", "sub"}));
    EXPECT_EQ(host_names(root / "sub"), std::set<std::string>{"Level.Dat"});
    EXPECT_EQ(get("GAME.SMC"), "new");
    EXPECT_EQ(get("sub/Level.Dat"), "");
    EXPECT_STREQ(info.szPathName, "C:\\SUB\\LEVEL.DAT");

    // A new file is named exactly as the program spelled it.
    const int created = dos::open("gameA.078", flags, dos::S_IREAD | dos::S_IWRITE);
    ASSERT_GE(created, 0);
    _lclose(static_cast<HFILE>(created));
    EXPECT_TRUE(host_names(root).contains("gameA.078"));
    EXPECT_EQ(dos::open("GAMEA.078", flags, dos::S_IREAD | dos::S_IWRITE), -1);
    EXPECT_EQ(errno, EEXIST);
}

// Of case twins the one spelt as the list shows it (lower case) is the entry of that name; the
// other, like every name that is no valid 8.3 name, gets a hash alias of its own host name.
TEST_F(DosNamesOnDisk, EveryHostNameHasAnAliasThatOpensIt) {
    put("GAME.SMC", "upper twin");
    put("game.smc", "lower twin");
    put("Super Mario World.smc", "world");
    put("Super Mario Kart.smc", "kart");
    put("my.file.name.smc", "dots");
    put("caf\xc3\xa9.sfc", "accent");
    put("readme.markdown", "long extension");
    mkdir("My Games");
    settle();

    const std::vector<std::string> expected = {
        "CAF862~1.SFC", "GAEFFC~1.SMC", "GAME.SMC",     "MYE72A~1.SMC",
        "[MYF57B~1]",   "REEAA0~1.MAR", "SU7BAE~1.SMC", "SUB8F2~1.SMC",
    };
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(read_all("game.smc"), "lower twin");
    EXPECT_EQ(read_all("GAME.SMC"), "lower twin");
    EXPECT_EQ(read_all("gaeffc~1.smc"), "upper twin");
    EXPECT_EQ(read_all("SUB8F2~1.SMC"), "kart");
    EXPECT_EQ(read_all("SU7BAE~1.SMC"), "world");
    EXPECT_EQ(read_all("MYE72A~1.SMC"), "dots");
    EXPECT_EQ(read_all("CAF862~1.SFC"), "accent");
    EXPECT_EQ(read_all("REEAA0~1.MAR"), "long extension");
    EXPECT_EQ(dos::chdir("myf57b~1"), 0);
    EXPECT_EQ(dos::chdir(".."), 0);

    // A change made behind the layer's back is noticed, and names unaffected by it stay.
    put("zzz unrelated long name.txt", "z");
    std::vector<std::string> again = expected;
    again.push_back("ZZ4CFE~1.TXT");
    EXPECT_EQ(listed(), again);
}

TEST_F(DosNamesOnDisk, OwnCreationsAndRemovalsRenameNoOtherFile) {
    put("Super Mario World.smc", "world");
    put("Super Mario Kart.smc", "kart");
    put("GAME.SMC", "upper");
    put("game.smc", "lower");
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"GAEFFC~1.SMC", "GAME.SMC", "SU7BAE~1.SMC",
                                                  "SUB8F2~1.SMC"}));

    // A new long name takes an alias of its own: the others keep theirs.
    HFILE file = _lcreat("Super Mario All.smc", 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(listed("s*.*"),
              (std::vector<std::string>{"SU7BAE~1.SMC", "SU8583~1.SMC", "SUB8F2~1.SMC"}));
    EXPECT_EQ(read_all("SUB8F2~1.SMC"), "kart");
    // Creating by an alias's name opens the file that holds it.
    file = _lcreat("su8583~1.smc", 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, "all", 3);
    _lclose(file);
    EXPECT_EQ(get("Super Mario All.smc"), "all");

    EXPECT_EQ(dos::remove("sub8f2~1.smc"), 0);
    EXPECT_FALSE(has("Super Mario Kart.smc"));
    // The alias of a deleted file names nothing; the others still name their own files.
    errno = 0;
    EXPECT_EQ(_lopen("SUB8F2~1.SMC", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(read_all("SU7BAE~1.SMC"), "world");
    EXPECT_EQ(read_all("SU8583~1.SMC"), "all");
    // With one of the twins gone the other keeps its alias; its host name still finds it.
    EXPECT_EQ(dos::remove("game.smc"), 0);
    EXPECT_FALSE(has("game.smc"));
    EXPECT_EQ(read_all("GAEFFC~1.SMC"), "upper");
    EXPECT_EQ(read_all("GAME.SMC"), "upper");
    const std::vector<std::string> after_remove = {"GAEFFC~1.SMC", "SU7BAE~1.SMC", "SU8583~1.SMC"};
    EXPECT_EQ(listed(), after_remove);

    // A fresh scan of the directory in the same run gives the very same names...
    settle();
    EXPECT_EQ(listed(), after_remove);
    // ...and a name made behind the layer's back that is another's alias does not take it.
    put("SUB8F2~1.SMC", "real");
    put("Super Mario Kart.smc", "kart again");
    put("A Link.smc", "link");
    EXPECT_EQ(read_all("SUB8F2~1.SMC"), "kart again") << "a host name keeps its alias";
    EXPECT_EQ(read_all("SU8581~1.SMC"), "real");
    EXPECT_EQ(read_all("AL13C4~1.SMC"), "link");
    EXPECT_EQ(read_all("SU7BAE~1.SMC"), "world");
    EXPECT_EQ(read_all("SU8583~1.SMC"), "all");
}

// A host name typed in another case is found through an order of upper-case forms made when
// first needed; the layer's own creations and removals keep that order in step.
TEST_F(DosNamesOnDisk, HostNamesInAnotherCaseFindWhatTheLayerCreatedAndRemovedSince) {
    put("Super Mario World.smc", "world");
    put("Zelda Link.smc", "link");
    settle();
    EXPECT_EQ(read_all("super mario world.SMC"), "world");
    HFILE file = _lcreat("Mega Man X.smc", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "mega", 4), 4);
    _lclose(file);
    EXPECT_EQ(read_all("MEGA MAN X.SMC"), "mega");
    EXPECT_EQ(dos::remove("zelda LINK.smc"), 0);
    EXPECT_FALSE(has("Zelda Link.smc"));
    EXPECT_EQ(_lopen("ZELDA LINK.SMC", OF_READ), HFILE_ERROR);
    EXPECT_EQ(read_all("SUPER MARIO WORLD.SMC"), "world");
    EXPECT_EQ(read_all("mega man x.smc"), "mega");
}

// Three long names whose aliases share a key (the same beginning, hash and extension): only
// there does a number depend on the neighbours, and within a run it still never moves.
TEST_F(DosNamesOnDisk, AliasesChangedBehindTheLayersBackStayPut) {
    put("SuperMario21.smc", "21");
    put("SuperMario31.smc", "31");
    settle();
    EXPECT_EQ(read_all("sudc02~1.smc"), "21");
    EXPECT_EQ(read_all("sudc02~2.smc"), "31");

    // Someone else deletes the first: its alias must not move to the second.
    std::filesystem::remove(root / "SuperMario21.smc");
    settle();
    errno = 0;
    EXPECT_EQ(_lopen("sudc02~1.smc", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(dos::remove("sudc02~1.smc"), -1) << "nothing else is deleted in its name";
    EXPECT_EQ(get("SuperMario31.smc"), "31");
    EXPECT_EQ(listed(), std::vector<std::string>{"SUDC02~2.SMC"});

    // Someone else adds a name of the same key that sorts first: it takes a number never given.
    put("SuperMario116573.smc", "116573");
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"SUDC02~2.SMC", "SUDC02~3.SMC"}));
    EXPECT_EQ(read_all("sudc02~3.smc"), "116573");

    // A new run names the directory afresh.
    model_reset();
    EXPECT_EQ(read_all("sudc02~1.smc"), "116573");
    EXPECT_EQ(read_all("sudc02~2.smc"), "31");
}

// Across runs an alias follows its long name, whatever is added or removed beside it: a copy
// made by alias in one run and repeated in the next reaches the same file.
TEST_F(DosNamesOnDisk, AnAliasNamesTheSameFileInEveryRun) {
    put("Super Mario World.smc", "world");
    settle();
    EXPECT_EQ(listed(), std::vector<std::string>{"SU7BAE~1.SMC"});
    const struct {
        const char* added;
        const char* removed;
    } changes[] = {
        {"Super Mario Kart.smc", nullptr},
        {"Super Mario All.smc", nullptr},
        {"A Super Mario.smc", "Super Mario Kart.smc"},
        {nullptr, "Super Mario All.smc"},
    };
    for (const auto& change : changes) {
        model_reset();
        if (change.added != nullptr)
            put(change.added, change.added);
        if (change.removed != nullptr)
            std::filesystem::remove(root / change.removed);
        settle();
        EXPECT_EQ(read_all("su7bae~1.smc"), "world") << (change.added ? change.added : "");
    }
}

TEST_F(DosNamesOnDisk, ATableIsReusedWhileItsDirectoryStandsStill) {
    put("A.TXT", "a");
    settle();
    const auto when = std::filesystem::last_write_time(root);
    EXPECT_EQ(listed(), std::vector<std::string>{"A.TXT"});
    // A change whose time is put back goes unseen: the directory was not read again.
    put("B.TXT", "b");
    std::filesystem::last_write_time(root, when);
    EXPECT_EQ(listed(), std::vector<std::string>{"A.TXT"});
    settle();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// A directory changed a moment ago may change again within the same tick of the file system's
// clock, leaving its time as it was. Such a change is seen at the next use, after the layer's
// own changes too: watched (a large directory the layer changes, from its next reading on), or
// read again (a small one, or on a host that cannot watch).
TEST_F(DosNamesOnDisk, AChangeInTheSameTickIsSeenAtTheNextUse) {
    const auto create = [](const char* name) {
        const HFILE file = _lcreat(name, 0);
        ASSERT_NE(file, HFILE_ERROR);
        _lclose(file);
    };
    struct Case {
        const char* what;
        std::function<void()> own;     // through the layer
        std::function<void()> foreign; // behind its back, in the same tick
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [] {}, [] {}, {"A.TXT", "[SUB]"}},
        {"a name is added", [] {}, [this] { put("B.TXT"); }, {"A.TXT", "B.TXT", "[SUB]"}},
        {"a name is replaced by another, as many as before",
         [] {},
         [this] { std::filesystem::rename(root / "A.TXT", root / "C.TXT"); },
         {"C.TXT", "[SUB]"}},
        {"a file becomes a directory of the same name",
         [] {},
         [this] {
             std::filesystem::remove(root / "A.TXT");
             mkdir("A.TXT");
         },
         {"[A.TXT]", "[SUB]"}},
        {"a name is removed",
         [] {},
         [this] { std::filesystem::remove(root / "A.TXT"); },
         {"[SUB]"}},
        {"ours is created, nothing else",
         [&] { create("x.txt"); },
         [] {},
         {"A.TXT", "[SUB]", "X.TXT"}},
        {"ours is created, another added",
         [&] { create("x.txt"); },
         [this] { put("B.TXT"); },
         {"A.TXT", "B.TXT", "[SUB]", "X.TXT"}},
        {"ours is created, then removed by another",
         [&] { create("x.txt"); },
         [this] { std::filesystem::remove(root / "x.txt"); },
         {"A.TXT", "[SUB]"}},
        {"ours is created, then made a directory by another",
         [&] { create("x.txt"); },
         [this] {
             std::filesystem::remove(root / "x.txt");
             mkdir("x.txt");
         },
         {"A.TXT", "[SUB]", "[X.TXT]"}},
        {"ours is removed, then made again by another",
         [] { EXPECT_EQ(dos::remove("a.txt"), 0); },
         [this] { put("A.TXT"); },
         {"A.TXT", "[SUB]"}},
    };
    for (const bool large : {false, true}) {
        for (int i = 0; large && i < 64; ++i)
            put("pad" + std::to_string(i) + ".dat");
        for (const bool watched : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (watched ? ", watched" : ", not watched") +
                             (large ? ", large" : ", small"));
                for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "x.txt", "padown.dat"})
                    std::filesystem::remove_all(root / name);
                put("A.TXT", "a");
                mkdir("sub");
                model_reset();
                fault_no_dir_watch(!watched);
                // Its clock says it changed a moment ago, however long the test takes, and the
                // layer's own changes, which move its time to now, come within that tick.
                fault_clock_in_tick(true);
                std::filesystem::last_write_time(
                    root, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
                EXPECT_EQ(but_pads(listed()), (std::vector<std::string>{"A.TXT", "[SUB]"}));
                create("padown.dat"); // the layer's change: a large one is watched from here on
                EXPECT_EQ(but_pads(listed()), (std::vector<std::string>{"A.TXT", "[SUB]"}));
                c.own();
                const auto when = std::filesystem::last_write_time(root);
                c.foreign();
                std::filesystem::last_write_time(root, when);
                EXPECT_EQ(but_pads(listed()), c.after);
                EXPECT_EQ(but_pads(listed()), c.after) << "read again, and the same";
            }
        }
    }
}

// What a watch spares: a directory changed a moment ago is not read again for the layer's own
// changes. A change that neither moves its time nor is noticed in it (the kind of what a link
// in it points to) therefore shows only where the directory is read again. Only a directory of
// many entries that the layer changes is worth a watch, from its next reading on; a small one is
// read again.
TEST_F(DosNamesOnDisk, AWatchedDirectoryIsNotReadAgainForTheLayersOwnChanges) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "not watched");
        if (watched) {
            model_reset();
            const int probe = hostfs::watch_dir(root.string());
            if (probe < 0)
                continue; // a file system where changes could go unnoticed is never watched
            hostfs::unwatch_dir(probe);
        }
        std::filesystem::remove_all(root / "t");
        std::filesystem::remove_all(root / "link");
        std::filesystem::remove_all(root / "new.txt");
        std::filesystem::remove_all(root / "first.txt");
        mkdir("t/inner");
        std::filesystem::create_directory_symlink(root / "t" / "inner", root / "link");
        for (int i = 0; i < 64; ++i)
            put("pad" + std::to_string(i) + ".dat");
        model_reset();
        fault_no_dir_watch(!watched);
        fault_clock_in_tick(true); // the layer's own changes come within the tick
        std::filesystem::last_write_time(root, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::hours(1));
        EXPECT_EQ(but_pads(listed()), (std::vector<std::string>{"[LINK]", "[T]"}));
        const HFILE first = _lcreat("first.txt", 0);
        ASSERT_NE(first, HFILE_ERROR);
        _lclose(first);
        EXPECT_EQ(but_pads(listed()), (std::vector<std::string>{"FIRST.TXT", "[LINK]", "[T]"}));

        const HFILE file = _lcreat("new.txt", 0);
        ASSERT_NE(file, HFILE_ERROR);
        _lclose(file);
        std::filesystem::remove(root / "t" / "inner");
        put("t/inner", "now a file");
        EXPECT_EQ(but_pads(listed()),
                  watched ? (std::vector<std::string>{"FIRST.TXT", "[LINK]", "NEW.TXT", "[T]"})
                          : (std::vector<std::string>{"FIRST.TXT", "LINK", "NEW.TXT", "[T]"}));
        for (int i = 0; i < 64; ++i)
            std::filesystem::remove(root / ("pad" + std::to_string(i) + ".dat"));
    }
}

// A directory the host made for itself is trusted by its time, however recently it changed,
// while the host says what it adds there and takes away; what it leaves unsaid moves the time
// and has the directory read again, and a directory it does not own is read again anyway. The
// trap is the same as above: a link whose target changes kind shows only when read again.
TEST_F(DosNamesOnDisk, AHostsOwnDirectoryIsReadAgainOnlyForWhatTheHostLeftUnsaid) {
    struct Case {
        const char* what;
        bool owned;
        bool said;
        bool read_again;
    };
    const Case cases[] = {
        {"owned, every change said", true, true, false},
        {"owned, the changes left unsaid", true, false, true},
        {"not owned", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"t", "link", "old.txt", "new.txt"})
            std::filesystem::remove_all(root / name);
        mkdir("t/inner");
        std::filesystem::create_directory_symlink(root / "t" / "inner", root / "link");
        put("old.txt");
        model_reset();
        dos_host_owns_dir(root.string(), c.owned);
        // Its clock says it changed a moment ago, however long the test takes.
        std::filesystem::last_write_time(root, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::hours(1));
        EXPECT_EQ(listed(), (std::vector<std::string>{"[LINK]", "OLD.TXT", "[T]"}));

        put("new.txt");
        std::filesystem::rename(root / "old.txt", root / "t" / "old.txt");
        if (c.said) {
            dos_host_added(root.string(), "new.txt");
            dos_host_removed(root.string(), "old.txt");
        }
        std::filesystem::remove(root / "t" / "inner");
        put("t/inner", "now a file");
        EXPECT_EQ(listed(), c.read_again ? (std::vector<std::string>{"LINK", "NEW.TXT", "[T]"})
                                         : (std::vector<std::string>{"[LINK]", "NEW.TXT", "[T]"}));
    }
    model_reset();
}

// The layer keeps the tables of so many directories; past that it lets them all go, their
// watches too. A directory reached by another path shares its watch with them, and keeps it.
TEST_F(DosNamesOnDisk, ADirectoryNewlyReachedWhenTheTablesAreLetGoStaysWatched) {
    model_reset();
    const int probe = hostfs::watch_dir(root.string());
    if (probe < 0)
        GTEST_SKIP() << "a file system where changes could go unnoticed is never watched";
    hostfs::unwatch_dir(probe);
    for (int i = 0; i < 63; ++i)
        mkdir("d" + std::to_string(i));
    std::filesystem::create_directory_symlink(root / "d0", root / "alias");
    model_reset();
    const auto soon = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
    for (int i = 0; i < 63; ++i) {
        const std::string dir = "d" + std::to_string(i);
        std::filesystem::last_write_time(root / dir, soon);
        EXPECT_EQ(listed((dir + "\\*.*").c_str()), std::vector<std::string>{"[..]"}) << dir;
    }
    EXPECT_EQ(listed("alias\\*.*"), std::vector<std::string>{"[..]"}); // one table too many
    put("d0/new.txt");
    std::filesystem::last_write_time(root / "d0", soon); // the same tick
    EXPECT_EQ(listed("alias\\*.*"), (std::vector<std::string>{"[..]", "NEW.TXT"}));
}

TEST_F(DosNamesOnDisk, HiddenNamesAreNeitherListedNorReachable) {
    put(".hidden", "secret");
    put(".config/settings", "secret");
    put("shown.txt", "shown");
    EXPECT_EQ(listed(), std::vector<std::string>{"SHOWN.TXT"});
    errno = 0;
    EXPECT_EQ(_lopen(".hidden", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_lopen(".config\\settings", OF_READ), HFILE_ERROR);
    EXPECT_EQ(dos::chdir(".config"), -1);
    dos::find_t found{};
    ASSERT_EQ(dos::_dos_findfirst("*.*", 0, &found), 0u);
    EXPECT_STREQ(found.name, "SHOWN.TXT");
    EXPECT_NE(dos::_dos_findnext(&found), 0u);
}

TEST_F(DosNamesOnDisk, SameFileSeesThroughCaseAliasesAndLinks) {
    put("disk/GAME.SMC", "g");
    put("disk/Long Game Name.smc", "l");
    put("OTHER.SMC", "g");
    mkdir("sub");
    std::filesystem::create_symlink(root / "disk", root / "link");
    const struct {
        const char* first;
        const char* second;
        int same;
    } cases[] = {
        {"disk\\game.smc", "C:\\DISK\\GAME.SMC", 1},
        {"disk/game.smc", "sub\\..\\disk\\.\\Game.Smc", 1},
        {"link\\game.smc", "disk\\game.smc", 1},
        {"disk\\lo4f44~1.smc", "disk\\long game name.smc", 1},
        {"disk\\game.smc", "other.smc", 0},
        {"disk\\game.smc", "disk\\missing.smc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::same_file(c.first, c.second), c.same) << c.first << " " << c.second;
}

// A directory on a path is reached as the list shows it: by its 8.3 name or its alias, never
// by a host name that DOS could not type, so a target path names only folders one can see.
TEST_F(DosNamesOnDisk, EveryDirectoryOfAPathIsNamedAsDosNamesIt) {
    mkdir("x[y");
    mkdir("a b");
    mkdir("Games");
    settle();
    const struct {
        const char* path;
        bool created;
    } cases[] = {
        {"x[y\\out.bin", false},     {"a b\\out.bin", false},     {"X[Y\\out.bin", false},
        {"xy0f9a~1\\out.bin", true}, {"abe951~1\\out.bin", true}, {"GAMES\\out.bin", true},
        {"games\\out.bin", true},
    };
    for (const auto& c : cases) {
        errno = 0;
        const HFILE file = _lcreat(c.path, 0);
        EXPECT_EQ(file != HFILE_ERROR, c.created) << c.path;
        if (file != HFILE_ERROR)
            _lclose(file);
        else
            EXPECT_EQ(errno, ENOENT) << c.path;
    }
    EXPECT_TRUE(has("x[y/out.bin"));
    EXPECT_TRUE(has("a b/out.bin"));
    EXPECT_TRUE(has("Games/out.bin"));
}
