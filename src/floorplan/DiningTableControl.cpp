/*
 * Draws one dining table as a widget and reports left-button taps on it through clicked. Each
 * setter stores its value and repaints only when it changed. Painting runs in two cached stages:
 * layout() recomputes the text positions only when Face() differs from the last laid-out face, and
 * body() redraws the outline and status dot into a pixmap only when its shape, status, size, line
 * or colours change. The texts are then drawn over the pixmap each paint, from static texts shaped
 * once and shared through process-wide caches.
 */
#include "floorplan/DiningTableControl.h"

#include "core/Colors.h"
#include "core/ServerClock.h"
#include "floorplan/CanvasPainting.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <map>

namespace floorplan {

namespace {

constexpr int kSelectedLineColor = 0xFF0000; // blue

// The layout's point sizes are measured at 96 dpi, the scale of the table's pixel geometry. The few fonts
// are made once with their metrics: every table draws in them.
struct TableFont {
    QFont font;
    QFontMetrics metrics;
};

// Builds each font on its first request and keeps it for the life of the process. Every table of
// every room draws from these same entries, keyed by point size and weight.
const TableFont& tableFont(int pointSize, bool bold) {
    static std::map<std::pair<int, bool>, TableFont> fonts;
    auto found = fonts.find({pointSize, bold});
    if (found == fonts.end()) {
        QFont font(QStringLiteral("Arial"));
        // Converts points to pixels at 96 dpi, rounded to the nearest: 10 pt gives (960+36)/72 =
        // 13 pixels, and 8 pt gives 804/72 = 11.
        font.setPixelSize((pointSize * 96 + 36) / 72);
        font.setBold(bold);
        found = fonts.emplace(std::pair(pointSize, bold), TableFont{font, QFontMetrics(font)}).first;
    }
    return found->second;
}

// A text of the tables in one of their fonts, shaped once: every table of a station shows the same few
// server names, counts and minutes.
struct ShapedText {
    QStaticText text;
    int advance = 0;
};

const ShapedText& shapedText(const QString& text, int pointSize, bool bold) {
    static QHash<std::pair<QString, int>, ShapedText> shaped;
    // Packs size and weight into one int with the weight in the low bit, so 10 pt regular is 20
    // and 10 pt bold is 21, never colliding.
    const std::pair<QString, int> key{text, pointSize * 2 + (bold ? 1 : 0)};
    auto found = shaped.constFind(key);
    if (found == shaped.cend()) {
        // Minutes grow all evening: start afresh now and then rather than keep every text.
        if (shaped.size() > 4096)
            shaped.clear();
        const TableFont& font = tableFont(pointSize, bold);
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font.font);
        // The advance is measured with the same cached metrics as the font drawn, so the width
        // used for centring matches the painted text.
        found = shaped.insert(key, {prepared, font.metrics.horizontalAdvance(text)});
    }
    // Callers read from the returned entry at once, since a later insert or clear of the hash can
    // move or drop it.
    return *found;
}

} // namespace

DiningTableControl::DiningTableControl(core::ServerClock& clock, QWidget* parent)
    : QWidget(parent), m_clock(clock) {
    // The control never takes keyboard focus; it reacts to mouse presses only.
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
    if (value == m_diningTableCode)
        return;
    m_diningTableCode = value;
    update();
}

void DiningTableControl::SetStatus(DiningTableStatus value) {
    if (value == m_status)
        return;
    m_status = value;
    update();
}

void DiningTableControl::SetSeatingCapacity(int value) {
    if (value == m_seatingCapacity)
        return;
    m_seatingCapacity = value;
    update();
}

void DiningTableControl::SetCustomersSeated(int value) {
    if (value == m_customersSeated)
        return;
    m_customersSeated = value;
    update();
}

void DiningTableControl::SetSelected(bool value) {
    m_selected = value;
    // Selection shows only through the line colour: the repaint comes from SetLineColor, and only
    // when the colour actually changes.
    SetLineColor(value ? kSelectedLineColor : core::kColorBlack);
}

void DiningTableControl::SetServerName(const QString& value) {
    if (value == m_serverName)
        return;
    m_serverName = value;
    update();
}

