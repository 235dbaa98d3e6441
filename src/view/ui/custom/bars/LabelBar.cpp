#include "view/ui/custom/bars/LabelBar.h"

#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QPainter>

LabelBar::LabelBar(const QString& text, const QString& align, bool, double fontSize, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Ui::px(60));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
    label_ = new ElidedLabel(text, 1, this);
    label_->setFont(Ui::font(fontSize, true));
    label_->setAlignment(Ui::horizontalAlignment(align) | Qt::AlignVCenter);
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label_, 1, Qt::AlignVCenter);
}

void LabelBar::setText(const QString& text) { label_->setText(text); }
QString LabelBar::text() const { return label_->text(); }

void LabelBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Ui::colour(0xCCCCCC)); }
