// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program: GoogleTest, with a check after each test that it left
// nothing open in the platform. Each test then starts from a clean platform, and a test that
// forgets to close a file, free a block or destroy a window fails, naming what it left.
#include <gtest/gtest.h>

#include "platform/host_services.h"

namespace {

class LeftOpenCheck : public testing::EmptyTestEventListener {
    // Listeners hear of a test's end in reverse order, so this runs before the result is
    // printed and a failure added here counts for the test that just ended.
    void OnTestEnd(const testing::TestInfo&) override {
        const LeftOpen left = model_reset();
        if (left.any())
            ADD_FAILURE() << "the test left open: " << left.text();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LeftOpenCheck);
    return RUN_ALL_TESTS();
}
