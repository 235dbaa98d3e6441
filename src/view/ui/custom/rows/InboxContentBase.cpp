#include "view/ui/custom/rows/InboxContentBase.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr double ROW_HEIGHT = 150;
}

InboxContentBase::InboxContentBase(bool customContent, QWidget* parent) : QWidget(parent), SCALE(ScreenManager::scale())
{
    setFixedHeight(Ui::px(ROW_HEIGHT));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A row is white whatever lies behind it, so the shaded rows stand out from the others.
    Ui::setBackground(this, 0xFFFFFF);

    outer_ = new QWidget(this);
    auto* outerLayout = new QVBoxLayout(outer_);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);
    hGroup = new QHBoxLayout;
    hGroup->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
    // A picture put before the texts (a notice's PDF symbol) stands apart from them.
    hGroup->setSpacing(Ui::px(15));
    hGroup->setAlignment(Qt::AlignVCenter);
    outerLayout->addLayout(hGroup);
    setRead(false);

    if (!customContent) {
        vGroup = new QVBoxLayout;
        vGroup->setSpacing(Ui::px(20));
        vGroup->setAlignment(Qt::AlignVCenter);
        titleLabel = new ElidedLabel({}, 1, outer_);
        titleLabel->setFont(Ui::sizedFont(24));
        titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        Ui::setTextColour(titleLabel, 0xFF6600);
        dateLabel = new ElidedLabel({}, 1, outer_);
        dateLabel->setFont(Ui::sizedFont(20));
        dateLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        vGroup->addWidget(titleLabel);
        vGroup->addWidget(dateLabel);
        hGroup->addLayout(vGroup, 1);
    }

    line_ = new QWidget(this);
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Ui::setBackground(line_, 0xCCCCCC);
    line_->raise();
}

QSize InboxContentBase::sizeHint() const { return QSize(Ui::px(640), Ui::px(ROW_HEIGHT)); }

void InboxContentBase::setRead(bool unreadFace)
{
    QFont f;
    f.setFamily(Ui::fontName(unreadFace));
    f.setBold(unreadFace);
    outer_->setFont(f);
}

void InboxContentBase::setToDark()
{
    if (dark_)
        return;
    dark_ = new QWidget(this);
    dark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Ui::setBackground(dark_, 0xEAE8EA);
    dark_->setGeometry(rect());
    dark_->show();
    dark_->lower();
    line_->raise();
}

void InboxContentBase::setToNormal()
{
    delete dark_;
    dark_ = nullptr;
}

void InboxContentBase::addButton(QWidget* element)
{
    if (!buttonColumn_) {
        buttonColumn_ = new QWidget(outer_);
        auto* column = new QVBoxLayout(buttonColumn_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setAlignment(Qt::AlignVCenter);
        buttonArea_ = new QWidget(buttonColumn_);
        column->addWidget(buttonArea_, 0, Qt::AlignVCenter);
        hGroup->addWidget(buttonColumn_, 0);
    }
    element->setParent(buttonArea_);
    element->move(0, 0);
    element->show();
    fitButtonArea();
}

void InboxContentBase::removeButton(QWidget* element)
{
    if (!buttonArea_ || element->parentWidget() != buttonArea_)
        return;
    element->hide();
    element->setParent(nullptr);
    fitButtonArea();
}

void InboxContentBase::fitButtonArea()
{
    // Without a layout the area is as large as its largest element.
    QSize s(0, 0);
    for (QWidget* w : buttonArea_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        s = s.expandedTo(w->sizeHint().expandedTo(w->size()));
    buttonArea_->setFixedSize(s);
}

void InboxContentBase::resizeEvent(QResizeEvent*)
{
    outer_->setGeometry(rect());
    if (dark_)
        dark_->setGeometry(rect());
    line_->setGeometry(0, height() - 1, width(), 1);
    line_->raise();
}
