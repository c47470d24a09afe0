// A form's window in a web page: the page's one canvas. Where the desktop has a window frame, a
// place on the screen and a title bar, the page has its own layout and title. The page lays the
// canvas out itself, enlarged to the largest whole scale that fits the browser window, and full
// screen is the browser's own: the form's picture stays one canvas pixel a frame pixel.
#include "toolkit/web/CanvasWindow.h"

#include "toolkit/web/Page.h"
#include "toolkit/window/Form.h"

TCanvasWindow::TCanvasWindow(const TFormDescription& description)
    : clientWidth_(description.ClientWidth), clientHeight_(description.ClientHeight) {
  page::OpenCanvas(clientWidth_, clientHeight_);
}

TCanvasWindow::~TCanvasWindow() {
  page::CloseCanvas();
}

// The room a form has is the canvas itself: its scale stays 1.
TRect TCanvasWindow::UsableArea() const {
  return Rect(0, 0, clientWidth_, clientHeight_);
}

void TCanvasWindow::Announce(const std::string& announcement, const std::string& summary) {
  page::Announce(announcement, summary);
}

void TCanvasWindow::Present(const TBitmap& frame, const TRect& area, const TPlacement&) {
  page::CopyToCanvas(frame, 0, 0, area);
  page::Present(area);
}
