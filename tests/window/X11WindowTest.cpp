// Forms in a real X window. Run under tools/xvfb-run-free (CTest does so, at 24, 16 and 30 bits a
// pixel): the window is inspected with the X tools, captured from the screen with ImageMagick's
// import, and sent real keys with xdotool.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/window/Application.h"

namespace {

constexpr int kLeft = 284;
constexpr int kTop = 166;
constexpr int kWidth = 360;
constexpr int kHeight = 396;
constexpr const char* kCaption = "Quilvane toolkit test";
constexpr const char* kWindowClass = "org.example.QuilvaneToolkitTest";

// A picture in which every row and column differs, so that any shift or cut shows.
TColor PatternPixel(int x, int y) {
  return RGBColor(x * 255 / kWidth, y * 255 / kHeight, x ^ y);
}

TFormDescription PatternDescription() {
  TFormDescription d;
  d.Caption = kCaption;
  d.Left = kLeft;
  d.Top = kTop;
  d.ClientWidth = kWidth;
  d.ClientHeight = kHeight;
  // Opaque red at the top left and blue at the bottom right, transparent elsewhere.
  d.Icon = TMaskedImage{
      2, 2, {RGBColor(255, 0, 0), clWhite, clWhite, RGBColor(0, 0, 255)}, {1, 0, 0, 1}};
  return d;
}

class PatternForm : public TForm {
 public:
  struct Key {
    std::uint16_t code;
    TShiftState shift;
    bool operator==(const Key&) const = default;
  };

  explicit PatternForm(TApplication* owner) : TForm(owner, PatternDescription()) {
    InsertControl(Back);
    InsertControl(Front);
    Back.Visible = false;
    OnCreate = [this](TObject*) { Compose(); };
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) {
      keys.push_back({key, shift});
      Compose();
    };
  }

  void Compose() {
    ++framesComposed;
    TBitmap& back = Back.Canvas().Bitmap();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) back.SetPixel(x, y, PatternPixel(x, y));
    const TRect all = Rect(0, 0, kWidth, kHeight);
    Front.Canvas().CopyRect(all, Back.Canvas(), all);
  }

  TImage Back{0, 0, kWidth, kHeight};
  TImage Front{0, 0, kWidth, kHeight};
  int framesComposed = 0;
  std::vector<Key> keys;
};

std::string Output(const std::string& command);

// What an X tool prints about the test window, found by its title.
std::string AboutWindow(const char* tool, const char* what = "") {
  std::ostringstream command;
  command << tool << " -name '" << kCaption << "' " << what;
  return Output(command.str());
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The screen's pixels in a rectangle, as the X server holds them. They are read at 16 bits a
// colour and rounded to 8 here: ImageMagick's own reduction of a 10-bit colour cuts it off.
std::optional<TBitmap> CaptureScreen(int left, int top, int width, int height) {
  std::ostringstream command;
  command << "import -silent -window root -crop " << width << 'x' << height << '+' << left << '+'
          << top << " +repage -depth 16 ppm:-";
  const std::string ppm = Output(command.str());
  std::istringstream in(ppm);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  in.get();
  if (magic != "P6" || w != width || h != height || maxValue != 65535)
    return std::nullopt;
  const auto eightBits = [](const unsigned char* big) {
    return static_cast<std::uint8_t>(((big[0] << 8 | big[1]) + 128) / 257);
  };
  TBitmap picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char rgb[6];
      if (!in.read(reinterpret_cast<char*>(rgb), 6))
        return std::nullopt;
      picture.SetPixel(x, y, RGBColor(eightBits(rgb), eightBits(rgb + 2), eightBits(rgb + 4)));
    }
  return picture;
}

// Bits a pixel of the X screen (SDL knows no pixel format for some, such as 30).
int ScreenDepth() {
  return std::atoi(
      Output("xdpyinfo | sed -n 's/^ *depth of root window: *\\([0-9]*\\).*/\\1/p'").c_str());
}

// Colours as a display of the given depth keeps them: 5, 6 and 5 bits at 16 bits a pixel, all
// 8 bits at 24 and at 30.
TColor AtDepth(TColor c, int depth) {
  if (depth > 16)
    return c;
  return RGBColor(RedOf(c) & 0xF8, GreenOf(c) & 0xFC, BlueOf(c) & 0xF8);
}

