/*
 * Shows the manager console: the constructor lays out a title strip, a body with the business day,
 * the action buttons, the wait-list and table figures and the keyboard switch, and a bottom strip,
 * then reads the day and the figures once. GetStatistics fills every figure label from one floor
 * snapshot for the stored day; Refresh and a completed reset call it again. Every close passes
 * through done, which saves the keyboard switch, and Execute reports whether Exit Program was
 * authorised.
 */
#include "console/ManagerConsole.h"

#include "console/ResetAllDialog.h"
#include "services/BusinessDay.h"
#include "services/DataModule.h"
#include "services/FloorSnapshot.h"
#include "services/LocaleFormats.h"
#include "services/ResetAllTables.h"
#include "services/WorkstationSettings.h"
#include "touch/ManagerOverride.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/FillScreen.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace console {
namespace {

// The subject named when a figure read or the reset fails.
const QString kDiningTables = QStringLiteral("dining tables");
constexpr int kFigureFont = 19;

// Captions are bold and figures plain at the same size; the alignment passed is combined with
// vertical centring.
QLabel* caption(const QString& text, Qt::Alignment alignment = Qt::AlignRight) {
    auto* label = new QLabel(text);
    label->setFont(ui::ArialFont(kFigureFont, true));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLabel* figure(Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel;
    label->setFont(ui::ArialFont(kFigureFont, false));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Keeps a figure column at least 60 pixels wide when its texts are short.
    label->setMinimumWidth(60);
    return label;
}

QGroupBox* groupBox(const QString& title) {
    auto* box = new QGroupBox(title);
    box->setFont(ui::ArialFont(kFigureFont, true));
    return box;
}

// A fixed 177 by 56 size, so no layout stretches a button.
ui::RoundedButton* button(const QString& text, QWidget* parent) {
    auto* b = new ui::RoundedButton(text, parent);
    b->setFont(ui::ArialFont(19, true));
    b->setFixedSize(177, 56);
    return b;
}

} // namespace

ManagerConsole::ManagerConsole(QWidget* owner, services::DataModule& dataModule, db::Connection& connection,
                               core::ServerClock& clock)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_dataModule(dataModule),
      m_connection(connection), m_clock(clock) {
    setWindowTitle(QStringLiteral("Manager"));
    resize(913, 673);
    // By default this shows the manager override dialog over this console; sbExitProgramClick
    // hands it to MayExitProgram.
    ManagerOverride = [this](int operation, QString& managerID, QString& managerName) {
        return touch::ManagerOverride::Execute(this, operation, managerID, managerName, QString());
    };

    // Three bands with no margins: the top and bottom panels keep fixed heights and the body,
    // added with stretch 1, takes the rest.
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->setSpacing(0);

    panelTop = new ui::Panel(this);
    ui::SetTag(panelTop, 1);
    panelTop->setFixedHeight(45);
    auto* title = new QLabel(QStringLiteral("  Manager Console"), panelTop);
    ui::SetTag(title, 3);
    title->setFont(ui::ArialFont(24, true));
    (new QHBoxLayout(panelTop))->addWidget(title);
    screen->addWidget(panelTop);

    auto* body = new ui::Panel(this);
    ui::SetTag(body, 99);
    body->setAutoFillBackground(true);
    QPalette look = body->palette();
    look.setColor(QPalette::Window, QColor(0xE3, 0xE3, 0xDF)); // $DFE3E3
    body->setPalette(look);
    screen->addWidget(body, 1);

    auto* dayLine = new QHBoxLayout;
    dayLine->addWidget(caption(QStringLiteral("Current Business Day:")));
    labBusinessDay = figure();
    labBusinessDay->setFont(ui::ArialFont(kFigureFont, true));
    dayLine->addWidget(labBusinessDay);
    dayLine->addStretch();

    auto* actions = new QVBoxLayout;
    sbTillsAndBanks = button(QStringLiteral("Reset All Tables"), body);
    sbRefresh = button(QStringLiteral("Refresh"), body);
    actions->addWidget(sbTillsAndBanks);
    actions->addSpacing(12);
    actions->addWidget(sbRefresh);
    actions->addStretch();

    auto* figures = new QVBoxLayout;
    // The group boxes exist only after these two calls, so they must come before gbLists and
    // gbTables are added.
    BuildLists(body);
    BuildTables(body);
    figures->addWidget(gbLists);
    figures->addSpacing(12);
    figures->addWidget(gbTables);
    ckShowKeyboard = new QCheckBox(QStringLiteral("Show Touch Screen Keyboard"), body);
    ckShowKeyboard->setFont(ui::ArialFont(kFigureFont, true));
    ckShowKeyboard->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 27px; height: 19px; }"));
    figures->addSpacing(12);
    figures->addWidget(ckShowKeyboard);
    figures->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(actions);
    columns->addSpacing(24);
    columns->addLayout(figures);
    // On a large screen the figures stay together in the middle.
    auto* content = new QVBoxLayout;
    content->addLayout(dayLine);
    content->addSpacing(16);
    content->addLayout(columns, 1);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(24, 16, 24, 16);
    bodyLayout->addStretch();
    bodyLayout->addLayout(content);
    bodyLayout->addStretch();

