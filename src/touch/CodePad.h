#pragma once

#include "touch/CodePadValue.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <vector>

class QLabel;

namespace touch {

class PadField;
class TouchKey;
class GlossyButton;
class TouchPanel;

// The small touch digit pad that edits one field of a dialog in place: phone numbers, pager numbers and
// party sizes. The edit follows every key; on OK the focus moves on to the dialog's next field.
class CodePad : public QDialog {
    Q_OBJECT
public:
    // Opens the pad for the field and returns at once; the pad shows itself from the event queue. A field
    // whose pad is already pending or open gets no second one.
    static void Execute(QWidget* AOwner, PadField* Edit, const QString& Caption, bool PhoneMode);

    CodePad(QWidget* owner, PadField* field, bool phoneMode);

    QString Value() const { return FValue.Value(); }
    void SetValue(const QString& text);

    // Takes the field's text (punctuation of a phone number dropped), marks the field as taken and queues
    // ShowCodePad.
    void Open(const QString& caption);
    // Shows the pad modally, then hands the field back (its old text again unless OK), moves the focus on
    // after OK, and frees the pad.
    void ShowCodePad();

    QLabel* labTitle; // the caption, which no title bar shows
    TouchPanel* panelDisplay;
    QLabel* labDisplay;
    std::vector<TouchKey*> btnDigits; // "1" to "9", "0", "00"
    TouchKey* btnClear;
    TouchKey* btnBackspace;
    GlossyButton* btnOK;
    TouchKey* btnCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void AddADigit(const QString& key);
    void btnClearClick();
    void btnBackspaceClick();
    void btnOKClick();
    void btnCancelClick();

    CodePadValue FValue;
    QString FOldValue;
    QPointer<PadField> FEditControl;
    bool FOKPressed = false;
    QSet<int> FPressedKeys; // keys pressed on the keyboard while the pad is up, not yet released
};

} // namespace touch
