// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli batches as a collection is converted: each row a situation, the files of every
// directory before and after (nothing else written, nothing left behind), the exit status and
// the JSON result of each job.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the real kestrova-cli in temporary directories and compares the whole file tree before and
// after, so that a stray, lost or half-written file fails a test as much as a wrong byte does. The
// main test walks a table: each row fills a fresh directory, runs one command line there, and
// checks exit status, standard error, tree and JSON results. A second test locks a source file and
// checks that the old copy it would replace survives; as root it hands the run to the user nobody.
constexpr std::size_t MBIT = MBIT_BYTES;
constexpr std::size_t PIECE_8M = 8 * MBIT;

Bytes rom(std::size_t mbits, uint32_t seed) {
    return patterned(mbits * MBIT, seed);
}

Bytes sfpro(const Bytes& data) {
    return concat(foreign_header(), data);
}

// The copier header the program writes in front of an SFPro piece with remaining bytes of ROM
// data from there to the end of the image.
Bytes sfpro_header(std::size_t remaining) {
    // Byte 0 counts the bytes of this piece in units of 8192, with a piece ending at 0x180000 at
    // the latest: 1572864 / 8192 = 192, which still fits in one byte. Callers pass what remains of
    // the whole image, not the size of the piece, or the flag below would be lost.
    Bytes header(512, 0);
    header[0] = static_cast<uint8_t>(std::min<std::size_t>(remaining, 0x180000) / 8192);
    // Marks a piece that another one follows. With exactly 0x180000 bytes left the piece is the
    // last, and the byte stays 0.
    header[2] = remaining > 0x180000 ? 0x40 : 0x00;
    return header;
}

const Bytes OLD = {'o', 'l', 'd'};

// Every file and directory under root, a directory as its name with a slash and no bytes.
std::map<std::string, Bytes> tree(const fs::path& root) {
    std::map<std::string, Bytes> all;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            // The slash keeps a directory apart from a file of the same name, and the empty entry
            // makes a directory the run leaves behind show up in the comparison.
            all[name + "/"] = {};
        } else {
            all[name] = read_bytes(entry.path());
        }
    }
    return all;
}

// What one job must report. A declined question counts as ok and skipped together; a refused or
// failed job is neither.
struct Outcome {
    bool ok;
    bool skipped;
    const char* error_has; // in the result's error, "" for none
};

// One run: before is written first, args are run in that directory, and the tree must then equal
// before with after laid over it. A row with after and changed empty therefore states that nothing
// the run writes may stay.
struct Row {
    const char* situation;
    std::vector<std::pair<std::string, Bytes>> before;
    std::vector<std::string> args;
    int exit_code;
    // What the run changes: a file's new bytes, or nullopt for a file it removes; every other
    // file and directory stays as it was.
    std::vector<std::pair<std::string, std::optional<Bytes>>> after;
    std::vector<std::string> changed; // files whose bytes change, without saying how
    std::vector<Outcome> results;     // none: the run is not asked for JSON
    const char* err_has;
};

