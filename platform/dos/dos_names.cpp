// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of DOS names: valid 8.3 names, the aliases of the others, wildcard matching.
#include "platform/dos/dos_names.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"

std::string dos_upper(const std::string& text) {
    return ascii_uppered(text);
}

std::string dos_lower(const std::string& text) {
    return ascii_lowered(text);
}

namespace {

// Which bytes are name characters, one look each: every host name of a directory passes here.
constexpr std::array<bool, 256> name_chars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    for (const char c : std::string_view("!#$%&'()-@^_`{}~"))
        chars[static_cast<unsigned char>(c)] = true;
    return chars;
}();

} // namespace

bool dos_name_char(unsigned char c) {
    return name_chars[c];
}

static bool all_name_chars(std::string_view text) {
    for (char c : text) {
        if (!dos_name_char(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool dos_valid_83(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8 || !all_name_chars(base))
        return false;
    if (dot == std::string_view::npos)
        return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= 3 && all_name_chars(extension);
}

// The first up to limit valid characters of text, upper case, after what out holds.
static void add_valid_prefix(std::string_view text, size_t limit, std::string& out) {
    size_t taken = 0;
    for (char c : text) {
        if (taken == limit)
            break;
        if (dos_name_char(static_cast<unsigned char>(c))) {
            out += ascii_upper(c);
            ++taken;
        }
    }
}

// FNV-1a over the exact bytes of the name, folded to 16 bits: the same name gives the same
// value on every run and every machine, whatever else the directory holds.
static unsigned name_hash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return (hash >> 16) ^ (hash & 0xFFFFu);
}

static void add_hex4(unsigned value, std::string& out) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xFu];
}

AliasKey dos_alias_key(std::string_view host_name) {
    AliasKey key;
    const size_t dot = host_name.rfind('.');
    // The hash covers the base alone, so the pieces of a split image (Long Game.1, Long
    // Game.2) keep one base and differ in their extensions, as their host names do.
    const std::string_view base =
        dot == std::string_view::npos || dot == 0 ? host_name : host_name.substr(0, dot);
    add_valid_prefix(base, 2, key.base);
    add_hex4(name_hash(base), key.base);
    if (base.size() < host_name.size())
        add_valid_prefix(host_name.substr(dot + 1), 3, key.extension);
    return key;
}

std::string dos_alias(const AliasKey& key, unsigned number) {
    char digits[12];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    const size_t tail = count + 1; // '~' and the digits
    const size_t room = tail < 8 ? 8 - tail : 0;
    std::string alias;
    alias.reserve(room + tail + 1 + key.extension.size());
    alias.append(key.base, 0, room);
    alias += '~';
    while (count > 0)
        alias += digits[--count];
    if (!key.extension.empty()) {
        alias += '.';
        alias += key.extension;
    }
    return alias;
}

// Fills width positions from text[begin, end), space padded; '*' fills the rest with '?'.
static void fill_part(const std::string& text, size_t begin, size_t end, char* out, size_t width) {
    size_t i = 0;
    for (; i < width && begin + i < end; ++i) {
        const char c = text[begin + i];
        if (c == '*') {
            for (; i < width; ++i)
                out[i] = '?';
            return;
        }
        out[i] = ascii_upper(c);
    }
    for (; i < width; ++i)
        out[i] = ' ';
}

// The 11 positions of a name or pattern.
static void fcb_name(const std::string& text, char* out) {
    // ".." is a name of its own, not an empty base with an extension.
    const size_t dot = (text == "." || text == "..") ? std::string::npos : text.find('.');
    const size_t base_end = dot == std::string::npos ? text.size() : dot;
    fill_part(text, 0, base_end, out, 8);
    fill_part(text, dot == std::string::npos ? text.size() : dot + 1, text.size(), out + 8, 3);
}

DosWildcard::DosWildcard(const std::string& pattern) {
    fcb_name(pattern, want_.data());
    for (size_t i = 0; i < want_.size(); ++i) {
        if (want_[i] != '?')
            checked_ = i + 1;
    }
    everything_ = checked_ == 0;
}

bool DosWildcard::matches(const std::string& name) const {
    if (everything_)
        return true;
    std::array<char, 11> have;
    if (checked_ <= 8) {
        // Only base positions are checked ("sf*.*"): the extension need not be filled. Each
        // position depends on the characters before it alone, so the first ones come out as
        // fcb_name would make them.
        const size_t dot = (name == "." || name == "..") ? std::string::npos : name.find('.');
        fill_part(name, 0, dot == std::string::npos ? name.size() : dot, have.data(), checked_);
    } else {
        fcb_name(name, have.data());
    }
    for (size_t i = 0; i < checked_; ++i) {
        if (want_[i] != '?' && want_[i] != have[i])
            return false;
    }
    return true;
}

bool dos_wildcard_match(const std::string& pattern, const std::string& name) {
    return DosWildcard(pattern).matches(name);
}

bool dos_creatable_name(const std::string& name) {
    // A leading dot would make a name that no listing shows.
    if (name.empty() || name[0] == '.')
        return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("*?:<>|\"+,;=[]", c) != nullptr)
            return false;
    }
    return true;
}
