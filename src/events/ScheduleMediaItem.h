#pragma once

#include "attachments/Attachment.h"

#include <QPointer>
#include <QWidget>

class AttachmentItem;
class ButtonIconSpinner;
class ImageButton;
class LikeShareMarks;
class QLabel;

// One row of an event's media: the file's square (a picture's or video's thumbnail, a file
// icon), opened in the viewer by a tap (a PDF fetched first), and beside it what the kind
// allows: for pictures and videos the like mark and count, the share mark and count (not in
// the Pellan edition) and the download button; for a PDF its file name and the download
// button; nothing for audio and other files.
//
// A tap on the like mark raises ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, on the share mark
// OPEN_SHARE_POPUP, both bubbling with the row's attachment; the counts change only through
// setLikeInfo and setShareInfo once the server has answered. A download saves the file to the
// photo library (Text81 or Text82 as a toast); while it runs the button is busy and disabled,
// and a failure just ends it.
class ScheduleMediaItem : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleMediaItem(QWidget* parent = nullptr);

    // The first one builds the row for the attachment's kind; a later one (another record of
    // the same id) only replaces what the counts read.
    void setAttachment(const Attachment& attachment);
    const Attachment& attachment() const { return attachment_; }
    void setLikeInfo();
    void setShareInfo();

    // The share mark and count exist only outside the Pellan edition.
    static bool isQVApp();

    AttachmentItem* square() const { return square_; }
    ImageButton* likeButton() const;
    ImageButton* likedButton() const;
    QLabel* likeCount() const;
    ImageButton* shareButton() const;
    QLabel* shareCount() const;
    ButtonIconSpinner* downloadButton() const { return download_; }
    QLabel* fileName() const { return fileName_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void build();
    void download();

    Attachment attachment_;
    bool built_ = false;
    AttachmentItem* square_ = nullptr;
    QWidget* controls_ = nullptr;
    LikeShareMarks* marks_ = nullptr;  // pictures and videos only
    ButtonIconSpinner* download_ = nullptr;
    QLabel* fileName_ = nullptr;
    QPointer<QObject> downloading_;  // the load and save under way
};
