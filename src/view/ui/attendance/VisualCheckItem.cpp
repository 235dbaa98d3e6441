#include "view/ui/attendance/VisualCheckItem.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/attendance/AttendanceWidgetEvent.h"
#include "view/ui/custom/base/Ui.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

VisualCheckItem::VisualCheckItem(QWidget* parent) : QWidget(parent)
{
    row_ = new QHBoxLayout(this);
    box_ = new QCheckBox(this);
    // The row takes every tap, the box's own included, so that one tap flips the tick once.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->setFocusPolicy(Qt::NoFocus);
    title_ = Ui::plainLabel({}, this);
    title_->setWordWrap(true);
    row_->addWidget(box_, 0, Qt::AlignVCenter);
    row_->addWidget(title_, 1);
    applyForm();
}

void VisualCheckItem::setTitle(const QString& title) { title_->setText(title); }

QString VisualCheckItem::title() const { return title_->text(); }

void VisualCheckItem::setSelected(bool selected)
{
    selected_ = selected;
    box_->setChecked(selected);
}

void VisualCheckItem::setAdjust(bool on)
{
    adjust_ = on;
    applyForm();
}

void VisualCheckItem::setAdjustMedium(bool on)
{
    adjustMedium_ = on;
    applyForm();
}

VisualCheckItem::Form VisualCheckItem::form() const
{
    if (adjust_)
        return Form::Compact;
    return adjustMedium_ ? Form::Medium : Form::Normal;
}

VisualCheckItem::Sizes VisualCheckItem::sizesFor(Form form)
{
    const double scale = ScreenManager::scale();
    switch (form) {
    case Form::Compact:
        return {Ui::px(60), Ui::px(25), Ui::px(5), Ui::px(10), Ui::px(CHECK_BOX * 0.75)};
    case Form::Medium: {
        const bool between = scale > 0.5 && scale < 1;
        return {Ui::px(between ? 85 : 63), Ui::px(30), Ui::px(5), Ui::px(10),
                between ? Ui::px(CHECK_BOX) : Ui::px(CHECK_BOX * 0.75)};
    }
    case Form::Normal:
        break;
    }
    return {Ui::px(80), Ui::px(35), Ui::px(10), Ui::px(20), Ui::px(CHECK_BOX)};
}

void VisualCheckItem::applyForm()
{
    const Sizes s = sizesFor(form());
    setFixedHeight(s.height);
    row_->setContentsMargins(s.margin, s.margin, s.margin, s.margin);
    row_->setSpacing(s.gap);
    QFont f(Ui::fontName());
    f.setPixelSize(std::max(1, s.textSize));
    title_->setFont(f);
    Ui::sizeCheckBox(box_, s.checkBox);
    box_->setFixedSize(s.checkBox, s.checkBox);
}

void VisualCheckItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(0, height() - 1, width(), 1, Ui::colour(SEPARATOR_COLOUR));
}

void VisualCheckItem::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        setSelected(!selected_);
        EventDispatcher::of(this)->dispatch(AttendanceWidgetEvent(AttendanceWidgetEvent::SELECT_VISUAL_CHECK_ITEM));
    }
    QWidget::mouseReleaseEvent(e);
}
