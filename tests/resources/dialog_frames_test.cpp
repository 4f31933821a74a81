// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates as a whole: frame, caption, font and placement, and the lookup.
#include "platform/resource.h"
#include "platform/win16.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// Checks each dialog template's own fields against a table, then that unknown ids give a null
// pointer, and last that the texts of the About box fit the fields they are drawn in. FRAME holds
// the style bits common to all the dialogs; the table adds WS_SYSMENU for the About box alone.
constexpr uint32_t FRAME = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;

// Position and size are signed dialog units; a negative x or y is valid and occurs in the table.
struct FrameRow {
    uint16_t id;
    uint32_t style;
    int16_t x, y, cx, cy;
    const char* caption;
    const char* font_face;
    int16_t font_points;
};

TEST(DialogFrames, MatchTheirTemplates) {
    const FrameRow rows[] = {
        {DLG_ABOUT, FRAME | WS_SYSMENU, 73, 50, 160, 116, "About Box", "Helv", 10},
        {DLG_CONVERT, FRAME, -1, -4, 283, 185, "Convert SFC files", "Terminal", 9},
        {DLG_MULTI_GD, FRAME, 54, 41, 100, 100, "Generate Multi-GD?", "Helv", 10},
        {DLG_SET_PATH, FRAME, 6, 18, 160, 61, "Set Path", "Helv", 10},
        {DLG_GOLD_FINGER, FRAME, 33, -2, 160, 142, "Gold Finger", "Helv", 10},
        {DLG_TARGET_FORMAT, FRAME, 55, 15, 160, 60, "User Input", "Helv", 10},
        {DLG_SOURCE_FORMAT, FRAME, 55, 15, 160, 60, "User Input", "Helv", 10},
    };
    for (const FrameRow& row : rows) {
        SCOPED_TRACE("template " + std::to_string(row.id));
        const DialogTemplate* tpl = resource_dialog(row.id);
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(tpl->id, row.id);
        // Exact match, so a system menu on any dialog but the About box fails.
        EXPECT_EQ(tpl->style, row.style);
        EXPECT_EQ(tpl->x, row.x);
        EXPECT_EQ(tpl->y, row.y);
        EXPECT_EQ(tpl->cx, row.cx);
        EXPECT_EQ(tpl->cy, row.cy);
        EXPECT_STREQ(tpl->caption, row.caption);
        EXPECT_STREQ(tpl->font_face, row.font_face);
        EXPECT_EQ(tpl->font_points, row.font_points);
    }
}

TEST(DialogFrames, UnknownTemplatesAreNotFound) {
    // Includes 0 and 65535, the two ends of the 16-bit id range.
    for (uint16_t id : {0, 1, 99, 101, 250, 800, 65535}) {
        EXPECT_EQ(resource_dialog(static_cast<uint16_t>(id)), nullptr) << id;
    }
}

// The About box's own texts must fit their fields: at Helv 10 an average character is about
// 5 dialog units wide (4 for narrow letters), and a line of text 8 units high.
TEST(DialogFrames, AboutTextsFitTheirFields) {
    const DialogTemplate* tpl = resource_dialog(DLG_ABOUT);
    ASSERT_NE(tpl, nullptr);
    for (const ControlTemplate& c : tpl->controls) {
        // An icon control's text is the name of the icon resource, not text to be drawn, so its
        // length says nothing about fit.
        if (std::string(c.class_name) == "static" && (c.style & SS_TYPEMASK) == SS_ICON) {
            continue;
        }
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.text, nullptr);
        std::istringstream lines(c.text);
        std::string line;
        int count = 0;
        // Splits at newlines. An empty text yields no line at all and fails the count check below,
        // while a blank line between two others fails inside the loop.
        while (std::getline(lines, line)) {
            ++count;
            EXPECT_FALSE(line.empty());
            // ABOUT_CREDIT_4 is 109 units wide, so 21 characters (105) fit and 22 (110) don't.
            EXPECT_LE(static_cast<int>(line.size()) * 5, c.cx) << line;
        }
        EXPECT_GE(count, 1);
        // A height of 19 allows 19 / 8 = 2 lines; a field lower than 8 units still may hold one.
        EXPECT_LE(count, std::max(1, c.cy / 8));
    }
}

} // namespace
