/*
 * A modal number pad for plain numbers and for sign-in and manager PINs. Digits come from the
 * touch keys, from the keyboard, or from a line edit that a keyboard-wedge card reader types into.
 * SetKeyedValue and SetValue keep FValue, the display and the edit in step. In PIN modes the pad
 * hides Cancel and starts fingerprint capture, and done() refuses to close until CheckPIN accepts
 * the PIN or a fingerprint match. Execute calls SetUp before exec and returns a number only in the
 * plain number mode.
 */
#include "touch/Numberpad.h"
#include "ui/Fonts.h"

#include "core/Colors.h"
#include "services/DataModule.h"
#include "services/SignIn.h"
#include "touch/EmployeeCardReader.h"
#include "touch/FingerprintReader.h"
#include "touch/FingerprintSignIn.h"
#include "touch/GlossyButton.h"
#include "touch/NumberpadRules.h"
#include "touch/TouchKey.h"
#include "touch/TouchPanel.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "ui/FrameInside.h"
#include "ui/TitleInside.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace touch {
namespace {

constexpr int kWidth = 322;
constexpr int kTitle = 32; // the strip that shows the caption
constexpr int kHeight = kTitle + 347;
// The card button adds 59 pixels, one key plus a gap, below the bottom key row. That makes the pad
// 438 high instead of 379.
constexpr int kHeightWithCardButton = kTitle + 406;
constexpr int kKey = 50;
const int kKeyLeft[] = {12, 70, 128};
// Rows are 58 apart (a 50-pixel key plus an 8-pixel gap), like the columns. The bottom row holds
// C, 0 and 00.
const int kKeyTop[] = {kTitle + 76, kTitle + 134, kTitle + 192, kTitle + 250};
constexpr int kRightLeft = 185;
constexpr int kRightWidth = 125;

TouchKey* makeKey(QWidget* parent, const QString& caption, TouchKeyStyle look, const QColor& face,
                  const QRect& where) {
    auto* key = new TouchKey(parent);
    key->SetButtonStyle(look);
    key->SetFaceColor(face);
    key->SetCaption(caption);
    key->SetAlignment(taCenter);
    key->setFont(ui::ArialFont(19, true));
    key->setGeometry(where);
    return key;
}

} // namespace

