#include "customers/SearchTextPrompt.h"

#include "app/ComponentStyles.h"
#include "app/Fonts.h"
#include "app/SmoothControls.h"
#include "touch/PadField.h"
#include "touch/TouchKeyboard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace customers {

SearchTextPrompt::SearchTextPrompt(QWidget* owner, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Search Name or Address"));
    setFixedSize(509, 142);
    setFont(app::ArialFont(19, true));
    app::SetTag(this, 1);
    auto* label = new QLabel(QStringLiteral("Search For:"), this);
    app::SetTag(label, 3);
    label->setGeometry(12, 20, 126, 34);
    edName = new QLineEdit(text, this);
    edName->setFrame(false);
    edName->setGeometry(140, 20, 357, 34);
    edName->setCursorPosition(static_cast<int>(text.size()));
    panelButtons = new app::TPanel(this);
    app::SetTag(panelButtons, 1);
    panelButtons->setFocusPolicy(Qt::TabFocus);
    panelButtons->setGeometry(0, 70, 509, 72);
    btnOK = new app::TSmoothButton(QStringLiteral("OK"), panelButtons);
    btnOK->setGeometry(86, 10, 155, 52);
    btnCancel = new app::TSmoothButton(QStringLiteral("Cancel"), panelButtons);
    btnCancel->setGeometry(268, 10, 155, 52);
    app::SetComponentStyles(this);

    touch::TPadField* field = touch::TPadField::Bind(edName);
    field->SetOnEntry([this, field] {
        touch::TouchKeyboard::Execute(this, field, QStringLiteral("Enter Search Text"), 30, false, false);
    });
    connect(edName, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnOK->setEnabled(!t.isEmpty()); });
    connect(btnOK, &QAbstractButton::clicked, this, [this] { Close(true); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { Close(false); });
    panelButtons->installEventFilter(this);
    edName->setFocus();
}

QString SearchTextPrompt::Text() const {
    return edName->text();
}

void SearchTextPrompt::keyPressEvent(QKeyEvent* event) {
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

// The keyboard's Next key (or Tab) leaving the text ends the prompt as OK would, when OK may be pressed.
bool SearchTextPrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panelButtons && event->type() == QEvent::FocusIn && isVisible())
        Close(btnOK->isEnabled());
    return QDialog::eventFilter(watched, event);
}

void SearchTextPrompt::Close(bool ok) {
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
