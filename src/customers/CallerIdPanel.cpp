/*
 * Lays out the caller-ID column of the customer lookup and drives it. Start checks the endpoint,
 * Greet connects and reads the legend times, and OpenLines numbers the tiles from the line table
 * and starts the poll timer. Each poll copies the table's rows into the tiles. Taps and Clear Line
 * run through Command, which turns a misbehaving server into SwitchOff. m_lockedLine is the one
 * line this station has claimed (0 for none), and m_linesOpen gates every step that reads the
 * table or talks to the server.
 */
#include "customers/CallerIdPanel.h"

#include "customers/CallerIdLineTile.h"
#include "customers/CallerIdProtocol.h"
#include "services/PhoneFields.h"
#include "touch/GlyphButtonTypes.h"
#include "ui/ActionGuard.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"
#include "ui/TouchScrollBars.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace customers {
namespace {

const QString kCustomer = QStringLiteral("customer");
const QString kMisbehavedMessage =
    QStringLiteral("The Caller ID Server sent more than it may and was disconnected.");

// The first two tops are 48 apart and the rest 47, so neighbouring 48-high tiles touch or overlap
// by a pixel. The first tile shares its top with labMessage, which OpenLines hides.
constexpr std::array<int, CallerIdPanel::kLines> kTileTops{70, 118, 165, 212, 259, 306, 353, 400};

QLabel* WhiteLabel(QWidget* parent, const QString& text, int pixels, const QRect& where) {
    auto* label = new QLabel(text, parent);
    ui::SetTag(label, 3);
    label->setFont(ui::ArialFont(pixels, true));
    label->setStyleSheet(QStringLiteral("color: white"));
    label->setWordWrap(true);
    label->setGeometry(where);
    return label;
}

} // namespace

CallerIdPanel::CallerIdPanel(QWidget* parent, data::CallerIdLines& lines,
                             std::function<void(const QString&)> setSearchPhone)
    : QWidget(parent), m_lines(lines), m_setSearchPhone(std::move(setSearchPhone)) {
    setFixedWidth(200);
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x41, 0x41, 0x41));
    setPalette(dark);

    WhiteLabel(this, QStringLiteral("Incoming Calls"), 19, QRect(8, 8, 184, 26));
    auto* heads = new QLabel(this);
    heads->setGeometry(7, 44, 184, 22);
    heads->setStyleSheet(QStringLiteral("background: #EBEBEB"));
    for (const auto& [text, left] : {std::pair{"Line", 4}, std::pair{"Caller ID", 50}}) {
        auto* head = new QLabel(QString::fromLatin1(text), heads);
        head->setFont(ui::ArialFont(13, true));
        head->setGeometry(left, 0, 120, 22);
    }
    // The message label sits where the first tile will appear and is hidden once the lines open.
    labMessage = WhiteLabel(this, QString(), 13, QRect(10, 70, 180, 50));
    for (int i = 0; i < kLines; ++i) {
        Tiles[i] = new CallerIdLineTile(this);
        Tiles[i]->move(8, kTileTops[i]);
        connect(Tiles[i], &CallerIdLineTile::LineTapped, this, [this](int line) { TapLine(line); });
    }
    btnClearLine = new ui::RoundedButton(QStringLiteral("Clear Line"), this);
    btnClearLine->setGeometry(9, 456, 182, 48);
    connect(btnClearLine, &QAbstractButton::clicked, this, [this] { ClearLine(); });
    // The legends start with their design text until a greeting supplies the real times.
    labYellow = WhiteLabel(this, kYellowLegendDesign, 11, QRect(8, 510, 188, 28));
    labRed = WhiteLabel(this, kRedLegendDesign, 11, QRect(8, 540, 188, 28));
    labClear = WhiteLabel(this, kClearLegendDesign, 11, QRect(8, 570, 188, 28));
    // The log list stays hidden until a double click on the panel shows it.
    lbLog = new QListWidget(this);
    ui::UseTouchScrollBars(lbLog);
    lbLog->hide();
    TimerCallerID = new QTimer(this);
    TimerCallerID->setInterval(kPollMs);
    connect(TimerCallerID, &QTimer::timeout, this, &CallerIdPanel::TimerCallerIDTimer);
    // A misbehaviour reported through the client's callback switches the panel off, just as a
    // thrown CallerIdMisbehaved does in Command.
    m_client.OnMisbehaviour([this] { SwitchOff(); });
}

