/*
 * Shows a row of like marks and, where isQVApp() holds, share marks, with their counts. Two
 * buttons stand for the two like states and both raise likeTapped. A tap changes nothing here: the
 * marks follow only setLikes() and setShares().
 */
#include "likes/LikeShareMarks.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHBoxLayout>
#include <QLabel>

LikeShareMarks::LikeShareMarks(QWidget* parent)
    : QWidget(parent), like_(new ImageButton(QStringLiteral("Like_up"), this)),
      liked_(new ImageButton(QStringLiteral("Liked_up"), this)), likeCount_(countLabel())
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Ui::px(16));
    for (ImageButton* b : {like_, liked_}) {
        row->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, &LikeShareMarks::likeTapped);
    }
    // Starts as not liked; from here on setLikes() keeps exactly one of the two buttons shown.
    liked_->hide();
    row->addWidget(likeCount_);
    // Elsewhere shareCount_ stays unset, which is why setShares() tests it first.
    if (isQVApp()) {
        share_ = new ImageButton(QStringLiteral("ShareWithParent"), this);
        shareCount_ = countLabel();
        row->addWidget(share_);
        row->addWidget(shareCount_);
        connect(share_, &QAbstractButton::clicked, this, &LikeShareMarks::shareTapped);
    }
}

bool LikeShareMarks::isQVApp() { return !AppConfig::isPellan(); }

QLabel* LikeShareMarks::countLabel()
{
    auto* label = Ui::plainLabel({}, this);
    label->setFont(Ui::font(24));
    // The marks of all rows stand in columns, counts or not.
    label->setMinimumWidth(Ui::px(50));
    return label;
}

void LikeShareMarks::setLikes(bool liked, int likes)
{
    like_->setVisible(!liked);
    liked_->setVisible(liked);
    // A count of 3 shows "3", while zero or less shows an empty label that still keeps its width.
    likeCount_->setText(likes > 0 ? QString::number(likes) : QString());
}

void LikeShareMarks::setShares(int shares)
{
    if (shareCount_)
        shareCount_->setText(shares > 0 ? QString::number(shares) : QString());
}
