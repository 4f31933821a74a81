// SPDX-License-Identifier: GPL-3.0-or-later
// One driver for every conversion and the copy, from an operation's row and its plan for one
// run: it creates the outputs, runs the frame start, the block loop and the one clean-up
// sequence. The conversions share their start too: the name checked, the plan made and a run
// refused that would write over its own sources.
#pragma once

#include <string>

#include "engine/names.h"
#include "engine/operation_row.h"
#include "platform/win16.h"

// Runs one operation on dialog from its row and its plan, its outputs going to target_path.
void run_operation(HWND dialog, const std::string& target_path, const OperationRow& row,
                   const OperationPlan& plan);

// Fills the plan of one conversion for the selected name; false when the run is given up, after
// its message.
using PlanConversion = bool (*)(HWND dialog, const SelectedName& selected, OperationPlan& plan);
// The start every conversion shares: the selected name checked and taken apart, the plan made,
// a run refused whose outputs would land on its own sources, then the operation run.
void run_conversion_of(HWND dialog, const char* name, const std::string& target_path,
                       const OperationRow& row, PlanConversion plan);

// True after "Can't open source file: %s." when a source of the plan exists but could not be
// opened or measured: nothing is created for a run that would read an image only in part.
bool refuse_unreadable_source(HWND dialog, const OperationPlan& plan);
// A split image's sources from its first piece on, whichever piece was selected (the piece
// character at piece_index, first for the first piece), into plan; the pieces counted.
PieceCount plan_image_sources(OperationPlan& plan, const SelectedName& selected, int piece_index,
                              char first);
