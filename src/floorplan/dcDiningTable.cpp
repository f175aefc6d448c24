/*
 * Draws a dining table and reports taps on it. The setters store state and request a repaint. On
 * each paint, the Face is handed to LayoutDiningTable, which measures text with the same fonts
 * used for drawing. Then the outline, the status dot and the placed texts are painted in that
 * order. Seated minutes come from the injected clock. A press and release both inside the widget
 * emit clicked.
 */
#include "floorplan/dcDiningTable.h"

#include "core/ServerClock.h"
#include "floorplan/CanvasPainting.h"
#include "floorplan/DiningColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace floorplan {

namespace {

constexpr int kSelectedLineColor = 0xFF0000; // blue

// The layout's point sizes are measured at 96 dpi, the scale of the table's pixel geometry.
QFont tableFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // Converts points to pixels at 96 dpi, rounded by adding half of 72. For example, 10 points
    // gives (960 + 36) / 72 = 13 pixels.
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setBold(bold);
    return font;
}

} // namespace

TDiningTable::TDiningTable(core::ServerClock& clock, QWidget* parent) : QWidget(parent), m_clock(clock) {
    setFocusPolicy(Qt::NoFocus);
    const int side = MinimumDiningTableSide(FShapeType);
    // A table can never be made smaller than its shape's minimum side.
    setMinimumSize(side, side);
}

void TDiningTable::SetLineWidth(int value) {
    // An unchanged value returns early, so repeated blink steps trigger no repaint.
    if (value == FLineWidth)
        return;
    FLineWidth = value;
    update();
}

void TDiningTable::SetLineColor(int value) {
    if (value == FLineColor)
        return;
    FLineColor = value;
    update();
}

void TDiningTable::SetShapeType(TDiningTableType value) {
    if (value == FShapeType)
        return;
    FShapeType = value;
    // The minimum size follows the shape, because different shapes need different minimum sides.
    const int side = MinimumDiningTableSide(FShapeType);
    setMinimumSize(side, side);
    update();
}

void TDiningTable::SetFillColor(int value) {
    if (value == FFillColor)
        return;
    FFillColor = value;
    update();
}

void TDiningTable::SetDiningTableCode(const QString& value) {
    FDiningTableCode = value;
    update();
}

void TDiningTable::SetStatus(TDiningTableStatus value) {
    FStatus = value;
    update();
}

void TDiningTable::SetSeatingCapacity(int value) {
    FSeatingCapacity = value;
    update();
}

void TDiningTable::SetCustomersSeated(int value) {
    FCustomersSeated = value;
    update();
}

void TDiningTable::SetSelected(bool value) {
    FSelected = value;
    // Selection sets the line colour, overwriting whatever colour a blink had set.
    SetLineColor(value ? kSelectedLineColor : kColorBlack);
    update();
}

void TDiningTable::SetServerName(const QString& value) {
    FServerName = value;
    update();
}

void TDiningTable::SetOutsideStation(bool value) {
    FOutsideStation = value;
    update();
}

void TDiningTable::SetSeatedTime(const QDateTime& value) {
    FSeatedTime = value;
    UpdateSeatedTime();
}

void TDiningTable::UpdateSeatedTime() {
    // Either order counts: a seated time a little ahead of this clock still gives whole minutes apart.
    FSeatedMinutes = FSeatedTime.isNull() ? 0 : int(std::llabs(FSeatedTime.secsTo(m_clock.localNow())) / 60);
    update();
}

DiningTableFace TDiningTable::Face() const {
    DiningTableFace face;
    face.shapeType = FShapeType;
    face.status = FStatus;
    face.size = size();
    face.lineWidth = FLineWidth;
    face.diningTableCode = FDiningTableCode;
    face.serverName = FServerName;
    face.outsideStation = FOutsideStation;
    face.seatedMinutes = FSeatedMinutes;
    face.customersSeated = FCustomersSeated;
    face.seatingCapacity = FSeatingCapacity;
    return face;
}

void TDiningTable::paintEvent(QPaintEvent*) {
    // The layout is recomputed on every paint from the current size and state, so nothing here is
    // cached.
    const DiningTableLayout layout =
        LayoutDiningTable(Face(), [](const QString& text, int pointSize, bool bold) {
            // Measurements use tableFont, the same font the texts are drawn with, so the measured
            // widths match the drawn ones.
            return QFontMetrics(tableFont(pointSize, bold)).horizontalAdvance(text);
        });

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    DrawClosedShape(painter, layout.outline, layout.round, FLineWidth, FLineColor, FFillColor);

    // The dot has a thin black rim, except on a table drawn without an outline.
    const int rimWidth = FLineWidth == 0 ? 0 : 1;
    DrawClosedShape(painter, layout.dot, true, rimWidth, kColorBlack, DiningTableStatusColor(FStatus));

    // The text colour is picked from the fill colour, so it changes with the station colour.
    painter.setPen(ColorFromBgr(TextColorOn(FFillColor)));
    for (const PlacedText& text : layout.texts) {
        const QFont font = tableFont(text.pointSize, text.bold);
        painter.setFont(font);
        // drawText with a point positions the text's baseline, so the ascent is added to turn the
        // layout's top-left into a baseline.
        painter.drawText(QPoint(text.topLeft.x(), text.topLeft.y() + QFontMetrics(font).ascent()), text.text);
    }
}

void TDiningTable::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a tap; any other button clears it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TDiningTable::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        emit clicked(this);
}

} // namespace floorplan
