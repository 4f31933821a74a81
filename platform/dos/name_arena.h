// SPDX-License-Identifier: GPL-3.0-or-later
// Text kept in a few large blocks: what is put in never moves, so views of it stay valid for
// the arena's life, and many short names cost one allocation, not one each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class NameArena {
  public:
    // The next block holds at least this many bytes.
    void reserve(size_t bytes) {
        if (bytes > room_)
            new_block(bytes);
    }
    // A copy of text in the arena, each byte passed through convert.
    template <class Convert> std::string_view keep(std::string_view text, Convert convert) {
        reserve(text.size());
        char* out = free_;
        std::transform(text.begin(), text.end(), out, convert);
        free_ += text.size();
        room_ -= text.size();
        return {out, text.size()};
    }
    void clear() {
        blocks_.clear();
        free_ = nullptr;
        room_ = 0;
    }

  private:
    void new_block(size_t bytes) {
        const size_t size = std::max<size_t>(bytes, 4096);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = blocks_.back().get();
        room_ = size;
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    size_t room_ = 0;
};
