/*
 * Builds the "Select Customer" dialog around a CustomerLookup that holds all search state. Each
 * key, button, grid tap and caller-ID callback calls into that lookup, and ShowState then repaints
 * every control from it. Actions that may search go through Searching, which runs them under
 * ui::Guarded with the wait cursor and repaints afterwards. Execute creates the data objects on
 * the main data connection, reads the caller-ID and "Lookup Show All" options, starts the
 * caller-ID panel and the lookup, runs the dialog modally, and then takes the line. Every close
 * passes through done, which stops caller-ID polling.
 */
#include "customers/CustomerLookupDialog.h"

#include "customers/CallerIdPanel.h"
#include "customers/CustomerPhoneGrid.h"
#include "customers/PhoneNumbersDialog.h"
#include "customers/SearchTextPrompt.h"
#include "data/ProgramOptions.h"
#include "services/DataModule.h"
#include "touch/TouchKey.h"
#include "ui/ActionGuard.h"
#include "ui/ApplicationColors.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/FrameInside.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"
#include "ui/TouchScrollBars.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace customers {
namespace {

// The context name passed to ui::Guarded for every guarded action in this file.
const QString kCustomer = QStringLiteral("customer");

// The right-hand column shared by the buttons and the keypad; keys are 48 px square and placed 53
// px apart, which leaves a 5 px gap.
constexpr int kButtonLeft = 527;
constexpr int kButtonWidth = 154;
constexpr int kKey = 48;
constexpr int kKeyPitch = 53;

// The hint panel's arrow: a line rising to the right, ending in an arrowhead.
class RisingArrow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws the shaft from the bottom-left corner to the top-right corner. It then draws two 16 px
    // strokes from the tip, turned 25 degrees to either side of the reversed shaft, and these form
    // the head.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        // The 2 to 3 px insets keep the round caps of the 3 px pen inside the widget.
        const QPointF from(2, height() - 2);
        const QPointF to(width() - 3, 3);
        p.drawLine(from, to);
        const QLineF back(to, from);
        QLineF side = back;
        side.setLength(16);
        for (const qreal turn : {-25.0, 25.0}) {
            QLineF head = side;
            head.setAngle(back.angle() + turn);
            p.drawLine(head);
        }
    }
};

// Changes only the colour of the button's current look, so its other look settings are kept.
void Paint(ui::RoundedButton* button, core::StoredColor colour) {
    ui::RoundedButtonLook look = button->Look();
    look.Color = colour;
    button->SetLook(look);
}

touch::TouchKey* Key(QWidget* parent, const QString& caption, const QRect& where) {
    auto* key = new touch::TouchKey(parent);
    key->SetButtonStyle(touch::tbsCurveOut);
    key->SetFaceColor(touch::clBtnFace);
    key->SetColorWhenDown(touch::clBtnShadow);
    key->SetCaption(caption);
    key->SetAlignment(touch::taCenter);
    // Captions longer than one character, such as "Backspace" and "All", get the 16 px font;
    // digits and "C" get 22 px.
    key->setFont(ui::ArialFont(caption.size() > 1 ? 16 : 22, true));
    key->setGeometry(where);
    return key;
}

} // namespace

