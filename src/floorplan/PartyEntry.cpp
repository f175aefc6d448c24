/*
 * Shows the modal "Party Information" dialog for a new or seated party at one table. Execute loads
 * the party and its station, checks that the party still sits at the tapped table, and only then
 * opens the form. The fields start from that row. OK copies them into m_party and passes the save
 * to SeatAskingAboutChangedTable, with m_read kept as the row first read. BindPads ties the touch
 * keyboard and code pad to the edits, and the focus overrides decide which of them opens on its
 * own.
 */
#include "floorplan/PartyEntry.h"

#include "db/DbError.h"
#include "services/LocaleFormats.h"
#include "touch/CodePad.h"
#include "touch/PadField.h"
#include "touch/TapEntry.h"
#include "touch/TouchKeyboard.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace floorplan {
namespace {

constexpr int kWidth = 425;
constexpr int kHeight = 463;
constexpr int kButtonsHeight = 70;

// Captions fill the left column, from x 16, 190 pixels wide. value fills the right column, from x
// 210 to 16 pixels short of the dialog's edge (425 - 226 = 199 wide).
QLabel* caption(const QString& text, QWidget* parent, int top) {
    auto* label = new QLabel(text, parent);
    ui::SetTag(label, 3);
    label->setFont(ui::ArialFont(19, true));
    label->setGeometry(16, top, 190, 36);
    return label;
}

QLabel* value(QWidget* parent, int top) {
    auto* label = new QLabel(parent);
    ui::SetTag(label, 3);
    label->setFont(ui::ArialFont(19, true));
    label->setGeometry(210, top, kWidth - 226, 36);
    return label;
}

} // namespace

PartyEntry::PartyEntry(QWidget* owner, const tables::TableDialogContext& context,
                       const data::PartyInformationRow& party, const QString& station, int minutes,
                       RedrawTable redraw)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rules(context.connection, context.clock, context.userCode), m_redraw(std::move(redraw)),
      m_read(party), m_party(party), m_newParty(party.number == 0) {
    setWindowTitle(QStringLiteral("Party Information"));
    setFixedSize(kWidth, kHeight);
    setFont(ui::ArialFont(19, true));

    auto* panel = new ui::Panel(this);
    ui::SetTag(panel, 1);
    panel->setGeometry(0, 0, kWidth, kHeight - kButtonsHeight);

    caption(QStringLiteral("Customer Name:"), panel, 16);
    edName = new QLineEdit(party.customerName, panel);
    edName->setMaxLength(30);
    edName->setGeometry(210, 16, kWidth - 226, 36);

    caption(QStringLiteral("Party Size:"), panel, 62);
    // A new party with size 0 opens with an empty size field, so the code pad starts blank. A
    // seated party shows its size even when it is 0.
    edPartySize = new QLineEdit(
        party.partySize == 0 && m_newParty ? QString() : QString::number(party.partySize), panel);
    edPartySize->setMaxLength(3);
    // The validator and the three-character limit together keep the size within 0 to 999.
    edPartySize->setValidator(new QIntValidator(0, 999, edPartySize));
    edPartySize->setGeometry(210, 62, 80, 36);

    caption(QStringLiteral("Time Seated:"), panel, 108);
    labTimeSeated = value(panel, 108);
    labTimeSeated->setText(services::FormatDateTime(QStringLiteral("h:nn am/pm"), party.startTime));
    caption(QStringLiteral("Minutes Occupied:"), panel, 146);
    labMinutes = value(panel, 146);
    labMinutes->setText(QString::number(minutes) + QStringLiteral(" min"));
    caption(QStringLiteral("Station:"), panel, 184);
    labStation = value(panel, 184);
    labStation->setText(station);

    groupNote = new QGroupBox(QStringLiteral(" Note "), panel);
    // The box runs from y 226 to 377 (463 - 70 - 242 = 151 high), leaving 16 pixels above the
    // button panel.
    groupNote->setGeometry(16, 226, kWidth - 32, kHeight - kButtonsHeight - 242);
    groupNote->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    edNote = new QPlainTextEdit(party.note, groupNote);
    // The edit is inset 10 pixels at the sides, with 30 at the top to clear the box's title.
    edNote->setGeometry(10, 30, groupNote->width() - 20, groupNote->height() - 40);
    edNote->setTabChangesFocus(true);
    edNote->setFont(ui::ArialFont(16, false));

    panelButtons = new ui::Panel(this);
    ui::SetTag(panelButtons, 1);
    panelButtons->setGeometry(0, kHeight - kButtonsHeight, kWidth, kButtonsHeight);
    // The panel must accept focus, because showEvent and focusNextPrevChild park focus there to
    // keep the pads from opening.
    panelButtons->setFocusPolicy(Qt::StrongFocus);
    btnOK = new ui::RoundedButton(QStringLiteral("OK"), panelButtons);
    btnOK->setGeometry(kWidth - 260, 9, 120, 52);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), panelButtons);
    btnCancel->setGeometry(kWidth - 130, 9, 120, 52);
    connect(btnOK, &QAbstractButton::clicked, this, &PartyEntry::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &PartyEntry::btnCancelClick);

    setTabOrder(edName, edPartySize);
    // The pads are bound only after every edit they attach to exists.
    BindPads();
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);
}

