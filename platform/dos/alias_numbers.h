// SPDX-License-Identifier: GPL-3.0-or-later
// The alias number each alias key took last while one directory is named: where the next name
// of the same key starts its search for a number not given. One flat table, in place of sorting
// the keys to tell which names share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dos/dos_names.h"

class AliasNumbers {
  public:
    // Room for this many keys without growing.
    explicit AliasNumbers(size_t keys);
    // The number key took last, 0 when it took none yet; the caller sets it when it takes one.
    unsigned& last_of(const AliasKey& key);
    // The number key took last, 0 when none, leaving the table as it is.
    unsigned peek(const AliasKey& key) const;
    // Brings the slot where key's search begins towards the processor, ahead of last_of.
    void fetch(const AliasKey& key) const;

  private:
    struct Slot {
        uint64_t base;      // the key's base, its bytes as a number (0 while the slot is free)
        uint32_t extension; // likewise its extension
        unsigned last;
    };
    std::vector<Slot> slots_; // open addressing, linear probing, at most half full
    size_t used_ = 0;
};
