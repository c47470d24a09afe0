#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/draw/Png.h"

namespace {

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("quilvane-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(PngFiles, BitmapComesBackPixelForPixel) {
  TBitmap bitmap(300, 7);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, RGBColor(x, 37 * y, x ^ y));
  WritePng(bitmap, File("pattern.png"));
  EXPECT_TRUE(BitmapsEqual(ReadPng(File("pattern.png")), bitmap));
}

TEST_F(PngFiles, MaskedImageIsTransparentWhereItsMaskIsClear) {
  const TMaskedImage image{
      2, 2, {clWhite, RGBColor(1, 2, 3), RGBColor(40, 50, 60), clWhite}, {0, 1, 1, 0}};
  WritePng(image, File("masked.png"));
  // Reading composes the picture over black: the transparent white pixels come back black.
  TBitmap expected(2, 2);
  expected.SetPixel(1, 0, RGBColor(1, 2, 3));
  expected.SetPixel(0, 1, RGBColor(40, 50, 60));
  EXPECT_TRUE(BitmapsEqual(ReadPng(File("masked.png")), expected));
}

TEST_F(PngFiles, FailuresAreRaised) {
  EXPECT_THROW(WritePng(TBitmap(2, 2), File("no-such-folder/x.png")), Exception);
  EXPECT_THROW(WritePng(TMaskedImage{2, 2, {clBlack}, {1}}, File("bad.png")), Exception);
  EXPECT_THROW(ReadPng(File("missing.png")), Exception);
  std::ofstream(File("text.png")) << "not a picture";
  EXPECT_THROW(ReadPng(File("text.png")), Exception);
}

}  // namespace
