/*
 * Shows a server Search as a fixed-size modal dialog of three stacked pages: searching with a
 * progress bar, the servers found, and the network adapters. The window keeps no state of its own.
 * Each click or edit is forwarded to the matching Search method, and whenever Search emits
 * changed, Paint copies the DiscoveryScreen from Search::Screen() into the widgets, including
 * which page shows and whether the window is visible. RunModal blocks in a local event loop until
 * Search emits closed.
 */
#include "discovery/DiscoveryWindow.h"

#include "discovery/Search.h"
#include "ui/TitleInside.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace discovery {
namespace {

// A folder with a magnifying glass passing over it, moving while the window is on screen.
class FindingAnimation : public QWidget {
public:
    // Sixteen steps of 120 ms make one swing of the glass across the folder and back, about two
    // seconds.
    explicit FindingAnimation(QWidget* parent) : QWidget(parent) {
        setFixedSize(64, 56);
        m_timer.setInterval(120);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 16;
            update();
        });
    }

protected:
    // The timer runs only while shown, so a hidden page costs no repaints.
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        style()->standardIcon(QStyle::SP_DirIcon).paint(&p, QRect(4, 12, 40, 40));
        // Steps 0 to 8 move right and 9 to 15 move back: step 10 gives swing 6, so the lens centre
        // sits at x 18 + 24 = 42, within 18 to 50.
        const int swing = m_step < 8 ? m_step : 16 - m_step;
        const QPointF centre(18 + swing * 4, 22);
        p.setPen(QPen(QColor(40, 40, 40), 3));
        // The handle starts just outside the lens's rim and runs diagonally down to the right.
        p.drawLine(centre + QPointF(7, 7), centre + QPointF(15, 15));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        // A semi-transparent fill, so the folder stays visible through the lens.
        p.setBrush(QColor(200, 230, 255, 160));
        p.drawEllipse(centre, 9, 9);
    }

