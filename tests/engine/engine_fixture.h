// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for the conversions: a temporary current directory, the target path reset, the
// platform's faults lifted, and the transcript lines worth comparing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

class EngineTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs operation on name in the directory with the setup's target path, drives, drawing and
    // floppy, and before() just ahead of it (to set faults).
    OperationRun run(Operation operation, const char* name, const std::string& script = "",
                     const std::function<void()>& before = {});
    // Runs body in the dialog in the same way.
    OperationRun run_body(const std::function<void(HWND)>& body);

    TempDir dir_;
    RunSetup setup_;
};

// The transcript line of a message box.
std::string box(const std::string& text, const char* caption, const char* style,
                const char* answer = "ok");
// Every box of a transcript, in order.
std::vector<std::string> boxes(const std::string& transcript);
// True when the transcript ends with the fixed clean-up and the dialog's end.
bool ends_with_clean_up(const std::string& transcript);
// True when the operation never started its frame (no wait cursor, nothing drawn).
bool frame_never_started(const std::string& transcript);