CustomerLookupDialog::CustomerLookupDialog(QWidget* owner, data::Customers& customers,
                                           data::CallerIdLines& lines, core::ServerClock& clock,
                                           PhoneLengths lengths)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_customers(customers),
      m_clock(clock), m_lookup(customers, lengths) {
    setWindowTitle(QStringLiteral("Select Customer"));
    setFixedSize(891, 633);
    setFont(ui::ArialFont(19, true));

    // Caller-ID digits go through the same SetSearchPhone path as typed digits, and the dialog is
    // repainted afterwards.
    panelCallerID = new CallerIdPanel(this, lines, [this](const QString& digits) {
        m_lookup.SetSearchPhone(digits);
        ShowState();
    });
    panelCallerID->setGeometry(0, 0, 200, 633);
    auto* main = new ui::Panel(this);
    ui::SetTag(main, 1);
    main->setGeometry(200, 0, 691, 633);

    auto* labSearch = new QLabel(QStringLiteral("Search by Phone:"), main);
    ui::SetTag(labSearch, 3);
    labSearch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labSearch->setGeometry(20, 12, 268, 30);
    labPhoneNumber = new QLabel(main);
    labPhoneNumber->setGeometry(296, 12, 196, 30);
    labPhoneNumber->setFrameShape(QFrame::Box);
    labPhoneNumber->setAutoFillBackground(true);

    gridCustomer = new CustomerPhoneGrid(m_lookup, main);
    gridCustomer->setGeometry(20, 52, 486, 572);
    // A single click only chooses a row. A double click runs OK, which leaves the dialog open
    // while the lookup refuses OK.
    connect(gridCustomer, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { TapRow(i.row()); });
    connect(gridCustomer, &QAbstractItemView::doubleClicked, this, [this] { OK(); });
    ui::UseTouchScrollBars(gridCustomer);

    // Shares the grid's geometry exactly, so while the hint is visible it covers the list.
    panelNoList = new QFrame(main);
    static_cast<QFrame*>(panelNoList)->setFrameShape(QFrame::Box);
    panelNoList->setGeometry(gridCustomer->geometry());
    panelNoList->setAutoFillBackground(true);
    panelNoList->setStyleSheet(QStringLiteral("background: white; color: black"));
    labNoList = new QLabel(panelNoList);
    labNoList->setFont(ui::ArialFont(16, true));
    labNoList->setWordWrap(true);
    labNoList->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labNoList->setGeometry(16, 40, 454, 150);
    panelNoList->hide();

    btnOK = new ui::RoundedButton(QStringLiteral("OK"), main);
    btnOK->setGeometry(kButtonLeft, 8, kButtonWidth, 48);
    btnCancel = new ui::RoundedButton(QStringLiteral("Cancel"), main);
    btnCancel->setGeometry(kButtonLeft, 62, kButtonWidth, 48);
    btnNew = new ui::RoundedButton(QStringLiteral("New"), main);
    btnNew->setGeometry(kButtonLeft, 116, kButtonWidth, 48);
    btnSearchNameAddress = new ui::RoundedButton(QStringLiteral("Search Name\nor Address"), main);
    btnSearchNameAddress->setGeometry(kButtonLeft, 178, kButtonWidth, 62);
    btnAddPhoneNumber = new ui::RoundedButton(QStringLiteral("Add Phone\nNumber"), main);
    btnAddPhoneNumber->setGeometry(kButtonLeft, 246, kButtonWidth, 62);
    btnAddPhoneNumber->setFont(ui::ArialFont(16, true));
    BuildKeypad(main, kButtonLeft, 318);

    // The arrow points from the no-match text to "Search Name or Address".
    LineArrow = new RisingArrow(panelNoList);
    // Converts the bottom of the Search button into panelNoList's coordinates, which start at the
    // grid's y. The button's bottom is 178 + 62 - 1 = 239, so the arrow's top is 240 - 52 = 188.
    // The arrow then runs from x 360 to the panel's right edge, which gives it a width of 126.
    const int arrowTop = btnSearchNameAddress->geometry().bottom() + 1 - gridCustomer->y();
    LineArrow->setGeometry(360, arrowTop, gridCustomer->width() - 360, 100);
    LineArrow->hide();

    ui::SetComponentStyles(this);
    labSearch->setStyleSheet(QStringLiteral("color: white"));
    ui::AddTitleStrip(this);
    ui::ShowFrameInside(this);

    connect(btnOK, &QAbstractButton::clicked, this, &CustomerLookupDialog::OK);
    connect(btnCancel, &QAbstractButton::clicked, this, &CustomerLookupDialog::Cancel);
    connect(btnNew, &QAbstractButton::clicked, this, &CustomerLookupDialog::New);
    connect(btnSearchNameAddress, &QAbstractButton::clicked, this, &CustomerLookupDialog::SearchNameAddress);
    connect(btnAddPhoneNumber, &QAbstractButton::clicked, this, &CustomerLookupDialog::AddPhoneNumber);
    // Paints the state before Start, so the number display is empty and nothing is enabled yet.
    ShowState();
}

