/*
 * Shows the station template names in a touch list beside a column of buttons, and sends every
 * save, replace and delete through StationTemplateRules inside ui::Guarded, followed by a fresh
 * read of the names. The list shows no selection bar until it is first pressed, when the
 * viewport's event filter switches it to single selection. Apply ends the screen through done,
 * which asks for confirmation and keeps the chosen name for Execute to return.
 */
#include "stations/StationTemplatesScreen.h"

#include "stations/TemplateNameDialog.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ButtonColumn.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchList.h"
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QTableWidget>

namespace stations {
namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 403;
// The list takes the width the button panel leaves: 450 - 152 = 298.
constexpr int kPanelWidth = 152;
constexpr int kButtonWidth = 136;
constexpr int kButtonHeight = 60;
constexpr int kGap = 8;
const QString kStationTemplate = QStringLiteral("station template");

} // namespace

StationTemplatesScreen::StationTemplatesScreen(QWidget* owner, const tables::TableDialogContext& context)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rules(context.connection, context.clock, context.userCode) {
    setWindowTitle(QStringLiteral("Server Station Templates"));
    setFixedSize(kWidth, kHeight);

    gridTemplates = ui::MakeTouchList(this, {QStringLiteral("Template Name")}, 21, 32);
    gridTemplates->setGeometry(0, 0, kWidth - kPanelWidth, kHeight);
    // No selection bar until the list is first pressed.
    gridTemplates->setSelectionMode(QAbstractItemView::NoSelection);
    // The filter watches the viewport, where the list's mouse presses arrive.
    gridTemplates->viewport()->installEventFilter(this);
    // A double tap on a name acts as Apply Template.
    connect(gridTemplates, &QTableWidget::cellDoubleClicked, this, &StationTemplatesScreen::btnLoadClick);

    ui::ButtonColumn column(this, kPanelWidth, QSize(kButtonWidth, kButtonHeight), kGap);
    panelButtons = column.Panel();
    btnLoad = column.Add(QStringLiteral("Apply Template"));
    btnSave = column.Add(QStringLiteral("Save"));
    btnSaveAs = column.Add(QStringLiteral("Save As..."));
    btnDelete = column.Add(QStringLiteral("Delete"));
    btnClose = column.AddAtBottom(QStringLiteral("Close"));
    btnLoad->setFont(ui::ArialFont(17, true)); // two words on a narrow key
    connect(btnLoad, &QAbstractButton::clicked, this, &StationTemplatesScreen::btnLoadClick);
    connect(btnSave, &QAbstractButton::clicked, this, &StationTemplatesScreen::btnSaveClick);
    connect(btnSaveAs, &QAbstractButton::clicked, this, &StationTemplatesScreen::btnSaveAsClick);
    connect(btnDelete, &QAbstractButton::clicked, this, &StationTemplatesScreen::btnDeleteClick);
    connect(btnClose, &QAbstractButton::clicked, this, &StationTemplatesScreen::btnCloseClick);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    // Filled only after the buttons exist, since filling enables or disables them.
    OpenTemplateList();
}

void StationTemplatesScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the list each time the screen shows, so keys move through the names.
    gridTemplates->setFocus();
}

bool StationTemplatesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridTemplates->viewport() && event->type() == QEvent::MouseButtonPress &&
        gridTemplates->selectionMode() == QAbstractItemView::NoSelection)
        gridTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    return QDialog::eventFilter(watched, event);
}

QString StationTemplatesScreen::CurrentName() const {
    const int row = gridTemplates->currentRow();
    // A row outside the names read gives an empty name, which every button handler treats as
    // nothing chosen.
    return row >= 0 && row < int(m_names.size()) ? m_names[row] : QString();
}

