#pragma once

#include "touch/KeyboardCaps.h"
#include "touch/StreetEdit.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;

namespace touch {

class PadField;
class TouchKey;
class GlossyButton;
class TouchPanel;

// The on-screen keyboard that edits one text field of a dialog in place: every change of its display goes
// into the field at once; OK, Next and Previous move the focus on to the next or previous field.
class TouchKeyboard : public QDialog {
    Q_OBJECT
public:
    // Opens the keyboard for the field and returns at once; the keyboard shows itself from the event queue.
    // Nothing happens when the workstation's "Show Touch Keyboard" is off, or while the field's pad is
    // already pending or open.
    static void Execute(QWidget* AOwner, PadField* Edit, const QString& Caption, int MaxLength,
                        bool SentenceCaps, bool PasswordMode);

    TouchKeyboard(QWidget* owner, PadField* field, bool sentenceCaps, bool passwordMode);

    // Takes the field's text and the workstation's caps mode, marks the field as taken and queues
    // ShowTouchKeyboard.
    void Open(const QString& caption, int maxLength);
    // Shows the keyboard modally, then hands the field back (its old text again after Cancel), moves the
    // focus as asked and frees the keyboard.
    void ShowTouchKeyboard();

    QColor ShiftColor() const;

    QLabel* labTitle; // the caption, which no title bar shows
    TouchPanel* panelDisplay;
    StreetEdit* edDisplay;
    QLabel* imgUpperCase;
    std::vector<TouchKey*> btnDigitRow;   // "1" to "0"
    std::vector<TouchKey*> btnCharacters; // every key that types its caption, the digit row included
    GlossyButton* btnNextField;
    GlossyButton* btnPreviousField;
    TouchKey* btnBackspace;
    GlossyButton* btnCap;
    GlossyButton* btnOK;
    GlossyButton* btnShift;
    TouchKey* btnClear;
    GlossyButton* btnCut;
    GlossyButton* btnCopy;
    GlossyButton* btnPaste;
    TouchKey* btnSpace;
    GlossyButton* btnCaretLeft;
    GlossyButton* btnCaretRight;
    TouchKey* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildKeys();
    // Types one character into the display as a key press would.
    void TypeCharacter(QChar typed);
    // The display completes streets when the field is a street edit and the restaurant uses its street
    // directory.
    void UseStreetLookup();
    int Caret() const;
    void InitializeCaps();
    void SetCapLock(int mode);
    void ShowCaps();

    void btnOneAllClick(TouchKey* key);
    void btnBackspaceClick();
    void btnClearClick();
    void btnShiftClick();
    void btnCapClick();
    void btnCaretLeftClick();
    void btnCaretRightClick();
    void btnOKClick();
    void btnNextFieldClick();
    void btnPreviousFieldClick();
    void btnCancelClick();

    QString FValue;
    bool FPasswordMode;
    KeyboardCaps FCaps;
    QPointer<PadField> FEditControl;
    bool FOKPressed = false;
    bool FCancelPressed = false;
    bool FMoveNextControl = false;
    bool FMoveDirectionDown = false;
    bool FShiftUsed = false; // Shift's idle colour changes after its first use
};

} // namespace touch
