/*
 * Brings the changed part of a frame to an SDL window by one of two routes: straight into the
 * window's surface, or through a streaming texture that a renderer draws. Both clip the requested
 * area to the frame and then to the target, return early when nothing is left, and turn SDL's
 * failures into exceptions. MakePresenter tries the surface first and the texture second, so the
 * surface's failure is reported only when the texture fails too.
 */
#include "toolkit/window/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "toolkit/draw/Exception.h"

namespace {

constexpr int kBytesPerPixel = static_cast<int>(sizeof(TColor));

// SDL_GetError gives the latest message, so this has to run before another SDL call can replace
// it.
std::string SdlFailure(const std::string& what) {
  return what + ": " + SDL_GetError();
}

// The part of `area` that lies within a picture of the given size.
TRect Clipped(const TRect& area, int width, int height) {
  return Rect(std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width),
              std::min(area.Bottom, height));
}

// Clipping an area that lies wholly outside leaves its edges crossed, not equal, hence >=: 700 to
// 710 clipped to a width of 640 becomes Left 700, Right 640.
bool IsEmpty(const TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

SDL_Rect ToSdl(const TRect& r) {
  return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}

class SurfacePresenter : public TPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void Present(const TBitmap& frame, const TRect& requested) override {
    // Asked for each time: the window system may replace the surface when the window changes.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
      throw Exception(SdlFailure("Cannot draw on the window"));
    // The inner clip keeps the reads inside the frame, the outer one keeps the writes inside the
    // surface, whose size may differ. With a frame 640 wide and a surface 600 wide, columns 590 to
    // 650 become 590 to 640, then 590 to 600.
    const TRect area =
        Clipped(Clipped(requested, frame.Width(), frame.Height()), surface->w, surface->h);
    if (IsEmpty(area))
      return;
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888)
      CopyRows(frame, area, surface);
    else
      Convert(frame, area, surface);
    const SDL_Rect shown = ToSdl(area);
    if (SDL_UpdateWindowSurfaceRects(window_, &shown, 1) != 0)
      throw Exception(SdlFailure("Cannot show the window's picture"));
  }

 private:
  // The usual case: the display has the frame's pixel layout, so each row is one plain copy.
  static void CopyRows(const TBitmap& frame, const TRect& area, SDL_Surface* surface) {
    // Some surfaces give valid pixels only between lock and unlock; the others need neither call.
    const bool mustLock = SDL_MUSTLOCK(surface);
    if (mustLock && SDL_LockSurface(surface) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    const auto bytes = static_cast<std::size_t>(area.Width()) * kBytesPerPixel;
    // Rows go one by one because the surface's pitch may be more than its width in pixels needs.
    // The pitch counts bytes, so the target is reckoned in bytes, while frame.Row(y) + area.Left
    // steps in whole pixels.
    for (int y = area.Top; y < area.Bottom; ++y)
      std::memcpy(
          static_cast<Uint8*>(surface->pixels) + y * surface->pitch + area.Left * kBytesPerPixel,
          frame.Row(y) + area.Left, bytes);
    if (mustLock)
      SDL_UnlockSurface(surface);
  }

  // Any other layout SDL knows (16 bits a pixel, for one): SDL converts the pixels.
  static void Convert(const TBitmap& frame, const TRect& area, SDL_Surface* surface) {
    // This surface borrows the frame's pixels without copying them, so it must not outlive the
    // frame. The cast is there because SDL takes a non-const pointer; the blit only reads from the
    // source. The pitch given means the frame's rows must follow each other without gaps.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TColor*>(frame.Row(0)), frame.Width(), frame.Height(), 32,
        frame.Width() * kBytesPerPixel, SDL_PIXELFORMAT_XRGB8888);
    if (!source)
      throw Exception(SdlFailure("Cannot draw on the window"));
    SDL_Rect from = ToSdl(area);
    SDL_Rect to = ToSdl(area);
    const int result = SDL_BlitSurface(source, &from, surface, &to);
    // Freed before the result is looked at, so that the throw does not leak it.
    SDL_FreeSurface(source);
    if (result != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
  }

  // Not owned: the window must outlive the presenter.
  SDL_Window* window_;
};

class TexturePresenter : public TPresenter {
 public:
  TexturePresenter(SDL_Window* window, int frameWidth, int frameHeight)
      : width_(frameWidth), height_(frameHeight) {
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_)
      throw Exception(SdlFailure("Cannot make a renderer for the window"));
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frameWidth, frameHeight);
    if (!texture_) {
      // A constructor that throws gets no destructor call, so the renderer is destroyed by hand.
      // The message is built first, while SDL's error is still the one about the texture.
      const std::string failure = SdlFailure("Cannot make a texture for the window");
      SDL_DestroyRenderer(renderer_);
      throw Exception(failure);
    }
    // Pixels stay sharp squares whatever size the texture is drawn at.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  ~TexturePresenter() override {
    // The texture goes first, since destroying a renderer also frees the textures made with it.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  // A copy would hold the same two handles and destroy them a second time.
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;

  void Present(const TBitmap& frame, const TRect& requested) override {
    const TRect area = Clipped(Clipped(requested, frame.Width(), frame.Height()), width_, height_);
    if (IsEmpty(area))
      return;
    const SDL_Rect changed = ToSdl(area);
    // Only the changed part is uploaded; the texture keeps the rest from earlier presents. The
    // pitch is that of a whole frame row, not of the area, because the source pointer walks
    // through the frame.
    if (SDL_UpdateTexture(texture_, &changed, frame.Row(area.Top) + area.Left,
                          frame.Width() * kBytesPerPixel) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    // The renderer's back buffer holds nothing after a present: the whole texture goes out
    // every time, over black.
    const SDL_Rect whole{0, 0, width_, height_};
    if (SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) != 0 ||
        SDL_RenderClear(renderer_) != 0 ||
        SDL_RenderCopy(renderer_, texture_, nullptr, &whole) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    SDL_RenderPresent(renderer_);
  }

 private:
  int width_;
  int height_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<TPresenter> MakeSurfacePresenter(SDL_Window* window) {
  // Asking for the surface now makes a failure show here and not at the first Present, while
  // MakePresenter can still turn to the texture.
  if (!SDL_GetWindowSurface(window))
    throw Exception(SdlFailure("The window has no surface"));
  return std::make_unique<SurfacePresenter>(window);
}

std::unique_ptr<TPresenter> MakeTexturePresenter(SDL_Window* window, int frameWidth,
                                                 int frameHeight) {
  return std::make_unique<TexturePresenter>(window, frameWidth, frameHeight);
}

std::unique_ptr<TPresenter> MakePresenter(SDL_Window* window, int frameWidth, int frameHeight) {
  // Holds the first reason beyond its catch block, for the message that names both.
  std::string noSurface;
  try {
    return MakeSurfacePresenter(window);
  } catch (const Exception& error) {
    noSurface = error.what();
  }
  try {
    return MakeTexturePresenter(window, frameWidth, frameHeight);
  } catch (const Exception& error) {
    throw Exception("Cannot show anything on this display. " + noSurface + ". " + error.what());
  }
}
