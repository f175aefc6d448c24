/*
 * Takes PNG pictures of the customer screens. The first three show the lookup dialog with
 * caller-ID lines served by a local CallerIdServer: all lines, then one line claimed, then a typed
 * number that matches no customer. The last two show the phone-numbers dialog and the search-text
 * prompt. Lines are rung through lines() and their statuses written to the CALLERID table before
 * the lookup dialog is built, so the panel reads them when it first updates.
 */
#include "CallerIdServer.h"
#include "customers/CallerIdLineTile.h"
#include "customers/CallerIdPanel.h"
#include "customers/CustomerLookupDialog.h"
#include "customers/PhoneNumbersDialog.h"
#include "customers/SearchTextPrompt.h"
#include "db/Query.h"
#include "services/WorkstationSettings.h"
#include "support/CustomerFixture.h"
#include "touch/GlyphButton.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace customers;
using customertest::CallerIdServer;
using customertest::CustomerTest;

namespace {

// Creates the output folder, shows the widget and waits briefly so it is laid out and painted
// before grab(). A failed save is only an EXPECT, so the later pictures are still taken.
void Save(QWidget& screen, const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    screen.show();
    QTest::qWait(20);
    EXPECT_TRUE(screen.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name)));
}

class CustomerSnapshotTest : public CustomerTest {};

TEST_P(CustomerSnapshotTest, LookupWithRingingLinesPhoneNumbersAndNamePrompt) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    services::WorkstationSettings.ShowKeyboard = false;
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("4")});
    const QDateTime now = core::wallClockNow();
    lines().ring(1, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), now);
    lines().ring(2, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"), now);
    lines().ring(3, QStringLiteral("(555) 839-7941"), QStringLiteral("Lakeside Dental"), now);
    db::execute(conn(), QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 3 WHERE \"Line\" = 1"));
    db::execute(conn(), QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 4 WHERE \"Line\" = 3"));

    CustomerLookupDialog lookup(nullptr, customers(), lines(), clock, {7, 10});
    ASSERT_TRUE(lookup.panelCallerID->Start(QString::number(server.Port), QStringLiteral("127.0.0.1")));
    lookup.Lookup().Start({}, {}, true);
    lookup.ShowState();
    // The tiles are refreshed from the table after the panel has started, and again after the
    // claim, so each picture shows the current lines.
    lookup.panelCallerID->UpdateCallLines();
    Save(lookup, QStringLiteral("customer_lookup_all"));
    QTest::mouseClick(lookup.panelCallerID->Tiles[1]->btnLine, Qt::LeftButton); // claims line 2
    lookup.panelCallerID->UpdateCallLines();
    Save(lookup, QStringLiteral("customer_lookup_line_claimed"));
    lookup.ClearNumber();
    // ClearNumber empties the field first, then the digits go in one at a time, as typing would.
    for (const QChar d : QStringLiteral("1112222"))
        lookup.AddADigit(d);
    Save(lookup, QStringLiteral("customer_lookup_no_match"));

    PhoneNumbersDialog phones(nullptr, customers(), clock, QStringLiteral("C3"),
                              QStringLiteral("Lakeside 100% Dental_Care"),
                              {QStringLiteral("(555) 111-2222")});
    phones.ShowExisting();
    // Selecting row 0 puts a highlighted number in the picture.
    phones.lbPhones->setCurrentRow(0);
    Save(phones, QStringLiteral("customer_phone_numbers"));

    SearchTextPrompt prompt(nullptr, QStringLiteral("Matthew"));
    Save(prompt, QStringLiteral("customer_search_prompt"));
}

} // namespace

OVT_INSTANTIATE_ENGINES(CustomerSnapshotTest);
