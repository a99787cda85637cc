/*
 * Loads a screenshot and measures regions of it, so that tests can ask what a picture shows.
 * Colour shares, means and detail go through one pixel walk, Each, which turns a region's
 * fractions into pixel bounds and hands the colours to a callback. Extent walks the pixels itself
 * because it needs their positions and lets a region be empty. The checks leave the image
 * unchanged and can be called in any order.
 */
#include "png_image.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

std::optional<PngImage> PngImage::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, so the buffer has width * height * 3
    // bytes.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return std::nullopt;
    PngImage image;
    image.width = w;
    image.height = h;
    image.rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // The decoder owns its buffer; the pixels were copied into the vector above, so it can go.
    stbi_image_free(data);
    return image;
}

// Calls f with the colour of each pixel in the region, row by row from the top.
template <class F>
void ScreenCheck::Each(Region r, F&& f) const {
    // The start is held inside the image and the end at least one pixel after it, so a region
    // without area still covers one pixel. At width 200, 0.5 to 0.5 becomes columns 100 to 101,
    // the end excluded.
    const int x0 = std::clamp(static_cast<int>(r.x0 * image_.width), 0, image_.width - 1);
    const int x1 = std::clamp(static_cast<int>(r.x1 * image_.width), x0 + 1, image_.width);
    const int y0 = std::clamp(static_cast<int>(r.y0 * image_.height), 0, image_.height - 1);
    const int y1 = std::clamp(static_cast<int>(r.y1 * image_.height), y0 + 1, image_.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
            f(Rgb{p[0], p[1], p[2]});
        }
}

Rgb ScreenCheck::At(float fx, float fy) const {
    Rgb out;
    // A region without area: Each widens it to the one pixel at that point, and 1, 1 gives the
    // bottom right pixel.
    Each({fx, fy, fx, fy}, [&](Rgb c) { out = c; });
    return out;
}

float ScreenCheck::Share(Region region, ColorTest test) const {
    int hit = 0, all = 0;
    Each(region, [&](Rgb c) {
        ++all;
        // A pixel counts when its three channels are all within the tolerance, the limit itself
        // included.
        if (std::abs(c.r - test.color.r) <= test.tolerance &&
            std::abs(c.g - test.color.g) <= test.tolerance &&
            std::abs(c.b - test.color.b) <= test.tolerance)
            ++hit;
    });
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0;
}

Rgb ScreenCheck::Mean(Region region) const {
    long r = 0, g = 0, b = 0, n = 0;
    Each(region, [&](Rgb c) {
        r += c.r;
        g += c.g;
        b += c.b;
        ++n;
    });
    if (n == 0) return {};
    // Whole-number division drops the fraction, so a mean of 99.7 comes back as 99.
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

float ScreenCheck::Detail(Region region, int tolerance) const {
    std::map<std::tuple<int, int, int>, int> counts;
    Each(region, [&](Rgb c) { ++counts[{c.r, c.g, c.b}]; });
    if (counts.empty()) return 0;
    // The most common exact colour is the ground. On a tie the first in the map's order wins,
    // which is the one with the lowest red, then green, then blue.
    auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
    int differ = 0, all = 0;
    // A second walk is needed because the ground is known only after the whole region has been
    // counted.
    Each(region, [&](Rgb c) {
        ++all;
        if (std::abs(c.r - std::get<0>(ground)) > tolerance ||
            std::abs(c.g - std::get<1>(ground)) > tolerance ||
            std::abs(c.b - std::get<2>(ground)) > tolerance)
            ++differ;
    });
    return static_cast<float>(differ) / static_cast<float>(all);
}

float ScreenCheck::Dominant(Region region, int channel, int margin) const {
    int hit = 0, all = 0;
    Each(region, [&](Rgb c) {
        ++all;
        const int v[3] = {c.r, c.g, c.b};
        // The other two channels are found by wrapping around: for channel 2 they are 0 and 1.
        const int a = v[channel], b = v[(channel + 1) % 3], d = v[(channel + 2) % 3];
        if (a - b >= margin && a - d >= margin) ++hit;
    });
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0;
}

PixelBox ScreenCheck::Extent(Region r, Rgb color, float tolerance, int darkest, int minimum) const {
    // Unlike in Each, the end may equal the start, so a region without area matches nothing.
    const int x0 = std::clamp(static_cast<int>(r.x0 * image_.width), 0, image_.width);
    const int x1 = std::clamp(static_cast<int>(r.x1 * image_.width), x0, image_.width);
    const int y0 = std::clamp(static_cast<int>(r.y0 * image_.height), 0, image_.height);
    const int y1 = std::clamp(static_cast<int>(r.y1 * image_.height), y0, image_.height);
    // Dividing by the brightest channel leaves the hue: 30, 60, 120 becomes 0.25, 0.5, 1, and so
    // does the half as bright 15, 30, 60. The 1 in the list prevents a division by zero for black.
    const float top = static_cast<float>(std::max({color.r, color.g, color.b, 1}));
    const float want[3] = {color.r / top, color.g / top, color.b / top};
    // Indexed by position in the whole image, so the box comes out in image pixels and not
    // relative to the region.
    std::vector<int> rows(image_.height), columns(image_.width);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
            const int brightest = std::max({p[0], p[1], p[2]});
            if (brightest < darkest) continue;
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && std::fabs(static_cast<float>(p[k]) / static_cast<float>(brightest) -
                                         want[k]) <= tolerance;
            if (same) ++rows[y], ++columns[x];
        }
    // Starts inside out, so the first row and column that pass set both of their ends.
    PixelBox box{image_.width, image_.height, 0, 0};
    for (int y = 0; y < image_.height; ++y)
        if (rows[y] >= minimum) box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y + 1);
    for (int x = 0; x < image_.width; ++x)
        if (columns[x] >= minimum) box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x + 1);
    // Still inside out in one direction means that no row or no column had enough matches.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return {};
    return box;
}
