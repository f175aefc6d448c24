#include "touch/CodePadLimit.h"

#include "services/PhoneFields.h"
#include "touch/CodePadValue.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace touch {
namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What a phone layout puts between the digits.
bool IsMark(QChar c) {
    return c == u' ' || c == u'-' || c == u'(' || c == u')';
}

// What an edit put in place of what it took out: the text between the parts that stayed before and after.
// Empty when the edit only removed characters, or changed nothing.
QString Inserted(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.mid(head, after.size() - head - tail);
}

// Judges each edit by what it put in: removing always stands, typed digits stand within the pad's length,
// and a mark only where a layout puts it.
class CodePadValidator : public QValidator {
public:
    CodePadValidator(bool phoneMode, QLineEdit* edit)
        : QValidator(edit), m_phoneMode(phoneMode), m_before(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int&) const override {
        const QString typed = Inserted(m_before, input);
        if (typed.isEmpty()) // a removal, also of a number longer than today's length
            return Acceptable;
        // Read at each check: the locale's phone length can change while the field stands.
        if (std::count_if(input.cbegin(), input.cend(), IsDigit) > CodePadMaxLength(m_phoneMode))
            return Invalid;
        if (std::all_of(typed.cbegin(), typed.cend(), IsDigit))
            return Acceptable;
        // The marks of a laid-out phone number stand only where a layout puts them: an opening bracket
        // first, a closing one after the area code (which may be empty), a blank or hyphen after digits.
        static const QRegularExpression phone(
            QRegularExpression::anchoredPattern(QStringLiteral("\\(?(?:[0-9]*\\)[ -]?)?(?:[0-9]+[ -]?)*")));
        static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*")));
        return (m_phoneMode ? phone : number).match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    bool m_phoneMode;
    QString m_before; // the text as the last change left it
};

// Backspace (also with Shift) and Delete step over the layout's marks and take the character beside them,
// as the pad's Backspace always takes a digit or letter; the last one goes with the marks left around it. A
// selection, a word, or a side with only marks is the edit's own business. Leaving the edit lays the number
// out.
class PhoneKeys : public QObject {
public:
    explicit PhoneKeys(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && event->type() == QEvent::KeyPress &&
            TakeOneCharacter(*static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == m_edit && event->type() == QEvent::FocusOut) {
            // The window losing the keys to a pad or a box is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                LayOutAsTheCodePad(m_edit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool TakeOneCharacter(const QKeyEvent& key) {
        const bool back = key.key() == Qt::Key_Backspace;
        const Qt::KeyboardModifiers plain =
            back ? Qt::KeypadModifier | Qt::ShiftModifier : Qt::KeypadModifier;
        if ((!back && key.key() != Qt::Key_Delete) || (key.modifiers() & ~plain) ||
            m_edit->hasSelectedText() || m_edit->isReadOnly())
            return false;
        const QString text = m_edit->text();
        const int cursor = m_edit->cursorPosition();
        const int step = back ? -1 : 1;
        int at = back ? cursor - 1 : cursor;
        while (at >= 0 && at < text.size() && IsMark(text[at]))
            at += step;
        if (at < 0 || at >= text.size())
            return false;
        const QString rest = QString(text).remove(at, 1);
        // Each is an edit of the field's own, undoable like any other key.
        if (std::all_of(rest.cbegin(), rest.cend(), IsMark)) {
            m_edit->selectAll();
            m_edit->del();
            return true;
        }
        m_edit->setSelection(at, 1);
        m_edit->del();
        m_edit->setCursorPosition(back ? cursor - 1 : cursor);
        return true;
    }

    QLineEdit* m_edit;
};

} // namespace

void TakeOnlyWhatTheCodePadTakes(QLineEdit* edit, bool phoneMode) {
    edit->setValidator(new CodePadValidator(phoneMode, edit));
    if (phoneMode)
        new PhoneKeys(edit);
}

void LayOutAsTheCodePad(QLineEdit* edit) {
    const QString text = edit->text();
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
        return;
    const QString laidOut = services::FormatPhone(AlphaNumOnly(text));
    if (laidOut != text)
        edit->setText(laidOut);
}

} // namespace touch