void StationTemplatesScreen::OpenTemplateList(const QString& current) {
    // When Names() fails the assignment never happens, so m_names keeps the names of the last
    // read.
    ui::Guarded(kStationTemplate, [this] { m_names = m_rules.Names(); });
    gridTemplates->setRowCount(int(m_names.size()));
    // Falls back to the first row when current is empty or no longer listed; with names Brunch and
    // Dinner and current Dinner, row 1 becomes current.
    int currentRow = 0;
    for (int row = 0; row < int(m_names.size()); ++row) {
        gridTemplates->setItem(row, 0, ui::TouchListCell(m_names[row], {}));
        if (m_names[row] == current)
            currentRow = row;
    }
    if (!m_names.empty()) {
        gridTemplates->setCurrentCell(currentRow, 0);
        // The current cell moves even before the first press, but the bar is drawn only once
        // single selection is on.
        if (gridTemplates->selectionMode() != QAbstractItemView::NoSelection)
            gridTemplates->selectRow(currentRow);
    }
    const bool any = !m_names.empty();
    // Save As stays enabled on an empty list, since it needs no chosen template.
    for (ui::RoundedButton* button : {btnLoad, btnSave, btnDelete})
        button->setEnabled(any);
}

void StationTemplatesScreen::btnSaveClick() {
    const QString name = CurrentName();
    if (name.isEmpty() ||
        !ui::BigMessageDlg(
            this,
            QStringLiteral("Do you want to save the current table layout over the template '") + name +
                QStringLiteral("'?"),
            ui::bmConfirmation))
        return;
    // The wait cursor lives inside the guarded call, so it ends when the save returns or fails.
    ui::Guarded(kStationTemplate, [&] {
        const ui::WaitCursor busy;
        m_rules.SaveOver(name);
    });
    // The template just saved stays the current row after the reread.
    OpenTemplateList(name);
}

void StationTemplatesScreen::btnSaveAsClick() {
    const QString name =
        TemplateNameDialog::Execute(this, [this](const QString& typed) { return m_rules.NameTaken(typed); });
    if (name.isEmpty())
        return;
    ui::Guarded(kStationTemplate, [&] {
        const ui::WaitCursor busy;
        // Another station may have taken the name since the dialog looked.
        if (m_rules.SaveAsNew(name) == TemplateSaving::NameTaken)
            ui::BigMessageDlg(this, QStringLiteral("A station template with the same name already exists"),
                              ui::bmInformation);
    });
    // No current name is passed, so the first row becomes current.
    OpenTemplateList();
}

void StationTemplatesScreen::btnDeleteClick() {
    const QString name = CurrentName();
    if (name.isEmpty() || !ui::BigMessageDlg(this,
                                             QStringLiteral("Are you sure you want to delete template '") +
                                                 name + QStringLiteral("'?"),
                                             ui::bmConfirmation))
        return;
    ui::Guarded(kStationTemplate, [&] {
        // Delete returns false when another station removed the template first; the list is read
        // again either way.
        if (!m_rules.Delete(name))
            ui::BigMessageDlg(this,
                              QStringLiteral("This template has already been deleted at another station."),
                              ui::bmInformation);
    });
    OpenTemplateList();
}

void StationTemplatesScreen::btnLoadClick() {
    // Applies only when a row is current; accept then goes through done for confirmation.
    if (!CurrentName().isEmpty())
        accept();
}

void StationTemplatesScreen::btnCloseClick() {
    reject();
}

void StationTemplatesScreen::done(int result) {
    // Cleared first, so Close or a refused confirmation leaves no name.
    m_templateName.clear();
    if (result == Accepted) {
        const QString name = CurrentName();
        // Refusing keeps the screen open, since done returns without closing.
        if (!ui::BigMessageDlg(this,
                               QStringLiteral("Applying the '") + name +
                                   QStringLiteral("' server station template will overwrite the current "
                                                  "server station layout.  Do you want to continue?"),
                               ui::bmConfirmation))
            return;
        m_templateName = name;
    }
    QDialog::done(result);
}

QString StationTemplatesScreen::Execute(QWidget* owner, const tables::TableDialogContext& context) {
    StationTemplatesScreen form(owner, context);
    // exec runs until done closes the dialog.
    form.exec();
    return form.TemplateName();
}

} // namespace stations
