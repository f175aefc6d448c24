/*
 * Tests the station settings screen and the staff picker on top of FloorPlanTest, instantiated
 * through OVT_INSTANTIATE_ENGINES. SetUp adds a room and three stations and gives two of them
 * last-seated times. Helpers add staff and departments, read the grid as description|server|last
 * seated rows, read a station's columns and read the sort order saved in a per-test registry file.
 * The tests cover the saved sort order and how it is read back, cell colours, and storing or
 * clearing a station's server. They also cover the picker's department memory, opening and closing
 * a station's tables with confirmations, and the station StationSettingsScreen::Execute returns.
 * The plain TEST cases use no database.
 */
#include "platform/RegistryKey.h"
#include "stations/StaffPicker.h"
#include "stations/StationSettingsScreen.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "ui/RoundedButton.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace stations;
using namespace floorplantest;

namespace {
// The key the tests write directly, to store values the normal setter would never write.
const QString kOrderKey = QStringLiteral("\\Software\\Orvanta\\Ridod Irazeruzez");
const QString kOrvantaKey = QStringLiteral("\\Software\\Orvanta");
} // namespace

// Three stations, numbered in the order they were set up: "Patio" without a colour or a server, "Bar" dark
// and "Main" light, each last seated at a different time.
class StationSettingsTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        // Patio is added first, Bar second and Main third; listed by number they appear in that
        // order, which the tests rely on.
        room(1, QStringLiteral("Main"), 0);
        patio = station(QStringLiteral("Patio"), {}, {}, 0);
        bar = station(QStringLiteral("Bar"), QStringLiteral("202"), QStringLiteral("Sofia"), 0x402010);
        main = station(QStringLiteral("Main"), QStringLiteral("201"), QStringLiteral("Marc"), 0xE0F0FF);
        // Patio gets no last-seated time, so it shows an empty cell and sorts first by last
        // seated.
        lastSeated(bar, at(19, 10));
        lastSeated(main, at(18, 45));
    }

    void lastSeated(int number, const QDateTime& when) {
        db::execute(conn(),
                    QStringLiteral("UPDATE \"ServerStation\" SET \"Last Seated\" = :t WHERE \"Number\" = :n"),
                    {{QStringLiteral(":t"), when}, {QStringLiteral(":n"), number}});
    }
    void member(const QString& code, const QString& first, const QString& last, const QString& nickname,
                const QString& department, const QString& status = QStringLiteral("Full Time"),
                const QString& department3 = {}) {
        db::insertRow(conn(), QStringLiteral("Staff"),
                      {{QStringLiteral("Code"), code},
                       {QStringLiteral("First Name"), first},
                       {QStringLiteral("Last Name"), last},
                       {QStringLiteral("Nickname"), nickname},
                       {QStringLiteral("Department"), department},
                       {QStringLiteral("Department 3"), department3},
                       {QStringLiteral("Status"), status}});
    }
    void department(const QString& description) {
        db::insertRow(conn(), QStringLiteral("Department"), {{QStringLiteral("Description"), description}});
    }
    // Every screen gets the test connection, the fixture's clock, user code 100, kToday and the
    // per-test registry file.
    StationSettingsContext context() { return {conn(), clock, QStringLiteral("100"), kToday, registryFile}; }
    QStringList shown(const StationSettingsScreen& form) {
        QStringList rows;
        // Reads rows in the order the grid shows them, joining the three visible columns with '|';
        // a station without a server or time gives empty fields, as in "Patio||".
        for (int row = 0; row < form.gridServerStation->rowCount(); ++row)
            rows << form.gridServerStation->item(row, scDescription)->text() + QLatin1Char('|') +
                        form.gridServerStation->item(row, scServerName)->text() + QLatin1Char('|') +
                        form.gridServerStation->item(row, scLastSeated)->text();
        return rows;
    }
    QVariant stationColumn(int number, const char* column) {
        return columnOf(QStringLiteral("ServerStation"), QString::fromLatin1(column),
                        QStringLiteral("Number"), number);
    }
    int savedOrder() {
        platform::RegistryKey registry(registryFile);
        // -1 tells a key never written apart from a saved 0.
        if (!registry.OpenKeyReadOnly(kOrderKey))
            return -1;
        return registry.ReadInteger(QStringLiteral("Server Station Order"));
    }

    int patio = 0;
    int bar = 0;
    int main = 0;
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir already exists when this path is built.
    QString registryFile = dir.filePath(QStringLiteral("CurrentUser.ini"));
    testsupport::BigMessageRecorder messages;
};