bool CallerIdPanel::Start(const QString& portText, const QString& address) {
    // During start the log covers the tile area, and the button and legends stay hidden until
    // OpenLines shows them.
    lbLog->setGeometry(7, 42, 184, 468);
    btnClearLine->hide();
    for (QLabel* legend : {labYellow, labRed, labClear})
        legend->hide();
    Log(QStringLiteral("Begin Caller ID check"));
    const CallerIdEndpoint endpoint = CheckEndpoint(portText, address);
    // Only a blank port logs "Port is blank", because CheckEndpoint tests the port first. Port ""
    // with address "" logs that; a non-numeric port with an address set logs "IP is not blank".
    if (endpoint.Result == CallerIdEndpoint::PortInvalid && portText.isEmpty())
        Log(QStringLiteral(" Port is blank"));
    else if (endpoint.Result == CallerIdEndpoint::AddressBlank)
        Log(QStringLiteral(" IP is blank"));
    else
        Log(QStringLiteral(" IP is not blank"));
    if (endpoint.Result != CallerIdEndpoint::Connectable)
        labMessage->setText(endpoint.Message);
    // An invalid port returns before the connection result is logged, while AddressBlank falls
    // through and logs "bad".
    if (endpoint.Result == CallerIdEndpoint::PortInvalid)
        return false;
    // Greet runs only for a connectable endpoint, so a blank address never opens a connection.
    const bool good = endpoint.Result == CallerIdEndpoint::Connectable && Greet(endpoint);
    Log(good ? QStringLiteral(" Server connection is good") : QStringLiteral(" Server connection is bad"));
    if (good)
        OpenLines();
    return good;
}

bool CallerIdPanel::Greet(const CallerIdEndpoint& endpoint) {
    QString greetingLine;
    try {
        greetingLine = m_client.Connect(endpoint.Address, endpoint.Port);
    } catch (const CallerIdMisbehaved&) {
        Log(QStringLiteral(" Caller ID Server misbehaved"));
        // Misbehaviour during connect shows the same message that SwitchOff shows later.
        labMessage->setText(kMisbehavedMessage);
        return false;
    } catch (const CallerIdError&) {
        Log(QStringLiteral(" Exception Thrown on connect"));
        labMessage->setText(
            QStringLiteral("Cannot connect to the Caller ID Server, make sure it is running."));
        return false;
    }
    Log(QStringLiteral("TCP connection opened"));
    Log(QStringLiteral(" Caller ID Server says: ") + ShownGreeting(greetingLine));
    const CallerIdGreeting greeting = ParseGreeting(greetingLine);
    if (!greeting.Understood) {
        // An unreadable greeting drops the connection before the panel stays off.
        m_client.Disconnect();
        labMessage->setText(
            QStringLiteral("Cannot communicate to the Caller ID Server, make sure it is running."));
        Log(QStringLiteral(" Invalid response from server"));
        return false;
    }
    // A legend the greeting did not give keeps its design text.
    if (greeting.YellowLegend)
        labYellow->setText(*greeting.YellowLegend);
    if (greeting.RedLegend)
        labRed->setText(*greeting.RedLegend);
    if (greeting.ClearLegend)
        labClear->setText(*greeting.ClearLegend);
    return true;
}

void CallerIdPanel::OpenLines() {
    std::size_t lineCount = 0;
    try {
        // Reading every row tests that the table opens, and the row count caps the numbered tiles.
        // Five rows number and show tiles 1 to 5 and leave 6 to 8 hidden; twelve rows stop at 8.
        lineCount = m_lines.all().size();
    } catch (const std::exception&) {
        Log(QStringLiteral(" CallerID table not open"));
        labMessage->setText(QStringLiteral("Caller ID table cannot be opened"));
        return;
    }
    m_linesOpen = true;
    Log(QStringLiteral(" CallerID table is open"));
    labMessage->hide();
    for (std::size_t i = 0; i < std::min<std::size_t>(lineCount, kLines); ++i)
        Tiles[i]->SetLineNumber(static_cast<int>(i) + 1);
    btnClearLine->show();
    for (QLabel* legend : {labYellow, labRed, labClear})
        legend->show();
    // Clear Line stays greyed until a line is held.
    EnableClearLine(false);
    TimerCallerID->start();
}

QString CallerIdPanel::HeldCallerName() {
    // Returns empty when the lines are closed, no line is held, or the held line's row is gone.
    if (!m_linesOpen || m_lockedLine == 0)
        return {};
    const std::optional<data::CallerIdLine> row = m_lines.find(m_lockedLine);
    return row ? row->name : QString();
}

void CallerIdPanel::TakeLine(const QString& userCode) {
    if (!m_linesOpen || m_lockedLine == 0)
        return;
    const std::optional<data::CallerIdLine> row = m_lines.find(m_lockedLine);
    // The answer is sent only while the held row is still taken. Command catches only
    // misbehaviour, so other errors reach the caller.
    if (row && row->status == data::kLineTaken)
        Command([&] { m_client.Ask(AnsweredRequest(m_lockedLine, userCode)); });
}

void CallerIdPanel::StopPolling() {
    TimerCallerID->stop();
}

void CallerIdPanel::TimerCallerIDTimer() {
    // The timer stops during the update so ticks cannot stack. It restarts only when the update
    // returns normally; any std::exception leaves polling stopped.
    TimerCallerID->stop();
    try {
        UpdateCallLines();
        TimerCallerID->start();
    } catch (const std::exception&) {
        // The lines stand still until a tap starts the polling again.
    }
}

