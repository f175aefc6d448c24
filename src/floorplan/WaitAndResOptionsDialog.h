#pragma once

#include "floorplan/WaitAndResOptions.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace floorplan {

// How the options dialog ended.
enum class WaitAndResOptionsResult { Saved, Cancelled };

// "Ridod Irazeruzez Options": the reservation interval and its size, the reservation and wait-list warning
// thresholds, the parties the average turn takes and whether a paid table becomes available. Saving checks
// that the red threshold lies above the yellow one; otherwise the dialog says so and stays open.
class WaitAndResOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static WaitAndResOptionsResult Execute(QWidget* owner, db::Connection& connection);

    WaitAndResOptionsDialog(QWidget* owner, db::Connection& connection);

    QSpinBox* edReservationTimeInterval;
    QSpinBox* edReservationsPerInterval;
    QSpinBox* edResWarnThreshRed;
    QSpinBox* edResWarnThreshYellow;
    QSpinBox* edWaitWarningThreshold;
    QSpinBox* edTurnoverTimeTables;
    QCheckBox* ckMakeTableAvailable;
    QPushButton* btnSave;
    QPushButton* btnCancel;

    void btnSaveClick();

private:
    WaitAndResOptionValues Values() const;

    db::Connection& m_connection;
};

} // namespace floorplan
