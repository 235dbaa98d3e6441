#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// One status tile: a picture of the graphics sheet above its label, with a dark shade when
// it is the status chosen on screen and a light frame when it is the child's saved status.
// A tap on an enabled tile emits tapped().
class AttendanceStatusItem : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceStatusItem(QWidget* parent = nullptr);

    void setIcon(const QString& name);
    void setText(const QString& text);
    void setSelected(bool selected);
    void setCurrent(bool current);
    bool isSelected() const { return selected_; }
    bool isCurrent() const { return current_; }

    QLabel* picture() const { return picture_; }
    // The size with the picture drawn whole, whatever it is shrunk to now.
    QSize sizeHint() const override;
    QLabel* label() const { return label_; }

    // The shade: black at this opacity; the frame: this colour and width in screen pixels.
    static constexpr double SHADE_ALPHA = 0.4;
    static constexpr quint32 FRAME_COLOUR = 0xD7F0F7;
    static constexpr int FRAME_WIDTH = 10;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void fitPicture();

    QPixmap icon_;
    QLabel* picture_;
    QLabel* label_;
    bool selected_ = false;
    bool current_ = false;
};
