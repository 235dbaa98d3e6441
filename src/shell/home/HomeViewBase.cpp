#include "shell/home/HomeViewBase.h"

#include "classes/PhotoEvent.h"
#include "core/util/Manager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "shell/home/HomeEvent.h"
#include "shell/home/InboxView.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double DEFAULT_LOGO_WIDTH = 154.45;
constexpr double DEFAULT_LOGO_HEIGHT = 58.35;

// The picture scaled to fit the box without distortion.
QPixmap letterbox(const QPixmap& picture, const QSize& box)
{
    if (picture.isNull() || box.isEmpty())
        return {};
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
}  // namespace

UserPhotoButton::UserPhotoButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("userButton"));
    setCursor(Qt::PointingHandCursor);
    const int side = ViewBase::headerHeight();
    setFixedSize(side, side);
}

void UserPhotoButton::setPhoto(const QPixmap& photo)
{
    photo_ = photo;
    update();
}

QSize UserPhotoButton::sizeHint() const { return QSize(ViewBase::headerHeight(), ViewBase::headerHeight()); }

void UserPhotoButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Ui::colour(HomeViewBase::PHOTO_BACKGROUND));
    if (photo_.isNull())
        return;
    const int inset = ScreenManager::px(10) / 2;
    const QRect box = rect().adjusted(inset, inset, -inset, -inset);
    const QPixmap shown = letterbox(photo_, box.size());
    if (isDown())
        p.setOpacity(0.5);
    p.drawPixmap(box.x() + (box.width() - shown.width()) / 2, box.y() + (box.height() - shown.height()) / 2, shown);
}

HomeViewBase::HomeViewBase(QWidget* parent) : ViewBase(parent)
{
    setObjectName(QStringLiteral("homeView"));
    auto* logoArea = new QWidget;
    logoArea->setFixedSize(logoBox().width() + ScreenManager::px(10), headerHeight());
    logo_ = new QLabel(logoArea);
    logo_->setObjectName(QStringLiteral("centreLogo"));
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    logo_->setGeometry(ScreenManager::px(10), (headerHeight() - logoBox().height()) / 2, logoBox().width(), logoBox().height());
    setNavigationContent({logoArea});

    userButton_ = new UserPhotoButton;
    setActionContent({userButton_});
    // The photo's dark square is a tile of the header's height: flush with the right edge,
    // not a square floating inside the bar.
    actionBar()->setActionFlush(true);
    connect(userButton_, &QAbstractButton::clicked, this,
            [this] { EventDispatcher::of(this)->dispatch(HomeEvent(HomeEvent::SHOW_LOGOUT_BUTTON)); });
}

HomeViewBase::~HomeViewBase()
{
    if (teacher_) {
        teacher_->removeListeners(this);
        if (teacher_->centre)
            teacher_->centre->removeListeners(this);
    }
}

QSize HomeViewBase::logoBox() const { return QSize(ScreenManager::px(300), headerHeight() - ScreenManager::px(10)); }

void HomeViewBase::setTeacher(const TeacherPtr& teacher)
{
    if (teacher_) {
        teacher_->removeListeners(this);
        if (teacher_->centre)
            teacher_->centre->removeListeners(this);
    }
    teacher_ = teacher;
    if (!teacher) {
        setTitle(QString());
        userButton_->setPhoto({});
        showDefaultLogo();
        return;
    }
    setTitle(teacher->name);

    if (!teacher->photo.isNull()) {
        userButton_->setPhoto(teacher->photo);
    } else {
        userButton_->setPhoto({});
        // A failed load leaves the area empty.
        teacher->listen<PhotoEvent>(PhotoEvent::COMPLETE, this, [this](const PhotoEvent&) {
            if (teacher_)
                userButton_->setPhoto(teacher_->photo);
        });
        teacher->loadPhoto();
    }

    const CentrePtr centre = teacher->centre;
    if (!centre || !Manager::isURL(centre->logo)) {
        showDefaultLogo();
    } else if (!centre->logoBitmap.isNull()) {
        showLogo(centre->logoBitmap);
    } else {
        showDefaultLogo();
        // The centre is named, not held: it reports only while it lives, and a listener
        // that held it could outlive the teacher's hold and free it from its own list.
        Centre* c = centre.get();
        centre->listen<PhotoEvent>(PhotoEvent::COMPLETE, this, [this, c](const PhotoEvent&) {
            c->removeListeners(this);
            showLogo(c->logoBitmap);
        });
        centre->listen<PhotoEvent>(PhotoEvent::IO_ERROR, this, [this, c](const PhotoEvent&) {
            c->removeListeners(this);
            showDefaultLogo();
        });
        centre->loadPhoto();
    }
}

void HomeViewBase::showLogo(const QPixmap& logo)
{
    if (logo.isNull()) {
        showDefaultLogo();
        return;
    }
    defaultLogo_ = false;
    logo_->setPixmap(letterbox(logo, logoBox()));
}

void HomeViewBase::showDefaultLogo()
{
    defaultLogo_ = true;
    const QSize box = logoBox();
    const double scale = Manager::getScale(box.height(), box.width(), DEFAULT_LOGO_HEIGHT, DEFAULT_LOGO_WIDTH);
    // A sheet whose default logo has other proportions still fits the box.
    logo_->setPixmap(Assets::bitmapWithin(QStringLiteral("Talvenor_logo"), scale, QSizeF(box)));
}

void HomeViewBase::setInboxList(const InboxList& list)
{
    removeSpinner();
    if (!inboxView_) {
        inboxView_ = new InboxView(mainContent());
        mainContentLayout()->addWidget(inboxView_);
    }
    inboxView_->setInboxTypes(list);
}

void HomeViewBase::showEvent(QShowEvent* event)
{
    ViewBase::showEvent(event);
    // Home comes back (the screen over it closed) after the scale changed while it was
    // hidden: the main screen builds it again at the scale in force, once this show is over.
    if (std::abs(SCALE - ScreenManager::scale()) < 1e-9)
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<MainView*>(w)) {
            QTimer::singleShot(0, main, &MainView::rescale);
            return;
        }
}
