#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

// Shows one bitmap fitted into the view (enlarged or reduced), optionally turned by its
// rotation. The bitmap is drawn through the painter's transform: no scaled copy is made.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(const QImage& bitmap = QImage(), QWidget* parent = nullptr);

    const QImage& photo() const { return photo_; }
    // Fits the bitmap by its bounds turned by `rotation`; the bitmap is drawn turned only when
    // allowTurn. Kept for later resizes of the view. Nothing happens without a bitmap.
    void fit(int rotation = 0, bool allowTurn = false);
    // Shows another bitmap (the previous one's pixels are let go), fitted without rotation.
    void update(const QImage& bitmap);
    void cleanUp();

    // Where the bitmap is seen now, in the view's coordinates; empty without a bitmap.
    QRectF visibleRect() const;
    int drawnRotation() const { return drawnRotation_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage photo_;
    int rotation_ = 0;
    bool allowTurn_ = false;
    bool fitted_ = false;
    double scale_ = 0;
    QPointF topLeft_;
    int drawnRotation_ = 0;
};

class QLabel;

// A picture with its caption under it: the picture fitted into the room the caption leaves,
// the caption in white, centred and wrapped. A caption that is empty or the text "null" is
// not shown.
class PictureViewDesc : public QWidget {
    Q_OBJECT
public:
    PictureViewDesc(const QImage& bitmap, const QString& description, QWidget* parent = nullptr);

    PictureView* picture() const { return picture_; }
    QLabel* caption() const { return caption_; }  // null without a caption
    void cleanUp();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    PictureView* picture_;
    QLabel* caption_ = nullptr;
};
