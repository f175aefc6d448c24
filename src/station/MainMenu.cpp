/*
 * Builds the borderless main menu by hand and then drives it with two timers. FormCreate runs the
 * start-up steps, then starts a 30-second clock refresh and a 500 ms timer whose handler stops it
 * and opens the PIN pad. Buttons open the screens given in MainMenuScreens, launch the time clock
 * or ask for sign-in again, each risky step wrapped in ui::Guarded. Every close passes through
 * closeEvent, which asks for the exit permission unless EndProgram set m_ending, and removes the
 * running marker when the close is accepted.
 */
#include "station/MainMenu.h"
#include "ui/Fonts.h"

#include "core/VersionInfo.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolders.h"
#include "services/DataModule.h"
#include "services/LocaleFormats.h"
#include "services/Permissions.h"
#include "services/UserMessages.h"
#include "services/WorkstationSettings.h"
#include "station/StartUp.h"
#include "touch/GlossyButton.h"
#include "touch/ManagerOverride.h"
#include "touch/Numberpad.h"
#include "touch/NumberpadRules.h"
#include "touch/TouchPanel.h"
#include "ui/ActionGuard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace station {
namespace {

// Pixel heights of the top and bottom bars and the header's place, applied by FormResize on every
// resize.
constexpr int kTopBarHeight = 74;
constexpr int kBottomBarHeight = 35;
constexpr int kHeaderTop = 84;
constexpr int kHeaderHeight = 44;
const QColor kBarColor(0x33, 0x33, 0x33);

// Every label on the dark bars comes from this helper, so all of them show white text.
QLabel* whiteLabel(QWidget* parent, const QFont& labelFont) {
    auto* label = new QLabel(parent);
    label->setFont(labelFont);
    label->setStyleSheet(QStringLiteral("color: white"));
    return label;
}

touch::TouchPanel* panel(QWidget* parent, const QColor& fill, int rounding) {
    auto* p = new touch::TouchPanel(parent);
    p->SetFillColor(fill);
    p->SetRounding(rounding);
    return p;
}

} // namespace

