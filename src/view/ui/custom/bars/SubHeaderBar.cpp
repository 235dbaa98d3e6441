#include "view/ui/custom/bars/SubHeaderBar.h"

#include "core/config/MyConstants.h"
#include "core/util/DateTimeManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SubHeaderBar::SubHeaderBar(const QString& moduleType, QWidget* parent) : QWidget(parent), moduleType_(moduleType)
{
    setMinimumHeight(Ui::px(80));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    const int m = Ui::px(15);
    column->setContentsMargins(m, m, m, m);
    column->setSpacing(m);
    row->addLayout(column, 1);
    // Centred by stretches: an aligned item would lose its height-for-width.
    column->addStretch(1);

    title_ = new ElidedLabel({}, 2, this);
    title_->setFont(Ui::font(30));
    title_->setAlignment(Qt::AlignCenter);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Ui::setTextColour(title_, 0xFFFFFF);
    column->addWidget(title_);

    date_ = new ElidedLabel({}, 1, this);
    date_->setFont(Ui::font(20));
    date_->setAlignment(Qt::AlignCenter);
    date_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Ui::setTextColour(date_, 0xFFFFFF);
    date_->hide();
    column->addWidget(date_);
    column->addStretch(1);
}

void SubHeaderBar::setTitle(const QString& title) { title_->setText(title); }

void SubHeaderBar::setDate(const QString& dateText)
{
    date_->setText(QStringLiteral("(") + DateTimeManager::formatInboxDate(moduleType_, dateText, editable_) +
                   QStringLiteral(")"));
    date_->show();
}

void SubHeaderBar::clear()
{
    title_->setText({});
    date_->setText({});
    date_->hide();
}

void SubHeaderBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Ui::colour(MyConstants::SUB_HEADER_COLOR())); }
