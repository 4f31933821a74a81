// SPDX-License-Identifier: GPL-3.0-or-later
// Every numbered id of the program: templates, controls, menu commands and strings, by name.
#pragma once

#include <cstdint>

// Menu "KSTRV" commands.
inline constexpr uint16_t CMD_CONVERT = 1050;
inline constexpr uint16_t CMD_EXIT = 1150;
inline constexpr uint16_t CMD_ABOUT = 2050;

// String table.
inline constexpr uint16_t STR_REGISTER_FAILED = 1;
inline constexpr uint16_t STR_CREATE_FAILED = 2;

// Dialog templates.
inline constexpr uint16_t DLG_ABOUT = 100;
inline constexpr uint16_t DLG_CONVERT = 200;
inline constexpr uint16_t DLG_MULTI_GD = 300;
inline constexpr uint16_t DLG_SET_PATH = 400;
inline constexpr uint16_t DLG_GOLD_FINGER = 500;
inline constexpr uint16_t DLG_TARGET_FORMAT = 600;
// Template numbers must differ from one another, because resource_dialog returns the first
// template whose number matches.
inline constexpr uint16_t DLG_SOURCE_FORMAT = 700;

// Controls shared by several dialogs.
inline constexpr int16_t ID_OK = 1;
// ID_OK and ID_CANCEL have the values of IDOK and IDCANCEL in platform/win16.h, which Windows
// dialogs also use for Enter and Escape. Keep the two pairs equal.
inline constexpr int16_t ID_CANCEL = 2;

// About box (100).
inline constexpr int16_t ABOUT_ICON_RIGHT = 101;
inline constexpr int16_t ABOUT_TITLE = 102;
inline constexpr int16_t ABOUT_CREDIT_1 = 103;
inline constexpr int16_t ABOUT_CREDIT_2 = 104;
inline constexpr int16_t ABOUT_CREDIT_3 = 105;
inline constexpr int16_t ABOUT_CREDIT_4 = 106;
inline constexpr int16_t ABOUT_ICON_LEFT = 108;

// Convert dialog (200).
inline constexpr int16_t CONVERT_CONVERT = 101;
// Control ids need to be unique only within one dialog: 102 is also the About box's title, the
// Multi-GD list, the path edit field and the Gold Finger codes. An id means something only
// together with its dialog's handle.
inline constexpr int16_t CONVERT_GET_INFO = 102;
inline constexpr int16_t CONVERT_MULTI_GD = 103;
inline constexpr int16_t CONVERT_DELETE = 104;
inline constexpr int16_t CONVERT_PATH = 105;
inline constexpr int16_t CONVERT_COPY = 106;
inline constexpr int16_t CONVERT_PATH_LABEL = 107;
inline constexpr int16_t CONVERT_FILE_LIST = 108;
inline constexpr int16_t CONVERT_ALL_FILES = 109;
// Follows CONVERT_ALL_FILES directly, so CheckRadioButton can cover the pair as the range 109 to
// 110. Keep the two ids adjacent, with no other control's id between them.
inline constexpr int16_t CONVERT_SF_FILES = 110;
inline constexpr int16_t CONVERT_FILE_TYPE_LABEL = 111;
inline constexpr int16_t CONVERT_FILE_TYPE_FRAME = 112;
inline constexpr int16_t CONVERT_CURRENT_DIR = 113;
inline constexpr int16_t CONVERT_SINGLE = 114;
inline constexpr int16_t CONVERT_GOLD_FINGER = 115;
inline constexpr int16_t CONVERT_PROTECTED = 116;
inline constexpr int16_t CONVERT_STATUS_1 = 117;
inline constexpr int16_t CONVERT_STATUS_2 = 119;

// Generate Multi-GD dialog (300).
inline constexpr int16_t MULTI_GD_LABEL = 101;
inline constexpr int16_t MULTI_GD_LIST = 102;

// Set Path dialog (400).
inline constexpr int16_t PATH_LABEL = 101;
inline constexpr int16_t PATH_EDIT = 102;

// Gold Finger dialog (500).
inline constexpr int16_t GOLD_LABEL = 101;
inline constexpr int16_t GOLD_CODES = 102;
inline constexpr int16_t GOLD_CRACK = 103;
// Negative, which the signed id type allows. Put into an unsigned 16-bit WPARAM it becomes 65535,
// so a comparison there needs a cast back to int16_t.
inline constexpr int16_t GOLD_FILENAME_LABEL = -1;
inline constexpr int16_t GOLD_FILENAME = 502;

// Target-format dialog (600) and source-format dialog (700).
inline constexpr int16_t TARGET_QUESTION = 601;
inline constexpr int16_t TARGET_SFPRO = 602;
inline constexpr int16_t TARGET_MGD = 603;
inline constexpr int16_t SOURCE_QUESTION = 701;
inline constexpr int16_t SOURCE_SFPRO = 702;
inline constexpr int16_t SOURCE_MGD = 703;