MainMenu::MainMenu(StartUp& startUp, platform::ProcessLauncher& launcher, MainMenuScreens screens,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_startUp(startUp), m_launcher(launcher),
      m_screens(std::move(screens)) {
    setWindowTitle(QStringLiteral("Orvanta"));
    // Only a starting size: FormResize places the panels again whenever the window is resized.
    resize(968, 636);

    // The wallpaper panel fills the window and parents every other panel.
    WallPaperMain = panel(this, QColor(0x99, 0x99, 0x99), 10);
    WallPaperMain->SetBorderColor(kBarColor);

    // Alpha 170 lets the wallpaper show through the header and button panels.
    panelHeader = panel(WallPaperMain, QColor(0x33, 0x33, 0x33, 170), 10);
    labHomeMenu = whiteLabel(panelHeader, ui::PixelFont(QStringLiteral("Arial"), 24, true));
    labHomeMenu->setText(QStringLiteral("Table and Guest Management"));
    labHomeMenu->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(panelHeader))->addWidget(labHomeMenu);

    panelButtons = panel(WallPaperMain, QColor(0x33, 0x33, 0x33, 170), 10);
    // The button panel keeps this fixed size, and FormResize only moves it. The button rectangles
    // below are in its coordinates.
    panelButtons->resize(659, 414);
    const auto menuButton = [this](const QString& caption, const QRect& where) {
        auto* button = new touch::GlossyButton(caption, panelButtons);
        button->setGeometry(where);
        return button;
    };
    // Two full rows of 464 pixels, then two rows of pairs (227 + 11 gap + 226 = 464). All start at
    // x 98 and lie 85 pixels apart (y 53, 138, 223, 308).
    sbTabMan = menuButton(QStringLiteral("Wait List and Reservations"), QRect(98, 53, 464, 76));
    sbTables = menuButton(QStringLiteral("Tables"), QRect(98, 138, 464, 76));
    sbLogin = menuButton(QStringLiteral("Log Out"), QRect(98, 223, 227, 76));
    sbManager = menuButton(QStringLiteral("Manager"), QRect(336, 223, 226, 76));
    sbTimeClock = menuButton(QStringLiteral("Time Clock"), QRect(98, 308, 227, 76));
    sbExit = menuButton(QStringLiteral("Exit"), QRect(336, 308, 226, 76));
    // A button whose screen callback was not given stays disabled, so its empty callback is never
    // called.
    sbTabMan->setEnabled(bool(m_screens.WaitListScreen));
    sbTables->setEnabled(bool(m_screens.FloorPlanScreen));
    // ShowSignedInUser enables Manager only for a user allowed into the console.
    sbManager->setEnabled(false);

    panelTop = panel(WallPaperMain, kBarColor, 0);
    labDate = whiteLabel(panelTop, ui::PixelFont(QStringLiteral("Calibri"), 24, true));
    labTime = whiteLabel(panelTop, ui::PixelFont(QStringLiteral("Calibri"), 24, true));
    labProduct = whiteLabel(panelTop, ui::PixelFont(QStringLiteral("Arial"), 30, true));
    labProduct->setText(QStringLiteral("Orvanta"));
    auto* clock = new QVBoxLayout;
    clock->setSpacing(0);
    clock->addWidget(labDate);
    clock->addWidget(labTime);
    auto* top = new QHBoxLayout(panelTop);
    top->setContentsMargins(16, 4, 24, 4);
    top->addLayout(clock);
    top->addStretch();
    top->addWidget(labProduct);

    panelBottom = panel(WallPaperMain, kBarColor, 0);
    labCopyright = whiteLabel(panelBottom, ui::PixelFont(QStringLiteral("Arial"), 13, false));
    labVersion = whiteLabel(panelBottom, ui::PixelFont(QStringLiteral("Arial"), 13, false));
    labVersion->setText(QStringLiteral("Version X"));
    labUser = whiteLabel(panelBottom, ui::PixelFont(QStringLiteral("Calibri"), 21, true));
    labUser->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->setContentsMargins(16, 0, 16, 0);
    bottom->setSpacing(24);
    bottom->addWidget(labCopyright);
    bottom->addWidget(labVersion);
    bottom->addStretch();
    bottom->addWidget(labUser);
    // The two labels react to clicks through eventFilter, since QLabel has no clicked signal.
    labCopyright->installEventFilter(this);
    labVersion->installEventFilter(this);

    TimerLogin = new QTimer(this);
    // This delay lets the menu appear before the first PIN pad. TimerLoginTimer stops the timer at
    // its first timeout.
    TimerLogin->setInterval(500);
    TimerUpdateTime = new QTimer(this);
    // The date and time refresh every 30 s, so the minute shown lags by at most that.
    TimerUpdateTime->setInterval(30000);

    // closeEvent passes this callback on, so replacing it changes how a manager authorises
    // leaving.
    ManagerOverride = [this](int operation, QString& managerID, QString& managerName) {
        return touch::ManagerOverride::Execute(this, operation, managerID, managerName, QString());
    };

    connect(sbTabMan, &QAbstractButton::clicked, this, &MainMenu::sbTabManClick);
    connect(sbTables, &QAbstractButton::clicked, this, &MainMenu::sbTablesClick);
    connect(sbLogin, &QAbstractButton::clicked, this, &MainMenu::sbLoginClick);
    connect(sbManager, &QAbstractButton::clicked, this, &MainMenu::sbManagerClick);
    connect(sbTimeClock, &QAbstractButton::clicked, this, &MainMenu::sbTimeClockClick);
    connect(sbExit, &QAbstractButton::clicked, this, &MainMenu::sbExitClick);
    connect(TimerLogin, &QTimer::timeout, this, &MainMenu::TimerLoginTimer);
    connect(TimerUpdateTime, &QTimer::timeout, this, &MainMenu::TimerUpdateTimeTimer);
    // The panels exist only now, after the resize above, so they are laid out once here.
    FormResize();
}

