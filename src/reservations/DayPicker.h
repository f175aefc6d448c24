#pragma once

#include <QDate>
#include <QFrame>

namespace reservations {

// The planner's date: the shown day in the short date format; a tap drops a month calendar down, and a day
// tapped there becomes the date.
class DayPicker : public QFrame {
    Q_OBJECT
public:
    explicit DayPicker(QWidget* parent = nullptr);

    QDate Date() const { return m_date; }
    // Changes the date; dateChanged follows only when it is another day.
    void SetDate(const QDate& date);
    // Yellow while a day other than today is shown.
    void SetHighlighted(bool highlighted);
    void DropDown();

signals:
    void dateChanged(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QDate m_date;
    bool m_highlighted = false;
};

} // namespace reservations
