// A form's window on SDL2. Frames reach it through a presenter (Presenter.h), settled when the
// window is first shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "toolkit/window/Form.h"
#include "toolkit/window/WindowSystem.h"

struct SDL_Window;
class TPresenter;

class TSdlWindow : public TNativeWindow {
 public:
  explicit TSdlWindow(const TFormDescription& description);
  ~TSdlWindow() override;
  TSdlWindow(const TSdlWindow&) = delete;
  TSdlWindow& operator=(const TSdlWindow&) = delete;

  SDL_Window* Handle() const { return window_; }

  std::uint32_t Id() const override;
  TWindowKeys KeysLeftToForm() const override {
    return {.CloseOnAltF4 = true, .ScaleAndFullScreen = true};
  }
  void Show() override;
  void Hide() override;
  TSize ClientSize() const override;
  void Place(TSize size, TPoint outerCorner) override;
  TBorders Borders() const override;
  std::optional<TPoint> OuterCorner() const override;
  TRect UsableArea() const override;
  TRect DisplayArea() const override;
  int DesktopScale() const override { return desktopScale_; }
  bool SetFullScreen(bool fullScreen) override;
  std::optional<bool> HeldFullScreen() const override;
  void Present(const TBitmap& frame, const TRect& area, const TPlacement& placement) override;
  void ForgetShown() override;
  // Nothing reads the words out here yet.
  void Announce(const std::string&, const std::string&) override {}

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<TPresenter> presenter_;  // from the first Show on
  int clientWidth_;
  int clientHeight_;
  int desktopScale_ = 1;
};
