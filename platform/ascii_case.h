// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII case folding: the letters A to Z and a to z and nothing else, whatever the locale, as
// DOS names, drive letters, class and resource names and mnemonics compare.
#pragma once

#include <string>
#include <string_view>

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ascii_lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = ascii_lower(c);
    }
    return lowered;
}

inline std::string ascii_uppered(std::string_view text) {
    std::string uppered(text);
    for (char& c : uppered) {
        c = ascii_upper(c);
    }
    return uppered;
}

constexpr bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) {
            return false;
        }
    }
    return true;
}
