#pragma once

#include "checklists/FlashCardPopup.h"
#include "classes/Child.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QPointer>

class ItemSound;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class StarRating;

// What the rating screens of both checklist modules share: the band, the chosen child's photo
// and name with the item's sound button beside them, and the flash card. A tap on a text the
// panel watches opens the card; back closes it and returns to the module's state. A panel that
// rates one item at a time adds the stepping row: the item between the previous and next
// arrows (its text opens the card) and three stars under it.
class ChecklistRatingPanel : public ViewPanel {
    Q_OBJECT
public:
    // soundPicture: the sound button's picture on the sheet.
    ChecklistRatingPanel(ViewBase* view, QWidget* group, int state, const QString& soundPicture);
    ~ChecklistRatingPanel() override;
    void createHeader() override;
    void back();
    void setChild(const ChildPtr& child);
    virtual void openFlashCard() = 0;

    QLabel* band() const { return band_; }
    QAbstractButton* soundButton() const { return sound_; }
    // The line under the child that tells of a device without sound output (hidden else).
    QLabel* soundNotice() const { return notice_; }
    ItemSound* itemSound() const { return itemSound_; }
    FlashCardPopup* flashCardPopup() const { return card_; }
    // The stepping row's parts (null without it).
    QAbstractButton* btnPrev() const { return prev_; }
    QAbstractButton* btnNext() const { return next_; }
    QLabel* titleLabel() const { return title_; }
    StarRating* stars() const { return stars_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the item shown has a sound to play.
    virtual bool hasSound() const = 0;
    // Where back goes.
    virtual int backState() const = 0;
    // The module's step to the previous or next item, and a star tapped (already shown).
    virtual void raisePrevious() {}
    virtual void raiseNext() {}
    virtual void raiseScore(int /*score*/) {}

    void addSteppingRow();
    // A tap on the label opens the flash card.
    void opensCard(QLabel* label);
    QVBoxLayout* body() const { return body_; }

    QPointer<FlashCardPopup> card_;

private:
    QVBoxLayout* body_;
    QLabel* band_;
    QLabel* photo_;
    QLabel* name_;
    QAbstractButton* sound_;
    QLabel* notice_;
    ItemSound* itemSound_;
    QLabel* cardText_ = nullptr;
    QAbstractButton* prev_ = nullptr;
    QAbstractButton* next_ = nullptr;
    QLabel* title_ = nullptr;
    StarRating* stars_ = nullptr;
};
