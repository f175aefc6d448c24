/*
 * Turns a shape type, the control's size and a pen width into either a line or a rectangle to
 * draw. Squares and circles use the centred square of the paint rectangle, and ellipses and
 * rectangles use the paint rectangle itself.
 */
#include "floorplan/DiningShapeGeometry.h"

namespace floorplan {

DiningShapeOutline OutlineDiningShape(DiningShapeType shapeType, QSize size, int lineWidth) {
    const int W = size.width();
    const int H = size.height();
    const CanvasRect paintRect = CalcPaintRect(size, lineWidth);
    DiningShapeOutline out;
    switch (shapeType) {
    // The middle lines are placed by the paint rectangle's size but run from the control's own edge.
    case stHLine:
        out.kind = DiningShapeOutline::Line;
        // For a 100×40 control with width 3 the paint rectangle is 38 high, so the line runs at y
        // 19 from x 0 to x 100.
        out.line = QLine(0, paintRect.height() / 2, W, paintRect.height() / 2);
        break;
    case stVLine:
        out.kind = DiningShapeOutline::Line;
        out.line = QLine(paintRect.width() / 2, 0, paintRect.width() / 2, H);
        break;
    case stHorizontalLine1:
        out.kind = DiningShapeOutline::Line;
        // The diagonals join opposite corners of the whole control whatever the pen width: type 2
        // runs down to the right, type 3 down to the left.
        out.line = QLine(0, 0, W, H);
        break;
    case stHorizontalLine2:
        out.kind = DiningShapeOutline::Line;
        out.line = QLine(W, 0, 0, H);
        break;
    case stSquare:
    case stCircle:
        out.kind = shapeType == stSquare ? DiningShapeOutline::Rectangle : DiningShapeOutline::Ellipse;
        // For the paint rectangle (1, 1, 99, 39) the square is (31, 1, 69, 39), since xDiff is (98
        // - 38) / 2 = 30.
        out.rect = CalcInscribedSquare(paintRect).square;
        break;
    case stEllipse:
        out.kind = DiningShapeOutline::Ellipse;
        out.rect = paintRect;
        break;
    case stRectangle:
        out.kind = DiningShapeOutline::Rectangle;
        out.rect = paintRect;
        break;
    }
    // A value outside the enum matches no case and comes back as the default: a Rectangle with an
    // all-zero rect.
    return out;
}

} // namespace floorplan
