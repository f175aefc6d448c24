#pragma once

#include "core/Colors.h"

#include <QAbstractButton>

// The rounded buttons of the station's dialogs. Their colours are set by SetComponentStyles (see
// ComponentStyles.h) from each control's Tag.
namespace ui {

// How a smooth button paints itself; colours are stored colour values ($00BBGGRR).
struct RoundedButtonLook {
    core::StoredColor Color = 0xE0E0E0;
    core::StoredColor ColorDown = 0xFBCD82;     // a toggle button that is down
    core::StoredColor ColorDisabled = 0x919191; // a toggle button that is disabled
    core::StoredColor BevelColor = 0x808080;
    core::StoredColor BevelColorDown = 0x808080;
    core::StoredColor BevelColorDisabled = 0x808080;
    core::StoredColor BorderColor = 0x808080; // the outer edge of a toggle button
    core::StoredColor FocusColor = 0x000000;
    int BevelWidth = 2;
    int GlowPercentage = 30; // how far down the light top of the button reaches
    bool ShowFocus = true;
};

// The smooth touch button: a rounded, softly lit key with a centred caption.
class RoundedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RoundedButton(QWidget* parent = nullptr) : RoundedButton(QString(), parent) {}
    explicit RoundedButton(const QString& caption, QWidget* parent = nullptr);

    const RoundedButtonLook& Look() const { return m_look; }
    void SetLook(const RoundedButtonLook& look);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual bool paintsDown() const { return isDown(); }

    RoundedButtonLook m_look;
};

// The smooth toggle button: stays down while checked. With AutoToggle off a tap only clicks, and the program
// sets the button down itself.
class RoundedToggleButton : public RoundedButton {
    Q_OBJECT
public:
    explicit RoundedToggleButton(QWidget* parent = nullptr) : RoundedToggleButton(QString(), parent) {}
    explicit RoundedToggleButton(const QString& caption, QWidget* parent = nullptr);

    bool AutoToggle() const { return m_autoToggle; }
    void SetAutoToggle(bool on) { m_autoToggle = on; }

protected:
    void nextCheckState() override;
    bool paintsDown() const override { return isDown() || isChecked(); }

private:
    bool m_autoToggle = true;
};

} // namespace ui