TEST_P(StationSettingsTest, ListsInTheOrderSavedAndKeepsTheOrderInForce) {
    {
        StationSettingsScreen form(nullptr, context(), 0);
        EXPECT_EQ(form.Order(), StationOrder::Description); // nothing saved yet
        EXPECT_EQ(shown(form), (QStringList{QStringLiteral("Bar|Sofia|7:10 pm"),
                                            QStringLiteral("Main|Marc|6:45 pm"), QStringLiteral("Patio||")}));
        // Sorting by last seated: Patio without a time first, then 6:45 pm before 7:10 pm.
        form.gridServerStationTitleClick(scLastSeated); // never seated first
        EXPECT_EQ(shown(form).join(QLatin1Char(',')),
                  QStringLiteral("Patio||,Main|Marc|6:45 pm,Bar|Sofia|7:10 pm"));
        form.gridServerStationTitleClick(scServerName);
        EXPECT_EQ(form.CurrentStation()->number, bar); // the selection follows its station
        form.btnCloseClick();
    }
    // Closing saved the order in force; server-name order is stored as 2.
    EXPECT_EQ(savedOrder(), 2);
    {
        StationSettingsScreen form(nullptr, context(), 0);
        EXPECT_EQ(form.Order(), StationOrder::ServerName);
        // Server-name order puts Patio, with no server, first, and the selection starts there.
        EXPECT_EQ(form.Listed().front().number, patio);
        EXPECT_EQ(form.CurrentStation()->number, patio);
    }
    // From "Assign Next Station": by number, on the station assigned last; that order is saved as 0, which
    // the next opening ignores.
    {
        StationSettingsScreen form(nullptr, context(), bar);
        EXPECT_EQ(form.Order(), StationOrder::Number);
        EXPECT_EQ(form.Listed().front().number, patio);
        EXPECT_EQ(form.CurrentStation()->number, bar);
        // By number Bar is the second station, so row 1.
        EXPECT_EQ(form.gridServerStation->currentRow(), 1);
        form.btnCloseClick();
    }
    EXPECT_EQ(savedOrder(), 0);
    StationSettingsScreen form(nullptr, context(), 0);
    // A saved 0 gives the same order as nothing saved.
    EXPECT_EQ(form.Order(), StationOrder::Description);
}

// Each case writes into a fresh registry file; only a valid saved order other than number order
// survives the read, everything else falling back to Description.
TEST(StationSettings, SavedOrderChoosesTheOrder) {
    struct Case {
        const char* what;
        std::function<void(platform::RegistryKey&)> write;
        StationOrder order;
    } cases[] = {
        {"no key", [](platform::RegistryKey&) {}, StationOrder::Description},
        {"by last seated",
         [](platform::RegistryKey& r) { SetStationOrderToRegistry(r, StationOrder::LastSeated); },
         StationOrder::LastSeated},
        {"number order saved",
         [](platform::RegistryKey& r) { SetStationOrderToRegistry(r, StationOrder::Number); },
         StationOrder::Description},
        {"out of range",
         [](platform::RegistryKey& r) {
             // The comma operator opens the key for writing, then stores 7, beyond every order.
             r.OpenKey(kOrderKey, true), r.WriteInteger(QStringLiteral("Server Station Order"), 7);
         },
         StationOrder::Description},
        {"text instead of a number",
         [](platform::RegistryKey& r) {
             // "2" would be server-name order as a number, but as text it is not accepted.
             r.OpenKey(kOrderKey, true),
                 r.WriteString(QStringLiteral("Server Station Order"), QStringLiteral("2"));
         },
         StationOrder::Description},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        platform::RegistryKey registry(dir.filePath(QStringLiteral("CurrentUser.ini")));
        c.write(registry);
        // Closed so the read starts without the key the write left open.
        registry.CloseKey();
        EXPECT_EQ(GetStationOrderFromRegistry(registry), c.order) << c.what;
    }
}

