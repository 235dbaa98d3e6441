#pragma once

#include <QWidget>

class ImageButton;
class QLabel;

// The parents' likes and shares of one picture or video, in a row: the like mark ("Like_up",
// or "Liked_up" for an item liked) with its count and, outside the Pellan edition, the share
// mark ("ShareWithParent") with its count; a count shows only above 0. A tap on a mark emits
// likeTapped or shareTapped; the marks and counts change only through setLikes and setShares.
class LikeShareMarks : public QWidget {
    Q_OBJECT
public:
    explicit LikeShareMarks(QWidget* parent = nullptr);

    void setLikes(bool liked, int likes);
    void setShares(int shares);
    // The share mark and count exist only outside the Pellan edition.
    static bool isQVApp();

    ImageButton* likeButton() const { return like_; }
    ImageButton* likedButton() const { return liked_; }
    QLabel* likeCount() const { return likeCount_; }
    ImageButton* shareButton() const { return share_; }  // null in the Pellan edition
    QLabel* shareCount() const { return shareCount_; }   // null in the Pellan edition

signals:
    void likeTapped();
    void shareTapped();

private:
    QLabel* countLabel();

    ImageButton* like_;
    ImageButton* liked_;
    QLabel* likeCount_;
    ImageButton* share_ = nullptr;
    QLabel* shareCount_ = nullptr;
};
