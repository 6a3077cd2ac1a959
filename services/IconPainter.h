#pragma once
// Paints the promoted games' icons and the banner backgrounds as PNG images with Cairo.
#include <string>

namespace lullen::services {

/// The look of one generated icon.
struct IconStyle {
    std::string color = "#4FA3E0";  ///< "#RRGGBB" of the rounded square
    std::string shape = "circle";   ///< "circle", "star", "heart" or "drop"
    int size = 256;                 ///< width and height in pixels
};

/// A rounded square in the style's colour with a white shape on it, as PNG bytes (empty on failure).
std::string paintIconPng(const IconStyle& style);

/// A soft two-tone background with dots, `width` × `height`, as PNG bytes (empty on failure).
std::string paintBackgroundPng(int width, int height, const std::string& color);

}  // namespace lullen::services
