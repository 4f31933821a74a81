// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of every dialog template: ids, classes, texts and styles in template order, as
// the dialogs' procedures and the dialog manager rely on them.
#include "platform/resource.h"
#include "platform/win16.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the control lists that resource_dialog returns against values written out by hand. One
// table holds the expected id, class, text and style of each control, and rows_of cuts out the
// part for one dialog, so that the first test can walk table and template side by side. The later
// tests look at the same templates from other angles: bounds inside the dialog, exact rectangles
// for a chosen few controls, and the radio button group that results from the WS_GROUP marks. The
// tests only read the templates and don't depend on each other's order.
constexpr uint32_t TAB = WS_TABSTOP;
constexpr uint32_t GROUP = WS_GROUP;

// An id names a control only together with its dialog, because ID_OK and ID_CANCEL recur in
// several templates.
struct ControlRow {
    uint16_t dialog;
    int16_t id;
    const char* class_name;
    const char* text; // nullptr: the text is ours to choose (About box credits)
    uint32_t style;
};

// Rows of one dialog must stand in template order, since they are compared by index; a control
// added to a template needs its row at the same position. The styles are complete values, not
// minimum sets of flags: no row has WS_CHILD or WS_VISIBLE, so a template that spelled them out
// would fail.
const ControlRow expected_controls[] = {
    {DLG_ABOUT, ABOUT_ICON_RIGHT, "static", "KSTRV", SS_ICON},
    {DLG_ABOUT, ABOUT_TITLE, "static", "Kestrova V3.01", SS_LEFT},
    {DLG_ABOUT, ABOUT_CREDIT_1, "static", nullptr, SS_LEFT},
    {DLG_ABOUT, ABOUT_CREDIT_2, "static", nullptr, SS_LEFT},
    {DLG_ABOUT, ABOUT_CREDIT_3, "static", nullptr, SS_LEFT},
    {DLG_ABOUT, ABOUT_CREDIT_4, "static", nullptr, SS_LEFT},
    {DLG_ABOUT, ID_OK, "button", nullptr, BS_PUSHBUTTON | TAB},
    {DLG_ABOUT, ABOUT_ICON_LEFT, "static", "KSTRV", SS_ICON},

    {DLG_CONVERT, CONVERT_CONVERT, "button", "&Convert", BS_DEFPUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_GET_INFO, "button", "Get &Info", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_MULTI_GD, "button", "&Multi-GD", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_DELETE, "button", "&Delete", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_PATH, "button", "&Path", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_COPY, "button", "C&opy", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_FILE_LIST, "listbox", "",
     LBS_SORT | LBS_NOTIFY | LBS_MULTICOLUMN | WS_BORDER | WS_VSCROLL | TAB},
    {DLG_CONVERT, CONVERT_ALL_FILES, "button", "All files", BS_AUTORADIOBUTTON},
    {DLG_CONVERT, CONVERT_SF_FILES, "button", "SF*.*", BS_AUTORADIOBUTTON},
    {DLG_CONVERT, CONVERT_FILE_TYPE_LABEL, "static", "File Type", SS_LEFT | GROUP},
    {DLG_CONVERT, CONVERT_FILE_TYPE_FRAME, "static", "", SS_BLACKFRAME},
    {DLG_CONVERT, CONVERT_CURRENT_DIR, "static", "", SS_LEFT | GROUP},
    {DLG_CONVERT, CONVERT_PATH_LABEL, "static", "Path:", SS_LEFT | GROUP},
    {DLG_CONVERT, CONVERT_SINGLE, "button", "Convert &Single", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_PROTECTED, "button", "Convert &Protected", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_GOLD_FINGER, "button", "&Gold Finger", BS_PUSHBUTTON | TAB},
    {DLG_CONVERT, CONVERT_STATUS_1, "static", "", SS_LEFT | GROUP},
    {DLG_CONVERT, CONVERT_STATUS_2, "static", "", SS_LEFT | GROUP},

    {DLG_MULTI_GD, MULTI_GD_LABEL, "static",
     "The content of the Multi-GD will be:", SS_LEFT | GROUP},
    {DLG_MULTI_GD, MULTI_GD_LIST, "listbox", "",
     LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | TAB},
    {DLG_MULTI_GD, ID_OK, "button", "OK", BS_DEFPUSHBUTTON | TAB},
    {DLG_MULTI_GD, ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB},

    {DLG_SET_PATH, PATH_LABEL, "static", "Enter the path to put the files:", SS_LEFT},
    {DLG_SET_PATH, PATH_EDIT, "edit", "", ES_AUTOHSCROLL | WS_BORDER | TAB},
    {DLG_SET_PATH, ID_OK, "button", "OK", BS_DEFPUSHBUTTON},

    {DLG_GOLD_FINGER, GOLD_LABEL, "static", "Please enter the Gold Finger Code:", SS_LEFT | GROUP},
    {DLG_GOLD_FINGER, GOLD_CODES, "combobox", "", CBS_SIMPLE | WS_VSCROLL | TAB},
    {DLG_GOLD_FINGER, GOLD_CRACK, "button", "&Crack", BS_PUSHBUTTON | TAB},
    {DLG_GOLD_FINGER, ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB},
    {DLG_GOLD_FINGER, ID_OK, "button", "&Add", BS_DEFPUSHBUTTON | TAB},
    {DLG_GOLD_FINGER, GOLD_FILENAME_LABEL, "static", "Filename:", SS_LEFT | GROUP},
    {DLG_GOLD_FINGER, GOLD_FILENAME, "static", "", SS_LEFT},

    {DLG_TARGET_FORMAT, TARGET_QUESTION, "static", "Convert the file to which format?", SS_LEFT},
    {DLG_TARGET_FORMAT, TARGET_SFPRO, "button", "SFPro", BS_DEFPUSHBUTTON | TAB},
    {DLG_TARGET_FORMAT, TARGET_MGD, "button", "MGD", BS_PUSHBUTTON | TAB},
    {DLG_TARGET_FORMAT, ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB},

    {DLG_SOURCE_FORMAT, SOURCE_QUESTION, "static", "What is the format of the file?", SS_LEFT},
    {DLG_SOURCE_FORMAT, SOURCE_SFPRO, "button", "SFPro", BS_DEFPUSHBUTTON | TAB},
    {DLG_SOURCE_FORMAT, SOURCE_MGD, "button", "MGD", BS_PUSHBUTTON | TAB},
    {DLG_SOURCE_FORMAT, ID_CANCEL, "button", "Cancel", BS_PUSHBUTTON | TAB},
};

