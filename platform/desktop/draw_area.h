#pragma once

struct ImDrawData;
struct ImDrawList;

namespace Platform {

/// What the 2D layers cost a rasteriser that pays for every covered pixel: the summed screen
/// areas of the draw data's triangles, each clipped to its command's clip rectangle (layers
/// overlapping count every time).
double CoveredPixels(const ImDrawData& data);
/// The same for one draw list's triangles from index `firstIndex` on, unclipped (what one
/// widget added).
double CoveredPixels(const ImDrawList& list, int firstIndex = 0);

}  // namespace Platform
