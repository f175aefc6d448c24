#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTimer;

namespace touch {

class TouchKey;
class TouchPanel;
class GlossyButton;

// The number pad: a typed number (mode 0), a staff sign-in (mode 1) or a manager identifying for an
// override (mode 2). In the PIN modes a staff member is identified by a PIN on the keys or the keyboard, a
// card swiped on a keyboard-wedge reader, an employee card read on the payment device or a fingerprint, and
// the pad cannot be left until somebody is identified.
class Numberpad : public QDialog {
    Q_OBJECT
public:
    // Shows the pad modally; true when it closed with OK (in the PIN modes: somebody was identified and
    // accepted). In number mode value comes back as the typed number (0 for none); in the PIN modes it is set
    // to 0 and the result lies in the data module's sign-in or override state.
    static bool Execute(QWidget* owner, int& value, const QString& caption, int pinMode, bool allowCard);

    explicit Numberpad(QWidget* owner = nullptr);
    ~Numberpad() override;

    // Everything Execute does before showing the pad. False, after telling the user, when a PIN mode finds
    // no staff at all.
    bool SetUp(int value, const QString& caption, int pinMode, bool allowCard);

    QString Value() const { return FValue; }
    bool OKPressed() const { return FOKPressed; }

    QLabel* labTitle; // the caption, which no title bar shows
    QLabel* labDisplay;
    TouchKey* btnDigits[10];
    TouchKey* btnDoubleZero;
    TouchKey* btnClear;
    TouchKey* btnBackspace;
    GlossyButton* btnOK;
    TouchKey* btnCancel;
    TouchKey* btnEmployeeCard;
    QLineEdit* edCardNumber;
    QLineEdit* edPassword;
    QLabel* labFingerprintMessage;
    QTimer* TimerScan;

    void AddADigit(const QString& key);
    void btnClearClick();
    void btnBackspaceClick();
    void btnOKClick();
    void btnCancelClick();
    void btnEmployeeCardClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetValue(const QString& value);
    // A value made by the pad's keys, Delete, Backspace or typed digits: the card-number edit takes it too
    // (outside a card's track), so that what is typed into the edit next goes on from this value and not
    // from what the edit held before.
    void SetKeyedValue(const QString& value);
    // The keys the form sees before the focused edit; true when the key is used up. Digits typed outside a
    // track are the pad's, within its limits, and never reach the edit themselves.
    bool FormKeyDown(int key);
    bool FormKeyPress(const QString& text);
    void NumberIsOK();
    void edPasswordChange();
    bool FormCloseQuery();
    bool CheckPIN();
    void ScanForFingerprints();
    void FingerprintCaptured(const QByteArray& sample);
    void ShowFingerprintMessage(const QString& text);
    void FingerprintMatched(const QString& staffCode);
    void StopFingerprints();

    TouchPanel* panelDisplay;
    QString FValue;
    int FPINMode = 0;
    QString FStaffCode; // found by fingerprint; empty for a PIN or card
    bool FOKPressed = false;
    bool FGuestMode = false;
    bool FFingerprintRunning = false;
    bool FCheckingFingerprint = false; // a sample is being compared: the next one waits its turn
    QString FLastCardNumber;
    bool FScanned = false;
};

} // namespace touch
