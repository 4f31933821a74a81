// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of opens, reads and closes that a test can ask for: the errors a network share, a
// FUSE file system or a failing medium gives, which a local test directory never does.
#include "platform/dos/host_faults.h"

#include <cerrno>

#include "platform/seams.h"

namespace {

struct OpenFault {
    std::string host_name;
    int error = 0;
    int times = 0; // negative: every open
};

OpenFault& open_fault() {
    static OpenFault fault;
    return fault;
}

uint64_t& read_most() {
    static uint64_t most = 0; // 0: reads are whole
    return most;
}

int& closes_to_fail() {
    static int count = 0;
    return count;
}

} // namespace

void fault_open_error(const char* host_name, int error, int times) {
    open_fault() = OpenFault{host_name != nullptr ? host_name : "", error, times};
}

void fault_short_reads(uint64_t most) {
    read_most() = most;
}

void fault_close_error(int count) {
    closes_to_fail() = count < 0 ? 0 : count;
}

bool fault_open_now(const std::string& host_name) {
    OpenFault& fault = open_fault();
    if (fault.times == 0 || fault.host_name.empty() || fault.host_name != host_name)
        return false;
    if (fault.times > 0)
        --fault.times;
    errno = fault.error;
    return true;
}

uint64_t fault_read_limit(uint64_t count) {
    const uint64_t most = read_most();
    return most != 0 && count > most ? most : count;
}

bool fault_close_now() {
    int& count = closes_to_fail();
    if (count == 0)
        return false;
    --count;
    errno = EIO;
    return true;
}

void host_faults_clear() {
    open_fault() = OpenFault{};
    read_most() = 0;
    closes_to_fail() = 0;
}
