// The frame shared by every conversion and the copy: target creation, block writes, the copier
// header, the transfer buffer, the progress bar, the status lines and the fixed clean-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/progress_bar.h"
#include "engine/source_file.h"
#include "engine/target_path.h"
#include "platform/dos.h"
#include "platform/win16.h"

// Limits of the names and texts an operation handles: a working name of 20 characters and a
// full name of 100, each with its terminator, and texts of 99 characters. Longer names are
// refused with the file-name message rather than cut.
inline constexpr std::size_t WORKING_NAME_MAX = 19;
inline constexpr std::size_t FULL_NAME_MAX = 99;
inline constexpr std::size_t TEXT_MAX = 99;
// The longest full target name whose every text (status line with a source name of up to
// WORKING_NAME_MAX characters, write and open messages) stays within TEXT_MAX.
extern const std::size_t FULL_NAME_IN_TEXTS_MAX;

// An output file as created: its handle (HFILE_ERROR once closed) and its full name, the
// target path followed by the bare name, as every message and status line names it.
struct Target {
    HFILE handle;
    std::string full;
};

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

// ---- Files --------------------------------------------------------------------------------

// Length of the named file, 0 when it cannot be opened.
int32_t file_length(const char* name);
// Creates target path + name, asking before overwriting. The handle is HFILE_ERROR after its
// message (or after the user declined) when no file was created.
Target create_target(HWND dialog, const std::string& target_path, const char* name);
// One _lwrite of count bytes; 0, or -1 after the disk-full message naming full_name.
int16_t write_chunk(HFILE target, const char* full_name, const BYTE* buffer, UINT count,
                    HWND dialog);
// The 512-byte copier header, one byte per write; 0, or -1 after its message naming name.
int16_t write_copier_header(int32_t remaining, HWND dialog, HFILE target, const char* name,
                            int16_t continuation, int16_t protected_marker);
// Closes an open handle and marks it closed.
void close_file(HFILE& file);

// ---- Sources ------------------------------------------------------------------------------

// False after the file-name message when a selected name is too long for the working names.
bool source_name_fits(HWND dialog, const char* name);
enum class SourceOpen { Kernel, RunTime }; // _lopen(OF_READ), or open(O_RDONLY | O_BINARY)
// The open source, or HFILE_ERROR after "Can't open source file: %s.".
HFILE open_source(HWND dialog, const char* name, SourceOpen how);
// The count pieces from first_name on, raising the piece character at piece_index (-1 for a
// file in one piece); the first is listed even when none was counted, as it is opened anyway.
std::vector<SourceFile> source_files(const std::string& first_name, int piece_index,
                                     uint16_t count);
// The data bytes that the sources hold after skipped header bytes of each.
uint32_t source_data(const std::vector<SourceFile>& sources, uint32_t skipped);
// False after "Can't read source file: %s." when a source gave other than the bytes its length
// promised after skipped header bytes: it shrank or grew while it was read.
bool source_read_whole(HWND dialog, const SourceFile& source, uint32_t skipped, uint32_t read);
// True once the source has reached its end.
bool source_at_end(HFILE source);
// One read of frame.read_size bytes into the transfer buffer: the count read, or -1 after
// "Can't read source file: %s.". A count of 0 means the source gives no more.
int32_t read_block(Frame& frame, HFILE source, const char* name);

// ---- Transfer buffer ----------------------------------------------------------------------

enum class Transfer {
    SfproToMgd,
    MgdToSfpro,
    Copy,
    ProtectedSfproToMgd,
    ProtectedMgdToSfpro,
    SingleSfproToMgd,
    SingleMgdToSfpro,
};
// What a smaller total does to the requested size.
enum class SmallTotal { ReduceAllocation, ReduceReadSize, Unchanged };
struct TransferBufferRule {
    Transfer operation;
    UINT requested;
    SmallTotal small_total;
    bool compact_retry; // a second attempt with the largest free block
    const char* message;
    const char* caption;
};
const TransferBufferRule& transfer_buffer_rule(Transfer operation);
// Allocates and locks the operation's transfer buffer for total bytes of data; false after its
// message when memory cannot be had.
bool obtain_transfer_buffer(Frame& frame, Transfer operation, uint32_t total);

// ---- Frame start, progress, status, clean-up ----------------------------------------------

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
// Arrow cursor, open files closed, device context released, brushes deleted, status lines
// emptied, transfer buffer freed: the end of every operation once frame_start has run.
void frame_clean_up(Frame& frame);