void CallerIdPanel::UpdateCallLines() {
    // Rows numbered outside 1 to 8 are ignored, and line n updates tile n-1.
    for (const data::CallerIdLine& row : m_lines.all())
        if (row.line >= 1 && row.line <= kLines)
            Tiles[row.line - 1]->UpdateStatus(row.name, row.phone, row.status);
}

void CallerIdPanel::TapLine(int line) {
    // Polling halts so no update interleaves with the server exchange. It restarts only when the
    // guarded command succeeded and the lines are still open.
    TimerCallerID->stop();
    const bool done = ui::Guarded(kCustomer, [this, line] {
        Command([this, line] {
            const std::optional<data::CallerIdLine> row = m_lines.find(line);
            if (row) {
                if (m_lockedLine == 0 && row->status == data::kLineTaken)
                    return; // taken at another station
                // While a line is held, any tap releases the held line, whichever tile was tapped,
                // and a tap on an empty line also releases. Only a free station tapping a ringing
                // line claims it. Holding 2 and tapping 5 sends "unlock 2".
                if (row->phone.isEmpty() || m_lockedLine != 0)
                    LockCall(false, m_lockedLine, *row);
                else
                    LockCall(true, line, *row);
                // The lookup gets the tapped row's digits while a line is held afterwards, and is
                // emptied otherwise.
                m_setSearchPhone(m_lockedLine != 0 ? services::KeepOnlyDigits(row->phone) : QString());
            }
            EnableClearLine(m_lockedLine != 0);
        });
    });
    // If the lines closed, for example after SwitchOff inside the command, the tiles are left
    // alone and polling stays stopped.
    if (!m_linesOpen)
        return;
    // This runs even when the guard failed, so every tile's down state matches m_lockedLine again
    // after the button's own toggle.
    ShowHeldLine();
    if (done)
        TimerCallerID->start();
}

void CallerIdPanel::LockCall(bool lock, int line, const data::CallerIdLine& row) {
    // m_lockedLine changes only when the server accepts the request; a refusal leaves it as it
    // was.
    if (lock && !row.phone.isEmpty()) {
        if (m_client.Request(ClaimRequest(line)))
            m_lockedLine = line;
    } else if (m_lockedLine != 0) {
        if (m_client.Request(ReleaseRequest(line)))
            m_lockedLine = 0;
    }
}

void CallerIdPanel::ClearLine() {
    if (!m_linesOpen || m_lockedLine == 0)
        return;
    ui::Guarded(kCustomer, [this] {
        Command([this] {
            const int line = m_lockedLine;
            if (!m_client.Request(ClearRequest(line)))
                return;
            // Clearing sends "clear n" and then "unlock n". A refused clear stops here with the
            // line still held, and a refused unlock also keeps it held.
            LockCall(false, line, {});
            ShowHeldLine();
            EnableClearLine(false);
        });
    });
}

void CallerIdPanel::EnableClearLine(bool on) {
    btnClearLine->setEnabled(on);
    ui::RoundedButtonLook look = btnClearLine->Look();
    // 0xC0C0C0 is the grey used while the button is disabled.
    look.Color = on ? core::fromQColor(touch::clBtnFace) : 0xC0C0C0;
    btnClearLine->SetLook(look);
}

// Only the line this station holds shows its button pressed; a refused claim lets the button up again.
void CallerIdPanel::ShowHeldLine() {
    for (CallerIdLineTile* tile : Tiles)
        tile->SetPressed(tile->LineNumber() != 0 && tile->LineNumber() == m_lockedLine);
}

void CallerIdPanel::Command(const std::function<void()>& command) {
    try {
        command();
    } catch (const CallerIdMisbehaved&) {
        SwitchOff();
    }
}

// The server misbehaved and the connection is gone: the panel says so, the lookup works on without lines.
void CallerIdPanel::SwitchOff() {
    // The connection is dropped and polling stopped before the tiles hide, and the held line is
    // forgotten without telling the server.
    m_client.Disconnect();
    TimerCallerID->stop();
    m_linesOpen = false;
    m_lockedLine = 0;
    for (CallerIdLineTile* tile : Tiles)
        tile->hide();
    btnClearLine->hide();
    for (QLabel* legend : {labYellow, labRed, labClear})
        legend->hide();
    labMessage->setText(kMisbehavedMessage);
    labMessage->show();
    Log(QStringLiteral(" Caller ID Server misbehaved"));
}

void CallerIdPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    lbLog->setVisible(lbLog->isHidden());
    // raise keeps the log list above the tiles and legends it overlaps.
    lbLog->raise();
    event->accept();
}

void CallerIdPanel::Log(const QString& line) {
    lbLog->addItem(line);
}

} // namespace customers
