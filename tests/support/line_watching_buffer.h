// SPDX-License-Identifier: GPL-3.0-or-later
// A transcript kept in memory that hands each line to a function as soon as the line is
// complete, so that a test can act in the middle of a run: change a source after the first
// block, check an invariant whenever a dialog ends.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <utility>

class LineWatchingBuffer : public std::streambuf {
  public:
    // on_line gets each line without its '\n'.
    explicit LineWatchingBuffer(std::function<void(const std::string&)> on_line)
        : on_line_(std::move(on_line)) {}
    const std::string& text() const { return text_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) {
            return traits_type::not_eof(c);
        }
        text_ += static_cast<char>(c);
        if (c == '\n' && on_line_) {
            const std::size_t previous =
                text_.size() < 2 ? std::string::npos : text_.rfind('\n', text_.size() - 2);
            const std::size_t start = previous == std::string::npos ? 0 : previous + 1;
            on_line_(text_.substr(start, text_.size() - 1 - start));
        }
        return c;
    }

  private:
    std::function<void(const std::string&)> on_line_;
    std::string text_;
};
