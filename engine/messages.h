// The texts and captions that the conversions and the copy show.
#pragma once

// Target files.
inline constexpr const char* TEXT_BAD_TARGET_NAME =
    "Cannot create target file: %s. There's something wrong with the filename";
inline constexpr const char* TEXT_OVERWRITE = "Target file: %s exist. Overwrite? ";
inline constexpr const char* TEXT_CANT_OPEN_TARGET = "Can't open target file: %s.";
inline constexpr const char* TEXT_DISK_FULL =
    "Can't write target file: %s. Insufficient disk space?";
inline constexpr const char* TEXT_CANT_WRITE_HEADER = "Can't write target file: %s.";

// Source files.
inline constexpr const char* TEXT_CANT_OPEN_SOURCE = "Can't open source file: %s.";
inline constexpr const char* TEXT_CANT_READ_SOURCE = "Can't read source file: %s.";

// Transfer buffers.
inline constexpr const char* TEXT_NO_MEMORY =
    "Memory Allocation Error. Please release more memory.";
inline constexpr const char* TEXT_NO_32K_BUFFER =
    "Memory Allocation Error. Cannot allocate a 32K buffer, please release more memory.";
inline constexpr const char* TEXT_NO_32K_MEMORY_BUFFER =
    "Cannot allocate a 32K memory buffer. Please release more memory.";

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

// Captions.
inline constexpr const char* CAPTION_MESSAGE = "Message";
inline constexpr const char* CAPTION_WRITING_ERROR = "Writing Error";
inline constexpr const char* CAPTION_READING_ERROR = "Reading Error";
inline constexpr const char* CAPTION_ERROR = "Error";
inline constexpr const char* CAPTION_ERROR_BANG = "Error!";
inline constexpr const char* CAPTION_ERRO = "Erro";
