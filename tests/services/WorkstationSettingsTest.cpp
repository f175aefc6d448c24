/*
 * Tests LoadWorkstationSettings and SetWorkstationSettings through a RegistryKey backed by an INI
 * file in a temporary directory. kValues gives every value name and its kind, and kAlwaysRead
 * gives the subset that a load reads without first testing whether it is present. writeValues
 * fills a key with values that differ by name and position, and storedNames reads the INI file
 * directly with QSettings to see exactly which keys a save created. The checks cover a missing
 * key, a missing or mistyped required value, an older key holding only the always-read values, and
 * a full load-save-load round trip.
 */
#include "services/WorkstationSettings.h"
#include "platform/RegistryKey.h"
#include "support/QtPrinters.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RegistryKey;
using services::WorkstationRecord;

namespace {

// The kind decides how writeValues writes a value and how the round-trip test reads it back: Text
// as a string, Number and Flag as integers.
enum class Kind { Text, Number, Flag };
struct Value {
    const char* name;
    Kind kind;
};

// Every registry value of the record, in the order a save writes them.
const Value kValues[] = {
    {"Station ID", Kind::Text},
    {"Name", Kind::Text},
    {"Receipt Printer", Kind::Text},
    {"Card P Receipt Printer", Kind::Text},
    {"Card D Receipt Printer", Kind::Text},
    {"Prep Printer 1", Kind::Text},
    {"Prep Printer 2", Kind::Text},
    {"Prep Printer 3", Kind::Text},
    {"Prep Printer 4", Kind::Text},
    {"Prep Printer 5", Kind::Text},
    {"Prep Printer 6", Kind::Text},
    {"Expeditor Printer", Kind::Text},
    {"Dispatch Printer", Kind::Text},
    {"Drop Printer", Kind::Text},
    {"Box Printer 1", Kind::Text},
    {"Box Printer 2", Kind::Text},
    {"On Account P Receipt Printer", Kind::Text},
    {"On Account D Receipt Printer", Kind::Text},
    {"Login Each Time", Kind::Flag},
    {"Cash Drawer 1 Enabled", Kind::Flag},
    {"Cash Drawer 1 Open Codes", Kind::Text},
    {"Cash Drawer 2 Enabled", Kind::Flag},
    {"Cash Drawer 2 Open Codes", Kind::Text},
    {"Customer Display Enabled", Kind::Flag},
    {"Customer Display Port", Kind::Text},
    {"Show Touch Keyboard", Kind::Flag},
    {"Do Done And New", Kind::Flag},
    {"Cap Lock", Kind::Number},
    {"Monitor Columns", Kind::Number},
    {"Monitor Rows", Kind::Number},
    {"Show Prep Stations", Kind::Text},
    {"Show Unchecked Prep", Kind::Flag},
    {"Show Service Types", Kind::Text},
    {"Show Expeditor Service Types", Kind::Text},
    {"Print Receipt On Done", Kind::Flag},
    {"Bump Individual Items", Kind::Flag},
    {"Ticket Font Size", Kind::Number},
    {"Credit Card Device", Kind::Text},
    {"EMV Credit Card Device", Kind::Text},
    {"Credit Card Device Com Port", Kind::Text},
    {"Lane ID", Kind::Text},
    {"Use Card Reader For Employee Cards", Kind::Flag},
    {"EMV Compatible", Kind::Flag},
    {"EMV Prompt for Tip", Kind::Flag},
    {"Expeditor Columns", Kind::Number},
    {"Expeditor Rows", Kind::Number},
    {"Change Service Type", Kind::Flag},
    {"Bump Individual Items to Expeditor", Kind::Flag},
    {"Dispatch List Refresh Time", Kind::Number},
    {"Auto Timed Log Out", Kind::Flag},
    {"Auto Log Out Time", Kind::Number},
    {"Do Auto Log Out", Kind::Flag},
    {"Show All Card Readers", Kind::Flag},
    {"Terminal ID", Kind::Text},
    {"Credit Card Processor", Kind::Text},
    {"Current Till", Kind::Number},
    {"Current Till Staff Name", Kind::Text},
    {"Current Cash Drawer Number", Kind::Number},
    {"No Sale Logout Each Time", Kind::Flag},
    {"Show Individual Expeditor Items", Kind::Flag},
    {"Print New Items Only for Expeditor", Kind::Flag},
    {"Last User", Kind::Text},
};

// The values an older program of the suite writes: those read without a presence test.
const char* const kAlwaysRead[] = {
    "Station ID",
    "Name",
    "Receipt Printer",
    "Card P Receipt Printer",
    "Card D Receipt Printer",
    "Prep Printer 1",
    "Prep Printer 2",
    "Prep Printer 3",
    "Prep Printer 4",
    "Prep Printer 5",
    "Prep Printer 6",
    "Expeditor Printer",
    "Dispatch Printer",
    "Drop Printer",
    "Box Printer 1",
    "Box Printer 2",
    "On Account P Receipt Printer",
    "On Account D Receipt Printer",
    "Login Each Time",
    "Cash Drawer 1 Enabled",
    "Cash Drawer 1 Open Codes",
    "Cash Drawer 2 Enabled",
    "Cash Drawer 2 Open Codes",
    "Customer Display Enabled",
    "Customer Display Port",
    "Show Touch Keyboard",
    "Cap Lock",
};

// Unknown names record a test failure but return Text, so writing can continue.
Kind kindOf(const QString& name) {
    for (const Value& v : kValues)
        if (name == QLatin1String(v.name))
            return v.kind;
    ADD_FAILURE() << "unknown value " << name.toStdString();
    return Kind::Text;
}

class WorkstationSettingsTest : public ::testing::Test {
protected:
    // The files live inside `dir`, which QTemporaryDir removes together with its contents when the
    // fixture is destroyed.
    QString file(const char* name = "CurrentUser.ini") const {
        return dir.filePath(QString::fromLatin1(name));
    }

