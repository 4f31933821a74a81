// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangle on memory device contexts: the fill, the outline, clipping and empty rectangles.
#include <gtest/gtest.h>

#include "gdi_helpers.h"

namespace {

using Art = std::vector<std::string>;

// The 8 x 5 white canvas that the table cases draw on, and the expected picture wherever nothing
// may be drawn.
const Art blank = {
    "........", //
    "........", //
    "........", //
    "........", //
    "........", //
};

// The rectangle and pen width are the only inputs that vary; the brush is red and the pen blue
// throughout.
struct RectangleCase {
    const char* what;
    RECT rect;
    int pen_width;
    Art expected;
};

// Right and bottom lie one past the last pixel: {1, 1, 6, 4} covers columns 1 to 5 and rows 1 to
// 3, which leaves columns 2 to 4 of row 2 for the fill. With a pen of width 2, {0, 0, 6, 5} loses
// two pixels on each side, so only columns 2 and 3 of row 2 stay red. Reversed corners count as
// empty and are not swapped.
const RectangleCase rectangle_cases[] = {
    {"outline on the edges, fill inside",
     {1, 1, 6, 4},
     0,
     {"........", //
      ".BBBBB..", //
      ".BRRRB..", //
      ".BBBBB..", //
      "........"}},
    {"right and bottom are exclusive",
     {0, 0, 3, 2},
     0,
     {"BBB.....", //
      "BBB.....", //
      "........", //
      "........", //
      "........"}},
    {"one pixel is all outline",
     {2, 2, 3, 3},
     0,
     {"........", //
      "........", //
      "..B.....", //
      "........", //
      "........"}},
    {"clipped at the top left: the hidden edges are not drawn",
     {-2, -1, 3, 3},
     0,
     {"RRB.....", //
      "RRB.....", //
      "BBB.....", //
      "........", //
      "........"}},
    {"clipped at the bottom right",
     {5, 2, 20, 20},
     0,
     {"........", //
      "........", //
      ".....BBB", //
      ".....BRR", //
      ".....BRR"}},
    {"entirely outside the raster", {9, 0, 12, 4}, 0, blank},
    {"pen of width 2 drawn inside the rectangle",
     {0, 0, 6, 5},
     2,
     {"BBBBBB..", //
      "BBBBBB..", //
      "BBRRBB..", //
      "BBBBBB..", //
      "BBBBBB.."}},
    {"zero width", {3, 1, 3, 4}, 0, blank},
    {"zero height", {1, 2, 6, 2}, 0, blank},
    {"right left of left", {5, 1, 2, 4}, 0, blank},
    {"bottom above top", {1, 4, 6, 1}, 0, blank},
};

TEST(Rectangle, FillsWithTheBrushAndOutlinesWithThePen) {
    for (const RectangleCase& c : rectangle_cases) {
        // A new canvas for each case, so no case sees the pixels of the one before.
        MemoryCanvas canvas(raster_from_art(blank));
        Drawing drawing(canvas.dc(), RGB(255, 0, 0), RGB(0, 0, 255), c.pen_width);
        // The result is TRUE even for empty and fully clipped rectangles: drawing nothing is not a
        // failure.
        EXPECT_EQ(Rectangle(canvas.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom),
                  TRUE)
            << c.what;
        EXPECT_EQ(canvas.art(), c.expected) << c.what;
    }
}

TEST(Rectangle, FreshContextDrawsWithAWhiteBrushAndABlackPen) {
    // Starting from green makes the white fill visible as well as the black outline.
    MemoryCanvas canvas(raster_from_art({"GGGGG", "GGGGG", "GGGGG"}));
    EXPECT_EQ(Rectangle(canvas.dc(), 0, 0, 5, 3), TRUE);
    EXPECT_EQ(canvas.art(), (Art{"KKKKK", "K...K", "KKKKK"}));
}

TEST(Rectangle, GrowingBarKeepsItsLeftEdge) {
    // The way a progress bar is drawn: an empty red bar, then blue parts from the same left edge.
    MemoryCanvas canvas(raster_from_art({"..........", "..........", ".........."}));
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // Only the brush is changed here, so the context's own black pen outlines both bars.
    const HGDIOBJ original = SelectObject(canvas.dc(), red);
    Rectangle(canvas.dc(), 1, 0, 9, 3);
    SelectObject(canvas.dc(), blue);
    Rectangle(canvas.dc(), 1, 0, 0, 3); // nothing done yet: x lies left of the bar
    EXPECT_EQ(canvas.art(), (Art{".KKKKKKKK.", ".KRRRRRRK.", ".KKKKKKKK."}));
    // This covers columns 1 to 4: black edges at 1 and 4, blue at 2 and 3. From column 5 on, the
    // red bar drawn earlier stays as it was.
    Rectangle(canvas.dc(), 1, 0, 5, 3);
    EXPECT_EQ(canvas.art(), (Art{".KKKKKKKK.", ".KBBKRRRK.", ".KKKKKKKK."}));
    SelectObject(canvas.dc(), original);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(Rectangle, EraseWithTheBackgroundColourClearsTheBar) {
    MemoryCanvas canvas(raster_from_art({"RRRRRR", "RRRRRR", "RRRRRR"}));
    const COLORREF background = GetBkColor(canvas.dc());
    EXPECT_EQ(background, RGB(255, 255, 255));
    // With brush and pen in the same colour, the outline is erased along with the fill.
    Drawing drawing(canvas.dc(), background, background);
    // Clears columns 1 to 4 of rows 0 and 1. The red left around them shows that nothing outside
    // the rectangle was touched.
    Rectangle(canvas.dc(), 1, 0, 5, 2);
    EXPECT_EQ(canvas.art(), (Art{"R....R", "R....R", "RRRRRR"}));
}

TEST(Rectangle, FailsSoftlyWithoutADrawableContext) {
    EXPECT_EQ(Rectangle(0, 0, 0, 4, 4), FALSE);
    EXPECT_EQ(Rectangle(0x7ABC, 0, 0, 4, 4), FALSE);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // A live handle of the wrong kind fails just like a null or unknown one.
    EXPECT_EQ(Rectangle(brush, 0, 0, 4, 4), FALSE);
    DeleteObject(brush);

    // A memory context that still holds its shared 1 x 1 default bitmap draws nowhere.
    const HDC dc = CreateCompatibleDC(0);
    {
        Drawing drawing(dc, RGB(255, 0, 0), RGB(255, 0, 0));
        // The call succeeds although nothing reaches the bitmap, which the check of its pixel
        // below confirms.
        EXPECT_EQ(Rectangle(dc, -5, -5, 5, 5), TRUE);
    }
    const HBITMAP own = bitmap_from_raster(raster_from_art({"."}), 4);
    // Selecting another bitmap is how the test gets hold of the default one, whose handle
    // SelectObject returns. Its pixel must still be black, not the red of the Rectangle above.
    const HGDIOBJ default_bitmap = SelectObject(dc, own);
    ASSERT_NE(bitmap_raster(default_bitmap), nullptr);
    EXPECT_EQ(art_of(*bitmap_raster(default_bitmap)), (Art{"K"}));
    // DeleteObject accepts the test's own bitmap only once no context holds it.
    SelectObject(dc, default_bitmap);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(own), TRUE);
}

} // namespace
