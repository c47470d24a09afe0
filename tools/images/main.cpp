// Writes the six tile and cursor pictures and the two icons as PNG files, so they can be looked
// at: each as it is, transparent where its mask is clear, and enlarged over a checkerboard that
// shows where it is transparent. See kHelp for the arguments.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/GameImages.h"
#include "model/ImageIndex.h"
#include "toolkit/draw/Canvas.h"
#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/draw/Png.h"
#include "tools/common/ToolArguments.h"

namespace {

constexpr const char* kTool = "quilvane-images";

constexpr const char* kHelp = R"(usage: quilvane-images FOLDER

Writes the game's pictures into FOLDER as PNG files: the four blocks, the two cursors and the two
icons, each as NAME.png (transparent where it is not drawn) and NAME-xN.png (drawn as the game
draws it, enlarged over a checkerboard that shows where it is transparent). FOLDER is made if it
is missing; its parent must exist.

  -h, --help   show this help and write nothing
)";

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
  ToolArguments args(kTool, argc, argv);
  if (args.HelpAsked()) {
    std::cout << kHelp;
    return 0;
  }
  std::string folder;
  if (args.Done()) {
    args.Reject("FOLDER is missing: give the folder to write the pictures into");
  } else if (folder = args.Next(); folder.starts_with("--")) {
    args.RejectUnknown(folder);
  } else {
    args.CheckOutputFolder("FOLDER", folder);
  }
  while (!args.Done()) args.RejectUnknown(args.Next());
  if (!args.Fine())
    return args.ReportProblems(std::cerr);
  try {
    MakeOutputFolder(folder);
    for (int index = 0; index < IMAGE_COUNT; ++index)
      WriteBoth(GameImage(index), 120, 6, folder, kImageNames[index]);
    WriteBoth(ApplicationIcon(), 32, 16, folder, "icon-application");
    WriteBoth(WindowIcon(), 32, 16, folder, "icon-window");
    std::cout << "Pictures written to " << std::filesystem::absolute(folder).string() << "\n";
  } catch (const std::exception& error) {
    return args.ReportFailure(error, std::cerr);
  }
  return 0;
}
