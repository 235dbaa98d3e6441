/*
 * Draws one attachment and passes the user's actions on it to the rest of the program.
 * setAttachment runs setUp, which chooses by the kind of the address between a thumbnail load, the
 * video pipeline and a plain icon. Results arrive later through loader events or pipeline signals,
 * whose handlers update attachment_, the spinner and the box. One loader serves both thumbnails
 * and PDF fetches, so either use first removes the listeners of the one before. The thumbnail size
 * and the hold and pipeline switches are read during set-up, so they must be given before the
 * attachment.
 */
#include "attachments/rows/AttachmentItem.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentLoader.h"
#include "attachments/ImageManager.h"
#include "attachments/rows/VideoPipeline.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <utility>

namespace {
constexpr quint32 BORDER = 0xD9D9D9;
constexpr quint32 PANEL = 0xF2F2F2;
constexpr quint32 LABEL = 0x808080;
}  // namespace

// The square box of a row: a kind icon, or the thumbnail fitted by its turned size and
// turned about its centre, and the spinner over it while something loads.
class ThumbnailBox : public QWidget {
public:
    explicit ThumbnailBox(QWidget* parent) : QWidget(parent) {}

    void setIcon(const QPixmap& icon)
    {
        icon_ = icon;
        // Dropping the picture matters as much as setting the icon: paintEvent draws both when
        // both are present, so an old thumbnail would stay visible behind the new icon.
        picture_ = QImage();
        update();
    }
    // The overlay takes the place of the icon, and a null overlay leaves the picture bare. The
    // rotation is kept beside the picture, not applied to it, so picture() gives back the unturned
    // image.
    void setPicture(const QImage& picture, int rotation, const QPixmap& overlay)
    {
        picture_ = picture;
        rotation_ = rotation;
        icon_ = overlay;
        update();
    }
    void clear()
    {
        icon_ = QPixmap();
        picture_ = QImage();
        update();
    }
    const QImage& picture() const { return picture_; }
    const QPixmap& icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!picture_.isNull()) {
            const double turn = qDegreesToRadians(double(rotation_));
            const double w = picture_.width();
            const double h = picture_.height();
            const double c = std::abs(std::cos(turn));
            const double s = std::abs(std::sin(turn));
            // Width and height of the upright rectangle that encloses the turned picture. An 80 x
            // 40 picture turned by 90 degrees has s = 1 and c = 0, which gives 40 x 80.
            const double turnedW = h * s + w * c;
            const double turnedH = h * c + w * s;
            const double boxW = width();
            const double boxH = height();
            // Takes the smaller of the two possible scales, so the whole turned picture fits. For
            // that 40 x 80 result in an 80 x 80 box, 1 > 2 is false, so the height decides: 80 /
            // 80 = 1, with 20 pixels left free on either side.
            const double factor = boxH / boxW > turnedH / turnedW ? boxW / turnedW : boxH / turnedH;
            // QPainter applies the last transform to the points first: the picture is drawn
            // centred on the origin, scaled, turned, then moved to the middle of the box. Another
            // order would turn it about a corner or shift it by a scaled distance.
            p.translate(boxW / 2, boxH / 2);
            if (rotation_ != 0)
                p.rotate(rotation_);
            p.scale(factor, factor);
            p.drawImage(QPointF(-w / 2, -h / 2), picture_);
            // The icon below is placed in plain widget coordinates, so the picture's turn and
            // scale must be gone by then.
            p.resetTransform();
        }
        if (!icon_.isNull()) {
            const QSizeF size = icon_.deviceIndependentSize();
            p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), icon_);
        }
    }

private:
    QPixmap icon_;
    QImage picture_;
    int rotation_ = 0;
};

