// The application shell: entry point, main window and About box.
#pragma once

#include "platform/win16.h"

// Class name, window class and menu name of the main window.
inline constexpr const char* MAIN_CLASS_NAME = "KSTRV";

// Registers the main window class; 0 on success, -1 on failure.
int16_t register_main_class();
void unregister_main_class();

LRESULT WNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
