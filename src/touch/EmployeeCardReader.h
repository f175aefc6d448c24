#pragma once

#include <QString>

namespace touch {

// The employee-card reader of the workstation's payment device, as the sign-in pad uses it. The card
// services fill it in; until a reader is installed the pads use one that is absent.
class EmployeeCardReader {
public:
    virtual ~EmployeeCardReader() = default;

    // Re-reads the workstation's card-reader values; the pad calls it each time it opens.
    virtual void LoadCCWorkstationSettings() = 0;
    // The workstation reads employee cards on its payment device: the pad shows its card button.
    virtual bool UseCardReaderForEmployeeCards() const = 0;
    // The pad's mode (0 number entry, 1 sign-in, 2 manager), which rules the reader's length limits.
    virtual void SetPINMode(int mode) = 0;
    // Reads one card: true with the code in Value() and ScanCode(), false with ResponseMessage().
    virtual bool ScanEmployeeCard(bool forEmployee) = 0;
    virtual QString Value() const = 0;
    virtual QString ScanCode() const = 0;
    // The pad's keyboard-wedge input also writes the scan code.
    virtual void SetScanCode(const QString& code) = 0;
    virtual QString ResponseMessage() const = 0;
};

// No payment device: no card button, and a read always fails.
class AbsentEmployeeCardReader : public EmployeeCardReader {
public:
    void LoadCCWorkstationSettings() override {}
    bool UseCardReaderForEmployeeCards() const override { return false; }
    void SetPINMode(int) override {}
    bool ScanEmployeeCard(bool) override { return false; }
    QString Value() const override { return {}; }
    QString ScanCode() const override { return FScanCode; }
    void SetScanCode(const QString& code) override { FScanCode = code; }
    QString ResponseMessage() const override { return QStringLiteral("There is no card reader."); }

private:
    QString FScanCode;
};

// The reader the pads use.
EmployeeCardReader& CurrentEmployeeCardReader();
// Installs the reader the pads use from now on (not owned); nullptr brings back the absent one. Returns the
// reader it replaces.
EmployeeCardReader* SetEmployeeCardReader(EmployeeCardReader* reader);

} // namespace touch
