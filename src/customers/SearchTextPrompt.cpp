/*
 * Builds and runs the small modal prompt for a lookup's search text. The constructor lays out the
 * label, the line edit and the OK and Cancel buttons, then wires the touch keyboard, key presses,
 * focus moves and buttons to Close, which records m_okPressed before accepting or rejecting.
 * Execute creates the prompt on the stack, runs it, and copies the typed text back into the
 * caller's string only when OKPressed reports true, so Cancel leaves the caller's text as it was.
 */
#include "customers/SearchTextPrompt.h"

#include "touch/PadField.h"
#include "touch/TouchKeyboard.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace customers {

SearchTextPrompt::SearchTextPrompt(QWidget* owner, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Search Name or Address"));
    setFixedSize(509, 142);
    setFont(ui::ArialFont(19, true));
    ui::SetTag(this, 1);
    auto* label = new QLabel(QStringLiteral("Search For:"), this);
    ui::SetTag(label, 3);
    label->setGeometry(12, 20, 126, 34);
    edName = new QLineEdit(text, this);
    edName->setFrame(false);
    edName->setGeometry(140, 20, 357, 34);
    // The cursor goes after the given text, so typing continues it rather than starting before it.
    edName->setCursorPosition(static_cast<int>(text.size()));
    panelButtons = new ui::Panel(this);
    ui::SetTag(panelButtons, 1);
    panelButtons->setGeometry(0, 70, 509, 72);
    btnOK = new ui::RoundedButton(QStringLiteral("OK"), panelButtons);
    btnOK->setGeometry(86, 10, 155, 52);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panelButtons);
    btnCancel->setGeometry(268, 10, 155, 52);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    touch::PadField* field = touch::PadField::Bind(edName);
    field->SetOnEntry([this, field] {
        touch::TouchKeyboard::Execute(this, field, QStringLiteral("Enter Search Text"), 30, false, false);
    });
    // Each change of the text enables OK when the text is non-empty and disables it when it is
    // empty.
    connect(edName, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnOK->setEnabled(!t.isEmpty()); });
    connect(btnOK, &QAbstractButton::clicked, this, [this] { Close(true); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { Close(false); });
    edName->setFocus();
}

QString SearchTextPrompt::Text() const {
    return edName->text();
}

void SearchTextPrompt::keyPressEvent(QKeyEvent* event) {
    // Return and Enter end the prompt as OK and Escape ends it as Cancel, before QDialog's own
    // handling sees them; every other key passes through to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Close(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Close(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The keyboard's OK or Next leaving the text ends the prompt as OK would, when OK may be pressed; the buttons
// taking the focus back with the window end nothing.
bool SearchTextPrompt::focusNextPrevChild(bool next) {
    if (focusWidget() != edName)
        return QDialog::focusNextPrevChild(next);
    // With empty text OK is disabled, so leaving the field this way counts as Cancel.
    Close(btnOK->isEnabled());
    return true;
}

void SearchTextPrompt::Close(bool ok) {
    // The flag is set before accept or reject because Execute reads it only after exec has
    // returned.
    m_okPressed = ok;
    if (ok)
        accept();
    else
        reject();
}

bool SearchTextPrompt::Execute(QWidget* owner, QString& text) {
    SearchTextPrompt prompt(owner, text);
    prompt.exec();
    if (prompt.OKPressed())
        text = prompt.Text();
    return prompt.OKPressed();
}

} // namespace customers
