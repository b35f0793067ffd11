#include "qr/SymbolOutline.h"

#include <cmath>

namespace brevane {

namespace {

// Twice the signed area of triangle (a, b, p): its sign tells p's side of the
// line a->b, its size is |a->b| times p's distance from that line.
long long cross(const LocationPoint& a, const LocationPoint& b, const LocationPoint& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether a->b is an edge of the hull: no outline point on its negative side.
bool isHullEdge(const LocationPoint& a, const LocationPoint& b,
                const LocationPoint* outline, std::size_t outlineCount)
{
    for (std::size_t k = 0; k < outlineCount; ++k)
        if (cross(a, b, outline[k]) < 0)
            return false;
    return true;
}

// Within margin of the hull's side of line a->b; p lies -cross / |a->b|
// pixels outside it. In double: squared products of pixel coordinates could
// leave 64 bits.
bool withinEdge(const LocationPoint& a, const LocationPoint& b, const LocationPoint& p,
                long long margin)
{
    const long long side = cross(a, b, p);
    if (side >= 0)
        return true;
    const double dx = static_cast<double>(b.x - a.x);
    const double dy = static_cast<double>(b.y - a.y);
    return -static_cast<double>(side) <= static_cast<double>(margin) * std::sqrt(dx * dx + dy * dy);
}

bool withinBox(const LocationPoint& p, const LocationPoint* outline, std::size_t outlineCount,
               long long margin)
{
    long long left = outline[0].x, right = outline[0].x;
    long long top = outline[0].y, bottom = outline[0].y;
    for (std::size_t k = 1; k < outlineCount; ++k) {
        left = outline[k].x < left ? outline[k].x : left;
        right = outline[k].x > right ? outline[k].x : right;
        top = outline[k].y < top ? outline[k].y : top;
        bottom = outline[k].y > bottom ? outline[k].y : bottom;
    }
    return p.x >= left - margin && p.x <= right + margin && p.y >= top - margin &&
           p.y <= bottom + margin;
}

} // namespace

// The hull's edges are found by testing every ordered pair, so the outline's
// points may come in any order; a handful of points makes that cheap. The
// box bounds the hull of points that all lie on one line.
bool pointWithinOutline(const LocationPoint& p, const LocationPoint* outline,
                        std::size_t outlineCount, long long margin)
{
    if (outlineCount == 0 || !withinBox(p, outline, outlineCount, margin))
        return false;
    for (std::size_t i = 0; i < outlineCount; ++i) {
        for (std::size_t j = 0; j < outlineCount; ++j) {
            const LocationPoint& a = outline[i];
            const LocationPoint& b = outline[j];
            if ((a.x == b.x && a.y == b.y) || !isHullEdge(a, b, outline, outlineCount))
                continue;
            if (!withinEdge(a, b, p, margin))
                return false;
        }
    }
    return true;
}

} // namespace brevane
