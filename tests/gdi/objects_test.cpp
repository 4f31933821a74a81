// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting, deleting and describing GDI objects, and the soft failure of bad handles.
#include <cstring>

#include <gtest/gtest.h>

#include "gdi_helpers.h"

namespace {

TEST(SelectObject, GivesBackThePreviousObjectOfTheSameKind) {
    const HDC dc = CreateCompatibleDC(0);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 255, 0));

    const HGDIOBJ default_brush = SelectObject(dc, red);
    EXPECT_NE(default_brush, 0);
    EXPECT_NE(default_brush, red);
    const HGDIOBJ default_pen = SelectObject(dc, pen); // a pen leaves the brush selected
    EXPECT_NE(default_pen, 0);
    EXPECT_NE(default_pen, default_brush);
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, blue), blue);
    EXPECT_EQ(SelectObject(dc, default_brush), blue);
    EXPECT_EQ(SelectObject(dc, default_pen), pen);

    // Another context starts with the same default objects.
    const HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, red), default_brush);
    EXPECT_EQ(SelectObject(other, default_brush), red);

    EXPECT_EQ(DeleteDC(other), TRUE);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(red), TRUE);
    EXPECT_EQ(DeleteObject(blue), TRUE);
    EXPECT_EQ(DeleteObject(pen), TRUE);
}

TEST(SelectObject, FirstBitmapSelectionGivesTheOneByOneDefault) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP picture = bitmap_from_raster(raster_from_art({"RG", "BY"}), 4);
    const HGDIOBJ default_bitmap = SelectObject(dc, picture);
    ASSERT_NE(default_bitmap, 0);
    BITMAP info{};
    EXPECT_EQ(GetObject(default_bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(SelectObject(dc, default_bitmap), picture);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(picture), TRUE);
}

TEST(SelectObject, BadHandlesAndRefusedSelectionsGiveZero) {
    const HDC dc = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HBITMAP picture = bitmap_from_raster(raster_from_art({"R"}), 4);

    EXPECT_EQ(SelectObject(0, brush), 0);
    EXPECT_EQ(SelectObject(0x7ABC, brush), 0);
    EXPECT_EQ(SelectObject(dc, 0), 0);
    EXPECT_EQ(SelectObject(dc, 0x7ABC), 0);
    EXPECT_EQ(SelectObject(brush, brush), 0); // a brush is not a device context
    const HDC other = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(dc, other), 0); // nor can a context be selected

    // A bitmap is in one context at a time; once that context is gone it is free again.
    const HGDIOBJ default_bitmap = SelectObject(other, picture);
    EXPECT_NE(default_bitmap, 0);
    EXPECT_EQ(SelectObject(dc, picture), 0);
    EXPECT_EQ(DeleteDC(other), TRUE);
    EXPECT_EQ(SelectObject(dc, picture), default_bitmap);

    // A deleted brush is stale, even after new objects were made.
    const HGDIOBJ default_brush = SelectObject(dc, brush);
    SelectObject(dc, default_brush);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    const HBRUSH newer = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(newer, brush);
    EXPECT_EQ(SelectObject(dc, brush), 0);
    EXPECT_EQ(DeleteObject(brush), FALSE);

    SelectObject(dc, default_bitmap);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteDC(dc), FALSE);
    EXPECT_EQ(DeleteObject(picture), TRUE);
    EXPECT_EQ(DeleteObject(newer), TRUE);
}

TEST(DeleteObject, RefusesObjectsThatAContextStillHolds) {
    const HDC dc = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    const HBITMAP picture = bitmap_from_raster(raster_from_art({"..", ".."}), 4);
    const HGDIOBJ default_brush = SelectObject(dc, brush);
    SelectObject(dc, picture);

    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(DeleteObject(picture), FALSE);
    EXPECT_EQ(DeleteObject(default_brush), FALSE); // stock objects stay
    EXPECT_EQ(DeleteObject(dc), FALSE);            // contexts go with DeleteDC
    EXPECT_EQ(ReleaseDC(0, dc), 0);                // or ReleaseDC, for a window's only

    // The brush still draws.
    EXPECT_EQ(Rectangle(dc, 0, 0, 2, 2), TRUE);
    EXPECT_EQ(art_of(*bitmap_raster(picture)), (std::vector<std::string>{"KK", "KK"}));
    EXPECT_EQ(Rectangle(dc, -1, -1, 3, 3), TRUE);
    EXPECT_EQ(art_of(*bitmap_raster(picture)), (std::vector<std::string>{"RR", "RR"}));

    // Deleting the context lets go of both, as releasing a window's context does.
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(picture), TRUE);
}

TEST(GetObject, DescribesBitmaps) {
    const HBITMAP picture = bitmap_from_raster(raster_from_art({".....", ".....", "....."}), 4);
    BITMAP info{};
    EXPECT_EQ(GetObject(picture, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 4);
    EXPECT_EQ(info.bmWidthBytes, 4); // 20 bits, padded to whole words

    EXPECT_EQ(GetObject(picture, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP partial;
    std::memset(&partial, 0x5A, sizeof partial);
    EXPECT_EQ(GetObject(picture, 4, &partial), 4); // type and width only
    EXPECT_EQ(partial.bmWidth, 5);
    EXPECT_EQ(partial.bmHeight, 0x5A5A);

    const HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(GetObject(brush, sizeof info, &info), 0);
    EXPECT_EQ(GetObject(0, sizeof info, &info), 0);
    EXPECT_EQ(DeleteObject(picture), TRUE);
    EXPECT_EQ(GetObject(picture, sizeof info, &info), 0);
    DeleteObject(brush);
}

} // namespace
