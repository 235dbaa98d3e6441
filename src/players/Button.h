#pragma once

#include <QGraphicsObject>
#include <QImage>

#include <memory>

namespace orvu {

class OrvuSpriteBitmap;

// A three-state bitmap button placed by its centre. While not selected, press shows down,
// release up, pointer over shows over and pointer out up; a press released over it is a tap
// (clicked). While selected it stays on over.
class Button : public QGraphicsObject {
    Q_OBJECT
public:
    enum class State { Up, Over, Down };

    // Each bitmap must hold pixels; build() gives nothing otherwise.
    static std::unique_ptr<Button> build(std::unique_ptr<OrvuSpriteBitmap> up, std::unique_ptr<OrvuSpriteBitmap> over,
                                         std::unique_ptr<OrvuSpriteBitmap> down, bool autoDispose = true);

    State shown() const { return shown_; }
    const QImage& shownImage() const;
    bool isCleaned() const { return cleaned_; }

    bool selected() const { return selected_; }
    void setSelected(bool selected);
    void setButtonEnabled(bool enabled);
    // New pixels for the three states; shows the new up state, also while selected.
    void change(std::unique_ptr<OrvuSpriteBitmap> up, std::unique_ptr<OrvuSpriteBitmap> over,
                std::unique_ptr<OrvuSpriteBitmap> down);
    // Lets the pixels and the pointer handling go; the button is not usable afterwards.
    void clean();

    double width() const { return images_[0].width(); }
    double height() const { return images_[0].height(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    Button(QImage up, QImage over, QImage down, bool autoDispose);
    void show(State state);

    QImage images_[3];
    State shown_ = State::Up;
    bool selected_ = false;
    bool autoDispose_;
    bool wasOnStage_ = false;
    bool cleaned_ = false;
};

}  // namespace orvu