// Any display type other than ALBUM becomes LIST, so later tests need to compare against one of
// the two values only. An album tile gets no label, which is why methods that touch label_ check
// it for null.
AttachmentItem::AttachmentItem(const QString& displayType, bool hasBackground, QWidget* parent)
    : QWidget(parent),
      displayType_(displayType == AttachmentDisplayType::ALBUM ? AttachmentDisplayType::ALBUM : AttachmentDisplayType::LIST),
      hasBackground_(hasBackground)
{
    setObjectName(QStringLiteral("attachmentItem"));
    auto* outer = new QHBoxLayout(this);
    const int border = hasBackground_ ? std::max(1, Ui::px(2)) : 0;
    outer->setContentsMargins(border, border, border, border);
    outer->setSpacing(0);
    rect_ = new QWidget(this);
    rect_->setObjectName(QStringLiteral("rect"));
    if (hasBackground_) {
        Ui::setBackground(this, BORDER);
        Ui::setBackground(rect_, PANEL);
    }
    outer->addWidget(rect_);

    auto* line = new QHBoxLayout(rect_);
    box_ = new ThumbnailBox(rect_);
    // The spinner is a child of the box, so it is painted over the box's content and setThumbSize
    // can centre it in the box's own coordinates.
    spinner_ = new Spinner(0x555555, box_);
    spinner_->setScale(ScreenManager::scale());
    spinner_->hide();
    if (displayType_ == AttachmentDisplayType::ALBUM) {
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(box_);
    } else {
        line->setContentsMargins(Ui::px(20), Ui::px(10), Ui::px(20), Ui::px(10));
        line->setSpacing(Ui::px(20));
        line->addWidget(box_, 0, Qt::AlignVCenter);
        label_ = Ui::plainLabel(QString(), rect_);
        label_->setObjectName(QStringLiteral("title"));
        label_->setFont(Ui::font(24));
        label_->setWordWrap(true);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Ui::setTextColour(label_, LABEL);
        line->addWidget(label_, 1);
    }
    // Comes last because setThumbSize uses the outer layout's margins, the box and the spinner,
    // which must all exist by now.
    setThumbSize(0);
}

AttachmentItem::~AttachmentItem() = default;

// Before the first setUp the flag is just stored, as setUp decides on the delete button itself.
// Later changes show or hide the button at once.
void AttachmentItem::setIsEdit(bool edit)
{
    isEdit_ = edit;
    if (setUpDone_)
        updateDeleteButton();
}

int AttachmentItem::thumbSide() const { return thumbSize_ > 0 ? thumbSize_ : Ui::px(DEFAULT_THUMB); }

void AttachmentItem::setThumbSize(int pixels)
{
    thumbSize_ = std::max(0, pixels);
    box_->setFixedSize(thumbSide(), thumbSide());
    // The margins are the same on all sides, so twice the top one is what the border adds to the
    // width or the height.
    const int border = 2 * layout()->contentsMargins().top();
    if (displayType_ == AttachmentDisplayType::ALBUM) {
        setFixedSize(thumbSide() + border, thumbSide() + border);
    } else {
        // Between 64 and 200 design pixels high, and never lower than its box.
        setMinimumHeight(std::max(Ui::px(64), thumbSide() + Ui::px(20) + border));
        // The upper limit gives way to the lower one when the box is large. If Ui::px left numbers
        // unchanged, a side of 300 with a border of 4 would need at least 324, so the maximum
        // becomes 324 and not 200.
        setMaximumHeight(std::max(Ui::px(200), minimumHeight()));
    }
    spinner_->move((thumbSide() - spinner_->width()) / 2, (thumbSide() - spinner_->height()) / 2);
}

void AttachmentItem::setLblNameFontSize(int designSize)
{
    if (!label_)
        return;
    label_->setFont(Ui::font(designSize));
    if (auto* line = qobject_cast<QHBoxLayout*>(rect_->layout()))
        line->setAlignment(Qt::AlignVCenter);
}

// The height is fixed from the font in use at this moment and is not worked out again later, so
// setLblNameFontSize has to be called first.
void AttachmentItem::setLblNameSetDisplayedLines()
{
    if (!label_)
        return;
    label_->setWordWrap(false);
    label_->setFixedHeight(label_->fontMetrics().height());
}

QString AttachmentItem::stage() const
{
    if (!pipeline_ || !processing_)
        return {};
    switch (pipeline_->stage()) {
    case VideoPipeline::Stage::Uploading:
        return QStringLiteral("uploading");
    case VideoPipeline::Stage::Converting:
        return QStringLiteral("converting");
    case VideoPipeline::Stage::Downloading:
        return QStringLiteral("downloading");
    case VideoPipeline::Stage::None:
        break;
    }
    return {};
}

