#pragma once

#include "attachments/Attachment.h"
#include "view/ui/custom/popups/PopUpBase.h"

class SpriteButton;

// The share chooser: a white band across the screen with Facebook, Instagram (off) and
// WhatsApp. A tap on a network raises SHARE (bubbling) with the media and the network's code
// and closes; a tap on the dimmed area closes without raising anything.
class ShareSelectionPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit ShareSelectionPopup(const Attachment& sharedObject, QWidget* parent = nullptr);

    SpriteButton* facebookButton() const { return facebook_; }
    SpriteButton* instagramButton() const { return instagram_; }
    SpriteButton* whatsappButton() const { return whatsapp_; }

protected:
    void place() override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent*) override;

private:
    void choose(const QString& network);

    Attachment sharedObject_;
    SpriteButton* facebook_ = nullptr;
    SpriteButton* instagram_ = nullptr;
    SpriteButton* whatsapp_ = nullptr;
    bool chosen_ = false;
};

class EventBus;
class ShareModel;
class ShareLikeMediaEvent;

// What the event screen's mediator does with a chosen share: the model describes it, the
// network gets the link, and the share is reported (SUBMIT_SHARE_INFO).
void shareMedia(const ShareLikeMediaEvent& share, ShareModel& model, EventBus& bus);
