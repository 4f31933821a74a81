// SPDX-License-Identifier: GPL-3.0-or-later
// The frame shared by every conversion and the copy: what one operation holds while it runs,
// its start (the wait cursor and the empty bar), the progress, the status lines, the floppy
// follow-up and the fixed clean-up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/target_files.h"
#include "platform/dos.h"
#include "platform/win16.h"

// What one operation holds while it runs. Closed handles are HFILE_ERROR.
struct Frame {
    HWND dialog;
    std::string target_path; // where every output goes: empty, or a prefix ending in '\\' or ':'
    HDC dc;
    HBRUSH red;
    HBRUSH blue;
    HGLOBAL memory;
    BYTE* buffer;
    UINT buffer_size;
    UINT read_size; // the count asked of each read
    HFILE sources[2];
    Target targets[2];
};
// The state of an operation on dialog before anything is open or drawn.
Frame frame_for(HWND dialog, const std::string& target_path);

// Device context, wait cursor, the empty red bar, the blue brush selected.
void frame_start(Frame& frame);
void draw_progress(Frame& frame, uint32_t done, uint32_t total);
// Status line 1.
void show_headline(Frame& frame, const std::string& text);
// Status line 2: "Reading source Generating full_target".
void show_reading(Frame& frame, const char* source, const char* full_target);
// After an SFPro to MGD operation has written everything: on a floppy target path the outputs
// are closed and the dialog runs its Multi-GD command before the clean-up.
void floppy_follow_up(Frame& frame);
// Closes every output still open after the last block; false after the disk-full message for
// the first whose close failed.
bool close_outputs(Frame& frame);
// Arrow cursor, open files closed, device context released, brushes deleted, status lines
// emptied, transfer buffer freed: the end of every operation once frame_start has run.
void frame_clean_up(Frame& frame);
