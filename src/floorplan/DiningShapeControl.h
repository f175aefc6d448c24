#pragma once

#include "floorplan/DiningShapeGeometry.h"

#include <QWidget>

namespace floorplan {

// A line or a filled shape drawn on a room page: walls, bars, plants and other fixtures. It takes no taps;
// they reach whatever lies beneath it.
class DiningShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit DiningShapeControl(QWidget* parent = nullptr);

    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int value);
    int LineColor() const { return FLineColor; }
    void SetLineColor(int value);
    DiningShapeType ShapeType() const { return FShapeType; }
    void SetShapeType(DiningShapeType value);
    int FillColor() const { return FFillColor; }
    void SetFillColor(int value);
    QString DiningShapeCode() const { return FDiningShapeCode; }
    void SetDiningShapeCode(const QString& value) { FDiningShapeCode = value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FLineWidth = 1;
    int FLineColor = 0x000000;
    DiningShapeType FShapeType = stRectangle;
    int FFillColor = 0xFFFFFF;
    QString FDiningShapeCode;
};

} // namespace floorplan