    // Writes a distinct value for each name: "<name> value" for texts, 10 + its place for numbers,
    // alternating flags. Names may be left out.
    static void writeValues(RegistryKey& reg, const QStringList& names, const QString& leaveOut = QString()) {
        ASSERT_TRUE(reg.OpenKey(services::kWorkstationKey, true));
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            // A left-out name is skipped, but `i` still advances, so every other value keeps the
            // number or flag its position gives it.
            if (name == leaveOut)
                continue;
            // `i` is the position in `names`, not in kValues. "Cap Lock" gets 10 + 27 = 37 from
            // allNames() but 10 + 26 = 36 from alwaysReadNames(). "Login Each Time", at place 18,
            // gets true.
            switch (kindOf(name)) {
            case Kind::Text:
                reg.WriteString(name, name + QStringLiteral(" value"));
                break;
            case Kind::Number:
                reg.WriteInteger(name, 10 + i);
                break;
            case Kind::Flag:
                reg.WriteBool(name, i % 2 == 0);
                break;
            }
        }
        reg.CloseKey();
    }

    static QStringList allNames() {
        QStringList names;
        for (const Value& v : kValues)
            names << QString::fromLatin1(v.name);
        return names;
    }

    static QStringList alwaysReadNames() {
        QStringList names;
        for (const char* name : kAlwaysRead)
            names << QString::fromLatin1(name);
        return names;
    }

