#include "classview/ClassItem.h"

#include "classes/ClassEvent.h"
#include "classes/PhotoWait.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"

#include <QMouseEvent>
#include <QPainter>

ClassItem::ClassItem(QWidget* parent) : QWidget(parent), tint_(Ui::colour(0x000000, 0.4)) { setCursor(Qt::PointingHandCursor); }

void ClassItem::setTeacherClass(const TeacherClassPtr& teacherClass)
{
    class_ = teacherClass;
    setAccessibleName(teacherClass ? teacherClass->name : QString());
    update();
}

void ClassItem::setSelectedClassList(const TeacherClassList& list)
{
    if (!class_)
        return;
    for (const TeacherClassPtr& c : list)
        if (c && c->id == class_->id)
            setSelected(true);
}

void ClassItem::setSelected(bool on)
{
    selected_ = on;
    update();
}

void ClassItem::setHighlightToYellow()
{
    tint_ = Ui::colour(YELLOW_TINT, 0.4);
    update();
}

void ClassItem::updateItemCount(int count)
{
    if (!class_)
        return;
    class_->itemCount = count;
    update();
}

QRect ClassItem::badgeRect() const
{
    const int side = ScreenManager::px(BADGE_SIDE);
    return showsBadge() ? QRect(width() - side, 0, side, side) : QRect();
}

void ClassItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    build();
}

void ClassItem::build()
{
    if (built_ || !class_)
        return;
    built_ = true;
    if (class_->photo.isNull()) {
        QPointer<ClassItem> self(this);
        PhotoWait::start(*class_, this, [self](bool, const QString&) {
            if (self)
                self->update();  // a failed load leaves the icon empty
        });
        class_->loadPhoto();
    }
}

void ClassItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (selected_)
        p.fillRect(rect(), tint_);
    if (!class_)
        return;

    // Icon above the name, inside 5 px of padding; the icon letterboxed in the space the name
    // leaves.
    const int pad = ScreenManager::px(5);
    const QRect inner = rect().adjusted(pad, pad, -pad, -pad);
    const QFont font = Ui::font(24);
    const int nameHeight = QFontMetrics(font).height();
    const QRect iconBox(inner.left(), inner.top(), inner.width(), std::max(0, inner.height() - nameHeight));
    if (!class_->photo.isNull()) {
        const QSize fitted = class_->photo.size().scaled(iconBox.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(iconBox.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), class_->photo);
    }
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect nameRect(inner.left(), iconBox.bottom() + 1, inner.width(), nameHeight);
    p.drawText(nameRect, Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(class_->name, Qt::ElideRight, nameRect.width()));

    if (showsBadge()) {
        const QRect badge = badgeRect();
        p.fillRect(badge, Ui::colour(BADGE_COLOUR));
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QString::number(class_->itemCount));
    }
}

void ClassItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !class_ || !rect().contains(event->position().toPoint()))
        return;
    if (showsBadge() && badgeRect().contains(event->position().toPoint()))
        return;
    if (defaultClass_ && defaultClass_->id == class_->id)
        return;
    setSelected(!selected_);
    EventDispatcher::bubble(this, ClassEvent(ClassEvent::CLASS_SELECTED, class_));
}
