#pragma once

#include "attachments/Attachment.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QUrl>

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

// What the event screen's mediator does with a chosen share: the model describes it and the
// network is handed the link with the event's title: for Facebook the media's share page (the
// configured ogpPath, "index.php?id=", the media id, "&type=event"), for WhatsApp the media's
// own address. Only when a share target opened is the share reported (SUBMIT_SHARE_INFO);
// else the teacher is told (sysMsg shareNotOpened). Returns whether it was reported.
bool shareMedia(const ShareLikeMediaEvent& share, const QString& eventTitle, ShareModel& model, EventBus& bus);
// The share page of an event's media.
QUrl eventSharePage(int mediaId);
