// PNG files of drawing surfaces and masked images, so pictures can be looked at outside the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/draw/Bitmap.h"

struct TMaskedImage;

// Writes the bitmap as an 8-bit RGB PNG file; raises Exception if the file cannot be written.
void WritePng(const TBitmap& bitmap, const std::string& path);

// Writes the image as an 8-bit RGBA PNG file whose transparent pixels have alpha 0.
void WritePng(const TMaskedImage& image, const std::string& path);

// The same PNG file's bytes, in memory (for packing into other files, such as Windows icons).
std::vector<std::uint8_t> PngBytes(const TMaskedImage& image);

// Reads a PNG file of any colour type into a bitmap (alpha, if any, is dropped after compositing
// over black); raises Exception if the file is missing or not a PNG.
TBitmap ReadPng(const std::string& path);
