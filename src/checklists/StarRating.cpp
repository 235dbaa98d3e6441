/*
 * Shows a score as three star buttons with a coloured legend below, and reports taps by star
 * number. A tap changes nothing here: the owner hears starTapped and answers with setScore or
 * showScore. Every change of look goes through setScore, which redraws stars and legend from
 * score_ and the two picture names.
 */
#include "checklists/StarRating.h"

#include "checklists/ChecklistScores.h"
#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "checklists/ChecklistUi.h"
#include "view/ui/custom/base/Assets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

StarRating::StarRating(QWidget* parent, double starScale) : QWidget(parent), scale_(starScale)
{
    auto* box = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setObjectName(QStringLiteral("star%1").arg(i + 1));
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this, [this, i] { emit starTapped(i + 1); });
        stars_[i] = b;
        row->addWidget(b);
    }
    row->addStretch();
    box->addLayout(row);
    auto* legendRow = new QHBoxLayout;
    legendRow->addStretch();
    legendSquare_ = new QWidget(this);
    const int side = qMax(8, int(20 * ScreenManager::scale()));
    legendSquare_->setFixedSize(side, side);
    legendRow->addWidget(legendSquare_);
    legendText_ = ChecklistUi::caption(QString(), this);
    legendRow->addWidget(legendText_);
    legendRow->addStretch();
    box->addLayout(legendRow);
    // Comes last, since it uses the stars and both legend widgets, which must exist by then.
    setScore(0);
}

QAbstractButton* StarRating::star(int number) const { return number >= 1 && number <= 3 ? stars_[number - 1] : nullptr; }

void StarRating::setScore(int score)
{
    score_ = qBound(0, score, 3);
    for (int i = 0; i < 3; ++i) {
        // Score 2 fills indexes 0 and 1 and leaves index 2 empty.
        const QPixmap pic = Assets::bitmap(i < score_ ? filled_ : empty_, scale_ * ScreenManager::scale());
        stars_[i]->setIcon(QIcon(pic));
        // A pixmap's size is in device pixels, so it is divided by the ratio: 96 pixels at ratio 2
        // make an icon of 48.
        stars_[i]->setIconSize(pic.isNull() ? QSize(48, 48) : pic.size() / pic.devicePixelRatio());
        // Without a picture the button shows a text sign instead, hearts when the filled picture
        // is "Liked" and stars otherwise.
        if (pic.isNull())
            stars_[i]->setText(filled_ == QLatin1String("Liked")
                                   ? (i < score_ ? QStringLiteral("\u2665") : QStringLiteral("\u2661"))
                                   : (i < score_ ? QStringLiteral("\u2605") : QStringLiteral("\u2606")));
    }
    legendSquare_->setVisible(score_ > 0);
    legendSquare_->setStyleSheet(
        QStringLiteral("background: #%1;").arg(ChecklistScores::colour(score_), 6, 16, QLatin1Char('0')));
    legendText_->setText(score_ > 0 ? AppConfig::ui(ChecklistScores::legendKey(score_)) : QString());
}

void StarRating::showScore(int confirmed, std::optional<int> underWay)
{
    // A pending score of 0 counts as a save too, as only the presence of a value is tested. The
    // stars are enabled again by the next call without one.
    saving_ = underWay.has_value();
    setScore(underWay.value_or(confirmed));
    for (QAbstractButton* b : stars_)
        b->setEnabled(!saving_);
}

void StarRating::setPictures(const QString& empty, const QString& filled)
{
    empty_ = empty;
    filled_ = filled;
    // Applies the unchanged score again, so that the new pictures appear at once.
    setScore(score_);
}
