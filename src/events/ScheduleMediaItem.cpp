/*
 * Shows one media file of an event as a square with controls beside it that depend on the kind of
 * file. The constructor lays out an empty frame, and the first attachment decides once which
 * controls are built. Later attachments only refresh the like and share figures. Taps on the marks
 * leave the row as bubbling events, while a download is run by the row itself.
 */
#include "events/ScheduleMediaItem.h"

#include "attachments/MediaSave.h"
#include "attachments/rows/AttachmentItem.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "likes/LikeShareMarks.h"
#include "likes/ShareLikeMediaEvent.h"
#include "platform/DeviceServices.h"
#include "platform/NativeServices.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int SQUARE = 120;
}

// Builds only what each kind of file shares: the square, and an empty controls area that takes the
// remaining width. build() fills that area later.
ScheduleMediaItem::ScheduleMediaItem(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(ScreenManager::px(SQUARE));
    setAutoFillBackground(true);
    Ui::setBackground(this, 0xF7F7F7);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(10), Ui::px(5), Ui::px(10), Ui::px(5));
    row->setSpacing(Ui::px(20));
    square_ = new AttachmentItem(AttachmentDisplayType::ALBUM, false, this);
    square_->setRunsVideoPipeline(false);
    square_->setThumbSize(ScreenManager::px(SQUARE));
    row->addWidget(square_, 0, Qt::AlignVCenter);
    controls_ = new QWidget(this);
    auto* box = new QHBoxLayout(controls_);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(Ui::px(16));
    row->addWidget(controls_, 1, Qt::AlignVCenter);
}

void ScheduleMediaItem::paintEvent(QPaintEvent*)
{
    // The thin grey rule along the bottom.
    QPainter p(this);
    // The height is held to at least one pixel, so the rule does not vanish when scaling rounds it
    // down to 0.
    p.fillRect(QRect(0, height() - std::max(1, Ui::px(1)), width(), std::max(1, Ui::px(1))), Ui::colour(0xCCCCCC));
}

bool ScheduleMediaItem::isQVApp() { return LikeShareMarks::isQVApp(); }

// This and the four getters below give null until a picture or video has been set, as no other
// kind gets the marks.
ImageButton* ScheduleMediaItem::likeButton() const { return marks_ ? marks_->likeButton() : nullptr; }
ImageButton* ScheduleMediaItem::likedButton() const { return marks_ ? marks_->likedButton() : nullptr; }
QLabel* ScheduleMediaItem::likeCount() const { return marks_ ? marks_->likeCount() : nullptr; }
ImageButton* ScheduleMediaItem::shareButton() const { return marks_ ? marks_->shareButton() : nullptr; }
QLabel* ScheduleMediaItem::shareCount() const { return marks_ ? marks_->shareCount() : nullptr; }

// The controls are built for the first attachment's kind and never changed, so a row must not be
// given a file of another kind later. The figures are set after build(), which creates the marks
// they are written to.
void ScheduleMediaItem::setAttachment(const Attachment& attachment)
{
    attachment_ = attachment;
    if (!built_) {
        built_ = true;
        build();
    }
    setLikeInfo();
    setShareInfo();
}

void ScheduleMediaItem::build()
{
    square_->setAttachment(attachment_);
    auto* box = static_cast<QHBoxLayout*>(controls_->layout());
    const QString kind = FileManager::getFileType(attachment_.url);
    // The extension is checked as well, ignoring case, so a file named "PLAN.PDF" counts as a PDF
    // even when its address is not recognised as one.
    const bool pdf =
        kind == AttachmentType::PDF || attachment_.extension().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const bool gallery = kind == AttachmentType::PICTURE || kind == AttachmentType::VIDEO;
    if (gallery) {
        marks_ = new LikeShareMarks(controls_);
        box->addWidget(marks_);
        // The lambda reads attachment_ at the time of the tap, so the event carries the latest
        // record given to setAttachment.
        connect(marks_, &LikeShareMarks::likeTapped, this, [this] {
            EventDispatcher::bubble(this,
                                    ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, attachment_, {}, {}, true));
        });
        connect(marks_, &LikeShareMarks::shareTapped, this, [this] {
            EventDispatcher::bubble(this, ShareLikeMediaEvent(ShareLikeMediaEvent::OPEN_SHARE_POPUP, attachment_, {}, {}, true));
        });
    } else if (pdf) {
        fileName_ = OutsideText::wrappedLabel(FileManager::getFileNameFromURL(attachment_.url), controls_);
        fileName_->setFont(Ui::font(24));
        // Limits a long file name to the height of two lines, so it cannot stretch the row.
        fileName_->setMaximumHeight(fileName_->fontMetrics().lineSpacing() * 2);
        Ui::setTextColour(fileName_, 0x888888);
        box->addWidget(fileName_, 1);
    }
    if (gallery || pdf) {
        download_ = new ButtonIconSpinner(Assets::button(QStringLiteral("Download"), ScreenManager::scale() * 0.8), controls_);
        box->addWidget(download_);
        connect(download_, &ButtonIconSpinner::clicked, this, [this] { download(); });
    }
    box->addStretch(1);
}

// Without marks, as for a PDF, this does nothing. Only a liked value of exactly 1 counts as liked.
void ScheduleMediaItem::setLikeInfo()
{
    if (marks_)
        marks_->setLikes(attachment_.liked == 1, attachment_.likes);
}

void ScheduleMediaItem::setShareInfo()
{
    if (marks_)
        marks_->setShares(attachment_.shares);
}

// One download at a time: a further call returns while the earlier job's object exists. The
// QPointer becomes null by itself when that object is destroyed, which lets the next download
// start.
void ScheduleMediaItem::download()
{
    if (downloading_)
        return;
    download_->showSpinner();
    // Worked out before the start and captured, so the toast fits the file that was saved even if
    // the row is given another record meanwhile.
    const bool video = FileManager::getFileType(attachment_.url) == AttachmentType::VIDEO;
    downloading_ = MediaSave::start(attachment_, this, [this, video](bool saved) {
        if (saved) {
            if (auto* toast = DeviceServices::get<ToastService>())
                toast->showMessage(AppConfig::sys(video ? msgkey::sys::Text82 : msgkey::sys::Text81));
        }
        // Runs after success and failure alike, so the button is freed in both cases. Only a
        // success shows a toast, and only where the toast service exists.
        download_->removeSpinner();
    });
}
