#pragma once

#include "gallery/Media.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QImage>
#include <QPointer>

class AttachmentLoader;
class ButtonIconSpinner;
class CaptionInput;
class ImageButton;
class QLabel;
class QToolButton;

// One gallery item at a time (state 1): the banner of an item waiting for approval, the
// caption (saved when the box loses the focus with another text), the picture, the number
// ("3/12"), the tag mark that opens the editor, the parents' likes and shares and the
// download into the Lintra Photos folder; in the header Rotate, then Approve (the centre
// administrator, an item waiting) or Delete. Only one full picture is held: the item shown.
// Raises on itself SHOW_NEXT and SHOW_PREVIOUS (a swipe or the arrow keys, only once the
// picture is there), EDIT with the edited copy (a caption) or without one (the tag mark),
// ROTATE with the turned copy, DELETE_CONFIRM and APPROVE_MEDIA with the item.
class GalleryDetails : public ViewPanel {
    Q_OBJECT
public:
    GalleryDetails(ViewBase* parentView, QWidget* group, int stateIndex);

    void createHeader() override;
    void rescale() override;

    void setRoleId(int roleId) { roleId_ = roleId; }
    void setTotal(int total) { total_ = total; }
    // Shows the item (its `no` is its place in the list).
    void setMedia(const Media& item);
    const Media& media() const { return item_; }
    // Delete, the caption and the tag mark (and Rotate as canRotate allows).
    void setControlsEnabled(bool enabled);
    bool controlsEnabled() const { return controlsEnabled_; }

    // Whether Approve is offered instead of Delete.
    bool offersApproval() const;
    bool bannerShown() const;
    bool pictureLoaded() const { return loaded_; }
    bool loadFailed() const { return failed_; }

    QLabel* numberLabel() const { return number_; }
    CaptionInput* caption() const { return caption_; }
    QLabel* picture() const { return picture_; }
    QLabel* likesRow() const { return likes_; }
    ImageButton* rotateButton() const { return rotate_; }
    ImageButton* approveButton() const { return approve_; }
    ImageButton* deleteButton() const { return delete_; }
    QToolButton* tagButton() const { return tag_; }
    ButtonIconSpinner* downloadButton() const { return download_; }

    // The teacher's actions.
    void rotate();
    void saveCaption();
    void askDelete();
    void approve();
    void download();
    void step(int direction);

    void cleanUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadActionButtons();
    void loadPicture();
    void showPicture();
    void raise(const QString& type, std::optional<Media> item = std::nullopt);

    Media item_;
    QImage photo_;
    int roleId_ = 0;
    int total_ = 0;
    bool loaded_ = false;
    bool failed_ = false;
    bool controlsEnabled_ = false;
    bool captionSaving_ = false;
    bool tagAsked_ = false;
    QPoint pressAt_;
    QLabel* banner_;
    CaptionInput* caption_;
    QWidget* display_;
    QLabel* picture_;
    QLabel* number_;
    QLabel* likes_;
    QToolButton* tag_;
    ButtonIconSpinner* download_;
    ImageButton* rotate_ = nullptr;
    ImageButton* approve_ = nullptr;
    ImageButton* delete_ = nullptr;
    QPointer<AttachmentLoader> loader_;
    QPointer<QObject> downloading_;
};
