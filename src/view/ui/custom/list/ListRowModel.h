#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QVector>

// The items of a list, one record (any QVariant) per row, in display order. The display
// role is the item's "label" (for a map) or its text.
class ListRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ItemRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QVariant& at(int row) const { return items_.at(row); }
    int size() const { return int(items_.size()); }
    void insert(int row, const QVariant& item);
    void append(const QVariantList& items);
    QVariant takeAt(int row);
    void clear();

    static QString labelOf(const QVariant& item);

private:
    QVariantList items_;
};
