#pragma once

#include "classes/Teacher.h"
#include "inbox/Inbox.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QAbstractButton>

class InboxView;
class QLabel;

// The photo button of the home header: the teacher's photo letterboxed on a dark square,
// drawn at half opacity while pressed.
class UserPhotoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit UserPhotoButton(QWidget* parent = nullptr);
    void setPhoto(const QPixmap& photo);
    const QPixmap& photo() const { return photo_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap photo_;
};

// The home screen's header (centre logo left, teacher's name as title, photo button right)
// over the grid of module tiles.
class HomeViewBase : public ViewBase {
    Q_OBJECT
public:
    static constexpr unsigned PHOTO_BACKGROUND = 0x3C4565;

    explicit HomeViewBase(QWidget* parent = nullptr);
    ~HomeViewBase() override;

    // Title, photo and centre logo of the teacher.
    void setTeacher(const TeacherPtr& teacher);
    // Removes the busy indicator and hands the list to the grid (made on first use).
    void setInboxList(const InboxList& list);

    UserPhotoButton* userButton() const { return userButton_; }
    QLabel* logoImage() const { return logo_; }
    InboxView* inboxView() const { return inboxView_; }
    // True while the default logo stands in for the centre's own.
    bool showsDefaultLogo() const { return defaultLogo_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLogo(const QPixmap& logo);
    void showDefaultLogo();
    QSize logoBox() const;

    TeacherPtr teacher_;
    QLabel* logo_;
    UserPhotoButton* userButton_;
    InboxView* inboxView_ = nullptr;
    bool defaultLogo_ = false;
};