// The loops over whole templates visit only what is listed here, so a new dialog needs an entry as
// well as its rows in the table above.
const uint16_t all_dialogs[] = {DLG_ABOUT,       DLG_CONVERT,       DLG_MULTI_GD,     DLG_SET_PATH,
                                DLG_GOLD_FINGER, DLG_TARGET_FORMAT, DLG_SOURCE_FORMAT};

// Keeps the rows in table order, which the comparison by index relies on. A dialog without rows
// gives an empty vector, which matches only a template without controls.
std::vector<ControlRow> rows_of(uint16_t dialog) {
    std::vector<ControlRow> rows;
    for (const ControlRow& row : expected_controls) {
        if (row.dialog == dialog) {
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(DialogControls, EveryTemplateHoldsItsControlsInTemplateOrder) {
    for (uint16_t dialog : all_dialogs) {
        SCOPED_TRACE("template " + std::to_string(dialog));
        const DialogTemplate* tpl = resource_dialog(dialog);
        ASSERT_NE(tpl, nullptr);
        const std::vector<ControlRow> rows = rows_of(dialog);
        // Must be fatal: the loop below indexes the template's controls by the row count. A
        // missing or extra control therefore ends the test here, and the dialogs after it are not
        // compared.
        ASSERT_EQ(tpl->controls.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const ControlTemplate& control = tpl->controls[i];
            SCOPED_TRACE("control " + std::to_string(rows[i].id));
            EXPECT_EQ(control.id, rows[i].id);
            EXPECT_STREQ(control.class_name, rows[i].class_name);
            // Holds for the rows with free text too: an empty label has to be "" and not null.
            ASSERT_NE(control.text, nullptr);
            if (rows[i].text != nullptr) {
                EXPECT_STREQ(control.text, rows[i].text);
            }
            // Whole-value comparison, so a stray flag fails as surely as a lost one. SS_LEFT and
            // BS_PUSHBUTTON are zero in the Windows API, so a row with SS_LEFT alone expects a
            // style of 0.
            EXPECT_EQ(control.style, rows[i].style);
        }
    }
}

// Needs no table, so it also covers controls whose exact place is not pinned by the placement
// test.
TEST(DialogControls, EveryControlLiesInsideItsDialog) {
    for (uint16_t dialog : all_dialogs) {
        const DialogTemplate* tpl = resource_dialog(dialog);
        ASSERT_NE(tpl, nullptr);
        for (const ControlTemplate& c : tpl->controls) {
            SCOPED_TRACE(std::to_string(dialog) + "." + std::to_string(c.id));
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_GT(c.cx, 0);
            EXPECT_GT(c.cy, 0);
            // Right and bottom edges may touch the dialog's border but not cross it. The file list
            // of DLG_CONVERT, for example, starts at y 70 and is 113 high, so it ends at 183 in a
            // dialog 185 high.
            EXPECT_LE(c.x + c.cx, tpl->cx);
            EXPECT_LE(c.y + c.cy, tpl->cy);
        }
    }
}

// An expected rectangle relative to the dialog, in dialog units: horizontally a quarter of the
// font's average character width, vertically an eighth of its height. A change of a dialog's font
// therefore changes the size on screen without changing these numbers.
struct Placement {
    uint16_t dialog;
    int16_t id;
    int16_t x, y, cx, cy;
};

// A sample with at least one control from each dialog, looked up by id, so the order of these rows
// is free.
TEST(DialogControls, PlacesControlsInDialogUnits) {
    const Placement placements[] = {
        {DLG_ABOUT, ABOUT_CREDIT_4, 27, 96, 109, 19},
        {DLG_ABOUT, ID_OK, 26, 77, 111, 14},
        {DLG_CONVERT, CONVERT_CONVERT, 0, 2, 43, 29},
        {DLG_CONVERT, CONVERT_FILE_LIST, 2, 70, 231, 113},
        {DLG_CONVERT, CONVERT_SF_FILES, 239, 102, 39, 10},
        {DLG_CONVERT, CONVERT_STATUS_1, 2, 40, 278, 9},
        {DLG_MULTI_GD, MULTI_GD_LIST, 5, 22, 42, 74},
        {DLG_SET_PATH, PATH_EDIT, 3, 26, 148, 12},
        {DLG_GOLD_FINGER, GOLD_CODES, 18, 40, 124, 53},
        {DLG_GOLD_FINGER, GOLD_FILENAME, 45, 9, 113, 8},
        {DLG_TARGET_FORMAT, TARGET_QUESTION, 23, 13, 111, 8},
        {DLG_SOURCE_FORMAT, SOURCE_QUESTION, 23, 13, 106, 8},
        {DLG_SOURCE_FORMAT, ID_CANCEL, 110, 31, 40, 14},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(std::to_string(p.dialog) + "." + std::to_string(p.id));
        const DialogTemplate* tpl = resource_dialog(p.dialog);
        ASSERT_NE(tpl, nullptr);
        // Stays null when no control has the id, which the assertion after the loop turns into a
        // failure before the pointer is used. With duplicate ids the last one would be compared.
        const ControlTemplate* found = nullptr;
        for (const ControlTemplate& c : tpl->controls) {
            if (c.id == p.id) {
                found = &c;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->x, p.x);
        EXPECT_EQ(found->y, p.y);
        EXPECT_EQ(found->cx, p.cx);
        EXPECT_EQ(found->cy, p.cy);
    }
}

// An automatic radio button clears the others of its group; the two filter buttons must be the
// only radio buttons between the group marks around them.
TEST(DialogControls, FilterRadioButtonsFormOneGroup) {
    const DialogTemplate* tpl = resource_dialog(DLG_CONVERT);
    ASSERT_NE(tpl, nullptr);
    // Starts with one empty group for the controls before the first mark, so back() is valid from
    // the first control on.
    std::vector<std::vector<int16_t>> groups(1);
    for (size_t i = 0; i < tpl->controls.size(); ++i) {
        const ControlTemplate& c = tpl->controls[i];
        // A control with WS_GROUP opens a new group and belongs to it. A mark on the very first
        // control adds nothing, because its group already exists.
        if (i > 0 && (c.style & WS_GROUP) != 0) {
            groups.emplace_back();
        }
        // The button kind is a number in the low bits, not a set of flags, so it is masked out and
        // compared whole; testing single bits would confuse one kind with another.
        const bool radio =
            std::string(c.class_name) == "button" && (c.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        if (radio) {
            groups.back().push_back(c.id);
        }
    }
    int groups_with_radios = 0;
    for (const auto& group : groups) {
        if (!group.empty()) {
            ++groups_with_radios;
            // Both ids must be in the same group, in this order. In the expected table they fall
            // into the first group, which the mark on CONVERT_FILE_TYPE_LABEL closes.
            EXPECT_EQ(group, (std::vector<int16_t>{CONVERT_ALL_FILES, CONVERT_SF_FILES}));
        }
    }
    // Catches a template without radio buttons, where the comparison in the loop would never run.
    EXPECT_EQ(groups_with_radios, 1);
}

} // namespace
