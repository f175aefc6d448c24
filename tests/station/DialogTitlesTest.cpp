/*
 * Checks that every window which sets a title also shows that title inside itself on a visible
 * label, or shows its own words for what it is. The test starts the station, then builds each
 * window from the data module's connection and clock and a few small data objects. It shows each
 * window in turn, searches its labels with ShownInside, and hides it again. A scan of every .cpp
 * file under the source tree's src folder then fails for any file that calls setWindowTitle but is
 * not in the window list, so a new titled window must be added there.
 */
#include "StationFixture.h"
#include "console/ManagerConsole.h"
#include "console/ResetAllDialog.h"
#include "customers/CustomerLookupDialog.h"
#include "customers/PhoneNumbersDialog.h"
#include "customers/SearchTextPrompt.h"
#include "data/CallerIdLines.h"
#include "data/Customers.h"
#include "discovery/DiscoveryWindow.h"
#include "floorplan/FindPartyDialog.h"
#include "floorplan/FloorStatisticsDialog.h"
#include "floorplan/HoldListDialog.h"
#include "floorplan/PartyEntry.h"
#include "floorplan/PickPartyDialog.h"
#include "floorplan/SeatedTableDialog.h"
#include "floorplan/TableChoices.h"
#include "floorplan/TableLegendDialog.h"
#include "floorplan/WaitAndResOptionsDialog.h"
#include "reservations/ReservationEntryDialog.h"
#include "services/DataModule.h"
#include "services/ServerSettingsFile.h"
#include "stations/StaffPicker.h"
#include "stations/StationSettingsScreen.h"
#include "stations/StationTemplatesScreen.h"
#include "stations/TemplateNameDialog.h"
#include "support/DiscoveryFakes.h"
#include "touch/CodePad.h"
#include "touch/DateTimeEntry.h"
#include "touch/HoldTimeEntry.h"
#include "touch/ManagerOverride.h"
#include "touch/Numberpad.h"
#include "touch/PadField.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/TouchKeyboard.h"
#include "ui/BigMessage.h"
#include "waitlist/WaitAndResLegend.h"
#include "waitlist/WaitAndResStatistics.h"
#include "waitlist/WaitEntryDialog.h"
#include "waitlist/WaitListScreen.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

namespace {

// The text as the window shows it inside, on a label of its own within the window.
bool ShownInside(QWidget& window, const QString& text) {
    // A label counts only when it is visible within the window, its trimmed text equals the text
    // exactly, and its whole rectangle, mapped into the window's coordinates, lies inside the
    // window. A label pushed partly outside does not count.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QRect where(label->mapTo(&window, QPoint()), label->size());
        if (label->isVisibleTo(&window) && label->text().trimmed() == text && window.rect().contains(where))
            return true;
    }
    return false;
}

// The source files that give a window a title.
QSet<QString> FilesSettingTitles() {
    QSet<QString> files;
    // The source folder macro and "/src" are joined into one string literal at compile time.
    const QString sources = QStringLiteral(OVT_SOURCE_DIR "/src");
    QDirIterator it(sources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A plain byte search, so any mention of the call in a file makes that file count. Paths
        // are kept relative to src so that they match the source names in the window list.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("setWindowTitle("))
            files << QDir(sources).relativeFilePath(path);
    }
    return files;
}

} // namespace

