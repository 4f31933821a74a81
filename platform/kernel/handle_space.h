// SPDX-License-Identifier: GPL-3.0-or-later
// Hands out 16-bit handles from a fixed range. A freed handle is not given out again until
// the counter has gone round the whole range, so a stale handle almost always names nothing
// and its call fails softly instead of reaching a newer object.
#pragma once

#include <cstdint>

class HandleSpace {
  public:
    HandleSpace(uint16_t first, uint16_t last) : first_(first), last_(last), next_(first) {}

    // The next free handle, or 0 when every handle of the range is in use.
    template <class InUse> uint16_t take(InUse in_use) {
        const uint32_t size = static_cast<uint32_t>(last_ - first_) + 1;
        for (uint32_t tried = 0; tried < size; ++tried) {
            const uint16_t candidate = next_;
            next_ = next_ == last_ ? first_ : static_cast<uint16_t>(next_ + 1);
            if (!in_use(candidate)) {
                return candidate;
            }
        }
        return 0;
    }

    bool contains(uint16_t handle) const { return handle >= first_ && handle <= last_; }

  private:
    uint16_t first_;
    uint16_t last_;
    uint16_t next_;
};
