#include "classview/CareChildPicker.h"
#include "core/config/MessageKeys.h"

#include "classes/PhotoWait.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

CareChildPicker::CareChildPicker(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    title_ = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label95), this);
    title_->setFont(Ui::font(30, true));
    title_->setContentsMargins(Ui::px(20), Ui::px(16), Ui::px(20), Ui::px(16));
    box->addWidget(title_);
    grid_ = new ChildSelection(this);
    box->addWidget(grid_, 1);
}

void CareChildPicker::createHeader()
{
    parentView()->addMainMenuButton();
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        ok_->setEnabled(false);
        connect(ok_, &QAbstractButton::clicked, this,
                [this] { EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::CHILDREN_SELECTED)); });
    }
    parentView()->setActionContent({ok_});
    parentView()->removeResultLabel();
}

void CareChildPicker::setSelectedChildren(const std::optional<ChildList>& children)
{
    selected_.clear();
    if (children)
        for (const ChildPtr& c : *children)
            if (c)
                selected_ << c->id;
}

void CareChildPicker::setChildren(const std::optional<ChildList>& children)
{
    grid_->setChildren(children);
    if (!children)
        return;
    grid_->setSelectedIds(selected_);
    grid_->markUnread(unread_);
}

void CareChildPicker::manageOkButton(bool enabled)
{
    if (ok_)
        ok_->setEnabled(enabled);
}

void CareChildPicker::cleanUp()
{
    unread_.clear();
    selected_.clear();
    grid_->setChildren(std::nullopt);
}

CareChildrenHeader::CareChildrenHeader(QWidget* parent) : QWidget(parent)
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
}

void CareChildrenHeader::setChildren(const ChildList& children)
{
    delete std::exchange(child_, nullptr);
    delete std::exchange(count_, nullptr);
    if (children.size() == 1 && children.first()) {
        const ChildPtr child = children.first();
        child_ = new ChildInfoSubHeader(0xFFFFFF, 0x000000, 80, 70, 21, this);
        layout()->addWidget(child_);
        child_->setChild(child);
        if (child->photo.isNull()) {
            QPointer<ChildInfoSubHeader> header = child_;
            PhotoWait::whenLoaded<Child>(child, child_, [header, child](const Child&) {
                if (header)
                    header->setChild(child);
            });
            child->loadPhoto();
        }
        child_->childNameLabel->installEventFilter(this);
        return;
    }
    count_ = Ui::plainLabel(QString::number(children.size()) + QLatin1Char(' ') + AppConfig::ui(msgkey::ui::Label124), this);
    count_->setFont(Ui::font(21, true));
    count_->setAlignment(Qt::AlignCenter);
    count_->installEventFilter(this);
    layout()->addWidget(count_);
}

bool CareChildrenHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        ((count_ && watched == count_) || (child_ && watched == child_->childNameLabel))) {
        emit tapped();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
