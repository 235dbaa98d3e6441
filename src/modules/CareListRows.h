#pragma once

#include "classes/Child.h"
#include "framework/EventDispatcher.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

// What the care modules' record lists share: the column the rows stand in, a record's row
// added to it, and a child's photo in a child's row.
namespace CareListRows {
// The list's column: no margins, no spacing.
QVBoxLayout* column(QWidget* list);

// A child's photo in its label, scaled to the label: at once when the child has it, else once
// it has loaded (while the label lives).
void showPhoto(QLabel* photo, const ChildPtr& child);

// The heading of a child's row in `top`: the child's photo, 80 x 80 (see showPhoto), and its
// name, font 22, wrapped, which takes the width left.
struct ChildHeading {
    QLabel* photo;
    QLabel* name;
};
ChildHeading childHeading(QWidget* item, QHBoxLayout* top, const ChildPtr& child);

// A record row's top line, right-aligned: who wrote the record, "(name)", and for a note its
// time before it, "time (name)".
QString byLine(const QString& time, const QString& writer, bool note);
// That line's label at the top of `box`: right-aligned, at the font size given, wrapped within
// the row however long the writer's name (OutsideText).
QLabel* addByLine(QWidget* item, QVBoxLayout* box, const QString& line, double fontSize);

// A record row's body, beside each other in a new row under the top line in `box`: the
// record's category icon and a column of its lines (the first bold when asked), which takes
// the width left; the module adds its thumbnail and delete button at the row's end.
struct RecordBody {
    QHBoxLayout* row;
    QVBoxLayout* column;
};
RecordBody recordBody(QWidget* item, QVBoxLayout* box, int spacing, const QString& icon, const QStringList& lines,
                      bool firstBold);

// The delete button at the end of a record's row (the teacher's own record of today);
// `tapped` on a tap on its icon.
QWidget* addDeleteButton(QWidget* item, QHBoxLayout* row, std::function<void()> tapped);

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