QString AttachmentItem::labelText() const { return label_ ? label_->text() : QString(); }
// isHidden tells whether the widget itself was hidden, while isVisible would also be false as long
// as the window around the row is not shown. spinnerShown relies on the same difference.
bool AttachmentItem::hasDeleteButton() const { return deleteButton_ && !deleteButton_->isHidden(); }
bool AttachmentItem::spinnerShown() const { return !spinner_->isHidden(); }
QPixmap AttachmentItem::thumbnail() const { return box_->picture().isNull() ? QPixmap() : QPixmap::fromImage(box_->picture()); }

void AttachmentItem::setAttachment(const Attachment& attachment)
{
    attachment_ = attachment;
    setUp();
}

// Brings the row back to an empty state, then fills it for the current attachment_. The earlier
// load, icon name, spinner and held load are dropped first, so nothing of the previous attachment
// shows through when a row is used again.
void AttachmentItem::setUp()
{
    setUpDone_ = true;
    if (loader_)
        loader_->unLoadAttachment();
    box_->clear();
    iconName_.clear();
    setSpinner(false);
    heldLoad_ = HeldLoad::None;
    const QString kind = FileManager::getFileType(attachment_.url);
    if (kind == AttachmentType::PICTURE) {
        if (holdsThumbnail_)
            heldLoad_ = HeldLoad::Picture;
        else
            loadThumbnail(false);
    } else if (kind == AttachmentType::VIDEO) {
        // The video must be local, and either still marked as processing or neither a draft nor
        // converted. A local draft that is not processing gets a thumbnail instead, while a draft
        // with the processing mark starts the pipeline again.
        const bool start = runsPipeline_ && attachment_.isLocal() &&
                           (attachment_.isProcessing || (!attachment_.isDraft && !attachment_.converted));
        if (start)
            processVideoUpload(attachment_.file);
        else if (holdsThumbnail_)
            heldLoad_ = HeldLoad::VideoFrame;
        else
            loadThumbnail(true);
    } else if (kind == AttachmentType::AUDIO) {
        // These kinds need no loading, so their icon appears at once and a holding row has nothing
        // to keep back for them.
        showIcon(QStringLiteral("Audio_attachment"));
    } else if (kind == AttachmentType::PDF || attachment_.url.right(3).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        showIcon(QStringLiteral("PDF_attachment"));
    } else {
        showIcon(QStringLiteral("Document_attachment"));
    }
    // After the pipeline gave up, the label carries its message. error_ keeps the title from
    // overwriting that message until processVideoUpload clears the flag.
    if (label_ && !error_)
        label_->setText(OutsideText::shown(attachment_.title));
    updateDeleteButton();
}

// Creates the button the first time it is wanted and afterwards just shows or hides it, so there
// is one button and one click connection per row. Album tiles return early and have none.
void AttachmentItem::updateDeleteButton()
{
    if (displayType_ != AttachmentDisplayType::LIST)
        return;
    const bool wanted = (!attachment_.url.isEmpty() && attachment_.isLocal()) || isEdit_;
    if (wanted && !deleteButton_) {
        deleteButton_ = Assets::button(QStringLiteral("Delete"), 1.0, rect_);
        if (!deleteButton_) {
            // Without the graphics sheet the row still offers the deletion.
            deleteButton_ = new SpriteButton(QPixmap(), QPixmap(), rect_);
            deleteButton_->setFixedSize(Ui::px(64), Ui::px(64));
        }
        deleteButton_->setObjectName(QStringLiteral("delete"));
        deleteButton_->setCursor(Qt::PointingHandCursor);
        // The handler reads attachment_ when the click happens, so a row that was given another
        // attachment, or whose video was converted, reports the current one.
        connect(deleteButton_, &QAbstractButton::clicked, this, [this] {
            EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::DELETE_ATTACHMENT, attachment_, true));
        });
        // The cast holds because the constructor gives rect_ a QHBoxLayout for both display types.
        static_cast<QHBoxLayout*>(rect_->layout())->addWidget(deleteButton_, 0, Qt::AlignVCenter);
    }
    if (deleteButton_)
        deleteButton_->setVisible(wanted);
}

