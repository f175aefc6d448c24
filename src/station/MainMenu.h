#pragma once

#include "services/ExitProgram.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace platform {
class ProcessLauncher;
}
namespace touch {
class TouchPanel;
class GlossyButton;
} // namespace touch

namespace station {

class StartUp;

// The screens the main menu opens. A screen not given leaves its button disabled.
struct MainMenuScreens {
    std::function<void(QWidget* owner)> WaitListScreen;  // the wait list and reservations
    std::function<void(QWidget* owner)> FloorPlanScreen; // the floor plan, browsing
    std::function<int(QWidget* owner)> ManagerConsole;   // 1: the program ends
};

// The main menu "Table and Guest Management": borderless and maximised, the server's date and time, the
// signed-in user and the six menu buttons. Closing it ends the program.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(StartUp& startUp, platform::ProcessLauncher& launcher, MainMenuScreens screens = {},
             QWidget* parent = nullptr);

    // The start-up sequence. False, after the reason has been shown, when the program must end.
    bool FormCreate();
    // Signs the user out and the next one in; the program ends when nobody can sign in.
    void DoUserLogin();
    // The signed-in user's name and the Manager button by the user's permission.
    void ShowSignedInUser();
    void UpdateDateTime();
    void SetPlaceOfMenuButtons();
    // Closes the menu, which ends the program, without asking: the caller has decided that it ends.
    void EndProgram();

    // Asks a manager to authorise leaving the program: the override dialog unless a test answers.
    services::ManagerOverrideAsk ManagerOverride;

    touch::TouchPanel* WallPaperMain;
    touch::TouchPanel* panelTop;
    touch::TouchPanel* panelBottom;
    touch::TouchPanel* panelHeader;
    touch::TouchPanel* panelButtons;
    QLabel* labHomeMenu;
    QLabel* labProduct;
    QLabel* labDate;
    QLabel* labTime;
    QLabel* labCopyright;
    QLabel* labVersion;
    QLabel* labUser;
    touch::GlossyButton* sbTabMan;
    touch::GlossyButton* sbTables;
    touch::GlossyButton* sbLogin;
    touch::GlossyButton* sbManager;
    touch::GlossyButton* sbTimeClock;
    touch::GlossyButton* sbExit;
    QTimer* TimerLogin;
    QTimer* TimerUpdateTime;

    void sbTabManClick();
    void sbTablesClick();
    void sbLoginClick();
    void sbManagerClick();
    void sbTimeClockClick();
    void sbExitClick();
    void labVersionClick();
    void labCopyrightClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormResize();
    void TimerLoginTimer();
    void TimerUpdateTimeTimer();

    StartUp& m_startUp;
    platform::ProcessLauncher& m_launcher;
    MainMenuScreens m_screens;
    bool m_showShutDownMsg = false;
    bool m_ignoreNextVersionClick = false;
    bool m_ending = false; // EndProgram closes the menu: no rule to ask
};

} // namespace station
