#include "app/WorkstationSettings.h"

#include "platform/RegistryKey.h"

namespace app {

TWorkstationSettings WorkstationSettings;

namespace {

// Printers that read "None" when their value is empty.
QString printerOrNone(const platform::RegistryKey& reg, const QString& name) {
    const QString printer = reg.ReadString(name);
    return printer.isEmpty() ? QStringLiteral("None") : printer;
}

void readIfPresent(const platform::RegistryKey& reg, const QString& name, QString& field) {
    if (reg.ValueExists(name))
        field = reg.ReadString(name);
}

void readIfPresent(const platform::RegistryKey& reg, const QString& name, int& field) {
    if (reg.ValueExists(name))
        field = reg.ReadInteger(name);
}

void readIfPresent(const platform::RegistryKey& reg, const QString& name, bool& field) {
    if (reg.ValueExists(name))
        field = reg.ReadBool(name);
}

} // namespace

void LoadWorkstationSettings(platform::RegistryKey& reg, TWorkstationSettings& ws) {
    ws.ShowKeyboard = true;
    ws.DoDoneAndNew = false;
    if (!reg.OpenKeyReadOnly(kWorkstationKey))
        return;
    ws.StationID = reg.ReadString(QStringLiteral("Station ID"));
    ws.Name = reg.ReadString(QStringLiteral("Name"));
    ws.ReceiptPrinter = reg.ReadString(QStringLiteral("Receipt Printer"));
    ws.CardReceiptPrinterPayment = reg.ReadString(QStringLiteral("Card P Receipt Printer"));
    ws.CardReceiptPrinterDispatch = reg.ReadString(QStringLiteral("Card D Receipt Printer"));
    ws.PrepPrinter1 = reg.ReadString(QStringLiteral("Prep Printer 1"));
    ws.PrepPrinter2 = reg.ReadString(QStringLiteral("Prep Printer 2"));
    ws.PrepPrinter3 = reg.ReadString(QStringLiteral("Prep Printer 3"));
    ws.PrepPrinter4 = printerOrNone(reg, QStringLiteral("Prep Printer 4"));
    ws.PrepPrinter5 = printerOrNone(reg, QStringLiteral("Prep Printer 5"));
    ws.PrepPrinter6 = printerOrNone(reg, QStringLiteral("Prep Printer 6"));
    ws.ExpeditorPrinter = printerOrNone(reg, QStringLiteral("Expeditor Printer"));
    ws.DispatchPrinter = reg.ReadString(QStringLiteral("Dispatch Printer"));
    ws.DropPrinter = reg.ReadString(QStringLiteral("Drop Printer"));
    ws.BoxPrinter1 = reg.ReadString(QStringLiteral("Box Printer 1"));
    ws.BoxPrinter2 = reg.ReadString(QStringLiteral("Box Printer 2"));
    ws.OnAccountReceiptPrinterPayment = reg.ReadString(QStringLiteral("On Account P Receipt Printer"));
    ws.OnAccountReceiptPrinterDispatch = reg.ReadString(QStringLiteral("On Account D Receipt Printer"));
    ws.LoginEachTime = reg.ReadBool(QStringLiteral("Login Each Time"));
    readIfPresent(reg, QStringLiteral("No Sale Logout Each Time"), ws.NoSaleLogout);
    ws.CashDrawer1Enabled = reg.ReadBool(QStringLiteral("Cash Drawer 1 Enabled"));
    ws.CashDrawer1OpenCodes = reg.ReadString(QStringLiteral("Cash Drawer 1 Open Codes"));
    ws.CashDrawer2Enabled = reg.ReadBool(QStringLiteral("Cash Drawer 2 Enabled"));
    ws.CashDrawer2OpenCodes = reg.ReadString(QStringLiteral("Cash Drawer 2 Open Codes"));
    ws.CustomerDisplayEnabled = reg.ReadBool(QStringLiteral("Customer Display Enabled"));
    ws.CustomerDisplayPort = reg.ReadString(QStringLiteral("Customer Display Port"));
    ws.ShowKeyboard = reg.ReadBool(QStringLiteral("Show Touch Keyboard"));
    readIfPresent(reg, QStringLiteral("Do Done And New"), ws.DoDoneAndNew);
    ws.CapLock = reg.ReadInteger(QStringLiteral("Cap Lock"));
    readIfPresent(reg, QStringLiteral("Monitor Columns"), ws.MonitorColumns);
    readIfPresent(reg, QStringLiteral("Monitor Rows"), ws.MonitorRows);
    readIfPresent(reg, QStringLiteral("Expeditor Columns"), ws.ExpeditorColumns);
    readIfPresent(reg, QStringLiteral("Expeditor Rows"), ws.ExpeditorRows);
    readIfPresent(reg, QStringLiteral("Show Prep Stations"), ws.ShowPrepStations);
    readIfPresent(reg, QStringLiteral("Show Unchecked Prep"), ws.ShowUncheckedPrep);
    readIfPresent(reg, QStringLiteral("Show Service Types"), ws.ShowServiceTypes);
    readIfPresent(reg, QStringLiteral("Show Expeditor Service Types"), ws.ShowEXPServiceTypes);
    readIfPresent(reg, QStringLiteral("Print Receipt On Done"), ws.PrintReceiptOnDone);
    readIfPresent(reg, QStringLiteral("Bump Individual Items"), ws.BumpIndividualItems);
    readIfPresent(reg, QStringLiteral("Ticket Font Size"), ws.TicketFontSize);
    readIfPresent(reg, QStringLiteral("Credit Card Device"), ws.CreditCardDevice);
    readIfPresent(reg, QStringLiteral("EMV Credit Card Device"), ws.EMVCreditCardDevice);
    readIfPresent(reg, QStringLiteral("Credit Card Device Com Port"), ws.CreditCardDeviceComPort);
    readIfPresent(reg, QStringLiteral("Lane ID"), ws.LaneID);
    readIfPresent(reg, QStringLiteral("Use Card Reader For Employee Cards"),
                  ws.UseCardReaderForEmployeeCards);
    readIfPresent(reg, QStringLiteral("EMV Compatible"), ws.EMVCompatible);
    readIfPresent(reg, QStringLiteral("EMV Prompt for Tip"), ws.EMVTip);
    readIfPresent(reg, QStringLiteral("Change Service Type"), ws.ChangeServiceType);
    readIfPresent(reg, QStringLiteral("Bump Individual Items to Expeditor"), ws.BumpIndividualEMItems);
    readIfPresent(reg, QStringLiteral("Dispatch List Refresh Time"), ws.DispatchRefresh);
    readIfPresent(reg, QStringLiteral("Auto Timed Log Out"), ws.AutoTimedLogOut);
    readIfPresent(reg, QStringLiteral("Auto Log Out Time"), ws.AutoLogOutTime);
    readIfPresent(reg, QStringLiteral("Do Auto Log Out"), ws.DoAutoLogOut);
    readIfPresent(reg, QStringLiteral("Show All Card Readers"), ws.ShowAllCardReaders);
    readIfPresent(reg, QStringLiteral("Terminal ID"), ws.TerminalID);
    readIfPresent(reg, QStringLiteral("Credit Card Processor"), ws.CreditCardProcessor);
    readIfPresent(reg, QStringLiteral("Current Till"), ws.CurrentTill);
    readIfPresent(reg, QStringLiteral("Current Till Staff Name"), ws.CurrentTillStaffName);
    readIfPresent(reg, QStringLiteral("Current Cash Drawer Number"), ws.CurrentCashDrawerNumber);
    readIfPresent(reg, QStringLiteral("Print New Items Only for Expeditor"), ws.EXPNewItemsOnly);
    readIfPresent(reg, QStringLiteral("Show Individual Expeditor Items"), ws.ShowIndividualEMItems);
    readIfPresent(reg, QStringLiteral("Last User"), ws.LastUser);
    reg.CloseKey();
}

void SetWorkstationSettings(platform::RegistryKey& reg, const TWorkstationSettings& ws) {
    if (!reg.OpenKey(kWorkstationKey, true))
        return;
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
    reg.WriteBool(QStringLiteral("No Sale Logout Each Time"), ws.NoSaleLogout);
    reg.WriteBool(QStringLiteral("Show Individual Expeditor Items"), ws.ShowIndividualEMItems);
    reg.WriteBool(QStringLiteral("Print New Items Only for Expeditor"), ws.EXPNewItemsOnly);
    reg.WriteString(QStringLiteral("Last User"), ws.LastUser);
    reg.CloseKey();
}

void LoadWorkstationSettings() {
    platform::RegistryKey registry;
    LoadWorkstationSettings(registry, WorkstationSettings);
}

void SetWorkstationSettings() {
    platform::RegistryKey registry;
    SetWorkstationSettings(registry, WorkstationSettings);
}

} // namespace app
