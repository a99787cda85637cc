#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A screenshot loaded for checking: RGB bytes, rows top-down, as the PNG holds them.
struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    /// The image in `path`; nullopt when it cannot be read.
    static std::optional<PngImage> Load(const std::string& path);
};

/// A pixel colour, channels 0 to 255.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A rectangle of an image in fractions of its size (0 to 1, origin top-left), so that checks
/// hold at any window size.
struct Region {
    float x0, y0, x1, y1;
};

/// Which colours a check looks for.
struct ColorTest {
    Rgb color;
    int tolerance = 40;  // per channel
};

/// Pixels of an image from its top-left corner; x1 and y1 one past the last.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

/// Reading screenshots by what must be there, not by exact bytes.
class ScreenCheck {
public:
    explicit ScreenCheck(PngImage image) : image_(std::move(image)) {}

    Rgb At(float fx, float fy) const;
    /// The share of pixels in `region` within the tolerance of the colour (0 to 1).
    float Share(Region region, ColorTest test) const;
    /// The mean colour of the region.
    Rgb Mean(Region region) const;
    /// The share of pixels in `region` that differ from the region's most common colour by
    /// more than `tolerance` in some channel: text, edges, anything drawn on a plain ground.
    float Detail(Region region, int tolerance = 60) const;
    /// The share of the region's pixels whose dominant channel is `channel` (0 red, 1 green,
    /// 2 blue) by at least `margin` over both others.
    float Dominant(Region region, int channel, int margin = 60) const;

    /// The box around the pixels of `region` that have the hue of `color`, however lit: each
    /// channel over the pixel's brightest within `tolerance` of the colour's own, on pixels
    /// brighter than `darkest`. Rows and columns with fewer than `minimum` such pixels are left
    /// out (stray edge pixels). Empty when none match.
    PixelBox Extent(Region region, Rgb color, float tolerance = 0.12f, int darkest = 60,
                    int minimum = 3) const;
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }

private:
    template <class F>
    void Each(Region region, F&& f) const;
    PngImage image_;
};
