/*
 * Loads and saves the workstation record as registry values by walking one table whose rows pair a
 * value name with a record field, held as a variant of QString, int or bool member pointers. load
 * and save visit that variant to pick the matching RegistryKey read or write call.
 * LoadWorkstationSettings first applies the table's load defaults, then opens the key read-only
 * and loads each row, collecting RegistryError messages instead of stopping;
 * SetWorkstationSettings opens the key for writing and saves each row. AutoLogoutMinutes has no
 * row, so it is neither read nor written.
 */
#include "services/WorkstationSettings.h"

#include "platform/RegistryKey.h"

#include <optional>
#include <variant>

namespace services {

// The record that the parameterless overloads read into and write from.
WorkstationRecord WorkstationSettings;

namespace {

using W = WorkstationRecord;

// How load treats a missing value; save ignores it and writes every row.
enum class Presence {
    Always,    // the suite always writes it: a missing value is a problem
    IfPresent, // read only when the value exists
    Printer,   // always written; an empty one reads "None"
};

// One registry value of the record. A load may first set the field to its default, so that a missing value
// leaves the default instead of what the record held before.
struct Setting {
    using Field = std::variant<QString W::*, int W::*, bool W::*>;
    // loadDefault works only on bool fields: LoadWorkstationSettings reads it through
    // std::get<bool W::*>, which throws std::bad_variant_access for a QString or int field.
    Setting(const char* name, Field field, Presence presence = Presence::Always,
            std::optional<bool> loadDefault = std::nullopt)
        : name(name), field(field), presence(presence), loadDefault(loadDefault) {}

