/*
 * A modal dialog for choosing a staff member. A department combo box holds "All" followed by the
 * departments from data::Staff, and the chosen department filters a touch list of names and codes.
 * OK, Cancel and None store the outcome in fields that Execute reads once exec returns. The
 * constructor builds the layout and restores the last department from the registry, Open fills the
 * list and selects the given code, and each later change of department refills the list. OK saves
 * the shown department back to the registry, and registry errors are caught so the pick still goes
 * ahead.
 */
#include "stations/StaffPicker.h"

#include "platform/RegistryKey.h"
#include "stations/StationSettings.h"
#include "ui/ActionGuard.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

namespace stations {
namespace {

constexpr int kWidth = 534;
constexpr int kHeight = 508;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 48;
constexpr int kMargin = 10;
const QString kOrvantaKey = QStringLiteral("\\Software\\Orvanta");
// The department is stored by its text, not its index, so it is still found after the department
// list changes.
const QString kStaffDepartment = QStringLiteral("Staff Department");
const QString kAll = QStringLiteral("All");
const QString kStaff = QStringLiteral("staff member");

} // namespace

std::optional<int> GetDepartmentFromRegistry(platform::RegistryKey& registry, const QStringList& items) {
    // A missing key gives nullopt, which the constructor turns into index -1, meaning no
    // department is chosen.
    if (!registry.OpenKeyReadOnly(kOrvantaKey))
        return std::nullopt;
    int index = 0;
    try {
        // Saved in another case, as by another program of the suite, it is the same department.
        const QString saved = registry.ReadString(kStaffDepartment);
        const auto found = std::find_if(items.begin(), items.end(), [&saved](const QString& item) {
            return item.compare(saved, Qt::CaseInsensitive) == 0;
        });
        // Example: with items {"All","Bar","Kitchen"}, a saved "kitchen" gives 2 and a saved
        // "Patio" gives 0, which is "All".
        index = found == items.end() ? 0 : int(found - items.begin());
    } catch (const platform::RegistryError&) {
        // A value of another type counts as none.
    }
    // Reached both after a normal read and after a caught RegistryError, so the key opened above
    // is closed before returning.
    registry.CloseKey();
    return index;
}

void SetDepartmentToRegistry(platform::RegistryKey& registry, const QString& department) {
    registry.OpenKey(kOrvantaKey, true);
    // The shown text is written as it stands, "All" included, so the next opening matches it by
    // name.
    registry.WriteString(kStaffDepartment, department);
    registry.CloseKey();
}

StaffPicker::StaffPicker(QWidget* owner, db::Connection& connection, const QString& registryFile)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_connection(connection),
      m_registryFile(registryFile) {
    setWindowTitle(QStringLiteral("Select Staff Member"));
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kHeight);
    // 534 - 112 - 3 * 10 = 392: the list and the combo row take the width left of the button
    // column and its margins.
    const int listWidth = kWidth - kButtonWidth - 3 * kMargin;

    labDepartment = new QLabel(QStringLiteral("Department:"), this);
    ui::SetTag(labDepartment, 3);
    labDepartment->setFont(ui::ArialFont(19, true));
    labDepartment->setGeometry(kMargin, kMargin, 130, 40);
    cbDepartment = new QComboBox(this);
    cbDepartment->setFont(ui::ArialFont(19, false));
    // The combo starts 135 px right of the label, so it is 392 - 135 = 257 px wide.
    cbDepartment->setGeometry(kMargin + 135, kMargin, listWidth - 135, 40);
    cbDepartment->setFocusPolicy(Qt::NoFocus);

    gridStaff = ui::MakeTouchList(this, {QStringLiteral("Name"), QStringLiteral("Code")}, 19, 30);
    gridStaff->setGeometry(kMargin, 2 * kMargin + 40, listWidth, kHeight - 3 * kMargin - 40);
    // The name column gets all but 130 px of the list's width; the code column takes the rest.
    gridStaff->setColumnWidth(0, listWidth - 130);

