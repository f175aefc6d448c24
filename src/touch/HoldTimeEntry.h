#pragma once

#include "touch/DateTimeEntry.h"

class QLineEdit;

namespace touch {

// "Hold Time": the date and time picker with a note line saying for whom the table is held.
class HoldTimeEntry : public DateTimeEntry {
    Q_OBJECT
public:
    // True when OK was pressed; then dateTime holds the chosen date and time (seconds 0) and note the typed
    // note. The note passed in is not shown: the line starts empty. A null dateTime opens on the local clock.
    static bool Execute(QWidget* owner, QDateTime& dateTime, bool hideOld, QString& note);
    static bool Execute(QWidget* owner, core::ServerClock& clock, QDateTime& dateTime, bool hideOld,
                        QString& note);

    explicit HoldTimeEntry(QWidget* owner = nullptr);

    QLabel* labNotes;
    QLineEdit* eNote;

protected:
    QString OldDateTimePattern() const override;
    QString ChangedDatePattern() const override;
};

} // namespace touch
