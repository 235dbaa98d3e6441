#pragma once

#include <QScrollArea>
#include <QWidget>

class ElidedLabel;
class QLabel;
class SpriteButton;

// The pieces the app's popups share: the teal title bar, the bounded scrolling message and
// the black frame drawn over everything.

// 75 design px high, 0x33CCCC, a white one-line title; optionally the close image at the right.
class PopUpTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 COLOUR = 0x33CCCC;
    explicit PopUpTitleBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    ElidedLabel* titleLabel() const { return title_; }
    // Shows the image "Close_up" at the right; its taps arrive on the returned button.
    SpriteButton* addCloseImage();
    SpriteButton* closeImage() const { return close_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ElidedLabel* title_;
    SpriteButton* close_ = nullptr;
};

// Plain text, wrapped and centred, in a touch-scrolled area whose height follows the text
// between a lowest and a highest height.
class PopUpMessage : public QScrollArea {
    Q_OBJECT
public:
    PopUpMessage(double designSize, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    QLabel* label() const { return label_; }
    // Heights in pixels; max 0: no upper bound.
    void setHeightBounds(int minimum, int maximum);
    // Fits the area's height to the text at the given width; a scroll bar only for text that
    // does not fit.
    void fitTo(int width);

private:
    QLabel* label_;
    int min_ = 0;
    int max_ = 0;
};

// The 2-pixel black frame over a popup; it takes no taps.
class PopUpBorder : public QWidget {
    Q_OBJECT
public:
    explicit PopUpBorder(QWidget* popup);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
