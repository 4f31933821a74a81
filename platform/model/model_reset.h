// Ends a run of the program in the platform at once: every window, dialog, queued message and
// class, every DOS handle, stream, search and directory name, every GDI object but the stock
// ones and the loaded icons, every block of global memory, and every fault a test asked for.
// Nothing is sent to the program. Lets a process run the program again from a clean start.
#pragma once

#include <string>

// What the run still had open when it was ended.
struct LeftOpen {
    int windows = 0; // controls count as windows
    int queued_messages = 0;
    int files = 0; // DOS handles
    int gdi_objects = 0;
    int memory_blocks = 0;

    bool any() const;
    // "2 windows, 1 file", or "" when nothing was left.
    std::string text() const;
};

LeftOpen model_reset();
