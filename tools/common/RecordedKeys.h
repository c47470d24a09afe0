// --recording FILE, as the tools that play keys take it: the recorded game's keys from the title
// screen (it first picks its stage), added after the keys given so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/ToolArguments.h"

// Adds the keys of the recording at `path` to `keys`; a file that cannot be read or is no
// recording is noted as a problem with the arguments, and nothing is added.
void AddRecordedKeys(ToolArguments& args, const std::string& path,
                     std::vector<std::uint16_t>& keys);
