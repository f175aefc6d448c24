/*
 * Describes, as data, the tables of the application, system and install databases and answers
 * lookups on them. Each table is a TableDef of a name, its columns and its indexes, made with the
 * small helpers below; each kind's list gets the SchemaVersion table appended, and the lists are
 * built once, on the first call to schemaTables, then kept for the life of the program. findTable
 * searches all three lists by exact name, and fitToColumn uses it to cut text to a Text column's
 * width before it is written.
 */
#include "db/Schema.h"

#include <QVariant>

namespace db {
namespace {

using T = ColumnType;

// The width counts characters, the way fitToColumn counts them, not bytes or UTF-16 units.
ColumnDef text(const char* name, int width) {
    return {QString::fromUtf8(name), T::Text, width};
}
// A column that is not text gets width 0; fitToColumn reads the width only for Text columns.
ColumnDef col(const char* name, T type) {
    return {QString::fromUtf8(name), type, 0};
}
// Only the name and the columns are set; the IndexDef's further fields keep their defaults, unlike
// the entries spelled out with two trailing true values.
IndexDef index(const char* name, QStringList columns) {
    return {QString::fromUtf8(name), std::move(columns)};
}

// Set-up stamps carried by most tables.
void addStamps(TableDef& table) {
    // The stamps go after a table's own columns, so they are its last two; a table must get them
    // before it is pushed into the list, as each caller below does.
    table.columns.push_back(text("User Code", 10));
    table.columns.push_back(col("Date Created", T::DateTime));
}

// Each entry is {name, columns, indexes}, in that order; the list is copied once into a static in
// schemaTables.
std::vector<TableDef> applicationTables() {
    std::vector<TableDef> t;

    // The two true values set the IndexDef fields that index() leaves at their defaults.
    t.push_back({"ProgramOptions",
                 {text("Property", 30), text("Value", 50)},
                 {{"BY PROPERTY", {"Property"}, true, true}}});

    t.push_back({"Staff",
                 {text("Code", 10), text("First Name", 20), text("Last Name", 20), text("Nickname", 20),
                  text("Department", 20), text("Department 2", 20), text("Department 3", 20),
                  text("Password", 15), col("Security Group", T::Integer), text("Status", 15),
                  col("Fingerprint Template", T::Blob), col("Last Login", T::DateTime)},
                 {index("BY CODE", {"Code"}), index("BY PASSWORD", {"Password"}),
                  index("By Last Login", {"Last Login"})}});

    t.push_back(
        {"Groups", {col("Number", T::Integer), text("Description", 30)}, {index("BY NUMBER", {"Number"})}});

    t.push_back({"Permissions",
                 {col("Group Number", T::Integer), col("Operation", T::Integer)},
                 {index("BY GROUP", {"Group Number", "Operation"})}});

    // Audit carries its own User Code instead of the stamps and numbers its rows itself, so
    // insertRow returns each new row's Number.
    t.push_back({"Audit",
                 {col("Number", T::AutoInc), text("Type", 10), text("Table", 30), text("Item ID", 20),
                  col("Description", T::Memo), col("Change Date", T::DateTime), text("User Code", 10),
                  text("Override By", 10), col("Deleted Amount", T::Currency)},
                 {index("BY CHANGE DATE", {"Change Date"})}});

    // The card transaction log of the card services: one row per card transaction and its later steps.
    t.push_back({"CardTransaction",
                 {col("Number", T::AutoInc),
                  text("Masked Card Number", 20),
                  text("Card Issuer", 20),
                  text("Customer Code", 20),
                  col("History", T::Memo),
                  col("Response Message", T::Memo),
                  text("Action", 40),
                  col("Process Time", T::DateTime),
                  text("Cashier", 20),
                  text("Lane ID", 10),
                  text("Invoice", 20),
                  text("Merchant ID", 50),
                  col("Purchase Amount", T::Currency),
                  col("Gratuity Amount", T::Currency),
                  col("Original Authorized", T::Currency),
                  text("Reference Number", 50),
                  text("Authorization Code", 20),
                  text("Acq Reference Number", 100),
                  text("Token", 100),
                  col("Process Data", T::Memo),
                  col("Response Good", T::Boolean),
                  text("AVS Response", 60),
                  text("CVV Response", 60),
                  col("Reference TRID", T::Integer)},
                 {}});

    // Room and the dining tables below share the Integer Room number: DiningTable's Room column
    // holds it and is indexed BY ROOM.
    t.push_back({"Room",
                 {col("Number", T::Integer), text("Name", 30), col("Layout Position", T::Integer)},
                 {index("BY NUMBER", {"Number"}), index("BY LAYOUT POSITION", {"Layout Position"})}});

    // Built as a local so that addStamps can append the stamps before the copy goes into the list.
    TableDef diningTable{
        "DiningTable",
        {text("Code", 10), col("Room", T::Integer), col("Type", T::Integer), col("Shape", T::Integer),
         col("Seats", T::Integer), col("Smoking", T::Boolean), col("Server Station", T::Integer),
         col("Available", T::Boolean), col("Left", T::Integer), col("Top", T::Integer),
         col("Width", T::Integer), col("Height", T::Integer), col("Fill Color", T::Integer),
         col("Line Color", T::Integer), col("Line Width", T::Integer), col("Text Style", T::Integer),
         col("Text Size", T::Integer), col("Transparent", T::Boolean), col("Label Text", T::Memo)},
        {index("BY CODE", {"Code"}), index("BY ROOM", {"Room"})}};
    addStamps(diningTable);
    t.push_back(diningTable);

    // Table Code is 10 wide, the width of DiningTable's Code, so a full code fits without being
    // cut.
    TableDef item{"DiningTableItem",
                  {col("Number", T::AutoInc), text("Table Code", 10), text("Status", 6),
                   text("Customer Code", 10), text("Customer Name", 30), col("Party Size", T::Integer),
                   text("Source List", 11), col("Source Number", T::Integer), col("Start Time", T::DateTime),
                   col("End Time", T::DateTime), col("Table Group", T::Integer), col("Note", T::Memo)},
                  {index("BY TABLE CODE", {"Table Code", "Status"}),
                   index("BY STATUS", {"Status", "Start Time"}), index("BY END TIME", {"End Time"})}};
    addStamps(item);
    t.push_back(item);

    TableDef station{"ServerStation",
                     {col("Number", T::AutoInc), text("Description", 15),
                      // Staff codes are 10 characters: a narrower column would cut a server's own code.
                      text("Server Code", 10), text("Server Name", 20), col("Color", T::Integer),
                      col("Available", T::Boolean), col("Last Seated", T::DateTime)},
                     {index("BY DESCRIPTION", {"Description"}), index("BY SERVER NAME", {"Server Name"}),
                      index("BY LAST SEATED", {"Last Seated"})}};
    addStamps(station);
    t.push_back(station);

    TableDef stationTemplate{"StationTemplate",
                             {text("Name", 30), text("Table Code", 10), col("Server Station", T::Integer)},
                             {index("BY NAME", {"Name"})}};
    addStamps(stationTemplate);
    t.push_back(stationTemplate);

    // Order lists its own Date Created among its columns instead of the stamps, so it has no User
    // Code column.
    t.push_back({"Order",
                 {col("Number", T::AutoInc), text("Server", 10), text("Table Code", 10), text("Status", 10),
                  col("Business Day", T::Date), text("Customer Name", 30), col("Date Created", T::DateTime),
                  col("Date Closed", T::DateTime)},
                 {index("BY STATUS", {"Status", "Business Day"}), index("BY TABLE CODE", {"Table Code"})}});

    t.push_back({"Department", {text("Description", 20)}, {index("BY DESCRIPTION", {"Description"})}});

    // Its BY DATE CREATED and BY STATUS indexes name Date Created, a column only the addStamps
    // call below adds, so that call must stay.
    TableDef waitList{
        "WaitList",
        {col("Number", T::AutoInc), text("Customer Code", 10), text("Customer Name", 30), text("Phone", 20),
         col("Party Size", T::Integer), text("Status", 15), col("Estimated Wait Time", T::Integer),
         col("Actual Wait Time", T::Integer), text("Wait Station", 25), col("Pager", T::Integer),
         text("Seating Preference", 15), text("Partial Party", 7), text("Notes", 50)},
        {index("BY CUSTOMER NAME", {"Customer Name"}), index("BY DATE CREATED", {"Date Created"}),
         index("BY STATUS", {"Status", "Date Created"})}};
    addStamps(waitList);
    t.push_back(waitList);

    TableDef reservation{
        "Reservation",
        {col("Number", T::AutoInc), text("Customer Code", 10), text("Customer Name", 30), text("Phone", 20),
         col("Start Time", T::DateTime), col("End Time", T::DateTime), col("Estimated Duration", T::Integer),
         col("Party Size", T::Integer), text("Status", 15), text("Wait Station", 25),
         col("Pager", T::Integer), text("Seating Preference", 15), col("Slot", T::Integer),
         col("Confirmed", T::Boolean), col("Check In Time", T::DateTime), col("Actual Wait Time", T::Integer),
         col("Notes", T::Memo)},
        {index("BY START TIME", {"Start Time"}), index("BY STATUS", {"Status", "Start Time"})}};
    addStamps(reservation);
    t.push_back(reservation);

    // WaitStation, like CardTransaction and Company, defines no index.
    t.push_back({"WaitStation", {text("Description", 25)}, {}});

    t.push_back({"Customer",
                 {text("Code", 10), text("Name", 30), text("Street 1", 30)},
                 {index("BY CODE", {"Code"}), index("BY NAME", {"Name"})}});

    t.push_back({"CustomerPhones",
                 {text("Number", 20), text("Customer Code", 10), text("Description", 30), text("Type", 6),
                  col("Date Modified", T::DateTime), text("Email", 50), text("Contact", 30)},
                 {index("BY CUSTOMER CODE", {"Customer Code"}), index("BY PHONE", {"Number"})}});

    // findTable compares names exactly, so this table is found only under the spelling CALLERID.
    t.push_back({"CALLERID",
                 {col("Line", T::Integer), text("Phone", 14), text("Name", 30),
                  col("Date Created", T::DateTime), col("Status", T::Integer)},
                 {index("BY LINE", {"Line"})}});

    t.push_back({"Streets",
                 {text("Street", 30), text("Postal Code", 12), col("Start House Number", T::Integer),
                  col("End House Number", T::Integer)},
                 {index("BY STREET", {"Street"})}});

    t.push_back({"PostalCode",
                 {text("Code", 12), text("City", 30), text("State", 2), text("Country", 30),
                  col("Date Modified", T::DateTime)},
                 {index("BY CODE", {"Code"})}});

    t.push_back({"Company", {text("Name", 50)}, {}});
    return t;
}

// A fresh list on each call; schemaTables calls it only once, for its static.
std::vector<TableDef> systemTables() {
    return {
        {"Table", {text("Table Name", 30), text("Description", 50)}, {index("BY TABLENAME", {"Table Name"})}},
        {"Field",
         {text("Table Name", 30), text("Field Name", 30), text("Field Type", 20), col("Width", T::Integer)},
         {index("BY TABLENAME", {"Table Name", "Field Name"})}}};
}

std::vector<TableDef> installTables() {
    return {{"Installables",
             {text("Program Name", 50), col("Build Number", T::Integer), text("Description", 50)},
             {{"By Program Name", {"Program Name"}, true, true}}}};
}

// Every database keeps the version of its tables in this table of its own (see SchemaVersion.h).
TableDef versionTable() {
    return {"SchemaVersion", {col("Version", T::Integer)}, {}};
}

// Takes the list by value and appends, so every kind ends with SchemaVersion after its own tables.
std::vector<TableDef> withVersionTable(std::vector<TableDef> tables) {
    tables.push_back(versionTable());
    return tables;
}

} // namespace

// A linear, case-sensitive scan; the first column of that name wins, and nullptr means the table
// has none.
const ColumnDef* TableDef::column(const QString& columnName) const {
    for (const ColumnDef& c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

// Function-local statics are built once, thread-safely, on the first call of any kind; the
// references and the pointers findTable hands out into them stay valid for the life of the
// program.
const std::vector<TableDef>& schemaTables(SchemaKind kind) {
    static const std::vector<TableDef> app = withVersionTable(applicationTables());
    static const std::vector<TableDef> sys = withVersionTable(systemTables());
    static const std::vector<TableDef> inst = withVersionTable(installTables());
    // Application breaks out to the shared return, so any value not listed also gets the
    // application tables.
    switch (kind) {
    case SchemaKind::System:
        return sys;
    case SchemaKind::Install:
        return inst;
    case SchemaKind::Application:
        break;
    }
    return app;
}

// Only the two known names choose another schema; every other database name, empty included, is an
// application database.
SchemaKind schemaKindOf(const QString& databaseName) {
    if (databaseName == databases::kSystem)
        return SchemaKind::System;
    if (databaseName == databases::kInstall)
        return SchemaKind::Install;
    return SchemaKind::Application;
}

// Kinds are searched application first, so a name in more than one list, such as SchemaVersion,
// resolves to the application table.
const TableDef* findTable(const QString& tableName) {
    for (SchemaKind kind : {SchemaKind::Application, SchemaKind::System, SchemaKind::Install})
        for (const TableDef& t : schemaTables(kind))
            if (t.name == tableName)
                return &t;
    return nullptr;
}

QVariant fitToColumn(const QString& tableName, const QString& columnName, const QVariant& value) {
    // Only QString values are ever cut; numbers, dates and blobs pass through untouched.
    if (value.typeId() != QMetaType::QString)
        return value;
    const TableDef* table = findTable(tableName);
    const ColumnDef* column = table ? table->column(columnName) : nullptr;
    // An unknown table or column, or one that is not Text, keeps the value as given.
    if (!column || column->type != ColumnType::Text)
        return value;
    // The width counts characters: a character outside the basic plane is two UTF-16 units and is never
    // split.
    const QString s = value.toString();
    qsizetype units = 0;
    // Example: width 3 and "a", "b", a surrogate pair, "c" (5 units): a ends at 1, b at 2, the
    // pair at 4; three characters stop the loop with units 4. A lone high surrogate counts as one
    // character.
    for (int characters = 0; units < s.size() && characters < column->width; ++characters)
        units += s[units].isHighSurrogate() && units + 1 < s.size() && s[units + 1].isLowSurrogate() ? 2 : 1;
    // The result is s.left(4) in that example; a text that already fits is returned as the
    // original value.
    return units < s.size() ? QVariant(s.left(units)) : value;
}

} // namespace db
