/*
 * Builds and runs the on-screen keyboard dialog for one PadField. Execute creates it, and Open
 * copies the field's text into the display and queues ShowTouchKeyboard, which runs the dialog
 * modally and then hands the field back. Each change of the display goes into the field at once,
 * so Cancel restores the text saved at Open. Characters from the keys or the physical keyboard
 * pass through KeyboardCaps for their case. ShowCaps then repaints Shift, the digit captions, the
 * Cap key and the capitals arrow. The dialog deletes itself once closed.
 */
#include "touch/TouchKeyboard.h"

#include "core/Colors.h"
#include "data/AddressDirectory.h"
#include "data/ProgramOptions.h"
#include "platform/RegistryKey.h"
#include "services/DataModule.h"
#include "services/UserMessages.h"
#include "services/WorkstationSettings.h"
#include "touch/GlossyButton.h"
#include "touch/PadField.h"
#include "touch/StreetEdit.h"
#include "touch/TouchKey.h"
#include "touch/TouchPanel.h"
#include "ui/ActionGuard.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/TitleInside.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace touch {
namespace {

// All rows and the dialog's height are measured below this strip.
constexpr int kTitle = 30; // the strip that shows the caption
constexpr int kKeyWidth = 59;
constexpr int kKeyHeight = 48;
// The key width plus a 2-pixel gap, so key i of a row sits at left + i * 61.
constexpr int kPitch = 61;
// Rows are 51 pixels apart: a 48-pixel key plus a 3-pixel gap. OK's height of 2 * 48 + 3 therefore
// spans exactly two rows.
constexpr int kRow[] = {kTitle + 49, kTitle + 100, kTitle + 151, kTitle + 202, kTitle + 253};

constexpr core::StoredColor kBlueKey = 0xFBCD82;
constexpr core::StoredColor kShiftOn = 0x00FFFF;
constexpr core::StoredColor kShiftUsed = 0xE8E8D9;
constexpr core::StoredColor kRed = 0x6060CC;

TouchKey* Key(QWidget* parent, const QString& caption, const QRect& where) {
    auto* key = new TouchKey(parent);
    key->SetButtonStyle(tbsCurveOut);
    key->SetFaceColor(clBtnFace);
    key->SetColorWhenDown(clBtnShadow);
    key->SetCaption(caption);
    key->SetAlignment(taCenter);
    key->setFont(ui::ArialFont(19, true));
    key->setGeometry(where);
    return key;
}

TouchKey* RedKey(QWidget* parent, const QString& caption, TouchKeyStyle look, core::StoredColor face,
                 const QRect& where) {
    auto* key = new TouchKey(parent);
    key->SetButtonStyle(look);
    key->SetFaceColor(core::toQColor(face));
    key->SetCaption(caption);
    key->SetAlignment(taCenter);
    key->SetFontColor(Qt::white);
    key->setFont(ui::ArialFont(16, true));
    key->setGeometry(where);
    return key;
}

GlossyButton* Smooth(QWidget* parent, const QString& caption, core::StoredColor color, int pixels,
                     const QRect& where) {
    auto* button = new GlossyButton(caption, parent);
    button->SetColor(core::toQColor(color));
    button->setFont(ui::ArialFont(pixels, true));
    button->setGeometry(where);
    return button;
}

// The small upward arrow that shows while capitals are on.
QPixmap UpperCaseArrow() {
    QPixmap picture(15, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(7.5, 1);
    arrow.lineTo(14, 8);
    arrow.lineTo(10, 8);
    arrow.lineTo(10, 14);
    arrow.lineTo(5, 14);
    arrow.lineTo(5, 8);
    arrow.lineTo(1, 8);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(0xFF, 0xFF, 0x00));
    return picture;
}

} // namespace