void AttachmentItem::showIcon(const QString& name)
{
    iconName_ = name;
    QPixmap icon = Assets::bitmap(name);
    if (thumbSize_ > 0 && !icon.isNull()) {
        const qreal dpr = icon.devicePixelRatio();
        // Scaling counts device pixels. A thumbnail size of 100 on a pixmap with a ratio of 2 is
        // scaled to fit 200 x 200, and with the ratio set it is drawn 100 wide, so it stays sharp.
        // Without an explicit size the icon keeps its own.
        icon = icon.scaled(QSize(thumbSize_, thumbSize_) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(dpr);
    }
    box_->setIcon(icon);
}

void AttachmentItem::setSpinner(bool on)
{
    // One spinner per row, shown at most once.
    if (on) {
        spinner_->show();
        spinner_->raise();
        spinner_->playAnim();
    } else {
        spinner_->stopAnim();
        spinner_->hide();
    }
}

// Starts the load and returns; the two listeners finish the work. videoIconOnFailure tells a video
// from a picture: a video without a frame falls back to its icon, while a picture that cannot be
// loaded leaves the box empty.
void AttachmentItem::loadThumbnail(bool videoIconOnFailure)
{
    if (!loader_) {
        loader_ = new AttachmentLoader(this);
        // Decoded at the size it is drawn: fifty rows hold fifty small pictures.
        const int side = std::max(Ui::px(DEFAULT_THUMB), thumbSide());
        // The side is in logical pixels, so it is multiplied by the screen's ratio: a side of 100
        // at a ratio of 2 decodes at 200 x 200. The size is set once, when the loader is made,
        // which is another reason to call setThumbSize before the attachment.
        loader_->setDecodeSize(QSize(side, side) * devicePixelRatioF());
    }
    // The loader is reused, and listeners left from an earlier load would run a second time,
    // perhaps with the other fallback.
    loader_->removeListeners(this);
    setSpinner(true);
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, this,
                                         [this, videoIconOnFailure](const AttachmentLoadEvent& e) {
                                             setSpinner(false);
                                             // Only the photo is taken over from the event, so
                                             // changes made to attachment_ while the load ran are
                                             // kept.
                                             attachment_.thumbPhoto = e.attachment.thumbPhoto;
                                             if (!attachment_.thumbPhoto.isNull())
                                                 drawThumbnail();
                                             else if (videoIconOnFailure)
                                                 showIcon(QStringLiteral("Video_attachment"));
                                         });
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, this,
                                         [this, videoIconOnFailure](const AttachmentLoadEvent&) {
                                             setSpinner(false);
                                             if (videoIconOnFailure)
                                                 showIcon(QStringLiteral("Video_attachment"));
                                         });
    loader_->loadAttachmentThumbnail(attachment_);
}

// The hold is lifted before anything else, so a later setUp loads at once. Exchanging the held
// kind for None first means that a second call finds nothing waiting and starts no second load.
void AttachmentItem::startHeldThumbnail()
{
    holdsThumbnail_ = false;
    const HeldLoad held = std::exchange(heldLoad_, HeldLoad::None);
    if (held != HeldLoad::None)
        loadThumbnail(held == HeldLoad::VideoFrame);
}

void AttachmentItem::drawThumbnail()
{
    const int box = Ui::px(DEFAULT_THUMB);
    const QImage fitted = ImageManager::resizeBitmap(attachment_.thumbPhoto, box, box);
    const bool videoTile =
        displayType_ == AttachmentDisplayType::ALBUM && FileManager::getFileType(attachment_.url) == AttachmentType::VIDEO;
    if (videoTile)
        iconName_ = QStringLiteral("Video_attachment");
    // A video in a list shows its frame alone; the icon is laid over it on album tiles. The
    // rotation goes along as a number, since ThumbnailBox applies it while painting.
    box_->setPicture(fitted, attachment_.rotation, videoTile ? Assets::bitmap(iconName_) : QPixmap());
}

// Runs the whole setUp again for a picture. A row that still holds its thumbnail does not load
// here but notes the load again for startHeldThumbnail.
void AttachmentItem::reloadData()
{
    if (FileManager::getFileType(attachment_.url) != AttachmentType::PICTURE)
        return;
    box_->clear();
    setUp();
}

