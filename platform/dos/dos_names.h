// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of DOS names: which host names are valid 8.3 names, the aliases that stand for the
// others, and DOS wildcard matching. Pure functions of their arguments.
#pragma once

#include <array>
#include <string>
#include <string_view>

// ASCII upper case; bytes above 0x7F are left as they are.
std::string dos_upper(const std::string& text);
std::string dos_lower(const std::string& text);
// A character that DOS allows in a file name (letters of either case, digits and !#$%&'()-@^_`{}~).
bool dos_name_char(unsigned char c);
// A name of 1 to 8 valid characters, optionally '.' and 1 to 3 more.
bool dos_valid_83(std::string_view name);
// The key of a host name's aliases: its first up to 2 valid characters and 4 hexadecimal
// digits of a hash of the name before its last extension, then the first up to 3 valid
// characters of that extension, upper case. It depends on the host name alone, so an alias
// names the same file across runs whatever its neighbours are; only names of one key (the
// same base, extensions alike in their first characters) need different numbers.
struct AliasKey {
    std::string base;
    std::string extension;
};
AliasKey dos_alias_key(std::string_view host_name);
// The alias with the given number: "SU5E2D~1.SMC"; the base gives way to the digits so the
// part before the dot never exceeds 8 characters.
std::string dos_alias(const AliasKey& key, unsigned number);
// DOS wildcard matching of an 8.3 name: each part is compared position by position, '*' fills
// the rest of its part with '?', '?' matches any character or the padding; case is ignored.
class DosWildcard {
  public:
    explicit DosWildcard(const std::string& pattern);
    bool matches(const std::string& name) const;

  private:
    std::array<char, 11> want_; // 8 positions of the base, 3 of the extension, space padded
    size_t checked_ = 0;        // positions up to the last that is not '?'
    bool everything_ = true;
};
bool dos_wildcard_match(const std::string& pattern, const std::string& name);
// A name that a program may give to a new file: no leading '.', none of the characters that
// DOS does not allow in a name (wildcards, ':', '<', '>', '|', '"', '+', ',', ';', '=', '[',
// ']') and nothing below ' '.
bool dos_creatable_name(const std::string& name);
