// Putting a form's finished picture on the screen. A form composes its whole client area into a
// picture of its own in memory; a presenter hands parts of that picture to the window. There are
// three ways, tried in this order:
//   - the window surface, a plain framebuffer SDL gives to the display: no GPU renderer, so far
//     less start-up time and memory; SDL has it for the usual layouts (15, 16, 24 bits a pixel);
//   - an SDL renderer showing the picture as a streaming texture, for displays whose layout SDL
//     cannot make a window surface for (30 bits a pixel, 10 a colour);
//   - an X image converted to the window's own layout here, for X displays where SDL has neither
//     (8 bits a pixel, with no OpenGL).
#pragma once

#include <memory>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

struct SDL_Window;

// Where the frame goes in the window: every frame pixel becomes a Scale x Scale block, the
// frame's top-left corner at (Left, Top). Anything of the window around the frame is black.
struct TPlacement {
  int Scale = 1;
  int Left = 0;
  int Top = 0;
  bool operator==(const TPlacement&) const = default;
};

class TPresenter {
 public:
  virtual ~TPresenter() = default;

  // Shows `area` of `frame` in the window, placed as `placement` says. The frame is the picture
  // of the whole client area, pixel for pixel; the rest of the window keeps what was last
  // presented there, unless the placement or the window's size changed since: then the whole
  // window is drawn anew, black around the frame. Raises Exception when the window system
  // refuses.
  virtual void Present(const TBitmap& frame, const TRect& area, const TPlacement& placement) = 0;
};

// Presents through the window's surface; raises Exception, with SDL's reason, when the window
// has none.
std::unique_ptr<TPresenter> MakeSurfacePresenter(SDL_Window* window);

// Presents through an SDL renderer of the window (whichever SDL picks) and a streaming texture
// of `frameWidth` x `frameHeight` pixels, drawn without smoothing; raises Exception, with SDL's
// reason, when no renderer or texture can be made. The presenter owns both; the window must
// outlive it.
std::unique_ptr<TPresenter> MakeTexturePresenter(SDL_Window* window, int frameWidth,
                                                 int frameHeight);

// Presents through an X image of the window's layout put into the window by Xlib; raises
// Exception when the window is not an X window or its colours come from a palette.
std::unique_ptr<TPresenter> MakeXImagePresenter(SDL_Window* window, int frameWidth,
                                                int frameHeight);

// The first way that works for the window, in the order above. Raises Exception naming every
// reason when none does.
std::unique_ptr<TPresenter> MakePresenter(SDL_Window* window, int frameWidth, int frameHeight);
