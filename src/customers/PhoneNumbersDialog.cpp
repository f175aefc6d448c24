/*
 * Lets the host add and delete the phones of one customer. The left list holds the numbers passed
 * in from the lookup, and the right list shows the customer's phones as stored. Add writes the
 * selected left number to the customer, stamped with the server's time. Delete removes the current
 * right-hand phone after checking that it still exists and is not the only one. Every write
 * reloads the right list from the store. Execute fills that list under a guard and returns an
 * empty string if this fails. Otherwise, after Close, it returns the last number Add was tried
 * with.
 */
#include "customers/PhoneNumbersDialog.h"

#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchScrollBars.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace customers {
namespace {

const QString kCustomer = QStringLiteral("customer");

// A filled strip used for the dark header and the footer.
QWidget* Band(QWidget* parent, const QColor& fill, const QRect& where) {
    auto* band = new QWidget(parent);
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, fill);
    band->setPalette(colours);
    band->setGeometry(where);
    return band;
}

// The lists never take focus. Each row is 29 px high to suit the 24 px font.
QListWidget* NumberList(QWidget* parent, const QRect& where) {
    auto* list = new QListWidget(parent);
    list->setFont(ui::ArialFont(24, true));
    list->setGeometry(where);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 29px; }"));
    ui::UseTouchScrollBars(list);
    return list;
}

} // namespace

// For example, "5551234" gives "Are you sure phone 5551234" and "should be deleted?" on the next
// line.
QString DeletePhoneQuestion(const QString& number) {
    return QStringLiteral("Are you sure phone ") + number + QStringLiteral("\nshould be deleted?");
}

PhoneNumbersDialog::PhoneNumbersDialog(QWidget* owner, data::Customers& customers, core::ServerClock& clock,
                                       const QString& customerCode, const QString& customerName,
                                       const QStringList& numbers)
    : QDialog(owner), m_customers(customers), m_clock(clock), m_customerCode(customerCode) {
    setWindowTitle(QStringLiteral("Add or Remove Phone Numbers"));
    setFixedSize(604, 487);
    setFont(ui::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(colours);

    QWidget* header = Band(this, QColor(0x41, 0x41, 0x41), QRect(0, 0, 604, 41));
    auto* labCustomer = new QLabel(QStringLiteral("Customer:"), header);
    labName = new QLabel(customerName, header);
    for (QLabel* label : {labCustomer, labName}) {
        label->setFont(ui::ArialFont(24, true));
        label->setStyleSheet(QStringLiteral("color: white"));
    }
    labCustomer->setGeometry(10, 0, 130, 41);
    labName->setGeometry(145, 0, 450, 41);

    (new QLabel(QStringLiteral("New Phone Numbers"), this))->setGeometry(16, 48, 240, 28);
    lbPhones = NumberList(this, QRect(16, 78, 214, 333));
    lbPhones->addItems(numbers);
    (new QLabel(QStringLiteral("Existing Phone Numbers"), this))->setGeometry(374, 48, 230, 28);
    gridPhone = NumberList(this, QRect(374, 78, 214, 333));

    btnAddPhone = new ui::RoundedButton(QStringLiteral("Add Phone"), this);
    btnAddPhone->setGeometry(238, 130, 129, 64);
    btnDelete = new ui::RoundedButton(QStringLiteral("Delete\nPhone\nNumber"), this);
    btnDelete->setGeometry(238, 240, 129, 84);
    QWidget* bottom = Band(this, QColor(0x51, 0x51, 0x51), QRect(0, 417, 604, 70));
    btnClose = new ui::RoundedButton(QStringLiteral("Close"), bottom);
    btnClose->setGeometry(230, 9, 144, 52);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    // Each button's action runs inside ui::Guarded, so a failed write is handled there and the
    // dialog stays open.
    connect(btnAddPhone, &QAbstractButton::clicked, this,
            [this] { ui::Guarded(kCustomer, [this] { AddPhone(); }); });
    connect(btnDelete, &QAbstractButton::clicked, this,
            [this] { ui::Guarded(kCustomer, [this] { DeletePhone(); }); });
    connect(btnClose, &QAbstractButton::clicked, this, &QDialog::accept);
}

void PhoneNumbersDialog::AddPhone() {
    const QListWidgetItem* selected = lbPhones->currentItem();
    // A left item must be both current and selected; a current item without a selection does not
    // count.
    if (!selected || !selected->isSelected())
        return;
    const QString number = selected->text();
    // This is recorded before the write, so it names the last number tried whether or not it was
    // written.
    m_lastPhoneAdded = number;
    // A number the customer has already (perhaps added by another station a moment ago) is not written
    // again: the host is told, and its row becomes the current one.
    const bool added = m_customers.addPhone(m_customerCode, number, m_clock.serverNow());
    ShowExisting();
    const QList<QListWidgetItem*> rows = gridPhone->findItems(number, Qt::MatchExactly);
    // If the number appears more than once in the reloaded list, the last match becomes current.
    if (!rows.isEmpty())
        gridPhone->setCurrentItem(rows.back());
    if (!added)
        ui::BigMessageDlg(this, kNumberOnFileMessage, ui::bmInformation);
}

void PhoneNumbersDialog::DeletePhone() {
    const QListWidgetItem* current = gridPhone->currentItem();
    if (!current)
        return;
    // The phone is matched by both its stored row id and its text against a fresh read, not
    // against the list on screen.
    const data::CustomerPhone chosen{current->data(Qt::UserRole), current->text()};
    const std::vector<data::CustomerPhone> phones = m_customers.phonesOf(m_customerCode);
    if (std::find(phones.begin(), phones.end(), chosen) == phones.end()) { // removed by another station
        ShowExisting();
        return;
    }
    // The customer's only phone is never deleted from here; the host is warned instead.
    if (phones.size() == 1) {
        ui::BigMessageDlg(this, kLastNumberWarning, ui::bmWarning);
        return;
    }
    if (!ui::BigMessageDlg(this, DeletePhoneQuestion(chosen.number), ui::bmConfirmation))
        return;
    // Another station may have taken numbers away meanwhile: the last one stays, a gone one is let be.
    if (m_customers.deletePhone(m_customerCode, chosen) == data::PhoneDeletion::LastNumber)
        ui::BigMessageDlg(this, kLastNumberWarning, ui::bmWarning);
    ShowExisting();
}

void PhoneNumbersDialog::ShowExisting() {
    gridPhone->clear();
    for (const data::CustomerPhone& phone : m_customers.phonesOf(m_customerCode)) {
        auto* item = new QListWidgetItem(phone.number, gridPhone);
        // The stored row id travels in UserRole so Delete can match this item against the store.
        item->setData(Qt::UserRole, phone.row);
    }
    // The first row is current, as in a grid on the table: Delete acts on it without a tap.
    if (gridPhone->count() > 0)
        gridPhone->setCurrentRow(0);
}

// The right list is filled before the dialog is shown. If that read fails, the dialog is never run
// and an empty number is returned.
QString PhoneNumbersDialog::Execute(QWidget* owner, data::Customers& customers, core::ServerClock& clock,
                                    const QString& customerCode, const QString& customerName,
                                    const QStringList& numbers) {
    PhoneNumbersDialog dialog(owner, customers, clock, customerCode, customerName, numbers);
    if (!ui::Guarded(kCustomer, [&dialog] { dialog.ShowExisting(); }))
        return {};
    dialog.exec();
    return dialog.LastPhoneAdded();
}

} // namespace customers
