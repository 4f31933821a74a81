// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program shows in a message box or a status line: the messages, their
// captions and the printf-style formats that names and numbers fill. The string table
// (strings.cpp) holds the two texts the entry point loads by number.
#pragma once

// ---- Captions --------------------------------------------------------------------------------

inline constexpr const char* CAPTION_ERROR = "Error";
inline constexpr const char* CAPTION_ERROR_BANG = "Error!";
inline constexpr const char* CAPTION_ERRO = "Erro";
inline constexpr const char* CAPTION_MESSAGE = "Message";
inline constexpr const char* CAPTION_READING_ERROR = "Reading Error";
inline constexpr const char* CAPTION_WRITING_ERROR = "Writing Error";
inline constexpr const char* CAPTION_PROBLEM = "Problem";
inline constexpr const char* CAPTION_USER_INPUT = "User Input";
inline constexpr const char* CAPTION_FORMAT = "Incorrect file format";
inline constexpr const char* CAPTION_FORMAT_DOT = "Incorrect file format.";
inline constexpr const char* CAPTION_INFORMATION = "Information";
inline constexpr const char* CAPTION_DELETE = "Delete file";

// ---- The main window ---------------------------------------------------------------------------

inline constexpr const char* TEXT_MAIN_WINDOW_TITLE = "Kestrova";

// ---- The Convert dialog's commands -------------------------------------------------------------

inline constexpr const char* TEXT_NO_FILE_SELECTED =
    "No file selected. Please click on the filename first.";
inline constexpr const char* TEXT_DIRECTORY_SELECTED =
    "The selected item is a directory. Please select a file.";
inline constexpr const char* TEXT_CONVERT_UNKNOWN_SIZE =
    "The file selected does not seem to be a doctor file.\nThe file size is not multiples of 1 "
    "MBit.\n\nContinue the conversion?";
inline constexpr const char* TEXT_PROTECT_UNKNOWN_SIZE =
    "The file selected does not seem to be a doctor file. The file size isn't a multiply of 1 "
    "Mbit.";
inline constexpr const char* TEXT_DELETE_FORMAT = "Delete %s?";
inline constexpr const char* TEXT_DELETE_FAILED_FORMAT = "Failed to delete %s.";
// A copy with no target path, or whose target would be its own source.
inline constexpr const char* TEXT_COPY_TO_ITSELF = "Can't copy file to itself.";

// ---- Get Info ----------------------------------------------------------------------------------

inline constexpr const char* TEXT_INFO_MGD_FORMAT =
    "Filename: %s\n\nTitle: %s\n\nFormat: MGD2\n\nFile Size: %d MBit";
inline constexpr const char* TEXT_INFO_SFPRO_FORMAT =
    "Filename: %s\n\nTitle: %s\n\nFormat: SFPRO\n\nFile Size: %d MBit";
inline constexpr const char* TEXT_INFO_ONLY_ROM = "\n\nCartridge Type: Only ROM";
inline constexpr const char* TEXT_INFO_ROM_RAM = "\n\nCartridge Type: ROM + RAM";
inline constexpr const char* TEXT_INFO_ROM_BACKUP_RAM = "\n\nCartridge Type: ROM + Backup RAM";
inline constexpr const char* TEXT_INFO_UNKNOWN_TYPE = "\n\nCartridge Type: Unknown";
inline constexpr const char* TEXT_INFO_RAM_SIZE_FORMAT = "\n\nRAM Size: %d KBit";
inline constexpr const char* TEXT_INFO_ROM_SIZE_FORMAT = "\n\nROM Size: %2.0f MBit";
inline constexpr const char* TEXT_INFO_NOT_AN_IMAGE_FORMAT =
    "The file %s doesn't seem to be a doctor file. The file size isn't a multiple of 1 megabit.";

// ---- Target files ------------------------------------------------------------------------------

inline constexpr const char* TEXT_BAD_TARGET_NAME =
    "Cannot create target file: %s. There's something wrong with the filename";
inline constexpr const char* TEXT_OVERWRITE = "Target file: %s exist. Overwrite? ";
inline constexpr const char* TEXT_CANT_OPEN_TARGET = "Can't open target file: %s.";
inline constexpr const char* TEXT_DISK_FULL =
    "Can't write target file: %s. Insufficient disk space?";
