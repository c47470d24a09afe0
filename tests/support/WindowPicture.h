// What a window shows, read back from its SDL surface as the display was last handed it, for
// tests that run windows on SDL's offscreen driver.
#pragma once

#include <SDL.h>

#include <string>

#include "toolkit/draw/Bitmap.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/window/Form.h"

// Raises Exception when the window has no surface or its pixels are not 32-bit XRGB.
inline TBitmap WindowPicture(const TForm& form) {
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(form.WindowID()));
  if (surface == nullptr)
    throw Exception(std::string("The window has no surface: ") + SDL_GetError());
  if (surface->format->format != SDL_PIXELFORMAT_XRGB8888)
    throw Exception("The window surface is not 32-bit XRGB");
  TBitmap picture(surface->w, surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) picture.SetPixel(x, y, row[x] & 0xFFFFFF);
  }
  return picture;
}
