#pragma once

#include <QObject>
#include <QPalette>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace touch {

// Writes an edit's text into the column it stands for in the record a dialog holds in memory until its OK.
using FieldStore = std::function<void(const QString& text)>;

// An edit of a dialog that the code pad or the on-screen keyboard fills in place, and the column of the
// dialog's record behind it (none for a plain edit). Every change of the edit's text reaches the column at
// once. The binding is the edit's child and ends with it.
//
// It also decides when the edit's pad opens: when the user enters the edit (focus by tap, by the pads' Next
// and Previous, by code, or as the dialog opens) or taps it, but not while a pad for it is pending or open,
// and not when the focus merely comes back to it: as its own pad closes (whether or not the window had the
// keys before), or as its window takes the keys back from a message box or a popup while the focus was in
// the edit.
class PadField : public QObject {
    Q_OBJECT
public:
    static PadField* Bind(QLineEdit* edit, FieldStore store = {});
    // Multi-line edits give Tab to the focus chain, so the pads' focus moves work on them too.
    static PadField* Bind(QPlainTextEdit* edit, FieldStore store = {});

    QWidget* Edit() const { return m_edit; }
    QString Text() const;
    void SetText(const QString& text);

    // Called on each entry; the caller opens the edit's pad from it.
    void SetOnEntry(std::function<void()> openPad) { m_onEntry = std::move(openPad); }

    // A pad takes the field: highlighted, and entries ignored until PadClosed.
    void PadOpening();
    // The pad is gone: normal colours again; the focus coming back to the edit opens nothing.
    void PadClosed();
    bool PadOpen() const { return m_padOpen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PadField(QWidget* edit, FieldStore store);
    void Enter();

    QWidget* m_edit;
    FieldStore m_store;
    std::function<void()> m_onEntry;
    QPalette m_normalPalette;
    bool m_padOpen = false;
    // The edit had its window's focus when the window last lost the keys, or when its pad took it.
    bool m_heldFocus = false;
};

// Moves the focus of the edit's form on to the next field (or back to the previous one) once the events
// already queued have run, as a Tab (Shift+Tab) in the edit would; the form's own focus rules apply.
void PostFocusMove(QWidget* edit, bool forward);

} // namespace touch
