#pragma once

#include "attachments/Attachment.h"

#include <QPointer>
#include <QWidget>

class AttachmentLoader;
class QLabel;
class QAbstractButton;
class Spinner;
class ThumbnailBox;
class VideoPipeline;

// One attachment as a row of a list (thumbnail or kind icon, title, delete button) or as a
// square tile of an album (the picture only; a video tile carries the video icon).
//
// Settings (isEdit, thumbSize, label font, one line) are written before the attachment;
// setAttachment sets the row up by the kind of the attachment's address. A new local video of
// a composer (not a draft, or a copy still marked processing) starts the video pipeline at
// once: upload, server conversion, download of the converted file (VideoPipeline).
//
// Events: DELETE_ATTACHMENT and OPEN_ATTACHMENT bubble (EventDispatcher::bubble) to the list
// and the screen; UPDATE_ATTACHMENT_CHECKING_PROCESS goes to the row's own dispatcher when
// the pipeline starts, finishes or gives up.
class AttachmentItem : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentItem(const QString& displayType = AttachmentDisplayType::LIST, bool hasBackground = true,
                            QWidget* parent = nullptr);
    ~AttachmentItem() override;

    // The default side of the thumbnail box, in design pixels.
    static constexpr int DEFAULT_THUMB = 80;

    const Attachment& attachment() const { return attachment_; }
    void setAttachment(const Attachment& attachment);

    void setIsEdit(bool edit);
    bool isEdit() const { return isEdit_; }
    // Side of the thumbnail box (list) or of the tile (album) in screen pixels; 0 for the
    // default.
    void setThumbSize(int pixels);
    int thumbSide() const;
    // Rows of a composer run the video pipeline for a new local video; rows that only show
    // an item (read-only) never upload anything. Set before the attachment.
    void setRunsVideoPipeline(bool runs) { runsPipeline_ = runs; }
    // A row of a long list starts loading its thumbnail only when the list asks
    // (startHeldThumbnail), not when it is given its attachment. Set before the attachment.
    void setHoldsThumbnail(bool holds) { holdsThumbnail_ = holds; }
    // Starts the thumbnail load a holding row kept back; from then on the row loads as any
    // other. Nothing to do when none is waiting.
    void startHeldThumbnail();
    bool thumbnailHeld() const { return heldLoad_ != HeldLoad::None; }
    void setLblNameFontSize(int designSize);
    void setLblNameSetDisplayedLines();

    QString displayType() const { return displayType_; }
    bool hasBackground() const { return hasBackground_; }
    bool isProcessing() const { return processing_; }
    bool errorAttachment() const { return error_; }
    // The pipeline's stage while it runs ("uploading", "converting", "downloading"), empty
    // otherwise.
    QString stage() const;
    VideoPipeline* pipeline() const { return pipeline_; }

    // Starts the video pipeline on that device file.
    void processVideoUpload(const QString& deviceFile);
    // Leaves the pipeline's stage; the processing mark and the spinner stay (see VideoPipeline).
    void cancelProcessingAttachment();
    // Picture rows: draws the thumbnail again with the current rotation, loading it again when
    // the attachment has dropped it.
    void reloadData();

    // What the row shows, for tests and screenshots.
    QString labelText() const;
    QString iconName() const { return iconName_; }
    bool hasDeleteButton() const;
    bool spinnerShown() const;
    QPixmap thumbnail() const;
    QLabel* label() const { return label_; }
    QWidget* panel() const { return rect_; }
    QAbstractButton* deleteButton() const { return deleteButton_; }

    // A tap on the row (what a mouse release inside it does).
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUp();
    void loadThumbnail(bool videoIconOnFailure);
    void showIcon(const QString& name);
    void drawThumbnail();
    void setSpinner(bool on);
    void updateDeleteButton();
    void onPipelineDone(const Attachment& converted);
    void onPipelineGaveUp(const QString& text);
    void raiseCheckingProcess();
    void openPdf();

    QString displayType_;
    bool hasBackground_;
    Attachment attachment_;
    bool isEdit_ = false;
    int thumbSize_ = 0;
    bool processing_ = false;
    bool error_ = false;
    bool setUpDone_ = false;
    bool fetchingPdf_ = false;
    bool runsPipeline_ = true;
    bool holdsThumbnail_ = false;
    // The thumbnail load kept back, and what a failure of it shows.
    enum class HeldLoad { None, Picture, VideoFrame };
    HeldLoad heldLoad_ = HeldLoad::None;
    QString iconName_;

    QWidget* rect_ = nullptr;
    ThumbnailBox* box_ = nullptr;
    QLabel* label_ = nullptr;
    QAbstractButton* deleteButton_ = nullptr;
    Spinner* spinner_ = nullptr;
    AttachmentLoader* loader_ = nullptr;
    VideoPipeline* pipeline_ = nullptr;
};
