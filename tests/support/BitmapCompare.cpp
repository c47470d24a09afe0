#include "tests/support/BitmapCompare.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/Png.h"

namespace {

constexpr TColor kSeparator = RGBColor(255, 0, 255);
constexpr TColor kDifferent = RGBColor(255, 0, 0);
constexpr int kGap = 4;

std::filesystem::path OutputFolder() {
  const char* folder = std::getenv("QV_TEST_OUTPUT");
  if (folder != nullptr && *folder != '\0')
    return folder;
  return std::filesystem::temp_directory_path() / "quilvane-test-output";
}

std::string DefaultLabel() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr)
    return "bitmap";
  return std::string(test->test_suite_name()) + "." + test->name();
}

// Parameterised test names hold '/', which must not become folders.
std::string FileSafe(std::string name) {
  std::replace_if(
      name.begin(), name.end(),
      [](char c) {
        return !(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
      },
      '_');
  return name;
}

bool Inside(const TBitmap& bitmap, int x, int y) {
  return x < bitmap.Width() && y < bitmap.Height();
}

// Actual, expected and a difference map next to each other, enlarged when small so a single
// wrong pixel can be seen. In the map, pixels that agree are shown dimmed and the others red.
TBitmap SideBySide(const TBitmap& actual, const TBitmap& expected) {
  const int mapWidth = std::max(actual.Width(), expected.Width());
  const int mapHeight = std::max(actual.Height(), expected.Height());
  TBitmap sheet =
      FilledBitmap(actual.Width() + expected.Width() + mapWidth + 2 * kGap, mapHeight, kSeparator);
  auto paste = [&sheet](const TBitmap& picture, int left) {
    for (int y = 0; y < picture.Height(); ++y)
      std::copy_n(picture.Row(y), picture.Width(), sheet.Row(y) + left);
  };
  paste(actual, 0);
  paste(expected, actual.Width() + kGap);
  const int mapLeft = actual.Width() + expected.Width() + 2 * kGap;
  for (int y = 0; y < mapHeight; ++y) {
    for (int x = 0; x < mapWidth; ++x) {
      TColor shown = kDifferent;
      if (Inside(actual, x, y) && Inside(expected, x, y) &&
          actual.Pixel(x, y) == expected.Pixel(x, y)) {
        const TColor c = actual.Pixel(x, y);
        shown = RGBColor(RedOf(c) / 4, GreenOf(c) / 4, BlueOf(c) / 4);
      }
      sheet.SetPixel(mapLeft + x, y, shown);
    }
  }
  const int factor = std::clamp(480 / std::max(1, std::max(sheet.Width(), sheet.Height())), 1, 8);
  return factor > 1 ? Enlarge(sheet, factor) : sheet;
}

}  // namespace

TBitmap FilledBitmap(int width, int height, TColor color) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) std::fill_n(bitmap.Row(y), width, color);
  return bitmap;
}

std::string ColorName(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

::testing::AssertionResult BitmapsEqual(const TBitmap& actual, const TBitmap& expected,
                                        const std::string& label) {
  if (actual == expected)
    return ::testing::AssertionSuccess();

  std::ostringstream message;
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    message << "sizes differ: actual " << actual.Width() << " x " << actual.Height()
            << ", expected " << expected.Width() << " x " << expected.Height();
  } else {
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.Height(); ++y)
      for (int x = 0; x < actual.Width(); ++x)
        if (actual.Pixel(x, y) != expected.Pixel(x, y) && differing++ == 0) {
          firstX = x;
          firstY = y;
        }
    message << "first differing pixel at (" << firstX << ", " << firstY << "): actual "
            << ColorName(actual.Pixel(firstX, firstY)) << ", expected "
            << ColorName(expected.Pixel(firstX, firstY)) << "; " << differing << " pixels differ";
  }

  const std::filesystem::path folder = OutputFolder();
  const std::string stem = FileSafe(label.empty() ? DefaultLabel() : label);
  try {
    std::filesystem::create_directories(folder);
    WritePng(actual, (folder / (stem + "-actual.png")).string());
    WritePng(expected, (folder / (stem + "-expected.png")).string());
    WritePng(SideBySide(actual, expected), (folder / (stem + "-side-by-side.png")).string());
    message << "; pictures written to " << (folder / (stem + "-*.png")).string();
  } catch (const std::exception& error) {
    message << "; the pictures could not be written: " << error.what();
  }
  return ::testing::AssertionFailure() << message.str();
}
