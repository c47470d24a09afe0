// Writes the six tile and cursor pictures and the two icons as PNG files, so they can be looked
// at: each as it is, transparent where its mask is clear, and enlarged over a checkerboard that
// shows where it is transparent.
//
//   quilvane-images [folder]     (default: the current folder)

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/GameImages.h"
#include "model/ImageIndex.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/Png.h"

namespace {

constexpr const char* kImageNames[IMAGE_COUNT] = {"block-2x2", "block-1x2",    "block-2x1",
                                                  "block-1x1", "cursor-point", "cursor-move"};

// Squares the size of one cursor block, so the 3 x 3 grid of the cursors is easy to follow.
TBitmap Checkerboard(int width, int height) {
  TBitmap board(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      board.SetPixel(x, y, (x / 3 + y / 3) % 2 ? RGBColor(48, 40, 56) : RGBColor(24, 20, 28));
  return board;
}

// The picture in its whole cell, transparent outside its own width and height.
TMaskedImage InCell(const TMaskedImage& image, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  TMaskedImage cell{width, height, std::vector<TColor>(count, clBlack),
                    std::vector<std::uint8_t>(count, 0)};
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const std::size_t from = static_cast<std::size_t>(y) * image.Width + x;
      const std::size_t to = static_cast<std::size_t>(y) * width + x;
      cell.Colors[to] = image.Colors[from];
      cell.Opaque[to] = image.Opaque[from];
    }
  return cell;
}

void WriteBoth(const TMaskedImage& image, int cellSize, int factor,
               const std::filesystem::path& folder, const std::string& name) {
  WritePng(InCell(image, cellSize, cellSize), (folder / (name + ".png")).string());
  // Drawn by an image list, as the game draws it.
  TImageList list(cellSize, cellSize);
  list.Add(image);
  TBitmap picture = Checkerboard(cellSize, cellSize);
  TCanvas canvas(picture);
  list.Draw(canvas, 0, 0, 0);
  WritePng(Enlarge(picture, factor),
           (folder / (name + "-x" + std::to_string(factor) + ".png")).string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: " << argv[0] << " [folder]\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argc == 2 ? argv[1] : ".";
    std::filesystem::create_directories(folder);
    for (int index = 0; index < IMAGE_COUNT; ++index)
      WriteBoth(GameImage(index), 120, 6, folder, kImageNames[index]);
    WriteBoth(ApplicationIcon(), 32, 16, folder, "icon-application");
    WriteBoth(WindowIcon(), 32, 16, folder, "icon-window");
    std::cout << "Pictures written to " << std::filesystem::absolute(folder).string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
