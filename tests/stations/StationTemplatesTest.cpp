/*
 * Tests for station templates: saving, naming, deleting and applying them. StationTemplateRules
 * saves the current DiningTable stations under a name, checks names without regard to case, and
 * deletes templates, while LoadStationTemplate writes a template's stations back to the tables.
 * Several tests run a second or third database session to check waiting, rollback and lock order.
 * The others drive StationTemplatesScreen, TemplateNameDialog and StationSettingsScreen through
 * ModalScript and answer the yes/no boxes through the BigMessageRecorder. Every template saved
 * from the fixture has five rows, one for each DiningTable row, including the two drawings.
 */
#include "data/DiningRoom.h"
#include "db/DbError.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/TableStates.h"
#include "services/WorkstationSettings.h"
#include "stations/StationAssignment.h"
#include "stations/StationSettingsScreen.h"
#include "stations/StationTemplatesScreen.h"
#include "stations/TemplateNameDialog.h"
#include "support/BigMessageRecorder.h"
#include "support/FailingWrites.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "support/PhysicalKeys.h"
#include "support/QtPrinters.h"
#include "support/WaitingSession.h"
#include "touch/GlossyButton.h"
#include "ui/RoundedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace stations;
using namespace tables;
using namespace floorplantest;

// Two stations; three dining tables, a shape and a label.
class StationTemplatesTest : public FloorPlanTest {
protected:
    // Resets the global workstation settings, so a keyboard setting changed by one test cannot
    // reach the next.
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        // Names are typed into the box itself unless a test asks for the on-screen keyboard.
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = false;
        room(1, QStringLiteral("Main"), 0);
        front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marc"), 0x336699);
        back = station(QStringLiteral("Back"), QStringLiteral("202"), QStringLiteral("Sofia"), 0x996633);
        table(QStringLiteral("T1"), front);
        table(QStringLiteral("T2"), front);
        table(QStringLiteral("T3"), back);
        // WALL and SIGN are DiningTable rows with no station. They still appear in each saved
        // template as "WALL=0" and "SIGN=0", which makes five rows per template.
        drawing(QStringLiteral("WALL"), 2);
        drawing(QStringLiteral("SIGN"), 3);
    }

    // Inserts only Code, Room and Type, leaving the station unset.
    void drawing(const QString& code, int type) {
        db::insertRow(
            conn(), QStringLiteral("DiningTable"),
            {{QStringLiteral("Code"), code}, {QStringLiteral("Room"), 1}, {QStringLiteral("Type"), type}});
    }
    // The third argument is the user code. The save-over test checks that the rows are stamped
    // with it: "103" there against the default "100".
    StationTemplateRules rules(db::Connection& connection) {
        return StationTemplateRules(connection, clock, QStringLiteral("100"));
    }
    StationTemplateRules rules() { return rules(conn()); }
    // Gives the screens the same connection, clock and user code that rules() uses.
    TableDialogContext context() { return {conn(), clock, QStringLiteral("100")}; }
    // "Table Code=station" of the template's rows, in code order.
    QStringList templateRows(const QString& name) {
        db::Query q(conn(),
                    QStringLiteral("SELECT \"Table Code\", \"Server Station\" FROM \"StationTemplate\"\n"
                                   "WHERE \"Name\" = :name ORDER BY \"Table Code\""));
        q.bind(QStringLiteral(":name"), name).exec();
        QStringList rows;
        // A NULL station reads back as 0 through toInt, as in "WALL=0".
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toInt());
        return rows;
    }
    // One row of the template, written as another station's save left it.
    void templateRow(const QString& name, const char* code, int stationNumber) {
        // Bypasses StationTemplateRules, so a test can build templates whose row order or stations
        // no save would produce.
        db::insertRow(conn(), QStringLiteral("StationTemplate"),
                      {{QStringLiteral("Name"), name},
                       {QStringLiteral("Table Code"), QString::fromLatin1(code)},
                       {QStringLiteral("Server Station"), stationNumber}});
    }
    void moveTable(const char* code, int stationNumber) {
        db::execute(
            conn(), QStringLiteral("UPDATE \"DiningTable\" SET \"Server Station\" = :s WHERE \"Code\" = :c"),
            {{QStringLiteral(":s"), stationNumber}, {QStringLiteral(":c"), QString::fromLatin1(code)}});
    }
    int stationOf(const char* code) {
        return columnOf(QStringLiteral("DiningTable"), QStringLiteral("Server Station"),
                        QStringLiteral("Code"), QString::fromLatin1(code))
            .toInt();
    }

    int front = 0;
    int back = 0;
    testsupport::BigMessageRecorder messages;
};