private:
    QTimer m_timer;
    int m_step = 0;
};

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Copies the label's own font so only the weight changes.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without the close and other
// system buttons; staying on top keeps the dialog above other windows while the search runs.
DiscoveryWindow::DiscoveryWindow(Search& search, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_search(search) {
    setObjectName(QStringLiteral("formFindDatabaseServer"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(437, 212);
    pages = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    // The pages are added in this order, so indices 0, 1 and 2 are searching, server list and
    // adapters; Paint maps the screen's pages 1 to 3 onto them.
    BuildSearchingPage();
    BuildServerListPage();
    BuildAdapterListPage();
    ui::AddTitleStrip(this);
    connect(&m_search, &Search::changed, this, &DiscoveryWindow::Paint);
    // Painted once here so the widgets show the search's current state before its first change
    // signal.
    Paint();
}

void DiscoveryWindow::BuildSearchingPage() {
    pageSearching = new QWidget(pages);
    pages->addWidget(pageSearching);
    auto* animation = new FindingAnimation(pageSearching);
    auto* labSearching = boldLabel(QStringLiteral("Searching for server..."), pageSearching);
    auto* labWait = new QLabel(QStringLiteral("Please wait."), pageSearching);
    meterRetry = new QProgressBar(pageSearching);
    meterRetry->setObjectName(QStringLiteral("meterRetry"));
    // The screen's meter value is read as a percentage.
    meterRetry->setRange(0, 100);
    meterRetry->setTextVisible(false);
    auto* labNote =
        new QLabel(QStringLiteral("Note: If there is a firewall notice asking if a program (or port) is "
                                  "allowed access, please click on Unblock (or Allow)  button."),
                   pageSearching);
    labNote->setWordWrap(true);
    btnStopSearching = new QPushButton(QStringLiteral("Stop Searching"), pageSearching);
    btnStopSearching->setObjectName(QStringLiteral("btnStopSearching"));

    auto* top = new QHBoxLayout;
    top->addWidget(animation);
    auto* texts = new QVBoxLayout;
    texts->addWidget(labSearching);
    texts->addWidget(labWait);
    texts->addWidget(meterRetry);
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnStopSearching);
    auto* page = new QVBoxLayout(pageSearching);
    page->addLayout(top);
    page->addWidget(labNote);
    page->addStretch();
    page->addLayout(bottom);

    // Every control's handler only forwards to Search; whatever follows appears through the next
    // changed signal and Paint.
    connect(btnStopSearching, &QPushButton::clicked, this, [this] { m_search.btnStopSearchingClick(); });
}

void DiscoveryWindow::BuildServerListPage() {
    pageServerList = new QWidget(pages);
    pageServerList->setObjectName(QStringLiteral("pageServerList"));
    pages->addWidget(pageServerList);
    labMessage1 = boldLabel(QString(), pageServerList);
    labMessage1->setObjectName(QStringLiteral("labMessage1"));
    labMessage2 = new QLabel(pageServerList);
    labMessage2->setObjectName(QStringLiteral("labMessage2"));
    labMessage2->setWordWrap(true);
    labMessage2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Expanding, with word wrap, so a long second message can take the height the list leaves it.
    labMessage2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    lbServers = new QListWidget(pageServerList);
    lbServers->setObjectName(QStringLiteral("lbServers"));
    btnConnect = new QPushButton(QStringLiteral("Connect to Server"), pageServerList);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnSearchAgain = new QPushButton(QStringLiteral("Search Again"), pageServerList);
    btnSearchAgain->setObjectName(QStringLiteral("btnSearchAgain"));
    btnAbort = new QPushButton(QStringLiteral("Abort Connection"), pageServerList);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    btnSelectAdapter = new QPushButton(QStringLiteral("Select Network Adapter"), pageServerList);
    btnSelectAdapter->setObjectName(QStringLiteral("btnSelectAdapter"));

    panelServerIP = new QWidget(pageServerList);
    panelServerIP->setObjectName(QStringLiteral("panelServerIP"));
    edComputerIP = new QLineEdit(panelServerIP);
    edComputerIP->setObjectName(QStringLiteral("edComputerIP"));
    // One to three digits in each of the four parts.
    edComputerIP->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}")), edComputerIP));
    auto* panelLayout = new QHBoxLayout(panelServerIP);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(new QLabel(QStringLiteral("Server IP:"), panelServerIP));
    panelLayout->addWidget(edComputerIP, 1);
    cbDoNotClear = new QCheckBox(QStringLiteral("Do not clear other servers"), pageServerList);
    cbDoNotClear->setObjectName(QStringLiteral("cbDoNotClear"));
    cbSaveAsDefault = new QCheckBox(QStringLiteral("Save selected as the default server"), pageServerList);
    cbSaveAsDefault->setObjectName(QStringLiteral("cbSaveAsDefault"));

    auto* left = new QVBoxLayout;
    left->addWidget(labMessage2, 1);
    // The message and the server list share the left column's height one to two.
    left->addWidget(lbServers, 2);
    left->addWidget(panelServerIP);
    left->addWidget(cbDoNotClear);
    left->addWidget(cbSaveAsDefault);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnSearchAgain);
    buttons->addWidget(btnAbort);
    buttons->addStretch();
    buttons->addWidget(btnSelectAdapter);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* page = new QVBoxLayout(pageServerList);
    page->addWidget(labMessage1);
    page->addLayout(body, 1);

    // The bold heading and the page itself get their double click and click through eventFilter,
    // as neither widget has such signals.
    labMessage1->installEventFilter(this);
    pageServerList->installEventFilter(this);
    // Rows are passed by index; they match the order of the screen's serverLines, which Paint
    // loads as they stand.
    connect(lbServers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_search.lbServersClick(lbServers->row(item)); });
    connect(lbServers, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_search.lbServersDblClick(lbServers->row(item)); });
    connect(btnConnect, &QPushButton::clicked, this, [this] { m_search.btnConnectClick(); });
    connect(btnSearchAgain, &QPushButton::clicked, this, [this] { m_search.btnSearchAgainClick(); });
    connect(btnAbort, &QPushButton::clicked, this, [this] { m_search.btnAbortClick(); });
    connect(btnSelectAdapter, &QPushButton::clicked, this, [this] { m_search.btnSelectAdapterClick(); });
    // textChanged fires for Paint's own setText too; Paint calls it only when the text differs
    // from the screen's.
    connect(edComputerIP, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_search.edComputerIPChange(t); });
    // toggled fires only on a real change, so Paint's setChecked with the value already shown
    // sends nothing.
    connect(cbDoNotClear, &QCheckBox::toggled, this, [this](bool on) { m_search.cbDoNotClearClick(on); });
    connect(cbSaveAsDefault, &QCheckBox::toggled, this,
            [this](bool on) { m_search.cbSaveAsDefaultClick(on); });
}

