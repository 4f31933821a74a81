// SPDX-License-Identifier: GPL-3.0-or-later
// Ending a run of the program in the platform at once, and naming what the run left open.
#include "platform/host_services.h"

#include "platform/dos/dos_reset.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/global_memory.h"
#include "platform/model/classes.h"
#include "platform/model/cursors.h"
#include "platform/model/dialogs.h"
#include "platform/model/message_queue.h"
#include "platform/model/window.h"

namespace {

// Ends a run by having each subsystem clear its own tables and keeping the counts those clears
// return. The text of those counts is built part by part: a zero count adds nothing, and a comma
// goes in only when something already stands before it. One window and 3 GDI objects give "1
// window, 3 GDI objects".
void add_count(std::string* text, int count, const char* one, const char* many) {
    if (count == 0)
        return;
    if (!text->empty())
        *text += ", ";
    *text += std::to_string(count);
    *text += ' ';
    *text += count == 1 ? one : many;
}

} // namespace

// Tests the same five counts that text() prints, so a new count must be added to both.
bool LeftOpen::any() const {
    return windows != 0 || queued_messages != 0 || files != 0 || gdi_objects != 0 ||
           memory_blocks != 0;
}

std::string LeftOpen::text() const {
    std::string text;
    add_count(&text, windows, "window", "windows");
    add_count(&text, queued_messages, "queued message", "queued messages");
    add_count(&text, files, "file", "files");
    add_count(&text, gdi_objects, "GDI object", "GDI objects");
    add_count(&text, memory_blocks, "memory block", "memory blocks");
    return text;
}

LeftOpen model_reset() {
    LeftOpen left;
    clear_running_dialogs();
    left.queued_messages = clear_queue();
    // The count comes from the window table, so dialogs are in it too.
    left.windows = clear_windows();
    clear_classes();
    reset_cursor();
    left.files = dos_reset();
    left.gdi_objects = gdi_clear();
    left.memory_blocks = global_memory_clear();
    return left;
}
