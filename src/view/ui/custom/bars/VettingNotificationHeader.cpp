#include "view/ui/custom/bars/VettingNotificationHeader.h"

#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>

VettingNotificationHeader::VettingNotificationHeader(quint32 colour, QWidget* parent) : ColouredBox(colour, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    container()->setSpacing(0);
    container()->setContentsMargins(Ui::px(10), Ui::px(20), Ui::px(10), Ui::px(20));
    label_ = Ui::plainLabel({}, this);
    label_->setFont(Ui::font(20, true));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    Ui::setTextColour(label_, 0x000000);
    // Filling the row (the text itself is centred), so a wrapped text gets the height it needs.
    container()->setAlignment({});
    container()->addWidget(label_, 1);
}

void VettingNotificationHeader::setText(const QString& text) { label_->setText(text); }
QString VettingNotificationHeader::text() const { return label_->text(); }

namespace {
void setMargin(QLayout* l, Qt::Edge edge, int pixels)
{
    QMargins m = l->contentsMargins();
    switch (edge) {
    case Qt::TopEdge:
        m.setTop(pixels);
        break;
    case Qt::BottomEdge:
        m.setBottom(pixels);
        break;
    case Qt::LeftEdge:
        m.setLeft(pixels);
        break;
    case Qt::RightEdge:
        m.setRight(pixels);
        break;
    }
    l->setContentsMargins(m);
}
}  // namespace

void VettingNotificationHeader::setPaddingTop(double v) { setMargin(container(), Qt::TopEdge, Ui::px(v)); }
void VettingNotificationHeader::setPaddingBottom(double v) { setMargin(container(), Qt::BottomEdge, Ui::px(v)); }
void VettingNotificationHeader::setPaddingLeft(double v) { setMargin(container(), Qt::LeftEdge, Ui::px(v)); }
void VettingNotificationHeader::setPaddingRight(double v) { setMargin(container(), Qt::RightEdge, Ui::px(v)); }

void VettingNotificationHeader::setFontSize(double designSize) { label_->setFont(Ui::font(designSize, true)); }
