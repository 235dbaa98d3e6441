#include "view/ui/custom/bars/VettingBannerSlot.h"

#include "view/ui/custom/bars/VettingNotificationHeader.h"

#include <QVBoxLayout>

VettingBannerSlot::VettingBannerSlot(quint32 colour, QWidget* parent) : QWidget(parent), colour_(colour)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

void VettingBannerSlot::showBanner(const QString& text)
{
    clear();
    banner_ = new VettingNotificationHeader(colour_);
    banner_->setText(text);
    layout()->addWidget(banner_);
}

void VettingBannerSlot::clear()
{
    delete banner_;
    banner_ = nullptr;
}