    // QSettings reads the INI file directly, bypassing RegistryKey. Sorting the keys makes
    // comparisons ignore the order they were written in.
    static QStringList storedNames(const QString& iniFile) {
        QSettings ini(iniFile, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Software/Orvanta/Workstation"));
        QStringList keys = ini.childKeys();
        keys.sort();
        return keys;
    }

    // The messages are joined, so an empty string means the load reported nothing.
    static QString errorOfLoad(RegistryKey& reg, WorkstationRecord& ws) {
        return services::LoadWorkstationSettings(reg, ws).join(QLatin1Char('\n'));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(WorkstationSettingsTest, MissingKeyKeepsTheRecordWithTheKeyboardOn) {
    RegistryKey reg(file());
    WorkstationRecord ws;
    ws.Name = QStringLiteral("kept");
    ws.DoDoneAndNew = true;
    // Even without a key the load resets some fields (ShowKeyboard on, DoDoneAndNew off, CapLock
    // 0) but keeps the others, such as Name.
    EXPECT_EQ(errorOfLoad(reg, ws), QString());
    EXPECT_TRUE(ws.ShowKeyboard);
    EXPECT_FALSE(ws.DoDoneAndNew);
    EXPECT_EQ(ws.CapLock, 0);
    EXPECT_EQ(ws.Name, QStringLiteral("kept"));
    EXPECT_TRUE(storedNames(file()).isEmpty()); // loading creates nothing
}

TEST_F(WorkstationSettingsTest, MissingOrMistypedRequiredValueKeepsItsDefaultIsNamedAndTheLoadGoesOn) {
    // These are the flag and number values of kAlwaysRead.
    const char* const required[] = {"Login Each Time",       "Cash Drawer 1 Enabled",
                                    "Cash Drawer 2 Enabled", "Customer Display Enabled",
                                    "Show Touch Keyboard",   "Cap Lock"};
    for (const char* missing : required) {
        // Each case gets its own file so that values cannot leak from one case into the next.
        const QString iniFile = dir.filePath(QStringLiteral("%1.ini").arg(QString::fromLatin1(missing)));
        RegistryKey reg(iniFile);
        writeValues(reg, allNames(), QString::fromLatin1(missing));
        WorkstationRecord ws;
        EXPECT_EQ(
            services::LoadWorkstationSettings(reg, ws),
            QStringList{QStringLiteral("Failed to get data for '%1'").arg(QString::fromLatin1(missing))});
        EXPECT_EQ(ws.Name, QStringLiteral("Name value")) << missing;
        EXPECT_EQ(ws.LastUser, QStringLiteral("Last User value")) << missing; // read after the missing one
    }
    RegistryKey reg(dir.filePath(QStringLiteral("mistyped.ini")));
    // Only the always-read values are written, with Cap Lock then stored as the text "1". The load
    // reports a type error and CapLock stays at 0.
    writeValues(reg, alwaysReadNames(), QStringLiteral("Cap Lock"));
    ASSERT_TRUE(reg.OpenKey(services::kWorkstationKey, false));
    reg.WriteString(QStringLiteral("Cap Lock"), QStringLiteral("1"));
    reg.CloseKey();
    WorkstationRecord ws;
    EXPECT_EQ(services::LoadWorkstationSettings(reg, ws),
              QStringList{QStringLiteral("Invalid data type for 'Cap Lock'")});
    EXPECT_EQ(ws.CapLock, 0); // automatic capitals
}

TEST_F(WorkstationSettingsTest, OlderKeyLeavesTheOptionalFieldsAsTheyWere) {
    RegistryKey reg(file());
    writeValues(reg, alwaysReadNames());
    ASSERT_TRUE(reg.OpenKey(services::kWorkstationKey, false));
    // Prep Printer 3 stays empty after the load, while the empty Prep Printer 4, Prep Printer 6
    // and Expeditor Printer read as "None".
    for (const char* printer : {"Prep Printer 3", "Prep Printer 4", "Prep Printer 6", "Expeditor Printer"})
        reg.WriteString(QString::fromLatin1(printer), QString());
    reg.CloseKey();

    WorkstationRecord ws;
    // These fields are absent from the older key, so their preset values must survive.
    // DoDoneAndNew is the exception.
    ws.LaneID = QStringLiteral("7");
    ws.MonitorRows = 4;
    ws.DoDoneAndNew = true;
    EXPECT_EQ(errorOfLoad(reg, ws), QString());
    EXPECT_TRUE(ws.CreditCardDevice.isEmpty()); // so start-up sets up no card device
    EXPECT_EQ(ws.LaneID, QStringLiteral("7"));
    EXPECT_EQ(ws.MonitorRows, 4);
    EXPECT_FALSE(ws.DoDoneAndNew); // cleared before the key is read
    EXPECT_EQ(ws.PrepPrinter3, QString());
    EXPECT_EQ(ws.PrepPrinter4, QStringLiteral("None"));
    EXPECT_EQ(ws.PrepPrinter5, QStringLiteral("Prep Printer 5 value"));
    EXPECT_EQ(ws.PrepPrinter6, QStringLiteral("None"));
    EXPECT_EQ(ws.ExpeditorPrinter, QStringLiteral("None"));

    // Saved back: the missing values are created empty, false or 0, the empty printers now read "None".
    services::SetWorkstationSettings(reg, ws);
    QStringList expected = allNames();
    expected.sort();
    EXPECT_EQ(storedNames(file()), expected);
    ASSERT_TRUE(reg.OpenKeyReadOnly(services::kWorkstationKey));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Prep Printer 4")), QStringLiteral("None"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Prep Printer 3")), QString());
    EXPECT_EQ(reg.ReadString(QStringLiteral("Credit Card Device")), QString());
    // The kept MonitorRows of 4 is written back, not a default.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Monitor Rows")), 4);
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("EMV Compatible")));
}

