// Putting a form's finished picture on the screen. A form composes its whole client area into a
// picture of its own in memory; a presenter hands parts of that picture to the window. There are
// two ways: the window surface, a plain framebuffer SDL gives to the display (the first choice: no
// GPU renderer, so far less start-up time and memory), and an SDL renderer showing the picture as
// a streaming texture, for displays whose pixel layout SDL cannot make a window surface for
// (10 bits a colour, for one).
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

// The first way that works for the window: its surface, else a renderer. Raises Exception
// naming both reasons when neither does.
std::unique_ptr<TPresenter> MakePresenter(SDL_Window* window, int frameWidth, int frameHeight);
