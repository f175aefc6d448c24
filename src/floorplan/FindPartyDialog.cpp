/*
 * Shows a modal dialog that searches seated parties by name and returns the table code of the one
 * tapped. A Find press runs the search through a guard, refills the four-column list and updates
 * the count. A press on a list row stores that party's table code and accepts the dialog, while
 * Close clears the code and rejects. The list starts empty and disabled, and is enabled only when
 * a search returns rows.
 */
#include "floorplan/FindPartyDialog.h"

#include "core/Colors.h"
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
#include "ui/TouchScrollBars.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace floorplan {
namespace {

// Fixed dialog size; the list takes what the top, count and bottom strips leave.
constexpr int kWidth = 583;
constexpr int kHeight = 526;
constexpr int kTopHeight = 72;
constexpr int kCountHeight = 29;
constexpr int kBottomHeight = 66;
constexpr int kRowFontPixels = 24;
constexpr int kTitleColor = 0xEEEEEE;
constexpr int kAlternateRowColor = 0xF2F2F2;
constexpr int kSilver = 0xC0C0C0;

// How the list shares its width out among its columns, in characters: name, size, table, room.
constexpr int kColumnCharacters[] = {12, 5, 7, 16};

// Gives "1 Table Found" for one and the plural otherwise, including zero.
QString countText(int found) {
    return QString::number(found) +
           (found == 1 ? QStringLiteral(" Table Found") : QStringLiteral(" Tables Found"));
}

// Each cell is created new; setItem passes ownership to the table widget.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

FindPartyDialog::FindPartyDialog(QWidget* owner, const tables::TableDialogContext& context)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_connection(context.connection) {
    setWindowTitle(QStringLiteral("Find Seated Party"));
    setFixedSize(kWidth, kHeight);

    panelTop = new ui::Panel(this);
    ui::SetTag(panelTop, 1);
    panelTop->setGeometry(0, 0, kWidth, kTopHeight);
    labPartyName = new QLabel(QStringLiteral("Party Name:"), panelTop);
    ui::SetTag(labPartyName, 3);
    labPartyName->setFont(ui::ArialFont(19, true));
    labPartyName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labPartyName->setGeometry(8, 18, 130, 36);
    edName = new QLineEdit(panelTop);
    edName->setFont(ui::ArialFont(19, true));
    edName->setMaxLength(30);
    edName->setGeometry(144, 18, 196, 36);
    btnFind = new ui::RoundedButton(QStringLiteral("Find Party"), panelTop);
    btnFind->setFont(ui::ArialFont(19, true));
    btnFind->setGeometry(kWidth - 229, 10, 219, 52);

    const int listTop = kTopHeight;
    // 526 − 72 − 29 − 66 = 359 pixels for the list.
    const int listHeight = kHeight - kTopHeight - kCountHeight - kBottomHeight;
    gridFindParty = new QTableWidget(0, 4, this);
    gridFindParty->setGeometry(0, listTop, kWidth, listHeight);
    gridFindParty->setHorizontalHeaderLabels({QStringLiteral(" Party Name"), QStringLiteral(" Party\n Size"),
                                              QStringLiteral(" Table"), QStringLiteral(" Room")});
    gridFindParty->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    for (int column : {0, 2, 3})
        gridFindParty->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridFindParty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFindParty->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFindParty->setFocusPolicy(Qt::NoFocus);
    gridFindParty->setAlternatingRowColors(true);
    gridFindParty->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridFindParty->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::UseTouchScrollBars(gridFindParty);
    gridFindParty->verticalHeader()->hide();
    // Row height is 1.2 times the font's pixel size plus padding: 24 × 6 / 5 + 8 = 36.
    gridFindParty->verticalHeader()->setDefaultSectionSize(kRowFontPixels * 6 / 5 + 8);
    gridFindParty->setFont(ui::ArialFont(kRowFontPixels, false));
    gridFindParty->horizontalHeader()->setFont(ui::ArialFont(16, true));
    gridFindParty->horizontalHeader()->setFixedHeight(48); // two title lines
    gridFindParty->horizontalHeader()->setSectionsClickable(false);
    int characters = 0;
    for (int c : kColumnCharacters)
        characters += c;
    // The usable width excludes the frame on both sides and the always-shown touch scroll bar.
    const int room = gridFindParty->width() - 2 * gridFindParty->frameWidth() - ui::kTouchScrollBarWidth;
    int rest = room;
    for (int column = 0; column < 3; ++column) {
        const int width = room * kColumnCharacters[column] / characters;
        gridFindParty->setColumnWidth(column, width);
        rest -= width;
    }
    // The last column takes what the first three leave, so rounding never leaves a gap: for a room
    // of 540 of the 40 characters, the columns get 162, 67, 94 and 217.
    gridFindParty->setColumnWidth(3, rest);
    // Disabled until a search fills it, so an empty list shows no selection.
    gridFindParty->setEnabled(false);
    // Presses on the list are handled by eventFilter rather than the table's own selection.
    gridFindParty->viewport()->installEventFilter(this);

    panelCount = new ui::Panel(this);
    ui::SetTag(panelCount, 2);
    panelCount->setGeometry(0, listTop + listHeight, kWidth, kCountHeight);
    labTableCount = new QLabel(panelCount);
    labTableCount->setFont(ui::ArialFont(16, true));
    labTableCount->setGeometry(8, 0, kWidth - 16, kCountHeight);
    labTableCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    panelBottom = new ui::Panel(this);
    ui::SetTag(panelBottom, 1);
    panelBottom->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
    btnClose = new ui::RoundedButton(QStringLiteral("Close"), panelBottom);
    btnClose->setFont(ui::ArialFont(19, true));
    btnClose->setGeometry(kWidth - 129, 7, 119, 52);

    connect(btnFind, &QAbstractButton::clicked, this, &FindPartyDialog::btnFindClick);
    connect(btnClose, &QAbstractButton::clicked, this, [this] {
        // Clearing the code keeps a row chosen earlier from being reported after Close.
        m_diningTableCode.clear();
        reject();
    });
    touch::PadField* name = touch::PadField::Bind(edName);
    name->SetOnEntry([this, name] {
        // The keyboard's 30-character limit matches the edit's maximum length.
        touch::TouchKeyboard::Execute(this, name, QStringLiteral("Enter Customer Name"), 30, false, false);
    });
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);
    // The party list is still empty here, so the list opens with no rows, disabled and with white
    // grid lines.
    ShowParties();
}