TEST_F(WorkstationSettingsTest, LoadThenSaveWritesEveryValueBackUnchanged) {
    RegistryKey before(file("before.ini"));
    writeValues(before, allNames());
    WorkstationRecord ws;
    services::LoadWorkstationSettings(before, ws);

    // The fields this station uses come from their own values.
    EXPECT_EQ(ws.CreditCardDevice, QStringLiteral("Credit Card Device value"));
    EXPECT_EQ(ws.EMVCreditCardDevice, QStringLiteral("EMV Credit Card Device value"));
    EXPECT_EQ(ws.CreditCardDeviceComPort, QStringLiteral("Credit Card Device Com Port value"));
    EXPECT_EQ(ws.LaneID, QStringLiteral("Lane ID value"));
    // "Cap Lock" is at place 27 of allNames, so the expected value is 37.
    EXPECT_EQ(ws.CapLock, 10 + static_cast<int>(allNames().indexOf(QStringLiteral("Cap Lock"))));
    EXPECT_EQ(ws.LoginEachTime, allNames().indexOf(QStringLiteral("Login Each Time")) % 2 == 0);
    EXPECT_EQ(ws.ShowKeyboard, allNames().indexOf(QStringLiteral("Show Touch Keyboard")) % 2 == 0);
    EXPECT_EQ(ws.EMVCompatible, allNames().indexOf(QStringLiteral("EMV Compatible")) % 2 == 0);

    RegistryKey after(file("after.ini"));
    services::SetWorkstationSettings(after, ws);
    EXPECT_EQ(storedNames(file("after.ini")), storedNames(file("before.ini")));
    ASSERT_TRUE(before.OpenKeyReadOnly(services::kWorkstationKey));
    ASSERT_TRUE(after.OpenKeyReadOnly(services::kWorkstationKey));
    // Text values are compared as strings, and numbers and flags as integers.
    for (const Value& v : kValues) {
        const QString name = QString::fromLatin1(v.name);
        if (v.kind == Kind::Text)
            EXPECT_EQ(after.ReadString(name), before.ReadString(name)) << v.name;
        else
            EXPECT_EQ(after.ReadInteger(name), before.ReadInteger(name)) << v.name;
    }

    // And the saved record loads back whole.
    WorkstationRecord again;
    services::LoadWorkstationSettings(after, again);
    // Loading the saved file must give a record equal to the one that was saved.
    EXPECT_EQ(again, ws);
}
