#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QVector>

#include <functional>

// The items of a list, one record (any QVariant) per row, in display order. The display
// role is the item's "label" (for a map) or its text.
class ListRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ItemRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The item of a row, made now when it was appended by appendMade.
    const QVariant& at(int row) const;
    int size() const { return int(items_.size()); }
    void insert(int row, const QVariant& item);
    void append(const QVariantList& items);
    // Appends `count` rows whose items are made by `make` (with 0 .. count-1) only when first
    // read: a long list costs a slot per row, not a record copy per row. Rows of an earlier
    // such append that were never read are made first.
    void appendMade(int count, std::function<QVariant(int)> make);
    QVariant takeAt(int row);
    void clear();
    // The rows become `items`, in one reset.
    void reset(const QVariantList& items);

    static QString labelOf(const QVariant& item);

private:
    void makeAll();

    mutable QVariantList items_;
    mutable std::function<QVariant(int)> make_;
    mutable int unmade_ = 0;  // rows of the last appendMade not read yet
};