// The template is saved at 11:00. T2 is then moved to Back and SIGN is deleted before the 17:00
// save-over, run under user 103. Afterwards exactly four rows exist, all stamped 103, and the
// earliest Date Created is 17:00, so none of the 11:00 rows survive. The name is listed once.
TEST_P(StationTemplatesTest, SavingOverReplacesEveryRowWithTheLayoutOfNow) {
    clock.set(at(11, 0));
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("O'Brien's Lunch")), TemplateSaving::Saved);
    moveTable("T2", back);
    db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTable\" WHERE \"Code\" = 'SIGN'"));
    clock.set(at(17, 0));
    StationTemplateRules(conn(), clock, QStringLiteral("103")).SaveOver(QStringLiteral("O'Brien's Lunch"));

    EXPECT_EQ(templateRows(QStringLiteral("O'Brien's Lunch")),
              (QStringList{QStringLiteral("T1=%1").arg(front), QStringLiteral("T2=%1").arg(back),
                           QStringLiteral("T3=%1").arg(back), QStringLiteral("WALL=0")}));
    EXPECT_EQ(count(QStringLiteral("StationTemplate"), QStringLiteral("\"User Code\" = '103'")), 4);
    EXPECT_EQ(db::toDateTime(value(QStringLiteral("SELECT MIN(\"Date Created\") FROM \"StationTemplate\""))),
              at(17, 0));
    EXPECT_EQ(rules().Names(), std::vector<QString>{QStringLiteral("O'Brien's Lunch")});
}

// Names are compared without regard to case, both by NameTaken and by SaveAsNew. A check made
// before another station's save does not stop SaveAsNew from refusing the name afterwards.
TEST_P(StationTemplatesTest, ANewNameIsRefusedInAnyCaseEvenWhenAnotherStationTookItMeanwhile) {
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("Weekday")), TemplateSaving::Saved);
    EXPECT_TRUE(rules().NameTaken(QStringLiteral("WEEKDAY")));
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("weekday")), TemplateSaving::NameTaken);

    // The name was free when this station's dialog looked; another station saved it before the save.
    EXPECT_FALSE(rules().NameTaken(QStringLiteral("Weekend")));
    auto otherStation = openAnother();
    // The other station saves in lower case, and Names() keeps that case.
    EXPECT_EQ(rules(*otherStation).SaveAsNew(QStringLiteral("weekend")), TemplateSaving::Saved);
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("Weekend")), TemplateSaving::NameTaken);
    // Two templates of five rows each give 10.
    EXPECT_EQ(count(QStringLiteral("StationTemplate")), 10);
    EXPECT_EQ(rules().Names(), (std::vector<QString>{QStringLiteral("Weekday"), QStringLiteral("weekend")}));

    EXPECT_TRUE(rules().Delete(QStringLiteral("weekend")));
    // Delete returns false when the name no longer exists.
    EXPECT_FALSE(rules(*otherStation).Delete(QStringLiteral("weekend"))); // already gone
    EXPECT_EQ(count(QStringLiteral("StationTemplate")), 5);
}

// Two stations saving under one name at the same moment: the second waits until the first is done, then finds
// the new name taken, or saves over the first's rows instead of beside them.
TEST_P(StationTemplatesTest, ASaveWaitsForAnotherStationsSaveOfTheSameName) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    rules().SaveAsNew(QStringLiteral("Weekday"));
    const auto saveAs = [this](db::Connection& c, const char* name) {
        return rules(c).SaveAsNew(QString::fromLatin1(name)) == TemplateSaving::Saved
                   ? QStringLiteral("saved")
                   : QStringLiteral("taken");
    };
    const auto save = [this](db::Connection& c, const char* name) {
        rules(c).SaveOver(QString::fromLatin1(name));
        return QStringLiteral("saved");
    };
    const struct {
        std::function<QString(db::Connection&)> first; // committed once the second waits
        std::function<QString(db::Connection&)> second;
        const char* outcome;
    } cases[] = {
        {[&](db::Connection& c) { return saveAs(c, "Patio"); },
         [&](db::Connection& c) { return saveAs(c, "PATIO"); }, "taken"},
        {[&](db::Connection& c) { return save(c, "Weekday"); },
         [&](db::Connection& c) { return save(c, "Weekday"); }, "saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        db::Transaction firstStation(conn());
        EXPECT_EQ(c.first(conn()), QStringLiteral("saved"));
        testsupport::WaitingSession secondStation(settings(), c.second);
        EXPECT_TRUE(secondStation.waitsForALock(conn()));
        firstStation.commit();
        EXPECT_EQ(secondStation.outcome(), QString::fromLatin1(c.outcome));
    }
    EXPECT_EQ(rules().Names(), (std::vector<QString>{QStringLiteral("Patio"), QStringLiteral("Weekday")}));
    EXPECT_EQ(count(QStringLiteral("StationTemplate")), 10);
}