void FindPartyDialog::btnFindClick() {
    // The keyboard must not open again when the focus comes back to the name.
    edName->clearFocus();
    // If the search fails inside the guard, the previous list and count are left as they were.
    const bool searched = ui::Guarded(QStringLiteral("dining table"), [this] {
        m_parties = data::TableItems(m_connection).findSeatedParties(edName->text().trimmed());
    });
    if (!searched)
        return;
    ShowParties();
    labTableCount->setText(countText(int(m_parties.size())));
    if (m_parties.empty()) {
        ui::BigMessageDlg(this, QStringLiteral("No matching parties were found"), ui::bmInformation);
        return;
    }
    // Row selection is switched on only after a search has found at least one party.
    gridFindParty->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Rebuilds every row from m_parties, replacing the previous search's cells.
void FindPartyDialog::ShowParties() {
    gridFindParty->setRowCount(int(m_parties.size()));
    for (int row = 0; row < int(m_parties.size()); ++row) {
        const data::FoundPartyRow& party = m_parties[row];
        gridFindParty->setItem(row, 0, cell(party.customerName));
        gridFindParty->setItem(row, 1, cell(QString::number(party.partySize), Qt::AlignCenter));
        gridFindParty->setItem(row, 2, cell(party.tableCode));
        gridFindParty->setItem(row, 3, cell(party.roomName));
    }
    // Each search starts at its first line, not where the last one was scrolled to.
    gridFindParty->scrollToTop();
    gridFindParty->setEnabled(!m_parties.empty());
    gridFindParty->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: %1; alternate-background-color: %2;"
                       "  selection-background-color: white; selection-color: black; }"
                       "QTableWidget::item { padding-left: 4px; }"
                       "QHeaderView::section { background: %3; }")
            .arg(core::toQColor(m_parties.empty() ? core::kColorWhite : kSilver).name(),
                 core::toQColor(kAlternateRowColor).name(), core::toQColor(kTitleColor).name()));
}

void FindPartyDialog::gridFindPartyMouseDown(int row) {
    // rowAt gives −1 for a press below the last row, which is ignored here.
    if (row < 0 || row >= int(m_parties.size()))
        return;
    m_diningTableCode = m_parties[row].tableCode;
    accept();
}

bool FindPartyDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every press on the list viewport is consumed, including those on no row, so the table itself
    // never sees it.
    if (watched == gridFindParty->viewport() && event->type() == QEvent::MouseButtonPress) {
        gridFindPartyMouseDown(
            gridFindParty->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog modally and returns what it stored on closing.
QString FindPartyDialog::Execute(QWidget* owner, const tables::TableDialogContext& context) {
    FindPartyDialog form(owner, context);
    form.exec();
    return form.TableSelected();
}

} // namespace floorplan
