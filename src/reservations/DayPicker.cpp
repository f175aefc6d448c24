/*
 * Paints the chosen date in a fixed-size frame and opens a QCalendarWidget popup below it on any
 * press. The popup deletes itself when closed. A day clicked in it closes the popup and goes
 * through SetDate, which repaints the frame and emits dateChanged only for a different day.
 */
#include "reservations/DayPicker.h"

#include "core/WallClock.h"
#include "services/LocaleFormats.h"
#include "ui/Fonts.h"

#include <QCalendarWidget>
#include <QPainter>

namespace reservations {

DayPicker::DayPicker(QWidget* parent) : QFrame(parent) {
    setFixedSize(163, 37);
    setFont(ui::ArialFont(24, true));
    setFocusPolicy(Qt::NoFocus);
}

void DayPicker::SetDate(const QDate& date) {
    // Picking the shown day again in the calendar closes the popup and emits nothing.
    if (date == m_date)
        return;
    m_date = date;
    update();
    emit dateChanged(date);
}

void DayPicker::SetHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void DayPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_highlighted ? QColor(Qt::yellow) : QColor(Qt::white));
    p.setPen(QColor(0x7A, 0x7A, 0x7A));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
               services::FormatDateTime(QStringLiteral("ddddd"), core::wallClock(m_date, QTime(0, 0))));
}

void DayPicker::mousePressEvent(QMouseEvent*) {
    DropDown();
}

void DayPicker::DropDown() {
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setFont(ui::ArialFont(19, true));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(m_date);
    calendar->resize(380, 300);
    // A popup is a top-level window, so its position is given in screen coordinates, just under
    // the frame.
    calendar->move(mapToGlobal(QPoint(0, height())));
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& date) {
        calendar->close();
        SetDate(date);
    });
    calendar->show();
}

} // namespace reservations
