#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <functional>

class ElidedLabel;
class QLabel;

// A square tile of a picture above a name (a person, a group of people): the picture
// letter-boxed in 80% of the tile's width and 65% of its height, the name centred under it on
// at most `maxLines` lines at its design size, made smaller (to 60% of it at least) until the
// lines fit the room the picture leaves, and cut off only below that. A selected tile shows
// its selection colour, laid over white, behind both; every tile has a one-pixel black border.
// A tap calls onTap; the tile never changes its own mark.
class PictureTile : public QWidget {
    Q_OBJECT
public:
    PictureTile(const QString& name, double nameDesignSize, int maxLines, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    QLabel* pictureLabel() const { return picture_; }
    ElidedLabel* nameLabel() const { return name_; }

    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    // The colour of the mark; its alpha is its opacity over the white ground.
    void setSelectionColour(const QColor& colour);
    // What is painted behind the picture and the name now.
    QColor groundColour() const;

    std::function<void()> onTap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layOut();
    void showPicture();

    QLabel* picture_;
    ElidedLabel* name_;
    QPixmap source_;
    double nameSize_;
    int maxLines_;
    bool selected_ = false;
    QColor mark_{0xDD, 0xDD, 0xDD};
};
