// SPDX-License-Identifier: GPL-3.0-or-later
// The one block of fixed global memory through which an operation moves its data, and the
// rule by which each operation sizes it.
#pragma once

#include <cstdint>

#include "engine/frame.h"
#include "platform/win16.h"

// What a smaller total does to the requested size.
enum class SmallTotal { ReduceAllocation, ReduceReadSize, Unchanged };

struct TransferBufferRule {
    UINT requested;
    SmallTotal small_total;
    bool compact_retry; // a second attempt with the largest free block
    const char* message;
    const char* caption;
};

// Allocates and locks the transfer buffer by rule for total bytes of data; false after the
// rule's message when memory cannot be had.
bool obtain_transfer_buffer(Frame& frame, const TransferBufferRule& rule, uint32_t total);