TouchKeyboard::TouchKeyboard(QWidget* owner, PadField* field, bool sentenceCaps, bool passwordMode)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FPasswordMode(passwordMode),
      FCaps(sentenceCaps, clmAutomatic), FEditControl(field) {
    setWindowTitle(QStringLiteral("Touch Screen Keyboard"));
    setFixedSize(755, kTitle + 301);
    setFont(ui::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, core::toQColor(0x414141));
    setPalette(look);
    labTitle = ui::ShowTitleInside(this, kTitle);
    ui::ShowFrameInside(this);

    panelDisplay = new TouchPanel(this);
    panelDisplay->SetFillColor(core::toQColor(0xE8E8E8));
    panelDisplay->SetRounding(8);
    panelDisplay->setGeometry(6, kTitle + 7, 743, 34);
    edDisplay = new StreetEdit(panelDisplay);
    edDisplay->setGeometry(4, 2, 736, 30);
    edDisplay->setFrame(false);
    edDisplay->setFont(ui::ArialFont(19, true));
    // In password mode each character shows as "*".
    edDisplay->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #E8E8E8; color: #414141; lineedit-password-character: 42; }"));
    edDisplay->installEventFilter(this);
    // Each change reaches the field at once. The QPointer check skips the write once the field has
    // been destroyed.
    connect(edDisplay, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (FEditControl)
            FEditControl->SetText(text);
    });

    imgUpperCase = new QLabel(this);
    imgUpperCase->setPixmap(UpperCaseArrow());
    imgUpperCase->setGeometry(8, kRow[1] + 30, 15, 15);

    BuildKeys();
}

void TouchKeyboard::BuildKeys() {
    // Digit keys go into both lists: btnDigitRow lets ShowCaps relabel them, and btnCharacters
    // makes them type.
    const QString digits = QStringLiteral("1234567890");
    for (int i = 0; i < digits.size(); ++i) {
        TouchKey* key = Key(this, digits.mid(i, 1), QRect(4 + i * kPitch, kRow[0], kKeyWidth, kKeyHeight));
        btnDigitRow.push_back(key);
        btnCharacters.push_back(key);
    }
    btnPreviousField =
        Smooth(this, QStringLiteral("Prev"), kBlueKey, 15, QRect(616, kRow[0], 67, kKeyHeight));
    btnNextField = Smooth(this, QStringLiteral("Next"), kBlueKey, 15, QRect(685, kRow[0], 67, kKeyHeight));

    auto letterRow = [this](const QString& letters, int left, int top) {
        for (int i = 0; i < letters.size(); ++i)
            btnCharacters.push_back(
                Key(this, letters.mid(i, 1), QRect(left + i * kPitch, top, kKeyWidth, kKeyHeight)));
    };
    letterRow(QStringLiteral("QWERTYUIOP"), 29, kRow[1]);
    btnBackspace =
        RedKey(this, QStringLiteral("Backspace"), tbsCurveIn, kRed, QRect(640, kRow[1], 111, kKeyHeight));

    btnCap = Smooth(this, CapCaption(clmAutomatic), kBlueKey, 15, QRect(4, kRow[2], 47, kKeyHeight));
    letterRow(QStringLiteral("ASDFGHJKL"), 53, kRow[2]);
    btnOK = Smooth(this, QStringLiteral("OK"), kBlueKey, 29, QRect(626, kRow[2], 126, 2 * kKeyHeight + 3));

    btnShift = Smooth(this, QStringLiteral("Shift"), kBlueKey, 15, QRect(4, kRow[3], 67, kKeyHeight));
    letterRow(QStringLiteral("ZXCVBNM,."), 73, kRow[3]);

    btnClear = RedKey(this, QStringLiteral("Clear"), tbsCurveIn, kRed, QRect(4, kRow[4], 67, kKeyHeight));
    btnCut = Smooth(this, QStringLiteral("Cut"), kShiftUsed, 13, QRect(73, kRow[4], 49, kKeyHeight));
    btnCopy = Smooth(this, QStringLiteral("Copy"), kShiftUsed, 13, QRect(124, kRow[4], 49, kKeyHeight));
    btnPaste = Smooth(this, QStringLiteral("Paste"), kShiftUsed, 13, QRect(175, kRow[4], 49, kKeyHeight));
    btnSpace = Key(this, QString(), QRect(226, kRow[4], 291, kKeyHeight));
    btnCaretLeft = Smooth(this, QStringLiteral("<"), kShiftUsed, 19, QRect(519, kRow[4], 47, kKeyHeight));
    btnCaretRight = Smooth(this, QStringLiteral(">"), kShiftUsed, 19, QRect(568, kRow[4], 47, kKeyHeight));
    btnCancel = RedKey(this, QStringLiteral("Cancel"), tbsFlat, 0xC4, QRect(617, kRow[4], 125, kKeyHeight));
    btnCancel->setFont(ui::ArialFont(19, true));

    // btnOneAllClick reads the caption at click time, so a digit key types whatever caption
    // ShowCaps last gave it.
    for (TouchKey* key : btnCharacters)
        connect(key, &GlyphButton::clicked, this, [this, key] { btnOneAllClick(key); });
    connect(btnSpace, &GlyphButton::clicked, this, [this] { TypeCharacter(QChar(u' ')); });
    connect(btnBackspace, &GlyphButton::clicked, this, &TouchKeyboard::btnBackspaceClick);
    connect(btnClear, &GlyphButton::clicked, this, &TouchKeyboard::btnClearClick);
    connect(btnCancel, &GlyphButton::clicked, this, &TouchKeyboard::btnCancelClick);
    connect(btnShift, &QAbstractButton::clicked, this, &TouchKeyboard::btnShiftClick);
    connect(btnCap, &QAbstractButton::clicked, this, &TouchKeyboard::btnCapClick);
    connect(btnCaretLeft, &QAbstractButton::clicked, this, &TouchKeyboard::btnCaretLeftClick);
    connect(btnCaretRight, &QAbstractButton::clicked, this, &TouchKeyboard::btnCaretRightClick);
    connect(btnOK, &QAbstractButton::clicked, this, &TouchKeyboard::btnOKClick);
    connect(btnNextField, &QAbstractButton::clicked, this, &TouchKeyboard::btnNextFieldClick);
    connect(btnPreviousField, &QAbstractButton::clicked, this, &TouchKeyboard::btnPreviousFieldClick);
    // These act directly on the display through the clipboard. The resulting textChanged still
    // writes the field.
    connect(btnCut, &QAbstractButton::clicked, edDisplay, &QLineEdit::cut);
    connect(btnCopy, &QAbstractButton::clicked, edDisplay, &QLineEdit::copy);
    connect(btnPaste, &QAbstractButton::clicked, edDisplay, &QLineEdit::paste);
}