inline constexpr const char* TEXT_CANT_WRITE_HEADER = "Can't write target file: %s.";

// ---- Source files ------------------------------------------------------------------------------

inline constexpr const char* TEXT_CANT_OPEN_SOURCE = "Can't open source file: %s.";
inline constexpr const char* TEXT_CANT_READ_SOURCE = "Can't read source file: %s.";

// ---- Transfer buffers --------------------------------------------------------------------------

inline constexpr const char* TEXT_NO_MEMORY =
    "Memory Allocation Error. Please release more memory.";
inline constexpr const char* TEXT_NO_32K_BUFFER =
    "Memory Allocation Error. Cannot allocate a 32K buffer, please release more memory.";
inline constexpr const char* TEXT_NO_32K_MEMORY_BUFFER =
    "Cannot allocate a 32K memory buffer. Please release more memory.";

// ---- Status lines ------------------------------------------------------------------------------

// Status line 2: what is read and what is generated (17 spaces between them).
inline constexpr const char* TEXT_READING = "Reading %s                 Generating %s";
// Status line 1: the headlines.
inline constexpr const char* HEADLINE_SFPRO_TO_MGD =
    "Converting, Super Famicom Pro format ==> MGD format. [%uM]";
inline constexpr const char* HEADLINE_MGD_TO_SFPRO =
    "Converting, MGD format ==> Super Famicom Pro format. [%uM]";
inline constexpr const char* HEADLINE_PROTECTED_SFPRO_TO_MGD =
    "Converting, Super Famicom Pro format ==> MGD format. [%uM] (PROTECTED)";
inline constexpr const char* HEADLINE_PROTECTED_MGD_TO_SFPRO =
    "Converting, MGD format ==> Super Famicom Pro format. [%uM] (PROTECTED)";
inline constexpr const char* HEADLINE_SINGLE_SFPRO_TO_MGD =
    "Converting, Super Famicom Pro format ==> MGD format. [%uM] (SINGLE)";
inline constexpr const char* HEADLINE_SINGLE_MGD_TO_SFPRO =
    "Converting, MGD format ==> Super Famicom Pro format. [%uM] (SINGLE)";
inline constexpr const char* HEADLINE_COPY = "Copying file, %s ==> %s.";

// ---- Conversions -------------------------------------------------------------------------------

// A Protected pair is named with a piece letter, and both files hold the same amount of data.
inline constexpr const char* TEXT_NOT_A_PAIR_DOTTED =
    "The filename is not in the format of SFxxxxA.XXX or SFxxxxB.XXX";
inline constexpr const char* TEXT_NOT_A_PAIR_UNDOTTED =
    "The filename is not in the format of SFxxxxA.XXX and SFxxxxB.XXX";
inline constexpr const char* TEXT_PAIR_SIZES_DIFFER =
    "The size of disk A should be equal to disk B.";
// The Single conversions' question whether more pieces of the image follow.
inline constexpr const char* TEXT_MORE_PIECES = "Is there any file following this file?";

// ---- Multi-GD ----------------------------------------------------------------------------------

inline constexpr const char* TEXT_NO_ALL_FILES =
    "Cannot find *.* in the current directory. Multi-GD not created.";
inline constexpr const char* TEXT_NO_SF_FILES =
    "Cannot find SF*.* in the current directory. Multi-GD not created.";
inline constexpr const char* TEXT_DISK_PROBLEM =
    "Cannot create Multi-GD. There's some problem with the disk.";

// ---- Gold Finger -------------------------------------------------------------------------------

inline constexpr const char* TEXT_BAD_CODE_LENGTH = "Golden Finger Code should have 14 characters.";
inline constexpr const char* TEXT_CHECK_FAILED = "Validation check error. Add it anyway?";
inline constexpr const char* TEXT_NOT_DOCTOR_FILE =
    "The file selected does not seem to be a doctor file.\nThe file size is not multiples of 1 "
    "MBit.\n\nContinue the process?";
inline constexpr const char* TEXT_WRITE_FAILED =
    "Error Writing to disk. Insufficient disk space or write protected?";
// Bytes of a code that lie past the image's last byte are not written into any other file.
inline constexpr const char* TEXT_CODE_BEYOND_IMAGE =
    "Code %s lies beyond the end of the image. Those bytes were not written.";
