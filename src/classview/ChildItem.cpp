#include "classview/ChildItem.h"

#include "classes/ClassEvent.h"
#include "classes/PhotoWait.h"
#include "core/config/MyConstants.h"
#include "core/graphics/GraphicManager.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"

#include <QMouseEvent>
#include <QPainter>

ChildItem::ChildItem(QWidget* parent) : QWidget(parent), fill_(Ui::colour(SELECTION_FILL)) { setCursor(Qt::PointingHandCursor); }

void ChildItem::setData(const QVariant& data)
{
    if (data.canConvert<ChildPtr>())
        setChild(data.value<ChildPtr>());
    else
        setChild(nullptr);
}

void ChildItem::setChild(const ChildPtr& child)
{
    child_ = child;
    setAccessibleName(child ? child->name : QString());
    if (!child)
        return;
    // The whole-class tile carries its picture as it is; any other unloaded photo is loaded.
    if (child->name != MyConstants::CLASS && child->photo.isNull()) {
        QPointer<ChildItem> self(this);
        PhotoWait::start(*child, this, [self](bool loaded, const QString& error) {
            if (!loaded)
                LogManager::log(QStringLiteral("onChildPhotoError: %1").arg(LogManager::shorten(error)));
            if (self)
                self->update();
        });
        child->loadPhoto();
    }
    update();
}

int ChildItem::isSelected() const
{
    if (isTransparentSelected)
        return storedState_;
    return fillOpacity_ >= 1 ? 1 : 0;
}

void ChildItem::setSelected(int state)
{
    if (isTransparentSelected) {
        storedState_ = state;
        if (built_)
            tintVisible_ = state != 1;
    } else if (isMultipleSelect) {
        fillOpacity_ = state == 1 ? 1 : 0;
    }
    update();
}

void ChildItem::setHighlightToYellow()
{
    fill_ = Ui::colour(YELLOW_FILL);
    update();
}

void ChildItem::setHasUnreadNotes(bool on)
{
    if (on)
        ++unreadMarks_;
    update();
}

void ChildItem::setPercentage(double fraction, unsigned colour)
{
    chart_ = Chart{std::clamp(fraction, 0.0, 1.0), colour};
    update();
}

double ChildItem::tintOpacity() const
{
    if (isTransparentSelected)
        return 0.75;
    return clearBG ? 0.0 : 0.25;
}

QColor ChildItem::frameColour() const { return clearBG ? QColor(Qt::black) : Ui::colour(FRAME); }

double ChildItem::chartRadius() const { return chart_ ? width() * 0.1 : 0; }

QPointF ChildItem::chartCentre() const
{
    if (!chart_)
        return {};
    // The drawn disc is the diameter plus the 2-pixel outline across.
    const double extent = 2 * chartRadius() + 2;
    return {width() - extent - 0.035 * width(), height() - extent - 0.15 * height()};
}

QRect ChildItem::photoBox() const
{
    const int w = int(width() * 0.8);
    const int h = int(height() * 0.65);
    return QRect((width() - w) / 2, 0, w, h);
}

void ChildItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    build();
}

void ChildItem::build()
{
    if (built_)
        return;
    built_ = true;
    if (isTransparentSelected && storedState_ == 1)
        tintVisible_ = false;
}

void ChildItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fillOpacity_ > 0 && !isTransparentSelected) {
        QColor c = fill_;
        c.setAlphaF(float(fillOpacity_));
        p.fillRect(rect(), c);
    }
    if (tintVisible_ && tintOpacity() > 0)
        p.fillRect(rect(), Ui::colour(TINT, tintOpacity()));
    p.setPen(QPen(frameColour(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    if (child_) {
        // The photo box, 25 px of space above the photo inside it; then 10 px and the name.
        const QRect box = photoBox();
        const QRect photoArea = box.adjusted(0, ScreenManager::px(25), 0, 0);
        if (!child_->photo.isNull() && photoArea.height() > 0) {
            const QSize fitted = child_->photo.size().scaled(photoArea.size(), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(photoArea.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), child_->photo);
        }
        const QFont font = Ui::font(22);
        p.setFont(font);
        p.setPen(Qt::black);
        const int top = box.bottom() + 1 + ScreenManager::px(10);
        const int lines = std::min(2, std::max(1, (height() - top) / QFontMetrics(font).lineSpacing()));
        const QRect nameRect(0, top, width(), lines * QFontMetrics(font).lineSpacing());
        p.setClipRect(nameRect);
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, child_->name);
        p.setClipping(false);
    }
    if (unreadMarks_ > 0) {
        const QPixmap notes = Assets::bitmap(QStringLiteral("Notes"));
        if (!notes.isNull())
            p.drawPixmap(width() - int(notes.width() / notes.devicePixelRatio()), 0, notes);
    }
    if (chart_) {
        const QPicture pie = GraphicManager::drawChart(chartRadius(), chart_->fraction, chart_->colour);
        p.drawPicture(chartCentre(), pie);
    }
}

void ChildItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (isMultipleSelect)
        setSelected(isTransparentSelected ? 1 : (fillOpacity_ >= 1 ? 0 : 1));
    EventDispatcher::bubble(this, ClassEvent(ClassEvent::CHILD_SELECTED, {}, child_));
}