// Case folding covers letters outside ASCII, so "ÉTÉ" matches "Été".
TEST_P(StationTemplatesTest, ANameIsTakenInAnyCaseOfEveryAlphabet) {
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("Été")), TemplateSaving::Saved);
    EXPECT_TRUE(rules().NameTaken(QStringLiteral("ÉTÉ")));
    EXPECT_EQ(rules().SaveAsNew(QStringLiteral("ÉTÉ")), TemplateSaving::NameTaken);
    EXPECT_EQ(rules().Names(), std::vector<QString>{QStringLiteral("Été")});
}

// T4 is added after the save, so the template has no row for it and it keeps its station.
TEST_P(StationTemplatesTest, ApplyingASavedLayoutPutsTheTablesBack) {
    rules().SaveAsNew(QStringLiteral("Evening"));
    table(QStringLiteral("T4"), back); // added since: not in the template, so it keeps its station
    moveTable("T1", back);
    moveTable("T3", 0);
    moveTable("T2", back);
    {
        // A write that fails on a later table takes the earlier ones back too.
        testsupport::FailingWrites failing(conn(), QStringLiteral("DiningTable"), QStringLiteral("UPDATE"),
                                           QStringLiteral("OLD.\"Code\" = 'T2'"));
        EXPECT_THROW(LoadStationTemplate(conn(), QStringLiteral("Evening")), db::DbError);
    }
    EXPECT_EQ(stationOf("T1"), back);
    EXPECT_EQ(stationOf("T2"), back);
    EXPECT_EQ(stationOf("T3"), 0);
    // With T2 deleted, the lower-case name matches no template, so nothing moves. Loading is by
    // exact name, unlike the case-blind name checks.
    db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTable\" WHERE \"Code\" = 'T2'"));
    LoadStationTemplate(conn(), QStringLiteral("evening")); // the name exactly, as the list gave it
    EXPECT_EQ(stationOf("T1"), back);
    // The exact name restores T1 to Front and T3 to Back, leaves T4 alone, and does not create T2
    // again.
    LoadStationTemplate(conn(), QStringLiteral("Evening"));
    EXPECT_EQ(stationOf("T1"), front);
    EXPECT_EQ(stationOf("T3"), back);
    EXPECT_EQ(stationOf("T4"), back);
    EXPECT_EQ(count(QStringLiteral("DiningTable"), QStringLiteral("\"Code\" = 'T2'")), 0);
}

// Two stations apply templates that list the same tables in opposite orders, both held up by a third station
// at the middle table: each locks the tables in the order of their codes, so neither waits for the other in
// a circle and both finish.
TEST_P(StationTemplatesTest, TwoStationsApplyingTemplatesAtOnceBothFinish) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // Lunch lists T1 to T3 in code order, all for Front. Dinner lists them in reverse order, all
    // for Back, so only the locking order of the load keeps the two from waiting on each other in
    // a circle.
    for (const char* code : {"T1", "T2", "T3"}) {
        moveTable(code, 0);
        templateRow(QStringLiteral("Lunch"), code, front);
    }
    for (const char* code : {"T3", "T2", "T1"})
        templateRow(QStringLiteral("Dinner"), code, back);
    // Builds, for each template name, the body one WaitingSession runs.
    const auto apply = [](const char* name) {
        return [name](db::Connection& station) {
            LoadStationTemplate(station, QString::fromLatin1(name));
            return QStringLiteral("applied");
        };
    };
    // The main connection keeps T2 locked until commit, so both loads are shown to be waiting
    // before either can finish.
    db::Transaction holding(conn());
    data::DiningRoom(conn()).lockTable(QStringLiteral("T2"));
    testsupport::WaitingSession lunch(settings(), apply("Lunch"));
    testsupport::WaitingSession dinner(settings(), apply("Dinner"));
    EXPECT_TRUE(lunch.waitsForALock(conn()));
    EXPECT_TRUE(dinner.waitsForALock(conn()));
    holding.commit();
    EXPECT_EQ(lunch.outcome(), QStringLiteral("applied"));
    EXPECT_EQ(dinner.outcome(), QStringLiteral("applied"));
    // The one applied last holds every table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT \"Server Station\") FROM \"DiningTable\" WHERE "
                                   "\"Code\" IN ('T1', 'T2', 'T3')"))
                  .toInt(),
              1);
}

