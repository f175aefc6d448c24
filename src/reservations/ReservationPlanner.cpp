/*
 * Draws one day's reservations as a scrolling grid and reports presses on it. ShowDay copies the
 * day's items, slot count, interval and active rows into fields and recomputes the scroll ranges
 * from the viewport size. paintEvent then draws the cells, the items and finally the time column,
 * all offset by the two scroll bar values. The vertical bar counts rows and the horizontal bar
 * counts pixels; the SlotHeader child reads the horizontal value itself, so its numbers stay over
 * their columns. A press records the item or cell under the pointer, and the release hands that
 * record, with the release point and button, to OnRelease.
 */
#include "reservations/ReservationPlanner.h"

#include "core/Colors.h"
#include "reservations/PlannerDay.h"
#include "ui/Fonts.h"
#include "ui/TouchScrollBars.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace reservations {
namespace {

const QColor kGridLine(0xB1, 0xB1, 0xB1);
const QColor kTimeColumn(0xF0, 0xF0, 0xF0);
const QColor kInactive = core::toQColor(PlannerDay::kInactiveColor);

// The time column's text for a row on the 12-hour clock: the hour on the hour ("7 pm"), else the minutes past
// it ("7:30").
QString RowCaption(int row, int interval) {
    // Only the time part is read, so the fixed date passed to TimeOfRow does not affect the
    // caption.
    const QTime t = TimeOfRow(QDate(2000, 1, 1), row, interval).time();
    // Maps hours 0..23 onto 1..12: hour 0 gives (0+11)%12+1 = 12, hour 13 gives 1 and hour 12
    // gives 12.
    const int hour = (t.hour() + 11) % 12 + 1;
    if (t.minute() == 0)
        return QStringLiteral("%1 %2").arg(QString::number(hour),
                                           t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
    // The minutes are padded to two digits, so the caption is 7:05 rather than 7:5.
    return QStringLiteral("%1:%2").arg(hour).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

// The slot numbers over the grid, scrolled with it; the part over the time column stays empty.
class ReservationPlanner::SlotHeader : public QWidget {
public:
    explicit SlotHeader(ReservationPlanner* planner) : QWidget(planner), m_planner(planner) {}

protected:
    // The header fills its whole width but clips the slot numbers to the part right of the time
    // column. Numbers scrolled left therefore vanish instead of drawing over the empty corner.
    // Each cell's x uses the same sidebar offset minus the horizontal bar value that PaintCells
    // uses, so header and grid columns line up.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kTimeColumn);
        p.setPen(kGridLine);
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setClipRect(QRect(kSidebarWidth, 0, width() - kSidebarWidth, height()));
        p.setFont(ui::ArialFont(11, true));
        const int scrolledX = m_planner->horizontalScrollBar()->value();
        for (int slot = 0; slot < m_planner->m_positions; ++slot) {
            const QRect cell(kSidebarWidth + slot * kPositionWidth - scrolledX, 0, kPositionWidth, height());
            p.setPen(kGridLine);
            p.drawLine(cell.topLeft(), cell.bottomLeft());
            p.setPen(Qt::black);
            p.drawText(cell, Qt::AlignCenter, QString::number(slot + 1));
        }
    }

private:
    ReservationPlanner* m_planner;
};

ReservationPlanner::ReservationPlanner(QWidget* parent)
    : QAbstractScrollArea(parent), m_header(new SlotHeader(this)) {
    // Keeps a band of kHeaderHeight above the viewport; resizeEvent places the SlotHeader in that
    // band.
    setViewportMargins(0, kHeaderHeight, 0, 0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::UseTouchScrollBars(this);
    // The vertical bar's value is a row index, so one step scrolls exactly one row.
    verticalScrollBar()->setSingleStep(1);
    // The horizontal bar's value is in pixels, so one step moves one slot column.
    horizontalScrollBar()->setSingleStep(kPositionWidth);
    setFocusPolicy(Qt::NoFocus);
}

void ReservationPlanner::ShowDay(const PlannerDay& day) {
    // Read before the new range is set, because setRange can clamp the bar's value. SetTopRow then
    // puts it back, clamped to the new maximum.
    const int top = TopRow();
    m_items = day.Items();
    m_positions = day.Options().reservationsPerInterval;
    m_interval = day.Options().interval;
    m_activeStart = day.ActiveStart();
    m_activeEnd = day.ActiveEnd();
    m_activeColor = core::toQColor(day.ActiveColor());
    UpdateScrollRange();
    SetTopRow(top);
    m_header->update();
    viewport()->update();
}

int ReservationPlanner::TopRow() const {
    return verticalScrollBar()->value();
}

void ReservationPlanner::SetTopRow(int row) {
    verticalScrollBar()->setValue(row);
}

PlannerGrid ReservationPlanner::Grid() const {
    // Bundles the slot count, the row count for the interval and both scroll positions for hit
    // tests and item placement.
    return {m_positions, RowCount(m_interval), TopRow(), horizontalScrollBar()->value()};
}

void ReservationPlanner::UpdateScrollRange() {
    // Only whole rows count as shown, so the last row can always be scrolled fully into view. For
    // example, with 20 rows and 8 that fit, the top row ranges from 0 to 12.
    const int fullRows = viewport()->height() / kRowHeight;
    verticalScrollBar()->setRange(0, std::max(0, RowCount(m_interval) - fullRows));
    verticalScrollBar()->setPageStep(std::max(1, fullRows));
    // The page step is the width right of the time column, but never less than one slot.
    const int slotsShown = viewport()->width() - kSidebarWidth;
    // The maximum is the content width minus the viewport width, or 0 when everything fits.
    horizontalScrollBar()->setRange(0, std::max(0, ContentWidth(m_positions) - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(kPositionWidth, slotsShown));
}

void ReservationPlanner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The header spans the full widget width, including the empty part above the time column.
    m_header->setGeometry(0, 0, width(), kHeaderHeight);
    UpdateScrollRange();
}

// Both offsets are ignored: all painting reads the scroll bar values directly, so a repaint of
// both parts is enough.
void ReservationPlanner::scrollContentsBy(int, int) {
    m_header->update();
    viewport()->update();
}

void ReservationPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    // Covers the viewport plus one partly shown row, but never goes past the day's last row.
    const int rows = std::min(RowCount(m_interval) - TopRow(), viewport()->height() / kRowHeight + 1);
    // The slots scroll under the time column, which is drawn last over them.
    PaintCells(p, rows);
    PaintItems(p);
    PaintTimeColumn(p, rows);
}

void ReservationPlanner::PaintTimeColumn(QPainter& p, int rows) {
    p.setFont(ui::ArialFont(13, true));
    for (int i = 0; i < rows; ++i) {
        const int row = TopRow() + i;
        const QRect cell(0, i * kRowHeight, kSidebarWidth, kRowHeight);
        p.fillRect(cell, kTimeColumn);
        p.setPen(kGridLine);
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(0, 3, -6, 0), Qt::AlignRight | Qt::AlignTop, RowCaption(row, m_interval));
    }
}

void ReservationPlanner::PaintCells(QPainter& p, int rows) {
    const int left = kSidebarWidth - horizontalScrollBar()->value();
    const int right = left + m_positions * kPositionWidth;
    for (int i = 0; i < rows; ++i) {
        const int row = TopRow() + i;
        // Active rows run from m_activeStart up to but not including m_activeEnd; when both are 0,
        // every row gets the inactive color.
        const bool active = row >= m_activeStart && row < m_activeEnd;
        p.fillRect(QRect(left, i * kRowHeight, right - left, kRowHeight), active ? m_activeColor : kInactive);
    }
    p.setPen(kGridLine);
    const int bottom = rows * kRowHeight;
    // Each row's line sits on its last pixel, inside its own height.
    for (int i = 1; i <= rows; ++i)
        p.drawLine(left, i * kRowHeight - 1, right, i * kRowHeight - 1);
    // Draws m_positions + 1 lines, one at each column edge including the right end.
    for (int slot = 0; slot <= m_positions; ++slot)
        p.drawLine(left + slot * kPositionWidth, 0, left + slot * kPositionWidth, bottom);
}

void ReservationPlanner::PaintItems(QPainter& p) {
    p.setFont(ui::ArialFont(13, true));
    const PlannerGrid grid = Grid();
    for (const PlannerItem& item : m_items) {
        // Items in a slot beyond the current slot count are not drawn.
        if (item.slot >= m_positions)
            continue;
        const QRect r = ItemRect(item, grid);
        // Items wholly outside the viewport are skipped.
        if (!r.intersects(viewport()->rect()))
            continue;
        p.fillRect(r, core::toQColor(item.look.color));
        p.setPen(kGridLine);
        // The border is shrunk by one pixel so it falls inside the filled area.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(core::toQColor(item.look.fontColor));
        p.drawText(r.adjusted(4, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   DrawnItemText(item.text));
    }
}

void ReservationPlanner::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const PlannerGrid grid = Grid();
    // Cleared first, so the record holds either an item or a cell from this press and nothing left
    // from an earlier one.
    m_press = {};
    const int item = ItemAt(m_items, grid, at);
    if (item >= 0)
        m_press.pressedItem = m_items[item];
    else
        m_press.pressedCell = CellAt(grid, at);
}

void ReservationPlanner::mouseReleaseEvent(QMouseEvent* event) {
    // The press record is taken and cleared, so each release reports the latest press once. A
    // release with no press before it reports an empty record.
    PlannerRelease release = m_press;
    m_press = {};
    release.at = event->position().toPoint();
    release.leftButton = event->button() == Qt::LeftButton;
    if (OnRelease)
        OnRelease(release);
}

} // namespace reservations
