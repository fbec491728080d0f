#pragma once
#include "pictures/PixelRect.h"

// Conversion between module pixels and canvas pixels: canvas = module x zoom factor. Each
// coordinate is rounded half away from zero in single precision; a factor of exactly 1
// returns the rectangle unchanged.
PixelRect ZoomRect(const PixelRect& pageRect, float factor);
PixelRect UnzoomRect(const PixelRect& canvasRect, float factor);