    panelBottom = new ui::Panel(this);
    ui::SetTag(panelBottom, 1);
    panelBottom->setFixedHeight(70);
    sbExitProgram = button(QStringLiteral("Exit Program"), panelBottom);
    sbClose = button(QStringLiteral("Close"), panelBottom);
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->setContentsMargins(12, 7, 12, 7);
    bottom->addWidget(sbExitProgram);
    bottom->addStretch();
    bottom->addWidget(sbClose);
    screen->addWidget(panelBottom);

    connect(sbTillsAndBanks, &QAbstractButton::clicked, this, &ManagerConsole::sbTillsAndBanksClick);
    // Refresh runs inside Guarded so a failed read is shown as an error about the dining tables
    // instead of leaving the click; Close rejects, which still goes through done.
    connect(sbRefresh, &QAbstractButton::clicked, this,
            [this] { ui::Guarded(kDiningTables, [this] { GetStatistics(); }); });
    connect(sbExitProgram, &QAbstractButton::clicked, this, &ManagerConsole::sbExitProgramClick);
    connect(sbClose, &QAbstractButton::clicked, this, &QDialog::reject);
    ui::SetComponentStyles(this);

    // Starts from the saved workstation setting, which done writes back.
    ckShowKeyboard->setChecked(services::WorkstationSettings.ShowKeyboard);
    // The day is read once and kept, so every refresh reads figures for the day shown at the top.
    m_currentBusinessDay = services::GetCurrentBusinessDay(connection, clock);
    labBusinessDay->setText(
        services::FormatDateTime(services::MyDateDOWFormat, m_currentBusinessDay.startOfDay()));
    // Unlike Refresh, this first read is not inside Guarded, so an exception from it leaves the
    // constructor.
    GetStatistics();
}

// Row 0 holds the column heads, rows 1 to 3 parties and guests for wait list, reservations and
// total, row 4 a 12-pixel gap, and rows 5 to 7 the wait times, each spanning both count columns.
void ManagerConsole::BuildLists(QWidget* body) {
    gbLists = groupBox(QStringLiteral(" Wait List and Reservations "));
    gbLists->setParent(body);
    auto* grid = new QGridLayout(gbLists);
    grid->setHorizontalSpacing(24);
    grid->addWidget(caption(QStringLiteral("Parties\nWaiting"), Qt::AlignHCenter), 0, 1);
    grid->addWidget(caption(QStringLiteral("Guests\nWaiting"), Qt::AlignHCenter), 0, 2);
    const auto row = [grid](int at, const QString& text, QLabel*& parties, QLabel*& guests) {
        grid->addWidget(caption(text), at, 0);
        parties = figure(Qt::AlignHCenter);
        guests = figure(Qt::AlignHCenter);
        grid->addWidget(parties, at, 1);
        grid->addWidget(guests, at, 2);
    };
    row(1, QStringLiteral("Wait List:"), labWaitingParties, labWaitingGuests);
    row(2, QStringLiteral("Reservations:"), labResPartiesWaiting, labResGuestsWaiting);
    row(3, QStringLiteral("Total:"), labTotPartiesWaiting, labTotGuestsWaiting);
    grid->setRowMinimumHeight(4, 12);
    const auto wait = [grid](int at, const QString& text, QLabel*& minutes) {
        grid->addWidget(caption(text), at, 0);
        minutes = figure();
        grid->addWidget(minutes, at, 1, 1, 2);
    };
    wait(5, QStringLiteral("Longest Wait:"), labLongestWait);
    wait(6, QStringLiteral("Shortest Wait:"), labShortestWait);
    wait(7, QStringLiteral("Average Wait:"), labAvgWait);
}

// Columns 0 and 1 hold the table counts, column 2 is a gap of at least 24 pixels, and columns 3
// and 4 hold the turns, guests and seats.
void ManagerConsole::BuildTables(QWidget* body) {
    gbTables = groupBox(QStringLiteral(" Tables "));
    gbTables->setParent(body);
    auto* grid = new QGridLayout(gbTables);
    grid->setHorizontalSpacing(16);
    grid->setColumnMinimumWidth(2, 24);
    const auto line = [grid](int row, int column, QLabel* title, QLabel*& value) {
        grid->addWidget(title, row, column);
        value = figure();
        grid->addWidget(value, row, column + 1);
    };
    line(0, 0, caption(QStringLiteral("Occupied:")), labOccupied);
    line(1, 0, caption(QStringLiteral("Open:")), labOpen);
    line(2, 0, caption(QStringLiteral("Currently Held:")), labHolding);
    line(3, 0, caption(QStringLiteral("Closed:")), labClosed);
    line(4, 0, caption(QStringLiteral("Total Tables:")), labTotal);
    // Kept in a member because GetStatistics rewrites this caption from each snapshot; the "x"
    // shows only until then.
    labAverageTurnTitle = caption(QStringLiteral("Average Turn (Last x):"));
    line(0, 3, labAverageTurnTitle, labAvgVarTurn);
    line(1, 3, caption(QStringLiteral("Average Turn for Day:")), labAvgDayTurn);
    line(2, 3, caption(QStringLiteral("Guests Seated:")), labTotGuests);
    line(3, 3, caption(QStringLiteral("Total Seats:")), labTotalSeats);
}

