#pragma once

#include "classes/Child.h"
#include "framework/EventDispatcher.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class QLabel;

// What the care modules' record lists share: the column the rows stand in, a record's row
// added to it, and a child's photo in a child's row.
namespace CareListRows {
// The list's column: no margins, no spacing.
QVBoxLayout* column(QWidget* list);

// A child's photo in its label, scaled to the label: at once when the child has it, else once
// it has loaded (while the label lives).
void showPhoto(QLabel* photo, const ChildPtr& child);

// A record's row at the foot of the list, for the teacher `userId`, on today or another day;
// `wire` connects it before it is shown. An unread record then raises E(readType, record) on
// the list (bubbling), once its row is in `rows`. Item: userId, isToday, setData(Rec).
template <class Item, class E, class Rec>
Item* add(QWidget* list, QVBoxLayout* column, QList<Item*>& rows, const Rec& record, int userId, bool isToday,
          const QString& readType, const std::function<void(Item*)>& wire = {})
{
    auto* row = new Item(list);
    row->userId = userId;
    row->isToday = isToday;
    row->setData(record);
    if (wire)
        wire(row);
    column->addWidget(row);
    rows << row;
    if (record.isNew)
        EventDispatcher::bubble(list, E(readType, record));
    return row;
}
}  // namespace CareListRows
