// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's block loop, once the frame has started.
#pragma once

#include "engine/frame.h"
#include "engine/operation_row.h"
#include "engine/piece_writer.h"

// Reads every source of the plan and routes its blocks by the row: true when every source was
// read and written.
bool transfer_blocks(Frame& frame, const OperationRow& row, const OperationPlan& plan,
                     PieceOutput& output);
