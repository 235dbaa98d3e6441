#pragma once

#include "gallery/Media.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPointer>

class AttachmentLoader;
class ButtonIcon;
class ButtonIconSpinner;
class PictureViewDesc;
class QLabel;
class QTimer;
class Spinner;
class StatusSpinner;
class VideoView;

// The full-screen popup of one gallery item: the picture with its caption, or the video
// playing with its caption, the close button, the download button (usable once the item is
// shown), and the counter ("3/12") of the item's place and the total. The host sets the total,
// then the item, and opens it; after each swipe it sets the next or previous item and calls
// initUI(): the popup never picks another item itself.
//
// An item wider than high (by its cached thumbnail) is a landscape one: the controls are
// built a moment later (TURN_PAUSE_MS) behind a red spinner, as when the screen turns; a
// desktop window keeps its shape, so only the pause is seen.
//
// Raises on itself (not bubbling): GalleryEvent::SHOW_NEXT (a swipe towards the left) and
// SHOW_PREVIOUS (towards the right), heard only while an item is shown or has failed, never
// while one loads; VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW when it takes a video view away.
// Every load ends shown or with its failure text (Text65 for a video, Text11 otherwise) and
// the busy indicator comes down either way; a save to the photo library that fails is told.
class GalleryPreview : public PopUpBase {
    Q_OBJECT
public:
    static constexpr int TURN_PAUSE_MS = 1000;

    explicit GalleryPreview(QWidget* parent = nullptr);
    ~GalleryPreview() override;

    // Stores the item; with its thumbnail cached, isLandscape becomes whether it is wider
    // than high, else the flag keeps its value.
    void setMedia(const Media& item);
    const Media& media() const { return media_; }
    void setTotal(int total) { total_ = total; }
    int total() const { return total_; }
    bool isLandscape() const { return isLandscape_; }
    void setLandscape(bool landscape) { isLandscape_ = landscape; }

    // Opens over `owner` (modal), sized to it, and builds the controls (a landscape item
    // after the pause).
    void openOver(QWidget* owner);
    // After the host set another item: turns when the item's shape asks for it, else shows it.
    void initUI();
    // Shows the current item: the counter, the busy indicator, then the picture, the video
    // or the failure text.
    void showMedia();

    // A horizontal swipe by dx pixels (a drag, or an arrow key: SwipeWatch).
    void swipe(int dx);
    void download();

    // ---- what it shows, for its host and tests
    bool controlsBuilt() const { return close_ != nullptr; }
    bool isBusy() const { return !busy_.isNull(); }
    bool hearsSwipes() const { return hearsSwipes_; }
    bool itemShown() const { return shown_; }
    bool isTurned() const { return turned_; }
    Spinner* stageSpinner() const { return stageSpinner_; }
    ButtonIcon* closeButton() const { return close_; }
    ButtonIconSpinner* downloadButton() const { return download_; }
    QLabel* counter() const { return counter_; }
    QLabel* failureText() const { return failure_; }
    PictureViewDesc* pictureView() const { return picture_; }
    VideoView* videoView() const { return video_; }

protected:
    void place() override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void turnThenBuild(bool landscape);
    void buildControls();
    void removeControls();
    void layoutControls();
    QRect pictureArea() const;
    void clearDisplay();
    void removeBusy();
    void onLoaded(const QImage& photo, const QString& file);
    void showFailure();
    void updateDownload();

    Media media_;
    int total_ = 0;
    bool isLandscape_ = false;
    bool turned_ = false;  // the controls are laid out for a landscape item
    bool hearsSwipes_ = false;
    bool shown_ = false;
    bool failed_ = false;
    QWidget* display_;
    ButtonIcon* close_ = nullptr;
    ButtonIconSpinner* download_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* failure_ = nullptr;
    PictureViewDesc* picture_ = nullptr;
    VideoView* video_ = nullptr;
    QPointer<StatusSpinner> busy_;
    Spinner* stageSpinner_ = nullptr;
    QTimer* turnPause_;
    AttachmentLoader* loader_ = nullptr;
    QPointer<QObject> downloading_;
};
