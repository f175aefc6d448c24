#pragma once

#include "db/Connection.h"

#include <QDialog>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace waitlist {

// What the colours of the wait list and the reservation planner mean, with the minutes the options set.
class WaitAndResLegend : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);

    WaitAndResLegend(QWidget* owner, db::Connection& connection);

    // The texts beside the swatches, from the top: three of the wait list, four of the reservations.
    QList<QLabel*> labTexts;
    ui::RoundedButton* btnClose;
};

} // namespace waitlist
