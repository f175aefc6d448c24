#pragma once

#include "core/Colors.h"

#include <QAbstractButton>
#include <QFrame>

// The station's panels and smooth touch buttons. Their colours are set by SetComponentStyles (see
// ComponentStyles.h) from each control's Tag.
namespace app {

// A panel: a frame filled with its palette's window colour, its text in the window-text colour.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
};

// How a smooth button paints itself; colours are stored colour values ($00BBGGRR).
struct TSmoothButtonLook {
    core::TColor Color = 0xE0E0E0;
    core::TColor ColorDown = 0xFBCD82;     // a toggle button that is down
    core::TColor ColorDisabled = 0x919191; // a toggle button that is disabled
    core::TColor BevelColor = 0x808080;
    core::TColor BevelColorDown = 0x808080;
    core::TColor BevelColorDisabled = 0x808080;
    core::TColor BorderColor = 0x808080; // the outer edge of a toggle button
    core::TColor FocusColor = 0x000000;
    int BevelWidth = 2;
    int GlowPercentage = 30; // how far down the light top of the button reaches
    bool ShowFocus = true;
};

// The smooth touch button: a rounded, softly lit key with a centred caption.
class TSmoothButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSmoothButton(QWidget* parent = nullptr) : TSmoothButton(QString(), parent) {}
    explicit TSmoothButton(const QString& caption, QWidget* parent = nullptr);

    const TSmoothButtonLook& Look() const { return m_look; }
    void SetLook(const TSmoothButtonLook& look);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual bool paintsDown() const { return isDown(); }

    TSmoothButtonLook m_look;
};

// The smooth toggle button: stays down while checked. With AutoToggle off a tap only clicks, and the program
// sets the button down itself.
class TSmoothToggleButton : public TSmoothButton {
    Q_OBJECT
public:
    explicit TSmoothToggleButton(QWidget* parent = nullptr) : TSmoothToggleButton(QString(), parent) {}
    explicit TSmoothToggleButton(const QString& caption, QWidget* parent = nullptr);

    bool AutoToggle() const { return m_autoToggle; }
    void SetAutoToggle(bool on) { m_autoToggle = on; }

protected:
    void nextCheckState() override;
    bool paintsDown() const override { return isDown() || isChecked(); }

private:
    bool m_autoToggle = true;
};

} // namespace app
