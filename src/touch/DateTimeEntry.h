#pragma once

#include "core/ServerClock.h"

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QListWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace touch {

// "Change Date And Time": a month calendar and four tap lists (hour, tens of minutes, minutes, AM/PM), with
// the date and time being chosen shown above them and, when asked for, the old date and time on top.
class DateTimeEntry : public QDialog {
    Q_OBJECT
public:
    // True when OK was pressed; then dateTime holds the chosen date and time (seconds 0). A null dateTime
    // opens on the local clock. hideOld hides the old date and time.
    static bool Execute(QWidget* owner, QDateTime& dateTime, bool hideOld);
    static bool Execute(QWidget* owner, core::ServerClock& clock, QDateTime& dateTime, bool hideOld);

    explicit DateTimeEntry(QWidget* owner = nullptr);

    // Sets the calendar, the lists and the labels from the date-time.
    void SetDateTime(const QDateTime& dateTime);
    // The calendar's date at the lists' time, without seconds.
    QDateTime DateTime() const;
    void SetOldDateTimeVisible(bool visible);
    bool OKPressed() const { return m_oKPressed; }

    QLabel* labTitle; // the caption, which no title bar shows
    ui::Panel* panelTop;
    QLabel* labOldDateTime;
    QLabel* labDate;
    QLabel* labTime;
    QCalendarWidget* MonthCalendar;
    QListWidget* lbHour;
    QListWidget* lbMinutes;  // tens: 0, 10 ... 50
    QListWidget* lbMinutes1; // units: 0 ... 9
    QListWidget* lbAMPM;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

protected:
    DateTimeEntry(QWidget* owner, int extraHeight);
    // The body holds everything under the old date and time; subclasses add their controls to it.
    QWidget* Body() const { return m_body; }
    // How the old date-time and a newly focused calendar date are laid out.
    virtual QString OldDateTimePattern() const;
    virtual QString ChangedDatePattern() const;

private:
    void ListClick();
    void MonthCalendarChange();
    QTime ListedTime() const;

    QWidget* m_body;
    bool m_oKPressed = false;
};

// Where the date-time pickers open: a null date-time becomes the local clock's present moment.
QDateTime PickerStart(const QDateTime& dateTime, const core::ServerClock& clock);

} // namespace touch
