// The last way to show a frame, for X displays where SDL can neither make a window surface nor a
// renderer: 8 bits a pixel with 3, 3 and 2 bits a colour, for one, a layout SDL has no name for,
// with no OpenGL either. Any true-colour visual describes its pixels by three masks, so the frame
// is converted here, pixel by pixel, into an X image of the window's own layout and put into the
// window with XPutImage.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/draw/Exception.h"
#include "toolkit/sdl/ColorField.h"
#include "toolkit/sdl/Presenter.h"
#include "toolkit/window/Placement.h"

namespace {

class TXImagePresenter : public TPresenter {
 public:
  TXImagePresenter(SDL_Window* window, int frameWidth, int frameHeight) : sdlWindow_(window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
      throw Exception("Cannot put pictures into the window: it is not an X window");
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes))
      throw Exception("Cannot put pictures into the window: X knows no such window");
    const Visual* visual = attributes.visual;
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
      throw Exception("Cannot put pictures into the window: its colours come from a palette");
    red_ = TColorField(visual->red_mask, "red");
    green_ = TColorField(visual->green_mask, "green");
    blue_ = TColorField(visual->blue_mask, "blue");
    if (visual->c_class == DirectColor)
      StoreStraightRamps(attributes.colormap);
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    MakeImage(frameWidth, frameHeight);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
  }
  ~TXImagePresenter() override {
    XFreeGC(display_, gc_);
    DropImage();
  }
  TXImagePresenter(const TXImagePresenter&) = delete;
  TXImagePresenter& operator=(const TXImagePresenter&) = delete;

  // A direct-colour window looks each colour's bits up in a table of its colour map. SDL fills
  // the tables for all three colours at once, which leaves a narrower colour's low entries with
  // the values of higher ones (black shows dark blue at 2 bits of blue); each colour gets a
  // straight ramp of its own here, from none to full.
  void StoreStraightRamps(Colormap colormap) {
    std::vector<XColor> cells;
    const auto addRamp = [&cells](const TColorField& field, char which,
                                  unsigned short XColor::*value) {
      const unsigned long top = (1ul << field.Bits()) - 1;
      for (unsigned long i = 0; i <= top; ++i) {
        XColor cell{};
        cell.pixel = i << field.Shift();
        cell.*value = static_cast<unsigned short>(i * 0xFFFF / top);
        cell.flags = which;
        cells.push_back(cell);
      }
    };
    addRamp(red_, DoRed, &XColor::red);
    addRamp(green_, DoGreen, &XColor::green);
    addRamp(blue_, DoBlue, &XColor::blue);
    XStoreColors(display_, colormap, cells.data(), static_cast<int>(cells.size()));
  }

  void Present(const TBitmap& frame, const TRect& requested, const TPlacement& placement) override {
    const int k = placement.Scale;
    const TSize frameSize{frame.Width(), frame.Height()};
    TSize window;
    SDL_GetWindowSize(sdlWindow_, &window.Width, &window.Height);
    const auto [anew, asked] = shown_.ScopeOf(requested, frameSize, placement, window);
    if (anew) {
      // An image of the enlarged frame's size, and black all round.
      MakeImage(frame.Width() * k, frame.Height() * k);
      XSetForeground(display_, gc_, 0);  // every colour field at none
      XFillRectangle(display_, window_, gc_, 0, 0, kWholeWindow, kWholeWindow);
      shown_.Record(placement, window);
    }
    const TRect area = VisibleFrameArea(asked, frameSize, placement, window);
    if (IsEmpty(area)) {
      XFlush(display_);
      return;
    }
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) {
        const TColor c = frame.Pixel(x, y);
        const unsigned long pixel = red_.Place(static_cast<unsigned>(RedOf(c))) |
                                    green_.Place(static_cast<unsigned>(GreenOf(c))) |
                                    blue_.Place(static_cast<unsigned>(BlueOf(c)));
        for (int dy = 0; dy < k; ++dy)
          for (int dx = 0; dx < k; ++dx) XPutPixel(image_, x * k + dx, y * k + dy, pixel);
      }
    const TRect target = OnWindow(area, placement);
    XPutImage(display_, window_, gc_, image_, area.Left * k, area.Top * k, target.Left, target.Top,
              static_cast<unsigned>(target.Width()), static_cast<unsigned>(target.Height()));
    XFlush(display_);
  }

  void ForgetShown() override { shown_.Forget(); }

 private:
  // Larger than any window: X cuts a fill to the window.
  static constexpr unsigned kWholeWindow = 1u << 15;

  void MakeImage(int width, int height) {
    DropImage();
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image_)
      throw Exception("Cannot put pictures into the window: no X image of its layout");
    pixels_.resize(static_cast<std::size_t>(image_->bytes_per_line) * height);
    image_->data = pixels_.data();
  }
  void DropImage() {
    if (!image_)
      return;
    image_->data = nullptr;  // the pixels are ours, not Xlib's to free
    XDestroyImage(image_);
    image_ = nullptr;
  }

  SDL_Window* sdlWindow_;
  Display* display_ = nullptr;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  TShownPicture shown_;  // what the window showed after the last present
  Window window_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  std::vector<char> pixels_;
  TColorField red_, green_, blue_;
};

}  // namespace

std::unique_ptr<TPresenter> MakeXImagePresenter(SDL_Window* window, int frameWidth,
                                                int frameHeight) {
  return std::make_unique<TXImagePresenter>(window, frameWidth, frameHeight);
}
