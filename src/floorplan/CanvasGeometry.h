#pragma once

#include <QRectF>
#include <QSize>

// Geometry shared by the drawn floor-plan controls. A CanvasRect is given as the four values of a drawing
// call, (left, top, right, bottom) with right and bottom exclusive, in pixels of the control's own area.
namespace floorplan {

struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const CanvasRect&) const = default;
};

// The rectangle an outline of the given pen width is drawn in, so that a thick outline stays inside the
// control; width 0 (no outline) lets the fill reach the control's edges.
CanvasRect CalcPaintRect(QSize size, int lineWidth);

// The square of side min(w, h) centred along the longer side of the paint rectangle, and its offsets.
struct InscribedSquare {
    CanvasRect square;
    int xDiff = 0;
    int yDiff = 0;
};
InscribedSquare CalcInscribedSquare(const CanvasRect& paintRect);

// Where the pen's centre runs for an outline drawn in the canvas rectangle: odd widths on pixel centres, even
// widths on pixel edges, so that antialiased strokes stay crisp and cover the same pixels as the outline.
// Without a pen (width 0) it is the filled area.
QRectF OutlinePath(const CanvasRect& rect, int lineWidth);

} // namespace floorplan
