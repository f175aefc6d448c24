/*
 * Asks for a new template name in a line edit filled from the on-screen keyboard, and closes with
 * it only after done has trimmed it and passed it to the supplied nameTaken check. OK is enabled
 * only while the trimmed text is not empty. Return, Enter and the keyboard's move out of the field
 * all go through btnOKClick, whose accept reaches done, which either keeps the name or shows why
 * and leaves the dialog open.
 */
#include "stations/TemplateNameDialog.h"

#include "touch/PadField.h"
#include "touch/TouchKeyboard.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace stations {
namespace {

constexpr int kWidth = 373;
constexpr int kHeight = 136;
constexpr int kButtonsHeight = 66;
// Caps both the line edit and the keyboard it opens.
constexpr int kMaxLength = 30;
const QString kCaption = QStringLiteral("Enter New Template Name");

} // namespace

TemplateNameDialog::TemplateNameDialog(QWidget* owner, TemplateNameTaken nameTaken)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_nameTaken(std::move(nameTaken)) {
    setWindowTitle(kCaption);
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kHeight);

    labName = new QLabel(QStringLiteral("Name:"), this);
    ui::SetTag(labName, 3);
    labName->setFont(ui::ArialFont(24, true));
    labName->setGeometry(14, 18, 90, 36);
    edName = new QLineEdit(this);
    edName->setMaxLength(kMaxLength);
    edName->setFont(ui::ArialFont(19, true));
    edName->setGeometry(104, 18, kWidth - 118, 36);

    panelButtons = new ui::Panel(this);
    ui::SetTag(panelButtons, 1);
    panelButtons->setGeometry(0, kHeight - kButtonsHeight, kWidth, kButtonsHeight);
    btnOK = new ui::RoundedButton(QStringLiteral("OK"), panelButtons);
    // Two 98-wide buttons at the right: OK spans 157 to 255 and Cancel 265 to 363 of the 373
    // width, 10 apart and 10 from the edge.
    btnOK->setGeometry(kWidth - 2 * 98 - 20, 7, 98, 52);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panelButtons);
    btnCancel->setGeometry(kWidth - 98 - 10, 7, 98, 52);
    for (ui::RoundedButton* button : {btnOK, btnCancel})
        button->setFont(ui::ArialFont(19, true));
    // Starts disabled since the field starts empty; the lambda below re-checks each change, so
    // blanks alone keep it off.
    btnOK->setEnabled(false);
    connect(edName, &QLineEdit::textChanged, this,
            [this](const QString& name) { btnOK->setEnabled(!name.trimmed().isEmpty()); });
    connect(btnOK, &QAbstractButton::clicked, this, &TemplateNameDialog::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TemplateNameDialog::btnCancelClick);

    touch::PadField* field = touch::PadField::Bind(edName);
    // Entering the field opens the keyboard with the same caption and length cap.
    field->SetOnEntry(
        [this, field] { touch::TouchKeyboard::Execute(this, field, kCaption, kMaxLength, false, false); });
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);
}

void TemplateNameDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred over its owner, then a little higher, clear of the keyboard.
    move(x(), std::max(0, y() - 100));
    edName->setFocus();
}

bool TemplateNameDialog::focusNextPrevChild(bool next) {
    // Leaving the name for the buttons (the keyboard's OK and Next do): the dialog ends as OK would, when it
    // may.
    if (focusWidget() != edName)
        return QDialog::focusNextPrevChild(next);
    // With OK disabled the focus move cancels instead.
    btnOK->isEnabled() ? btnOKClick() : btnCancelClick();
    return true;
}

void TemplateNameDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (btnOK->isEnabled())
            btnOKClick();
        // Return and Enter stop here even when OK is disabled, so QDialog's own handling of them
        // never runs.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateNameDialog::btnOKClick() {
    accept();
}

void TemplateNameDialog::btnCancelClick() {
    reject();
}

void TemplateNameDialog::done(int result) {
    m_templateName.clear();
    if (result == Accepted) {
        // Checked again here since done is reached by any call to accept.
        const QString name = edName->text().trimmed();
        if (name.isEmpty()) {
            ui::BigMessageDlg(this, QStringLiteral("A station template name must be entered"),
                              ui::bmInformation);
            return;
        }
        // Starts as taken, so a check that does not set it refuses the name.
        bool taken = true;
        // When the guarded check fails the dialog stays open with no name kept.
        if (!ui::Guarded(QStringLiteral("station template"), [&] { taken = m_nameTaken(name); }))
            return;
        if (taken) {
            ui::BigMessageDlg(this, QStringLiteral("A station template with the same name already exists"),
                              ui::bmInformation);
            return;
        }
        // Kept trimmed, as Execute returns it.
        m_templateName = name;
    }
    QDialog::done(result);
}

QString TemplateNameDialog::Execute(QWidget* owner, TemplateNameTaken nameTaken) {
    TemplateNameDialog form(owner, std::move(nameTaken));
    form.exec();
    return form.TemplateName();
}

} // namespace stations
