/*
 * Decodes a PNG through libpng's simplified API; on failure read stays false and fault holds
 * libpng's message.
 */
#include "png_reading.h"

#include <png.h>

#include <cstring>

RgbPicture ReadPng(const std::string& path) {
  RgbPicture picture;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    picture.fault = image.message;
    return picture;
  }
  // Must precede PNG_IMAGE_SIZE, which depends on it; libpng then converts any colour type to
  // three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // Row stride 0 means tightly packed rows, as At() assumes.
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    picture.fault = image.message;
    png_image_free(&image);
    return picture;
  }
  picture.read = true;
  return picture;
}