Numberpad::Numberpad(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Enter Number"));
    setFixedSize(kWidth, kHeight);
    setFont(ui::ArialFont(16, true));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, core::toQColor(4605510));
    setPalette(colours);
    labTitle = ui::ShowTitleInside(this, kTitle);
    ui::ShowFrameInside(this);

    panelDisplay = new TouchPanel(this);
    panelDisplay->SetFillColor(QColor(0x80, 0x80, 0x80));
    panelDisplay->SetRounding(8);
    panelDisplay->setGeometry(12, kTitle + 8, 298, 60);
    labDisplay = new QLabel(panelDisplay);
    labDisplay->setGeometry(panelDisplay->rect().adjusted(6, 0, -6, 0));
    labDisplay->setAlignment(Qt::AlignCenter);
    labDisplay->setFont(ui::ArialFont(27, true));
    labDisplay->setStyleSheet(QStringLiteral("color: white"));

    const QColor digitFace = clBtnFace;
    for (int digit = 1; digit <= 9; ++digit) {
        // Digits fill rows of three from the top, like a phone pad. For example, 5 gives row 1,
        // column 1, and so the rectangle at (70, kTitle + 134).
        const int row = (digit - 1) / 3;
        const int column = (digit - 1) % 3;
        btnDigits[digit] = makeKey(this, QString::number(digit), tbsCurveOut, digitFace,
                                   QRect(kKeyLeft[column], kKeyTop[row], kKey, kKey));
    }
    btnClear = makeKey(this, QStringLiteral("C"), tbsCurveIn, core::toQColor(6316236),
                       QRect(kKeyLeft[0], kKeyTop[3], kKey, kKey));
    btnDigits[0] = makeKey(this, QStringLiteral("0"), tbsCurveOut, digitFace,
                           QRect(kKeyLeft[1], kKeyTop[3], kKey, kKey));
    btnDoubleZero = makeKey(this, QStringLiteral("00"), tbsCurveOut, digitFace,
                            QRect(kKeyLeft[2], kKeyTop[3], kKey, kKey));
    // This loop must follow the creation of btnDigits[0], since it touches all ten entries.
    for (TouchKey* key : btnDigits)
        key->SetColorWhenDown(clBtnShadow);
    btnDoubleZero->SetColorWhenDown(clBtnShadow);
    btnBackspace = makeKey(this, QStringLiteral("Backspace"), tbsCurveIn, core::toQColor(6316236),
                           QRect(kRightLeft, kKeyTop[0], kRightWidth, kKey));
    btnOK = new GlossyButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(kRightLeft, kKeyTop[1], kRightWidth, 107);
    btnCancel = makeKey(this, QStringLiteral("Cancel"), tbsFlat, core::toQColor(196),
                        QRect(kRightLeft, kKeyTop[3], kRightWidth, kKey));
    btnCancel->SetFontColor(Qt::white);
    btnEmployeeCard = makeKey(this, QStringLiteral("Employee Card"), tbsCurveOut, digitFace,
                              QRect(12, kTitle + 308, 298, kKey));
    btnEmployeeCard->hide();

    labFingerprintMessage = new QLabel(QStringLiteral("Fingerprint Login is Active"), this);
    // Where Cancel would be, and a little below it: the longest message takes three lines.
    labFingerprintMessage->setGeometry(kRightLeft, kKeyTop[3], kRightWidth, kKey + 6);
    labFingerprintMessage->setAlignment(Qt::AlignCenter);
    labFingerprintMessage->setWordWrap(true);
    labFingerprintMessage->setFont(ui::ArialFont(12, true));
    labFingerprintMessage->setStyleSheet(QStringLiteral("color: white"));
    labFingerprintMessage->hide();

    // Below the keys, and below the visible area unless the card button shows: a keyboard-wedge reader
    // types into it.
    edCardNumber = new QLineEdit(this);
    edCardNumber->setGeometry(12, kTitle + 366, 298, 28);
    // Key presses reaching the edit go through eventFilter, so the pad handles them before the
    // edit types them.
    edCardNumber->installEventFilter(this);
    edPassword = new QLineEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->hide();

    TimerScan = new QTimer(this);
    TimerScan->setSingleShot(true);
    // While this single-shot timer runs, a card read is taken to be in progress. During that time
    // typed digits and Enter are not taken as keys, and the edit is not overwritten.
    TimerScan->setInterval(500);

    for (TouchKey* key : btnDigits)
        connect(key, &TouchKey::clicked, this, [this, key] { AddADigit(key->Caption()); });
    connect(btnDoubleZero, &TouchKey::clicked, this, [this] { AddADigit(btnDoubleZero->Caption()); });
    connect(btnClear, &TouchKey::clicked, this, &Numberpad::btnClearClick);
    connect(btnBackspace, &TouchKey::clicked, this, &Numberpad::btnBackspaceClick);
    connect(btnOK, &QAbstractButton::clicked, this, &Numberpad::btnOKClick);
    connect(btnCancel, &TouchKey::clicked, this, &Numberpad::btnCancelClick);
    connect(btnEmployeeCard, &TouchKey::clicked, this, &Numberpad::btnEmployeeCardClick);
    // A read is parsed as the edit's text changes, and again when editing finishes.
    connect(edCardNumber, &QLineEdit::textChanged, this, &Numberpad::NumberIsOK);
    connect(edCardNumber, &QLineEdit::editingFinished, this, &Numberpad::NumberIsOK);
    connect(edPassword, &QLineEdit::textChanged, this, &Numberpad::edPasswordChange);
}

Numberpad::~Numberpad() {
    StopFingerprints();
}

