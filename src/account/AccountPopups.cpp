/*
 * Builds three pop-ups on PopUpBase: a password prompt, a photo filling the stage that can be
 * turned, and a drop-down with a logout button. The constructors create the child widgets and
 * connect their clicks; place() then sets size and position from the parent or the stage. The
 * prompt reports through answer() and leaves the typed text to be read from it, while the
 * drop-down closes itself and then dispatches a LogoutEvent. The photo pop-up keeps the unturned
 * picture and an angle, and draws again from both when either of them or the geometry changes.
 */
#include "account/AccountPopups.h"

#include "account/LogoutEvent.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTransform>
#include <QVBoxLayout>

// ---- PasswordPromptPopUp

PasswordPromptPopUp::PasswordPromptPopUp(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("PasswordPromptPopUp"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, Ui::px(20));
    column->setSpacing(Ui::px(20));
    auto* title = new PopUpTitleBar(this);
    title->setTitle(AppConfig::ui(msgkey::ui::Label105));
    column->addWidget(title);

    input_ = new QLineEdit(this);
    input_->setEchoMode(QLineEdit::Password);
    input_->setFont(Ui::font(28));
    input_->setFixedWidth(Ui::px(450));
    input_->setFixedHeight(Ui::px(65));
    column->addWidget(input_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(Ui::px(30));
    ok_ = new MyButton(0x545C69, QStringLiteral("center"), this);
    ok_->setLabel(AppConfig::ui(msgkey::ui::Label162));
    ok_->setTextStyle(26, false, 0xFFFFFF);
    ok_->setFixedSize(Ui::px(150), Ui::px(65));
    // The field starts empty and textChanged fires only on a change, so the starting state has to
    // be set by hand.
    ok_->setEnabled(false);
    cancel_ = new MyButton(0xCCCCCC, QStringLiteral("center"), this);
    cancel_->setLabel(AppConfig::ui(msgkey::ui::Label123));
    cancel_->setTextStyle(26);
    cancel_->setFixedSize(Ui::px(150), Ui::px(65));
    row->addStretch(1);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    row->addStretch(1);
    column->addLayout(row);
    new PopUpBorder(this);

    // Nothing is trimmed: a single space is enough to enable the button.
    connect(input_, &QLineEdit::textChanged, this, [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
    // The enabled state is checked again here, so a click signal that arrives while the field is
    // empty gives no OK answer.
    connect(ok_, &MyButton::clicked, this, [this] {
        if (ok_->isEnabled())
            answer(MessagePopUpEvent::OK, {ok_, cancel_});
    });
    connect(cancel_, &MyButton::clicked, this, [this] { answer(MessagePopUpEvent::CANCEL, {ok_, cancel_}); });
    setAnswerOnClose(MessagePopUpEvent::CANCEL);
}

QString PasswordPromptPopUp::typedPassword() const { return input_->text(); }

void PasswordPromptPopUp::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    // The width is settled before the height is fitted and before move, which centres with it: 550
    // wide in a parent of 960 gives x = 205. A narrower parent caps the width.
    setFixedWidth(qMin(Ui::px(550), p->width()));
    fitHeightToContent();
    move((p->width() - width()) / 2, p->height() / 4);
}

void PasswordPromptPopUp::showEvent(QShowEvent* e)
{
    PopUpBase::showEvent(e);
    input_->setFocus(Qt::PopupFocusReason);
}

// ---- FullProfilePhotoPopup

FullProfilePhotoPopup::FullProfilePhotoPopup(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("FullProfilePhotoPopup"));
    setAutoFillBackground(true);
    Ui::setBackground(this, 0x808080);
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    rotate_ = new ImageButton(QStringLiteral("Rotate_up"), this);
    // Stays hidden until setEditable(true), so a photo is view-only by default.
    rotate_->hide();
    close_ = new ImageButton(QStringLiteral("Close_up"), this);
    connect(rotate_, &QAbstractButton::clicked, this, [this] { setImgRotation(rotation_ + 90); });
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
}

// The angle is kept, so a new photo appears turned like the one before it.
void FullProfilePhotoPopup::setPhoto(const QPixmap& photo)
{
    photo_ = photo;
    render();
}

void FullProfilePhotoPopup::setImgRotation(int degrees)
{
    // Brings any angle into 0 to 359, negative ones too, since % keeps the sign in C++: -90
    // becomes 270, and 270 + 90 becomes 0.
    rotation_ = ((degrees % 360) + 360) % 360;
    render();
}

void FullProfilePhotoPopup::setEditable(bool editable) { rotate_->setVisible(editable); }

void FullProfilePhotoPopup::place()
{
    const QSize stage = stageSize();
    setFixedSize(stage);
    move(0, 0);
    const int m = Ui::px(20);
    picture_->setGeometry(m, m, stage.width() - 2 * m, stage.height() - 2 * m);
    rotate_->adjustSize();
    close_->adjustSize();
    rotate_->move(m, m);
    close_->move(stage.width() - m - close_->width(), m);
    // The picture label covers the corners where the buttons sit, so they are raised above it to
    // be seen and clicked.
    rotate_->raise();
    close_->raise();
    // The picture is scaled to the label's size, so it must be drawn again after the geometry is
    // set.
    render();
}

void FullProfilePhotoPopup::render()
{
    // Clearing removes the earlier picture when the photo is null or the label has no width yet.
    if (photo_.isNull() || picture_->width() <= 0) {
        picture_->clear();
        return;
    }
    // Turned before scaling, because a quarter turn swaps the sides: 1600 x 1200 becomes 1200 x
    // 1600, which fits a 600 x 920 label as 600 x 800. Starting from photo_ each time keeps
    // repeated turns from adding up losses.
    const QPixmap turned = rotation_ == 0 ? photo_ : photo_.transformed(QTransform().rotate(rotation_), Qt::SmoothTransformation);
    picture_->setPixmap(turned.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- LogoutDialog

LogoutDialog::LogoutDialog(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("LogoutDialog"));
    setAutoFillBackground(true);
    Ui::setBackground(this, 0xDDDDDD);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    button_ = new MyButton(0xDDDDDD, QStringLiteral("left"), this);
    button_->setLabel(AppConfig::ui(msgkey::ui::Label14));
    button_->setIcon(Assets::bitmap(QStringLiteral("Logout")));
    button_->setTextStyle(32, true);
    button_->setFixedHeight(Ui::px(90));
    column->addWidget(button_);
    connect(button_, &MyButton::clicked, this, [this] {
        // close() may end this object's life; the guarded pointer lets the event go out only while
        // there is still a sender.
        QPointer<LogoutDialog> self(this);
        close();
        if (self)
            EventDispatcher::of(this)->dispatch(LogoutEvent(LogoutEvent::LOGOUT));
    });
}

void LogoutDialog::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    setFixedWidth(Ui::px(300));
    fitHeightToContent();
    // Sits flush with the parent's right edge, just below the header: 300 wide in a parent of 640
    // gives x = 340.
    move(p->width() - width(), ViewBase::headerHeight());
    // Lets eventFilter see presses on the parent. Calling place() again is harmless here, as Qt
    // keeps a filter object installed once.
    p->installEventFilter(this);
}

bool LogoutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the backdrop beside the drop-down closes it.
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonPress) {
        close();
        // Returning true consumes the press, so the tap that closes the drop-down does not also
        // act on the parent.
        return true;
    }
    return PopUpBase::eventFilter(watched, event);
}
