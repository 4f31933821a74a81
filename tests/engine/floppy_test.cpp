// SPDX-License-Identifier: GPL-3.0-or-later
// The floppy follow-up: after an SFPro to MGD conversion onto a floppy target path that ends
// without error, the outputs are closed and the dialog runs its Multi-GD command, still inside
// the frame.
#include "engine/conversions.h"
#include "platform/seams.h"
#include "tests/engine/engine_fixture.h"

namespace {

class FloppyTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setup_.drives = {{'a', floppy_.path().string()},
                         {'b', floppy_.path().string()},
                         {'d', other_.path().string()}};
        setup_.floppy = floppy_.path();
        write_bytes(dir_ / "game.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 1)));
    }
    TempDir floppy_;
    TempDir other_;
};

TEST_F(FloppyTest, MultiGdRunsOnlyForFloppyTargetPaths) {
    struct Row {
        const char* target_path;
        bool multi_gd;
    };
    const Row rows[] = {{"a:", true},   {"A:\\", true},  {"b:", true},
                        {"B:\\", true}, {"d:\\", false}, {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target_path);
        setup_.target_path = row.target_path;
        const OperationRun done = run(convert_sfpro_to_mgd, "game.smc");
        ASSERT_EQ(done.multi_gd_calls.size(), row.multi_gd ? 1u : 0u);
        EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
        if (row.multi_gd) {
            // Both pieces complete and closed, the headline still shown.
            const MultiGdCall& call = done.multi_gd_calls.front();
            EXPECT_EQ(call.floppy_files, (std::vector<std::pair<std::string, std::uintmax_t>>{
                                             {"gameA.078", 0x100000}, {"gameB.078", 0x80000}}));
            EXPECT_EQ(call.status_1, "Converting, Super Famicom Pro format ==> MGD format. [12M]");
        }
        for (const TempDir* out : {&floppy_, &other_, &dir_}) {
            std::filesystem::remove(*out / "gameA.078");
            std::filesystem::remove(*out / "gameB.078");
        }
    }
}

TEST_F(FloppyTest, NoMultiGdAfterAFailure) {
    setup_.target_path = "a:";
    const OperationRun full = run(convert_sfpro_to_mgd, "game.smc", "", [] { fault_disk(5000); });
    EXPECT_EQ(boxes(full.result.transcript).size(), 1u);
    EXPECT_TRUE(full.multi_gd_calls.empty());

    // Declining to overwrite the B piece: the A piece is complete, and no Multi-GD either.
    write_bytes(floppy_ / "gameB.078", Bytes{'o', 'l', 'd'});
    const OperationRun declined = run(convert_sfpro_to_mgd, "game.smc", "answer yes\nanswer no\n");
    EXPECT_EQ(boxes(declined.result.transcript).size(), 2u);
    EXPECT_TRUE(declined.multi_gd_calls.empty());
    EXPECT_TRUE(ends_with_clean_up(declined.result.transcript));
    EXPECT_EQ(std::filesystem::file_size(floppy_ / "gameA.078"), 0x100000u);
    EXPECT_EQ(read_bytes(floppy_ / "gameB.078"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(FloppyTest, MgdToSfproHasNoFollowUp) {
    write_bytes(dir_ / "game.078", patterned(4 * MBIT_BYTES, 2));
    setup_.target_path = "a:";
    const OperationRun done = run(convert_mgd_to_sfpro, "game.078");
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    EXPECT_TRUE(done.multi_gd_calls.empty());
    EXPECT_EQ(std::filesystem::file_size(floppy_ / "game"), 512u + 4 * MBIT_BYTES);
}

} // namespace
