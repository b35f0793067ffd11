// The geometry behind leaving out false symbols: whether a location point
// lies within a QR symbol's outline, allowing a margin.
#include "qr/SymbolOutline.h"

#include <gtest/gtest.h>

using brevane::LocationPoint;
using brevane::pointWithinOutline;

namespace {

constexpr long long kMargin = 8;

struct Case {
    const char* name;
    LocationPoint point;
    bool within;
};

void expectCases(const std::vector<LocationPoint>& outline, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pointWithinOutline(c.point, outline.data(), outline.size(), kMargin), c.within);
    }
}

// The corners as the scanner lists them, a little off the image for a
// symbol without quiet zone, and in a scrambled order too.
TEST(SymbolOutline, SquareOutline)
{
    const std::vector<Case> cases = {
        {"centre", {100, 100}, true},
        {"on a corner", {-1, -1}, true},
        {"on an edge", {0, 120}, true},
        {"just inside the margin, left", {-9, 100}, true},
        {"just past the margin, left", {-10, 100}, false},
        {"just past the margin, bottom", {100, 210}, false},
        {"past a corner, within both margins", {-8, -8}, true},
        {"past a corner, beyond one margin", {-10, -5}, false},
        {"beside the symbol", {260, 100}, false},
    };
    expectCases({{-1, -1}, {-1, 201}, {201, 201}, {201, -1}}, cases);
    expectCases({{201, 201}, {-1, -1}, {201, -1}, {-1, 201}}, cases);
}

TEST(SymbolOutline, TiltedOutline)
{
    // A diamond: the box around it holds points that the outline does not.
    const std::vector<LocationPoint> diamond = {{100, 0}, {200, 100}, {100, 200}, {0, 100}};
    expectCases(diamond, {
                             {"centre", {100, 100}, true},
                             {"near an edge, inside", {50, 55}, true},
                             {"box corner", {5, 5}, false},
                             {"within the margin of an edge", {47, 47}, true},
                         });
}

TEST(SymbolOutline, DegenerateOutlines)
{
    expectCases({}, {{"nothing holds a point", {0, 0}, false}});
    expectCases({{50, 50}}, {{"at the point", {50, 50}, true},
                             {"within the margin", {55, 50}, true},
                             {"away from it", {70, 50}, false}});
    // Points on one line: a strip as long as the segment.
    expectCases({{0, 0}, {100, 0}, {50, 0}}, {{"on the segment", {50, 3}, true},
                                              {"beyond its end", {130, 0}, false},
                                              {"off to the side", {50, 20}, false}});
}

} // namespace
