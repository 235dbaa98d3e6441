#include "view/ui/custom/list/ListRowModel.h"

namespace {
// The place of a row not made yet: which item of its appendMade it is.
struct Unmade {
    int index = 0;
};
}  // namespace

Q_DECLARE_METATYPE(Unmade)

const QVariant& ListRowModel::at(int row) const
{
    const QVariant& item = items_.at(row);
    if (unmade_ == 0 || item.metaType() != QMetaType::fromType<Unmade>())
        return item;  // read without writing: a list shared with its giver stays shared
    const int index = item.value<Unmade>().index;
    QVariant& slot = items_[row];  // may detach: `item` is not read after this
    slot = make_(index);
    if (--unmade_ == 0)
        make_ = {};
    return slot;
}

void ListRowModel::makeAll()
{
    for (qsizetype i = 0; unmade_ > 0 && i < items_.size(); ++i)
        at(int(i));
}

void ListRowModel::appendMade(int count, std::function<QVariant(int)> make)
{
    if (count <= 0)
        return;
    makeAll();
    const int first = int(items_.size());
    beginInsertRows({}, first, first + count - 1);
    items_.reserve(first + count);
    for (int i = 0; i < count; ++i)
        items_.append(QVariant::fromValue(Unmade{i}));
    make_ = std::move(make);
    unmade_ = count;
    endInsertRows();
}

int ListRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant ListRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant& item = at(index.row());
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
    at(row);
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
    make_ = {};
    unmade_ = 0;
    endResetModel();
}

void ListRowModel::reset(const QVariantList& items)
{
    beginResetModel();
    items_ = items;
    make_ = {};
    unmade_ = 0;
    endResetModel();
}
