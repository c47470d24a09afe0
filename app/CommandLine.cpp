#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>

#include "app/MessageText.h"
#include "app/ProgramInfo.h"
#include "app/Settings.h"
#include "toolkit/window/DesktopScale.h"

namespace {

// Exit code for arguments the program does not understand, as most command-line programs use.
constexpr int kUsageExitCode = 2;
// Width of the option names' column in the usage, so the summaries line up.
constexpr std::size_t kOptionColumnWidth = 20;

// One option of the command line. An option with a value is written `--name VALUE` or
// `--name=VALUE`; `apply` records it (and may refuse a bad value by setting the complaint).
struct Option {
  std::string_view name;       // "--help"
  std::string_view shortName;  // "-h", or empty
  std::string_view valueName;  // what the value is called in the usage; empty: no value
  std::string_view summary;
  void (*apply)(CommandLine& command, std::string_view value);
};

void Refuse(CommandLine& command, std::string complaint) {
  command.action = CommandLine::Action::Refuse;
  command.complaint = std::move(complaint);
}

constexpr std::array kOptions{
    Option{"--help", "-h", "", "show this help and the keys of the game, then exit",
           [](CommandLine& command, std::string_view) {
             if (command.action == CommandLine::Action::Play)
               command.action = CommandLine::Action::ShowHelp;
           }},
    Option{"--version", "", "", "show the version, then exit",
           [](CommandLine& command, std::string_view) {
             if (command.action == CommandLine::Action::Play)
               command.action = CommandLine::Action::ShowVersion;
           }},
    Option{"--scale", "", "N", "show every pixel as an N x N block (1 to 8) this time",
           [](CommandLine& command, std::string_view value) {
             int scale = 0;
             const auto [end, error] =
                 std::from_chars(value.data(), value.data() + value.size(), scale);
             if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
                 scale < kSmallestScale || scale > kLargestScale)
               Refuse(command, "option '--scale' takes a whole number from " +
                                   std::to_string(kSmallestScale) + " to " +
                                   std::to_string(kLargestScale) + ", not " + Quoted(value, '\''));
             else
               command.scale = scale;
           }},
};

// Writes an answer out in full and gives the exit code: 0, or 1 when it could not be written
// (a full disk, a closed pipe), which is said on `errors`.
int Written(const std::string& text, const char* what, std::FILE* out, std::FILE* errors) {
#ifdef SIGPIPE
  // A pipe whose reader has gone (`quilvane --help | true`) is a write that failed, to be said
  // like any other, not a signal to die of: ignored while the answer is written.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
#endif
  const bool written =
      std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
  const int error = errno;
  if (written) {
#ifdef SIGPIPE
    if (previous != SIG_ERR)
      std::signal(SIGPIPE, previous);
#endif
    return 0;
  }
  // Left ignored after a failure: what stayed in the stream's buffer is tried again at exit, and
  // the program is ending with exit code 1 in any case.
  std::fprintf(errors, "%s: cannot write %s: %s\n", kProgramName, what, std::strerror(error));
  return 1;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions)
    if (name == option.name || (!option.shortName.empty() && name == option.shortName))
      return &option;
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine command;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "--name=value" names the option before the equals sign.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    const std::string_view name = argument.substr(0, equals);
    const Option* option = FindOption(name);
    if (option == nullptr) {
      Refuse(command, "unknown option " + Quoted(argument, '\''));
      break;
    }
    std::string_view value;
    if (option->valueName.empty()) {
      if (equals != argument.npos) {
        Refuse(command, "option '" + std::string(name) + "' takes no value");
        break;
      }
    } else if (equals != argument.npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      Refuse(command, "option '" + std::string(name) + "' needs a value (" +
                          std::string(option->valueName) + ")");
      break;
    }
    option->apply(command, value);
    if (command.action == CommandLine::Action::Refuse)
      break;
  }
  return command;
}

std::string UsageText() {
  std::string text;
  text.append("Usage: ").append(kProgramName).append(" [OPTION]...\n");
  text +=
      "A sliding-block puzzle: bring the big 2 x 2 piece out through the exit in the\n"
      "bottom wall. Played with the keyboard or a gamepad.\n\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    // "-h, --help", or the long name alone lined up under the long names.
    std::string names(option.shortName.empty() ? "    " : std::string(option.shortName) + ", ");
    names.append(option.name);
    if (!option.valueName.empty())
      names.append(" ").append(option.valueName);
    names.resize(std::max(names.size() + 1, kOptionColumnWidth), ' ');
    text.append("  ").append(names).append(option.summary).append("\n");
  }
  text +=
      "\nKeys:\n"
      "  title screen   Left, Right   choose the stage (1 to 10)\n"
      "                 Enter         start the stage\n"
      "  playing        arrow keys    move the cursor\n"
      "                 Enter         grip the piece under the cursor, or let it go\n"
      "                 arrow keys    while gripping: slide the piece one cell\n"
      "                 Z             restart the stage\n"
      "                 X             back to the title\n"
      "  clear screen   Enter         back to the title\n"
      "  any time       Ctrl+Plus     a larger window (Ctrl and the keypad's + too)\n"
      "                 Ctrl+Minus    a smaller window (Ctrl and the keypad's - too)\n"
      "                 Ctrl+0        the desktop's scale again\n"
      "                 F11           full screen, and back\n"
      "\nGamepads: D-pad or left stick for the arrows, A (Cross) or Start for Enter,\n"
      "B (Circle) for X, Y (Triangle) for Z.\n"
      "\nThe window shows every pixel as a k x k block, k chosen from --scale, else the\n"
      "scale last picked with Ctrl+Plus/Minus, else the desktop's (";
  const SettingsPlaces places = PlatformSettingsPlaces();
  text.append(places.desktopScale)
      .append("),\nlowered to fit the screen. The picked scale is kept in\n");
  text.append(places.file).append(".\n");
  return text;
}

std::optional<int> AnswerWithoutWindow(const CommandLine& command, std::FILE* out,
                                       std::FILE* errors) {
  switch (command.action) {
    case CommandLine::Action::Play:
      return std::nullopt;
    case CommandLine::Action::ShowHelp:
      return Written(UsageText(), "the help", out, errors);
    case CommandLine::Action::ShowVersion:
      return Written(std::string(kProgramName) + " " + kProgramVersion + "\n", "the version", out,
                     errors);
    case CommandLine::Action::Refuse:
      std::fprintf(errors, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
                   command.complaint.c_str(), kProgramName);
      return kUsageExitCode;
  }
  return kUsageExitCode;
}
