// quilvane-icon: writes the application icon as a PNG file, each pixel enlarged to a square
// (no smoothing), for the desktop's icon theme.
//
//   quilvane-icon SIZE FILE      SIZE is 32 times a whole factor: 32, 64, 128, 256
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "assets/GameImages.h"
#include "toolkit/draw/Png.h"

namespace {

TMaskedImage EnlargeMasked(const TMaskedImage& image, int factor) {
  TMaskedImage big{image.Width * factor, image.Height * factor, {}, {}};
  big.Colors.resize(static_cast<std::size_t>(big.Width) * big.Height);
  big.Opaque.resize(big.Colors.size());
  for (int y = 0; y < big.Height; ++y)
    for (int x = 0; x < big.Width; ++x) {
      const std::size_t from = static_cast<std::size_t>(y / factor) * image.Width + x / factor;
      const std::size_t to = static_cast<std::size_t>(y) * big.Width + x;
      big.Colors[to] = image.Colors[from];
      big.Opaque[to] = image.Opaque[from];
    }
  return big;
}

}  // namespace

int main(int argc, char** argv) {
  const TMaskedImage icon = ApplicationIcon();
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < icon.Width || size % icon.Width != 0) {
    std::cerr << "usage: quilvane-icon SIZE FILE   (SIZE a multiple of " << icon.Width << ")\n";
    return 2;
  }
  try {
    WritePng(EnlargeMasked(icon, size / icon.Width), argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "quilvane-icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
