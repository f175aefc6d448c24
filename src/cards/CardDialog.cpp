/*
 * Shows a small modal dialog over a dimmed picture of the screen and runs the transaction's card
 * request from inside the dialog's own event loop. Run builds the dimming layer and the dialog,
 * uses instructionsFor to choose the text and which buttons show, marks the service as busy
 * through m_processForm and its cancel state, and starts the 50 ms single-shot timer. That timer's
 * handler runs the request through the service, keeps any exception, and accepts, which is the
 * only way the dialog closes. Cancel and Enter Card Number only set flags on the service, which
 * the running request reads.
 */
#include "cards/CardDialog.h"

#include "cards/CardServices.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace cards {
namespace {

// The dimmed screen behind the dialog: black at 60 of 255 over what the screen showed. It is painted over a
// picture of the screen, so it needs no window compositing.
std::unique_ptr<QWidget> showDimmingLayer() {
    // A frameless tool window, shown without activation, so the dimming never takes focus from the
    // dialog shown over it.
    auto layer = std::make_unique<QLabel>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    layer->setAttribute(Qt::WA_ShowWithoutActivating);
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the layer is returned unshown and empty, and Run still shows the
    // dialog.
    if (!screen)
        return layer;
    layer->setGeometry(screen->geometry());
    // grabWindow(0) grabs the whole screen; if that yields nothing, a black picture of the
    // screen's size is dimmed and shown instead.
    QPixmap picture = screen->grabWindow(0);
    if (picture.isNull()) {
        picture = QPixmap(screen->geometry().size());
        picture.fill(Qt::black);
    }
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
    painter.end();
    layer->setPixmap(picture);
    // The caller's unique_ptr keeps the layer on screen; destroying it when Run returns, or when
    // an exception leaves Run, removes the dimming.
    layer->show();
    return layer;
}

// For EMV the device leads the user, so neither button shows: a ByRecordNo action needs no card
// and a Batch shows its own wait text. Otherwise Cancel always shows, and no swipe is asked when
// the card is already known (token, number, keyed prompt), for batch actions, or when no secure
// device is set. Only a swipe prompt offers Enter Card Number, except for gift-library gift
// actions.
QString instructionsFor(CardServices& service, CardTransaction& t, bool& showManualCard, bool& showCancel) {
    if (service.UseEMVXThisTrans()) {
        showManualCard = showCancel = false;
        if (t.ActionCodeName(service.TokenType()).contains(QLatin1String("ByRecordNo")))
            return kProcessingText;
        return t.TransactionType() == QLatin1String("Batch")
                   ? QStringLiteral("Closing Batch... please wait.")
                   : QStringLiteral("Follow instructions on device.");
    }
    showCancel = true;
    if (t.HaveToken(service.TokenType()) || t.HaveCardNumber() || t.PromptForNumber ||
        isBatchAction(t.ActionCode) || service.SecureDeviceID() == QLatin1String("NONE")) {
        showManualCard = false;
        return kProcessingText;
    }
    showManualCard =
        !(service.Settings.GiftProcessorKind == GiftProcessor::GiftLibrary && isGiftAction(t.ActionCode));
    return QStringLiteral("Swipe the card now...");
}

} // namespace

CardDialog::CardDialog(CardServices& service, CardTransaction& transaction, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_service(service), m_transaction(transaction) {
    // Fixed size; the buttons and label below are placed at absolute positions inside these 420 by
    // 145 pixels.
    setFixedSize(420, 145);
    TimerSend = new QTimer(this);
    TimerSend->setInterval(50);
    TimerSend->setSingleShot(true);

    labInstructions = new QLabel(this);
    labInstructions->setGeometry(5, 16, 410, 33);
    labInstructions->setWordWrap(true);
    labInstructions->setAlignment(Qt::AlignCenter);
    QFont bold = labInstructions->font();
    bold.setBold(true);
    bold.setPointSize(12);
    labInstructions->setFont(bold);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnManualCard = new QPushButton(QStringLiteral("Enter Card Number"), this);
    const bool big = service.Settings.BigButtonMode;
    // Big buttons are taller and start higher so both layouts end near the same line: 61 + 48 =
    // 109 against 83 + 25 = 108.
    const int top = big ? 61 : 83;
    const int height = big ? 48 : 25;
    btnCancel->setGeometry(278, top, 128, height);
    btnManualCard->setGeometry(7, top, 128, height);
    if (big) {
        setStyleSheet(QStringLiteral("QDialog { background-color: #464646; } QLabel { color: white; }"
                                     "QPushButton { color: black; font: bold 12pt; }"));
        // The large caption would not fit the button's width on one line.
        btnManualCard->setText(QStringLiteral("Enter Card\nNumber"));
    }
    // With autoDefault off, neither button becomes the default when it gets focus, so Enter does
    // not press Cancel or Enter Card Number.
    for (QPushButton* button : {btnCancel, btnManualCard})
        button->setAutoDefault(false);

    connect(btnCancel, &QPushButton::clicked, this, &CardDialog::btnCancelClick);
    connect(btnManualCard, &QPushButton::clicked, this, &CardDialog::btnManualCardClick);
    connect(TimerSend, &QTimer::timeout, this, &CardDialog::TimerSendTimer);
}

void CardDialog::Run(CardServices& service, CardTransaction& transaction) {
    const std::unique_ptr<QWidget> layer = showDimmingLayer();
    CardDialog dialog(service, transaction);
    bool showManualCard = false;
    bool showCancel = false;
    dialog.SetInstructions(instructionsFor(service, transaction, showManualCard, showCancel));
    dialog.btnManualCard->setVisible(showManualCard);
    dialog.btnCancel->setVisible(showCancel);
    // Centres the dialog on the primary screen by moving its centre to the screen's centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->geometry().center() - dialog.rect().center());
    // While m_processForm is set, ProcessCardTransaction refuses any second request with
    // kProcessingText.
    service.m_processForm = &dialog;
    // Begun before the timer starts, so a click on Cancel at any time during the request is
    // counted; ended after exec so nothing carries into the next request.
    service.m_cancel.requestBegan();
    // The timeout can only fire inside exec's event loop, so the dialog is already shown when the
    // request starts.
    dialog.TimerSend->start();
    dialog.exec();
    service.m_cancel.requestEnded();
    // The request's failure is thrown only after the cancel state has been reset, and the layer is
    // still removed as the exception leaves Run.
    if (dialog.m_failure)
        std::rethrow_exception(dialog.m_failure);
}

void CardDialog::SetInstructions(const QString& text) {
    labInstructions->setText(text);
}

void CardDialog::closeEvent(QCloseEvent* event) {
    // Ignoring the close event makes the window's close button do nothing.
    event->ignore();
}

void CardDialog::btnCancelClick() {
    m_service.CancelRequest();
    // The request ends at once and then closes the dialog; meanwhile nothing more can be chosen.
    SetInstructions(kProcessingText);
    btnManualCard->hide();
    btnCancel->hide();
}

void CardDialog::btnManualCardClick() {
    // Only the card read is cancelled; RunDialogRequest then repeats the request with the number
    // keyed in.
    m_service.CancelCardRead();
}

void CardDialog::TimerSendTimer() {
    TimerSend->stop();
    // An error (a database error of the transaction log) must not pass through the event loop.
    try {
        // The request runs synchronously here; a catch-all keeps any exception out of Qt's event
        // loop and hands it to Run.
        m_service.RunDialogRequest(m_transaction, *this);
    } catch (...) {
        m_failure = std::current_exception();
    }
    // Accepts whether the request succeeded, failed or threw, ending exec in Run.
    accept();
}

} // namespace cards
