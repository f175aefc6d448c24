/*
 * A modal dialog that lists the server stations beside a column of buttons. The list is sorted by
 * the column title last clicked, and that order is written to the registry whenever the dialog
 * finishes. The current row is painted by hand rather than shown as a Qt selection. Change Server
 * goes through StaffPicker and ChangeStationServer and then rereads the list. Open and Close
 * Tables ask for confirmation, run OpenOrCloseStationTables under a wait cursor and report the
 * count. Execute returns the station chosen with Add Tables, or 0, and passes back the template
 * name from the last templates visit.
 */
#include "stations/StationSettingsScreen.h"

#include "core/Colors.h"
#include "platform/RegistryKey.h"
#include "services/LocaleFormats.h"
#include "stations/StaffPicker.h"
#include "stations/StationTables.h"
#include "stations/StationTemplatesScreen.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/ButtonColumn.h"
#include "ui/ComponentStyles.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchList.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

namespace stations {
namespace {

constexpr int kWidth = 753;
constexpr int kHeight = 462;
constexpr int kPanelWidth = 210;
constexpr int kButtonWidth = 194;
constexpr int kButtonHeight = 68;
constexpr int kGap = 6;
constexpr int kRowHeight = 32; // 130 % of the cell font's line
// The name under which ui::Guarded reports failures of the server change.
const QString kServerStation = QStringLiteral("server station");
const QString kNoStations =
    QStringLiteral("Server Stations need to be set up within the Tools Center of the Backhall program.");
const QString kStaffGone = QStringLiteral(
    "This staff member is no longer on the staff list, so the station's server was not changed.");
const QString kStationGone =
    QStringLiteral("This server station is no longer set up, so its server was not changed.");

// Column titles that carry a small triangle, right-aligned, in the title of the column the list is sorted by.
class SortMarkHeader : public QHeaderView {
public:
    explicit SortMarkHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    void SetMarkedSection(std::optional<StationColumn> column) {
        // -1 matches no logical index, so no title is marked.
        m_marked = column ? int(*column) : -1;
        // The viewport is repainted because paintSection reads m_marked.
        viewport()->update();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The normal title is painted first and the triangle is drawn on top of it.
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != m_marked)
            return;
        painter->save();
        // Clipped so the triangle never spills into the neighbouring title.
        painter->setClipRect(rect);
        painter->setOpacity(1.0);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x40, 0x40, 0x40));
        // Example: for a rect with right 209 and centre y 15, the tip is (195,10) and the base
        // corners are (201,19) and (189,19), an upward triangle 12 px wide and 9 px tall.
        const QPoint tip(rect.right() - 14, rect.center().y() - 5);
        painter->drawPolygon(QPolygon({tip, tip + QPoint(6, 9), tip + QPoint(-6, 9)}));
        painter->restore();
    }

private:
    int m_marked = -1;
};

} // namespace

