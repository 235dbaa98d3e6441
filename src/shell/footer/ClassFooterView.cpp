#include "shell/footer/ClassFooterView.h"

#include "classes/ClassEvent.h"
#include "classes/PhotoWait.h"
#include "core/graphics/GraphicManager.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
QRect fitted(const QPixmap& picture, const QRect& box)
{
    const QSize size = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Loads the class's picture once; `shown` is repainted when it ends (a failed load leaves
// the picture empty).
void loadPicture(const TeacherClassPtr& c, QWidget* shown)
{
    if (!c || !c->photo.isNull())
        return;
    QPointer<QWidget> target(shown);
    PhotoWait::start(*c, shown, [target](bool, const QString&) {
        if (target)
            target->update();
    });
    c->loadPhoto();
}
}  // namespace

ClassFooterItem::ClassFooterItem(QWidget* parent) : QWidget(parent)
{
    setFixedSize(ScreenManager::px(SIDE), ScreenManager::px(SIDE));
    setCursor(Qt::PointingHandCursor);
}

void ClassFooterItem::setTeacherClass(const TeacherClassPtr& teacherClass)
{
    class_ = teacherClass;
    setAccessibleName(teacherClass ? teacherClass->name : QString());
    update();
}

void ClassFooterItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loading_) {
        loading_ = true;
        loadPicture(class_, this);
    }
}

void ClassFooterItem::paintEvent(QPaintEvent*)
{
    if (!class_ || class_->photo.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(fitted(class_->photo, rect()), class_->photo);
}

void ClassFooterItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && class_ && rect().contains(event->position().toPoint()))
        EventDispatcher::bubble(this, ClassEvent(ClassEvent::CLASS_SELECTED, class_));
}

ClassFooterView::ClassFooterView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("classFooterView"));
    drawPictures();
}

void ClassFooterView::drawPictures()
{
    scale_ = ScreenManager::scale();
    tab_ = GraphicManager::getClassBackgroundBitmap(TAB_WIDTH * scale_, HEIGHT * scale_);
    handle_ = GraphicManager::pullUpMenuBitmap();
}

void ClassFooterView::setCurrentClass(const TeacherClassPtr& teacherClass)
{
    current_ = teacherClass;
    loadPicture(teacherClass, this);
    update();
}

void ClassFooterView::setClasses(const std::optional<TeacherClassList>& classes)
{
    classes_ = classes;
    fillRow();
}

QList<ClassFooterItem*> ClassFooterView::items() const { return items_; }

QRect ClassFooterView::tabRect() const
{
    const QSize tab = tab_.size() / tab_.devicePixelRatio();
    return QRect(0, 1, tab.width(), tab.height());
}

QRect ClassFooterView::handleRect() const
{
    const QSize h = handle_.size() / handle_.devicePixelRatio();
    return QRect(width() - ScreenManager::px(HANDLE_MARGIN) - h.width(), 1 + (height() - 1 - h.height()) / 2, h.width(),
                 h.height());
}

void ClassFooterView::resizeEvent(QResizeEvent*)
{
    // At a new scale the tab, the handle and the icons are drawn again and the icons that fit
    // counted again: those of the old scale overlap or leave the footer.
    if (scale_ != ScreenManager::scale()) {
        drawPictures();
        columnCount_ = 0;
    }
    if (columnCount_ == 0 && width() > 0) {
        const int room = width() - tabRect().width() - handleRect().width();
        columnCount_ = std::max(0, room / ScreenManager::px(ClassFooterItem::SIDE + ICON_GAP));
        fillRow();
    }
    placeRow();
}

void ClassFooterView::fillRow()
{
    qDeleteAll(items_);
    items_.clear();
    if (!classes_)
        return;
    for (const TeacherClassPtr& c : *classes_) {
        if (items_.size() >= columnCount_)
            break;
        auto* item = new ClassFooterItem(this);
        item->setTeacherClass(c);
        items_.append(item);
    }
    placeRow();
    for (ClassFooterItem* item : items_)
        item->show();
}

void ClassFooterView::placeRow()
{
    if (items_.isEmpty())
        return;
    // Centred in the room between the tab and the handle, 20 between icons.
    const int side = ScreenManager::px(ClassFooterItem::SIDE);
    const int gap = ScreenManager::px(ICON_GAP);
    const int total = int(items_.size()) * side + int(items_.size() - 1) * gap;
    const int left = tabRect().right() + 1;
    const int right = handleRect().left();
    int x = left + std::max(0, (right - left - total) / 2);
    for (ClassFooterItem* item : items_) {
        item->move(x, 1 + (height() - 1 - side) / 2);
        x += side + gap;
    }
}

void ClassFooterView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 1), Qt::black);
    const QRect tab = tabRect();
    p.drawPixmap(tab.topLeft(), tab_);
    // The picture, 100 wide and the tab's height; the name 5 after it, at most 170 wide.
    const QRect pictureBox(tab.left(), tab.top(), ScreenManager::px(100), tab.height());
    if (current_ && !current_->photo.isNull())
        p.drawPixmap(fitted(current_->photo, pictureBox), current_->photo);
    if (current_) {
        const QFont font = Ui::font(20, true);
        p.setFont(font);
        p.setPen(Qt::white);
        const QRect nameRect(pictureBox.right() + 1 + ScreenManager::px(5), tab.top(), ScreenManager::px(170), tab.height());
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(current_->name, Qt::ElideRight, nameRect.width()));
    }
    p.drawPixmap(handleRect().topLeft(), handle_);
}

void ClassFooterView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (tabRect().contains(at))
        EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::CURRENT_CLASS_CLICKED));
    else if (handleRect().contains(at))
        EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
}
