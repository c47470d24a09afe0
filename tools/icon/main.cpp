// quilvane-icon: writes the application icon as a PNG file, each pixel enlarged to a square
// (no smoothing), for the desktop's icon theme, or as a Windows icon file holding it at several
// sizes. See kHelp for the arguments.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/GameImages.h"
#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/draw/Png.h"
#include "tools/common/ToolArguments.h"

namespace {

constexpr const char* kTool = "quilvane-icon";
// The largest image a Windows icon file can name.
constexpr int kLargestIcoSize = 256;

constexpr const char* kHelp = R"(usage: quilvane-icon SIZE FILE
       quilvane-icon SIZE,SIZE,... FILE.ico

Writes the application icon, SIZE pixels square, to the PNG file FILE (whose folder must exist).
The icon is drawn 32 pixels square; SIZE is 32 times a whole factor from 1 to 16 (32, 64, 128,
256, 512, ...), and each pixel becomes a square of that factor, with no smoothing.
A FILE ending in .ico is a Windows icon file holding a PNG image of each SIZE listed (up to 256).

  -h, --help   show this help and write nothing
)";

bool IsIcoFile(const std::string& file) {
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".ico") == 0;
}

// A Windows icon file whose images are PNG files: a 6-byte header, a 16-byte entry for each
// image (a size of 256 is written as 0), then the images, all numbers little-endian.
void WriteIco(const TMaskedImage& icon, const std::vector<int>& sizes, const std::string& file) {
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(PngBytes(Enlarge(icon, size / icon.Width)));
  std::vector<std::uint8_t> out;
  const auto put16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16(0);  // reserved
  put16(1);  // an icon, not a cursor
  put16(static_cast<std::uint32_t>(sizes.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]);
    out.push_back(side);
    out.push_back(side);
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    put16(1);          // colour planes
    put16(32);         // bits a pixel
    put32(static_cast<std::uint32_t>(images[i].size()));
    put32(offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  std::ofstream stream(file, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!stream.flush())
    throw std::runtime_error("Cannot write " + file);
}

}  // namespace

int main(int argc, char** argv) {
  ToolArguments args(kTool, argc, argv);
  if (args.HelpAsked()) {
    std::cout << kHelp;
    return 0;
  }
  const TMaskedImage icon = ApplicationIcon();
  const int largest = icon.Width * kLargestEnlargement;
  const std::string sizes = "sizes are multiples of " + std::to_string(icon.Width) + " from " +
                            std::to_string(icon.Width) + " to " + std::to_string(largest);
  std::vector<int> chosen;
  std::string file;
  if (args.Done()) {
    args.Reject("SIZE and FILE are missing");
  } else {
    const std::string word = args.Next();
    if (word.starts_with("--"))
      args.RejectUnknown(word);
    for (std::size_t start = 0; !word.starts_with("--") && start <= word.size();) {
      const std::size_t comma = std::min(word.find(',', start), word.size());
      const std::string part = word.substr(start, comma - start);
      const auto number = ToolArguments::WholeNumber(part, 1, largest);
      if (number && *number % icon.Width == 0)
        chosen.push_back(*number);
      else
        args.Reject("SIZE " + part + ": " + sizes);
      start = comma + 1;
    }
    if (args.Done()) {
      args.Reject("FILE is missing: give the PNG file to write");
    } else {
      file = args.Next();
      args.CheckOutputFile("FILE", file);
      if (IsIcoFile(file)) {
        for (int size : chosen)
          if (size > kLargestIcoSize)
            args.Reject("SIZE " + std::to_string(size) + ": an .ico holds sizes up to 256");
      } else if (chosen.size() > 1) {
        args.Reject("SIZE " + word + ": several sizes need an .ico FILE");
      }
    }
  }
  while (!args.Done()) args.RejectUnknown(args.Next());
  if (!args.Fine())
    return args.ReportProblems(std::cerr);
  try {
    if (IsIcoFile(file))
      WriteIco(icon, chosen, file);
    else
      WritePng(Enlarge(icon, chosen.front() / icon.Width), file);
  } catch (const std::exception& error) {
    return args.ReportFailure(error, std::cerr);
  }
  return 0;
}
