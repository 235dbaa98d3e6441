#pragma once

#include "core/config/MessageKeys.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class ButtonIcon;
class QLabel;

// The profile form's single-photo picker: a 150 x 150 light grey box with the photo fitted
// into it (or the "no photo" text), and a Browse button beside it that chooses one picture
// of the device: the camera roll on a phone (at most the upload limit), the file-open dialog
// elsewhere. The photo is kept unturned; imgRotation only turns what is shown.
//
// A tap on a shown photo raises ProfileEvent VIEW_FULL_PHOTO (photo, editable, rotation),
// bubbling. A file that cannot be read or decoded, or is too large, leaves the photo as it
// was and says why in an information popup.
class PhotoBrowser : public QWidget {
    Q_OBJECT
public:
    explicit PhotoBrowser(QWidget* parent = nullptr);

    // The bitmap kept; written, it is kept as it is (not fitted) and shown.
    QPixmap photo() const { return photo_; }
    void setPhoto(const QPixmap& photo);
    // A newly chosen picture: fitted into the box, shown unturned, the rotation back to 0
    // (the rotation of the photo it replaces does not belong to it), then changed().
    void updatePhoto(const QImage& picture);
    // The photo as the Base64 text of a PNG, made anew at each read; "" without a photo.
    QString encodedImg() const;
    bool empty() const { return photo_.isNull(); }
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    int imgRotation() const { return rotation_; }
    // Kept as given; the shown photo is turned by it.
    void setImgRotation(int degrees);
    // No photo and an empty box: neither photo nor placeholder until a photo is set again.
    void clean();

    // The side of the box in screen pixels.
    static double boxSide();
    QLabel* box() const { return box_; }
    ButtonIcon* browseButton() const { return browse_; }
    MessagePopUp* notice() const { return notice_; }

    void browse();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void take(const QString& path, bool sizeTested);
    void tell(SysKey sysKey);

    QPixmap photo_;
    bool editable_ = false;
    bool cleaned_ = false;
    int rotation_ = 0;
    quint64 request_ = 0;
    QLabel* box_;
    ButtonIcon* browse_;
    QPointer<MessagePopUp> notice_;
};
