#pragma once

#include <QStyledItemDelegate>

// A row of the drop-down list: the entry's label on one line, 5 design pixels from the left,
// in the middle of a row 75 design pixels high.
class DropdownListItem : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static int rowHeight();
};
