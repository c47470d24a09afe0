// The key-stream fuzzer's input: one byte saying how often a frame is composed, then key codes,
// two bytes each, low byte first. Every 16-bit code can occur; an odd last byte is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KeyStream {
  int framePeriod = 1;  // a frame after every framePeriod-th key (1..16) and after the last
  std::vector<std::uint16_t> keys;
};

constexpr int kLongestFramePeriod = 16;
// The seeds are whole games of hundreds of keys: a frame after every fourth key keeps a run of
// one short enough for the fuzzer to try many variations of it.
constexpr int kSeedFramePeriod = 4;

inline KeyStream DecodeKeyStream(const std::uint8_t* data, std::size_t size) {
  KeyStream stream;
  if (size == 0)
    return stream;
  stream.framePeriod = 1 + data[0] % kLongestFramePeriod;
  for (std::size_t i = 1; i + 1 < size; i += 2)
    stream.keys.push_back(static_cast<std::uint16_t>(data[i] | data[i + 1] << 8));
  return stream;
}

inline std::vector<std::uint8_t> EncodeKeyStream(const KeyStream& stream) {
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(stream.framePeriod - 1)};
  for (std::uint16_t key : stream.keys) {
    bytes.push_back(static_cast<std::uint8_t>(key & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(key >> 8));
  }
  return bytes;
}