bool MainMenu::FormCreate() {
    labUser->clear();
    // The data module must start first, because the settings and the marker check read it.
    if (!m_startUp.StartDataModule(this))
        return false;
    // Without its database the station cannot work safely: a database error ends the program. What only
    // dresses the screen falls back to its default and is told once.
    QStringList warnings;
    // If this step fails, started is false and FormCreate returns false without starting the
    // timers.
    const bool started = ui::Guarded(QStringLiteral("start-up"), [this, &warnings] {
        const StartUpFindings found = m_startUp.LoadSettings(this);
        WallPaperMain->SetPicture(found.Wallpaper);
        sbTimeClock->setVisible(found.TimeClockPresent);
        sbExit->setVisible(found.ExitVisible);
        m_showShutDownMsg = found.ShowShutDownMsg;
        labCopyright->setText(found.Copyright);
        labVersion->setText(found.Version);
        // Must follow the visibility changes above, because it reads which of Exit and Time Clock
        // are hidden.
        SetPlaceOfMenuButtons();
        UpdateDateTime();
        // The marker's warning joins the settings warnings so that every warning appears in a
        // single dialog.
        warnings = found.Warnings + m_startUp.CheckRunningMarker(m_showShutDownMsg);
    });
    if (!started)
        return false;
    if (!warnings.isEmpty())
        services::showDialog(services::DialogKind::Warning,
                             QStringLiteral("The station started with default values in place of these:\n") +
                                 warnings.join(QLatin1Char('\n')));
    // The timers start only after a successful start-up, so sign-in is never asked on a menu that
    // failed.
    TimerUpdateTime->start();
    TimerLogin->start();
    return true;
}

void MainMenu::SetPlaceOfMenuButtons() {
    // With Time Clock hidden, Exit takes its place: x 98 and the full width of 464, so the last
    // row shows one wide button.
    if (!sbExit->isHidden() && sbTimeClock->isHidden())
        sbExit->setGeometry(sbTimeClock->x(), sbExit->y(), 464, sbExit->height());
}

void MainMenu::UpdateDateTime() {
    // One reading for both labels: two could fall on either side of midnight.
    const QDateTime now = services::GetServerDateTime();
    labDate->setText(services::FormatDateTime(QStringLiteral("dddd ") + services::MyLongDateFormat, now));
    labTime->setText(services::FormatDateTime(QStringLiteral("t"), now));
}

void MainMenu::TimerUpdateTimeTimer() {
    // Paused while an error is shown, so that a lost server does not stack one box on another.
    TimerUpdateTime->stop();
    ui::Guarded(QStringLiteral("date and time"), [this] { UpdateDateTime(); });
    TimerUpdateTime->start();
}

void MainMenu::TimerLoginTimer() {
    // Stopping first makes the timer fire once; later sign-ins come from the buttons.
    TimerLogin->stop();
    DoUserLogin();
}

void MainMenu::DoUserLogin() {
    // The old user's name and Manager button are cleared before asking, so the previous user's
    // rights are not shown while the PIN pad is open.
    labUser->clear();
    sbManager->setEnabled(false);
    bool signedIn = false;
    const bool asked = ui::Guarded(QStringLiteral("sign-in"), [this, &signedIn] {
        int value = 0;
        signedIn =
            touch::Numberpad::Execute(this, value, QStringLiteral("Enter PIN"), touch::kSignInMode, true);
        if (signedIn)
            ShowSignedInUser();
    });
    // Nobody signed in: the menu must not stay usable.
    if (!asked || !signedIn)
        EndProgram();
}

void MainMenu::ShowSignedInUser() {
    labUser->setText(QStringLiteral("User: ") + services::DataModuleMain->UserName());
    // Manager needs both a console callback and the kManagerConsole permission of the signed-in
    // user.
    sbManager->setEnabled(m_screens.ManagerConsole && services::DataModuleMain->CanUserDoOperation(
                                                          services::operations::kManagerConsole));
}

void MainMenu::sbTabManClick() {
    ui::Guarded(QStringLiteral("wait list"), [this] { m_screens.WaitListScreen(this); });
}