void ManagerConsole::GetStatistics() {
    ui::WaitCursor busy;
    // Every label comes from this one read, so the figures agree with each other.
    const services::FloorSnapshot f =
        services::ReadFloorSnapshot(m_connection, m_clock, m_currentBusinessDay);
    labLongestWait->setText(services::MinutesText(f.Waits.LongestWait));
    labShortestWait->setText(services::MinutesText(f.Waits.ShortestWait));
    labAvgWait->setText(services::MinutesText(f.Waits.AvgWait));
    labWaitingParties->setText(QString::number(f.Waits.WaitingParties));
    labWaitingGuests->setText(QString::number(f.Waits.WaitingGuests));
    labResPartiesWaiting->setText(QString::number(f.Waits.ResPartiesWaiting));
    labResGuestsWaiting->setText(QString::number(f.Waits.ResGuestsWaiting));
    labTotPartiesWaiting->setText(QString::number(f.Waits.TotalParties()));
    labTotGuestsWaiting->setText(QString::number(f.Waits.TotalGuests()));
    labOccupied->setText(QString::number(f.TablesOccupied));
    labHolding->setText(QString::number(f.TablesOnHold));
    labClosed->setText(QString::number(services::ShownCount(f.TablesClosed)));
    labTotal->setText(QString::number(f.TablesTotal));
    labOpen->setText(QString::number(services::ShownCount(f.TablesOpen())));
    labTotGuests->setText(QString::number(f.GuestsSeated));
    labTotalSeats->setText(QString::number(f.TotalSeats));
    labAvgDayTurn->setText(services::MinutesText(f.AvgDayTableTurn));
    labAverageTurnTitle->setText(services::AverageTurnTitle(f.TurnoverTablesTitled));
    labAvgVarTurn->setText(services::MinutesText(f.AvgTurnAround));
}

void ManagerConsole::sbTillsAndBanksClick() {
    // Nothing is reset unless the manager answers Yes.
    if (ResetAllDialog::Execute(this) != ResetAllAnswer::Yes)
        return;
    // A failed reset shows its error and returns, so the figures are not read again and no success
    // message appears.
    try {
        ui::WaitCursor busy;
        services::ResetAllTables(m_connection, m_clock);
    } catch (const std::exception& e) {
        // The hourglass is gone before the error shows.
        ui::ShowActionError(kDiningTables, e);
        return;
    }
    // The cleared floor shows at once, under the message.
    ui::Guarded(kDiningTables, [this] { GetStatistics(); });
    ui::BigMessageDlg(this, QStringLiteral("All open dining tables have been cleared."), ui::bmInformation);
}

void ManagerConsole::sbExitProgramClick() {
    // Starts false, so a permission check that throws inside Guarded never ends the program.
    bool mayExit = false;
    ui::Guarded(QStringLiteral("staff permissions"), [this, &mayExit] {
        mayExit = services::MayExitProgram(m_dataModule, ManagerOverride, services::kManagerConsoleExitWords);
    });
    if (!mayExit)
        return;
    // Set before accept, because accept goes through done and Execute reads Result only after exec
    // returns.
    m_result = ManagerConsoleResult::EndProgram;
    accept();
}

void ManagerConsole::done(int result) {
    // accept and reject both end here, so the switch is saved once for every way of closing.
    services::WorkstationSettings.ShowKeyboard = ckShowKeyboard->isChecked();
    // A setting that cannot be written is told; the console closes all the same.
    ui::Guarded(QStringLiteral("workstation settings"), [] { services::SetWorkstationSettings(); });
    QDialog::done(result);
}

// Builds the console on the main data module's connection and clock, fills the owner's screen and
// blocks in exec; the result stays Stay unless Exit Program was authorised.
ManagerConsoleResult ManagerConsole::Execute(QWidget* owner) {
    services::DataModule& dm = *services::DataModuleMain;
    ManagerConsole console(owner, dm, dm.GetDataConnection(), dm.Clock());
    ui::FillTheScreen(console, owner);
    console.exec();
    return console.Result();
}

} // namespace console
