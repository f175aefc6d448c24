#pragma once

#include "floorplan/CanvasGeometry.h"

#include <QLine>

class QPainter;

// Drawing of the floor-plan controls' outlines, antialiased and kept on the pixels the geometry gives.
namespace floorplan {

// A rectangle or an ellipse in the canvas rectangle, filled solid; line width 0 draws no outline.
void DrawClosedShape(QPainter& painter, const CanvasRect& rect, bool ellipse, int lineWidth, int lineColor,
                     int fillColor);

// A line with the pen alone; line width 0 draws nothing.
void DrawCanvasLine(QPainter& painter, const QLine& line, int lineWidth, int lineColor);

} // namespace floorplan
