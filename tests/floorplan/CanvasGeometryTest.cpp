#include "floorplan/CanvasGeometry.h"
#include "floorplan/DiningShapeGeometry.h"

#include <gtest/gtest.h>

using namespace floorplan;

namespace {

std::string show(const CanvasRect& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toStdString();
}

} // namespace

TEST(CanvasGeometry, PaintRectKeepsTheOutlineInside) {
    struct Case {
        int lineWidth;
        CanvasRect expected;
    };
    const QSize size(100, 60);
    const Case cases[] = {
        {1, {0, 0, 100, 60}}, {0, {0, 0, 101, 61}}, {2, {1, 1, 100, 60}},
        {3, {1, 1, 99, 59}},  {4, {2, 2, 99, 59}},  {5, {2, 2, 98, 58}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcPaintRect(size, c.lineWidth), c.expected)
            << "width " << c.lineWidth << " gave " << show(CalcPaintRect(size, c.lineWidth));
}

TEST(CanvasGeometry, InscribedSquareIsCentredAlongTheLongerSide) {
    const InscribedSquare wide = CalcInscribedSquare({0, 0, 100, 60});
    EXPECT_EQ(wide.square, (CanvasRect{20, 0, 80, 60}));
    EXPECT_EQ(wide.xDiff, 20);
    EXPECT_EQ(wide.yDiff, 0);

    const InscribedSquare tall = CalcInscribedSquare({2, 2, 49, 80});
    EXPECT_EQ(tall.square, (CanvasRect{2, 17, 49, 64}));
    EXPECT_EQ(tall.xDiff, 0);
    EXPECT_EQ(tall.yDiff, 15);

    // An odd difference leaves the spare pixel after the square.
    EXPECT_EQ(CalcInscribedSquare({0, 0, 61, 40}).square, (CanvasRect{10, 0, 50, 40}));
}

// The pen is centred on the path: a stroke of the line width around it must fill the control to its edges
// and not beyond, whatever the width, so a blinking outline never spills or leaves a gap.
TEST(CanvasGeometry, OutlineStrokeFillsTheControlToItsEdges) {
    const QSize size(80, 50);
    for (int lineWidth = 1; lineWidth <= 6; ++lineWidth) {
        const QRectF path = OutlinePath(CalcPaintRect(size, lineWidth), lineWidth);
        const qreal half = lineWidth / 2.0;
        const QRectF stroke = path.adjusted(-half, -half, half, half);
        EXPECT_EQ(stroke, QRectF(0, 0, 80, 50)) << "width " << lineWidth;
    }
    // Without a pen the fill covers the control.
    EXPECT_EQ(OutlinePath(CalcPaintRect(size, 0), 0), QRectF(0, 0, 80, 50));
}

TEST(DiningShapeGeometry, LinesAndShapes) {
    struct Case {
        DiningShapeType type;
        QSize size;
        int lineWidth;
        DiningShapeOutline::Kind kind;
        QLine line;
        CanvasRect rect;
    };
    using K = DiningShapeOutline::Kind;
    const Case cases[] = {
        {stHLine, {200, 10}, 1, K::Line, QLine(0, 5, 200, 5), {}},
        // Measured from the 8-pixel paint rectangle, so not in the control's middle.
        {stHLine, {200, 10}, 3, K::Line, QLine(0, 4, 200, 4), {}},
        {stVLine, {8, 260}, 3, K::Line, QLine(3, 0, 3, 260), {}},
        {stHorizontalLine1, {200, 180}, 6, K::Line, QLine(0, 0, 200, 180), {}},
        {stHorizontalLine2, {200, 180}, 6, K::Line, QLine(200, 0, 0, 180), {}},
        {stSquare, {100, 60}, 1, K::Rectangle, {}, {20, 0, 80, 60}},
        {stCircle, {60, 100}, 3, K::Ellipse, {}, {1, 21, 59, 79}},
        {stRectangle, {100, 60}, 0, K::Rectangle, {}, {0, 0, 101, 61}},
        {stEllipse, {120, 60}, 2, K::Ellipse, {}, {1, 1, 120, 60}},
    };
    for (const Case& c : cases) {
        const DiningShapeOutline out = OutlineDiningShape(c.type, c.size, c.lineWidth);
        EXPECT_EQ(out.kind, c.kind) << "shape " << c.type;
        if (c.kind == K::Line)
            EXPECT_EQ(out.line, c.line) << "shape " << c.type << " width " << c.lineWidth;
        else
            EXPECT_EQ(out.rect, c.rect) << "shape " << c.type << " gave " << show(out.rect);
    }
}