// ---- the video pipeline
void AttachmentItem::processVideoUpload(const QString& deviceFile)
{
    // A pipeline that is still running is ended by its destructor, which aborts its requests and
    // drops its listeners, so it cannot report into the row while the new one works. Deleting a
    // null pointer does nothing on the first run.
    delete pipeline_;
    heldLoad_ = HeldLoad::None;
    processing_ = true;
    error_ = false;
    attachment_.isProcessing = true;
    box_->clear();
    iconName_.clear();
    setSpinner(true);
    pipeline_ = new VideoPipeline(attachment_, this);
    connect(pipeline_, &VideoPipeline::finished, this, &AttachmentItem::onPipelineDone);
    connect(pipeline_, &VideoPipeline::gaveUp, this, &AttachmentItem::onPipelineGaveUp);
    // The signals are connected before the start. The checking event follows once processing_ is
    // set, so a listener that asks isProcessing() gets true.
    pipeline_->start(deviceFile);
    raiseCheckingProcess();
}

void AttachmentItem::cancelProcessingAttachment()
{
    if (pipeline_)
        pipeline_->cancel();
}

// Takes over the converted copy as the row's attachment without going through setUp: the label
// keeps its text, and the video icon is shown instead of a newly loaded frame. The flags change
// before the event goes out, so its listeners see the finished state.
void AttachmentItem::onPipelineDone(const Attachment& converted)
{
    attachment_ = converted;
    processing_ = false;
    attachment_.isProcessing = false;
    setSpinner(false);
    showIcon(QStringLiteral("Video_attachment"));
    raiseCheckingProcess();
}

// The attachment itself stays as it was apart from the processing mark. An album tile has no label
// for the message, so there the failure is known through errorAttachment().
void AttachmentItem::onPipelineGaveUp(const QString& text)
{
    processing_ = false;
    attachment_.isProcessing = false;
    error_ = true;
    setSpinner(false);
    showIcon(QStringLiteral("Video_attachment"));
    if (label_)
        label_->setText(text);
    raiseCheckingProcess();
}

void AttachmentItem::raiseCheckingProcess()
{
    EventDispatcher::of(this)->dispatch(AttachmentEvent(AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS));
}

// ---- taps
void AttachmentItem::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that got the press, even when the pointer has left it.
    // The check lets a user drop a tap by dragging out of the row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

// Opens the attachment, with a detour for a PDF that has no file on disk: it is fetched first, and
// the open event follows from openPdf. Taps during processing or a fetch are ignored, so repeated
// tapping starts one fetch and not several.
void AttachmentItem::tap()
{
    if (processing_ || fetchingPdf_)
        return;
    const bool pdfNotHere =
        attachment_.type == AttachmentType::PDF && (attachment_.file.isEmpty() || !QFileInfo::exists(attachment_.file));
    if (pdfNotHere) {
        openPdf();
        return;
    }
    EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::OPEN_ATTACHMENT, attachment_, true));
}

void AttachmentItem::openPdf()
{
    if (!loader_)
        loader_ = new AttachmentLoader(this);
    loader_->removeListeners(this);
    setSpinner(true);
    fetchingPdf_ = true;
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::COMPLETE, this, [this](const AttachmentLoadEvent& e) {
        fetchingPdf_ = false;
        setSpinner(false);
        // Keeping the path lets the next tap find the file and open it without another fetch. The
        // flag and the spinner are reset before the event goes out, so its listeners meet a row
        // that accepts taps again.
        attachment_.file = e.attachment.file;
        EventDispatcher::bubble(this, AttachmentEvent(AttachmentEvent::OPEN_ATTACHMENT, attachment_, true));
    });
    loader_->listen<AttachmentLoadEvent>(AttachmentLoadEvent::IO_ERROR, this, [this](const AttachmentLoadEvent&) {
        // Clearing the flag makes the row respond again, so the next tap tries the fetch once
        // more.
        fetchingPdf_ = false;
        setSpinner(false);
        LogManager::log(QStringLiteral("attachment: the PDF could not be fetched: ") + LogManager::shorten(attachment_.url));
    });
    loader_->loadAttachment(attachment_);
}

void AttachmentItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps a long title from asking for more width than the row has.
    if (label_)
        label_->setMaximumWidth(width());
}