// A template applied while a room page closes its held tables, which holds T1 and waits behind a third
// station at T2: both lock the tables in the order of their codes, so the template waits at T1 holding none
// of the page's later tables, and both finish once T2 is free.
TEST_P(StationTemplatesTest, ATemplateAndClosingHeldTablesLockInOneOrderAndBothFinish) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    for (const char* code : {"T1", "T2", "T3"}) {
        moveTable(code, 0);
        templateRow(QStringLiteral("Lunch"), code, front);
    }
    db::Transaction holding(conn());
    data::DiningRoom(conn()).lockTable(QStringLiteral("T2"));
    testsupport::WaitingSession closing(settings(), [this](db::Connection& station) {
        floorplan::TableStates(station, clock, kToday)
            .CloseHeldTables({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")});
        return QStringLiteral("closed");
    });
    EXPECT_TRUE(closing.waitsForALock(conn()));
    testsupport::WaitingSession applying(settings(), [](db::Connection& station) {
        LoadStationTemplate(station, QStringLiteral("Lunch"));
        return QStringLiteral("applied");
    });
    EXPECT_TRUE(applying.waitsForALock(conn()));
    holding.commit();
    EXPECT_EQ(closing.outcome(), QStringLiteral("closed"));
    EXPECT_EQ(applying.outcome(), QStringLiteral("applied"));
    for (const char* code : {"T1", "T2", "T3"}) {
        EXPECT_EQ(stationOf(code), front) << code;
        EXPECT_FALSE(available(code)) << code;
    }
}

// With no templates, only Save As and Close are enabled.
TEST_P(StationTemplatesTest, WithoutTemplatesOnlySaveAsAndCloseWork) {
    StationTemplatesScreen form(nullptr, context());
    EXPECT_FALSE(form.btnLoad->isEnabled());
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_FALSE(form.btnDelete->isEnabled());
    EXPECT_TRUE(form.btnSaveAs->isEnabled());
    EXPECT_TRUE(form.btnClose->isEnabled());

    testsupport::ModalScript script;
    script.then<TemplateNameDialog>([](TemplateNameDialog* dialog) {
        // OK stays disabled while the name box is empty.
        EXPECT_FALSE(dialog->btnOK->isEnabled());
        // The leading and trailing spaces are trimmed before the name is saved, as Listed() shows
        // below.
        dialog->edName->setText(QStringLiteral("  Late Night "));
        EXPECT_TRUE(dialog->btnOK->isEnabled());
        dialog->btnOKClick();
    });
    form.btnSaveAsClick();
    ASSERT_TRUE(script.finish());
    // After the first save, Load, Save and Delete become enabled.
    EXPECT_EQ(form.Listed(), std::vector<QString>{QStringLiteral("Late Night")});
    EXPECT_TRUE(form.btnLoad->isEnabled());
    EXPECT_TRUE(form.btnSave->isEnabled());
    EXPECT_TRUE(form.btnDelete->isEnabled());
}

// Execute takes the name-taken check as a function and returns the accepted name, or an empty
// string on Cancel.
TEST_P(StationTemplatesTest, TheNameDialogRefusesACaseVariantAndStaysOpen) {
    rules().SaveAsNew(QStringLiteral("Weekday"));
    testsupport::ModalScript script;
    script.then<TemplateNameDialog>([this](TemplateNameDialog* dialog) {
        dialog->edName->setText(QStringLiteral("WEEKDAY"));
        // A taken name shows the message box and leaves the dialog open. Return behaves the same
        // as OK.
        dialog->btnOKClick();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.texts,
                  QStringList{QStringLiteral("A station template with the same name already exists")});
        QTest::keyClick(dialog, Qt::Key_Return); // counts as OK
        EXPECT_TRUE(dialog->isVisible());
        dialog->edName->setText(QStringLiteral("Holiday"));
        // Return in the name box with a free name closes the dialog and returns that name.
        QTest::keyClick(dialog->edName, Qt::Key_Return);
    });
    EXPECT_EQ(
        TemplateNameDialog::Execute(nullptr, [this](const QString& name) { return rules().NameTaken(name); }),
        QStringLiteral("Holiday"));
    ASSERT_TRUE(script.finish());

    script.then<TemplateNameDialog>([](TemplateNameDialog* dialog) {
        dialog->edName->setText(QStringLiteral("Brunch"));
        dialog->btnCancelClick();
    });
    EXPECT_EQ(TemplateNameDialog::Execute(nullptr, [](const QString&) { return false; }), QString());
    ASSERT_TRUE(script.finish());
}

