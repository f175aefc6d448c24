#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTimer;

// The large touch message box of the whole station: a large centred text and one or two large buttons.
namespace ui {

class RoundedButton;

enum BigMessageType { bmError = 0, bmConfirmation = 1, bmInformation = 2, bmWarning = 3, bmTimedInfo = 4 };

class BigMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit BigMessageDialog(QWidget* owner = nullptr);

    // Caption, buttons and timer by kind, and the text.
    void Prepare(const QString& msg, BigMessageType dlgType);
    // Shows the dialog modally; true only when OK (Yes) was pressed or Space released. Enter presses the
    // OK of a box that has only OK; a question waits for Yes, No or Space.
    bool Execute();

    QLabel* labMessage;
    RoundedButton* sbOK;
    RoundedButton* sbCancel;
    QTimer* Timer; // closes the timed kind by itself

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void sbOKClick();
    void sbCancelClick();
    void TimerTimer();

    bool FOKPressed = false;
};

// Shows the message and returns true only when OK (or Yes) was pressed or Space released; a timed message
// left alone closes itself after 55 seconds and gives false.
bool BigMessageDlg(QWidget* Owner, const QString& Msg, BigMessageType DlgType);

// While a handler is installed, BigMessageDlg asks it instead of showing the dialog (tests answer with it).
// Returns the handler it replaces; an empty handler shows the dialog again.
using BigMessageHandler = std::function<bool(BigMessageType dlgType, const QString& msg)>;
BigMessageHandler SetBigMessageHandler(BigMessageHandler handler);

} // namespace ui