TEST(CliBatch, EachImageOnceWholeOrNotAtAllNeverOverWhatTheRunNeeds) {
    const Bytes twelve = rom(12, 1);
    const Bytes four = rom(4, 2);
    const Bytes a = rom(8, 3);
    const Bytes b = rom(8, 4);
    const Bytes two = rom(2, 5);
    // Expected pieces follow two cuts, 8 Mbit for MGD and 12 Mbit for SFPro. SFPro pieces of 12 +
    // 4 go out as 8 + 8, the second made of the last 4 of the first file and all of the next; MGD
    // pieces of 8 + 8 go out as 12 + 4. The row that names longgameb.078 first still expects the
    // data of longgamea.078 in front, so the piece letter decides, not the argument order.
    const Row rows[] = {
        {"the pieces of a split SFPro image named together are one job, converted once",
         {{"sp.1", sfpro(twelve)}, {"sp.2", sfpro(four)}},
         {"convert", "-y", "sp.1", "sp.2"},
         0,
         {{"spA.078", slice(twelve, 0, PIECE_8M)},
          {"spB.078", concat(slice(twelve, PIECE_8M, 4 * MBIT), four)}},
         {},
         {{true, false, ""}},
         "1 converted, 0 failed"},
        {"a split MGD image among other images: each image one job",
         {{"mgda.078", a}, {"mgdb.078", b}, {"sfone.smc", sfpro(two)}},
         {"convert", "mgda.078", "mgdb.078", "sfone.smc"},
         0,
         {{"mgd.1", concat(sfpro_header(16 * MBIT), concat(a, slice(b, 0, 4 * MBIT)))},
          {"mgd.2", concat(sfpro_header(4 * MBIT), slice(b, 4 * MBIT, 4 * MBIT))},
          {"sfone.040", two}},
         {},
         {{true, false, ""}, {true, false, ""}},
         "2 converted, 0 failed"},
        {"a split image whose 8.3 aliases lose the piece letters converts whole, under a name "
         "that keeps them",
         {{"longgamea.078", a}, {"longgameb.078", b}},
         {"convert", "longgameb.078", "longgamea.078"},
         0,
         {{"longga~.1", concat(sfpro_header(16 * MBIT), concat(a, slice(b, 0, 4 * MBIT)))},
          {"longga~.2", concat(sfpro_header(4 * MBIT), slice(b, 4 * MBIT, 4 * MBIT))}},
         {},
         {{true, false, ""}},
         "kestrova-cli: longgameb.078: shown to the program as longga~a.078"},
        {"an image with a piece missing is refused before anything is written, naming it",
         {{"gap.1", sfpro(a)}, {"gap.3", sfpro(b)}},
         {"convert", "gap.1", "gap.3"},
         1,
         {},
         {},
         {{false, false, "gap.2 is missing"}, {false, false, "gap.2 is missing"}},
         "kestrova-cli: gap.1: the image is not whole: its piece gap.2 is missing"},
        {"an output that would land on another FILE of the run is refused, naming both",
         {{"sfx.048", four}, {"sfx", sfpro(four)}},
         {"convert", "-y", "sfx.048", "sfx"},
         1,
         {},
         {},
         {{false, false, "its output sfx would be written over sfx, which this run reads"},
          {false, false, "its output sfx.048 would be written over sfx.048"}},
         "kestrova-cli: sfx.048: its output sfx would be written over sfx"},
        {"two FILEs whose copies would have one name: the second is refused",
         {{"a/game.smc", sfpro(two)}, {"b/game.smc", sfpro(four)}, {"o/keep.txt", OLD}},
         {"copy", "-y", "-o", "o", "a/game.smc", "b/game.smc"},
         1,
         {{"o/game.smc", sfpro(two)}},
         {},
         {{true, false, ""}, {false, false, "would be written over the output of a/game.smc"}},
         "1 copied, 1 failed"},
        {"declined after a first piece: skipped, and no half image is left",
         {{"sfgame.smc", sfpro(twelve)}, {"out/sfgameB.078", OLD}},
         {"convert", "-n", "-o", "out", "sfgame.smc"},
         0,
         {},
         {},
         {{true, true, ""}},
         "kestrova-cli: sfgame.smc: Target file: out/sfgameB.078 exist. Overwrite?  -> no"},
        {"a job that fails after its first piece leaves the targets as they were",
         {{"sfgame.smc", sfpro(twelve)}, {"sfgameB.078", OLD}},
         {"convert", "sfgame.smc"},
         1,
         {},
         {},
         {{false, false, "Overwrite?"}},
         "0 converted, 1 failed"},
        {"--keep-partial keeps what the failed job wrote",
         {{"sfgame.smc", sfpro(twelve)}, {"sfgameB.078", OLD}},
         {"convert", "--keep-partial", "sfgame.smc"},
         1,
         {{"sfgameA.078", slice(twelve, 0, PIECE_8M)}},
         {},
         {{false, false, "Overwrite?"}},
         "0 converted, 1 failed"},
        {"an existing output is replaced whole with -y",
         {{"sfgame.smc", sfpro(twelve)}, {"sfgameB.078", OLD}},
         {"convert", "-y", "sfgame.smc"},
         0,
         {{"sfgameA.078", slice(twelve, 0, PIECE_8M)},
          {"sfgameB.078", slice(twelve, PIECE_8M, 4 * MBIT)}},
         {},
         {{true, false, ""}},
         "1 converted, 0 failed"},
        {"--to naming the layout the image has already is refused",
         {{"game.078", four}},
         {"convert", "--to", "mgd", "game.078"},
         1,
         {},
         {},
         {{false, false, "is an MGD image already"}},
         "0 converted, 1 failed"},
        {"with -y, gold apply takes a code whose check byte does not match",
         {{"game.078", two}},
         {"gold", "apply", "-y", "game.078", "0123456789ABCD"},
         0,
         {},
         {"game.078"},
         {{true, false, ""}},
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        const TempDir dir;
        for (const auto& [name, bytes] : row.before) {
            dir.write(name, bytes);
        }
        // Taken before the run, so that a file the row says nothing about must keep its bytes, and
        // a target the job had to leave alone is checked without being listed.
        std::map<std::string, Bytes> expected = tree(dir.path());
        for (const auto& [name, bytes] : row.after) {
            if (bytes) {
                expected[name] = *bytes;
            } else {
                expected.erase(name);
            }
        }
        std::vector<std::string> args = row.args;
        if (!row.results.empty()) {
            // The option goes behind the command's words, which are two for gold: gold apply -y
            // becomes gold apply --json -y, and convert -y becomes convert --json -y.
            args.insert(args.begin() + (args[0] == "gold" ? 2 : 1), "--json");
        }
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, row.exit_code) << run.err;
        EXPECT_NE(run.err.find(row.err_has), std::string::npos) << run.err;

        std::map<std::string, Bytes> now = tree(dir.path());
        for (const std::string& name : row.changed) {
            // For a name that is not in after, expected still holds the bytes from before the run.
            // They must differ at an equal size; the entry is then made equal so that the general
            // comparison below passes for it.
            EXPECT_NE(now[name], expected[name]) << name;
            EXPECT_EQ(now[name].size(), expected[name].size()) << name;
            now[name] = expected[name];
        }
        std::vector<std::string> now_names;
        std::vector<std::string> expected_names;
        for (const auto& [name, bytes] : now) {
            now_names.push_back(name);
        }
        for (const auto& [name, bytes] : expected) {
            expected_names.push_back(name);
        }
        // Names are compared on their own first, so that a missing or extra file is reported as a
        // short list instead of megabytes of image data.
        EXPECT_EQ(now_names, expected_names);
        for (const auto& [name, bytes] : expected) {
            // The count comes first because now[name] would insert an empty entry for a missing
            // name, and an expected directory would match that.
            EXPECT_TRUE(now.count(name) && now[name] == bytes) << name;
        }

        if (row.results.empty()) {
            continue;
        }
        const nlohmann::json doc = nlohmann::json::parse(run.out);
        ASSERT_EQ(doc["results"].size(), row.results.size()) << run.out;
        for (std::size_t i = 0; i < row.results.size(); ++i) {
            const nlohmann::json& result = doc["results"][i];
            const Outcome& want = row.results[i];
            EXPECT_EQ(result["ok"], want.ok) << result;
            EXPECT_EQ(result.value("skipped", false), want.skipped) << result;
            // A job without an error may carry null here, which becomes an empty text; then only
            // an empty error_has can match.
            const std::string error = result["error"].is_string() ? result["error"] : "";
            EXPECT_NE(error.find(want.error_has), std::string::npos) << result;
        }
        EXPECT_EQ(doc["ok"], row.exit_code == 0);
    }
}