    const char* name;
    Field field;
    Presence presence;
    std::optional<bool> loadDefault;
};

// Every value of the record, in the order the suite keeps them. Load and save both walk this table.
const Setting kSettings[] = {
    {"Station ID", &W::StationID},
    {"Name", &W::Name},
    {"Receipt Printer", &W::ReceiptPrinter},
    {"Card P Receipt Printer", &W::CardReceiptPrinterPayment},
    {"Card D Receipt Printer", &W::CardReceiptPrinterDispatch},
    {"Prep Printer 1", &W::PrepPrinter1},
    {"Prep Printer 2", &W::PrepPrinter2},
    {"Prep Printer 3", &W::PrepPrinter3},
    {"Prep Printer 4", &W::PrepPrinter4, Presence::Printer},
    {"Prep Printer 5", &W::PrepPrinter5, Presence::Printer},
    {"Prep Printer 6", &W::PrepPrinter6, Presence::Printer},
    {"Expeditor Printer", &W::ExpeditorPrinter, Presence::Printer},
    {"Dispatch Printer", &W::DispatchPrinter},
    {"Drop Printer", &W::DropPrinter},
    {"Box Printer 1", &W::BoxPrinter1},
    {"Box Printer 2", &W::BoxPrinter2},
    {"On Account P Receipt Printer", &W::OnAccountReceiptPrinterPayment},
    {"On Account D Receipt Printer", &W::OnAccountReceiptPrinterDispatch},
    {"Login Each Time", &W::LoginEachTime},
    {"No Sale Logout Each Time", &W::NoSaleLogout, Presence::IfPresent},
    {"Cash Drawer 1 Enabled", &W::CashDrawer1Enabled},
    {"Cash Drawer 1 Open Codes", &W::CashDrawer1OpenCodes},
    {"Cash Drawer 2 Enabled", &W::CashDrawer2Enabled},
    {"Cash Drawer 2 Open Codes", &W::CashDrawer2OpenCodes},
    {"Customer Display Enabled", &W::CustomerDisplayEnabled},
    {"Customer Display Port", &W::CustomerDisplayPort},
    {"Show Touch Keyboard", &W::ShowKeyboard, Presence::Always, true},
    {"Do Done And New", &W::DoDoneAndNew, Presence::IfPresent, false},
    {"Cap Lock", &W::CapLock},
    {"Monitor Columns", &W::MonitorColumns, Presence::IfPresent},
    {"Monitor Rows", &W::MonitorRows, Presence::IfPresent},
    {"Expeditor Columns", &W::ExpeditorColumns, Presence::IfPresent},
    {"Expeditor Rows", &W::ExpeditorRows, Presence::IfPresent},
    {"Show Prep Stations", &W::ShowPrepStations, Presence::IfPresent},
    {"Show Unchecked Prep", &W::ShowUncheckedPrep, Presence::IfPresent},
    {"Show Service Types", &W::ShowServiceTypes, Presence::IfPresent},
    {"Show Expeditor Service Types", &W::ShowEXPServiceTypes, Presence::IfPresent},
    {"Print Receipt On Done", &W::PrintReceiptOnDone, Presence::IfPresent},
    {"Bump Individual Items", &W::BumpIndividualItems, Presence::IfPresent},
    {"Ticket Font Size", &W::TicketFontSize, Presence::IfPresent},
    {"Credit Card Device", &W::CreditCardDevice, Presence::IfPresent},
    {"EMV Credit Card Device", &W::EMVCreditCardDevice, Presence::IfPresent},
    {"Credit Card Device Com Port", &W::CreditCardDeviceComPort, Presence::IfPresent},
    {"Lane ID", &W::LaneID, Presence::IfPresent},
    {"Use Card Reader For Employee Cards", &W::UseCardReaderForEmployeeCards, Presence::IfPresent},
    {"EMV Compatible", &W::EMVCompatible, Presence::IfPresent},
    {"EMV Prompt for Tip", &W::EMVTip, Presence::IfPresent},
    {"Change Service Type", &W::ChangeServiceType, Presence::IfPresent},
    {"Bump Individual Items to Expeditor", &W::BumpIndividualEMItems, Presence::IfPresent},
    {"Dispatch List Refresh Time", &W::DispatchRefresh, Presence::IfPresent},
    {"Auto Timed Log Out", &W::AutoTimedLogOut, Presence::IfPresent},
    {"Auto Log Out Time", &W::AutoLogOutTime, Presence::IfPresent},
    {"Do Auto Log Out", &W::DoAutoLogOut, Presence::IfPresent},
    {"Show All Card Readers", &W::ShowAllCardReaders, Presence::IfPresent},
    {"Terminal ID", &W::TerminalID, Presence::IfPresent},
    {"Credit Card Processor", &W::CreditCardProcessor, Presence::IfPresent},
    {"Current Till", &W::CurrentTill, Presence::IfPresent},
    {"Current Till Staff Name", &W::CurrentTillStaffName, Presence::IfPresent},
    {"Current Cash Drawer Number", &W::CurrentCashDrawerNumber, Presence::IfPresent},
    {"Print New Items Only for Expeditor", &W::EXPNewItemsOnly, Presence::IfPresent},
    {"Show Individual Expeditor Items", &W::ShowIndividualEMItems, Presence::IfPresent},
    {"Last User", &W::LastUser, Presence::IfPresent},
};

QString nameOf(const Setting& setting) {
    return QString::fromLatin1(setting.name);
}

// A value that must exist but is missing, or one of the wrong type, leaves its field as it was (its default
// at start) and is listed: the settings dress the screen, they must not stop it.
void load(const platform::RegistryKey& reg, const Setting& setting, WorkstationRecord& ws,
          QStringList& problems) {
    const QString name = nameOf(setting);
    // A missing IfPresent value returns before any read, so its field keeps what it held and
    // nothing is listed.
    if (setting.presence == Presence::IfPresent && !reg.ValueExists(name))
        return;
    // A RegistryError is thrown before the assignment, so the field stays as it was, its message
    // is listed and the remaining rows still load. Other exception types are not caught here.
    try {
        // std::visit calls the lambda with the member pointer actually stored, and if constexpr
        // compiles only the read call for that field's type.
        std::visit(
            [&](auto member) {
                auto& field = ws.*member;
                using Field = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, QString>)
                    field = reg.ReadString(name);
                else if constexpr (std::is_same_v<Field, int>)
                    field = reg.ReadInteger(name);
                else
                    field = reg.ReadBool(name);
            },
            setting.field);
    } catch (const platform::RegistryError& e) {
        problems << e.message();
    }
    // Runs after a failed read too. Example: "Prep Printer 4" stored as an empty string reads "",
    // and the field becomes "None".
    if (setting.presence == Presence::Printer) {
        // Printer rows must name QString fields; std::get throws std::bad_variant_access for any
        // other.
        QString& printer = ws.*std::get<QString W::*>(setting.field);
        if (printer.isEmpty())
            printer = QStringLiteral("None");
    }
}

// Nothing is caught here: a RegistryError from one write leaves SetWorkstationSettings at once,
// and the later rows are not written.
void save(platform::RegistryKey& reg, const Setting& setting, const WorkstationRecord& ws) {
    const QString name = nameOf(setting);
    std::visit(
        [&](auto member) {
            const auto& field = ws.*member;
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, QString>)
                reg.WriteString(name, field);
            else if constexpr (std::is_same_v<Field, int>)
                reg.WriteInteger(name, field);
            else
                reg.WriteBool(name, field);
        },
        setting.field);
}

} // namespace

QStringList LoadWorkstationSettings(platform::RegistryKey& reg, WorkstationRecord& ws) {
    // The defaults are set before the key is opened, so they hold even when it is missing: every
    // load sets ShowKeyboard to true and DoDoneAndNew to false.
    for (const Setting& setting : kSettings)
        if (setting.loadDefault)
            ws.*std::get<bool W::*>(setting.field) = *setting.loadDefault;
    // A key that cannot be opened yields no problems; the record keeps its earlier values apart
    // from the defaults just set.
    if (!reg.OpenKeyReadOnly(kWorkstationKey))
        return {};
    QStringList problems;
    for (const Setting& setting : kSettings)
        load(reg, setting, ws, problems);
    reg.CloseKey();
    return problems;
}

void SetWorkstationSettings(platform::RegistryKey& reg, const WorkstationRecord& ws) {
    // When the key cannot be opened for writing, nothing is written and nothing is reported.
    if (!reg.OpenKey(kWorkstationKey, true))
        return;
    for (const Setting& setting : kSettings)
        save(reg, setting, ws);
    reg.CloseKey();
}

// Each call uses a fresh RegistryKey on the global record.
QStringList LoadWorkstationSettings() {
    platform::RegistryKey registry;
    return LoadWorkstationSettings(registry, WorkstationSettings);
}

void SetWorkstationSettings() {
    platform::RegistryKey registry;
    SetWorkstationSettings(registry, WorkstationSettings);
}

} // namespace services
