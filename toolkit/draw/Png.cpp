/*
 * Converts between TColor pixels and packed 8-bit channel bytes, and leaves the PNG coding to
 * libpng's simplified png_image interface. Bitmaps are written as RGB and masked images as RGBA,
 * the latter only after Consistent has accepted their sizes; reading gives a bitmap from RGB
 * bytes. libpng reports failure through return values, which are turned into an Exception with its
 * message.
 */
#include "toolkit/draw/Png.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "toolkit/draw/Exception.h"
#include "toolkit/draw/ImageList.h"

namespace {

// `bytes` must hold width x height pixels in the layout `format` names, without padding between
// rows: the row stride of 0 tells libpng that they are tightly packed.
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

// libpng reads as many bytes as width and height call for, whatever the vector holds, and Rgba
// indexes the mask by the colour count, so both planes must match the size first.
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

namespace {

// The image's pixels as 8-bit RGBA, alpha 0 where the mask leaves them out.
std::vector<std::uint8_t> Rgba(const TMaskedImage& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.Colors.size() * 4);
  for (std::size_t i = 0; i < image.Colors.size(); ++i) {
    const TColor c = image.Colors[i];
    rgba.push_back(static_cast<std::uint8_t>(RedOf(c)));
    rgba.push_back(static_cast<std::uint8_t>(GreenOf(c)));
    rgba.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    // Only the alpha byte follows the mask; a transparent pixel keeps its colour bytes.
    rgba.push_back(image.Opaque[i] ? 0xFF : 0x00);
  }
  return rgba;
}

}  // namespace

void WritePng(const TMaskedImage& image, const std::string& path) {
  if (!Consistent(image))
    throw Exception("Cannot write PNG file " + path + ": inconsistent image data");
  WriteBytes(path, image.Width, image.Height, PNG_FORMAT_RGBA, Rgba(image));
}

std::vector<std::uint8_t> PngBytes(const TMaskedImage& image) {
  if (!Consistent(image))
    throw Exception("Cannot encode PNG: inconsistent image data");
  const std::vector<std::uint8_t> rgba = Rgba(image);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width);
  png.height = static_cast<png_uint_32>(image.Height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A libpng macro, which is why the image and size are passed without `&`. It only works out the
  // size needed; the second call writes the data.
  if (!png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr))
    throw Exception(std::string("Cannot encode PNG: ") + png.message);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
    throw Exception(std::string("Cannot encode PNG: ") + png.message);
  // The write call sets `size` to the bytes really written, so any spare room is cut off.
  bytes.resize(size);
  return bytes;
}

TBitmap ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw Exception("Cannot read PNG file " + path + ": " + image.message);
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. Asking for RGB makes libpng convert other colour types and blend alpha
  // onto `black`.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    // The message is an array inside `image` itself, so it can still be read after this call.
    png_image_free(&image);
    throw Exception("Cannot read PNG file " + path + ": " + image.message);
  }
  TBitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
  // Runs on across rows without a reset, as the bytes were read with no row padding: in a bitmap
  // 10 wide, pixel (2, 1) starts at byte 36.
  std::size_t i = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    TColor* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x, i += 3)
      row[x] = RGBColor(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
  return bitmap;
}
