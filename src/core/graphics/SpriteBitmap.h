#pragma once

#include <QPixmap>
#include <QSize>

class AssetSymbol;

// The bitmap of one symbol of the graphics sheet drawn at one scale: transparent where the
// symbol draws nothing, with the symbol's opacity (to be applied when it is shown).
class SpriteBitmap {
public:
    SpriteBitmap() = default;
    // Draws the symbol scaled by the factor into a buffer of its size times the factor, cut
    // to whole pixels. A missing symbol or a zero-pixel size gives an empty bitmap.
    SpriteBitmap(const AssetSymbol* symbol, double scale);

    const QPixmap& pixmap() const { return pixmap_; }
    QImage toImage() const { return pixmap_.toImage(); }
    double opacity() const { return opacity_; }
    int width() const { return pixmap_.width(); }
    int height() const { return pixmap_.height(); }
    QSize size() const { return pixmap_.size(); }
    bool isNull() const { return pixmap_.isNull(); }
    const QString& name() const { return name_; }

private:
    QPixmap pixmap_;
    double opacity_ = 1.0;
    QString name_;
};

// The two states of an image button: name_up (normal) and name_down (pressed).
struct ButtonAsset {
    SpriteBitmap up;
    SpriteBitmap down;  // empty when the sheet lacks the pressed state
};
