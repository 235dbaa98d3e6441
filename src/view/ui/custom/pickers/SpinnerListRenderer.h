#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a spinning wheel (the number wheel, the hour and minute wheels): no
// background of its own, the selected row's text in blue and every other row's in black.
class SpinnerListRenderer : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QRgb SELECTED_COLOUR = 0x2743E5;
    static constexpr QRgb NORMAL_COLOUR = 0x000000;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The colour the row's text takes in the given state.
    static QColor textColour(bool selected);
};
