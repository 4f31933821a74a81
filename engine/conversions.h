// The conversions and the copy that the Convert dialog starts on its selected entry. Each
// reports its own failures in message boxes owned by dialog and returns nothing.
#pragma once

#include "platform/win16.h"

void convert_sfpro_to_mgd(HWND dialog, const char* name);
void convert_mgd_to_sfpro(HWND dialog, const char* name);
void convert_protected_sfpro_to_mgd(HWND dialog, const char* name);
void convert_protected_mgd_to_sfpro(HWND dialog, const char* name);
void convert_single_sfpro_to_mgd(HWND dialog, const char* name);
void convert_single_mgd_to_sfpro(HWND dialog, const char* name);
void copy_file(HWND dialog, const char* name);
