#include "view/ui/custom/list/ListRowModel.h"

int ListRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ListRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant& item = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return labelOf(item);
    case ItemRole:
        return item;
    default:
        return {};
    }
}

QString ListRowModel::labelOf(const QVariant& item)
{
    if (item.typeId() == QMetaType::QVariantMap)
        return item.toMap().value(QStringLiteral("label")).toString();
    return item.toString();
}

void ListRowModel::insert(int row, const QVariant& item)
{
    row = qBound(0, row, int(items_.size()));
    beginInsertRows({}, row, row);
    items_.insert(row, item);
    endInsertRows();
}

void ListRowModel::append(const QVariantList& items)
{
    if (items.isEmpty())
        return;
    const int first = int(items_.size());
    beginInsertRows({}, first, first + int(items.size()) - 1);
    // The first page of a list (or all of it) is shared, not copied: opening a list of
    // 10,000 rows then costs what opening 100 does.
    if (items_.isEmpty())
        items_ = items;
    else
        items_.append(items);
    endInsertRows();
}

QVariant ListRowModel::takeAt(int row)
{
    if (row < 0 || row >= items_.size())
        return {};
    beginRemoveRows({}, row, row);
    QVariant item = items_.takeAt(row);
    endRemoveRows();
    return item;
}

void ListRowModel::clear()
{
    if (items_.isEmpty())
        return;
    beginResetModel();
    items_.clear();
    endResetModel();
}