void DiningTableControl::SetOutsideStation(bool value) {
    if (value == m_outsideStation)
        return;
    m_outsideStation = value;
    update();
}

void DiningTableControl::SetSeatedTime(const QDateTime& value) {
    m_seatedTime = value;
    UpdateSeatedTime();
}

// Recomputes the shown minutes from the shared clock and repaints only when the whole-minute value
// changes, so refreshing every table each tick costs nothing for most of them.
void DiningTableControl::UpdateSeatedTime() {
    // Either order counts: a seated time a little ahead of this clock still gives whole minutes apart.
    const int minutes =
        m_seatedTime.isNull() ? 0 : int(std::llabs(m_seatedTime.secsTo(m_clock.localNow())) / 60);
    if (minutes == m_seatedMinutes)
        return;
    m_seatedMinutes = minutes;
    update();
}

// Collects only what changes the layout. Line and fill colours are left out, so a blink or
// recolour reuses the layout and only redraws the body.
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

const DiningTableLayout& DiningTableControl::layout() {
    const DiningTableFace face = Face();
    // m_laidOut makes the first paint lay out even if the current face equals the default-built
    // m_laidOutFace.
    if (!m_laidOut || face != m_laidOutFace) {
        m_layout = LayoutDiningTable(face, [](const QString& text, int pointSize, bool bold) {
            return shapedText(text, pointSize, bold).advance;
        });
        m_texts.clear();
        // m_texts is kept index-parallel to m_layout.texts; paintEvent relies on the same index in
        // both.
        for (const PlacedText& placed : m_layout.texts)
            m_texts.push_back(shapedText(placed.text, placed.pointSize, placed.bold).text);
        m_laidOutFace = face;
        m_laidOut = true;
    }
    return m_layout;
}

const QPixmap& DiningTableControl::body(const DiningTableLayout& layout) {
    // The key also holds the device pixel ratio, so moving the window to a screen of another scale
    // rebuilds the pixmap.
    const BodyKey key{m_shapeType, m_status,           size(), m_lineWidth, m_lineColor,
                      m_fillColor, devicePixelRatioF()};
    if (m_body.isNull() || key != m_bodyKey) {
        // The pixmap is allocated in device pixels: a 60×60 table at ratio 2 gets a 120×120
        // pixmap, drawn back at 60×60 logical.
        m_body = QPixmap(size() * key.pixelRatio);
        m_body.setDevicePixelRatio(key.pixelRatio);
        m_body.fill(Qt::transparent);
        QPainter painter(&m_body);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawClosedShape(painter, layout.outline, layout.round, m_lineWidth, m_lineColor, m_fillColor);
        // The dot has a thin black rim, except on a table drawn without an outline.
        const int rimWidth = m_lineWidth == 0 ? 0 : 1;
        DrawClosedShape(painter, layout.dot, true, rimWidth, core::kColorBlack,
                        DiningTableStatusColor(m_status));
        m_bodyKey = key;
    }
    return m_body;
}

void DiningTableControl::paintEvent(QPaintEvent*) {
    // Layout comes first because body() draws the outline and dot rectangles it computes.
    const DiningTableLayout& laidOut = layout();
    QPainter painter(this);
    painter.drawPixmap(0, 0, body(laidOut));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // One text colour serves all texts, chosen to contrast with the fill colour.
    painter.setPen(core::toQColor(core::TextColorOn(m_fillColor)));
    for (size_t i = 0; i < laidOut.texts.size(); ++i) {
        const PlacedText& text = laidOut.texts[i];
        // The font is set per text because the code, details and bold server name use different
        // sizes and weights.
        painter.setFont(tableFont(text.pointSize, text.bold).font);
        painter.drawStaticText(text.topLeft, m_texts[i]);
    }
}

void DiningTableControl::mousePressEvent(QMouseEvent* event) {
    // Remembers whether the press was a left press; a tap is decided on release.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void DiningTableControl::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs a left press and a left release inside the control, so dragging off the table
    // before letting go cancels it.
    const bool tapped =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    // Press and release are both accepted so they never reach the floor plan underneath.
    event->accept();
    if (tapped)
        emit clicked(this);
}

} // namespace floorplan
