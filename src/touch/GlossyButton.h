#pragma once

#include <QAbstractButton>
#include <QColor>

namespace touch {

// The station's large rounded touch button (menu buttons, OK and Cancel of the dialogs): a glossy face in
// Color with a bevel rim and a bold centred caption. It never takes the focus; its colours are open to the
// touch colour scheme.
class GlossyButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor BevelColor READ BevelColor WRITE SetBevelColor)
    Q_PROPERTY(QColor CaptionColor READ CaptionColor WRITE SetCaptionColor)
    Q_PROPERTY(int GlowPercentage READ GlowPercentage WRITE SetGlowPercentage)
public:
    explicit GlossyButton(const QString& caption = QString(), QWidget* parent = nullptr);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    QColor BevelColor() const { return FBevelColor; }
    void SetBevelColor(const QColor& value);
    QColor CaptionColor() const { return FCaptionColor; }
    void SetCaptionColor(const QColor& value);
    // Strength of the light sheen over the upper half, 0 to 100.
    int GlowPercentage() const { return FGlowPercentage; }
    void SetGlowPercentage(int value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FColor = Qt::white;
    QColor FBevelColor{192, 192, 192};
    QColor FCaptionColor = Qt::black;
    int FGlowPercentage = 60;
};

} // namespace touch
