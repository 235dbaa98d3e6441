#include "classview/ChildRows.h"

#include "classview/ChildItem.h"
#include "classes/ClassEvent.h"
#include "classes/PhotoWait.h"
#include "classes/ProfileEvent.h"
#include "framework/EventDispatcher.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

ChildPhoto::ChildPhoto(int side, QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }

void ChildPhoto::setPhoto(const QPixmap& photo)
{
    photo_ = photo;
    update();
}

void ChildPhoto::paintEvent(QPaintEvent*)
{
    if (photo_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = photo_.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(rect().center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), photo_);
}

// --- ChildItemBase ---

ChildItemBase::ChildItemBase(QWidget* parent) : QWidget(parent), SCALE(ScreenManager::scale())
{
    setFixedHeight(ScreenManager::px(100));
    contentHGroup = new QHBoxLayout(this);
    contentHGroup->setContentsMargins(ScreenManager::px(10), 0, ScreenManager::px(10), 0);
    contentHGroup->setAlignment(Qt::AlignVCenter);
    photo_ = new ChildPhoto(ScreenManager::px(80), this);
    contentHGroup->addWidget(photo_);
    nameLabel_ = new QLabel(this);
    nameLabel_->setTextFormat(Qt::PlainText);
    nameLabel_->setWordWrap(true);
    nameLabel_->setFont(Ui::font(22));
    nameLabel_->setMaximumHeight(2 * QFontMetrics(nameLabel_->font()).lineSpacing());
    contentHGroup->addWidget(nameLabel_, 1);
}

void ChildItemBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (created_)
        return;
    created_ = true;
    if (child_) {
        nameLabel_->setText(child_->name);
        if (!child_->photo.isNull()) {
            photo_->setPhoto(child_->photo);
        } else {
            QPointer<ChildPhoto> shown(photo_);
            PhotoWait::whenLoaded(child_, this, [shown](const Child& child) {
                if (shown)
                    shown->setPhoto(child.photo);
            });
            child_->loadPhoto();
        }
    }
    initUI();
}

void ChildItemBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), Ui::colour(0xCCCCCC));
}

bool ChildItemBase::event(QEvent* event)
{
    // Two lines of the name at the new scale (a font's lines do not follow its size exactly).
    if (event->type() == RescaleEvent::eventType())
        nameLabel_->setMaximumHeight(2 * QFontMetrics(nameLabel_->font()).lineSpacing());
    return QWidget::event(event);
}

// --- ChildInfoSubHeader ---

ChildInfoSubHeader::ChildInfoSubHeader(unsigned background, unsigned text, int height, int photoSide, int fontSize,
                                       QWidget* parent)
    : QWidget(parent), background_(Ui::colour(background))
{
    setFixedHeight(ScreenManager::px(height));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(ScreenManager::px(5), 0, 0, 0);
    row->setSpacing(ScreenManager::px(5));
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    childImage = new ChildPhoto(ScreenManager::px(photoSide), this);
    childImage->installEventFilter(this);
    childImage->setCursor(Qt::PointingHandCursor);
    row->addWidget(childImage);
    childNameLabel = new QLabel(this);
    childNameLabel->setTextFormat(Qt::PlainText);
    childNameLabel->setWordWrap(true);
    childNameLabel->setFont(Ui::font(fontSize, true));
    childNameLabel->setMaximumHeight(2 * QFontMetrics(childNameLabel->font()).lineSpacing());
    QPalette pal = childNameLabel->palette();
    pal.setColor(QPalette::WindowText, Ui::colour(text));
    childNameLabel->setPalette(pal);
    row->addWidget(childNameLabel, 1);
}

void ChildInfoSubHeader::setChild(const ChildPtr& child)
{
    child_ = child;
    childImage->setPhoto(child ? child->photo : QPixmap());
    childNameLabel->setText(child ? child->name : QString());
}

void ChildInfoSubHeader::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), background_); }