StationSettingsScreen::StationSettingsScreen(QWidget* owner, const StationSettingsContext& context,
                                             int lastStation)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_context(context) {
    setWindowTitle(QStringLiteral("Server Station Settings"));
    setFixedSize(kWidth, kHeight);

    auto* header = new SortMarkHeader(this);
    gridServerStation = ui::MakeTouchList(
        this, {QStringLiteral("Station"), QStringLiteral("Server Name"), QStringLiteral("Last Seated")}, 21,
        kRowHeight, header);
    gridServerStation->setGeometry(0, 0, kWidth - kPanelWidth, kHeight);
    // The selected row is painted by the list's own colours, not by a selection bar.
    gridServerStation->setSelectionMode(QAbstractItemView::NoSelection);
    gridServerStation->setColumnWidth(scDescription, 210);
    gridServerStation->setColumnWidth(scServerName, 160);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &StationSettingsScreen::gridServerStationTitleClick);
    // Repaints the row left and the row entered; a previous row of -1 is ignored by PaintRow.
    connect(gridServerStation, &QTableWidget::currentCellChanged, this, [this](int row) {
        const int before = m_currentRow;
        m_currentRow = row;
        PaintRow(before);
        PaintRow(row);
    });

    ui::ButtonColumn column(this, kPanelWidth, QSize(kButtonWidth, kButtonHeight), kGap);
    panelButtons = column.Panel();
    btnChangeServer = column.Add(QStringLiteral("Change Station Server"));
    btnAddTables = column.Add(QStringLiteral("Add Tables to Station"));
    btnOpenTables = column.Add(QStringLiteral("Open Tables in Station"));
    btnCloseTables = column.Add(QStringLiteral("Close Tables in Station"));
    btnTemplates = column.Add(QStringLiteral("Templates..."));
    btnClose = column.AddAtBottom(QStringLiteral("Close"));
    connect(btnChangeServer, &QAbstractButton::clicked, this, &StationSettingsScreen::btnChangeServerClick);
    connect(btnAddTables, &QAbstractButton::clicked, this, &StationSettingsScreen::btnAddTablesClick);
    connect(btnOpenTables, &QAbstractButton::clicked, this, &StationSettingsScreen::btnOpenTablesClick);
    connect(btnCloseTables, &QAbstractButton::clicked, this, &StationSettingsScreen::btnCloseTablesClick);
    connect(btnTemplates, &QAbstractButton::clicked, this, &StationSettingsScreen::btnTemplatesClick);
    connect(btnClose, &QAbstractButton::clicked, this, &StationSettingsScreen::btnCloseClick);
    ui::SetComponentStyles(this);
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    // The saved order is not read here, and done() later saves number order as 0, which the next
    // opening ignores.
    if (lastStation >= 1) {
        // The station after the one just assigned is the next row down.
        m_order = StationOrder::Number;
    } else {
        try {
            platform::RegistryKey registry(m_context.registryFile);
            m_order = GetStationOrderFromRegistry(registry);
        } catch (const platform::RegistryError&) {
            // An unreadable registry gives the same order as a missing key.
            m_order = StationOrder::Description;
        }
    }
    // The station with number lastStation becomes current; 0 or an unknown number leaves the first
    // row current.
    ReadStations(lastStation);
}

const data::ServerStationRow* StationSettingsScreen::CurrentStation() const {
    // nullptr when the list is empty or no row is current.
    return m_currentRow >= 0 && m_currentRow < int(m_stations.size()) ? &m_stations[m_currentRow] : nullptr;
}

void StationSettingsScreen::ReadStations(int currentNumber) {
    m_stations = data::ServerStations(m_context.connection).all();
    ShowStations(currentNumber);
}

void StationSettingsScreen::ShowStations(int currentNumber) {
    SortStations(m_stations, m_order);
    static_cast<SortMarkHeader*>(gridServerStation->horizontalHeader())
        ->SetMarkedSection(SortedColumn(m_order));
    // Row 0 becomes current when currentNumber is not listed.
    int current = 0;
    m_currentRow = -1;
    // Stops currentCellChanged from painting rows while they are being rebuilt; m_currentRow is
    // set by hand and every row is painted at the end.
    const QSignalBlocker quiet(gridServerStation);
    gridServerStation->setRowCount(int(m_stations.size()));
    for (int row = 0; row < int(m_stations.size()); ++row) {
        const data::ServerStationRow& station = m_stations[row];
        if (station.number == currentNumber)
            current = row;
        const QString lastSeated =
            station.lastSeated.isValid()
                ? services::FormatDateTime(QStringLiteral("h:nn am/pm"), station.lastSeated)
                : QString();
        gridServerStation->setItem(row, scDescription, ui::TouchListCell(station.description, {}));
        gridServerStation->setItem(row, scServerName, ui::TouchListCell(station.serverName, {}));
        gridServerStation->setItem(row, scLastSeated, ui::TouchListCell(lastSeated, {}));
    }
    if (!m_stations.empty()) {
        m_currentRow = current;
        gridServerStation->setCurrentCell(current, scDescription);
        gridServerStation->scrollToItem(gridServerStation->item(current, scDescription));
    }
    // New items carry default colours, so every row is painted, not just the current one.
    for (int row = 0; row < int(m_stations.size()); ++row)
        PaintRow(row);
}

void StationSettingsScreen::PaintRow(int row) {
    // Guards against the -1 passed for a previous row that does not exist.
    if (row < 0 || row >= int(m_stations.size()))
        return;
    for (StationColumn column : {scDescription, scServerName, scLastSeated}) {
        const ui::CellLook look = StationCellLook(column, m_stations[row], row == m_currentRow);
        QTableWidgetItem* item = gridServerStation->item(row, column);
        item->setBackground(core::toQColor(look.background));
        item->setForeground(core::toQColor(look.fontColor));
    }
}

