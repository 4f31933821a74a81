// SPDX-License-Identifier: GPL-3.0-or-later
// The host faults a test asked for (platform/seams.h), as the file calls meet them: an open
// of a named file that fails, reads that come back short, a close that reports an I/O error.
#pragma once

#include <cstdint>
#include <string>

// True, with errno set, when this open of the host file named host_name is to fail.
bool fault_open_now(const std::string& host_name);
// The count a host read may return at most.
uint64_t fault_read_limit(uint64_t count);
// True, with errno EIO, when this close of a written file is to report a failure.
bool fault_close_now();
// Lifts the faults of this file.
void host_faults_clear();
