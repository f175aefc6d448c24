#pragma once

#include <QDialog>
#include <exception>

class QLabel;
class QPushButton;
class QTimer;

namespace cards {

// Shown while a request runs that the host can no longer change, and told to a second request meanwhile.
inline const QString kProcessingText = QStringLiteral("Processing... please wait.");

class CardServices;
class CardTransaction;

// The small dialog shown over a dimmed screen while a card request runs: its instructions, Cancel, and
// "Enter Card Number" to key the number in instead of swiping. The request starts 50 ms after it shows and
// the dialog closes when the request has ended, also after Cancel, which ends it at once.
class CardDialog : public QDialog {
    Q_OBJECT
public:
    CardDialog(CardServices& service, CardTransaction& transaction, QWidget* owner = nullptr);

    // Shows the dialog modally over the dimming layer and runs the transaction's request.
    static void Run(CardServices& service, CardTransaction& transaction);

    void SetInstructions(const QString& text);

    QTimer* TimerSend;
    QPushButton* btnCancel;
    QPushButton* btnManualCard;
    QLabel* labInstructions;

protected:
    // Neither Escape nor the window closes the dialog: only the request's end.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void btnCancelClick();
    void btnManualCardClick();
    void TimerSendTimer();

    CardServices& m_service;
    CardTransaction& m_transaction;
    std::exception_ptr m_failure; // of the request, thrown again once the dialog has closed
};

} // namespace cards
