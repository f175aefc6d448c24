#pragma once

#include <QPlainTextEdit>

namespace touch {

// A text field shown over several lines that, like a line edit, holds one paragraph of at most a given
// length, as the on-screen keyboard writes it: typing, a paste or a drop takes no line break and no more
// characters than are left; Enter and Tab go to the dialog. A text the program puts in is shown whole.
class WrappedLineEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    WrappedLineEdit(int maxLength, QWidget* parent);

    int MaxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in place of the selection.
    qsizetype Room() const;

    int m_maxLength;
};

} // namespace touch
