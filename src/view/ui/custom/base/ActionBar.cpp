#include "view/ui/custom/base/ActionBar.h"

#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHBoxLayout>

ActionBar::ActionBar(QWidget* parent) : QWidget(parent)
{
    Ui::setBackground(this, COLOUR);
    row_ = new QHBoxLayout(this);
    navigation_ = new QHBoxLayout;
    title_ = new QHBoxLayout;
    action_ = new QHBoxLayout;
    for (QHBoxLayout* area : {navigation_, title_, action_})
        area->setContentsMargins(0, 0, 0, 0);
    applyScale();
    row_->addLayout(navigation_);
    row_->addLayout(title_, 1);
    row_->addLayout(action_);
    parking_ = new QWidget(this);
    parking_->hide();
}

void ActionBar::applyScale()
{
    row_->setContentsMargins(0, 0, flush_ ? 0 : Ui::px(10), 0);
    row_->setSpacing(Ui::px(10));
    for (QHBoxLayout* area : {navigation_, title_, action_})
        area->setSpacing(Ui::px(10));
}

void ActionBar::rescale()
{
    applyScale();
    for (ImageButton* button : findChildren<ImageButton*>())
        button->rescale();
    for (HeaderBar* header : findChildren<HeaderBar*>())
        header->rescale();
}

void ActionBar::replace(QHBoxLayout* area, const QList<QWidget*>& elements)
{
    for (QWidget* old : elementsOf(area)) {
        if (elements.contains(old))
            continue;
        area->removeWidget(old);
        old->hide();
        old->setParent(parking_);
    }
    for (QWidget* w : elementsOf(area))
        area->removeWidget(w);
    for (QWidget* w : elements) {
        if (!w)
            continue;
        area->addWidget(w);
        w->show();
    }
}

QList<QWidget*> ActionBar::elementsOf(QHBoxLayout* area) const
{
    QList<QWidget*> out;
    for (int i = 0; i < area->count(); ++i)
        if (QWidget* w = area->itemAt(i)->widget())
            out.append(w);
    return out;
}

void ActionBar::setActionFlush(bool flush)
{
    flush_ = flush;
    applyScale();
}

void ActionBar::setNavigationContent(const QList<QWidget*>& elements) { replace(navigation_, elements); }
void ActionBar::setTitleContent(QWidget* element) { replace(title_, {element}); }
void ActionBar::setActionContent(const QList<QWidget*>& elements) { replace(action_, elements); }

QList<QWidget*> ActionBar::navigationContent() const { return elementsOf(navigation_); }
QWidget* ActionBar::titleContent() const
{
    const QList<QWidget*> all = elementsOf(title_);
    return all.isEmpty() ? nullptr : all.first();
}
QList<QWidget*> ActionBar::actionContent() const { return elementsOf(action_); }
