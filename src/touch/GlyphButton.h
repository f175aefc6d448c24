#pragma once

#include "touch/GlyphButtonGroup.h"
#include "touch/GlyphButtonTypes.h"
#include "touch/GlyphPainting.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace touch {

// A push button that paints itself completely: face, caption and a picture from a glyph strip. Keys of one
// parent with the same non-zero GroupIndex act as radio buttons (AllowAllUp lets the down one be released
// again); GroupIndex 0 keys are down only while pressed. Touch keys never take the focus.
class GlyphButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor ColorWhenDown READ ColorWhenDown WRITE SetColorWhenDown)
    Q_PROPERTY(QColor HotTrackColor READ HotTrackColor WRITE SetHotTrackColor)
    Q_PROPERTY(QColor LightColor READ LightColor WRITE SetLightColor)
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
public:
    explicit GlyphButton(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    virtual void SetCaption(const QString& value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }

    GlyphButtonStyle Style() const { return FStyle; }
    void SetStyle(GlyphButtonStyle value);
    GlyphLayout Layout() const { return FLayout; }
    void SetLayout(GlyphLayout value);
    CaptionAlignment Alignment() const { return FAlignment; }
    void SetAlignment(CaptionAlignment value);

    // Face colour; ColorWhenDown and HotTrackColor are not used while invalid.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    QColor ColorWhenDown() const { return FColorWhenDown; }
    void SetColorWhenDown(const QColor& value);
    QColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(const QColor& value);
    QColor LightColor() const { return FLightColor; }
    void SetLightColor(const QColor& value);
    QColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor& value);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // A strip of square pictures sets NumGlyphs to their count; a null image removes the glyph.
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);

    bool MouseIn() const { return FMouseIn; }
    // Everything the key would be drawn with now.
    GlyphPaintParams PaintParams() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    void DoMouseEnter();
    void DoMouseLeave();

private:
    // Runs a rule over this key and the other painted keys of its parent and shows the result.
    void ApplyToKeys(const std::function<void(std::vector<GlyphKeyState>&, std::size_t)>& rule);

    QString FCaption;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    GlyphButtonStyle FStyle = bsNormal;
    GlyphLayout FLayout = blGlyphLeft;
    CaptionAlignment FAlignment = taLeftJustify;
    QColor FColor = clBtnFace;
    QColor FColorWhenDown;
    QColor FHotTrackColor;
    QColor FLightColor = Qt::white;
    QColor FShadowColor = Qt::black;
    QColor FFontColor = Qt::black;
    bool FFlat = false;
    bool FWordWrap = false;
    QImage FGlyph;
    int FNumGlyphs = 0;
    bool FMouseIn = false;
    bool FClickArmed = false;
};

} // namespace touch
