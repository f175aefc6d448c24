/*
 * Builds the wait-list and reservation options dialog by hand with fixed geometry. Each row is a
 * right-aligned caption, a spin box at x 262 and an optional unit. The fields are filled from
 * LoadWaitAndResOptions. Save reads them back through Values, checks them with
 * WaitAndResOptionsProblem, stores them under ui::Guarded, and accepts only when storing succeeds.
 * Execute maps the dialog's result to Saved or Cancelled.
 */
#include "floorplan/WaitAndResOptionsDialog.h"

#include "services/UserMessages.h"
#include "ui/ActionGuard.h"
#include "ui/TitleInside.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace floorplan {
namespace {

constexpr int kWidth = 422;
constexpr int kHeight = 260;
// Vertical distance between option rows. The first five rows therefore start at tops 10, 40, 70,
// 100 and 130.
constexpr int kRow = 30;
constexpr int kSpinLeft = 262;

QSpinBox* spinEdit(QWidget* parent, int top, int minimum, int maximum, int step, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    // QSpinBox::setValue clamps to the range set just above, so a stored value outside the range
    // shows as the nearest limit. For example, an interval of 90 shows as 60.
    spin->setValue(value);
    spin->setGeometry(kSpinLeft, top, 60, 24);
    return spin;
}

void label(QWidget* parent, const QString& text, const QRect& where, Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(where);
    l->setAlignment(alignment | Qt::AlignVCenter);
}

// A spin edit with its caption on the left and, when given, its unit on the right.
QSpinBox* optionLine(QWidget* parent, int top, const QString& caption, const QString& unit, int minimum,
                     int maximum, int step, int value) {
    // The caption ends 6 pixels before the spin box: it spans x 8 to 256, and the box starts at
    // 262.
    label(parent, caption, QRect(8, top, kSpinLeft - 14, 24), Qt::AlignRight);
    if (!unit.isEmpty())
        label(parent, unit, QRect(kSpinLeft + 66, top, kWidth - kSpinLeft - 74, 24), Qt::AlignLeft);
    return spinEdit(parent, top, minimum, maximum, step, value);
}

} // namespace

WaitAndResOptionsDialog::WaitAndResOptionsDialog(QWidget* owner, db::Connection& connection)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_connection(connection) {
    setWindowTitle(QStringLiteral("Ridod Irazeruzez Options"));
    setFixedSize(kWidth, kHeight);
    const WaitAndResOptionValues v = LoadWaitAndResOptions(connection);
    const QString minutes = QStringLiteral("minutes");
    int top = 10;
    // Minimum 5, maximum 60, in steps of 5.
    edReservationTimeInterval = optionLine(this, top, QStringLiteral("Reservation Time Interval:"), minutes,
                                           5, 60, 5, v.reservationTimeInterval);
    top += kRow;
    edReservationsPerInterval = optionLine(this, top, QStringLiteral("Reservations per Time Interval:"),
                                           QString(), 1, 10, 1, v.reservationsPerInterval);
    top += kRow;
    edResWarnThreshRed = optionLine(this, top, QStringLiteral("Reservation Warning Threshold (Red):"),
                                    minutes, 1, 60, 1, v.reservationRed);
    top += kRow;
    edResWarnThreshYellow = optionLine(this, top, QStringLiteral("Reservation Warning Threshold (Yellow):"),
                                       minutes, 1, 60, 1, v.reservationYellow);
    top += kRow;
    edWaitWarningThreshold = optionLine(this, top, QStringLiteral("Wait List Warning Threshold:"), minutes, 1,
                                        60, 1, v.waitWarningThreshold);
    // An extra 4 pixels set the turnover sentence apart, so it starts at top 164.
    top += kRow + 4;
    label(this, QStringLiteral("Use the"), QRect(8, top, 52, 24), Qt::AlignLeft);
    edTurnoverTimeTables = spinEdit(this, top, 1, 999, 1, v.turnoverTimeTables);
    // spinEdit places every box at kSpinLeft. This one is moved into the sentence, between "Use
    // the" (x 8 to 60) and the trailing text at x 128.
    edTurnoverTimeTables->move(62, top);
    label(this, QStringLiteral("most recent tables when calculating turn time"),
          QRect(128, top, kWidth - 134, 24), Qt::AlignLeft);
    top += kRow + 2;
    ckMakeTableAvailable = new QCheckBox(QStringLiteral("Make table available when all orders paid  "), this);
    ckMakeTableAvailable->setLayoutDirection(Qt::RightToLeft); // the caption before the box
    ckMakeTableAvailable->setChecked(v.makeTableAvailable);
    // At top 196, below the turnover sentence.
    ckMakeTableAvailable->setGeometry(8, top, 300, 24);

    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    // Being the default button, Save is also triggered by Enter.
    btnSave->setDefault(true);
    // Both buttons sit 38 pixels above the bottom, at y 222. Save is at x 232 and Cancel at x 326.
    btnSave->setGeometry(kWidth - 190, kHeight - 38, 86, 28);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(kWidth - 96, kHeight - 38, 86, 28);
    connect(btnSave, &QPushButton::clicked, this, &WaitAndResOptionsDialog::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::AddTitleStrip(this);
}

// Reads the widgets as they stand now, not the values loaded at construction.
WaitAndResOptionValues WaitAndResOptionsDialog::Values() const {
    WaitAndResOptionValues v;
    v.reservationTimeInterval = edReservationTimeInterval->value();
    v.reservationsPerInterval = edReservationsPerInterval->value();
    v.reservationRed = edResWarnThreshRed->value();
    v.reservationYellow = edResWarnThreshYellow->value();
    v.waitWarningThreshold = edWaitWarningThreshold->value();
    v.turnoverTimeTables = edTurnoverTimeTables->value();
    v.makeTableAvailable = ckMakeTableAvailable->isChecked();
    return v;
}

void WaitAndResOptionsDialog::btnSaveClick() {
    const WaitAndResOptionValues values = Values();
    const QString problem = WaitAndResOptionsProblem(values);
    if (!problem.isEmpty()) {
        // The dialog stays open so the user can correct the thresholds.
        services::showDialog(services::DialogKind::Error, problem);
        return;
    }
    // accept is reached only here, and only when Guarded reports that the save completed.
    // Otherwise the dialog stays open.
    if (ui::Guarded(QStringLiteral("program options"), [&] { SaveWaitAndResOptions(m_connection, values); }))
        accept();
}

WaitAndResOptionsResult WaitAndResOptionsDialog::Execute(QWidget* owner, db::Connection& connection) {
    WaitAndResOptionsDialog options(owner, connection);
    // Only an accepted dialog counts as Saved. Cancel and any other rejection give Cancelled.
    return options.exec() == QDialog::Accepted ? WaitAndResOptionsResult::Saved
                                               : WaitAndResOptionsResult::Cancelled;
}

} // namespace floorplan
