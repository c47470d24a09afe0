// A form's window in a web page: the page's one canvas (see TCanvasWindow.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/window/WindowSystem.h"

class TCanvasWindow : public TNativeWindow {
 public:
  // Raises Exception when the canvas already shows a form.
  explicit TCanvasWindow(const TFormDescription& description);
  ~TCanvasWindow() override;
  TCanvasWindow(const TCanvasWindow&) = delete;
  TCanvasWindow& operator=(const TCanvasWindow&) = delete;

  // The page's key-downs name this window.
  static constexpr std::uint32_t kId = 1;

  std::uint32_t Id() const override { return kId; }
  // Alt+F4, the zoom keys and full screen are the browser's.
  TWindowKeys KeysLeftToForm() const override { return {}; }
  void Show() override {}
  void Hide() override {}
  TSize ClientSize() const override { return TSize{clientWidth_, clientHeight_}; }
  void Place(TSize, TPoint) override {}
  TBorders Borders() const override { return TBorders{}; }
  // The page places the canvas itself.
  std::optional<TPoint> OuterCorner() const override { return std::nullopt; }
  TRect UsableArea() const override;
  TRect DisplayArea() const override { return UsableArea(); }
  int DesktopScale() const override { return 1; }
  bool SetFullScreen(bool) override { return false; }
  std::optional<bool> HeldFullScreen() const override { return std::nullopt; }
  void Present(const TBitmap& frame, const TRect& area, const TPlacement& placement) override;
  // The canvas keeps its picture whatever covers it.
  void ForgetShown() override {}
  // Puts the words where a screen reader finds them: `announcement` in the page's polite live
  // region, `summary` as the canvas's description.
  void Announce(const std::string& announcement, const std::string& summary) override;

 private:
  int clientWidth_;
  int clientHeight_;
};