void PartyEntry::BindPads() {
    using touch::PadField;
    using touch::TapEntry;
    PadField* name = PadField::Bind(edName);
    TapEntry* nameTap = TapEntry::Watch(edName);
    // The keyboard opens only when nameTap reports a tap, so focus that arrives by other means
    // leaves it closed.
    name->SetOnEntry([this, name, nameTap] {
        if (nameTap->Tapped())
            touch::TouchKeyboard::Execute(this, name, QStringLiteral("Enter Customer Name"), 30, false,
                                          false);
    });
    // A new party's size is asked for as soon as it is reached; a seated party's only when tapped.
    PadField* size = PadField::Bind(edPartySize);
    TapEntry* sizeTap = TapEntry::Watch(edPartySize);
    size->SetOnEntry([this, size, sizeTap] {
        if (m_newParty || sizeTap->Tapped())
            touch::CodePad::Execute(this, size, QStringLiteral("Enter Party Size"), false);
    });
    PadField* note = PadField::Bind(edNote);
    TapEntry* noteTap = TapEntry::Watch(edNote);
    note->SetOnEntry([this, note, noteTap] {
        if (noteTap->Tapped())
            touch::TouchKeyboard::Execute(this, note, QStringLiteral("Enter Notes"), 255, false, false);
    });
}

void PartyEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A new party starts on the name. A seated party starts on the buttons, so no pad opens by
    // itself.
    if (m_newParty)
        edName->setFocus();
    else
        panelButtons->setFocus();
}

bool PartyEntry::focusNextPrevChild(bool next) {
    // Leaving the size (the pad's OK) leads to the buttons.
    if (focusWidget() == edPartySize) {
        panelButtons->setFocus();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

void PartyEntry::btnOKClick() {
    m_party.customerName = edName->text().trimmed(); // a name of blanks alone is no name
    // An empty size field gives 0.
    m_party.partySize = edPartySize->text().toInt();
    m_party.note = edNote->toPlainText();
    try {
        // The lambda does the actual write through m_rules.Save, passing the row as first read,
        // the edited row and the target that SeatAskingAboutChangedTable allows.
        const tables::SeatingOutcome outcome = SeatAskingAboutChangedTable(
            this, m_party.customerName, m_redraw, true, tables::SeatingTarget{m_party.tableCode},
            [this](const tables::SeatingTarget& allowed) { return m_rules.Save(m_read, m_party, allowed); });
        switch (outcome) {
        // Seated goes on past the switch to mark OK and accept.
        case tables::SeatingOutcome::Seated:
            break;
        // The table is gone, so the dialog closes without writing.
        case tables::SeatingOutcome::TableGone:
            ui::BigMessageDlg(this, tables::TableNotLocatedMessage(), ui::bmInformation);
            reject();
            return;
        case tables::SeatingOutcome::PartyGone:
            // Nothing was written; the party as this entry read it is no more.
            ui::TableEditError(1, QStringLiteral("party"),
                               db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                                           QStringLiteral("The party is no longer seated at its table.")));
            reject();
            return;
        default:
            // The table was closed or another party sat down there, and the host left this one unseated.
            return;
        }
    } catch (const std::exception& e) {
        // Nothing was written: the host may try again or cancel.
        ui::ShowActionError(QStringLiteral("party"), e);
        // The dialog stays open, and m_oKPressed stays false.
        return;
    }
    // OK counts as pressed only once the save has gone through.
    m_oKPressed = true;
    accept();
}

void PartyEntry::btnCancelClick() {
    m_oKPressed = false;
    reject();
}

void PartyEntry::Execute(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode,
                         int itemNumber, int minutes, const RedrawTable& redraw) {
    // This rules object only loads the party; the form builds its own for the save.
    tables::PartyInformation rules(context.connection, context.clock, context.userCode);
    std::optional<data::PartyInformationRow> party;
    std::optional<QString> station;
    try {
        // Item number 0 asks for a fresh row for the table. Any other number is read from the
        // database and may come back empty.
        party = itemNumber == 0 ? rules.NewParty(tableCode) : rules.Party(itemNumber);
        if (party)
            station = rules.StationOf(party->tableCode);
    } catch (const std::exception& e) {
        ui::ShowActionError(QStringLiteral("party"), e);
        return;
    }
    // The party may have left or moved since its table was tapped.
    if (!party || party->tableCode != tableCode) {
        ui::BigMessageDlg(owner, tables::PartyGoneMessage(), ui::bmInformation);
        return;
    }
    // A table with no station shows "(no station assigned)" instead of an empty label.
    PartyEntry form(owner, context, *party, station.value_or(QStringLiteral("(no station assigned)")),
                    minutes, redraw);
    form.exec();
}

void PartyEntry::SeatNewParty(QWidget* owner, const tables::TableDialogContext& context,
                              const QString& tableCode, int minutes, const RedrawTable& redraw) {
    // Row number 0 makes Execute build a new party.
    Execute(owner, context, tableCode, 0, minutes, redraw);
}

void PartyEntry::EditParty(QWidget* owner, const tables::TableDialogContext& context,
                           const QString& tableCode, int itemNumber, int minutes) {
    // An edit gets an empty redraw, because it seats nobody.
    Execute(owner, context, tableCode, itemNumber, minutes, {});
}
} // namespace floorplan