QColor TouchKeyboard::ShiftColor() const {
    return btnShift->Color();
}

void TouchKeyboard::Open(const QString& caption, int maxLength) {
    // Places the keyboard centred horizontally against the bottom of its screen.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, area.height() - height());
    }
    const QString text = FEditControl->Text();
    // FValue keeps the text as it was at opening. Cancel writes it back, because every change has
    // already reached the field.
    FValue = text;
    // A text already longer than the limit is kept; it only cannot grow.
    edDisplay->setMaxLength(std::max(maxLength, static_cast<int>(text.size())));
    {
        // Blocked so that loading the field's own text does not echo straight back into the field
        // through textChanged.
        const QSignalBlocker quiet(edDisplay);
        edDisplay->setText(text);
    }
    UseStreetLookup();
    // This goes through SetCapLock, so the stored mode is also saved again on every opening.
    SetCapLock(services::WorkstationSettings.CapLock);
    setWindowTitle(caption);
    // Marks the field as taken, which makes Execute refuse a second keyboard for it until
    // PadClosed.
    FEditControl->PadOpening();
    // Queued so that Open and Execute return before the modal loop starts.
    QMetaObject::invokeMethod(this, &TouchKeyboard::ShowTouchKeyboard, Qt::QueuedConnection);
}

void TouchKeyboard::ShowTouchKeyboard() {
    if (FPasswordMode)
        edDisplay->setEchoMode(QLineEdit::Password);
    // The field's text stands selected, so typing replaces it.
    edDisplay->selectAll();
    edDisplay->setFocus();
    // With everything selected, Caret is 0, so the caps start as they would at the beginning of
    // the text.
    InitializeCaps();
    // exec blocks until OK, Next, Previous, Cancel or Escape closes the dialog. The field may be
    // destroyed meanwhile, hence the check below.
    exec();
    if (FEditControl) {
        if (FCancelPressed)
            FEditControl->SetText(FValue);
        // Only after OK does a street edit field take the display's found-street flag. Next and
        // Previous leave the field's flag as it was.
        if (auto* street = qobject_cast<StreetEdit*>(FEditControl->Edit());
            street && FOKPressed && edDisplay->DoStreetLookup())
            street->SetFoundStreet(edDisplay->FoundStreet());
        FEditControl->PadClosed();
        if (FMoveNextControl)
            PostFocusMove(FEditControl->Edit(), FMoveDirectionDown);
    }
    // deleteLater is used because this runs inside a queued call on the dialog itself.
    deleteLater();
}

