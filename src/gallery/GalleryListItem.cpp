/*
 * Shows one media item as a row: its thumbnail on the left, the like, share and download controls
 * above a title of poster and date, and the caption underneath. setData takes a record and fills
 * the row through build, which uses a cached thumbnail or starts a load whose picture arrives
 * later in a callback. The row opens its item only while a picture is shown. Likes, shares and
 * opening go up as bubbling events, while a download is started by the row itself.
 */
#include "gallery/GalleryListItem.h"

#include "attachments/AttachmentLoader.h"
#include "attachments/MediaSave.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/DateTimeManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryThumbnails.h"
#include "likes/LikeShareMarks.h"
#include "likes/ShareLikeMediaEvent.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/boxes/ColouredBox.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Unscaled sizes; they are passed through Ui::px wherever they are used.
constexpr int FRAME_WIDTH = 180;
constexpr int FRAME_HEIGHT = 125;

// The attachment form of the item that the share events carry, with its counts.
Attachment sharedForm(const Media& item)
{
    Attachment a = GalleryThumbnails::attachmentOf(item);
    a.liked = item.liked;
    a.likes = item.likes;
    a.shares = item.shares;
    a.no = item.no;
    return a;
}
}  // namespace

GalleryListItem::GalleryListItem(QWidget* parent)
    : QWidget(parent), frame_(new ImageItemContainer(this)), marks_(new LikeShareMarks(this)),
      download_(new ButtonIconSpinner(Assets::button(QStringLiteral("Download"), ScreenManager::scale() * 0.8), this)),
      title_(Ui::plainLabel({}, this))
{
    setMinimumHeight(Ui::px(FRAME_HEIGHT));
    auto* column = new QVBoxLayout(this);
    // The bottom margin is computed just as the thickness of the rule in paintEvent, at least one
    // pixel, so the row's contents do not cover the rule. Change the two together.
    column->setContentsMargins(Ui::px(20), 0, Ui::px(20), std::max(1, Ui::px(1)));
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(Ui::px(20));
    frame_->setFixedSize(Ui::px(FRAME_WIDTH), Ui::px(FRAME_HEIGHT));
    frame_->installEventFilter(this);
    top->addWidget(frame_, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(Ui::px(8));
    auto* marks = new QHBoxLayout;
    marks->setSpacing(Ui::px(12));
    marks->addWidget(marks_);
    // The attachment is made from media_ at the moment of the tap, so the event carries the counts
    // the row holds then.
    connect(marks_, &LikeShareMarks::likeTapped, this, [this] {
        EventDispatcher::bubble(
            this, ShareLikeMediaEvent(ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS, sharedForm(media_), {}, {}, true));
    });
    connect(marks_, &LikeShareMarks::shareTapped, this, [this] {
        EventDispatcher::bubble(this,
                                ShareLikeMediaEvent(ShareLikeMediaEvent::OPEN_SHARE_POPUP, sharedForm(media_), {}, {}, true));
    });
    marks->addWidget(download_);
    marks->addStretch(1);
    connect(download_, &ButtonIconSpinner::clicked, this, [this] { download(); });
    lines->addStretch(1);
    lines->addLayout(marks);
    title_->setFont(Ui::font(24));
    title_->setWordWrap(false);
    // One line whatever the poster's name: clipped at the row's end, never widening it.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lines->addWidget(title_);
    lines->addStretch(1);
    top->addLayout(lines, 1);
    column->addLayout(top);
}

bool GalleryListItem::isQVApp() { return LikeShareMarks::isQVApp(); }

ImageButton* GalleryListItem::likeButton() const { return marks_->likeButton(); }
ImageButton* GalleryListItem::likedButton() const { return marks_->likedButton(); }
QLabel* GalleryListItem::likeCount() const { return marks_->likeCount(); }
ImageButton* GalleryListItem::shareButton() const { return marks_->shareButton(); }
QLabel* GalleryListItem::shareCount() const { return marks_->shareCount(); }

// An unreadable date gives an empty string, and build then leaves out the brackets after the name.
QString GalleryListItem::dateText(const QString& lastUpdated)
{
    const QDateTime at = DateTimeManager::setDate(lastUpdated);
    if (!at.isValid())
        return {};
    const bool chinese = AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE;
    return DateTimeManager::formatDateToString(chinese ? QStringLiteral("D日M月YYYY年") : QStringLiteral("DD MMM YYYY"), at);
}

void GalleryListItem::setData(const Media& item)
{
    // media_ still holds the old record here, which the comparison needs, so it is assigned only
    // afterwards. When the same item comes again with the same key, its picture stays while the
    // texts and counts are refreshed.
    if (item.id != media_.id || GalleryThumbnails::keyOf(item) != GalleryThumbnails::keyOf(media_)) {
        // Another item: its own thumbnail, never the previous one's.
        if (loader_)
            loader_->deleteLater();
        showThumbnail(QImage());
    }
    media_ = item;
    build();
}

// Does nothing once setData has run, since that builds the row itself.
void GalleryListItem::setThumbnail()
{
    if (!built_)
        build();
}

void GalleryListItem::build()
{
    built_ = true;
    const QString date = dateText(media_.lastUpdated);
    const QString name = OutsideText::cut(media_.teacherName);
    title_->setText(date.isEmpty() ? name : name + QStringLiteral(" (") + date + QLatin1Char(')'));
    setTitleBold(media_.isNew);
    setLikeInfo();
    setShareInfo();
    // The literal text "null" counts as no caption, just like an empty one.
    const bool hasCaption = !media_.description.isEmpty() && media_.description != QLatin1String("null");
    // The label is made for the first item that has a caption and then kept; for an item without
    // one it is emptied and hidden.
    if (hasCaption && !caption_) {
        caption_ = Ui::plainLabel({}, this);
        caption_->setFont(Ui::font(21));
        caption_->setWordWrap(true);
        caption_->setContentsMargins(0, Ui::px(8), 0, Ui::px(8));
        static_cast<QVBoxLayout*>(layout())->addWidget(caption_);
    }
    if (caption_) {
        caption_->setText(hasCaption ? OutsideText::shown(media_.description) : QString());
        caption_->setVisible(hasCaption);
    }
    const QImage cached = GalleryThumbnails::cached(media_);
    if (!cached.isNull()) {
        showThumbnail(cached);
        return;
    }
    if (loader_)
        loader_->deleteLater();
    // The id is remembered with the load, so a late picture is dropped if the row has moved on:
    // one loaded for item 12 is not shown once the row holds item 15. deleteLater waits for the
    // event loop, so a loader is not destroyed in the middle of its own callback.
    const int id = media_.id;
    loader_ = GalleryThumbnails::load(media_, frame_->size(), this, [this, id](const QImage& picture) {
        if (loader_)
            loader_->deleteLater();
        if (id == media_.id)
            showThumbnail(picture);
    });
}

// A null picture puts the row back to its waiting state: empty frame, plain cursor, no video mark,
// and taps that do nothing.
void GalleryListItem::showThumbnail(const QImage& picture)
{
    frame_->setImage(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    tappable_ = !picture.isNull();
    frame_->setCursor(tappable_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const bool video = tappable_ && media_.fileType == AttachmentType::VIDEO;
    if (video && !videoMark_) {
        videoMark_ = new QLabel(frame_);
        const QPixmap mark = Assets::bitmap(QStringLiteral("Video_attachment"));
        // Without the bitmap a white play sign is drawn as text instead.
        if (mark.isNull()) {
            videoMark_->setText(QStringLiteral("\u25B6"));
            videoMark_->setFont(Ui::font(40, true));
            Ui::setTextColour(videoMark_, 0xFFFFFF);
        } else {
            videoMark_->setPixmap(mark);
        }
        videoMark_->adjustSize();
        videoMark_->setCursor(Qt::PointingHandCursor);
        // The mark covers the middle of the frame, so it gets the same filter and a tap on it
        // opens the item too.
        videoMark_->installEventFilter(this);
    }
    if (videoMark_) {
        videoMark_->setVisible(video);
        placeVideoMark();
    }
}

void GalleryListItem::placeVideoMark()
{
    // Half the spare space goes on each side: a mark 40 pixels square in a 180 by 125 frame sits
    // at x 70 and y 42, the odd half pixel being cut off.
    if (videoMark_)
        videoMark_->move((frame_->width() - videoMark_->width()) / 2, (frame_->height() - videoMark_->height()) / 2);
}

void GalleryListItem::setTitleBold(bool bold)
{
    // Works on a copy of the title's current font, so its size is kept.
    QFont f = title_->font();
    f.setBold(bold);
    title_->setFont(f);
}

void GalleryListItem::setLikeInfo() { marks_->setLikes(media_.liked == 1, media_.likes); }

void GalleryListItem::setShareInfo() { marks_->setShares(media_.shares); }

void GalleryListItem::open()
{
    if (!tappable_)
        return;
    // Only the title changes; media_ keeps its isNew flag, so the event carries the record as it
    // was received.
    if (media_.isNew)
        setTitleBold(false);
    EventDispatcher::bubble(this, GalleryEvent(GalleryEvent::SELECT_MEDIA_GALLERY, media_, {}, true));
}

void GalleryListItem::download()
{
    // A tap while a save is under way is ignored, as is one on an item that is still local.
    if (downloading_ || media_.isLocal())
        return;
    // The spinner is shown before the save starts, so the callback has one to remove however soon
    // it comes. It is removed after success and failure alike.
    download_->showSpinner();
    downloading_ = MediaSave::start(GalleryThumbnails::attachmentOf(media_), this, [this](bool saved) {
        download_->removeSpinner();
        if (!saved)
            MediaSave::tellFailure();
    });
}

bool GalleryListItem::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the picture or its mark counts, and it is consumed here.
    // Before the first video videoMark_ is null and matches no watched object.
    if ((watched == frame_ || watched == videoMark_) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        open();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GalleryListItem::paintEvent(QPaintEvent*)
{
    // The thin light grey rule along the bottom.
    const int line = std::max(1, Ui::px(1));
    QPainter(this).fillRect(QRect(0, height() - line, width(), line), Ui::colour(0xDDDDDD));
}

void GalleryListItem::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeVideoMark();
}
