// The canvas takes R, G, B, A bytes; a picture's pixels are 0x00RRGGBB words, which in the
// module's little-endian memory are B, G, R, 0. Presenting writes the canvas's bytes one by one.
#include "toolkit/web/Page.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/draw/Exception.h"

// clang-format off
EM_JS(void, qv_size_canvas, (int width, int height), {
  Module.canvas.width = width;
  Module.canvas.height = height;
});

// The first frame on the canvas is marked in the page's performance timeline.
EM_JS(void, qv_put_pixels, (const std::uint8_t* rgba, int width, int height, int left, int top,
                             int areaWidth, int areaHeight), {
  const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                               width, height);
  Module.canvas.getContext("2d").putImageData(pixels, 0, 0, left, top, areaWidth, areaHeight);
  if (!Module.firstFrameShown) {
    Module.firstFrameShown = true;
    performance.mark("quilvane-first-frame");
  }
});

EM_JS(void, qv_show_error, (const char* caption, const char* text), {
  const message = UTF8ToString(caption) + ": " + UTF8ToString(text);
  console.error(message);
  const box = document.getElementById("error-box");
  if (box) {
    box.textContent = message;
    box.hidden = false;
  }
});
// clang-format on

namespace {

std::optional<TBitmap> picture;
std::vector<std::uint8_t> canvasBytes;  // the picture as the canvas takes it

}  // namespace

namespace page {

TBitmap& OpenCanvas(int width, int height) {
  if (picture)
    throw Exception("The page's canvas already shows a window");
  picture.emplace(width, height);
  canvasBytes.assign(static_cast<std::size_t>(width) * height * 4, 0);
  qv_size_canvas(width, height);
  return *picture;
}

TBitmap& OpenedCanvas() {
  if (!picture)
    throw Exception("The page's canvas shows no window");
  return *picture;
}

void CloseCanvas() {
  picture.reset();
  canvasBytes.clear();
}

void Present(const TRect& area) {
  if (!picture)
    return;
  const int width = picture->Width();
  for (int y = area.Top; y < area.Bottom; ++y) {
    const TColor* from = picture->Row(y);
    std::uint8_t* to = canvasBytes.data() + (static_cast<std::size_t>(y) * width) * 4;
    for (int x = area.Left; x < area.Right; ++x) {
      const TColor c = from[x];
      to[4 * x] = static_cast<std::uint8_t>(RedOf(c));
      to[4 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
      to[4 * x + 2] = static_cast<std::uint8_t>(BlueOf(c));
      to[4 * x + 3] = 255;
    }
  }
  qv_put_pixels(canvasBytes.data(), width, picture->Height(), area.Left, area.Top, area.Width(),
                area.Height());
}

void ShowError(const std::string& caption, const std::string& text) {
  qv_show_error(caption.c_str(), text.c_str());
}

}  // namespace page
