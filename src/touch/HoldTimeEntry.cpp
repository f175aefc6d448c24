/*
 * Adds a one-line note under the date and time picker. The constructor places a "Notes:" label and
 * a line edit in the extra strip the base class was asked to reserve, and a tap on the edit opens
 * the touch keyboard for it. Execute builds the form, runs it modally and writes back the picked
 * date and time and the typed note, but only after OK.
 */
#include "touch/HoldTimeEntry.h"

#include "services/DataModule.h"
#include "touch/PadField.h"
#include "touch/TapEntry.h"
#include "touch/TouchKeyboard.h"
#include "ui/ComponentStyles.h"

#include <QLabel>
#include <QLineEdit>

namespace touch {
namespace {

constexpr int kNoteHeight = 56;
constexpr int kNoteMaxLength = 60;

} // namespace

HoldTimeEntry::HoldTimeEntry(QWidget* owner) : DateTimeEntry(owner, kNoteHeight) {
    setWindowTitle(QStringLiteral("Hold Time"));
    QWidget* body = Body();
    // The base class was given kNoteHeight as extra height, so the note row sits in the bottom
    // kNoteHeight pixels of the body. For example, a body 300 high puts the row's top at 244.
    const int top = body->height() - kNoteHeight;
    labNotes = new QLabel(QStringLiteral("Notes:"), body);
    ui::SetTag(labNotes, 3);
    labNotes->setGeometry(12, top + 6, 80, 36);
    eNote = new QLineEdit(body);
    eNote->setMaxLength(kNoteMaxLength);
    eNote->setGeometry(96, top + 4, 660, 40);
    PadField* note = PadField::Bind(eNote);
    TapEntry* tap = TapEntry::Watch(eNote);
    // The keyboard opens only when the entry came from a tap, so focus reaching the edit in other
    // ways leaves it an ordinary edit. The keyboard keeps the same kNoteMaxLength limit as the
    // edit.
    note->SetOnEntry([this, note, tap] {
        if (tap->Tapped())
            TouchKeyboard::Execute(this, note, QStringLiteral("Enter Hold Notes"), kNoteMaxLength, false,
                                   false);
    });
    ui::SetComponentStyles(this);
}

QString HoldTimeEntry::OldDateTimePattern() const {
    return QStringLiteral("ddddd  h:nn am/pm   dddd");
}

QString HoldTimeEntry::ChangedDatePattern() const {
    return QStringLiteral("m/d/yyyyy  dddd");
}

bool HoldTimeEntry::Execute(QWidget* owner, core::ServerClock& clock, QDateTime& dateTime, bool hideOld,
                            QString& note) {
    HoldTimeEntry form(owner);
    form.SetOldDateTimeVisible(!hideOld);
    form.SetDateTime(PickerStart(dateTime, clock));
    form.exec();
    if (!form.OKPressed())
        return false;
    dateTime = form.DateTime();
    // The note is read from the edit after exec returns, while the form still lives on the stack
    // of this call.
    note = form.eNote->text();
    return true;
}

bool HoldTimeEntry::Execute(QWidget* owner, QDateTime& dateTime, bool hideOld, QString& note) {
    // Same as the other overload, using the main data module's clock.
    return Execute(owner, services::DataModuleMain->Clock(), dateTime, hideOld, note);
}
} // namespace touch
