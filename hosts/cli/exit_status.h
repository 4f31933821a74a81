// SPDX-License-Identifier: GPL-3.0-or-later
// How a run of kestrova-cli ends, as the shell sees it.
#pragma once

enum class ExitStatus {
    Success = 0, // every job succeeded (or --help, --version)
    Failure = 1, // a job failed or was not done
    Usage = 2,   // the command line itself was wrong
};

constexpr int exit_code(ExitStatus status) {
    return static_cast<int>(status);
}