// Typed on a physical keyboard: after the box that refused the name, the keys go on into the name box.
TEST_P(StationTemplatesTest, AfterARefusedNameThePhysicalKeyboardTypesOn) {
    using testsupport::PressOnKeyboard;
    using testsupport::TypeOnKeyboard;
    using testsupport::WaitUntilActive;
    rules().SaveAsNew(QStringLiteral("Weekday"));
    // An empty handler brings up the real message box, and the previous handler, the recorder, is
    // kept so the guard can put it back even if an assertion returns early.
    const ui::BigMessageHandler recorder = ui::SetBigMessageHandler({}); // the real box
    const auto recording = qScopeGuard([&recorder] { ui::SetBigMessageHandler(recorder); });
    testsupport::ModalScript script;
    script.then<TemplateNameDialog>([](TemplateNameDialog* dialog) {
        ASSERT_TRUE(WaitUntilActive(dialog));
        // "Weekday" is refused. The box that follows is dismissed with Return, and the name box
        // still holds "Weekday", so " Late" is appended to it, giving "Weekday Late".
        TypeOnKeyboard(QStringLiteral("Weekday"));
        PressOnKeyboard(Qt::Key_Return);
        ASSERT_TRUE(WaitUntilActive(dialog));
        TypeOnKeyboard(QStringLiteral(" Late"));
        PressOnKeyboard(Qt::Key_Return);
    });
    script.then<ui::BigMessageDialog>([](ui::BigMessageDialog* box) {
        EXPECT_EQ(box->labMessage->text(),
                  QStringLiteral("A station template with the same name already exists"));
        ASSERT_TRUE(WaitUntilActive(box));
        PressOnKeyboard(Qt::Key_Return);
    });
    EXPECT_EQ(
        TemplateNameDialog::Execute(nullptr, [this](const QString& name) { return rules().NameTaken(name); }),
        QStringLiteral("Weekday Late"));
    ASSERT_TRUE(script.finish());
}

// Typed on the on-screen keyboard: its OK moves on to the buttons, which ends the dialog as OK does; after a
// name refused, a tap on the name box brings the keyboard back for another.
TEST_P(StationTemplatesTest, TheKeyboardsOKEndsTheNameDialog) {
    // Turns on the on-screen keyboard for this test only. It is switched off again before the
    // assertions that may return early.
    services::WorkstationSettings.ShowKeyboard = true;
    // Each keyboard step checks the title, clears the keyboard's text, taps the letters and
    // presses the keyboard's OK.
    const auto typeOnKeyboard = [](const char* typed) {
        return [typed](touch::TouchKeyboard* keyboard) {
            EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter New Template Name"));
            QTest::mouseClick(keyboard->btnClear, Qt::LeftButton);
            testsupport::TapKeys(keyboard, QString::fromLatin1(typed));
            QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
        };
    };
    testsupport::ModalScript script;
    // The keyboard is up as soon as the dialog shows, the name box having the focus.
    script.then<touch::TouchKeyboard>(typeOnKeyboard("WEEKDAY"));
    script.then<TemplateNameDialog>([](TemplateNameDialog* dialog) {
        // Only upper case is compared, both here and in the final check.
        EXPECT_EQ(dialog->edName->text().toUpper(), QStringLiteral("WEEKDAY"));
        // The refused name leaves the dialog open. Tapping the name box brings the keyboard back
        // for the second name.
        QTest::mouseClick(dialog->edName, Qt::LeftButton);
    });
    script.then<touch::TouchKeyboard>(typeOnKeyboard("PATIO"));
    // The check refuses "weekday" in any case, so "WEEKDAY" is turned down and "PATIO" accepted.
    const QString name = TemplateNameDialog::Execute(nullptr, [](const QString& typed) {
        return typed.compare(QStringLiteral("weekday"), Qt::CaseInsensitive) == 0;
    });
    services::WorkstationSettings.ShowKeyboard = false;
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(name.toUpper(), QStringLiteral("PATIO"));
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("A station template with the same name already exists")});
}

