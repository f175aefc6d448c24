#pragma once

#include "floorplan/CanvasGeometry.h"

#include <QLine>
#include <QSize>

// What a decoration shape of the floor plan draws, worked out without painting.
namespace floorplan {

enum DiningShapeType : int {
    stHLine = 0,
    stVLine = 1,
    stHorizontalLine1 = 2,
    stHorizontalLine2 = 3,
    stSquare = 4,
    stEllipse = 5,
    stCircle = 6,
    stRectangle = 7
};

struct DiningShapeOutline {
    enum Kind { Line, Rectangle, Ellipse };
    Kind kind = Rectangle;
    QLine line;      // for lines: from and to, in pixels of the control
    CanvasRect rect; // for closed shapes: the rectangle, or the box of the ellipse
};

DiningShapeOutline OutlineDiningShape(DiningShapeType shapeType, QSize size, int lineWidth);

} // namespace floorplan
