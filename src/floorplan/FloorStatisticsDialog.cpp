/*
 * Builds the fixed-size "Statistics" dialog, whose labels are laid out in absolute pixels, and
 * fills them once from the floor as read when it opens. The constructor lays out the tables box
 * and the guests box, then calls CalculateStatistics, which reads the current business day and its
 * floor snapshot and copies the texts from FloorStatisticsOf into the labels. Execute runs it
 * modally and ignores the result.
 */
#include "floorplan/FloorStatisticsDialog.h"

#include "floorplan/FloorStatistics.h"
#include "services/BusinessDay.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/WaitCursor.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace floorplan {
namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 381;
// Height of one label row; each count line and caption in both boxes advances by this.
constexpr int kLine = 26;
constexpr int kCaptionWidth = 206;
constexpr int kValueLeft = 222;
constexpr int kValueWidth = 56;
constexpr int kShareLeft = 284;

QGroupBox* groupBox(const QString& title, QWidget* parent, const QRect& where) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(ui::ArialFont(16, true));
    box->setGeometry(where);
    return box;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& where, bool bold, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setFont(ui::ArialFont(16, bold));
    l->setGeometry(where);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLabel* caption(QWidget* parent, const QString& text, int top) {
    return label(parent, text, QRect(4, top, kCaptionWidth, kLine), true, Qt::AlignRight);
}

QLabel* value(QWidget* parent, int top, int width = kValueWidth) {
    return label(parent, QString(), QRect(kValueLeft, top, width, kLine), false, Qt::AlignLeft);
}

QLabel* share(QWidget* parent, int top) {
    return label(parent, QString(), QRect(kShareLeft, top, 80, kLine), false, Qt::AlignRight);
}

} // namespace

FloorStatisticsDialog::FloorStatisticsDialog(QWidget* owner, const tables::TableDialogContext& context)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_context(context) {
    setWindowTitle(QStringLiteral("Statistics"));
    ui::SetTag(this, 2);
    setFixedSize(kWidth, kHeight);

    gbTables = groupBox(QStringLiteral(" Tables "), this, QRect(10, 6, kWidth - 20, 238));
    int top = 24;
    // Captures top by reference, so each call lays out one row at the current height and moves the
    // next row down by kLine: the four count lines land at 24, 50, 76 and 102, leaving top at 128.
    const auto countLine = [&](const QString& text, QLabel*& count, QLabel*& part) {
        caption(gbTables, text, top);
        count = value(gbTables, top);
        part = share(gbTables, top);
        top += kLine;
    };
    countLine(QStringLiteral("Occupied:"), labOccupied, labOccupiedShare);
    countLine(QStringLiteral("Open:"), labOpen, labOpenShare);
    countLine(QStringLiteral("Currently Being Held:"), labHolding, labHoldingShare);
    countLine(QStringLiteral("Closed:"), labClosed, labClosedShare);
    auto* rule = new QFrame(gbTables);
    rule->setFrameShape(QFrame::HLine);
    // The rule under the counts starts 8 pixels left of the values and runs to the box's right
    // edge: 385 - 222 = 163 pixels wide at height 130.
    rule->setGeometry(kValueLeft - 8, top + 2, gbTables->width() - kValueLeft, 2);
    top += 6;
    caption(gbTables, QStringLiteral("Total Tables:"), top);
    labTotal = value(gbTables, top);
    // Total sits at 134; the extra 8 pixels set the turn lines apart, at 168 and 194, which ends
    // at 220 inside the 238-pixel box.
    top += kLine + 8;
    // This caption is kept because its text is replaced by the title built from the snapshot.
    labAverageTurnTitle = caption(gbTables, QStringLiteral("Average Turn (Last x):"), top);
    // The turn values are wider than the counts since they hold minutes texts, not plain numbers.
    labAvgVarTurn = value(gbTables, top, 150);
    top += kLine;
    caption(gbTables, QStringLiteral("Average Turn for Day:"), top);
    labAvgDayTurn = value(gbTables, top, 150);

    gbGuests = groupBox(QString(), this, QRect(10, 250, kWidth - 20, 64));
    caption(gbGuests, QStringLiteral("Guests Seated:"), 6);
    labTotGuests = value(gbGuests, 6);
    caption(gbGuests, QStringLiteral("Total Seats:"), 6 + kLine);
    labTotalSeats = value(gbGuests, 6 + kLine);

    btnDone = new ui::RoundedButton(QStringLiteral("Done"), this);
    btnDone->setFont(ui::ArialFont(19, true));
    // Centres the 161-pixel button: (405 - 161) / 2 = 122, with its bottom 8 pixels above the
    // dialog's.
    btnDone->setGeometry((kWidth - 161) / 2, kHeight - 60, 161, 52);
    connect(btnDone, &QAbstractButton::clicked, this, &QDialog::accept);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    CalculateStatistics();
}

void FloorStatisticsDialog::CalculateStatistics() {
    // The wait cursor stays up for both database reads and is restored when busy leaves scope.
    ui::WaitCursor busy;
    const QDate businessDay = services::GetCurrentBusinessDay(m_context.connection, m_context.clock);
    const FloorStatisticsTexts t =
        FloorStatisticsOf(services::ReadFloorSnapshot(m_context.connection, m_context.clock, businessDay));
    labOccupied->setText(t.occupied.count);
    labOccupiedShare->setText(t.occupied.share);
    labOpen->setText(t.open.count);
    labOpenShare->setText(t.open.share);
    labHolding->setText(t.held.count);
    labHoldingShare->setText(t.held.share);
    labClosed->setText(t.closed.count);
    labClosedShare->setText(t.closed.share);
    labTotal->setText(t.total);
    labAverageTurnTitle->setText(t.lastTurnsTitle);
    labAvgVarTurn->setText(t.lastTurns);
    labAvgDayTurn->setText(t.dayTurn);
    labTotGuests->setText(t.guestsSeated);
    labTotalSeats->setText(t.totalSeats);
}

void FloorStatisticsDialog::Execute(QWidget* owner, const tables::TableDialogContext& context) {
    // The dialog lives on the stack, so it and its labels are destroyed once exec returns.
    FloorStatisticsDialog statistics(owner, context);
    statistics.exec();
}

} // namespace floorplan
