// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded bitmap and icon as LoadBitmap and LoadIcon give them.
#include <gtest/gtest.h>

#include "gdi_helpers.h"
#include "platform/canvas.h"

namespace {

TEST(LoadBitmap, LogoIsA16ColourBitmapOf322By271) {
    const HBITMAP logo = LoadBitmap(1, "LOGO");
    ASSERT_NE(logo, 0);
    BITMAP info{};
    ASSERT_EQ(GetObject(logo, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 322);
    EXPECT_EQ(info.bmHeight, 271);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 4);
    EXPECT_EQ(info.bmWidthBytes, 162);

    // Each load is a bitmap of its own, to be deleted by its loader.
    const HBITMAP again = LoadBitmap(1, "LOGO");
    EXPECT_NE(again, 0);
    EXPECT_NE(again, logo);
    EXPECT_EQ(DeleteObject(logo), TRUE);
    EXPECT_EQ(DeleteObject(again), TRUE);
}

TEST(LoadBitmap, UnknownNamesGiveNoBitmap) {
    EXPECT_EQ(LoadBitmap(1, "NOSUCH"), 0);
    EXPECT_EQ(LoadBitmap(1, nullptr), 0);
}

TEST(LoadIcon, ClassIconIs32By32AndShared) {
    const HICON icon = LoadIcon(1, "KSTRV");
    ASSERT_NE(icon, 0);
    const Picture* picture = icon_picture(icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->pixels.size(), 32u * 32u);
    EXPECT_EQ(LoadIcon(1, "KSTRV"), icon);
    EXPECT_EQ(DeleteObject(icon), FALSE); // icons are not deleted like GDI objects
    EXPECT_EQ(icon_picture(icon), picture);
}

TEST(LoadIcon, UnknownNamesAndHandlesGiveNothing) {
    EXPECT_EQ(LoadIcon(1, "NOSUCH"), 0);
    EXPECT_EQ(LoadIcon(1, nullptr), 0);
    EXPECT_EQ(icon_picture(0), nullptr);
    const HBITMAP bitmap = bitmap_from_raster(raster_from_art({"R"}), 4);
    EXPECT_EQ(icon_picture(bitmap), nullptr);
    DeleteObject(bitmap);
}

} // namespace
