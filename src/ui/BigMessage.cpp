/*
 * Builds the station's large touch message dialog and the BigMessageDlg call that shows it. A
 * dialog is built, then Prepare sets its caption, buttons, timer and text for the kind, then
 * Execute centres it, runs it modally and reports whether OK or Yes was chosen. A handler
 * installed with SetBigMessageHandler is kept in one function-local static and, while set, answers
 * in place of the dialog.
 */
#include "ui/BigMessage.h"
#include "ui/Fonts.h"

#include "ui/ComponentStyles.h"
#include "ui/FrameInside.h"
#include "ui/MessageLines.h"
#include "ui/RoundedButton.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace ui {
namespace {

BigMessageHandler& currentHandler() {
    static BigMessageHandler handler;
    return handler;
}

} // namespace

BigMessageDialog::BigMessageDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Tag 1 makes SetComponentStyles below fill the dialog dark grey. Tag 3 on the label gives it
    // white text, and the untagged buttons get the smooth button look.
    SetTag(this, 1);
    setFixedSize(483, 306);
    setFont(ui::ArialFont(19, true));

    labMessage = new QLabel(this);
    SetTag(labMessage, 3);
    labMessage->setGeometry(20, 17, 443, 193);
    labMessage->setWordWrap(true);
    labMessage->setTextFormat(Qt::PlainText);
    labMessage->setFont(ui::ArialFont(24, false));

    sbOK = new RoundedButton(QStringLiteral("OK"), this);
    sbOK->setGeometry(177, 239, 145, 55);
    sbOK->setFont(ui::ArialFont(19, true));
    connect(sbOK, &QAbstractButton::clicked, this, &BigMessageDialog::sbOKClick);

    sbCancel = new RoundedButton(QStringLiteral("No"), this);
    sbCancel->setGeometry(328, 239, 145, 55);
    sbCancel->setFont(ui::ArialFont(19, true));
    sbCancel->hide();
    connect(sbCancel, &QAbstractButton::clicked, this, &BigMessageDialog::sbCancelClick);

    Timer = new QTimer(this);
    // 55 seconds; the timer runs only when Prepare starts it for bmTimedInfo.
    Timer->setInterval(55000);
    connect(Timer, &QTimer::timeout, this, &BigMessageDialog::TimerTimer);

    SetComponentStyles(this);
    // This comes after the styling, so the frame overlay is added on top of the controls already
    // built.
    ShowFrameInside(this);
}

// For a question this shows No and renames OK, and nothing undoes that, so each dialog is prepared
// for one kind only.
void BigMessageDialog::Prepare(const QString& msg, BigMessageType dlgType) {
    switch (dlgType) {
    case bmError:
        setWindowTitle(QStringLiteral("Error!"));
        break;
    case bmConfirmation:
        setWindowTitle(QStringLiteral("Confirmation"));
        sbCancel->show();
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
    const QString text = MessageLines(msg);
    const QRect space = labMessage->rect();
    // Measures the height of the wrapped text within the label's 443-pixel width. For example, a
    // text needing 240 pixels exceeds the 193 available, so it is aligned to the top.
    const int height = QFontMetrics(labMessage->font())
                           .boundingRect(space, Qt::AlignHCenter | Qt::TextWordWrap, text)
                           .height();
    labMessage->setAlignment(Qt::AlignHCenter | (height <= space.height() ? Qt::AlignVCenter : Qt::AlignTop));
    labMessage->setText(text);
}

bool BigMessageDialog::Execute() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    // Without a window manager nothing gives a new window the keys; Space must answer it all the same.
    QTimer::singleShot(0, this, [this] { activateWindow(); });
    exec();
    // Stays false when the dialog closes through the timer, No or any other reject.
    return FOKPressed;
}

void BigMessageDialog::keyPressEvent(QKeyEvent* event) {
    // On the press: the release of the Enter that opened the box must not close it unseen.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // In a question, Enter is left to QDialog, so only Yes, No or Space answers it.
    if (enter && !event->isAutoRepeat() && sbCancel->isHidden()) {
        sbOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BigMessageDialog::keyReleaseEvent(QKeyEvent* event) {
    // Space answers on release, for questions too, and counts as OK or Yes.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        sbOKClick();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void BigMessageDialog::sbOKClick() {
    FOKPressed = true;
    accept();
}

void BigMessageDialog::sbCancelClick() {
    FOKPressed = false;
    reject();
}

void BigMessageDialog::TimerTimer() {
    Timer->stop();
    reject();
}

bool BigMessageDlg(QWidget* Owner, const QString& Msg, BigMessageType DlgType) {
    // A non-empty handler answers without any dialog being built.
    if (const BigMessageHandler& handler = currentHandler())
        return handler(DlgType, Msg);
    BigMessageDialog dialog(Owner);
    dialog.Prepare(Msg, DlgType);
    return dialog.Execute();
}

BigMessageHandler SetBigMessageHandler(BigMessageHandler handler) {
    // The old handler is moved out before the new one takes its place, so the caller gets it back
    // and can restore it later.
    BigMessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace ui
