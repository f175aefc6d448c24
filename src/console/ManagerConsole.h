#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "services/ExitProgram.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace services {
class DataModule;
}
namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace console {

// How the manager console ended: the program goes on, or it is to end.
enum class ManagerConsoleResult { Stay, EndProgram };

// "Manager Console": the business day, the wait-list, reservation and table figures as they were when it
// opened or was last refreshed, "Reset All Tables" at the end of the day, the workstation's touch keyboard
// switch (saved whenever the console closes) and "Exit Program".
class ManagerConsole : public QDialog {
    Q_OBJECT
public:
    static ManagerConsoleResult Execute(QWidget* owner);

    // The signed-in user, permissions and audit trail of the data module; the figures and the reset on the
    // connection and by the clock.
    ManagerConsole(QWidget* owner, services::DataModule& dataModule, db::Connection& connection,
                   core::ServerClock& clock);

    ManagerConsoleResult Result() const { return m_result; }

    // Reads every figure again and shows it.
    void GetStatistics();
    void sbTillsAndBanksClick(); // "Reset All Tables"
    void sbExitProgramClick();

    // Asks a manager to authorise leaving the program: the override dialog unless a test answers.
    services::ManagerOverrideAsk ManagerOverride;

    ui::Panel* panelTop;
    QLabel* labBusinessDay;
    ui::RoundedButton* sbTillsAndBanks;
    ui::RoundedButton* sbRefresh;
    QGroupBox* gbLists;
    QLabel* labWaitingParties;
    QLabel* labWaitingGuests;
    QLabel* labResPartiesWaiting;
    QLabel* labResGuestsWaiting;
    QLabel* labTotPartiesWaiting;
    QLabel* labTotGuestsWaiting;
    QLabel* labLongestWait;
    QLabel* labShortestWait;
    QLabel* labAvgWait;
    QGroupBox* gbTables;
    QLabel* labOccupied;
    QLabel* labOpen;
    QLabel* labHolding;
    QLabel* labClosed;
    QLabel* labTotal;
    QLabel* labAverageTurnTitle;
    QLabel* labAvgVarTurn;
    QLabel* labAvgDayTurn;
    QLabel* labTotGuests;
    QLabel* labTotalSeats;
    QCheckBox* ckShowKeyboard;
    ui::Panel* panelBottom;
    ui::RoundedButton* sbExitProgram;
    ui::RoundedButton* sbClose;

    // Every close saves the keyboard switch into the workstation settings.
    void done(int result) override;

private:
    void BuildLists(QWidget* body);
    void BuildTables(QWidget* body);

    services::DataModule& m_dataModule;
    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QDate m_currentBusinessDay;
    ManagerConsoleResult m_result = ManagerConsoleResult::Stay;
};

} // namespace console
