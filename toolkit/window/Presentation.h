// How a form's finished picture reaches the screen: a presenter hands parts of the picture to the
// window, placed and enlarged as the form asks. Each window back end has its own ways.
#pragma once

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Graphics.h"

// Where the frame goes in the window: every frame pixel becomes a Scale x Scale block, the
// frame's top-left corner at (Left, Top), never left of or above the window's. Anything of the
// window around the frame is black; a frame larger than the window shows its top-left part.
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

  // What the window showed was lost (another window lay over it, say): the next present draws
  // the whole window anew, the black around the frame too.
  virtual void ForgetShown() = 0;
};

// What a window last showed, for the presenters' bookkeeping: the placement of its frame and the
// window's size. A present whose placement or window size differs, or one after the picture was
// forgotten, draws the whole window anew (black around the whole frame); any other draws only the
// part it was asked for.
class TShownPicture {
 public:
  // What one present draws: the whole window or not, and the part of the frame.
  struct TScope {
    bool Anew;
    TRect Area;
  };
  TScope ScopeOf(const TRect& requested, TSize frame, const TPlacement& placement,
                 TSize window) const {
    if (placement != placement_ || window != window_)
      return TScope{true, Rect(0, 0, frame.Width, frame.Height)};
    return TScope{false, requested};
  }

  // After a present: what the window now shows.
  void Record(const TPlacement& placement, TSize window) {
    placement_ = placement;
    window_ = window;
  }
  void Forget() { placement_ = TPlacement{0, 0, 0}; }

  TSize Window() const { return window_; }

 private:
  TPlacement placement_{0, 0, 0};  // scale 0: nothing shown yet
  TSize window_{0, 0};
};