void CustomerLookupDialog::BuildKeypad(QWidget* main, int left, int top) {
    btnBackspace = Key(main, QStringLiteral("Backspace"), QRect(left, top, kButtonWidth, kKey));
    connect(btnBackspace, &touch::GlyphButton::clicked, this, &CustomerLookupDialog::Backspace);
    // For key n the column is (n-1)%3 and the row is (n-1)/3. For example, 5 lands at left+53,
    // keysTop+53. C, 0 and All share the row under 7 to 9.
    const int keysTop = top + kKeyPitch + 1;
    for (int n = 1; n <= 9; ++n)
        btnDigits.push_back(
            Key(main, QString::number(n),
                QRect(left + (n - 1) % 3 * kKeyPitch, keysTop + (n - 1) / 3 * kKeyPitch, kKey, kKey)));
    const int bottom = keysTop + 3 * kKeyPitch;
    btnClear = Key(main, QStringLiteral("C"), QRect(left, bottom, kKey, kKey));
    btnDigits.push_back(Key(main, QStringLiteral("0"), QRect(left + kKeyPitch, bottom, kKey, kKey)));
    btnShowAll = Key(main, QStringLiteral("All"), QRect(left + 2 * kKeyPitch, bottom, kKey, kKey));
    // Each digit key sends the first character of its own caption, so a key's caption is also its
    // digit.
    for (touch::TouchKey* key : btnDigits)
        connect(key, &touch::GlyphButton::clicked, this, [this, key] { AddADigit(key->Caption().at(0)); });
    connect(btnClear, &touch::GlyphButton::clicked, this, &CustomerLookupDialog::ClearNumber);
    connect(btnShowAll, &touch::GlyphButton::clicked, this, &CustomerLookupDialog::ShowAll);
}

void CustomerLookupDialog::ShowState() {
    labPhoneNumber->setText(m_lookup.SearchPhone());
    QPalette display = labPhoneNumber->palette();
    // The display is yellow while the number is not whole and white once it is.
    display.setColor(QPalette::Window, m_lookup.DisplayComplete() ? QColor(Qt::white) : QColor(Qt::yellow));
    display.setColor(QPalette::WindowText, Qt::black);
    labPhoneNumber->setPalette(display);

    // The grid's "searches" property holds the search count it last loaded. A different count
    // means a new search replaced the rows, so the model is reset; otherwise only the current row
    // and highlight are redrawn. An unset property reads as 0, which matches a lookup that has not
    // searched yet.
    if (gridCustomer->property("searches").toInt() != m_lookup.SearchCount()) {
        gridCustomer->setProperty("searches", m_lookup.SearchCount());
        gridCustomer->Reload();
    } else {
        gridCustomer->ShowCurrent();
    }
    const HintPanel& hint = m_lookup.Hint();
    panelNoList->setVisible(hint.Visible);
    labNoList->setText(hint.Text);
    LineArrow->setVisible(hint.ArrowShown);

    const bool ok = m_lookup.OkEnabled();
    btnOK->setEnabled(ok);
    // A disabled OK is painted grey. Add Phone Number follows OK's state because it needs the
    // chosen row.
    Paint(btnOK, ok ? ui::gnColorWhenDown : 0xC0C0C0);
    btnAddPhoneNumber->setEnabled(ok);
    switch (m_lookup.NewLook()) {
    case NewButtonLook::Design:
        Paint(btnNew, 0xFFFFFF);
        break;
    case NewButtonLook::Plain:
        Paint(btnNew, core::fromQColor(touch::clBtnFace));
        break;
    case NewButtonLook::Highlighted:
        Paint(btnNew, ui::gnColorWhenDown);
        break;
    }
}

// The result Guarded returns is not checked: the cursor is restored and the repaint shows whatever
// state the lookup reached.
void CustomerLookupDialog::Searching(const std::function<void()>& action) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::Guarded(kCustomer, action);
    QApplication::restoreOverrideCursor();
    ShowState();
}

void CustomerLookupDialog::AddADigit(QChar digit) {
    Searching([this, digit] {
        // False means the number is already at its longest; the beep is the only effect.
        if (!m_lookup.AddDigit(digit))
            QApplication::beep();
    });
}

void CustomerLookupDialog::Backspace() {
    Searching([this] { m_lookup.Backspace(); });
}

void CustomerLookupDialog::ClearNumber() {
    Searching([this] { m_lookup.Clear(); });
}

void CustomerLookupDialog::ShowAll() {
    Searching([this] { m_lookup.ShowAll(); });
}

void CustomerLookupDialog::SearchNameAddress() {
    QString text;
    // Fetching the held caller's first name is guarded, and if it fails no prompt is shown. If the
    // prompt is dismissed, nothing is searched.
    if (!ui::Guarded(kCustomer, [this, &text] { text = FirstNameOfCaller(panelCallerID->HeldCallerName()); }))
        return;
    if (SearchTextPrompt::Execute(this, text))
        Searching([this, text] { m_lookup.SearchText(text); });
}

