/*
 * Builds the fixed-size colour legend dialog. It reads three minute thresholds from the options
 * and puts them into the legend texts. It lays the texts out as two group boxes of swatch-and-text
 * rows, with a Close button that accepts. Execute builds the dialog on the stack with the main
 * data connection and runs it modally.
 */
#include "waitlist/WaitAndResLegend.h"

#include "core/Colors.h"
#include "data/ProgramOptions.h"
#include "services/DataModule.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QGroupBox>
#include <QLabel>

namespace waitlist {

WaitAndResLegend::WaitAndResLegend(QWidget* owner, db::Connection& connection)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // The options are read once, at construction, so the texts keep the minutes that were set when
    // the dialog opened.
    const int waitWarningThreshold = data::options::waitWarningMinutes(connection);
    const int resYellow = data::options::reservationYellowMinutes(connection);
    const int resRed = data::options::reservationRedMinutes(connection);
    setWindowTitle(QStringLiteral("Legend"));
    setFixedSize(448, 408);
    setFont(ui::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, core::toQColor(0xF2F2F2));
    setPalette(look);

    struct Entry {
        core::StoredColor swatch;
        QString text;
    };
    const std::vector<Entry> waitList = {
        {0x0000FF, QStringLiteral("Waiting past estimated time")},
        {0x00FFFF, QStringLiteral("%1 minutes to estimated time").arg(waitWarningThreshold)},
        {0x808080, QStringLiteral("Not yet arrived")}};
    const std::vector<Entry> reservations = {
        {0x0000FF, QStringLiteral("Waiting over %1 minutes").arg(resRed)},
        {0x00FFFF, QStringLiteral("Waiting %1 - %2 minutes").arg(resYellow).arg(resRed)},
        {0x008000, QStringLiteral("Waiting")},
        {0x800000, QStringLiteral("Not yet arrived")}};

    // Each row gets a framed swatch filled with its stored colour, and beside it a plain-font
    // text, which is also appended to labTexts.
    auto group = [this](const QString& caption, const std::vector<Entry>& entries, int top) {
        auto* box = new QGroupBox(caption, this);
        box->setFont(ui::ArialFont(21, true));
        // A box is 40 pixels tall plus 32 per entry. Three entries give 136, so the first box ends
        // at 148, just above the second box at 160.
        box->setGeometry(16, top, width() - 32, 40 + static_cast<int>(entries.size()) * 32);
        int y = 34;
        for (const Entry& e : entries) {
            auto* swatch = new QLabel(box);
            swatch->setGeometry(16, y, 40, 26);
            swatch->setAutoFillBackground(true);
            QPalette fill = swatch->palette();
            fill.setColor(QPalette::Window, core::toQColor(e.swatch));
            swatch->setPalette(fill);
            swatch->setFrameShape(QFrame::Box);
            auto* text = new QLabel(e.text, box);
            text->setFont(ui::ArialFont(19, false));
            text->setGeometry(68, y, box->width() - 80, 26);
            // labTexts grows in the order the groups are built, so its first entries are the wait
            // list's.
            labTexts << text;
            y += 32;
        }
    };
    group(QStringLiteral(" Wait List "), waitList, 12);
    group(QStringLiteral(" Reservations "), reservations, 160);

    btnClose = new ui::RoundedButton(QStringLiteral("Close"), this);
    // The button is centred horizontally: (448 - 145) / 2 = 151, with its top 66 pixels above the
    // bottom edge.
    btnClose->setGeometry((width() - 145) / 2, height() - 66, 145, 52);
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::accept);
    ui::AddTitleStrip(this);
    ui::SetComponentStyles(this);
}

void WaitAndResLegend::Execute(QWidget* owner) {
    WaitAndResLegend legend(owner, services::DataModuleMain->GetDataConnection());
    legend.exec();
}
} // namespace waitlist