// Without a window manager no title bar shows a window's title: every window that sets one shows it inside.
// A few say what they are in their own words instead, and the message box's title names only its kind, which
// its text and buttons already tell.
TEST_F(StationTest, EveryWindowWithATitleShowsItInside) {
    auto menu = start();
    ASSERT_NE(menu, nullptr);
    services::DataModule& dm = *services::DataModuleMain;
    db::Connection& connection = dm.GetDataConnection();
    core::ServerClock& clock = dm.Clock();
    const tables::TableDialogContext context{connection, clock, QStringLiteral("100")};
    const stations::StationSettingsContext stations{connection, clock, QStringLiteral("100"),
                                                    clock.serverNow().date(), places.RegistryFile};
    data::Customers customers(connection);
    data::CallerIdLines lines(connection);
    data::WaitList waitList(connection, clock);
    data::Reservations book(connection);
    QLineEdit edit;
    // Bound to a line edit, this gives CodePad and TouchKeyboard the field that they take.
    touch::PadField* field = touch::PadField::Bind(&edit);
    services::ServerSettingsFile settings(services::kAppCode, dir.path());
    testsupport::FakeResponder responder;
    // The search runs on loopback with a fake responder and timer, so building its window reaches
    // no real network.
    discovery::Search search(
        services::kAppCode, false, false, settings,
        testsupport::loopbackDiscovery(responder, std::make_shared<testsupport::FakeCycleTimer>()));

    // source is matched against the files found by the scan. A null make marks the file as walked
    // without building a window.
    struct Window {
        const char* source;
        std::function<QWidget*()> make;
        QString shownInstead = {}; // the window's own words for what it is, in place of its title
    };
    // Deletes each window made here when the test ends. The main menu is not added, because menu
    // already holds it.
    std::vector<std::unique_ptr<QWidget>> owned;
    const auto made = [&owned](QWidget* window) {
        owned.emplace_back(window);
        return window;
    };
    const Window windows[] = {
        {"console/ResetAllDialog.cpp", [&] { return made(new console::ResetAllDialog(nullptr)); }},
        {"console/ManagerConsole.cpp",
         [&] { return made(new console::ManagerConsole(nullptr, dm, connection, clock)); },
         QStringLiteral("Manager Console")},
        {"station/MainMenu.cpp", [&] { return static_cast<QWidget*>(menu.get()); }},
        {"waitlist/WaitListScreen.cpp",
         [&] { return made(new waitlist::WaitListScreen(nullptr, connection, clock, {})); },
         QStringLiteral("Wait List")},
        {"waitlist/WaitAndResStatistics.cpp",
         [&] { return made(new waitlist::WaitAndResStatistics(nullptr, connection, clock)); }},
        {"waitlist/WaitAndResLegend.cpp",
         [&] { return made(new waitlist::WaitAndResLegend(nullptr, connection)); }},
        {"reservations/PartyEntryDialog.cpp",
         [&] {
             // Both entry dialogs share one source file, so each is built and checked while the
             // walked set holds that file once.
             return made(new waitlist::WaitEntryDialog(nullptr, waitList, QStringLiteral("100"), {}, true));
         }},
        {"reservations/PartyEntryDialog.cpp",
         [&] {
             return made(new reservations::ReservationEntryDialog(nullptr, book, clock, QStringLiteral("100"),
                                                                  {}, true, 4));
         }},
        {"floorplan/FindPartyDialog.cpp",
         [&] { return made(new floorplan::FindPartyDialog(nullptr, context)); }},
        {"floorplan/FloorStatisticsDialog.cpp",
         [&] { return made(new floorplan::FloorStatisticsDialog(nullptr, context)); }},
        {"stations/StaffPicker.cpp",
         [&] { return made(new stations::StaffPicker(nullptr, connection, places.RegistryFile)); }},
        {"stations/StationSettingsScreen.cpp",
         [&] { return made(new stations::StationSettingsScreen(nullptr, stations, 0)); }},
        {"stations/StationTemplatesScreen.cpp",
         [&] { return made(new stations::StationTemplatesScreen(nullptr, context)); }},
        {"stations/TemplateNameDialog.cpp",
         [&] {
             return made(new stations::TemplateNameDialog(nullptr, [](const QString&) { return false; }));
         }},
        {"floorplan/TableLegendDialog.cpp", [&] { return made(new floorplan::TableLegendDialog(nullptr)); }},
        {"floorplan/TableChoices.cpp",
         [&] { return made(new floorplan::MovePartyDialog(nullptr, QStringLiteral("Wait List"))); }},
        {"floorplan/PartyEntry.cpp",
         [&] {
             return made(new floorplan::PartyEntry(nullptr, context, {}, QStringLiteral("Front"), 0,
                                                   [](const QString&) { return tables::ShownParty(); }));
         }},
        {"floorplan/WaitAndResOptionsDialog.cpp",
         [&] { return made(new floorplan::WaitAndResOptionsDialog(nullptr, connection)); }},
        {"floorplan/PickPartyDialog.cpp",
         [&] { return made(new floorplan::PickPartyDialog(nullptr, context, QStringLiteral("12"))); }},
        {"floorplan/SeatedTableDialog.cpp",
         [&] {
             data::PartyRow party;
             party.tableCode = QStringLiteral("12");
             return made(
                 new floorplan::SeatedTableDialog(nullptr, context, {}, party, 0, clock.serverNow().date()));
         }},
        {"floorplan/HoldListDialog.cpp",
         [&] { return made(new floorplan::HoldListDialog(nullptr, context, QStringLiteral("12"), {})); }},
        {"customers/SearchTextPrompt.cpp",
         [&] { return made(new customers::SearchTextPrompt(nullptr, QString())); }},
        {"customers/PhoneNumbersDialog.cpp",
         [&] {
             return made(new customers::PhoneNumbersDialog(nullptr, customers, clock, QStringLiteral("1"),
                                                           QStringLiteral("Ann"), {}));
         }},
        {"customers/CustomerLookupDialog.cpp",
         [&] { return made(new customers::CustomerLookupDialog(nullptr, customers, lines, clock, {})); }},
        {"discovery/DiscoveryWindow.cpp", [&] { return made(new discovery::DiscoveryWindow(search)); }},
        {"touch/Numberpad.cpp", [&] { return made(new touch::Numberpad(nullptr)); }},
        {"touch/CodePad.cpp", [&] { return made(new touch::CodePad(nullptr, field, false)); }},
        {"touch/TouchKeyboard.cpp",
         [&] { return made(new touch::TouchKeyboard(nullptr, field, false, false)); }},
        {"touch/DateTimeEntry.cpp", [&] { return made(new touch::DateTimeEntry(nullptr)); }},
        {"touch/HoldTimeEntry.cpp", [&] { return made(new touch::HoldTimeEntry(nullptr)); }},
        {"touch/PromiseTimeEntry.cpp", [&] { return made(new touch::PromiseTimeEntry(nullptr)); }},
        {"touch/ManagerOverride.cpp",
         [&] { return made(new touch::ManagerOverride(nullptr, 11, QString())); }},
        {"ui/BigMessage.cpp", nullptr},
    };

    QSet<QString> walked;
    for (const Window& w : windows) {
        walked << QString::fromLatin1(w.source);
        if (!w.make)
            continue;
        // Each window is built only when the walk reaches it, after the one before has been
        // hidden.
        QWidget* window = w.make();
        // Shown before the check, because ShownInside accepts only labels that are visible to the
        // window.
        window->show();
        const QString title = window->windowTitle();
        // The first window without a title stops the whole test.
        ASSERT_FALSE(title.isEmpty()) << w.source;
        // For windows that name themselves in their own words, such as the manager console, those
        // words are searched in place of the title.
        const QString shown = w.shownInstead.isEmpty() ? title : w.shownInstead;
        EXPECT_TRUE(ShownInside(*window, shown)) << w.source << ": " << title.toStdString();
        window->hide();
    }
    // Every file that sets a title is walked, so that a new window cannot be left out.
    for (const QString& file : FilesSettingTitles())
        EXPECT_TRUE(walked.contains(file)) << file.toStdString() << " sets a title and is not walked";
}
