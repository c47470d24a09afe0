// The ways a finished frame reaches the window, on SDL's offscreen driver: the window surface,
// and a renderer's streaming texture (the way for displays that have no window surface). What was
// presented is read back from the surface, or from the renderer's output. The third way, an X
// image, needs a real X window: tests/app/display-fault-test shows the game through it at 8 bits
// a pixel.
#include "toolkit/sdl/Presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/support/BitmapCompare.h"
#include "toolkit/draw/Exception.h"

namespace {

constexpr int kWidth = 36;
constexpr int kHeight = 28;

// A picture in which every pixel differs from its neighbours, so any shift or cut shows.
TBitmap Pattern(int seed) {
  TBitmap picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.SetPixel(x, y, RGBColor(x * 7 + seed, y * 9, x ^ y));
  return picture;
}

// `base` with `area` taken from `over`.
TBitmap Patched(const TBitmap& base, const TBitmap& over, const TRect& area) {
  TBitmap result = base;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) result.SetPixel(x, y, over.Pixel(x, y));
  return result;
}

TBitmap FromPixels(const Uint8* pixels, int pitch, int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(pixels + y * pitch);
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, row[x] & 0xFFFFFF);
  }
  return picture;
}

enum class Way { Surface, Texture };

struct PresenterCase {
  const char* name;
  Way way;
};

std::ostream& operator<<(std::ostream& out, const PresenterCase& c) {
  return out << c.name;
}

class PresenterTest : public ::testing::TestWithParam<PresenterCase> {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A window surface of plain memory, as the application object has it, and a renderer that
    // draws into it: both can be read back, and neither loads an OpenGL driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("Presenter test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    presenter = GetParam().way == Way::Surface ? MakeSurfacePresenter(window)
                                               : MakeTexturePresenter(window, kWidth, kHeight);
  }

  void TearDown() override {
    presenter.reset();
    if (window)
      SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // What the window was last handed.
  TBitmap Shown() {
    if (GetParam().way == Way::Surface) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_XRGB8888);
      return FromPixels(static_cast<const Uint8*>(surface->pixels), surface->pitch, surface->w,
                        surface->h);
    }
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    EXPECT_NE(renderer, nullptr);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(),
                                   kWidth * 4),
              0)
        << SDL_GetError();
    return FromPixels(reinterpret_cast<const Uint8*>(pixels.data()), kWidth * 4, kWidth, kHeight);
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<TPresenter> presenter;
};

TEST_P(PresenterTest, TheWholeFrameIsShownPixelForPixel) {
  const TBitmap frame = Pattern(0);
  presenter->Present(frame, Rect(0, 0, kWidth, kHeight), TPlacement{});
  EXPECT_TRUE(BitmapsEqual(Shown(), frame, std::string("presented-") + GetParam().name));
}

TEST_P(PresenterTest, APartPresentedChangesOnlyThatPart) {
  const TBitmap first = Pattern(0);
  const TBitmap second = Pattern(100);
  const TRect part = Rect(5, 3, 20, 17);
  presenter->Present(first, Rect(0, 0, kWidth, kHeight), TPlacement{});
  presenter->Present(second, part, TPlacement{});
  EXPECT_TRUE(
      BitmapsEqual(Shown(), Patched(first, second, part), std::string("part-") + GetParam().name));
}

TEST_P(PresenterTest, AnAreaReachingPastTheFrameIsCutToIt) {
  const TBitmap frame = Pattern(50);
  presenter->Present(FilledBitmap(kWidth, kHeight, clBlack), Rect(0, 0, kWidth, kHeight),
                     TPlacement{});
  presenter->Present(frame, Rect(-10, 20, kWidth + 10, kHeight + 10), TPlacement{});
  EXPECT_TRUE(BitmapsEqual(
      Shown(), Patched(FilledBitmap(kWidth, kHeight, clBlack), frame, Rect(0, 20, kWidth, kHeight)),
      std::string("cut-") + GetParam().name));
}

// Enlarged `frame`, its corner at (left, top) of a black window of the test's size; a frame
// pixel whose block does not wholly fit the window is left out.
TBitmap Placed(const TBitmap& frame, int scale, int left, int top) {
  TBitmap window = FilledBitmap(kWidth, kHeight, clBlack);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int fx = (x - left) / scale, fy = (y - top) / scale;
      const bool wholeBlock =
          left + (fx + 1) * scale <= kWidth && top + (fy + 1) * scale <= kHeight;
      if (x >= left && y >= top && fx < frame.Width() && fy < frame.Height() && wholeBlock)
        window.SetPixel(x, y, frame.Pixel(fx, fy));
    }
  return window;
}

// A frame larger than the window shows its top-left part; nothing is written beyond the window
// (the sanitizer build sees any such write).
TEST_P(PresenterTest, AFrameLargerThanTheWindowShowsItsTopLeftPart) {
  const TBitmap frame = Pattern(30);
  presenter->Present(frame, Rect(0, 0, kWidth, kHeight), TPlacement{3, 0, 0});
  EXPECT_TRUE(
      BitmapsEqual(Shown(), Placed(frame, 3, 0, 0), std::string("larger-") + GetParam().name));
  presenter->Present(frame, Rect(0, 0, kWidth, kHeight), TPlacement{2, 5, 7});
  EXPECT_TRUE(BitmapsEqual(Shown(), Placed(frame, 2, 5, 7),
                           std::string("larger-placed-") + GetParam().name));
}

// After the window's picture was lost, a present of a small part shows the whole window again:
// the frame and the black around it.
TEST_P(PresenterTest, AfterALostPictureTheWholeWindowIsShownAgain) {
  const TBitmap frame = Pattern(70);
  const TPlacement placement{1, 4, 3};
  presenter->Present(frame, Rect(0, 0, kWidth, kHeight), placement);
  // Another window's picture left where the frame was: the surface presenter must draw it all
  // again once told, the texture presenter draws the whole window on every present anyway.
  if (GetParam().way == Way::Surface) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_EQ(SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50)), 0);
  } else {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(SDL_SetRenderDrawColor(renderer, 200, 100, 50, SDL_ALPHA_OPAQUE), 0);
    ASSERT_EQ(SDL_RenderClear(renderer), 0);
  }
  presenter->ForgetShown();
  presenter->Present(frame, Rect(1, 1, 2, 2), placement);
  EXPECT_TRUE(
      BitmapsEqual(Shown(), Placed(frame, 1, 4, 3), std::string("lost-") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Ways, PresenterTest,
                         ::testing::Values(PresenterCase{"Surface", Way::Surface},
                                           PresenterCase{"Texture", Way::Texture}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the window surface can be had, it is the way chosen: no renderer is made.
TEST(ChoosingAPresenterTest, TheWindowSurfaceComesFirst) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // As the application object sets it: a window surface of plain memory, not one SDL keeps in a
  // renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Presenter test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    const std::unique_ptr<TPresenter> presenter = MakePresenter(window, kWidth, kHeight);
    EXPECT_NE(presenter, nullptr);
    EXPECT_EQ(SDL_GetRenderer(window), nullptr);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

// The X image way needs an X window; anything else is refused with the reason.
TEST(ChoosingAPresenterTest, AnXImageNeedsAnXWindow) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("Presenter test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  try {
    MakeXImagePresenter(window, kWidth, kHeight);
    ADD_FAILURE() << "an X image presenter was made for a window that is not an X window";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Cannot put pictures into the window: it is not an X window");
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
