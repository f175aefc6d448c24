/*
 * Builds a fixed evening floor for reset tests and reads it back for comparison. FillEveningFloor
 * writes one room, six tables, four wait-list rows, four reservation rows and eight table items
 * into an empty application database. EveningFloorRows flattens the items, both lists and the
 * tables into one line per row. EveningFloorAfterReset is the expected flattening after a reset at
 * 19:30. Tests compare the two lists, so the fill, the read-back ordering and the expected strings
 * must change together.
 */
#pragma once

#include "core/WallClock.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

#include <QStringList>

namespace testsupport {

// The end of an evening on a small floor, at 19:30: the party "Smith" seated from the wait list, "Jones"
// from the reservations, the walk-in "Brown" combined over B1 and B2, a party that has left, a hold that
// began at 18:30 on T3, one from 21:00 on T1 and one on a table no longer on the floor plan; the wait list
// and the reservations hold a party of every other status; T4 is closed.
inline QDateTime EveningAt(int hour, int minute = 0) {
    // Every time falls on one fixed date through core::wallClock, so the rows never depend on the
    // real clock.
    return core::wallClock(QDate(2026, 12, 12), QTime(hour, minute));
}

inline void FillEveningFloor(db::Connection& c) {
    db::insertRow(c, QStringLiteral("Room"),
                  {{QStringLiteral("Number"), 1},
                   {QStringLiteral("Name"), QStringLiteral("Main")},
                   {QStringLiteral("Layout Position"), 1}});
    // Only T4 is written closed. X9, which a hold uses below, is never inserted as a table.
    for (const char* code : {"T1", "T2", "T3", "T4", "B1", "B2"})
        db::insertRow(c, QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), QString::fromLatin1(code)},
                       {QStringLiteral("Room"), 1},
                       {QStringLiteral("Type"), 1},
                       {QStringLiteral("Seats"), 4},
                       {QStringLiteral("Available"), QByteArray(code) != "T4"}});
    // Inserts a list row with party size 2, created at 18:00, and returns its row number. The
    // seated items below use that number as their Source Number.
    auto listed = [&c](const char* table, const char* name, const char* status) {
        return static_cast<int>(db::insertRow(c, QString::fromLatin1(table),
                                              {{QStringLiteral("Customer Name"), QString::fromLatin1(name)},
                                               {QStringLiteral("Status"), QString::fromLatin1(status)},
                                               {QStringLiteral("Party Size"), 2},
                                               {QStringLiteral("Date Created"), EveningAt(18)}}));
    };
    const int smith = listed("WaitList", "Smith", "Seated");
    listed("WaitList", "Early", "Not Yet Arrived");
    listed("WaitList", "Patient", "Waiting");
    listed("WaitList", "Gone", "Cancelled");
    const int jones = listed("Reservation", "Jones", "Seated");
    listed("Reservation", "Later", "Not Yet Arrived");
    listed("Reservation", "Here", "Waiting");
    listed("Reservation", "Off", "Cancelled");
    // There is no WHERE clause, so every reservation row gets a 19:00 start.
    db::execute(c, QStringLiteral("UPDATE \"Reservation\" SET \"Start Time\" = :start"),
                {{QStringLiteral(":start"), EveningAt(19)}}); // all booked for 19:00

    // Inserts one table item with party size 2 and returns its row number. The group defaults to 0
    // when none is given.
    auto item = [&c](const char* table, const char* status, const char* name, const char* list, int source,
                     const QDateTime& start, int group = 0) {
        return static_cast<int>(db::insertRow(c, QStringLiteral("DiningTableItem"),
                                              {{QStringLiteral("Table Code"), QString::fromLatin1(table)},
                                               {QStringLiteral("Status"), QString::fromLatin1(status)},
                                               {QStringLiteral("Customer Name"), QString::fromLatin1(name)},
                                               {QStringLiteral("Party Size"), 2},
                                               {QStringLiteral("Source List"), QString::fromLatin1(list)},
                                               {QStringLiteral("Source Number"), source},
                                               {QStringLiteral("Start Time"), start},
                                               {QStringLiteral("Table Group"), group}}));
    };
    // Each seated list party points back through Source Number to the list row made above. The
    // walk-ins use source 3 and the holds use 0.
    item("T1", "Seated", "Smith", "Wait", smith, EveningAt(18, 45));
    item("T2", "Seated", "Jones", "Reservation", jones, EveningAt(19));
    // The combined pair: B1's item is written first, and its Table Group is then set to its own
    // number. B2's item joins with that number, so both items share B1's number as their group.
    const int brown = item("B1", "Seated", "Brown", "", 3, EveningAt(19, 10));
    db::updateRows(c, QStringLiteral("DiningTableItem"), {{QStringLiteral("Table Group"), brown}},
                   QStringLiteral("\"Number\" = :n"), {{QStringLiteral(":n"), brown}});
    item("B2", "Seated", "Brown", "", 3, EveningAt(19, 10), brown);
    // This item is already Done and ends at 18:00. After the reset it keeps 18:00, while the
    // seated items end at 19:30.
    const int left = item("T3", "Done", "Left", "", 3, EveningAt(17));
    db::updateRows(c, QStringLiteral("DiningTableItem"), {{QStringLiteral("End Time"), EveningAt(18)}},
                   QStringLiteral("\"Number\" = :n"), {{QStringLiteral(":n"), left}});
    // The expected rows after the reset lack this 18:30 hold on T3, but they keep the 21:00 hold
    // on T1 and the hold on X9.
    item("T3", "Hold", "Begun hold", "", 0, EveningAt(18, 30));
    item("T1", "Hold", "Later hold", "", 0, EveningAt(21));
    item("X9", "Hold", "Hold off the floor", "", 0, EveningAt(18));
}

