/*
 * A modal touch keypad for typing a number into a PadField. Execute makes one pad per field; Open
 * loads the field's text, keeps it, and queues ShowCodePad, which runs the dialog and puts the old
 * text back unless OK was pressed. Every change goes through CodePadValue, which decides whether a
 * digit fits and how the value is shown. SetValue writes that shown text to the display and the
 * field as keys are pressed. Keyboard keys mirror the touch keys but act on release, and the pad
 * deletes itself once closed.
 */
#include "touch/CodePad.h"

#include "core/Colors.h"
#include "touch/GlossyButton.h"
#include "touch/PadField.h"
#include "touch/TouchKey.h"
#include "touch/TouchPanel.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/TitleInside.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace touch {
namespace {

constexpr int kTitle = 32; // the strip that shows the caption
constexpr int kKey = 50;
// Keys are 50 pixels with 6 between them: key n of the 3×3 grid sits at column (n−1)%3, row
// (n−1)/3, so key 5 is at x = 14 + 56 = 70, y = kTop + 56.
constexpr int kPitch = 56;
constexpr int kLeft = 14;
constexpr int kTop = kTitle + 70;
// 14 + 168 + 2 = 184, just right of the third column, which ends at 14 + 112 + 50 = 176.
constexpr int kRight = kLeft + 3 * kPitch + 2; // the column of the wide keys

TouchKey* Key(QWidget* parent, const QString& caption, TouchKeyStyle look, core::StoredColor face,
              const QRect& where, int pixels) {
    // Each key is parented to the dialog; only raised (tbsCurveOut) keys get a separate down
    // color.
    auto* key = new TouchKey(parent);
    key->SetButtonStyle(look);
    key->SetFaceColor(core::toQColor(face));
    if (look == tbsCurveOut)
        key->SetColorWhenDown(clBtnShadow);
    key->SetCaption(caption);
    key->SetAlignment(taCenter);
    key->setFont(ui::ArialFont(pixels, true));
    key->setGeometry(where);
    return key;
}

bool IsDigitKey(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

} // namespace

CodePad::CodePad(QWidget* owner, PadField* field, bool phoneMode)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FValue(phoneMode, CodePadMaxLength(phoneMode)), FEditControl(field) {
    setWindowTitle(QStringLiteral("Enter Number"));
    setFixedSize(326, kTitle + 314);
    setFont(ui::ArialFont(32, true));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, core::toQColor(0x464646));
    setPalette(look);
    labTitle = ui::ShowTitleInside(this, kTitle);
    ui::ShowFrameInside(this);

    panelDisplay = new TouchPanel(this);
    panelDisplay->SetFillColor(core::toQColor(0x808080));
    panelDisplay->SetRounding(10);
    panelDisplay->setGeometry(20, kTitle + 14, 285, 44);
    labDisplay = new QLabel(panelDisplay);
    labDisplay->setGeometry(panelDisplay->rect());
    labDisplay->setAlignment(Qt::AlignCenter);
    labDisplay->setStyleSheet(QStringLiteral("color: white"));

    for (int n = 1; n <= 9; ++n) {
        const int row = (n - 1) / 3;
        const int column = (n - 1) % 3;
        btnDigits.push_back(Key(this, QString::number(n), tbsCurveOut, 0xF0F0F0,
                                QRect(kLeft + column * kPitch, kTop + row * kPitch, kKey, kKey), 32));
    }
    const int bottom = kTop + 3 * kPitch;
    btnClear = Key(this, QStringLiteral("C"), tbsCurveIn, 0x6060CC, QRect(kLeft, bottom, kKey, kKey), 32);
    btnClear->SetFontColor(Qt::white);
    // 0 and 00 join btnDigits, so their captions are typed like 1 to 9; "00" is passed to
    // AddADigit as it stands.
    btnDigits.push_back(
        Key(this, QStringLiteral("0"), tbsCurveOut, 0xF0F0F0, QRect(kLeft + kPitch, bottom, kKey, kKey), 32));
    btnDigits.push_back(Key(this, QStringLiteral("00"), tbsCurveOut, 0xF0F0F0,
                            QRect(kLeft + 2 * kPitch, bottom, kKey, kKey), 24));
    // Each digit key passes its own caption, so the caption is what gets typed.
    for (TouchKey* key : btnDigits)
        connect(key, &GlyphButton::clicked, this, [this, key] { AddADigit(key->Caption()); });

