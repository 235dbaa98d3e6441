/*
 * Lays out the common part of a rating screen and turns taps into calls that the subclass answers.
 * The constructor builds the band, the child and the sound button; a subclass that rates one item
 * at a time then calls addSteppingRow for the arrows, the text and the stars. Taps on the watched
 * text arrive through the event filter and open the card, which back() closes before the state
 * changes.
 */
#include "checklists/ChecklistRatingPanel.h"

#include "checklists/ChecklistUi.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ItemSound.h"
#include "checklists/StarRating.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace ChecklistUi;

ChecklistRatingPanel::ChecklistRatingPanel(ViewBase* view, QWidget* group, int state, const QString& soundPicture)
    : ViewPanel(view, group, state)
{
    body_ = new QVBoxLayout(this);
    // Fills band_, photo_ and name_ and returns the child's row, which the sound button then
    // joins.
    QHBoxLayout* who = bandAndChild(this, body_, band_, photo_, name_);
    sound_ = pictureButton(soundPicture, QStringLiteral("\u266A"), this, 1.2 * scale());
    who->addWidget(sound_);
    // Its own line under the child: the item, the stars and the legend below keep their places
    // free of it.
    notice_ = caption(QString(), this, true);
    notice_->setObjectName(QStringLiteral("soundNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->hide();
    body_->addWidget(notice_);
    itemSound_ = new ItemSound(this);
    // hasSound is pure virtual here, so the lambda must not run before the subclass is built.
    // Asking at call time also follows the item as it changes.
    ChecklistUi::soundButton(sound_, itemSound_, notice_, [this] { return hasSound(); });
}

ChecklistRatingPanel::~ChecklistRatingPanel() = default;

void ChecklistRatingPanel::addSteppingRow()
{
    // Sets prev_, title_ and next_, which are null until then, so it must come before opensCard
    // and the connections.
    body_->addLayout(arrowsRow(this, prev_, title_, next_), 1);
    opensCard(title_);
    stars_ = new StarRating(this);
    body_->addWidget(stars_);
    body_->addStretch();
    connect(prev_, &QAbstractButton::clicked, this, [this] { raisePrevious(); });
    connect(next_, &QAbstractButton::clicked, this, [this] { raiseNext(); });
    connect(stars_, &StarRating::starTapped, this, [this](int number) {
        // The tapped score is shown first, so a score that raiseScore leads to has the last word.
        stars_->setScore(number);
        raiseScore(number);
    });
}

void ChecklistRatingPanel::opensCard(QLabel* label)
{
    // One label is watched at a time: with a second call, taps on the earlier label no longer open
    // the card.
    cardText_ = label;
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
}

bool ChecklistRatingPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (cardText_ && watched == cardText_ && event->type() == QEvent::MouseButtonRelease)
        openFlashCard();
    // The release is passed on, so the label still handles it itself.
    return ViewPanel::eventFilter(watched, event);
}

void ChecklistRatingPanel::createHeader()
{
    parentView()->addBackButton([this] { back(); });
    parentView()->setActionContent({});
}

void ChecklistRatingPanel::back()
{
    // A closing card lets go of its slot itself.
    if (card_)
        card_->close();
    card_.clear();
    parentView()->setSelectedState(backState());
}

void ChecklistRatingPanel::setChild(const ChildPtr& child)
{
    name_->setText(child ? child->name : QString());
    showPhoto(photo_, child, this);
}