// Every row the reset may touch, one line each, for comparing the floor before and after.
inline QStringList EveningFloorRows(db::Connection& c) {
    QStringList rows;
    // Items are ordered by Number, so lines follow insertion order. An item with no end time
    // formats as an empty string, which gives the hold lines in the expected list their trailing
    // space.
    db::Query items(c, QStringLiteral("SELECT \"Table Code\", \"Customer Name\", \"Status\", \"End Time\"\n"
                                      "FROM \"DiningTableItem\" ORDER BY \"Number\""));
    items.exec();
    while (items.next())
        rows << QStringLiteral("item %1 %2 %3 %4")
                    .arg(items.value(0).toString(), items.value(1).toString(), items.value(2).toString(),
                         db::toDateTime(items.value(3)).toString(QStringLiteral("HH:mm")));
    // Wait-list rows come first, then reservations, each list in row-number order.
    for (const char* table : {"WaitList", "Reservation"}) {
        db::Query list(c,
                       QStringLiteral("SELECT \"Customer Name\", \"Status\" FROM \"%1\" ORDER BY \"Number\"")
                           .arg(QString::fromLatin1(table)));
        list.exec();
        while (list.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(table), list.value(0).toString(), list.value(1).toString());
    }
    // Tables are ordered by Code, so B1 and B2 come before T1 to T4.
    db::Query tables(c,
                     QStringLiteral("SELECT \"Code\", \"Available\" FROM \"DiningTable\" ORDER BY \"Code\""));
    tables.exec();
    while (tables.next())
        rows << QStringLiteral("table %1 %2")
                    .arg(tables.value(0).toString(),
                         tables.value(1).toBool() ? QStringLiteral("open") : QStringLiteral("closed"));
    return rows;
}

// The same floor after "Reset All Tables" at 19:30.
inline QStringList EveningFloorAfterReset() {
    // Expected result: the four seated items and their list rows become Done, and those items end
    // at 19:30. All other list statuses, the already-done item, both remaining holds and the
    // tables' open or closed state are unchanged, and T4 stays closed.
    return {
        QStringLiteral("item T1 Smith Done 19:30"),
        QStringLiteral("item T2 Jones Done 19:30"),
        QStringLiteral("item B1 Brown Done 19:30"),
        QStringLiteral("item B2 Brown Done 19:30"),
        QStringLiteral("item T3 Left Done 18:00"),
        QStringLiteral("item T1 Later hold Hold "),
        QStringLiteral("item X9 Hold off the floor Hold "),
        QStringLiteral("WaitList Smith Done"),
        QStringLiteral("WaitList Early Not Yet Arrived"),
        QStringLiteral("WaitList Patient Waiting"),
        QStringLiteral("WaitList Gone Cancelled"),
        QStringLiteral("Reservation Jones Done"),
        QStringLiteral("Reservation Later Not Yet Arrived"),
        QStringLiteral("Reservation Here Waiting"),
        QStringLiteral("Reservation Off Cancelled"),
        QStringLiteral("table B1 open"),
        QStringLiteral("table B2 open"),
        QStringLiteral("table T1 open"),
        QStringLiteral("table T2 open"),
        QStringLiteral("table T3 open"),
        QStringLiteral("table T4 closed"),
    };
}

} // namespace testsupport
