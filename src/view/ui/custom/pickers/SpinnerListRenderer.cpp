/*
 * Paints one row's text on a single line in the option's rectangle, coloured by its selected flag.
 */
#include "view/ui/custom/pickers/SpinnerListRenderer.h"

#include <QPainter>

QColor SpinnerListRenderer::textColour(bool selected) { return QColor::fromRgb(selected ? SELECTED_COLOUR : NORMAL_COLOUR); }

void SpinnerListRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The caller's painter is shared between rows, so font and pen are put back afterwards.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(textColour(option.state.testFlag(QStyle::State_Selected)));
    const auto align = option.displayAlignment ? option.displayAlignment : Qt::AlignCenter;
    painter->drawText(option.rect, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
