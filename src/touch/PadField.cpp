#include "touch/PadField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace touch {

PadField::PadField(QWidget* edit, FieldStore store) : QObject(edit), m_edit(edit), m_store(std::move(store)) {
    edit->installEventFilter(this);
}

PadField* PadField::Bind(QLineEdit* edit, FieldStore store) {
    auto* field = new PadField(edit, std::move(store));
    connect(edit, &QLineEdit::textChanged, field, [field](const QString& text) {
        if (field->m_store)
            field->m_store(text);
    });
    return field;
}

PadField* PadField::Bind(QPlainTextEdit* edit, FieldStore store) {
    auto* field = new PadField(edit, std::move(store));
    edit->setTabChangesFocus(true);
    // Taps land on the viewport of a multi-line edit.
    edit->viewport()->installEventFilter(field);
    connect(edit, &QPlainTextEdit::textChanged, field, [field, edit] {
        if (field->m_store)
            field->m_store(edit->toPlainText());
    });
    return field;
}

QString PadField::Text() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_edit))
        return line->text();
    return static_cast<QPlainTextEdit*>(m_edit)->toPlainText();
}

void PadField::SetText(const QString& text) {
    if (Text() == text)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(m_edit))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(m_edit)->setPlainText(text);
}

void PadField::PadOpening() {
    m_padOpen = true;
    // The keys come back to the edit as the pad closes. Its window may never have had them before (no window
    // manager activates it, a tap does not), so no deactivation has told this yet.
    m_heldFocus = true;
    m_normalPalette = m_edit->palette();
    QPalette highlighted = m_normalPalette;
    highlighted.setColor(QPalette::Base, m_normalPalette.color(QPalette::Highlight));
    highlighted.setColor(QPalette::Text, Qt::white);
    m_edit->setPalette(highlighted);
}

void PadField::PadClosed() {
    m_padOpen = false;
    m_edit->setPalette(m_normalPalette);
}

void PadField::Enter() {
    if (m_onEntry)
        m_onEntry();
}

bool PadField::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        if (watched == m_edit)
            m_heldFocus = m_edit->window()->focusWidget() == m_edit;
        break;
    case QEvent::FocusIn:
        if (watched == m_edit && !m_padOpen) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool focusReturns =
                reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && m_heldFocus);
            if (!focusReturns)
                Enter();
        }
        break;
    case QEvent::MouseButtonRelease:
        // A tap on the edit that already has the focus (the tap that gave it the focus has entered it). The
        // window's focus widget is asked, not hasFocus(): without a window manager a tap does not make the
        // window active, and the pad must open all the same.
        if (!m_padOpen && m_edit->window()->focusWidget() == m_edit &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Enter();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PostFocusMove(QWidget* edit, bool forward) {
    QMetaObject::invokeMethod(
        edit,
        [edit, forward] {
            QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                          forward ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::sendEvent(edit, &tab);
        },
        Qt::QueuedConnection);
}

} // namespace touch
