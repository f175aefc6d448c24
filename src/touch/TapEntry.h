#pragma once

#include <QObject>

class QWidget;

namespace touch {

// Whether an edit was entered last by a tap on it, rather than by the pads' Next, a Tab or the program:
// some dialogs open an edit's pad only when it is tapped. Made after the edit's PadField binding, it sees
// each entry before the binding opens the pad. It is the edit's child and ends with it.
class TapEntry : public QObject {
    Q_OBJECT
public:
    static TapEntry* Watch(QWidget* edit);

    bool Tapped() const { return m_tapped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TapEntry(QWidget* edit);

    bool m_tapped = false;
};

} // namespace touch
