/*
 * Measures how much screen Dear ImGui triangles cover, from draw lists that are already built.
 * Each indexed triangle goes through four edge clips in turn, and the polygon left over is
 * measured by the sum of its corners' cross products. One entry point clips to each command's
 * rectangle, the other passes bounds so wide that nothing is cut. No state is kept between calls,
 * and areas are in the units of the vertex positions.
 */
#include "platform/desktop/draw_area.h"

#include <imgui.h>

#include <array>
#include <cmath>

namespace Platform {

namespace {

// A triangle clipped to an upright rectangle has at most seven corners.
using Polygon = std::array<ImVec2, 9>;

// Keeps the part of `in` on the side of one rectangle edge (Sutherland-Hodgman).
int ClipEdge(const Polygon& in, int n, Polygon& out, int axis, float bound, bool keepBelow) {
    // A point exactly on the bound counts as inside, so a triangle that just touches the edge
    // keeps its corners.
    auto inside = [&](ImVec2 p) {
        const float v = axis == 0 ? p.x : p.y;
        return keepBelow ? v <= bound : v >= bound;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ImVec2 a = in[static_cast<size_t>(i)];
        // The index wraps so that the last corner is also joined to the first.
        const ImVec2 b = in[static_cast<size_t>((i + 1) % n)];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[static_cast<size_t>(m++)] = a;
        if (ia != ib) {
            const float va = axis == 0 ? a.x : a.y, vb = axis == 0 ? b.x : b.y;
            // One end is inside and the other is not, so va and vb differ and the divisor is not
            // zero. With va = 2, vb = 6 and bound = 3, t is 0.25.
            const float t = (bound - va) / (vb - va);
            out[static_cast<size_t>(m++)] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}

// Shoelace formula: the corners (0,0), (4,0), (0,3) sum to 12, giving 6. The absolute value makes
// the winding order irrelevant.
double Area(const Polygon& p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const ImVec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

double ClippedArea(ImVec2 a, ImVec2 b, ImVec2 c, const ImVec4& clip) {
    Polygon p{a, b, c}, q{};
    int n = 3;
    // ClipEdge reads one polygon while writing the other, so p and q swap roles on each pass.
    // After four passes the result is back in p.
    n = ClipEdge(p, n, q, 0, clip.x, false);
    n = ClipEdge(q, n, p, 0, clip.z, true);
    n = ClipEdge(p, n, q, 1, clip.y, false);
    n = ClipEdge(q, n, p, 1, clip.w, true);
    // Fewer than three corners are left when the triangle lies outside the rectangle.
    return n < 3 ? 0 : Area(p, n);
}

}  // namespace

double CoveredPixels(const ImDrawData& data) {
    double sum = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // A command with a user callback carries no triangles to measure.
            if (cmd.UserCallback) continue;
            // The rectangle and the vertices are both shifted by DisplayPos; shifting just one
            // would clip against the wrong place.
            const ImVec4 clip{
                cmd.ClipRect.x - data.DisplayPos.x, cmd.ClipRect.y - data.DisplayPos.y,
                cmd.ClipRect.z - data.DisplayPos.x, cmd.ClipRect.w - data.DisplayPos.y};
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
                auto at = [&](unsigned int k) {
                    const ImVec2 p = vtx[idx[i + k]].pos;
                    return ImVec2{p.x - data.DisplayPos.x, p.y - data.DisplayPos.y};
                };
                sum += ClippedArea(at(0), at(1), at(2), clip);
            }
        }
    }
    return sum;
}

double CoveredPixels(const ImDrawList& list, int firstIndex) {
    double sum = 0;
    constexpr float kHuge = 1e30f;
    const ImVec4 open{-kHuge, -kHuge, kHuge, kHuge};
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        const unsigned int begin = cmd.IdxOffset;
        for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
            // firstIndex counts through the list's whole index buffer, not within a command: with
            // begin = 300 and firstIndex = 306, the triangles at i = 0 and i = 3 are skipped.
            if (static_cast<int>(begin + i) < firstIndex) continue;
            const ImDrawIdx* idx = list.IdxBuffer.Data + begin + i;
            // Past 64k vertices a command's indices count from its vertex offset.
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            sum += ClippedArea(vtx[idx[0]].pos, vtx[idx[1]].pos, vtx[idx[2]].pos, open);
        }
    }
    return sum;
}

}  // namespace Platform