// The copy of a file that cannot be read, run as a user the file's permissions stop. Root
// reads every file, so as root the program runs as nobody (through setpriv), in a directory
// opened to it.
CliProcess run_cli_unprivileged(const TempDir& dir, const std::vector<std::string>& args) {
    if (::geteuid() != 0) {
        return run_cli(dir.path(), args);
    }
    const fs::path config = dir.make_dir("config");
    for (const fs::path& path : {dir.path(), config, dir / "backup"}) {
        fs::permissions(path, fs::perms::all);
    }
    // The old copy stays writable for nobody (mode 0776), so that a refusal to write the target
    // cannot stand in for the failure to read the source. The file must exist by now, as
    // fs::permissions throws for a missing path.
    fs::permissions(dir / "backup/locked.dat", fs::perms::owner_all | fs::perms::group_all |
                                                   fs::perms::others_read |
                                                   fs::perms::others_write);
    ProcessCommand command{
        dir.path(),
        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", KESTROVA_CLI_BINARY},
        std::nullopt,
        {{"XDG_CONFIG_HOME", config.string()}}};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    return run_process(command);
}

// As root the probe needs backup/locked.dat in place already, because run_cli_unprivileged sets
// its permissions. Without root it answers true at once and runs nothing.
bool nobody_can_run_the_program(const TempDir& dir) {
    return ::geteuid() != 0 || run_cli_unprivileged(dir, {"--version"}).exit_code == 0;
}

TEST(CliBatch, AFileThatCannotBeReadIsReportedAsSuchAndTheBackupKept) {
    const TempDir dir;
    dir.write("locked.dat", patterned(5000, 6));
    dir.write("backup/locked.dat", OLD);
    // Probed before the source is locked, so that a machine without setpriv, or one where nobody
    // cannot reach the binary, skips the test instead of failing it.
    if (!nobody_can_run_the_program(dir)) {
        GTEST_SKIP() << "as root, and setpriv cannot run kestrova-cli as nobody here";
    }
    fs::permissions(dir / "locked.dat", fs::perms::none);
    const CliProcess run = run_cli_unprivileged(dir, {"copy", "-y", "-o", "backup", "locked.dat"});
    fs::permissions(dir / "locked.dat", fs::perms::owner_all);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("locked.dat: cannot be read: Permission denied"), std::string::npos)
        << run.err;
    // With -y no question protects the old copy, so its bytes must survive because the failed read
    // leaves the target as it was.
    EXPECT_EQ(read_bytes(dir / "backup/locked.dat"), OLD);
}

} // namespace
