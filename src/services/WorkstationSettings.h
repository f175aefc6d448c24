#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class RegistryKey;
}

// The per-workstation settings record that all programs of the suite on this computer share, kept in the
// current user's registry. This station uses a few fields and carries the others through unchanged.
namespace services {

struct WorkstationRecord {
    QString Name;
    QString ReceiptPrinter;
    QString CardReceiptPrinterPayment;
    QString CardReceiptPrinterDispatch;
    QString PrepPrinter1;
    QString PrepPrinter2;
    QString PrepPrinter3;
    QString PrepPrinter4;
    QString PrepPrinter5;
    QString PrepPrinter6;
    QString ExpeditorPrinter;
    QString DispatchPrinter;
    QString DropPrinter;
    QString BoxPrinter1;
    QString BoxPrinter2;
    QString OnAccountReceiptPrinterPayment;
    QString OnAccountReceiptPrinterDispatch;
    bool LoginEachTime = false;
    int AutoLogoutMinutes = 0; // kept in memory only
    bool CashDrawer1Enabled = false;
    QString CashDrawer1OpenCodes;
    bool CashDrawer2Enabled = false;
    QString CashDrawer2OpenCodes;
    bool CustomerDisplayEnabled = false;
    QString CustomerDisplayPort;
    bool ShowKeyboard = false;
    bool DoDoneAndNew = false;
    int CapLock = 0; // 0 automatic, 1 upper case, 2 lower case
    int CurrentTill = 0;
    int CurrentCashDrawerNumber = 0;
    QString CurrentTillStaffName;
    int MonitorColumns = 0;
    int MonitorRows = 0;
    int ExpeditorColumns = 0;
    int ExpeditorRows = 0;
    QString ShowPrepStations;
    bool ShowUncheckedPrep = false;
    QString ShowServiceTypes;
    QString ShowEXPServiceTypes;
    bool PrintReceiptOnDone = false;
    bool BumpIndividualItems = false;
    int TicketFontSize = 0;
    QString CreditCardDevice;
    QString EMVCreditCardDevice;
    bool EMVCompatible = false;
    bool EMVTip = false;
    QString LaneID;
    bool UseCardReaderForEmployeeCards = false;
    QString CreditCardDeviceComPort;
    bool ChangeServiceType = false;
    int DispatchRefresh = 0;
    bool BumpIndividualEMItems = false;
    bool AutoTimedLogOut = false;
    int AutoLogOutTime = 0;
    bool DoAutoLogOut = false;
    bool ShowAllCardReaders = false;
    QString TerminalID;
    QString CreditCardProcessor;
    bool NoSaleLogout = false;
    bool EXPNewItemsOnly = false;
    bool ShowIndividualEMItems = false;
    QString StationID;
    QString LastUser;

    bool operator==(const WorkstationRecord&) const = default;
};

// The registry key of the record.
inline const QString kWorkstationKey = QStringLiteral("\\Software\\Orvanta\\Workstation");

// The record of the running program.
extern WorkstationRecord WorkstationSettings;

// Fills the record from the registry. A missing key leaves it as it was, with ShowKeyboard on. Values read
// only when present leave their fields alone when missing. A value the suite always writes that is missing,
// or any value of the wrong type, leaves its field as it was too, and the load goes on: the problems are
// returned, each naming its value ("Failed to get data for 'Cap Lock'").
QStringList LoadWorkstationSettings(platform::RegistryKey& registry, WorkstationRecord& settings);
QStringList LoadWorkstationSettings();

// Writes the whole record, creating the key when missing. A failing write throws platform::RegistryError.
void SetWorkstationSettings(platform::RegistryKey& registry, const WorkstationRecord& settings);
void SetWorkstationSettings();

} // namespace services
