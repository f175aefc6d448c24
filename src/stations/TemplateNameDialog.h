#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace stations {

// Whether a template already has the name, whatever the case of its letters.
using TemplateNameTaken = std::function<bool(const QString& name)>;

// "Enter New Template Name": asks for the name of a new station template, typed on the on-screen keyboard,
// and refuses an empty name or one a template already has.
class TemplateNameDialog : public QDialog {
    Q_OBJECT
public:
    // The name as typed (without blanks around it), or empty for Cancel.
    static QString Execute(QWidget* owner, TemplateNameTaken nameTaken);

    TemplateNameDialog(QWidget* owner, TemplateNameTaken nameTaken);

    QString TemplateName() const { return m_templateName; }

    QLabel* labName;
    QLineEdit* edName;
    ui::Panel* panelButtons;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

    void btnOKClick();
    void btnCancelClick();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    TemplateNameTaken m_nameTaken;
    QString m_templateName;
};

} // namespace stations
