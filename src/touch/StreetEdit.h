#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

class QTimer;

namespace touch {

// An edit that completes an address typed as a house number, a blank and the beginning of a street name:
// when the street directory has a street of that beginning whose numbers hold the house number, the edit
// shows the whole name with the part not typed selected. Completion is off until DoStreetLookup is set and a
// lookup is given; no screen of the station switches it on, so it behaves as a plain edit.
class StreetEdit : public QLineEdit {
    Q_OBJECT
public:
    // The first street whose upper-cased name begins with streetStart and whose numbers hold houseNumber,
    // in the postal code when that is not empty. May throw (a database error).
    using StreetLookup = std::function<std::optional<QString>(const QString& streetStart,
                                                              const QString& postalCode, int houseNumber)>;

    explicit StreetEdit(QWidget* parent = nullptr);

    bool DoStreetLookup() const { return FDoStreetLookup; }
    void SetDoStreetLookup(bool on) { FDoStreetLookup = on; }
    const StreetLookup& LookupQuery() const { return FLookupQuery; }
    void SetLookupQuery(StreetLookup lookup) { FLookupQuery = std::move(lookup); }
    // Write the found street into the edit (otherwise only FoundStreet tells).
    bool ShowMatchText() const { return FShowMatchText; }
    void SetShowMatchText(bool on) { FShowMatchText = on; }
    bool FoundStreet() const { return FFoundStreet; }
    void SetFoundStreet(bool found) { FFoundStreet = found; }

    // One lookup of the text as it stands, in the postal code when it is not empty. Nothing happens without
    // a blank after the first character or without a lookup; a text whose house number or street is empty
    // finds no street.
    void PerformFindStreet(const QString& postalCode);
    // A key released in the edit, also one the on-screen keyboard typed: a key that may change the text
    // starts a lookup a moment later. With ShowMatchText on, Backspace and Delete never complete again.
    void KeyUp(int key);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void OnEditTimerEvent();

    StreetLookup FLookupQuery;
    bool FFoundStreet = false;
    bool FDoStreetLookup = false;
    QTimer* FTimer;
    QString FLastValue;
    bool FShowMatchText = false;
};

} // namespace touch
