#pragma once

#include "gallery/Media.h"

#include <QPointer>
#include <QWidget>

class AttachmentLoader;
class ButtonIconSpinner;
class ImageButton;
class ImageItemContainer;
class LikeShareMarks;
class QLabel;

// One row of the gallery in its list mode: the thumbnail (with the video mark over a video),
// the poster and date ("Grace (05 Jan 2020)", bold while the item is new), the parents'
// likes and shares, the download button and the caption under them. The list sets the item
// (media, nothing built yet) and builds each row once with setThumbnail() as it comes into
// view; `setData` sets the item and builds at once.
//
// Raises, bubbling and carrying the row's item: GalleryEvent::SELECT_MEDIA_GALLERY (a tap on
// the shown thumbnail or the video mark), ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS (the
// like mark) and OPEN_SHARE_POPUP (the share mark); the share events carry the item in its
// attachment form. The counts change only through setLikeInfo and setShareInfo. A download
// saves the file to the photo library; its button is busy and disabled until the save ends,
// and a save that failed is told.
class GalleryListItem : public QWidget {
    Q_OBJECT
public:
    explicit GalleryListItem(QWidget* parent = nullptr);

    void setMedia(const Media& item) { media_ = item; }
    const Media& media() const { return media_; }
    // The list renderer's entry: the item, then the row built for it.
    void setData(const Media& item);
    // Builds the row, on its first call only.
    void setThumbnail();
    void setLikeInfo();
    void setShareInfo();
    // The share mark and count exist only outside the Pellan edition.
    static bool isQVApp();

    bool isBuilt() const { return built_; }
    // Whether a tap on the thumbnail opens the item (its thumbnail is shown).
    bool opensOnTap() const { return tappable_; }
    bool thumbnailLoading() const { return !loader_.isNull(); }
    // "05 Jan 2020" (Chinese: 5日1月2020年) of a server date-time; empty when it is none.
    static QString dateText(const QString& lastUpdated);

    ImageItemContainer* thumbnailFrame() const { return frame_; }
    QLabel* videoMark() const { return videoMark_; }
    ImageButton* likeButton() const;
    ImageButton* likedButton() const;
    QLabel* likeCount() const;
    ImageButton* shareButton() const;  // null in the Pellan edition
    QLabel* shareCount() const;        // null in the Pellan edition
    ButtonIconSpinner* downloadButton() const { return download_; }
    QLabel* title() const { return title_; }
    QLabel* caption() const { return caption_; }  // null while the item has no caption

    // A tap on the thumbnail or the video mark; nothing while no thumbnail shows.
    void open();
    void download();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void build();
    void showThumbnail(const QImage& picture);
    void placeVideoMark();
    void setTitleBold(bool bold);

    Media media_;
    bool built_ = false;
    bool tappable_ = false;
    ImageItemContainer* frame_;
    QLabel* videoMark_ = nullptr;
    LikeShareMarks* marks_;
    ButtonIconSpinner* download_;
    QLabel* title_;
    QLabel* caption_ = nullptr;
    QPointer<AttachmentLoader> loader_;
    QPointer<QObject> downloading_;
};