void ChildInfoSubHeader::hideEvent(QHideEvent* event)
{
    // Off the stage it forgets the record; what it shows stays.
    QWidget::hideEvent(event);
    child_.reset();
}

bool ChildInfoSubHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == childImage && event->type() == QEvent::MouseButtonRelease) {
        if (enableImageClick_ && child_) {
            const QPixmap photo = child_->photo;
            const QPointer<ChildInfoSubHeader> self(this);
            emit viewFullPhoto(photo, 0, false);
            // The main screen opens the full-size photo popup for it.
            if (self)
                EventDispatcher::bubble(this, ProfileEvent::viewFullPhoto(photo, false, 0));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- ChildRowList ---

ChildRowList::ChildRowList(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    group_ = new QWidget;
    layout_ = new QVBoxLayout(group_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setWidget(group_);
}

void ChildRowList::addItem(QWidget* element)
{
    layout_->addWidget(element);
    element->show();
}

QWidget* ChildRowList::getItemAt(int index) const
{
    QLayoutItem* item = layout_->itemAt(index);
    return item ? item->widget() : nullptr;
}

int ChildRowList::count() const { return layout_->count(); }

void ChildRowList::clear()
{
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            if (w == message_)
                w->hide();
            else
                w->deleteLater();
        }
        delete item;
    }
    layout_->setContentsMargins(0, 0, 0, 0);
}

void ChildRowList::setEmptyMessage(const QString& text)
{
    clear();
    if (!message_) {
        message_ = new QLabel(group_);
        message_->setTextFormat(Qt::PlainText);
        message_->setAlignment(Qt::AlignCenter);
        message_->setWordWrap(true);
        message_->setFont(Ui::font(24));
    }
    message_->setText(text);
    layout_->setContentsMargins(0, ScreenManager::px(20), 0, 0);
    addItem(message_);
}

int ChildRowList::topPadding() const { return layout_->contentsMargins().top(); }

// --- ChildSelection ---

ChildSelection::ChildSelection(QWidget* parent) : TilePicker<ChildItem>(parent)
{
    setTileRenderer(
        [this](int index) {
            auto* tile = new ChildItem;
            tile->isMultipleSelect = true;
            tile->setChild(children_->at(index));
            return tile;
        },
        [](QWidget* tile, bool selected) { static_cast<ChildItem*>(tile)->setSelected(selected ? 1 : 0); });
    connect(this, &PersonPicker::tapped, this, [this](int index) {
        if (children_ && index < children_->size())
            EventDispatcher::bubble(tileAt(index), ClassEvent(ClassEvent::CHILD_SELECTED, {}, children_->at(index)));
    });
}

void ChildSelection::setChildren(const std::optional<ChildList>& children)
{
    children_ = children;
    QList<PickerEntry> entries;
    if (children_)
        for (const ChildPtr& c : *children_) {
            PickerEntry entry;
            entry.id = c ? c->id : 0;
            entry.name = c ? c->name : QString();
            entry.selectsAll = c && c->id == 0;
            entries.append(entry);
        }
    // The picker would keep the shading of a child offered again; a new list starts unshaded.
    setSelectedIds({});
    setEntries(entries);
}

ChildList ChildSelection::selectedChildren() const
{
    ChildList out;
    if (!children_)
        return out;
    for (int id : selectedIds())
        for (const ChildPtr& c : *children_)
            if (c && c->id == id) {
                out.append(c);
                break;
            }
    return out;
}

void ChildSelection::markUnread(const QSet<int>& childIds)
{
    for (ChildItem* tile : items())
        if (tile->child() && tile->child()->id > 0 && childIds.contains(tile->child()->id))
            tile->setHasUnreadNotes(true);
}

bool ChildInfoSubHeader::event(QEvent* event)
{
    // Two lines of the name at the new scale (a font's lines do not follow its size exactly).
    if (event->type() == RescaleEvent::eventType())
        childNameLabel->setMaximumHeight(2 * QFontMetrics(childNameLabel->font()).lineSpacing());
    return QWidget::event(event);
}
