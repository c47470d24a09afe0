#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/BitmapCompare.h"
#include "tests/support/ScopedVariable.h"
#include "toolkit/draw/Png.h"

namespace {

// Points QV_TEST_OUTPUT at an empty folder of its own for the length of one test.
class BitmapCompareTest : public ::testing::Test {
 protected:
  BitmapCompareTest() { std::filesystem::remove_all(folder_); }
  ~BitmapCompareTest() override { std::filesystem::remove_all(folder_); }

  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("quilvane-compare-" + std::to_string(::getpid()));
  ScopedVariable output_{"QV_TEST_OUTPUT", folder_.c_str()};
};

TEST_F(BitmapCompareTest, EqualBitmapsPassAndWriteNothing) {
  const TBitmap picture = FilledBitmap(5, 4, RGBColor(10, 20, 30));
  EXPECT_TRUE(BitmapsEqual(picture, picture));
  EXPECT_FALSE(std::filesystem::exists(folder_));
}

TEST_F(BitmapCompareTest, MismatchNamesFirstDifferingPixelAndWritesPictures) {
  const TBitmap expected = FilledBitmap(6, 5, RGBColor(200, 100, 40));
  TBitmap actual = expected;
  actual.SetPixel(4, 1, RGBColor(0x12, 0x34, 0x56));
  actual.SetPixel(0, 3, clWhite);

  const ::testing::AssertionResult result = BitmapsEqual(actual, expected, "case/one");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("(4, 1)"), std::string::npos) << message;
  EXPECT_NE(message.find("actual #123456, expected #C86428"), std::string::npos) << message;
  EXPECT_NE(message.find("2 pixels differ"), std::string::npos) << message;

  // The label's '/' must not turn into a folder.
  EXPECT_TRUE(BitmapsEqual(ReadPng((folder_ / "case_one-actual.png").string()), actual));
  EXPECT_TRUE(BitmapsEqual(ReadPng((folder_ / "case_one-expected.png").string()), expected));
  const TBitmap sheet = ReadPng((folder_ / "case_one-side-by-side.png").string());
  // Three 6-pixel panels and two gaps, enlarged eight times as they are so small.
  EXPECT_EQ(sheet.Width(), (3 * 6 + 2 * 4) * 8);
  EXPECT_EQ(sheet.Height(), 5 * 8);
  const int mapLeft = (6 + 6 + 2 * 4) * 8;
  EXPECT_EQ(sheet.Pixel(mapLeft + 4 * 8, 1 * 8), RGBColor(255, 0, 0));   // differing pixel
  EXPECT_EQ(sheet.Pixel(mapLeft + 1 * 8, 1 * 8), RGBColor(50, 25, 10));  // agreeing, dimmed
}

TEST_F(BitmapCompareTest, SizeMismatchFailsAndStillWritesBothPictures) {
  const ::testing::AssertionResult result =
      BitmapsEqual(FilledBitmap(3, 2, clWhite), FilledBitmap(2, 3, clWhite), "sizes");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("actual 3 x 2, expected 2 x 3"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sizes-actual.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sizes-expected.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sizes-side-by-side.png"));
}

TEST_F(BitmapCompareTest, LabelDefaultsToTheRunningTest) {
  ASSERT_FALSE(BitmapsEqual(FilledBitmap(1, 1, clWhite), FilledBitmap(1, 1, clBlack)));
  EXPECT_TRUE(std::filesystem::exists(
      folder_ / "BitmapCompareTest.LabelDefaultsToTheRunningTest-actual.png"));
}

}  // namespace
