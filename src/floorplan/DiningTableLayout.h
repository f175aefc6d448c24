#pragma once

#include "floorplan/CanvasGeometry.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// What a dining table of the floor plan shows and where, worked out without painting.
namespace floorplan {

enum DiningTableShape : int { dttSquare = 0, dttEllipse = 1, dttCircle = 2, dttRectangle = 3 };
enum DiningTableStatus : int { dtsClosed = 0, dtsSeated = 1, dtsOpen = 2, dtsHold = 3 };

// Smallest width and height a table of the shape is given.
int MinimumDiningTableSide(DiningTableShape shapeType);

// Colour of the status dot.
int DiningTableStatusColor(DiningTableStatus status);

// Everything of a table that decides its picture.
struct DiningTableFace {
    DiningTableShape shapeType = dttCircle;
    DiningTableStatus status = dtsSeated;
    QSize size;
    int lineWidth = 1;
    QString diningTableCode;
    QString serverName;
    bool outsideStation = false;
    int seatedMinutes = 0;
    int customersSeated = 0;
    int seatingCapacity = 0;
    bool operator==(const DiningTableFace&) const = default;
};

// Texts are placed by the top-left corner of their line, in the font size given in points at 96 dpi.
struct PlacedText {
    QString text;
    QPoint topLeft;
    int pointSize = 10;
    bool bold = false;
    bool operator==(const PlacedText&) const = default;
};

struct DiningTableLayout {
    CanvasRect paintRect;
    CanvasRect outline; // the rectangle or square, or the box of the ellipse or circle
    bool round = false; // ellipse or circle
    int xDiff = 0;
    int yDiff = 0;
    bool fullLayout = false;
    CanvasRect dot;
    std::vector<PlacedText> texts;
};

// Width in pixels of a text in the table's font at the given size and weight.
using TextWidthFn = std::function<int(const QString& text, int pointSize, bool bold)>;

DiningTableLayout LayoutDiningTable(const DiningTableFace& face, const TextWidthFn& textWidth);

} // namespace floorplan
