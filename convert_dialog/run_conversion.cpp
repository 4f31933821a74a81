// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and running the conversion of a file entry by its layout.
#include "convert_dialog/run_conversion.h"

#include <cerrno>

#include "dialogs/format_choice.h"
#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "engine/conversions.h"
#include "engine/image_layout.h"
#include "engine/texts.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

using Conversion = void (*)(HWND, const char*, const std::string&);

struct ConversionRow {
    WPARAM command;
    Conversion from_sfpro; // the file is an SFPro image: make MGD
    Conversion from_mgd;   // the file is an MGD image: make SFPro
};

const ConversionRow CONVERSIONS[] = {
    {CONVERT_CONVERT, convert_sfpro_to_mgd, convert_mgd_to_sfpro},
    {CONVERT_SINGLE, convert_single_sfpro_to_mgd, convert_single_mgd_to_sfpro},
    {CONVERT_PROTECTED, convert_protected_sfpro_to_mgd, convert_protected_mgd_to_sfpro},
};

const ConversionRow* find_row(WPARAM command) {
    for (const ConversionRow& row : CONVERSIONS) {
        if (row.command == command) {
            return &row;
        }
    }
    return nullptr;
}

// The layout of an image file as its length tells it (conversion_layout); unreadable is set
// for a file that exists but cannot be opened or measured, which has no layout to tell.
ImageLayout classify_image_layout(const char* name, bool* unreadable) {
    int32_t length = -1;
    errno = 0;
    const HFILE file = _lopen(name, OF_READ);
    *unreadable = file == HFILE_ERROR && errno != ENOENT && errno != ENOTDIR;
    if (file != HFILE_ERROR) {
        length = dos::filelength(file);
        _lclose(file);
        *unreadable = length < 0;
    }
    return conversion_layout(length);
}

// Asks whether to go on with a file of neither layout, then which layout to make.
int ask_target_format(HWND dialog) {
    const int answer = MessageBox(dialog, TEXT_CONVERT_UNKNOWN_SIZE, CAPTION_FORMAT, MB_YESNO);
    if (answer != IDYES) {
        return CHOICE_CANCEL;
    }
    return run_dialog(DLG_TARGET_FORMAT, dialog, CHOOSEMSGPROC);
}

} // namespace

void run_conversion(HWND dialog, WPARAM command, const std::string& name) {
    const ConversionRow* row = find_row(command);
    if (row == nullptr) {
        return;
    }
    bool unreadable = false;
    const ImageLayout layout = classify_image_layout(name.c_str(), &unreadable);
    if (unreadable) {
        show_named_message(dialog, TEXT_CANT_OPEN_SOURCE, name.c_str(), CAPTION_READING_ERROR,
                           MB_ICONEXCLAMATION);
        return;
    }
    switch (layout) {
    case ImageLayout::SFPro:
        row->from_sfpro(dialog, name.c_str(), g_target_path);
        return;
    case ImageLayout::MGD:
        row->from_mgd(dialog, name.c_str(), g_target_path);
        return;
    case ImageLayout::Neither:
        break;
    }
    if (command == CONVERT_PROTECTED) {
        MessageBox(dialog, TEXT_PROTECT_UNKNOWN_SIZE, CAPTION_FORMAT, MB_ICONHAND);
        return;
    }
    const int choice = ask_target_format(dialog);
    if (choice == CHOICE_SFPRO) {
        row->from_mgd(dialog, name.c_str(), g_target_path);
    } else if (choice == CHOICE_MGD) {
        row->from_sfpro(dialog, name.c_str(), g_target_path);
    }
}
