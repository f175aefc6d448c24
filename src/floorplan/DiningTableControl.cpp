#include "floorplan/DiningTableControl.h"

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
    font.setPixelSize((pointSize * 96 + 36) / 72);
    font.setBold(bold);
    return font;
}

} // namespace

DiningTableControl::DiningTableControl(core::ServerClock& clock, QWidget* parent)
    : QWidget(parent), m_clock(clock) {
    setFocusPolicy(Qt::NoFocus);
    const int side = MinimumDiningTableSide(m_shapeType);
    setMinimumSize(side, side);
}

void DiningTableControl::SetLineWidth(int value) {
    if (value == m_lineWidth)
        return;
    m_lineWidth = value;
    update();
}

void DiningTableControl::SetLineColor(int value) {
    if (value == m_lineColor)
        return;
    m_lineColor = value;
    update();
}

void DiningTableControl::SetShapeType(DiningTableShape value) {
    if (value == m_shapeType)
        return;
    m_shapeType = value;
    const int side = MinimumDiningTableSide(m_shapeType);
    setMinimumSize(side, side);
    update();
}

void DiningTableControl::SetFillColor(int value) {
    if (value == m_fillColor)
        return;
    m_fillColor = value;
    update();
}

void DiningTableControl::SetDiningTableCode(const QString& value) {
    m_diningTableCode = value;
    update();
}

void DiningTableControl::SetStatus(DiningTableStatus value) {
    m_status = value;
    update();
}

void DiningTableControl::SetSeatingCapacity(int value) {
    m_seatingCapacity = value;
    update();
}

void DiningTableControl::SetCustomersSeated(int value) {
    m_customersSeated = value;
    update();
}

void DiningTableControl::SetSelected(bool value) {
    m_selected = value;
    SetLineColor(value ? kSelectedLineColor : kColorBlack);
    update();
}

void DiningTableControl::SetServerName(const QString& value) {
    m_serverName = value;
    update();
}

void DiningTableControl::SetOutsideStation(bool value) {
    m_outsideStation = value;
    update();
}

void DiningTableControl::SetSeatedTime(const QDateTime& value) {
    m_seatedTime = value;
    UpdateSeatedTime();
}

void DiningTableControl::UpdateSeatedTime() {
    // Either order counts: a seated time a little ahead of this clock still gives whole minutes apart.
    m_seatedMinutes =
        m_seatedTime.isNull() ? 0 : int(std::llabs(m_seatedTime.secsTo(m_clock.localNow())) / 60);
    update();
}

DiningTableFace DiningTableControl::Face() const {
    DiningTableFace face;
    face.shapeType = m_shapeType;
    face.status = m_status;
    face.size = size();
    face.lineWidth = m_lineWidth;
    face.diningTableCode = m_diningTableCode;
    face.serverName = m_serverName;
    face.outsideStation = m_outsideStation;
    face.seatedMinutes = m_seatedMinutes;
    face.customersSeated = m_customersSeated;
    face.seatingCapacity = m_seatingCapacity;
    return face;
}

void DiningTableControl::paintEvent(QPaintEvent*) {
    const DiningTableLayout layout =
        LayoutDiningTable(Face(), [](const QString& text, int pointSize, bool bold) {
            return QFontMetrics(tableFont(pointSize, bold)).horizontalAdvance(text);
        });

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    DrawClosedShape(painter, layout.outline, layout.round, m_lineWidth, m_lineColor, m_fillColor);

    // The dot has a thin black rim, except on a table drawn without an outline.
    const int rimWidth = m_lineWidth == 0 ? 0 : 1;
    DrawClosedShape(painter, layout.dot, true, rimWidth, kColorBlack, DiningTableStatusColor(m_status));

    painter.setPen(ColorFromBgr(TextColorOn(m_fillColor)));
    for (const PlacedText& text : layout.texts) {
        const QFont font = tableFont(text.pointSize, text.bold);
        painter.setFont(font);
        painter.drawText(QPoint(text.topLeft.x(), text.topLeft.y() + QFontMetrics(font).ascent()), text.text);
    }
}

void DiningTableControl::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void DiningTableControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        emit clicked(this);
}

} // namespace floorplan