bool Numberpad::SetUp(int value, const QString& caption, int pinMode, bool allowCard) {
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // Only the number mode shows a starting value, and zero starts empty.
    if (pinMode == kNumberMode && value != 0)
        SetKeyedValue(QString::number(value));
    // The edit follows the value, and a PIN must not show in it where the card button leaves it visible.
    edCardNumber->setEchoMode(pinMode > kNumberMode ? QLineEdit::Password : QLineEdit::Normal);
    EmployeeCardReader& reader = CurrentEmployeeCardReader();
    reader.SetPINMode(pinMode);
    if (pinMode > kNumberMode) {
        // PIN modes need at least one staff member. With none, SetUp warns and fails, so Execute
        // returns false without showing the pad.
        if (StaffTotal(services::DataModuleMain->GetDataConnection()) == 0) {
            ui::BigMessageDlg(
                parentWidget(),
                QStringLiteral("Staff members need to be setup first using the Backhall program"),
                ui::bmError);
            return false;
        }
        FPINMode = pinMode;
        // With Cancel hidden, FormCloseQuery allows no close except an accepted PIN.
        btnCancel->hide();
        if (pinMode == kSignInMode) {
            services::DataModuleMain->ClearUserLogin();
            FStaffCode.clear();
        } else {
            labDisplay->setText(QStringLiteral("Manager PIN"));
        }
        ScanForFingerprints();
        // The fingerprint message takes Cancel's place only when capture started.
        labFingerprintMessage->setVisible(FFingerprintRunning);
    }

    reader.LoadCCWorkstationSettings();
    const bool cardButton = reader.UseCardReaderForEmployeeCards() && allowCard;
    setFixedHeight(cardButton ? kHeightWithCardButton : kHeight);
    btnEmployeeCard->setVisible(cardButton);

    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // The title is compared after any caption was applied, so a caller's caption chooses
        // placement and guest mode. The check-number pad sits 50 pixels in from the top-right
        // corner; every other pad is centred.
        if (windowTitle() == QLatin1String("Enter Check Number"))
            move(area.left() + area.width() - width() - 50, area.top() + 50);
        else
            move(area.center() - rect().center());
    }
    FGuestMode = windowTitle() == QLatin1String("Enter Number of Guests");
    return true;
}

void Numberpad::SetValue(const QString& value) {
    FValue = value;
    labDisplay->setText(DisplayText(FValue, FPINMode));
}

void Numberpad::SetKeyedValue(const QString& value) {
    SetValue(value);
    // During a card scan the edit keeps the reader's characters and only the display follows. The
    // signal blocker stops NumberIsOK from parsing text the pad wrote itself.
    if (TimerScan->isActive())
        return;
    const QSignalBlocker quiet(edCardNumber);
    edCardNumber->setText(value);
}

void Numberpad::AddADigit(const QString& key) {
    // A short pause after each key: a bouncing touch screen must not enter a digit twice.
    QThread::msleep(100);
    // MayAddKey judges whether another key fits the current value in this mode. A refused key
    // beeps and leaves the value unchanged. The check runs once even for "00", which adds two
    // characters.
    if (!MayAddKey(FValue, FPINMode, FGuestMode)) {
        QApplication::beep();
        return;
    }
    SetKeyedValue(FValue + key);
}

void Numberpad::btnClearClick() {
    SetKeyedValue(QString());
}

void Numberpad::btnBackspaceClick() {
    // An empty value is chopped by 0, so Backspace on an empty display is a no-op.
    SetKeyedValue(FValue.chopped(FValue.isEmpty() ? 0 : 1));
}

void Numberpad::btnOKClick() {
    FOKPressed = true;
    accept();
}

void Numberpad::btnCancelClick() {
    FOKPressed = false;
    reject();
}

void Numberpad::btnEmployeeCardClick() {
    EmployeeCardReader& reader = CurrentEmployeeCardReader();
    bool scanned = false;
    // When the scan ends in a handled error, Guarded returns false and the pad stays as it was.
    if (!ui::Guarded(QStringLiteral("staff"), [&] { scanned = reader.ScanEmployeeCard(true); }))
        return;
    if (scanned) {
        FOKPressed = true;
        SetValue(reader.Value());
        // Setting the password edit runs edPasswordChange, which hands the scan code back to the
        // reader and starts TimerScan. accept() still passes through FormCloseQuery, so a PIN mode
        // checks the scanned value.
        edPassword->setText(reader.ScanCode());
        accept();
        return;
    }
    SetKeyedValue(QString());
    // The pad is disabled while the message shows, so no key reaches it then.
    setEnabled(false);
    ui::BigMessageDlg(this, reader.ResponseMessage(), ui::bmError);
    setEnabled(true);
}

