// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions and the copy that the Convert dialog starts on its selected entry, writing
// their outputs under target_path (empty for the current directory). Each reports its own
// failures in message boxes owned by dialog and returns nothing.
#pragma once

#include <string>

#include "platform/win16.h"

void convert_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path);
void convert_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path);
void convert_protected_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path);
void convert_protected_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path);
void convert_single_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path);
void convert_single_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path);
void copy_file(HWND dialog, const char* name, const std::string& target_path);