void CustomerLookupDialog::AddPhoneNumber() {
    const data::CustomerPhoneRow* row = m_lookup.Current();
    // Works only when OK is enabled and the lookup has a current row.
    if (!m_lookup.OkEnabled() || !row)
        return;
    // The numbers entered during this lookup are handed over so the phone dialog can offer them.
    // An empty return means nothing was added, so no search runs.
    const QString number = PhoneNumbersDialog::Execute(this, m_customers, m_clock, row->code, row->name,
                                                       m_lookup.EnteredNumbers());
    if (!number.isEmpty())
        Searching([this, number] { m_lookup.PhoneAdded(number); });
}

void CustomerLookupDialog::TapRow(int row) {
    m_lookup.TapRow(row);
    ShowState();
}

void CustomerLookupDialog::OK() {
    // m_result is filled only when the lookup accepts OK; otherwise the dialog stays open.
    if (m_lookup.Ok(m_result))
        accept();
}

void CustomerLookupDialog::New() {
    // New always closes the dialog, whatever is chosen or typed.
    m_result = m_lookup.New();
    accept();
}

void CustomerLookupDialog::Cancel() {
    // reject passes through done, which builds the Cancel result.
    reject();
}

// Return, Enter and Escape are kept away from QDialog's press handling, which would otherwise
// press the default button or reject at once. They act on release instead.
void CustomerLookupDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return; // acted on when the key comes up
    default:
        QDialog::keyPressEvent(event);
    }
}

void CustomerLookupDialog::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored, so a held key adds one digit.
    if (event->isAutoRepeat())
        return;
    const QString text = event->text();
    // isDigit also accepts digits from other scripts, so only a single ASCII 0 to 9 counts as a
    // digit.
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        AddADigit(text[0]);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        Backspace();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OK();
        break;
    case Qt::Key_Escape:
        Cancel();
        break;
    case Qt::Key_Delete:
        ClearNumber();
        break;
    default:
        QDialog::keyReleaseEvent(event);
    }
}

// Every close passes through done. On rejection the result is replaced by the lookup's Cancel
// result, which still carries the typed digits.
void CustomerLookupDialog::done(int result) {
    panelCallerID->StopPolling();
    if (result == QDialog::Rejected)
        m_result = m_lookup.Cancel();
    QDialog::done(result);
}

CustomerLookupResult CustomerLookupDialog::Execute(QWidget* owner, const QString& code,
                                                   const QString& phone) {
    // The Customers and CallerIdLines objects live on this stack frame and so outlast the dialog
    // that references them.
    services::DataModule& dataModule = *services::DataModuleMain;
    db::Connection& connection = dataModule.GetDataConnection();
    data::Customers customers(connection);
    data::CallerIdLines lines(connection);
    CustomerLookupDialog dialog(owner, customers, lines, dataModule.Clock(), LocalePhoneLengths());
    QStringList callerIdOptions;
    bool showAll = true;
    const bool started = ui::Guarded(kCustomer, [&] {
        // The port and the server IP are read by position, in the order they were asked for.
        callerIdOptions = data::options::getStrings(
            connection, {QStringLiteral("Caller ID Port"), QStringLiteral("Caller ID Server IP")});
        showAll = data::options::getBoolean(connection, QStringLiteral("Lookup Show All"), true);
        dialog.panelCallerID->Start(callerIdOptions[0], callerIdOptions[1]);
        dialog.Lookup().Start(code, phone, showAll);
    });
    // If the options or the opening search fail, the lookup's Cancel result is returned and the
    // dialog is never run.
    if (!started)
        return dialog.Lookup().Cancel();
    // Start changes the lookup's state without repainting, so the controls are refreshed here
    // before the dialog is shown.
    dialog.ShowState();
    dialog.exec();
    CustomerLookupResult result = dialog.Result();
    // The held caller's name is passed on only after New when no customer row was chosen.
    if (result.End == CustomerLookupEnd::New && !dialog.Lookup().HaveCustomer())
        ui::Guarded(kCustomer, [&] { result.CallerName = dialog.panelCallerID->HeldCallerName(); });
    // The server learns who answered; when that fails the host is told, and the choice is handed back still.
    ui::Guarded(kCustomer, [&] { dialog.panelCallerID->TakeLine(dataModule.UserID()); });
    return result;
}

// OK and New both return true, and only Cancel returns false. The phone is copied out in every
// case, including Cancel.
bool LookUpCustomerForEntry(QWidget* owner, QString& customerCode, QString& phone) {
    const CustomerLookupResult result = CustomerLookupDialog::Execute(owner);
    customerCode = result.Code;
    phone = result.Phone;
    return result.End != CustomerLookupEnd::Cancel;
}

} // namespace customers