TEST(StationSettings, CellColours) {
    // A row with only its colour set.
    const auto station = [](int color) {
        data::ServerStationRow row;
        row.color = color;
        return row;
    };
    struct Case {
        const char* what;
        StationColumn column;
        int color;
        bool selected;
        ui::CellLook look;
    } cases[] = {
        {"no colour", scDescription, 0, false, {0xFFFFFF, 0x000000}},
        {"no colour, selected", scDescription, 0, true, {0xFFFFFF, 0x000000}},
        {"dark: white text", scDescription, 0x402010, true, {0x402010, 0xFFFFFF}},
        {"brightness 150: white text", scDescription, 0x969696, false, {0x969696, 0xFFFFFF}},
        {"brightness 151: black text", scDescription, 0x979797, false, {0x979797, 0x000000}},
        {"server, selected", scServerName, 0x402010, true, {0x808080, 0xFFFFFF}},
        {"last seated", scLastSeated, 0x402010, false, {0xFFFFFF, 0x000000}},
    };
    // Worked cases: colour 0 means none, giving white with black text whether or not selected;
    // grey 0x969696 (150 per channel) still gets white text while 0x979797 (151) gets black; a
    // selected server cell turns 0x808080; the last-seated cell ignores the station colour.
    for (const Case& c : cases)
        EXPECT_EQ(StationCellLook(c.column, station(c.color), c.selected), c.look) << c.what;
}

TEST_P(StationSettingsTest, TheServerIsStoredByItsWholeCodeAndNoneClearsIt) {
    member(QStringLiteral("20417"), QStringLiteral("Martin"), QStringLiteral("Ruiz"), QStringLiteral("Marty"),
           QStringLiteral("Server"));
    member(QStringLiteral("305"), QStringLiteral("Ann"), QStringLiteral("O'Neil"), {},
           QStringLiteral("Server"));

    // The whole code 20417 is stored, with the member's nickname as the server name.
    EXPECT_EQ(ChangeStationServer(conn(), patio, QStringLiteral("20417")), ServerChange::Changed);
    EXPECT_EQ(stationColumn(patio, "Server Code").toString(), QStringLiteral("20417"));
    EXPECT_EQ(stationColumn(patio, "Server Name").toString(), QStringLiteral("Marty"));
    EXPECT_EQ(ChangeStationServer(conn(), patio, QStringLiteral("305")), ServerChange::Changed);
    // This member has no nickname, so the first name is stored.
    EXPECT_EQ(stationColumn(patio, "Server Name").toString(), QStringLiteral("Ann"));

    // kNoServerCode clears both the code and the name.
    EXPECT_EQ(ChangeStationServer(conn(), bar, kNoServerCode), ServerChange::Changed);
    EXPECT_EQ(stationColumn(bar, "Server Code").toString(), QString());
    EXPECT_EQ(stationColumn(bar, "Server Name").toString(), QString());

    // Removed by the back office after the pick: nothing is written, least of all another member's name.
    auto backOffice = openAnother();
    db::execute(*backOffice, QStringLiteral("DELETE FROM \"Staff\" WHERE \"Code\" = '20417'"));
    // StaffGone leaves the station's current server, 201, untouched.
    EXPECT_EQ(ChangeStationServer(conn(), main, QStringLiteral("20417")), ServerChange::StaffGone);
    EXPECT_EQ(stationColumn(main, "Server Code").toString(), QStringLiteral("201"));
    EXPECT_EQ(stationColumn(main, "Server Name").toString(), QStringLiteral("Marc"));
    db::execute(*backOffice, QStringLiteral("DELETE FROM \"ServerStation\" WHERE \"Description\" = 'Main'"));
    // With the station itself gone, the answer is StationGone.
    EXPECT_EQ(ChangeStationServer(conn(), main, QStringLiteral("305")), ServerChange::StationGone);
}

