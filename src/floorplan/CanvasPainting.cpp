/*
 * Paints floor-plan shapes: closed shapes follow the pen path from OutlinePath, and lines are
 * shifted onto pixel centres. Both take their colours through core::toQColor.
 */
#include "floorplan/CanvasPainting.h"

#include "core/Colors.h"

#include <QPainter>

namespace floorplan {

void DrawClosedShape(QPainter& painter, const CanvasRect& rect, bool ellipse, int lineWidth, int lineColor,
                     int fillColor) {
    if (lineWidth > 0)
        painter.setPen(
            QPen(core::toQColor(lineColor), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    // The brush is set even when there is no pen, so a shape of width 0 is still filled.
    painter.setBrush(core::toQColor(fillColor));
    const QRectF path = OutlinePath(rect, lineWidth);
    if (ellipse)
        painter.drawEllipse(path);
    else
        painter.drawRect(path);
}

void DrawCanvasLine(QPainter& painter, const QLine& line, int lineWidth, int lineColor) {
    if (lineWidth <= 0)
        return;
    painter.setPen(QPen(core::toQColor(lineColor), lineWidth, Qt::SolidLine, Qt::FlatCap));
    // Straight lines of odd width run along pixel centres so that they stay sharp.
    const qreal offset = lineWidth % 2 != 0 ? 0.5 : 0.0;
    QLineF path(line);
    // Only horizontal and vertical lines are shifted: a horizontal one moves down by the offset, a
    // vertical one moves right, and a diagonal is drawn as given.
    if (line.dy() == 0)
        path.translate(0, offset);
    else if (line.dx() == 0)
        path.translate(offset, 0);
    painter.drawLine(path);
}

} // namespace floorplan
