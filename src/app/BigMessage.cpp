/*
 * Builds the station's large fixed-size touch message box and shows it modally, unless a
 * replacement handler is installed, which then answers every call instead. Prepare sets title,
 * buttons and timer from the dialog type and must run before Execute; Execute centres the box on
 * its owner's screen and returns whether OK (or Yes) was pressed. OK, Space, No and the timer are
 * the ways the box closes itself.
 */
#include "app/BigMessage.h"
#include "app/Fonts.h"

#include "app/ComponentStyles.h"
#include "app/SmoothControls.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace app {
namespace {

BigMessageHandler& currentHandler() {
    // An empty handler means the real dialog is shown.
    static BigMessageHandler handler;
    return handler;
}

} // namespace

TformBigMessage::TformBigMessage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    SetTag(this, 1);
    // The children below use absolute positions inside this 483x306 box, so changing its size
    // means moving them too.
    setFixedSize(483, 306);
    setFont(app::ArialFont(19, true));

    labMessage = new QLabel(this);
    SetTag(labMessage, 3);
    labMessage->setGeometry(20, 17, 443, 193);
    labMessage->setWordWrap(true);
    labMessage->setTextFormat(Qt::PlainText);
    labMessage->setFont(app::ArialFont(24, false));

    sbOK = new TSmoothButton(QStringLiteral("OK"), this);
    sbOK->setGeometry(177, 239, 145, 55);
    sbOK->setFont(app::ArialFont(19, true));
    connect(sbOK, &QAbstractButton::clicked, this, &TformBigMessage::sbOKClick);

    sbCancel = new TSmoothButton(QStringLiteral("No"), this);
    sbCancel->setGeometry(328, 239, 145, 55);
    sbCancel->setFont(app::ArialFont(19, true));
    // No stays hidden unless Prepare receives a confirmation type.
    sbCancel->hide();
    connect(sbCancel, &QAbstractButton::clicked, this, &TformBigMessage::sbCancelClick);

    Timer = new QTimer(this);
    // Interval in milliseconds; the timer only starts in Prepare for bmTimedInfo, so other boxes
    // wait for a button.
    Timer->setInterval(55000);
    connect(Timer, &QTimer::timeout, this, &TformBigMessage::TimerTimer);

    SetComponentStyles(this);
}

void TformBigMessage::Prepare(const QString& msg, TBigMsgDlgType dlgType) {
    switch (dlgType) {
    case bmError:
        setWindowTitle(QStringLiteral("Error!"));
        break;
    case bmConfirmation:
        setWindowTitle(QStringLiteral("Confirmation"));
        sbCancel->show();
        // In a confirmation OK is relabelled Yes beside No, so the returned true means Yes.
        sbOK->setText(QStringLiteral("Yes"));
        break;
    case bmInformation:
        setWindowTitle(QStringLiteral("Information"));
        break;
    case bmWarning:
        setWindowTitle(QStringLiteral("Warning!"));
        break;
    case bmTimedInfo:
        setWindowTitle(QStringLiteral("Information"));
        Timer->start();
        break;
    }
    // A text that fits stands in the middle of its space; a longer one starts at the top and is cut below.
    const QRect space = labMessage->rect();
    // Example: the label is 443x193; wrapped text measuring 150 high is centred vertically, text
    // measuring 250 starts at the top and its bottom is cut off by the label.
    const int height = QFontMetrics(labMessage->font())
                           .boundingRect(space, Qt::AlignHCenter | Qt::TextWordWrap, msg)
                           .height();
    labMessage->setAlignment(Qt::AlignHCenter | (height <= space.height() ? Qt::AlignVCenter : Qt::AlignTop));
    labMessage->setText(msg);
}

bool TformBigMessage::Execute() {
    // Falls back to the primary screen when there is no owner; with no screen at all the box keeps
    // its default position.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    exec();
    // Only the two buttons set the flag; the timer and other ways of closing leave it as it was.
    return FOKPressed;
}

void TformBigMessage::keyReleaseEvent(QKeyEvent* event) {
    // Space on release, ignoring auto-repeat, acts as OK even in a confirmation, so it answers
    // Yes.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        sbOKClick();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TformBigMessage::sbOKClick() {
    FOKPressed = true;
    accept();
}

void TformBigMessage::sbCancelClick() {
    FOKPressed = false;
    reject();
}

void TformBigMessage::TimerTimer() {
    // Stopped first so the repeating timer cannot fire reject again while the dialog closes.
    Timer->stop();
    reject();
}

bool BigMessageDlg(QWidget* Owner, const QString& Msg, TBigMsgDlgType DlgType) {
    // An installed handler replaces the dialog entirely; Owner is then not used.
    if (const BigMessageHandler& handler = currentHandler())
        return handler(DlgType, Msg);
    TformBigMessage dialog(Owner);
    dialog.Prepare(Msg, DlgType);
    return dialog.Execute();
}

BigMessageHandler SetBigMessageHandler(BigMessageHandler handler) {
    // The old handler is returned so a caller can put it back later; passing an empty one restores
    // the real dialog.
    BigMessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace app
