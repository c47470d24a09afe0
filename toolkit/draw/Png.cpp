#include "toolkit/draw/Png.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"

namespace {

void WriteBytes(const std::string& path, int width, int height, png_uint_32 format,
                const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr))
    throw Exception("Cannot write PNG file " + path + ": " + image.message);
}

bool Consistent(const TMaskedImage& image) {
  const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
  return image.Width >= 0 && image.Height >= 0 && image.Colors.size() == count &&
         image.Opaque.size() == count;
}

}  // namespace

void WritePng(const TBitmap& bitmap, const std::string& path) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(bitmap.Pixels().size() * 3);
  for (TColor c : bitmap.Pixels()) {
    rgb.push_back(static_cast<std::uint8_t>(RedOf(c)));
    rgb.push_back(static_cast<std::uint8_t>(GreenOf(c)));
    rgb.push_back(static_cast<std::uint8_t>(BlueOf(c)));
  }
  WriteBytes(path, bitmap.Width(), bitmap.Height(), PNG_FORMAT_RGB, rgb);
}

void WritePng(const TMaskedImage& image, const std::string& path) {
  if (!Consistent(image))
    throw Exception("Cannot write PNG file " + path + ": inconsistent image data");
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.Colors.size() * 4);
  for (std::size_t i = 0; i < image.Colors.size(); ++i) {
    const TColor c = image.Colors[i];
    rgba.push_back(static_cast<std::uint8_t>(RedOf(c)));
    rgba.push_back(static_cast<std::uint8_t>(GreenOf(c)));
    rgba.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    rgba.push_back(image.Opaque[i] ? 0xFF : 0x00);
  }
  WriteBytes(path, image.Width, image.Height, PNG_FORMAT_RGBA, rgba);
}

TBitmap ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw Exception("Cannot read PNG file " + path + ": " + image.message);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    throw Exception("Cannot read PNG file " + path + ": " + image.message);
  }
  TBitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
  std::size_t i = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    TColor* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x, i += 3)
      row[x] = RGBColor(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
  return bitmap;
}
