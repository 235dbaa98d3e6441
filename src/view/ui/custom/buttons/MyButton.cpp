/*
 * Builds two text buttons from the same stack: a real button that takes the input and, in the same
 * grid cell, a mouse-transparent row that shows the label. Clicks on the inner button are
 * forwarded as the group's own clicked() signal. The inner button never receives the text for
 * display, so each label change also goes to its accessible name, and the size hints are worked
 * out from the label side.
 */
#include "view/ui/custom/buttons/MyButton.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// The row over the button: shown, never hit, so every tap lands on the button below.
QWidget* inputlessRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    // The attribute covers the row's children too, so the label and icon let taps through as well.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QGridLayout* stackLayout(QWidget* w)
{
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}
}  // namespace

MyButton::MyButton(quint32 chromeColour, const QString& align, QWidget* parent) : QWidget(parent)
{
    auto* grid = stackLayout(this);
    button_ = new SkinnedButton(std::make_unique<ImageButtonSkin>(), this);
    button_->setChromeColour(chromeColour);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The button and the row share cell 0,0. The row is created later and therefore lies on top,
    // so keep this order.
    grid->addWidget(button_, 0, 0);

    row_ = inputlessRow(this);
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
    rowLayout_->setSpacing(Ui::px(10));
    label_ = Ui::plainLabel({}, row_);
    rowLayout_->addWidget(label_);
    grid->addWidget(row_, 0, 0);
    setTextAlign(align);

    connect(button_, &QAbstractButton::clicked, this, &MyButton::clicked);
}

QString MyButton::label() const { return label_->text(); }

void MyButton::setLabel(const QString& text)
{
    label_->setText(text);
    button_->setAccessibleName(text);
    updateGeometry();
}

void MyButton::setTextAlign(const QString& align)
{
    rowLayout_->setAlignment(Ui::horizontalAlignment(align) | Qt::AlignVCenter);
    label_->setAlignment(Ui::horizontalAlignment(align) | Qt::AlignVCenter);
}

void MyButton::setIcon(const QPixmap& icon)
{
    // The old label goes first in either case, so a null pixmap leaves icon_ null and
    // iconDisplay() reports no icon.
    delete icon_;
    icon_ = nullptr;
    if (!icon.isNull()) {
        icon_ = new QLabel(row_);
        icon_->setPixmap(icon);
        // Index 0 puts the icon before the label, which is already in the row.
        rowLayout_->insertWidget(0, icon_);
    }
    updateGeometry();
}

void MyButton::setBgColor(quint32 rgb) { button_->setChromeColour(rgb); }

void MyButton::setTextStyle(double designSize, bool bold, quint32 colour)
{
    // Set on the group, from which child widgets inherit a font they have not set themselves.
    setFont(Ui::font(designSize, bold));
    Ui::setTextColour(this, colour);
    updateGeometry();
}

// Taken from the row because the button below has no text or icon to measure; at least 60 design
// pixels each way.
QSize MyButton::sizeHint() const { return row_->sizeHint().expandedTo(QSize(Ui::px(60), Ui::px(60))); }

MyLabelLinkButton::MyLabelLinkButton(const QString& label, quint32 colour, quint32 selectedColour, double fontSize, bool bold,
                                     QWidget* parent)
    : QWidget(parent), colour_(colour), selectedColour_(selectedColour)
{
    auto* grid = stackLayout(this);
    button_ = new LinkButton({}, this);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(button_, 0, 0);

    QWidget* row = inputlessRow(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    label_ = Ui::plainLabel(label, row);
    label_->setFont(Ui::font(fontSize, bold));
    label_->setAlignment(Qt::AlignCenter);
    // With Ignored the layout disregards the label's own width, so a long label does not force the
    // group wider; sizeHint() measures the text itself.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // as wide as the group
    rowLayout->addWidget(label_);
    grid->addWidget(row, 0, 0);
    Ui::setTextColour(label_, colour_);
    button_->setAccessibleName(label);

    connect(button_, &QAbstractButton::clicked, this, &MyLabelLinkButton::clicked);
}

QString MyLabelLinkButton::label() const { return label_->text(); }

void MyLabelLinkButton::setLabel(const QString& text)
{
    // The font stays as it is, so a size reduced by fitLabelTo() also applies to the new text.
    label_->setText(text);
    button_->setAccessibleName(text);
    updateGeometry();
}

void MyLabelLinkButton::setSelected(bool selected)
{
    selected_ = selected;
    Ui::setTextColour(label_, selected ? selectedColour_ : colour_);
}

void MyLabelLinkButton::fitLabelTo(int width)
{
    QFont f = label_->font();
    // pixelSize() is -1 for a font given in points; QFontInfo then supplies the size in use.
    int size = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    // Integer arithmetic: from 24 the floor is 144 / 10 = 14. The loop stops there even if the
    // text is still too wide. A second call starts from the reduced font, so 14 could go on down
    // to 8; the method never enlarges.
    const int smallest = std::max(1, size * 6 / 10);
    while (size > smallest && QFontMetrics(f).horizontalAdvance(label_->text()) > width)
        f.setPixelSize(--size);
    label_->setFont(f);
}

QSize MyLabelLinkButton::sizeHint() const
{
    const QFontMetrics fm(label_->font());
    // Adds 20 design pixels in total, 10 for each side, around the measured text.
    return QSize(fm.horizontalAdvance(label_->text()) + Ui::px(20), fm.height() + Ui::px(20))
        .expandedTo(button_->minimumSizeHint());
}
