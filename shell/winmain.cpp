// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: register the class, create and show the main window, run the message loop.
#include <string>

#include "dialogs/run_dialog.h"
#include "resources/ids.h"
#include "resources/texts.h"
#include "shell/main_window.h"

namespace {

// Class name, window class and menu name of the main window.
constexpr const char* MAIN_CLASS_NAME = "KSTRV";

// The class name text of 20 characters that names both the class and its menu.
std::string g_class_name;

// Shows a string-table text in an ownerless, captionless message box.
void show_string_message(UINT id) {
    char message[128] = {};
    LoadString(g_instance, id, message, sizeof message);
    MessageBox(0, message, nullptr, MB_ICONEXCLAMATION);
}

// Registers the main window class; 0 on success, -1 on failure.
int16_t register_main_class() {
    WNDCLASS wc{};
    wc.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = g_instance;
    wc.hIcon = LoadIcon(g_instance, g_class_name.c_str());
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = g_class_name.c_str();
    wc.lpszClassName = g_class_name.c_str();
    return RegisterClass(&wc) == 0 ? -1 : 0;
}

void unregister_main_class() {
    UnregisterClass(g_class_name.c_str(), g_instance);
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR /*command_line*/, int show) {
    g_class_name = MAIN_CLASS_NAME;
    g_instance = instance;

    if (previous == 0 && register_main_class() == -1) {
        show_string_message(STR_REGISTER_FAILED);
        return -1;
    }

    g_main_window = CreateWindow(g_class_name.c_str(), TEXT_MAIN_WINDOW_TITLE,
                                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0,
                                 CW_USEDEFAULT, 0, 0, 0, g_instance, nullptr);
    if (g_main_window == 0) {
        show_string_message(STR_CREATE_FAILED);
        return 2;
    }
    ShowWindow(g_main_window, show);

    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    unregister_main_class();
    return msg.wParam;
}
