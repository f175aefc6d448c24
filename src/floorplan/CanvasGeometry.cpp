/*
 * Works out the rectangle an outline of a given pen width is painted in, the centred square inside
 * it, and the path the pen's centre follows.
 */
#include "floorplan/CanvasGeometry.h"

namespace floorplan {

CanvasRect CalcPaintRect(QSize size, int lineWidth) {
    const int w = size.width();
    const int h = size.height();
    if (lineWidth == 1)
        return {0, 0, w, h};
    // For a 100×50 control, width 3 gives half 1 and (1, 1, 99, 49); width 4 gives half 2 and (2,
    // 2, 99, 49). Width 0 takes the even branch and gives (0, 0, w + 1, h + 1).
    const int half = lineWidth / 2;
    if (lineWidth % 2 != 0)
        return {half, half, w - half, h - half};
    return {half, half, w - half + 1, h - half + 1};
}

InscribedSquare CalcInscribedSquare(const CanvasRect& r) {
    const int w = r.width();
    const int h = r.height();
    if (h > w) {
        const int yDiff = (h - w) / 2;
        return {{r.left, r.top + yDiff, r.right, r.top + yDiff + w}, 0, yDiff};
    }
    const int xDiff = (w - h) / 2;
    return {{r.left + xDiff, r.top, r.left + xDiff + h, r.bottom}, xDiff, 0};
}

QRectF OutlinePath(const CanvasRect& rect, int lineWidth) {
    const qreal offset = lineWidth % 2 != 0 ? 0.5 : 0.0;
    return QRectF(rect.left + offset, rect.top + offset, rect.width() - 1, rect.height() - 1);
}

} // namespace floorplan
