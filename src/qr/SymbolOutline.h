// Whether one symbol's location points lie within another symbol's outline.
// Pure geometry on image coordinates (pixels), so it can be tested alone.
#ifndef BREVANE_SYMBOL_OUTLINE_H
#define BREVANE_SYMBOL_OUTLINE_H

#include <cstddef>

namespace brevane {

struct LocationPoint {
    long long x = 0; // pixels from the left
    long long y = 0; // pixels from the top
};

// true when point lies inside the convex hull of the outline's points, in
// any order, or within margin pixels of it. An empty outline holds nothing.
bool pointWithinOutline(const LocationPoint& point, const LocationPoint* outline,
                        std::size_t outlineCount, long long margin);

} // namespace brevane

#endif
