/*
 * Loads and saves the workstation's settings under one registry key, into a TWorkstationSettings
 * record: either a given one, or the shared WorkstationSettings through the no-argument overloads.
 * Loading opens the key read-only and reads each value through a Reader, which turns registry
 * errors into messages that the load returns. readIfPresent skips an absent value and leaves its
 * field untouched. Saving writes every field back. Both functions close the key when done, and
 * return without reading or writing any value when the key can't be opened.
 */
#include "app/WorkstationSettings.h"

#include "platform/RegistryKey.h"

namespace app {

// The shared record that the no-argument load and save overloads read into and write from.
TWorkstationSettings WorkstationSettings;

namespace {

// Reads the values one by one. A value that must exist but is missing, or one of the wrong type, leaves its
// field as it was (its default at start) and is listed: the settings dress the screen, they must not stop it.
class Reader {
public:
    // Holds a reference, so the key must outlive the Reader and stay open while it reads.
    explicit Reader(const platform::RegistryKey& reg) : m_reg(reg) {}

    // The overloads pick the registry read from the field's type: string, integer or Boolean.
    void read(const QString& name, QString& field) {
        attempt([&] { field = m_reg.ReadString(name); });
    }
    void read(const QString& name, int& field) {
        attempt([&] { field = m_reg.ReadInteger(name); });
    }
    void read(const QString& name, bool& field) {
        attempt([&] { field = m_reg.ReadBool(name); });
    }
    // Printers that read "None" when their value is empty.
    void readPrinter(const QString& name, QString& field) {
        // Runs after read whether or not that read failed, so a field still empty after a failed
        // read also becomes "None".
        read(name, field);
        if (field.isEmpty())
            field = QStringLiteral("None");
    }
    // Tests existence first, so an absent optional value is neither read nor listed; the call
    // forwards to the read overload matching Field.
    template <typename Field> void readIfPresent(const QString& name, Field& field) {
        if (m_reg.ValueExists(name))
            read(name, field);
    }

    // Messages of every failed read, in reading order; LoadWorkstationSettings returns them.
    QStringList problems;

private:
    // Catches only RegistryError; any other exception from step reaches the caller of the load.
    template <typename Step> void attempt(Step step) {
        try {
            step();
        } catch (const platform::RegistryError& e) {
            problems << e.message();
        }
    }