TEST_P(StationSettingsTest, ChangingTheServerGoesThroughThePicker) {
    member(QStringLiteral("305"), QStringLiteral("Ann"), QStringLiteral("O'Neil"), {},
           QStringLiteral("Server"));
    member(QStringLiteral("201"), QStringLiteral("Marcus"), QStringLiteral("Bell"), QStringLiteral("Marc"),
           QStringLiteral("Server"));
    StationSettingsScreen form(nullptr, context(), main);
    testsupport::ModalScript script;
    // Three steps answer three pickers in order: pick row 1 and OK, then None, then Cancel.
    script.then<StaffPicker>([](StaffPicker* picker) {
        EXPECT_EQ(picker->gridStaff->currentRow(), 0); // on the station's server, "Bell, Marcus"
        // Row 1 is member 305, listed after Bell by last name.
        picker->gridStaff->selectRow(1);
        picker->btnOKClick();
    });
    script.then<StaffPicker>([](StaffPicker* picker) {
        EXPECT_EQ(picker->gridStaff->currentRow(), 1);
        picker->btnNoneClick();
    });
    script.then<StaffPicker>([](StaffPicker* picker) { picker->btnCancelClick(); });
    form.btnChangeServerClick();
    // Opened on a station, the grid is by number, so Main is row 2.
    EXPECT_EQ(shown(form).at(2), QStringLiteral("Main|Ann|6:45 pm"));
    form.btnChangeServerClick();
    EXPECT_EQ(shown(form).at(2), QStringLiteral("Main||6:45 pm"));
    form.btnChangeServerClick();
    // Cancel writes nothing, so the code cleared by None stays empty.
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(stationColumn(main, "Server Code").toString(), QString());
}

TEST_P(StationSettingsTest, ThePickerListsTheDepartmentChosenAndRemembersIt) {
    department(QStringLiteral("Server"));
    department(QStringLiteral("Chef's Table"));
    member(QStringLiteral("305"), QStringLiteral("Ann"), QStringLiteral("O'Neil"), {},
           QStringLiteral("Server"));
    // The trailing spaces in the last name do not appear in the listed "Das, Raj".
    member(QStringLiteral("401"), QStringLiteral("Raj"), QStringLiteral("Das  "), {},
           QStringLiteral("Kitchen"), QStringLiteral("Part Time"), QStringLiteral("Chef's Table"));
    member(QStringLiteral("402"), QStringLiteral("Old"), QStringLiteral("Hand"), {},
           QStringLiteral("Chef's Table"), QStringLiteral("Former Employee"));
    const auto names = [](const StaffPicker& picker) {
        // Each row as name/code, in the picker's order.
        QStringList listed;
        for (const data::StaffPickRow& row : picker.Listed())
            listed << row.name + QLatin1Char('/') + row.code;
        return listed;
    };
    {
        StaffPicker picker(nullptr, conn(), registryFile);
        EXPECT_EQ(picker.cbDepartment->currentIndex(), -1); // nothing saved: none chosen, all listed
        picker.Open(QStringLiteral("401"));
        // Member 402 is left out by its Former Employee status, and the rest are by last name.
        EXPECT_EQ(names(picker),
                  (QStringList{QStringLiteral("Das, Raj/401"), QStringLiteral("O'Neil, Ann/305")}));
        // Open selects the code it was given, 401, which is first.
        EXPECT_EQ(picker.gridStaff->currentRow(), 0);
        picker.cbDepartment->setCurrentText(QStringLiteral("Chef's Table"));
        // Member 401 is listed through Department 3, although its Department is Kitchen.
        EXPECT_EQ(names(picker), QStringList{QStringLiteral("Das, Raj/401")});
        picker.btnOKClick();
        // OK gives the chosen code and name and remembers the department for the next picker.
        EXPECT_EQ(picker.Staff(), QStringLiteral("401"));
        EXPECT_EQ(picker.StaffName(), QStringLiteral("Das, Raj"));
    }
    {
        StaffPicker picker(nullptr, conn(), registryFile);
        EXPECT_EQ(picker.cbDepartment->currentText(), QStringLiteral("Chef's Table"));
        picker.Open({});
        EXPECT_EQ(picker.Listed().size(), 1u);
        // Index 0 is All; None then returns without saving that choice.
        picker.cbDepartment->setCurrentIndex(0);
        picker.btnNoneClick(); // None keeps the department saved before
        EXPECT_EQ(picker.Staff(), kNoServerCode);
        EXPECT_EQ(picker.StaffName(), QStringLiteral("Not Assigned"));
    }
    {
        platform::RegistryKey registry(registryFile);
        // The saved text differs only in case and still selects the department.
        SetDepartmentToRegistry(registry, QStringLiteral("CHEF'S TABLE")); // saved in another case
        StaffPicker picker(nullptr, conn(), registryFile);
        EXPECT_EQ(picker.cbDepartment->currentText(), QStringLiteral("Chef's Table"));
    }
    // The doubled quote escapes the apostrophe in SQL.
    db::execute(conn(), QStringLiteral("DELETE FROM \"Department\" WHERE \"Description\" = 'Chef''s Table'"));
    StaffPicker picker(nullptr, conn(), registryFile);
    EXPECT_EQ(picker.cbDepartment->currentIndex(), 0); // a department no longer there: "All"
    EXPECT_EQ(picker.cbDepartment->currentText(), QStringLiteral("All"));
}

