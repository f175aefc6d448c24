/*
 * Builds the fixed-size statistics dialog: a grid of bold captions with empty value labels beside
 * and below them, and a Done button that accepts. The constructor then fills the value labels once
 * from services::ReadWaitFigures, and nothing refreshes them while the dialog is open. Execute
 * builds the dialog on the stack with the main data connection and clock and runs it modally.
 */
#include "waitlist/WaitAndResStatistics.h"

#include "core/Colors.h"
#include "services/DataModule.h"
#include "services/FloorSnapshot.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QLabel>

namespace waitlist {

WaitAndResStatistics::WaitAndResStatistics(QWidget* owner, db::Connection& connection,
                                           core::ServerClock& clock)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Statistics"));
    setFixedSize(318, 317);
    setFont(ui::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, core::toQColor(0xF2F2F2));
    setPalette(look);

    // Each label is a child of the dialog. Vertical centring is always added to the horizontal
    // alignment the caller passes.
    auto label = [this](const QString& text, const QRect& where, bool bold, Qt::Alignment align) {
        auto* l = new QLabel(text, this);
        l->setFont(ui::ArialFont(17, bold));
        l->setGeometry(where);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;
    label(QStringLiteral("Longest Wait:"), QRect(10, 12, 140, 26), true, right);
    label(QStringLiteral("Shortest Wait:"), QRect(10, 40, 140, 26), true, right);
    label(QStringLiteral("Average Wait:"), QRect(10, 68, 140, 26), true, right);
    // The value labels start empty and are kept in members, so that CalculateStatistics can write
    // into them later.
    labLongestWait = label(QString(), QRect(158, 12, 150, 26), false, Qt::AlignLeft);
    labShortestWait = label(QString(), QRect(158, 40, 150, 26), false, Qt::AlignLeft);
    labAvgWait = label(QString(), QRect(158, 68, 150, 26), false, Qt::AlignLeft);

    // The two-line headers stand over the party column at x 130 and the guest column at x 222. The
    // value labels below use the same x and width, so the numbers sit centred under them.
    label(QStringLiteral("Parties\nWaiting"), QRect(130, 104, 86, 44), true, centre);
    label(QStringLiteral("Guests\nWaiting"), QRect(222, 104, 86, 44), true, centre);
    label(QStringLiteral("Wait List:"), QRect(4, 152, 122, 26), true, right);
    label(QStringLiteral("Reservations:"), QRect(4, 180, 122, 26), true, right);
    label(QStringLiteral("Total:"), QRect(4, 208, 122, 26), true, right);
    labWaitParties = label(QString(), QRect(130, 152, 86, 26), false, centre);
    labWaitGuests = label(QString(), QRect(222, 152, 86, 26), false, centre);
    labResParties = label(QString(), QRect(130, 180, 86, 26), false, centre);
    labResGuests = label(QString(), QRect(222, 180, 86, 26), false, centre);
    // The totals are bold, like the captions, which sets them apart from the plain per-list counts
    // above them.
    labTotalParties = label(QString(), QRect(130, 208, 86, 26), true, centre);
    labTotalGuests = label(QString(), QRect(222, 208, 86, 26), true, centre);

    btnDone = new ui::RoundedButton(QStringLiteral("Done"), this);
    btnDone->setGeometry((width() - 145) / 2, height() - 64, 145, 52);
    connect(btnDone, &QAbstractButton::clicked, this, &QDialog::accept);
    ui::AddTitleStrip(this);
    ui::SetComponentStyles(this);

    // This call comes last because it writes through the label pointers created above.
    CalculateStatistics(connection, clock);
}

// The figures are read in a single call and then turned into text: waits as minutes, counts as
// bare numbers.
void WaitAndResStatistics::CalculateStatistics(db::Connection& connection, core::ServerClock& clock) {
    const services::WaitFigures f = services::ReadWaitFigures(connection, clock);
    // Each wait goes through the same pattern: 12 becomes "12 minutes".
    const QString minutes = QStringLiteral("%1 minutes");
    labLongestWait->setText(minutes.arg(f.LongestWait));
    labShortestWait->setText(minutes.arg(f.ShortestWait));
    labAvgWait->setText(minutes.arg(f.AvgWait));
    labWaitParties->setText(QString::number(f.WaitingParties));
    labWaitGuests->setText(QString::number(f.WaitingGuests));
    labResParties->setText(QString::number(f.ResPartiesWaiting));
    labResGuests->setText(QString::number(f.ResGuestsWaiting));
    // The totals come from the figures' own TotalParties and TotalGuests and are not summed here.
    labTotalParties->setText(QString::number(f.TotalParties()));
    labTotalGuests->setText(QString::number(f.TotalGuests()));
}

// The dialog lives on the stack, so exec blocks until Done and nothing is returned to the caller.
void WaitAndResStatistics::Execute(QWidget* owner) {
    WaitAndResStatistics statistics(owner, services::DataModuleMain->GetDataConnection(),
                                    services::DataModuleMain->Clock());
    statistics.exec();
}
} // namespace waitlist