void MainMenu::sbTablesClick() {
    ui::Guarded(QStringLiteral("floor plan"), [this] { m_screens.FloorPlanScreen(this); });
}

void MainMenu::sbLoginClick() {
    DoUserLogin();
}

void MainMenu::sbManagerClick() {
    int result = 0;
    // When the console step fails, the method returns and sign-in is not asked again.
    if (!ui::Guarded(QStringLiteral("manager console"),
                     [this, &result] { result = m_screens.ManagerConsole(this); }))
        return;
    // A console result of 1 ends the program without the exit check. Any other result asks the
    // next user to sign in when LoginEachTime is set.
    if (result == 1)
        EndProgram();
    else if (services::WorkstationSettings.LoginEachTime)
        DoUserLogin();
}

void MainMenu::sbTimeClockClick() {
    // The hidden check keeps a direct call of this slot from launching a time clock the start-up
    // did not find.
    if (!sbTimeClock->isHidden()) {
        // A time clock that does not start is not reported.
        m_launcher.startDetached(
            platform::siblingProgram(QStringLiteral("OVTTimeClock.exe"), m_startUp.Places().ProgramFolder),
            {}, nullptr);
    }
    // Sign-in is asked again whether or not the time clock started.
    if (services::WorkstationSettings.LoginEachTime)
        DoUserLogin();
}

void MainMenu::sbExitClick() {
    close(); // closeEvent asks for the permission or a manager
}

void MainMenu::EndProgram() {
    // Must be set before close(), because closeEvent reads it to skip the permission check.
    m_ending = true;
    close();
}

void MainMenu::labVersionClick() {
    labVersion->setText(QStringLiteral("File Version: ") + QString::fromLatin1(core::version::kFileVersion));
}

void MainMenu::labCopyrightClick() {
    labVersion->setText(QStringLiteral(" Server Name: ") + services::DataModuleMain->ServerName());
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    // Example: a double click on the version label brings press, release, double click, release.
    // The first release shows the file version, and the double click shows the server name. The
    // flag then swallows the last release, so the server name stays.
    if (watched == labVersion && event->type() == QEvent::MouseButtonDblClick) {
        // The release that ends a double click is no click of its own.
        m_ignoreNextVersionClick = true;
        labCopyrightClick();
        return true;
    }
    // Returning true consumes the release, so the label does nothing more with it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == labCopyright) {
            labCopyrightClick();
            return true;
        }
        if (watched == labVersion) {
            if (!m_ignoreNextVersionClick)
                labVersionClick();
            m_ignoreNextVersionClick = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void MainMenu::FormResize() {
    // Example at 968 × 636: the bottom bar sits at y 601. The button panel moves to ((968 − 659) /
    // 2, (636 − 414) / 2 + 12) = (154, 123), and the header spans 659 pixels from x 154 at y 84.
    WallPaperMain->setGeometry(rect());
    panelTop->setGeometry(0, 0, width(), kTopBarHeight);
    panelBottom->setGeometry(0, height() - kBottomBarHeight, width(), kBottomBarHeight);
    panelButtons->move((width() - panelButtons->width()) / 2, (height() - panelButtons->height()) / 2 + 12);
    panelHeader->setGeometry(panelButtons->x(), kHeaderTop, panelButtons->width(), kHeaderHeight);
}

void MainMenu::closeEvent(QCloseEvent* event) {
    // A close the menu has not decided on (Exit, or the window system's close such as Alt+F4) needs the
    // permission or a manager, as Exit does.
    if (!m_ending) {
        bool mayExit = false;
        // If the permission check itself fails, mayExit stays false and the window stays open.
        ui::Guarded(QStringLiteral("staff permissions"), [this, &mayExit] {
            mayExit = services::MayExitProgram(*services::DataModuleMain, ManagerOverride,
                                               services::kMainMenuExitWords);
        });
        if (!mayExit) {
            event->ignore();
            return;
        }
    }
    // Both paths reach this line: an approved close or EndProgram. Removing the marker tells the
    // next start that this run ended properly.
    m_startUp.RemoveRunningMarker();
    event->accept();
}

} // namespace station
