#pragma once

#include <QDialog>

class QLineEdit;

namespace app {
class TPanel;
class TSmoothButton;
} // namespace app

namespace customers {

// "Search Name or Address": the small prompt for the text the customer lookup searches for.
class SearchTextPrompt : public QDialog {
    Q_OBJECT
public:
    explicit SearchTextPrompt(QWidget* owner, const QString& text);

    bool OKPressed() const { return m_okPressed; }
    QString Text() const;

    QLineEdit* edName;
    app::TPanel* panelButtons;
    app::TSmoothButton* btnOK;
    app::TSmoothButton* btnCancel;

    // Shows the prompt with the text; true, with the text as typed, when it was closed by OK.
    static bool Execute(QWidget* owner, QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close(bool ok);

    bool m_okPressed = false;
};

} // namespace customers