    const platform::RegistryKey& m_reg;
};

} // namespace

// Returns the messages of failed reads, or an empty list when the key can't be opened; in that
// case ws keeps all its other fields unchanged.
QStringList LoadWorkstationSettings(platform::RegistryKey& reg, TWorkstationSettings& ws) {
    // These two are reset before the key is opened, so they hold these defaults even when it can't
    // be. Do Done And New then stays false when its value is absent. Show Touch Keyboard stays
    // true when its read fails, because a throwing read never assigns.
    ws.ShowKeyboard = true;
    ws.DoDoneAndNew = false;
    // A key that can't be opened is not reported as a problem, so the empty list looks the same as
    // a load in which every read succeeded.
    if (!reg.OpenKeyReadOnly(kWorkstationKey))
        return {};
    Reader r(reg);
    // The order of the reads sets the order of the messages in the returned list.
    r.read(QStringLiteral("Station ID"), ws.StationID);
    r.read(QStringLiteral("Name"), ws.Name);
    r.read(QStringLiteral("Receipt Printer"), ws.ReceiptPrinter);
    r.read(QStringLiteral("Card P Receipt Printer"), ws.CardReceiptPrinterPayment);
    r.read(QStringLiteral("Card D Receipt Printer"), ws.CardReceiptPrinterDispatch);
    r.read(QStringLiteral("Prep Printer 1"), ws.PrepPrinter1);
    r.read(QStringLiteral("Prep Printer 2"), ws.PrepPrinter2);
    r.read(QStringLiteral("Prep Printer 3"), ws.PrepPrinter3);
    // Prep printers 4 to 6 and the expeditor printer read "None" when empty, unlike printers 1 to
    // 3 and the other printers.
    r.readPrinter(QStringLiteral("Prep Printer 4"), ws.PrepPrinter4);
    r.readPrinter(QStringLiteral("Prep Printer 5"), ws.PrepPrinter5);
    r.readPrinter(QStringLiteral("Prep Printer 6"), ws.PrepPrinter6);
    r.readPrinter(QStringLiteral("Expeditor Printer"), ws.ExpeditorPrinter);
    r.read(QStringLiteral("Dispatch Printer"), ws.DispatchPrinter);
    r.read(QStringLiteral("Drop Printer"), ws.DropPrinter);
    r.read(QStringLiteral("Box Printer 1"), ws.BoxPrinter1);
    r.read(QStringLiteral("Box Printer 2"), ws.BoxPrinter2);
    r.read(QStringLiteral("On Account P Receipt Printer"), ws.OnAccountReceiptPrinterPayment);
    r.read(QStringLiteral("On Account D Receipt Printer"), ws.OnAccountReceiptPrinterDispatch);
    // Login Each Time is a plain read, so a failure is listed, while No Sale Logout Each Time just
    // below is optional.
    r.read(QStringLiteral("Login Each Time"), ws.LoginEachTime);
    // The optional values follow: when absent they keep whatever the field held, which is the
    // default at start or the value from a previous load.
    r.readIfPresent(QStringLiteral("No Sale Logout Each Time"), ws.NoSaleLogout);
    r.read(QStringLiteral("Cash Drawer 1 Enabled"), ws.CashDrawer1Enabled);
    r.read(QStringLiteral("Cash Drawer 1 Open Codes"), ws.CashDrawer1OpenCodes);
    r.read(QStringLiteral("Cash Drawer 2 Enabled"), ws.CashDrawer2Enabled);
    r.read(QStringLiteral("Cash Drawer 2 Open Codes"), ws.CashDrawer2OpenCodes);
    r.read(QStringLiteral("Customer Display Enabled"), ws.CustomerDisplayEnabled);
    r.read(QStringLiteral("Customer Display Port"), ws.CustomerDisplayPort);
    r.read(QStringLiteral("Show Touch Keyboard"), ws.ShowKeyboard);
    // Read only when present, so the false set above stands on a registry without this value.
    r.readIfPresent(QStringLiteral("Do Done And New"), ws.DoDoneAndNew);
    r.read(QStringLiteral("Cap Lock"), ws.CapLock);
    r.readIfPresent(QStringLiteral("Monitor Columns"), ws.MonitorColumns);
    r.readIfPresent(QStringLiteral("Monitor Rows"), ws.MonitorRows);
    r.readIfPresent(QStringLiteral("Expeditor Columns"), ws.ExpeditorColumns);
    r.readIfPresent(QStringLiteral("Expeditor Rows"), ws.ExpeditorRows);
    r.readIfPresent(QStringLiteral("Show Prep Stations"), ws.ShowPrepStations);
    r.readIfPresent(QStringLiteral("Show Unchecked Prep"), ws.ShowUncheckedPrep);
    r.readIfPresent(QStringLiteral("Show Service Types"), ws.ShowServiceTypes);
    r.readIfPresent(QStringLiteral("Show Expeditor Service Types"), ws.ShowEXPServiceTypes);
    r.readIfPresent(QStringLiteral("Print Receipt On Done"), ws.PrintReceiptOnDone);
    r.readIfPresent(QStringLiteral("Bump Individual Items"), ws.BumpIndividualItems);
    r.readIfPresent(QStringLiteral("Ticket Font Size"), ws.TicketFontSize);
    r.readIfPresent(QStringLiteral("Credit Card Device"), ws.CreditCardDevice);
    r.readIfPresent(QStringLiteral("EMV Credit Card Device"), ws.EMVCreditCardDevice);
    r.readIfPresent(QStringLiteral("Credit Card Device Com Port"), ws.CreditCardDeviceComPort);
    // Lane ID and Terminal ID go into string fields, matching the WriteString calls that save
    // them.
    r.readIfPresent(QStringLiteral("Lane ID"), ws.LaneID);
    r.readIfPresent(QStringLiteral("Use Card Reader For Employee Cards"), ws.UseCardReaderForEmployeeCards);
    r.readIfPresent(QStringLiteral("EMV Compatible"), ws.EMVCompatible);
    r.readIfPresent(QStringLiteral("EMV Prompt for Tip"), ws.EMVTip);
    r.readIfPresent(QStringLiteral("Change Service Type"), ws.ChangeServiceType);
    r.readIfPresent(QStringLiteral("Bump Individual Items to Expeditor"), ws.BumpIndividualEMItems);
    r.readIfPresent(QStringLiteral("Dispatch List Refresh Time"), ws.DispatchRefresh);
    r.readIfPresent(QStringLiteral("Auto Timed Log Out"), ws.AutoTimedLogOut);
    r.readIfPresent(QStringLiteral("Auto Log Out Time"), ws.AutoLogOutTime);
    r.readIfPresent(QStringLiteral("Do Auto Log Out"), ws.DoAutoLogOut);
    r.readIfPresent(QStringLiteral("Show All Card Readers"), ws.ShowAllCardReaders);
    r.readIfPresent(QStringLiteral("Terminal ID"), ws.TerminalID);
    r.readIfPresent(QStringLiteral("Credit Card Processor"), ws.CreditCardProcessor);
    r.readIfPresent(QStringLiteral("Current Till"), ws.CurrentTill);
    r.readIfPresent(QStringLiteral("Current Till Staff Name"), ws.CurrentTillStaffName);
    r.readIfPresent(QStringLiteral("Current Cash Drawer Number"), ws.CurrentCashDrawerNumber);
    r.readIfPresent(QStringLiteral("Print New Items Only for Expeditor"), ws.EXPNewItemsOnly);
    r.readIfPresent(QStringLiteral("Show Individual Expeditor Items"), ws.ShowIndividualEMItems);
    r.readIfPresent(QStringLiteral("Last User"), ws.LastUser);
    // Reached also when reads failed, since attempt catches the registry errors, so the key is
    // always closed before the problems return.
    reg.CloseKey();
    return r.problems;
}

// Writes every field, each with the registry type its load reads back: strings for printers, names
// and lists, integers for counts and sizes, Booleans for switches. When the key can't be opened
// nothing is written and nothing is reported.
void SetWorkstationSettings(platform::RegistryKey& reg, const TWorkstationSettings& ws) {
    if (!reg.OpenKey(kWorkstationKey, true))
        return;
    // Values the load reads only if present, such as Monitor Columns, exist after the first save,
    // so every later load reads them.
    reg.WriteString(QStringLiteral("Station ID"), ws.StationID);
    reg.WriteString(QStringLiteral("Name"), ws.Name);
    reg.WriteString(QStringLiteral("Receipt Printer"), ws.ReceiptPrinter);
    reg.WriteString(QStringLiteral("Card P Receipt Printer"), ws.CardReceiptPrinterPayment);
    reg.WriteString(QStringLiteral("Card D Receipt Printer"), ws.CardReceiptPrinterDispatch);
    reg.WriteString(QStringLiteral("Prep Printer 1"), ws.PrepPrinter1);
    reg.WriteString(QStringLiteral("Prep Printer 2"), ws.PrepPrinter2);
    reg.WriteString(QStringLiteral("Prep Printer 3"), ws.PrepPrinter3);
    reg.WriteString(QStringLiteral("Prep Printer 4"), ws.PrepPrinter4);
    reg.WriteString(QStringLiteral("Prep Printer 5"), ws.PrepPrinter5);
    reg.WriteString(QStringLiteral("Prep Printer 6"), ws.PrepPrinter6);
    reg.WriteString(QStringLiteral("Expeditor Printer"), ws.ExpeditorPrinter);
    reg.WriteString(QStringLiteral("Dispatch Printer"), ws.DispatchPrinter);
    reg.WriteString(QStringLiteral("Drop Printer"), ws.DropPrinter);
    reg.WriteString(QStringLiteral("Box Printer 1"), ws.BoxPrinter1);
    reg.WriteString(QStringLiteral("Box Printer 2"), ws.BoxPrinter2);
    reg.WriteString(QStringLiteral("On Account P Receipt Printer"), ws.OnAccountReceiptPrinterPayment);
    reg.WriteString(QStringLiteral("On Account D Receipt Printer"), ws.OnAccountReceiptPrinterDispatch);
    reg.WriteBool(QStringLiteral("Login Each Time"), ws.LoginEachTime);
    reg.WriteBool(QStringLiteral("Cash Drawer 1 Enabled"), ws.CashDrawer1Enabled);
    reg.WriteString(QStringLiteral("Cash Drawer 1 Open Codes"), ws.CashDrawer1OpenCodes);
    reg.WriteBool(QStringLiteral("Cash Drawer 2 Enabled"), ws.CashDrawer2Enabled);
    reg.WriteString(QStringLiteral("Cash Drawer 2 Open Codes"), ws.CashDrawer2OpenCodes);
    reg.WriteBool(QStringLiteral("Customer Display Enabled"), ws.CustomerDisplayEnabled);
    reg.WriteString(QStringLiteral("Customer Display Port"), ws.CustomerDisplayPort);
    reg.WriteBool(QStringLiteral("Show Touch Keyboard"), ws.ShowKeyboard);
    reg.WriteBool(QStringLiteral("Do Done And New"), ws.DoDoneAndNew);
    reg.WriteInteger(QStringLiteral("Cap Lock"), ws.CapLock);
    reg.WriteInteger(QStringLiteral("Monitor Columns"), ws.MonitorColumns);
    reg.WriteInteger(QStringLiteral("Monitor Rows"), ws.MonitorRows);
    reg.WriteString(QStringLiteral("Show Prep Stations"), ws.ShowPrepStations);
    reg.WriteBool(QStringLiteral("Show Unchecked Prep"), ws.ShowUncheckedPrep);
    reg.WriteString(QStringLiteral("Show Service Types"), ws.ShowServiceTypes);
    reg.WriteString(QStringLiteral("Show Expeditor Service Types"), ws.ShowEXPServiceTypes);
    reg.WriteBool(QStringLiteral("Print Receipt On Done"), ws.PrintReceiptOnDone);
    reg.WriteBool(QStringLiteral("Bump Individual Items"), ws.BumpIndividualItems);
    reg.WriteInteger(QStringLiteral("Ticket Font Size"), ws.TicketFontSize);
    reg.WriteString(QStringLiteral("Credit Card Device"), ws.CreditCardDevice);
    reg.WriteString(QStringLiteral("EMV Credit Card Device"), ws.EMVCreditCardDevice);
    reg.WriteString(QStringLiteral("Credit Card Device Com Port"), ws.CreditCardDeviceComPort);
    reg.WriteString(QStringLiteral("Lane ID"), ws.LaneID);
    reg.WriteBool(QStringLiteral("Use Card Reader For Employee Cards"), ws.UseCardReaderForEmployeeCards);
    reg.WriteBool(QStringLiteral("EMV Compatible"), ws.EMVCompatible);
    reg.WriteBool(QStringLiteral("EMV Prompt for Tip"), ws.EMVTip);
    reg.WriteInteger(QStringLiteral("Expeditor Columns"), ws.ExpeditorColumns);
    reg.WriteInteger(QStringLiteral("Expeditor Rows"), ws.ExpeditorRows);
    reg.WriteBool(QStringLiteral("Change Service Type"), ws.ChangeServiceType);
    reg.WriteBool(QStringLiteral("Bump Individual Items to Expeditor"), ws.BumpIndividualEMItems);
    reg.WriteInteger(QStringLiteral("Dispatch List Refresh Time"), ws.DispatchRefresh);
    reg.WriteBool(QStringLiteral("Auto Timed Log Out"), ws.AutoTimedLogOut);
    reg.WriteInteger(QStringLiteral("Auto Log Out Time"), ws.AutoLogOutTime);
    reg.WriteBool(QStringLiteral("Do Auto Log Out"), ws.DoAutoLogOut);
    reg.WriteBool(QStringLiteral("Show All Card Readers"), ws.ShowAllCardReaders);
    reg.WriteString(QStringLiteral("Terminal ID"), ws.TerminalID);
    reg.WriteString(QStringLiteral("Credit Card Processor"), ws.CreditCardProcessor);
    reg.WriteInteger(QStringLiteral("Current Till"), ws.CurrentTill);
    reg.WriteString(QStringLiteral("Current Till Staff Name"), ws.CurrentTillStaffName);
    reg.WriteInteger(QStringLiteral("Current Cash Drawer Number"), ws.CurrentCashDrawerNumber);
    // Written near the end although the load reads it early; the order of the writes has no effect
    // on the stored values.
    reg.WriteBool(QStringLiteral("No Sale Logout Each Time"), ws.NoSaleLogout);
    reg.WriteBool(QStringLiteral("Show Individual Expeditor Items"), ws.ShowIndividualEMItems);
    reg.WriteBool(QStringLiteral("Print New Items Only for Expeditor"), ws.EXPNewItemsOnly);
    reg.WriteString(QStringLiteral("Last User"), ws.LastUser);
    reg.CloseKey();
}

// Loads into the shared WorkstationSettings through a fresh registry key object and returns the
// problems.
QStringList LoadWorkstationSettings() {
    platform::RegistryKey registry;
    return LoadWorkstationSettings(registry, WorkstationSettings);
}

// Saves the shared WorkstationSettings through a fresh registry key object.
void SetWorkstationSettings() {
    platform::RegistryKey registry;
    SetWorkstationSettings(registry, WorkstationSettings);
}

} // namespace app
