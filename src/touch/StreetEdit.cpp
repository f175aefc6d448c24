/*
 * A line edit that looks up the street while the user types a house number and a street. Each key
 * release that changes the text restarts a 10 ms single-shot timer, and its timeout runs the
 * lookup once through a guard. The lookup splits the text at its first blank and passes the
 * street, a postal code and the house number to FLookupQuery. It records whether anything was
 * found and, when FShowMatchText is set, completes the text and selects the added part.
 */
#include "touch/StreetEdit.h"

#include "services/PhoneFields.h"
#include "ui/ActionGuard.h"

#include <QKeyEvent>
#include <QTimer>

namespace touch {
namespace {

// House numbers longer than this cannot be real; capped, they still become a number that no range holds.
constexpr int kLongestHouseNumber = 9;

bool MayChangeText(int key) {
    // Backspace, Delete, or any key from space to ÿ; arrows, Shift and the like start no lookup.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete ||
           (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis);
}

int HouseNumberOf(const QString& digits) {
    // More than 9 digits could overflow toInt, which then gives 0; 999999999 is used instead.
    return digits.size() > kLongestHouseNumber ? 999999999 : digits.toInt();
}

} // namespace

StreetEdit::StreetEdit(QWidget* parent) : QLineEdit(parent), FTimer(new QTimer(this)) {
    FTimer->setSingleShot(true);
    FTimer->setInterval(10);
    connect(FTimer, &QTimer::timeout, this, &StreetEdit::OnEditTimerEvent);
}

void StreetEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    KeyUp(event->key());
}

void StreetEdit::KeyUp(int key) {
    if (text() == FLastValue || !MayChangeText(key))
        return;
    FTimer->stop();
    // With completion on, Backspace and Delete stop any pending lookup and start none, so erasing
    // a completed tail does not fill it in again.
    if (FShowMatchText && (key == Qt::Key_Backspace || key == Qt::Key_Delete))
        return;
    if (FDoStreetLookup && FLookupQuery)
        FTimer->start();
}

void StreetEdit::OnEditTimerEvent() {
    FTimer->stop();
    if (text() == FLastValue)
        return;
    // Typing gives no postal code: the street is looked up in every one.
    ui::Guarded(QStringLiteral("street directory"), [this] { PerformFindStreet(QString()); });
    // FLastValue is taken after the lookup, so the completed text counts as already seen.
    FLastValue = text();
}

void StreetEdit::PerformFindStreet(const QString& postalCode) {
    const QString typed = text();
    const qsizetype blank = typed.indexOf(QLatin1Char(' '));
    // A blank at position 0, or no blank at all, means there is no house number: nothing is looked
    // up and FFoundStreet keeps its value.
    if (blank < 1 || !FLookupQuery)
        return;
    const QString housePart = typed.left(blank).toUpper();
    const QString digits = services::KeepOnlyDigits(housePart);
    const QString street = typed.mid(blank + 1).toUpper();
    if (street.trimmed().isEmpty() || digits.isEmpty()) {
        FFoundStreet = false;
        return;
    }
    const std::optional<QString> found = FLookupQuery(street, postalCode, HouseNumberOf(digits));
    FFoundStreet = found.has_value();
    if (!found || !FShowMatchText)
        return;
    const int caret = cursorPosition();
    setText(housePart + QLatin1Char(' ') + *found);
    // The selection runs from the caret to the end: "12 MAI" completed to "12 MAIN ST" selects "N
    // ST", so the next key typed replaces it.
    setSelection(caret, static_cast<int>(text().size()) - caret);
}

} // namespace touch
