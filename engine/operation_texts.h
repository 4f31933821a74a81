// Texts of the Protected join and of the copy that the frame's own texts do not cover.
#pragma once

// A Protected pair is named with a piece letter, and both files hold the same amount of data.
inline constexpr const char* TEXT_NOT_A_PAIR_DOTTED =
    "The filename is not in the format of SFxxxxA.XXX or SFxxxxB.XXX";
inline constexpr const char* TEXT_NOT_A_PAIR_UNDOTTED =
    "The filename is not in the format of SFxxxxA.XXX and SFxxxxB.XXX";
inline constexpr const char* TEXT_PAIR_SIZES_DIFFER =
    "The size of disk A should be equal to disk B.";

// The Single conversions' question whether more pieces of the image follow.
inline constexpr const char* TEXT_MORE_PIECES = "Is there any file following this file?";
inline constexpr const char* CAPTION_USER_INPUT = "User Input";

// A copy whose target would be its own source.
inline constexpr const char* TEXT_COPY_TO_ITSELF = "Can't copy file to itself.";
