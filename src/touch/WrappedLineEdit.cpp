/*
 * Limits a wrapping plain-text editor to one paragraph of at most m_maxLength characters on each
 * path a user enters text by: keys, input-method commits, and pastes or drops. Each path asks
 * Room() how much still fits and refuses or trims what would not. Text set by the program goes
 * through none of these checks.
 */
#include "touch/WrappedLineEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>

namespace touch {

WrappedLineEdit::WrappedLineEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

qsizetype WrappedLineEdit::Room() const {
    // The selection counts as freed because whatever is inserted replaces it. With 25 allowed, 20
    // present and 3 selected, 17 are kept and 8 remain.
    const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
    return std::max<qsizetype>(0, m_maxLength - kept);
}

void WrappedLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ignored so that the key travels on to the dialog and no line break enters the text.
        event->ignore();
        return;
    }
    const QString typed = event->text();
    // Only printable text is limited, so Backspace, arrows and other control keys always reach the
    // editor.
    const bool types = !typed.isEmpty() && typed.front().isPrint();
    if (types && typed.size() > Room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WrappedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() > Room())
        event->setCommitString(event->commitString().left(Room()));
    QPlainTextEdit::inputMethodEvent(event);
}

void WrappedLineEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    // CR-LF becomes one space, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    QString text = source->text();
    text.replace(lineBreaks, QStringLiteral(" "));
    QTextCursor cursor = textCursor();
    cursor.insertText(text.left(Room()));
    setTextCursor(cursor);
}

} // namespace touch
