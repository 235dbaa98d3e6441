/*
 * Offers the networks for one media item and carries out the pick. The popup holds the item and,
 * on the first tap, bubbles a SHARE event and closes. shareMedia takes such an event, fills the
 * shared ShareModel, hands a link to the platform's ShareService and dispatches SUBMIT_SHARE_INFO
 * once something has opened. That event carries no media, so the model has to be filled before it
 * goes out.
 */
#include "likes/ShareSelectionPopup.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareModel.h"
#include "platform/DeviceServices.h"
#include "platform/ShareService.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

ShareSelectionPopup::ShareSelectionPopup(const Attachment& sharedObject, QWidget* parent)
    : PopUpBase(parent), sharedObject_(sharedObject)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ScreenManager::px(50));
    row->addStretch(1);
    const double scale = ScreenManager::scale();
    facebook_ = Assets::button(QStringLiteral("FB"), scale, this);
    instagram_ = Assets::button(QStringLiteral("Instagram"), scale, this);
    whatsapp_ = Assets::button(QStringLiteral("Whatsapp"), scale, this);
    // A button may be null; it is then left out of the row, and the code below checks each one
    // again before using it.
    for (SpriteButton* b : {facebook_, instagram_, whatsapp_})
        if (b)
            row->addWidget(b, 0, Qt::AlignCenter);
    row->addStretch(1);
    if (instagram_) {
        instagram_->setEnabled(false);
        auto* faded = new QGraphicsOpacityEffect(instagram_);
        faded->setOpacity(0.2);
        instagram_->setGraphicsEffect(faded);
    }
    if (facebook_)
        connect(facebook_, &QAbstractButton::clicked, this, [this] { choose(ShareType::FACEBOOK); });
    if (whatsapp_)
        connect(whatsapp_, &QAbstractButton::clicked, this, [this] { choose(ShareType::WHATSAPP); });
}

// Qt keeps an event filter once per object, so showing the popup again does not make a tap arrive
// twice.
void ShareSelectionPopup::showEvent(QShowEvent*)
{
    // The dimmed layer under a modal popup: a tap there closes the chooser.
    if (isModal() && parentWidget())
        parentWidget()->installEventFilter(this);
}

bool ShareSelectionPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonRelease && isOpen()) {
        const auto* e = static_cast<QMouseEvent*>(event);
        // The release was delivered to the parent, so its position and this popup's geometry are
        // both in the parent's coordinates and compare directly.
        if (!geometry().contains(e->position().toPoint())) {
            close();
            // Consumes the release, so the layer underneath does not handle the same tap.
            return true;
        }
    }
    return PopUpBase::eventFilter(watched, event);
}

void ShareSelectionPopup::place()
{
    // Full width, centred vertically: with a stage 800 high and a band of 150, the top is (800 -
    // 150) / 2 = 325.
    const QSize stage = stageSize();
    const int h = ScreenManager::px(150);
    setGeometry(0, (stage.height() - h) / 2, stage.width(), h);
}

void ShareSelectionPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Ui::colour(0xCCCCCC), 1));
    // A 1-pixel pen draws one pixel past the rectangle's width and height; shrinking it keeps the
    // right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShareSelectionPopup::choose(const QString& network)
{
    // Nothing resets chosen_, so one popup raises at most one SHARE, even if a second tap lands
    // before it has closed.
    if (chosen_)
        return;
    chosen_ = true;
    EventDispatcher::bubble(this, ShareLikeMediaEvent(ShareLikeMediaEvent::SHARE, sharedObject_, network, {}, true));
    close();
}

QUrl eventSharePage(int mediaId)
{
    // Nothing is inserted after ogpPath, so it must bring its own closing slash. Id 42 gives
    // "index.php?id=42&type=event" behind it.
    return QUrl(AppConfig::ogpPath() + QStringLiteral("index.php?id=") + QString::number(mediaId) +
                QStringLiteral("&type=event"));
}

bool shareMedia(const ShareLikeMediaEvent& share, const QString& eventTitle, ShareModel& model, EventBus& bus)
{
    // Without media the model stays untouched and still describes the previous share.
    if (!share.sharedObject)
        return false;
    model.mediaObj = share.sharedObject;
    model.shareType = share.sharedType;
    model.mediaType = QStringLiteral("event");
    const QUrl link =
        share.sharedType == ShareType::FACEBOOK ? eventSharePage(share.sharedObject->id) : QUrl(share.sharedObject->url);
    // A missing service takes the same failure path as a share that returns false.
    ShareService* service = DeviceServices::get<ShareService>();
    // A share that reached no one is not counted as one; the teacher is told nothing opened.
    if (!service || !service->share(share.sharedType, link, eventTitle)) {
        LogManager::log(QStringLiteral("share: nothing opened for ") + LogManager::shorten(share.sharedType));
        bus.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, AppConfig::sys(msgkey::sys::shareNotOpened)));
        return false;
    }
    bus.dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SUBMIT_SHARE_INFO));
    return true;
}
