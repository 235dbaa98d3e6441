#pragma once

#include "core/config/MessageKeys.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>

#include <optional>

class ButtonIcon;
class QLabel;
class QVBoxLayout;

// One kind of the attachment menu: its kind (an AttachmentType text) and its label.
struct AttachmentTypeOption {
    QString title;
    QString type;
};

// A row of the attachment menu: the kind's icon and label, and a note under the label when
// the kind cannot be used on this device.
class AttachmentTypeItem : public QAbstractButton {
    Q_OBJECT
public:
    AttachmentTypeItem(AttachmentTypeOption option, const QString& iconName, QWidget* parent = nullptr);
    const AttachmentTypeOption& attachmentType() const { return option_; }
    QLabel* label() const { return label_; }
    QLabel* note() const { return note_; }
    void setNote(const QString& text);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    AttachmentTypeOption option_;
    QLabel* icon_;
    QLabel* label_;
    QLabel* note_;
};

// The full-screen menu of attachment kinds: Close at the top right and one row per kind in
// a centred column three quarters of the screen wide. A tap on a row raises, on the menu's
// own dispatcher (not bubbling), AttachmentEvent OPEN_PHOTO_CAPTURE (PhotoCapture),
// OPEN_RECORD_AUDIO (Record) or SELECT_FILE (Picture, Video, Audio, PDF: the tapped kind is
// then selectedAttachmentType()), and leaves the menu open. Close and the back key close it
// (closed()).
class SelectAttachmentTypePopup : public PopUpBase {
    Q_OBJECT
public:
    explicit SelectAttachmentTypePopup(QWidget* parent = nullptr);

    // The kinds offered, in order; empty: the system's default list.
    void setTypes(const QStringList& types);
    QStringList types() const;
    // The row of the file kind tapped last; none before.
    std::optional<AttachmentTypeOption> selectedAttachmentType() const { return selected_; }
    // Without a camera the photo row says so.
    void setCameraAvailable(bool available);

    QList<AttachmentTypeItem*> rows() const { return rows_; }
    AttachmentTypeItem* row(const QString& type) const;
    ButtonIcon* closeButton() const { return close_; }

    // The label key and icon of each kind.
    static UiKey labelKey(const QString& type);
    static QString iconName(const QString& type);

protected:
    void place() override;

private:
    void build();
    void tapped(const AttachmentTypeOption& option);

    QStringList types_;
    std::optional<AttachmentTypeOption> selected_;
    bool cameraAvailable_ = true;
    QList<AttachmentTypeItem*> rows_;
    ButtonIcon* close_;
    QWidget* column_;
    QVBoxLayout* rowsLayout_;
};