bool Numberpad::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_Delete:
        btnClearClick();
        return true;
    case Qt::Key_Backspace:
        btnBackspaceClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A card reader may end its track with Enter: it must not press OK before the track is read.
        if (!TimerScan->isActive())
            btnOKClick();
        return true;
    case Qt::Key_Escape:
        btnCancelClick();
        return true;
    default:
        return false;
    }
}

bool Numberpad::FormKeyPress(const QString& text) {
    // The result is true only when every character was taken as a digit, and false for empty text.
    // On false, eventFilter lets the edit receive the key as well, so track characters also reach
    // the edit.
    bool allTaken = !text.isEmpty();
    for (const QChar c : text) {
        // The check c.unicode() < 128 limits digits to ASCII. While a scan runs, digits fall
        // through to become part of the scan code.
        if (c.isDigit() && c.unicode() < 128 && !TimerScan->isActive()) {
            AddADigit(QString(c));
            continue;
        }
        allTaken = false;
        // ";" starts a track only in PIN modes. Until the timer ends, characters other than the
        // ";" and "?" delimiters extend the reader's scan code. For example, ";1234?" clears the
        // edit, starts the timer and adds "1234".
        if (FPINMode > kNumberMode && c == QLatin1Char(';')) {
            if (!TimerScan->isActive()) {
                // A track starts: what the edit held before is not part of the card.
                edCardNumber->clear();
                TimerScan->start();
            }
        } else if (TimerScan->isActive() && c != QLatin1Char(';') && c != QLatin1Char('?')) {
            EmployeeCardReader& reader = CurrentEmployeeCardReader();
            reader.SetScanCode(reader.ScanCode() + c);
        }
    }
    return allTaken;
}