void StationSettingsScreen::gridServerStationTitleClick(int column) {
    // A title click can never choose number order; the current station's number keeps that station
    // current after the resort.
    m_order = OrderOfColumn(StationColumn(column));
    const data::ServerStationRow* current = CurrentStation();
    ShowStations(current ? current->number : 0);
}

void StationSettingsScreen::btnChangeServerClick() {
    const data::ServerStationRow* station = CurrentStation();
    if (!station)
        return;
    // The number is copied because ReadStations replaces m_stations, after which station no longer
    // points into the list.
    const int number = station->number;
    ui::Guarded(kServerStation, [&] {
        QString staffName;
        const QString code = StaffPicker::Execute(this, m_context.connection, m_context.registryFile,
                                                  station->serverCode, staffName);
        // Cancel gives an empty code; nothing is changed and the list is not reread.
        if (code.isEmpty())
            return;
        switch (ChangeStationServer(m_context.connection, number, code)) {
        case ServerChange::Changed:
            break;
        case ServerChange::StaffGone:
            ui::BigMessageDlg(this, kStaffGone, ui::bmInformation);
            break;
        case ServerChange::StationGone:
            ui::BigMessageDlg(this, kStationGone, ui::bmInformation);
            break;
        }
        // The list is reread after every outcome, so it shows what the database now holds, with
        // the same station kept current.
        ReadStations(number);
    });
}

void StationSettingsScreen::btnAddTablesClick() {
    const data::ServerStationRow* station = CurrentStation();
    // With no current station the number is 0, which Execute returns just as it does for Close.
    m_stationNumber = station ? station->number : 0;
    accept();
}

void StationSettingsScreen::OpenOrCloseTables(bool open) {
    const data::ServerStationRow* station = CurrentStation();
    if (!station)
        return;
    const QString question = QStringLiteral("Are you sure you want to %1 all tables in station '")
                                 .arg(open ? QStringLiteral("open") : QStringLiteral("close")) +
                             station->description + QStringLiteral("'?");
    if (!ui::BigMessageDlg(this, question, ui::bmConfirmation))
        return;
    const int number = station->number;
    StationTablesCount count;
    // The count is reported only when Guarded finished without a failure.
    const bool done = ui::Guarded(QStringLiteral("dining table"), [&] {
        // The wait cursor lasts only for the duration of the database work.
        const ui::WaitCursor busy;
        count = OpenOrCloseStationTables(m_context.connection, m_context.clock, m_context.businessDay, number,
                                         open);
    });
    if (done)
        ui::BigMessageDlg(this, StationTablesMessage(count, open), ui::bmInformation);
}

void StationSettingsScreen::btnOpenTablesClick() {
    OpenOrCloseTables(true);
}

void StationSettingsScreen::btnCloseTablesClick() {
    OpenOrCloseTables(false);
}

void StationSettingsScreen::btnTemplatesClick() {
    // Only the last visit to the templates counts, a visit that applied none too.
    m_templateName = StationTemplatesScreen::Execute(
        this, tables::TableDialogContext{m_context.connection, m_context.clock, m_context.userCode});
}

void StationSettingsScreen::btnCloseClick() {
    m_stationNumber = 0;
    reject();
}

// Every way of finishing through done(), Add Tables and Close alike, saves the current order.
void StationSettingsScreen::done(int result) {
    try {
        platform::RegistryKey registry(m_context.registryFile);
        SetStationOrderToRegistry(registry, m_order);
    } catch (const platform::RegistryError&) {
        // Not remembering the order must not keep the screen open.
    }
    QDialog::done(result);
}

int StationSettingsScreen::Execute(QWidget* owner, const StationSettingsContext& context, int lastStation,
                                   QString& templateName) {
    StationSettingsScreen form(owner, context, lastStation);
    // The form, and its station list, is built before this check; with no stations the dialog
    // never runs, so no order is saved.
    if (!form.HasStations()) {
        ui::BigMessageDlg(owner, kNoStations, ui::bmInformation);
        return 0;
    }
    form.exec();
    // An empty name leaves the caller's templateName unchanged.
    if (!form.TemplateName().isEmpty())
        templateName = form.TemplateName();
    return form.StationNumber();
}

} // namespace stations