TEST_P(StationSettingsTest, OpeningAndClosingAStationAsksAndTellsTheCounts) {
    table(QStringLiteral("M1"), main);
    table(QStringLiteral("M2"), main, false);
    // M2 gets an order for server 201, the unpaid ticket that keeps it from being closed or
    // opened.
    order(QStringLiteral("M2"), QStringLiteral("201"));
    StationSettingsScreen form(nullptr, context(), main);
    // The first confirmation is refused, so M1 stays available; the later ones are accepted.
    messages.queueAnswer(false);
    form.btnCloseTablesClick();
    EXPECT_TRUE(available("M1"));
    form.btnCloseTablesClick();
    form.btnOpenTablesClick();
    EXPECT_EQ(
        messages.texts,
        (QStringList{
            QStringLiteral("Are you sure you want to close all tables in station 'Main'?"),
            QStringLiteral("Are you sure you want to close all tables in station 'Main'?"),
            QStringLiteral("1 tables were closed.\n1 tables with unpaid tickets could not be closed."),
            QStringLiteral("Are you sure you want to open all tables in station 'Main'?"),
            QStringLiteral("1 tables were opened.\n1 tables with unpaid tickets could not be opened.")}));
    // Each action asks first and, when accepted, reports its counts in an information message.
    EXPECT_EQ(messages.kinds,
              (std::vector<ui::BigMessageType>{ui::bmConfirmation, ui::bmConfirmation, ui::bmInformation,
                                               ui::bmConfirmation, ui::bmInformation}));
}

TEST_P(StationSettingsTest, ExecuteAnswersTheStationChosenForItsTables) {
    QString templateName = QStringLiteral("kept");
    testsupport::ModalScript script;
    // By description Patio is row 2; Add Tables ends the screen and Execute returns Patio's
    // number, while the next showing's Close returns 0.
    script.then<StationSettingsScreen>([&](StationSettingsScreen* form) {
        form->gridServerStation->setCurrentCell(2, 0); // "Patio"
        form->btnAddTablesClick();
    });
    script.then<StationSettingsScreen>([](StationSettingsScreen* form) { form->btnCloseClick(); });
    EXPECT_EQ(StationSettingsScreen::Execute(nullptr, context(), 0, templateName), patio);
    EXPECT_EQ(StationSettingsScreen::Execute(nullptr, context(), 0, templateName), 0);
    ASSERT_TRUE(script.finish());
    // Neither path touched templateName.
    EXPECT_EQ(templateName, QStringLiteral("kept"));

    // With no stations the screen never shows; a message points to the back office and Execute
    // returns 0.
    db::execute(conn(), QStringLiteral("DELETE FROM \"ServerStation\""));
    EXPECT_EQ(StationSettingsScreen::Execute(nullptr, context(), 0, templateName), 0);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Server Stations need to be set up within the Tools "
                                                         "Center of the Backhall program.")});
    EXPECT_EQ(savedOrder(), 1); // from the two showings; the third never showed
}

OVT_INSTANTIATE_ENGINES(StationSettingsTest);
