// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and the string table.
#include "platform/resource.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the menu found under "KSTRV" entry by entry, then the name lookup itself, and finally the
// strings for start-up failures. The size assertions are fatal because the lines after them index
// popups and items directly.
TEST(Menu, KstrvHasFileAndHelpPopups) {
    const MenuTemplate* menu = resource_menu("KSTRV");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), 2u);

    const MenuPopupTemplate& file = menu->popups[0];
    EXPECT_STREQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_STREQ(file.items[0].text, "&Convert");
    EXPECT_EQ(file.items[0].id, CMD_CONVERT);
    EXPECT_EQ(file.items[1].text, nullptr); // separator
    EXPECT_STREQ(file.items[2].text, "E&xit");
    EXPECT_EQ(file.items[2].id, CMD_EXIT);

    const MenuPopupTemplate& help = menu->popups[1];
    EXPECT_STREQ(help.text, "&Help");
    ASSERT_EQ(help.items.size(), 1u);
    EXPECT_STREQ(help.items[0].text, "&About");
    EXPECT_EQ(help.items[0].id, CMD_ABOUT);
}

TEST(Menu, NamesMatchWithoutRegardToCase) {
    // Compares pointers: both spellings must lead to the same template object, not to equal
    // copies.
    EXPECT_EQ(resource_menu("kstrv"), resource_menu("KSTRV"));
    // A prefix or a longer name must not match, and a null name must give null instead of being
    // read.
    EXPECT_EQ(resource_menu("KSTR"), nullptr);
    EXPECT_EQ(resource_menu("KSTRVX"), nullptr);
    EXPECT_EQ(resource_menu(""), nullptr);
    EXPECT_EQ(resource_menu(nullptr), nullptr);
}

TEST(StringTable, HoldsTheStartUpFailures) {
    // Fatal on null, because a std::string is built from this pointer further down.
    ASSERT_NE(resource_string(STR_REGISTER_FAILED), nullptr);
    EXPECT_STREQ(resource_string(STR_REGISTER_FAILED), "Error registering window class");
    ASSERT_NE(resource_string(STR_CREATE_FAILED), nullptr);
    EXPECT_STREQ(resource_string(STR_CREATE_FAILED), "Window creation failed!");
    // The program loads them into a 128-character buffer.
    EXPECT_LT(std::string(resource_string(STR_REGISTER_FAILED)).size(), 128u);
    EXPECT_EQ(resource_string(0), nullptr);
    EXPECT_EQ(resource_string(3), nullptr);
}

} // namespace