    btnBackspace =
        Key(this, QStringLiteral("Backspace"), tbsCurveIn, 0x6060CC, QRect(kRight, kTop, 125, kKey), 19);
    btnBackspace->SetFontColor(Qt::white);
    btnOK = new GlossyButton(QStringLiteral("OK"), this);
    btnOK->SetColor(core::toQColor(0xFBCD82));
    btnOK->setFont(ui::ArialFont(29, true));
    // OK spans the two middle rows: its height of 2×56 − 6 = 106 runs from kTop + 56 to kTop +
    // 162, six pixels above the bottom row.
    btnOK->setGeometry(kRight, kTop + kPitch, 125, 2 * kPitch - 6);
    btnCancel = Key(this, QStringLiteral("Cancel"), tbsFlat, 0xC4, QRect(kRight, bottom, 125, kKey), 19);
    btnCancel->SetFontColor(Qt::white);

    connect(btnClear, &GlyphButton::clicked, this, &CodePad::btnClearClick);
    connect(btnBackspace, &GlyphButton::clicked, this, &CodePad::btnBackspaceClick);
    connect(btnOK, &QAbstractButton::clicked, this, &CodePad::btnOKClick);
    connect(btnCancel, &GlyphButton::clicked, this, &CodePad::btnCancelClick);
}

// The display and the field both show CodePadValue's shown form, not the raw value. The field
// updates as each key is pressed, unless FEditControl is null.
void CodePad::SetValue(const QString& text) {
    FValue.SetValue(text);
    const QString shown = FValue.Shown();
    labDisplay->setText(shown);
    if (FEditControl)
        FEditControl->SetText(shown);
}

void CodePad::AddADigit(const QString& key) {
    // The digit is tried on a copy: when it does not fit there is a beep and the value stays as it
    // was.
    CodePadValue next = FValue;
    if (!next.AddADigit(key)) {
        QApplication::beep();
        return;
    }
    SetValue(next.Value());
}

void CodePad::btnClearClick() {
    SetValue(QString());
}

void CodePad::btnBackspaceClick() {
    // Backspace also goes through a copy and SetValue, so the display and the field stay in step.
    CodePadValue next = FValue;
    next.Backspace();
    SetValue(next.Value());
}

void CodePad::btnOKClick() {
    // ShowCodePad reads FOKPressed after exec() to decide whether the typed text is kept.
    FOKPressed = true;
    accept();
}

void CodePad::btnCancelClick() {
    FOKPressed = false;
    reject();
}

// The keys act when released; their presses are kept from the dialog's own Enter and Escape handling. Only a
// key pressed while the pad is up acts: the release of the Enter that closed the field before opened this pad
// must not press OK here.
void CodePad::keyPressEvent(QKeyEvent* event) {
    // Auto-repeats are not recorded, so holding a key still counts as one press acted on at its
    // release.
    if (!event->isAutoRepeat())
        FPressedKeys.insert(event->key());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CodePad::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    // Removing the key means a second release without a new press does nothing here.
    if (!FPressedKeys.remove(key)) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    if (IsDigitKey(key))
        AddADigit(QString(QChar(u'0' + (key - Qt::Key_0))));
    else if (key == Qt::Key_Backspace)
        btnBackspaceClick();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnOKClick();
    else if (key == Qt::Key_Escape)
        btnCancelClick();
    else if (key == Qt::Key_Delete)
        btnClearClick();
    else
        QDialog::keyReleaseEvent(event);
}

void CodePad::Open(const QString& caption) {
    SetValue(FEditControl->Text());
    // FOldValue is taken before AlphaNumOnly filters the value, so Cancel puts back the text as it
    // stood before filtering.
    FOldValue = Value();
    SetValue(AlphaNumOnly(Value()));
    if (!caption.isEmpty())
        setWindowTitle(caption);
    FEditControl->PadOpening();
    // Queued, so Open returns to its caller before the modal loop starts.
    QMetaObject::invokeMethod(this, &CodePad::ShowCodePad, Qt::QueuedConnection);
}

void CodePad::ShowCodePad() {
    if (const QScreen* screen = this->screen())
        move(screen->geometry().width() - width() - 50, 50);
    exec();
    if (FEditControl) {
        if (!FOKPressed)
            FEditControl->SetText(FOldValue);
        FEditControl->PadClosed();
        if (FOKPressed)
            PostFocusMove(FEditControl->Edit(), true);
    }
    // The pad is freed once control is back in the event loop; every Execute makes a new one.
    deleteLater();
}

void CodePad::Execute(QWidget* AOwner, PadField* Edit, const QString& Caption, bool PhoneMode) {
    // Nothing is opened without a field or while the field reports a pad already open.
    if (!Edit || Edit->PadOpen())
        return;
    (new CodePad(AOwner, Edit, PhoneMode))->Open(Caption);
}
} // namespace touch