void DiscoveryWindow::BuildAdapterListPage() {
    pageAdapterList = new QWidget(pages);
    pages->addWidget(pageAdapterList);
    lbAdapters = new QListWidget(pageAdapterList);
    lbAdapters->setObjectName(QStringLiteral("lbAdapters"));
    // The ampersand makes Alt+N a shortcut that, through the buddy, puts focus on the adapter
    // list.
    auto* labSelect = new QLabel(QStringLiteral("Select a &Network Adapter"), pageAdapterList);
    labSelect->setBuddy(lbAdapters);
    auto* group = new QGroupBox(QStringLiteral(" Selected Adapter "), pageAdapterList);
    labAdapterName = new QLabel(group);
    labAdapterIP = new QLabel(group);
    labAdapterMAC = new QLabel(group);
    auto* values = new QFormLayout(group);
    values->setContentsMargins(6, 2, 6, 2);
    values->addRow(QStringLiteral("Name:"), labAdapterName);
    values->addRow(QStringLiteral("IP:"), labAdapterIP);
    values->addRow(QStringLiteral("MAC:"), labAdapterMAC);
    btnContinue = new QPushButton(QStringLiteral("Continue"), pageAdapterList);
    btnContinue->setObjectName(QStringLiteral("btnContinue"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(group, 1);
    bottom->addWidget(btnContinue, 0, Qt::AlignBottom);
    auto* page = new QVBoxLayout(pageAdapterList);
    page->addWidget(labSelect);
    page->addWidget(lbAdapters, 1);
    page->addLayout(bottom);

    // Reports -1 when no row is selected.
    connect(lbAdapters, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = lbAdapters->selectedItems();
        m_search.lbAdaptersClick(selected.isEmpty() ? -1 : lbAdapters->row(selected.first()));
    });
    connect(btnContinue, &QPushButton::clicked, this, [this] { m_search.btnContinueClick(); });
}

void DiscoveryWindow::Paint() {
    const DiscoveryScreen& s = m_search.Screen();
    setWindowTitle(s.caption);
    // The screen numbers its pages from 1.
    pages->setCurrentIndex(s.page - 1);
    meterRetry->setValue(s.meter);
    labMessage1->setText(s.message1);
    labMessage2->setText(s.message2);
    QStringList shownLines;
    for (int i = 0; i < lbServers->count(); ++i)
        shownLines << lbServers->item(i)->text();
    // Rebuilt only when the lines differ, so a repaint that changes nothing keeps the selection
    // and scroll position.
    if (shownLines != s.serverLines) {
        lbServers->clear();
        lbServers->addItems(s.serverLines);
    }
    lbServers->setVisible(s.serverListVisible);
    btnConnect->setVisible(s.connectVisible);
    btnSelectAdapter->setVisible(s.adapterButtonVisible);
    panelServerIP->setVisible(s.addressPanelVisible);
    if (edComputerIP->text() != s.computerIP)
        edComputerIP->setText(s.computerIP);
    cbDoNotClear->setVisible(s.checkBoxesVisible);
    cbDoNotClear->setChecked(s.doNotClear);
    cbSaveAsDefault->setVisible(s.checkBoxesVisible);
    cbSaveAsDefault->setChecked(s.saveAsDefault);
    // The adapter list is rebuilt only when its row count differs from the screen's, which keeps
    // the user's selection across repaints.
    if (lbAdapters->count() != s.adapterRows.size()) {
        lbAdapters->clear();
        lbAdapters->addItems(s.adapterRows);
    }
    labAdapterName->setText(s.adapterName);
    labAdapterIP->setText(s.adapterIP);
    labAdapterMAC->setText(s.adapterMAC);
    btnContinue->setEnabled(s.continueEnabled);
    // Visible only while the screen asks for it and the search is not closed. setVisible is called
    // only on a change, so repaints do not re-show or re-raise the window.
    const bool onScreen = s.shown && !m_search.IsClosed();
    if (onScreen != isVisible())
        setVisible(onScreen);
}

void DiscoveryWindow::PlaceWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Centred across, and placed a fifth of the free height from the top: a 1920 by 1080 screen
    // and a 445 by 240 frame give 737, 168 from the screen's origin.
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.top() + (area.height() - frameGeometry().height()) / 5);
}

void DiscoveryWindow::RunModal() {
    // A search that is already closed would never emit closed, and the loop would wait forever.
    if (m_search.IsClosed())
        return;
    PlaceWindow();
    QEventLoop loop;
    // Only Search's closed signal ends the loop.
    connect(&m_search, &Search::closed, &loop, &QEventLoop::quit);
    // This Paint shows the window when the screen says shown, since setVisible happens only in
    // Paint.
    Paint();
    loop.exec(QEventLoop::DialogExec);
    // Hidden after the loop ends, whatever the last Paint left.
    hide();
}

void DiscoveryWindow::closeEvent(QCloseEvent* event) {
    if (!m_search.IsClosed())
        m_search.CloseWindow();
    // The close goes through only if Search then reports itself closed, so the search can keep the
    // window open.
    event->setAccepted(m_search.IsClosed());
}

void DiscoveryWindow::reject() {
    // The window has no Cancel: Escape leaves the choice open.
}

bool DiscoveryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labMessage1 && event->type() == QEvent::MouseButtonDblClick) {
        m_search.labMessage1DblClick();
        // The double click is consumed so the label does nothing else with it.
        return true;
    }
    if (watched == pageServerList && event->type() == QEvent::MouseButtonPress) {
        // Only a click on the page itself, not one that a label let through.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pageServerList->childAt(mouse->position().toPoint()))
            m_search.pageServerListClick();
    }
    // Presses on the page are not consumed and still reach it.
    return QDialog::eventFilter(watched, event);
}

} // namespace discovery