int TouchKeyboard::Caret() const {
    // With a selection, the caret counts as the selection's start, where typing replaces it. For
    // example, "Main" fully selected gives 0.
    return edDisplay->hasSelectedText() ? edDisplay->selectionStart() : edDisplay->cursorPosition();
}

void TouchKeyboard::TypeCharacter(QChar typed) {
    // KeyboardCaps chooses the character's case from the text and caret before insertion. ShowCaps
    // then repaints whatever caps state results.
    const QChar c = FCaps.KeyPress(typed, edDisplay->text(), Caret());
    // insert replaces a selection, so the first key typed after opening replaces the field's whole
    // text.
    edDisplay->insert(QString(c));
    ShowCaps();
}

void TouchKeyboard::UseStreetLookup() {
    if (!qobject_cast<StreetEdit*>(FEditControl->Edit()))
        return;
    ui::Guarded(QStringLiteral("street directory"), [this] {
        // A "Street Database Use" value above zero turns on both the lookup and writing the match
        // into the display. Zero or less turns both off.
        const bool on = data::options::getInteger(services::DataModuleMain->GetDataConnection(),
                                                  QStringLiteral("Street Database Use")) > 0;
        edDisplay->SetDoStreetLookup(on);
        edDisplay->SetShowMatchText(on);
        edDisplay->SetLookupQuery([](const QString& street, const QString& postalCode, int houseNumber) {
            return data::AddressDirectory(services::DataModuleMain->GetDataConnection())
                .streetFor(street, postalCode, houseNumber);
        });
    });
}

void TouchKeyboard::InitializeCaps() {
    FCaps.InitializeCaps(edDisplay->text(), Caret());
    ShowCaps();
}

void TouchKeyboard::SetCapLock(int mode) {
    // The mode is applied first, then stored and saved. A registry failure is only reported, and
    // the new mode stays in effect.
    FCaps.SetCapLock(mode);
    services::WorkstationSettings.CapLock = mode;
    try {
        services::SetWorkstationSettings();
    } catch (const platform::RegistryError& e) {
        services::showDialog(services::DialogKind::Error, e.message());
    }
    ShowCaps();
}

void TouchKeyboard::ShowCaps() {
    const bool shift = FCaps.ShiftActive();
    // While Shift is inactive, its colour tells whether Shift was ever used, by a tap or by the
    // physical Shift.
    btnShift->SetColor(core::toQColor(shift ? kShiftOn : FShiftUsed ? kShiftUsed : kBlueKey));
    const QString digits = QStringLiteral("1234567890");
    for (std::size_t i = 0; i < btnDigitRow.size(); ++i) {
        const QString digit = digits.mid(static_cast<int>(i), 1);
        // Under shift the digit keys show ConvertCaption's caption, which btnOneAllClick then
        // types.
        btnDigitRow[i]->SetCaption(shift ? ConvertCaption(digit) : digit);
    }
    btnCap->setText(CapCaption(FCaps.CapLock()));
    imgUpperCase->setVisible(FCaps.IsUpperCase());
}

void TouchKeyboard::btnOneAllClick(TouchKey* key) {
    if (key->Caption().isEmpty())
        return;
    // KeyUp gets the caption upper-cased as a Qt key code. For example, a tapped "a" sends
    // Qt::Key_A.
    TypeCharacter(key->Caption().at(0));
    // A tapped key is released as a pressed one is, for the street completion.
    edDisplay->KeyUp(key->Caption().at(0).toUpper().unicode());
}

