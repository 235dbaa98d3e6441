#pragma once

#include <QGraphicsPixmapItem>
#include <QImage>

namespace anim {
class Node;
}

namespace orvu {

// A bitmap drawn from a sheet symbol: its own transparent pixels, the symbol's artwork drawn
// from its origin rightwards and downwards at the scale, and the symbol's alpha.
class OrvuSpriteBitmap : public QGraphicsPixmapItem {
public:
    // Size: the symbol's times the scales when width and height are 0, else as given; with
    // constrain fractional sizes are cut, without they are rounded up. Empty without a source
    // or below one pixel.
    explicit OrvuSpriteBitmap(const anim::Node* source = nullptr, double scaleX = 1, double scaleY = 1, double width = 0,
                              double height = 0, bool constrain = true, QGraphicsItem* parent = nullptr);

    const QImage& image() const { return image_; }
    bool isEmpty() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Lets the pixels go; the bitmap shows nothing afterwards.
    void dispose();

private:
    QImage image_;
};

}  // namespace orvu
