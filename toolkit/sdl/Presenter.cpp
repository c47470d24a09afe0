#include "toolkit/sdl/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/Prefault.h"
#include "toolkit/window/Placement.h"

namespace {

constexpr int kBytesPerPixel = static_cast<int>(sizeof(TColor));

std::string SdlFailure(const std::string& what) {
  return what + ": " + SDL_GetError();
}

SDL_Rect ToSdl(const TRect& r) {
  return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}

TSize SizeOf(const TBitmap& frame) {
  return TSize{frame.Width(), frame.Height()};
}

class TSurfacePresenter : public TPresenter {
 public:
  explicit TSurfacePresenter(SDL_Window* window) : window_(window) {}

  void Present(const TBitmap& frame, const TRect& requested, const TPlacement& placement) override {
    // Asked for each time: the window system may replace the surface when the window changes.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
      throw Exception(SdlFailure("Cannot draw on the window"));
    const TSize surfaceSize{surface->w, surface->h};
    const auto [anew, asked] = shown_.ScopeOf(requested, SizeOf(frame), placement, surfaceSize);
    if (anew) {
      // A new surface is new memory: its pages are asked for at once, not one fault at a time.
      if (!SDL_MUSTLOCK(surface))
        PrefaultPages(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
      if (SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0)
        throw Exception(SdlFailure("Cannot draw on the window"));
    }
    // Only whole frame pixels that lie on the surface are drawn.
    const TRect area = VisibleFrameArea(asked, SizeOf(frame), placement, surfaceSize);
    if (!IsEmpty(area)) {
      if (surface->format->format == SDL_PIXELFORMAT_XRGB8888)
        EnlargeOnto(frame, area, placement, surface);
      else
        Convert(frame, area, placement, surface);
    }
    if (!anew && IsEmpty(area))
      return;
    const SDL_Rect shown =
        anew ? SDL_Rect{0, 0, surface->w, surface->h} : ToSdl(OnWindow(area, placement));
    if (SDL_UpdateWindowSurfaceRects(window_, &shown, 1) != 0)
      throw Exception(SdlFailure("Cannot show the window's picture"));
    shown_.Record(placement, surfaceSize);
  }

  void ForgetShown() override { shown_.Forget(); }

 private:
  // The usual case: the display has the frame's pixel layout, so the frame is enlarged (or,
  // at scale 1, copied row by row) straight onto the surface.
  static void EnlargeOnto(const TBitmap& frame, const TRect& area, const TPlacement& placement,
                          SDL_Surface* surface) {
    const bool mustLock = SDL_MUSTLOCK(surface);
    if (mustLock && SDL_LockSurface(surface) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    const TRect target = OnWindow(area, placement);
    EnlargeInto(frame, area, placement.Scale,
                static_cast<Uint8*>(surface->pixels) + target.Top * surface->pitch +
                    target.Left * kBytesPerPixel,
                surface->pitch);
    if (mustLock)
      SDL_UnlockSurface(surface);
  }

  // Any other layout SDL knows (16 bits a pixel, for one): the area is enlarged in memory and SDL
  // converts the pixels.
  static void Convert(const TBitmap& frame, const TRect& area, const TPlacement& placement,
                      SDL_Surface* surface) {
    const int k = placement.Scale;
    TBitmap large(area.Width() * k, area.Height() * k);
    EnlargeInto(frame, area, k, large.Row(0), large.Width() * kBytesPerPixel);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        large.Row(0), large.Width(), large.Height(), 32, large.Width() * kBytesPerPixel,
        SDL_PIXELFORMAT_XRGB8888);
    if (!source)
      throw Exception(SdlFailure("Cannot draw on the window"));
    SDL_Rect to = ToSdl(OnWindow(area, placement));
    const int result = SDL_BlitSurface(source, nullptr, surface, &to);
    SDL_FreeSurface(source);
    if (result != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
  }

  SDL_Window* window_;
  TShownPicture shown_;  // what the surface showed after the last present
};

class TTexturePresenter : public TPresenter {
 public:
  TTexturePresenter(SDL_Window* window, int frameWidth, int frameHeight)
      : width_(frameWidth), height_(frameHeight) {
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_)
      throw Exception(SdlFailure("Cannot make a renderer for the window"));
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frameWidth, frameHeight);
    if (!texture_) {
      const std::string failure = SdlFailure("Cannot make a texture for the window");
      SDL_DestroyRenderer(renderer_);
      throw Exception(failure);
    }
    // Pixels stay sharp squares whatever size the texture is drawn at.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  ~TTexturePresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  TTexturePresenter(const TTexturePresenter&) = delete;
  TTexturePresenter& operator=(const TTexturePresenter&) = delete;

  void Present(const TBitmap& frame, const TRect& requested, const TPlacement& placement) override {
    const TRect area = Intersection(
        requested, Rect(0, 0, std::min(frame.Width(), width_), std::min(frame.Height(), height_)));
    if (IsEmpty(area))
      return;
    const SDL_Rect changed = ToSdl(area);
    if (SDL_UpdateTexture(texture_, &changed, frame.Row(area.Top) + area.Left,
                          frame.Width() * kBytesPerPixel) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    // The renderer's back buffer holds nothing after a present: all of the texture that lies on
    // the window goes out every time, over black, enlarged by the renderer without smoothing.
    TSize output;
    if (SDL_GetRendererOutputSize(renderer_, &output.Width, &output.Height) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    const TRect shown =
        VisibleFrameArea(Rect(0, 0, width_, height_), TSize{width_, height_}, placement, output);
    if (SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) != 0 ||
        SDL_RenderClear(renderer_) != 0)
      throw Exception(SdlFailure("Cannot draw on the window"));
    if (!IsEmpty(shown)) {
      const SDL_Rect from = ToSdl(shown);
      const SDL_Rect to = ToSdl(OnWindow(shown, placement));
      if (SDL_RenderCopy(renderer_, texture_, &from, &to) != 0)
        throw Exception(SdlFailure("Cannot draw on the window"));
    }
    SDL_RenderPresent(renderer_);
  }

  // Every present draws the whole window.
  void ForgetShown() override {}

 private:
  int width_;
  int height_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<TPresenter> MakeSurfacePresenter(SDL_Window* window) {
  if (!SDL_GetWindowSurface(window))
    throw Exception(SdlFailure("The window has no surface"));
  return std::make_unique<TSurfacePresenter>(window);
}

std::unique_ptr<TPresenter> MakeTexturePresenter(SDL_Window* window, int frameWidth,
                                                 int frameHeight) {
  return std::make_unique<TTexturePresenter>(window, frameWidth, frameHeight);
}

std::unique_ptr<TPresenter> MakePresenter(SDL_Window* window, int frameWidth, int frameHeight) {
  std::string reasons;
  try {
    return MakeSurfacePresenter(window);
  } catch (const Exception& error) {
    reasons = error.what();
  }
  try {
    return MakeTexturePresenter(window, frameWidth, frameHeight);
  } catch (const Exception& error) {
    reasons += std::string(". ") + error.what();
  }
  try {
    return MakeXImagePresenter(window, frameWidth, frameHeight);
  } catch (const Exception& error) {
    throw Exception("Cannot show anything on this display. " + reasons + ". " + error.what());
  }
}
