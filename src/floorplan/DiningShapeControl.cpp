/*
 * Holds a shape's line and fill settings and repaints when one changes. Each paint asks
 * OutlineDiningShape for the outline and hands it to DrawCanvasLine or DrawClosedShape.
 */
#include "floorplan/DiningShapeControl.h"

#include "floorplan/CanvasPainting.h"

#include <QPainter>

namespace floorplan {

DiningShapeControl::DiningShapeControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DiningShapeControl::SetLineWidth(int value) {
    // Setting the value the control already has skips the repaint; the other three setters follow
    // the same rule.
    if (value == FLineWidth)
        return;
    FLineWidth = value;
    update();
}

void DiningShapeControl::SetLineColor(int value) {
    if (value == FLineColor)
        return;
    FLineColor = value;
    update();
}

void DiningShapeControl::SetShapeType(DiningShapeType value) {
    if (value == FShapeType)
        return;
    FShapeType = value;
    update();
}

void DiningShapeControl::SetFillColor(int value) {
    if (value == FFillColor)
        return;
    FFillColor = value;
    update();
}

void DiningShapeControl::paintEvent(QPaintEvent*) {
    // The outline is worked out afresh on every paint from the current size, so it always matches
    // the widget as it is now.
    const DiningShapeOutline outline = OutlineDiningShape(FShapeType, size(), FLineWidth);
    QPainter painter(this);
    // Antialiasing is on for every shape; the half-pixel offsets of the geometry keep straight
    // edges sharp under it.
    painter.setRenderHint(QPainter::Antialiasing);
    if (outline.kind == DiningShapeOutline::Line)
        DrawCanvasLine(painter, outline.line, FLineWidth, FLineColor);
    else
        DrawClosedShape(painter, outline.rect, outline.kind == DiningShapeOutline::Ellipse, FLineWidth,
                        FLineColor, FFillColor);
}

} // namespace floorplan
