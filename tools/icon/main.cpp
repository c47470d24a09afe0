// quilvane-icon: writes the application icon as a PNG file, each pixel enlarged to a square
// (no smoothing), for the desktop's icon theme. See kHelp for the arguments.
#include <exception>
#include <iostream>
#include <string>

#include "assets/GameImages.h"
#include "toolkit/draw/ImageList.h"
#include "toolkit/draw/Png.h"
#include "toolkit/draw/Enlarge.h"
#include "tools/common/ToolArguments.h"

namespace {

constexpr const char* kTool = "quilvane-icon";

constexpr const char* kHelp = R"(usage: quilvane-icon SIZE FILE

Writes the application icon, SIZE pixels square, to the PNG file FILE (whose folder must exist).
The icon is drawn 32 pixels square; SIZE is 32 times a whole factor from 1 to 16 (32, 64, 128,
256, 512, ...), and each pixel becomes a square of that factor, with no smoothing.

  -h, --help   show this help and write nothing
)";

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
  int size = 0;
  std::string file;
  if (args.Done()) {
    args.Reject("SIZE and FILE are missing");
  } else {
    const std::string word = args.Next();
    const auto number = ToolArguments::WholeNumber(word, 1, largest);
    if (word.starts_with("--"))
      args.RejectUnknown(word);
    else if (number && *number % icon.Width == 0)
      size = *number;
    else
      args.Reject("SIZE " + word + ": " + sizes);
    if (args.Done()) {
      args.Reject("FILE is missing: give the PNG file to write");
    } else {
      file = args.Next();
      args.CheckOutputFile("FILE", file);
    }
  }
  while (!args.Done()) args.RejectUnknown(args.Next());
  if (!args.Fine())
    return args.ReportProblems(std::cerr);
  try {
    WritePng(Enlarge(icon, size / icon.Width), file);
  } catch (const std::exception& error) {
    return args.ReportFailure(error, std::cerr);
  }
  return 0;
}