    const int buttonsLeft = kWidth - kMargin - kButtonWidth;
    btnOK = new ui::RoundedButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(buttonsLeft, 2 * kMargin + 40, kButtonWidth, kButtonHeight);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), this);
    // Each button is placed under the bottom of the one above. OK spans 60..107, Cancel starts at
    // 107 + 1 + 10 = 118, and None starts 3 margins below Cancel's bottom of 165, at 196.
    btnCancel->setGeometry(buttonsLeft, btnOK->geometry().bottom() + 1 + kMargin, kButtonWidth,
                           kButtonHeight);
    btnNone = new ui::RoundedButton(QStringLiteral("None"), this);
    btnNone->setGeometry(buttonsLeft, btnCancel->geometry().bottom() + 1 + 3 * kMargin, kButtonWidth,
                         kButtonHeight);
    for (ui::RoundedButton* button : {btnOK, btnCancel, btnNone})
        button->setFont(ui::ArialFont(19, true));
    connect(btnOK, &QAbstractButton::clicked, this, &StaffPicker::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &StaffPicker::btnCancelClick);
    connect(btnNone, &QAbstractButton::clicked, this, &StaffPicker::btnNoneClick);
    // A double-click runs the OK path, which reads the list's current row.
    connect(gridStaff, &QTableWidget::cellDoubleClicked, this, &StaffPicker::btnOKClick);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    // "All" sits at index 0, so indexes from GetDepartmentFromRegistry line up with the combo's
    // items.
    QStringList items{kAll};
    for (const QString& department : data::Staff(connection).departments())
        items << department;
    cbDepartment->addItems(items);
    std::optional<int> saved;
    try {
        platform::RegistryKey registry(m_registryFile);
        saved = GetDepartmentFromRegistry(registry, items);
    } catch (const platform::RegistryError&) {
        // Treated as a stored "All".
        saved = 0; // an unreadable store is as if nothing were saved
    }
    // -1 leaves the combo with no item, which SetQueryList handles like "All".
    cbDepartment->setCurrentIndex(saved.value_or(-1));
    // Connected only after the saved index is restored, so restoring runs no query; the first fill
    // comes from Open. Any failure while refilling is handled by ui::Guarded under the "staff
    // member" name.
    connect(cbDepartment, &QComboBox::currentIndexChanged, this,
            [this] { ui::Guarded(kStaff, [this] { SetQueryList(); }); });
}

void StaffPicker::SetQueryList() {
    const int chosen = cbDepartment->currentIndex();
    // Index 0 ("All") and -1 (none chosen) both pass an empty department.
    m_listed = data::Staff(m_connection).pickList(chosen > 0 ? cbDepartment->currentText() : QString());
    gridStaff->setRowCount(int(m_listed.size()));
    for (int row = 0; row < int(m_listed.size()); ++row) {
        gridStaff->setItem(row, 0, ui::TouchListCell(m_listed[row].name, {}));
        gridStaff->setItem(row, 1, ui::TouchListCell(m_listed[row].code, {}));
    }
    if (!m_listed.empty())
        gridStaff->selectRow(0);
}

void StaffPicker::Open(const QString& staffCode) {
    SetQueryList();
    m_staff = staffCode;
    if (staffCode.isEmpty())
        return;
    for (int row = 0; row < int(m_listed.size()); ++row)
        if (m_listed[row].code.compare(staffCode, Qt::CaseInsensitive) == 0) {
            gridStaff->selectRow(row);
            gridStaff->scrollToItem(gridStaff->item(row, 0));
            return;
        }
}

void StaffPicker::btnOKClick() {
    const int row = gridStaff->currentRow();
    // With an empty list the current row is -1, so OK still counts as pressed but returns an empty
    // code and name.
    const bool listed = row >= 0 && row < int(m_listed.size());
    m_oKPressed = true;
    m_staff = listed ? m_listed[row].code : QString();
    m_staffName = listed ? m_listed[row].name : QString();
    try {
        platform::RegistryKey registry(m_registryFile);
        // Saved only on OK; with no department chosen, currentText is empty and an empty string is
        // written.
        SetDepartmentToRegistry(registry, cbDepartment->currentText());
    } catch (const platform::RegistryError&) {
        // Not remembering the department must not keep the pick from being made.
    }
    accept();
}

void StaffPicker::btnNoneClick() {
    m_oKPressed = true;
    // None saves no department.
    m_staff = kNoServerCode;
    m_staffName = QStringLiteral("Not Assigned");
    accept();
}

void StaffPicker::btnCancelClick() {
    m_oKPressed = false;
    reject();
}

QString StaffPicker::Execute(QWidget* owner, db::Connection& connection, const QString& registryFile,
                             const QString& staffCode, QString& staffName) {
    StaffPicker form(owner, connection, registryFile);
    form.Open(staffCode);
    form.exec();
    // On Cancel, staffName keeps the value the caller passed in.
    if (!form.OKPressed())
        return {};
    staffName = form.StaffName();
    return form.Staff();
}

} // namespace stations
