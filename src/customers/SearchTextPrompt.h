#pragma once

#include <QDialog>

class QLineEdit;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace customers {

// "Search Name or Address": the small prompt for the text the customer lookup searches for.
class SearchTextPrompt : public QDialog {
    Q_OBJECT
public:
    explicit SearchTextPrompt(QWidget* owner, const QString& text);

    bool OKPressed() const { return m_okPressed; }
    QString Text() const;

    QLineEdit* edName;
    ui::Panel* panelButtons;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

    // Shows the prompt with the text; true, with the text as typed, when it was closed by OK.
    static bool Execute(QWidget* owner, QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Close(bool ok);

    bool m_okPressed = false;
};

} // namespace customers
