/*
 * Reads a recording whole, parses it and appends its keys to the caller's list. Either failure
 * goes to args.Reject and returns before the list is touched, so a caller learns of it from args,
 * not from a result.
 */
#include "tools/common/RecordedKeys.h"

#include <fstream>
#include <sstream>

#include "flow/Replay.h"

void AddRecordedKeys(ToolArguments& args, const std::string& path,
                     std::vector<std::uint16_t>& keys) {
  std::ifstream in(path);
  if (!in) {
    args.Reject("--recording " + path + ": cannot be read");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto recording = ParseRecording(text.str(), &error);
  if (!recording) {
    args.Reject("--recording " + path + ": " + error);
    return;
  }
  const auto played = KeysFromTitle(*recording);
  keys.insert(keys.end(), played.begin(), played.end());
}
