/*
 * Paints a drop-down row in layers, first the background, then the bottom line and the text, and
 * gives rows one fixed height.
 */
#include "view/ui/custom/pickers/DropdownListItem.h"

#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"

#include <QPainter>

int DropdownListItem::rowHeight() { return ScreenManager::px(75); }

QSize DropdownListItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight()};
}

void DropdownListItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for its rows, so the pen and font set here must not leak into the
    // next row.
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // Selection wins over hovering; with neither, the list's own background shows through.
    if (selected || hovered)
        painter->fillRect(option.rect, QColor(selected ? 0xD6DCF7 : 0xEEEEEE));
    painter->setPen(QColor(0xEE, 0xEE, 0xEE));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    QFont f(TextManager::getFontName());
    // pixelSize() is -1 for a font sized in points; 32 design pixels then stand in.
    f.setPixelSize(option.font.pixelSize() > 0 ? option.font.pixelSize() : ScreenManager::px(32));
    painter->setFont(f);
    painter->setPen(QColor(0, 0, 0));
    const QRect text = option.rect.adjusted(ScreenManager::px(5), 0, -ScreenManager::px(5), 0);
    const QString label = QFontMetrics(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    painter->restore();
}
