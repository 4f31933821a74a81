// SPDX-License-Identifier: GPL-3.0-or-later
// std::cout through a buffer of our own on descriptor 1, keeping the first write error.
#include "hosts/cli/standard_output.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

class CheckedOutput : public std::streambuf {
  public:
    CheckedOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    // Why a write failed, "" while none has.
    const std::string& failure() const { return failure_; }

  protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    // Writes the buffer out; after a failure what is printed is dropped, and every flush fails.
    int sync() override {
        const char* from = pbase();
        const char* const end = pptr();
        while (failure_.empty() && from < end) {
            const ssize_t n = ::write(STDOUT_FILENO, from, static_cast<std::size_t>(end - from));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                failure_ = n < 0 ? std::strerror(errno) : "nothing could be written";
                break;
            }
            from += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return failure_.empty() ? 0 : -1;
    }

  private:
    std::array<char, 65536> buffer_{};
    std::string failure_;
};

CheckedOutput& checked() {
    static CheckedOutput output;
    return output;
}

std::streambuf*& own_buffer() {
    static std::streambuf* buffer = nullptr;
    return buffer;
}

} // namespace

void standard_output_begin() {
    own_buffer() = std::cout.rdbuf(&checked());
}

std::string standard_output_end() {
    std::cout.flush();
    checked().pubsync();
    if (own_buffer() != nullptr) {
        std::cout.rdbuf(own_buffer());
        own_buffer() = nullptr;
    }
    std::cout.clear();
    return checked().failure();
}