void TouchKeyboard::btnBackspaceClick() {
    // The Backspace is reported to KeyboardCaps as character 8 before the display deletes; its
    // returned character is unused. Caps are then rebuilt from the shortened text.
    FCaps.KeyPress(QChar(8), edDisplay->text(), Caret());
    edDisplay->backspace();
    InitializeCaps();
}

void TouchKeyboard::btnClearClick() {
    edDisplay->clear();
    InitializeCaps(); // an empty display starts again as at opening
}

void TouchKeyboard::btnShiftClick() {
    FShiftUsed = true;
    FCaps.Shift();
    ShowCaps();
}

void TouchKeyboard::btnCapClick() {
    // PressCap steps the cap mode, and SetCapLock saves the new mode for the workstation and
    // repaints.
    FCaps.PressCap();
    SetCapLock(FCaps.CapLock());
}

void TouchKeyboard::btnCaretLeftClick() {
    const int caret = Caret();
    // Deselecting makes the caret move from the selection's start. With "Main" all selected, Left
    // stays at 0 and Right goes to 1.
    edDisplay->deselect();
    edDisplay->setCursorPosition(caret > 0 ? caret - 1 : caret);
    InitializeCaps();
}

void TouchKeyboard::btnCaretRightClick() {
    const int caret = Caret();
    edDisplay->deselect();
    edDisplay->setCursorPosition(caret < edDisplay->text().size() ? caret + 1 : caret);
    InitializeCaps();
}

void TouchKeyboard::btnOKClick() {
    // OK differs from Next only by FOKPressed, which lets a street edit field take the
    // found-street flag.
    FOKPressed = true;
    FMoveNextControl = true;
    FMoveDirectionDown = true;
    accept();
}

void TouchKeyboard::btnNextFieldClick() {
    FMoveNextControl = true;
    FMoveDirectionDown = true;
    accept();
}

void TouchKeyboard::btnPreviousFieldClick() {
    FMoveNextControl = true;
    FMoveDirectionDown = false;
    accept();
}

void TouchKeyboard::btnCancelClick() {
    // Only Cancel sets FCancelPressed, which makes the field get FValue back. Cancel never moves
    // the focus.
    FCancelPressed = true;
    FMoveNextControl = false;
    reject();
}

bool TouchKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edDisplay && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnOKClick();
            return true;
        case Qt::Key_Escape:
            btnCancelClick();
            return true;
        case Qt::Key_Backspace:
            btnBackspaceClick();
            return true;
        default:
            break;
        }
        const QString text = key->text();
        // Printable single characters are typed through the caps rules instead of by the edit.
        // Other keys fall through, and the edit handles them itself.
        if (text.size() == 1 && text.at(0).isPrint()) {
            // The physical Shift works the on-screen Shift once for each character key pressed while it is
            // held; the Shift key's own press types nothing and counts for nothing.
            if (key->modifiers() & Qt::ShiftModifier) {
                FShiftUsed = true;
                FCaps.ShiftHeld();
            }
            TypeCharacter(text.at(0));
            return true;
        }
    } else if (watched == edDisplay && event->type() == QEvent::MouseButtonRelease) {
        // A tap in the display may move the caret, so caps are rebuilt from where the caret now
        // stands.
        InitializeCaps();
    }
    return QDialog::eventFilter(watched, event);
}

void TouchKeyboard::keyPressEvent(QKeyEvent* event) {
    // Escape reaching the dialog itself also cancels, so QDialog's own reject never bypasses
    // FCancelPressed.
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TouchKeyboard::Execute(QWidget* AOwner, PadField* Edit, const QString& Caption, int MaxLength,
                            bool SentenceCaps, bool PasswordMode) {
    // The PadOpen check stops a second keyboard while one is queued or shown for the field. The
    // new dialog is freed by ShowTouchKeyboard.
    if (!services::WorkstationSettings.ShowKeyboard || !Edit || Edit->PadOpen())
        return;
    (new TouchKeyboard(AOwner, Edit, SentenceCaps, PasswordMode))->Open(Caption, MaxLength);
}
} // namespace touch