bool Numberpad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edCardNumber && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key handled here is consumed; any other key reaches the edit as usual.
        if (FormKeyDown(key->key()) || FormKeyPress(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Numberpad::keyPressEvent(QKeyEvent* event) {
    // The base handler is never called, so Escape and Enter act only through FormKeyDown.
    if (!FormKeyDown(event->key()))
        FormKeyPress(event->text());
}

void Numberpad::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // When employee cards go through the card reader, the edit is not given focus.
    if (!CurrentEmployeeCardReader().UseCardReaderForEmployeeCards())
        edCardNumber->setFocus();
}

void Numberpad::NumberIsOK() {
    const std::optional<CardNumber> card = ReadCardNumber(edCardNumber->text());
    // Text that ReadCardNumber does not take changes nothing.
    if (!card)
        return;
    FScanned = card->Scanned;
    FLastCardNumber = card->Number;
    SetValue(card->Number);
    // A scanned card with a number presses OK at once, while a typed number waits for OK.
    if (FScanned && !FValue.isEmpty())
        btnOKClick();
}

void Numberpad::edPasswordChange() {
    CurrentEmployeeCardReader().SetScanCode(edPassword->text());
    // The timer starts only when idle, so each change does not push its end back.
    if (!TimerScan->isActive())
        TimerScan->start();
}

void Numberpad::done(int result) {
    // Every close passes here, whether OK, Cancel, Escape or a scan. A refused close leaves the
    // pad open. Capture stops only after the close is allowed, so it keeps running through PIN
    // retries.
    if (!FormCloseQuery())
        return;
    StopFingerprints();
    QDialog::done(result);
}

bool Numberpad::FormCloseQuery() {
    // In PIN modes, an OK close needs a non-empty value that CheckPIN accepts. Any other close is
    // allowed only while Cancel shows, which means only in the number mode.
    if (FOKPressed && FPINMode > kNumberMode)
        return !FValue.isEmpty() && CheckPIN();
    return !btnCancel->isHidden();
}

bool Numberpad::CheckPIN() {
    // A handled database error keeps the pad open with its value. A refused PIN shows a message,
    // clears the value, staff code and edit, and restarts fingerprint capture if it had stopped.
    bool accepted = false;
    if (!ui::Guarded(QStringLiteral("staff"), [&] {
            accepted = touch::CheckPIN(*services::DataModuleMain, FPINMode, FStaffCode, FValue);
        }))
        return false;
    if (accepted)
        return true;
    ui::BigMessageDlg(this, QStringLiteral("Access Denied"), ui::bmError);
    SetValue(QString());
    FStaffCode.clear();
    edCardNumber->clear();
    if (!FFingerprintRunning)
        ScanForFingerprints();
    return false;
}

void Numberpad::ScanForFingerprints() {
    // The flag is cleared first so a failed StartCapture leaves it false. The callbacks refer to
    // this pad, which StopFingerprints detaches from on close and on destruction.
    FFingerprintRunning = false;
    FingerprintReader::Events events;
    events.SampleCaptured = [this](const QByteArray& sample) { FingerprintCaptured(sample); };
    events.ReaderConnected = [this] {
        ShowFingerprintMessage(QStringLiteral("Fingerprint scanning is active"));
    };
    events.ReaderDisconnected = [this] {
        ShowFingerprintMessage(QStringLiteral("Fingerprint scanning is not active!"));
    };
    FFingerprintRunning = CurrentFingerprintReader().StartCapture(std::move(events));
}

void Numberpad::FingerprintCaptured(const QByteArray& sample) {
    // Samples are ignored while capture is off or while one is being checked, so a sample arriving
    // during the check is not handled twice. The scope guard clears the flag on every exit,
    // including an exception.
    if (!FFingerprintRunning || FCheckingFingerprint)
        return;
    FCheckingFingerprint = true;
    const auto checked = qScopeGuard([this] { FCheckingFingerprint = false; });
    ui::Guarded(QStringLiteral("staff"), [&] {
        services::DataModule& dm = *services::DataModuleMain;
        FingerprintSignIn signIn(CurrentFingerprintReader(), dm.GetDataConnection(), dm.Clock());
        const FingerprintResult result = signIn.HandleSample(sample, dm.UserID());
        switch (result.outcome) {
        case FingerprintOutcome::PoorQuality:
            ShowFingerprintMessage(QStringLiteral("Quality of the fingerprint sample was poor. Try again."));
            labFingerprintMessage->setStyleSheet(QStringLiteral("color: red"));
            break;
        case FingerprintOutcome::NoMatch:
            QApplication::beep();
            ShowFingerprintMessage(QStringLiteral("Fingerprint not valid!"));
            // A miss restarts capture for the next finger.
            ScanForFingerprints();
            break;
        case FingerprintOutcome::Matched:
            FingerprintMatched(result.staffCode);
            break;
        }
    });
}

// Only the text changes: a message keeps the colour of the one before it.
void Numberpad::ShowFingerprintMessage(const QString& text) {
    labFingerprintMessage->setText(text);
}

void Numberpad::FingerprintMatched(const QString& staffCode) {
    FStaffCode = staffCode;
    // The value becomes the sign-in token and FStaffCode the matched code. accept() then runs
    // FormCloseQuery, which passes both to CheckPIN.
    SetValue(services::kFingerprintSignInToken);
    FOKPressed = true;
    accept();
}

void Numberpad::StopFingerprints() {
    // The guard ensures the reader is stopped at most once, whether from done() or the destructor.
    if (!FFingerprintRunning)
        return;
    FFingerprintRunning = false;
    CurrentFingerprintReader().StopCapture();
}

bool Numberpad::Execute(QWidget* owner, int& value, const QString& caption, int pinMode, bool allowCard) {
    Numberpad pad(owner);
    if (!pad.SetUp(value, caption, pinMode, allowCard))
        return false;
    pad.exec();
    if (!pad.OKPressed())
        return false;
    // Only the number mode returns a number. An empty value gives 0, and toInt also gives 0 for
    // text it cannot convert, such as a value beyond int range.
    value = pinMode == kNumberMode && !pad.Value().isEmpty() ? pad.Value().toInt() : 0;
    return true;
}

} // namespace touch
