#include "news/SharedClassPopup.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
double alphaOf(const QWidget* w)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}
}  // namespace

SharedClassPopup::SharedClassPopup(QWidget* parent) : PopUpBase(parent)
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(20), Ui::px(20), Ui::px(20), Ui::px(20));
    box->setSpacing(Ui::px(15));

    auto* top = new QHBoxLayout;
    previous_ = new ImageButton(QStringLiteral("Nav_left_down"));
    next_ = new ImageButton(QStringLiteral("Nav_right_down"));
    QLabel* title = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label52));
    title->setFont(Ui::font(26, true));
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(previous_);
    top->addWidget(title, 1);
    top->addWidget(next_);
    box->addLayout(top);

    auto* names = new QWidget;
    grid_ = new QGridLayout(names);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    box->addWidget(names);

    close_ = new ImageButton(QStringLiteral("Close_down"));
    box->addWidget(close_, 0, Qt::AlignHCenter);

    connect(previous_, &QAbstractButton::clicked, this, &SharedClassPopup::previous);
    connect(next_, &QAbstractButton::clicked, this, &SharedClassPopup::next);
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(this, &PopUpBase::closed, this, [this] {
        names_.clear();
        columns_.clear();
    });
}

void SharedClassPopup::setValues(const QStringList& names, int perPage, int columnsPerPage)
{
    names_ = names;
    perPage_ = std::max(1, perPage);
    columnsPerPage_ = std::max(1, columnsPerPage);
    page_ = 1;
    draw();
}

void SharedClassPopup::setArea(QWidget* area, double gap)
{
    area_ = area;
    gap_ = gap;
}

void SharedClassPopup::previous()
{
    if (page_ > 1) {
        --page_;
        draw();
    }
}

void SharedClassPopup::next()
{
    if (page_ * perPage_ < names_.size()) {
        ++page_;
        draw();
    }
}

void SharedClassPopup::draw()
{
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    columns_.clear();
    const int first = (page_ - 1) * perPage_;
    const int end = std::min(int(names_.size()), first + perPage_);
    const int perColumn = std::max(1, perPage_ / columnsPerPage_);
    columnWidth_ = names_.size() - first > perColumn ? 550 / columnsPerPage_ : 550;
    for (int i = first; i < end; ++i) {
        if ((i - first) % perColumn == 0)
            columns_.append(QStringList());
        const QString line = QStringLiteral("%1.)  %2").arg(i + 1).arg(names_.at(i));
        columns_.last().append(line);
        QLabel* label = Ui::plainLabel(line);
        label->setFont(Ui::font(24));
        label->setFixedWidth(Ui::px(columnWidth_));
        grid_->addWidget(label, (i - first) % perColumn, int(columns_.size()) - 1);
    }
    const bool more = end < names_.size();
    if (page_ == 1) {
        setArrow(previous_, more, false);
        setArrow(next_, more, more);
    } else {
        setArrow(previous_, true, true);
        setArrow(next_, true, more);
    }
}

void SharedClassPopup::setArrow(ImageButton* arrow, bool shown, bool enabled)
{
    arrow->setVisible(shown);
    arrow->setEnabled(enabled);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(arrow);
        arrow->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1.0 : 0.5);
}

double SharedClassPopup::previousAlpha() const { return alphaOf(previous_); }
double SharedClassPopup::nextAlpha() const { return alphaOf(next_); }

void SharedClassPopup::place()
{
    QWidget* host = parentWidget();
    if (!area_ || !host) {
        PopUpBase::place();
        return;
    }
    const QPoint topLeft = area_->mapTo(host->window(), QPoint(0, 0));
    const QPoint at = host->mapFrom(host->window(), topLeft);
    setFixedWidth(area_->width());
    adjustSize();
    move(at.x(), at.y() + Ui::px(gap_));
    raise();
}