TEST_P(StationTemplatesTest, SaveDeleteAndApplyAskFirst) {
    rules().SaveAsNew(QStringLiteral("Weekday"));
    rules().SaveAsNew(QStringLiteral("Weekend"));
    StationTemplatesScreen form(nullptr, context());
    // Names are listed in order, so row 1 is Weekend.
    form.gridTemplates->setCurrentCell(1, 0);
    moveTable("T1", back);

    // The first Save is answered No and leaves Weekend as saved, with T1 still in Front. The
    // second has no answer queued and goes ahead, recording T1's move to Back. SIGN sorts before
    // the T codes and WALL after them.
    messages.queueAnswer(false);
    form.btnSaveClick();
    EXPECT_EQ(templateRows(QStringLiteral("Weekend")).first(), QStringLiteral("SIGN=0"));
    EXPECT_TRUE(templateRows(QStringLiteral("Weekend")).contains(QStringLiteral("T1=%1").arg(front)));
    form.btnSaveClick();
    EXPECT_TRUE(templateRows(QStringLiteral("Weekend")).contains(QStringLiteral("T1=%1").arg(back)));
    EXPECT_EQ(form.CurrentName(), QStringLiteral("Weekend"));

    // Delete follows the same pattern: No keeps both templates, and the next call removes Weekend.
    messages.queueAnswer(false);
    form.btnDeleteClick();
    EXPECT_EQ(form.Listed().size(), 2u);
    form.btnDeleteClick();
    EXPECT_EQ(form.Listed(), std::vector<QString>{QStringLiteral("Weekday")});

    // Apply asks; No keeps the screen open, and closing it then applies nothing.
    form.show();
    // Load answered No leaves the screen open, and closing it afterwards returns no template name.
    messages.queueAnswer(false);
    form.btnLoadClick();
    EXPECT_TRUE(form.isVisible());
    form.btnCloseClick();
    EXPECT_EQ(form.TemplateName(), QString());
    EXPECT_EQ(messages.texts,
              (QStringList{
                  QStringLiteral("Do you want to save the current table layout over the template 'Weekend'?"),
                  QStringLiteral("Do you want to save the current table layout over the template 'Weekend'?"),
                  QStringLiteral("Are you sure you want to delete template 'Weekend'?"),
                  QStringLiteral("Are you sure you want to delete template 'Weekend'?"),
                  QStringLiteral("Applying the 'Weekday' server station template will overwrite the "
                                 "current server station layout.  Do you want to continue?")}));

    form.show();
    // With no answer queued, Load hides the screen and hands back the one template left, Weekday.
    form.btnLoadClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.TemplateName(), QStringLiteral("Weekday"));
}

// Saved, changed by hand, applied from the stations screen: the floor plan has its stations back.
TEST_P(StationTemplatesTest, TheStationsScreenHandsTheChosenTemplateOnToTheFloorPlan) {
    rules().SaveAsNew(QStringLiteral("Weekday"));
    moveTable("T1", back);
    moveTable("T3", front);
    testsupport::ModalScript script;
    script.then<StationSettingsScreen>([](StationSettingsScreen* form) { form->btnTemplatesClick(); });
    script.then<StationTemplatesScreen>([](StationTemplatesScreen* templates) { templates->btnLoadClick(); });
    script.then<StationSettingsScreen>([](StationSettingsScreen* form) { form->btnCloseClick(); });
    QString templateName;
    const StationSettingsContext settings{conn(), clock, QStringLiteral("100"), kToday, {}};
    // Execute returns 0 here, with templateName filled in by the nested templates screen.
    EXPECT_EQ(StationSettingsScreen::Execute(nullptr, settings, 0, templateName), 0);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(templateName, QStringLiteral("Weekday"));
    LoadStationTemplate(conn(), templateName);
    EXPECT_EQ(stationOf("T1"), front);
    EXPECT_EQ(stationOf("T3"), back);
}

// Instantiates every test above once per supported database engine.
OVT_INSTANTIATE_ENGINES(StationTemplatesTest);
