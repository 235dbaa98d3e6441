#pragma once

#include <QWidget>

class QHBoxLayout;

// A panel filled with one colour; its content row centres what it holds both ways.
class ColouredBox : public QWidget {
    Q_OBJECT
public:
    explicit ColouredBox(quint32 colour = 0xE9E9E9, QWidget* parent = nullptr);

    QHBoxLayout* container() const { return container_; }
    void addUI(QWidget* element);
    quint32 colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QHBoxLayout* container_;
    quint32 colour_;
};

// A letterbox frame: shows the whole picture, smoothed, aspect ratio kept, centred in the
// frame; the rest of the frame stays transparent.
class ImageItemContainer : public QWidget {
    Q_OBJECT
public:
    explicit ImageItemContainer(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    const QPixmap& image() const { return image_; }
    // Where the picture is drawn in the frame now.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap image_;
};