// Pushes a quit event if the test is still running after a long while, so that a key that never
// arrives fails the test instead of hanging it.
class Watchdog {
 public:
  Watchdog()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          if (!cancelled_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cancelled_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cancelled_;
  bool done_ = false;
  std::thread thread_;
};

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run this under tools/xvfb-run-free";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    app.Title = "Toolkit test";
    app.WindowClass = kWindowClass;
    app.ErrorBoxHandler = [this](const std::string&, const std::string& text) {
      errors.push_back(text);
    };
    app.Initialize();
    app.CreateForm(form);
    ASSERT_NE(form, nullptr);
  }

  void TearDown() override { EXPECT_THAT(errors, ::testing::IsEmpty()); }

  TApplication app;
  PatternForm* form = nullptr;
  std::vector<std::string> errors;
};

TEST_F(X11WindowTest, TheWindowShowsItsFrameAtTheDescribedPlace) {
  const std::optional<TBitmap> screen = CaptureScreen(kLeft, kTop, kWidth, kHeight);
  ASSERT_TRUE(screen.has_value()) << "import gave no picture";
  const int depth = ScreenDepth();
  int wrong = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (AtDepth(screen->Pixel(x, y), depth) != AtDepth(PatternPixel(x, y), depth) && !wrong++) {
        firstX = x;
        firstY = y;
      }
  EXPECT_EQ(wrong, 0) << "pixels differ from the frame at " << depth << " bits, first at ("
                      << firstX << ", " << firstY << ")";
}

TEST_F(X11WindowTest, TheXWindowHasTheDescribedTitleSizeAndPosition) {
  const std::string info = AboutWindow("xwininfo");
  EXPECT_THAT(info, ::testing::HasSubstr("Absolute upper-left X:  " + std::to_string(kLeft)));
  EXPECT_THAT(info, ::testing::HasSubstr("Absolute upper-left Y:  " + std::to_string(kTop)));
  EXPECT_THAT(info, ::testing::HasSubstr("Width: " + std::to_string(kWidth)));
  EXPECT_THAT(info, ::testing::HasSubstr("Height: " + std::to_string(kHeight)));
}

TEST_F(X11WindowTest, TheWindowCannotBeResized) {
  const std::string hints = AboutWindow("xprop", "WM_NORMAL_HINTS");
  EXPECT_THAT(hints, ::testing::HasSubstr("program specified minimum size: 360 by 396"));
  EXPECT_THAT(hints, ::testing::HasSubstr("program specified maximum size: 360 by 396"));
}

TEST_F(X11WindowTest, TheWindowCarriesTheClassTheApplicationGave) {
  // Name and class alike, as a desktop entry's StartupWMClass is matched against either.
  EXPECT_THAT(
      AboutWindow("xprop", "WM_CLASS"),
      ::testing::HasSubstr(std::string("= \"") + kWindowClass + "\", \"" + kWindowClass + "\"\n"));
}

TEST_F(X11WindowTest, TheWindowIconKeepsItsColoursAndMask) {
  const std::string icon = AboutWindow("xprop", "-f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON");
  // Width, height, then ARGB pixels: opaque red, transparent, transparent, opaque blue.
  EXPECT_THAT(icon, ::testing::HasSubstr("= 2, 2, 4294901760, 0, 0, 4278190335"));
}

TEST_F(X11WindowTest, RealKeysReachTheHandlerOnceEachAndAltF4ClosesTheWindow) {
  Watchdog watchdog;
  // The window has the keyboard focus from the moment it is shown.
  ASSERT_EQ(std::system("xdotool key --delay 20 Right shift+z KP_Enter alt+F4 &"), 0);

  app.Run();

  using Key = PatternForm::Key;
  EXPECT_THAT(form->keys, ::testing::ElementsAre(Key{VK_RIGHT, {}}, Key{VK_SHIFT, {ssShift}},
                                                 Key{'Z', {ssShift}}, Key{VK_RETURN, {}},
                                                 Key{VK_MENU, {ssAlt}}, Key{VK_F4, {ssAlt}}));
  EXPECT_EQ(form->framesComposed, 1 + 6);
  EXPECT_FALSE(form->Showing());
}

}  // namespace
