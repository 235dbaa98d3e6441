#pragma once

#include "attachments/Attachment.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPointer>

class AttachmentLoader;
class AudioView;
class ButtonIcon;
class ButtonIconSpinner;
class FileDownloader;
class FileLoader;
class PdfView;
class PictureView;
class QLabel;
class MyButton;
class StatusSpinner;
class VideoView;

// The full-screen popup that shows one attachment: a picture, a video, a sound or a PDF, with
// its close button, the rotate and download buttons the attachment allows, and a counter when
// it pages through an event's gallery. Every load ends shown or with a failure text; the busy
// indicator comes down either way.
//
// Raises on itself: ROTATE_ATTACHMENT (bubbling, with the attachment), SHOW_NEXT_ATTACHMENT and
// SHOW_PREVIOUS_ATTACHMENT (from a horizontal swipe or the arrow keys) and
// REMOVE_STAGE_VIDEO_VIEW when it drops a video view.
class AttachmentView : public PopUpBase {
    Q_OBJECT
public:
    explicit AttachmentView(QWidget* parent = nullptr);
    ~AttachmentView() override;

    // Takes the attachment and works out isLandscape.
    void setAttachment(const Attachment& attachment);
    const Attachment& attachment() const { return attachment_; }
    void setTotal(int total) { total_ = total; }
    int total() const { return total_; }
    bool isLandscape() const { return isLandscape_; }

    // Opens over `owner` (modal) and loads the attachment.
    void openOver(QWidget* owner);
    // Shows the attachment given after the viewer opened (the gallery's mediator).
    void initUI();
    void initializeAttachment();
    // After a rotation on the server: the thumbnail again, then the turned video.
    void reloadAttachmentVideo();
    // The server did not rotate the video: its controls and the rotate button come back and
    // the text says why (Text25 when there is none).
    void rotationFailed(const QString& text);

    // ---- what it shows, for its opener and tests
    bool attachmentLoaded() const { return loaded_; }
    bool isBusy() const;
    ButtonIcon* closeButton() const { return close_; }
    ButtonIcon* rotateButton() const { return rotate_; }
    ButtonIconSpinner* downloadButton() const { return download_; }
    QLabel* counter() const { return counter_; }
    QLabel* failureText() const { return failure_; }
    QLabel* downloadPlace() const { return place_; }
    // A kind the viewer cannot show: why, and the button that opens it in another program.
    QLabel* notShownText() const { return notShown_; }
    MyButton* openElsewhereButton() const { return openElsewhere_; }
    PictureView* pictureView() const { return picture_; }
    VideoView* videoView() const { return video_; }
    AudioView* audioView() const { return audio_; }
    PdfView* pdfView() const { return pdf_; }

    // A horizontal swipe by dx pixels: SHOW_NEXT_ATTACHMENT towards the left, the previous
    // one towards the right.
    void swipe(int dx);

signals:
    // A download ended: where the file now is, or empty when it failed.
    void downloadFinished(const QString& place);

protected:
    void place() override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void removeControls();
    void layoutControls();
    void showBusy();
    void removeBusy();
    void clearContent();
    void listenToLoader();
    void onLoaded(const Attachment& loaded);
    void onLoadFailed();
    void showFailure(const QString& text);
    // The text over the middle of the viewer, leaving the buttons as they are.
    void showText(const QString& text);
    void showPicture();
    void showVideo();
    void showAudio();
    void showPdf();
    void showNotShown();
    void openElsewhere();
    void onRotate();
    void enableRotate();
    void startDownload();
    void runDownload(const QString& localFile);
    void endDownload(const QString& place);
    int closeBottom() const;

    Attachment attachment_;
    // The item whose download runs: a swipe during the fetch must not save the next one.
    Attachment downloading_;
    int total_ = 0;
    bool isLandscape_ = false;
    bool loaded_ = false;
    bool reloading_ = false;  // the thumbnail load of reloadAttachmentVideo
    QWidget* display_ = nullptr;
    ButtonIcon* close_ = nullptr;
    ButtonIcon* rotate_ = nullptr;
    ButtonIconSpinner* download_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* failure_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* notShown_ = nullptr;
    MyButton* openElsewhere_ = nullptr;
    QPointer<StatusSpinner> busy_;
    PictureView* picture_ = nullptr;
    VideoView* video_ = nullptr;
    AudioView* audio_ = nullptr;
    PdfView* pdf_ = nullptr;
    AttachmentLoader* loader_ = nullptr;
    FileLoader* fileLoader_ = nullptr;
    FileDownloader* downloader_ = nullptr;
};
