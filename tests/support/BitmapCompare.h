// Picture comparison for tests: on a mismatch the pictures are written as PNG files so the fault
// can be looked at, and the failure names the first differing pixel.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "toolkit/draw/Bitmap.h"

// Succeeds when both bitmaps have the same size and pixels. Otherwise writes
// <label>-actual.png, <label>-expected.png and <label>-side-by-side.png (actual, expected, and a
// map with the differing pixels in red) into the folder named by QV_TEST_OUTPUT, or the system's
// temporary folder when it is unset. The label defaults to the running test's name.
::testing::AssertionResult BitmapsEqual(const TBitmap& actual, const TBitmap& expected,
                                        const std::string& label = "");

// A bitmap of one colour, the usual starting point of an expected picture.
TBitmap FilledBitmap(int width, int height, TColor color);

// "#RRGGBB", for messages about pixels.
std::string ColorName(TColor color);
