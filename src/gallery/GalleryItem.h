#pragma once

#include "gallery/Media.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class AttachmentLoader;
class Spinner;

// One cell of the gallery grid: the item's thumbnail with the marks a teacher reads at a
// glance: the banner of an item waiting for approval (shown to the centre administrator, or
// on a shared item of the teacher's own), the tag mark (tagged, or shared with the parents),
// the selection box, the upload bar and the busy spinner while the server registers an
// upload. The grid reuses cells as rows scroll, so a cell shows whatever its host binds to it
// and builds its thumbnail only when it comes into view.
class GalleryItem : public QWidget {
    Q_OBJECT
public:
    // What a tap on the thumbnail does.
    enum class Mode { None, ViewImage, PlayVideo, Upload, Retry, Reload };
    // Where a press landed.
    enum class Hit { Thumbnail, TagMark, CheckBox };

    explicit GalleryItem(QWidget* parent = nullptr);

    // The item shown; rebinding another item drops the thumbnail load of the old one.
    void setMedia(const Media& item, bool isCenterAdmin);
    const Media& media() const { return media_; }
    // Shows the thumbnail: from the cache, else loaded (once per binding).
    void setThumbnail();

    // Selection: the box shown (never on a read-only or device-only item) and ticked.
    void setCheckBox(bool shown, bool ticked);
    bool checkBoxShown() const { return checkShown_; }
    bool isTicked() const { return ticked_; }

    // Upload states: a percentage (-1 hides the bar), the spinner while registering, and the
    // mode after a failed upload.
    void setUploadProgress(int percent);
    void setConverting(bool busy);
    void setFailed();

    Mode mode() const { return mode_; }
    bool bannerShown() const;
    bool thumbnailShown() const { return !picture_.isNull(); }
    // The thumbnail as painted: fitted to the cell (its shape kept) in device pixels, scaled
    // once per picture and cell size rather than at every paint of a scroll.
    const QImage& shownPicture();
    // Where the picture is drawn: the cell inside its one-pixel frame.
    QSize pictureBox() const { return size() - QSize(2, 2); }
    int progress() const { return progress_; }
    bool converting() const;

    // The part of the cell under the last press.
    Hit lastHit() const { return lastHit_; }
    Hit hitAt(const QPoint& pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect tagRect() const;
    QRect checkRect() const;
    void dropLoad();

    Media media_;
    bool isCenterAdmin_ = false;
    QImage picture_;
    QImage shown_;
    bool built_ = false;
    Mode mode_ = Mode::None;
    bool checkShown_ = false;
    bool ticked_ = false;
    int progress_ = -1;
    Hit lastHit_ = Hit::Thumbnail;
    QPointer<AttachmentLoader> loader_;
    Spinner* spinner_;
};
