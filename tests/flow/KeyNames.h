// Keys written as recordings write them ("Enter Up Right"), for the tests' tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Replay.h"

// The keys named in `names`, separated by spaces; a name no key has fails the test that asked.
inline std::vector<std::uint16_t> Keys(const std::string& names) {
  std::vector<std::uint16_t> keys;
  std::istringstream words(names);
  for (std::string word; words >> word;) {
    const auto code = KeyCodeByName(word);
    EXPECT_TRUE(code) << "no key named " << word;
    keys.push_back(code.value_or(0));
  }
  return keys;
}
