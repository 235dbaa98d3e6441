#include "HeldWorks.h"

QList<EProjectPtr> HeldWorks::take(const QList<QJsonObject>& entries)
{
    QList<EProjectPtr> works;
    for (const QJsonObject& o : entries) {
        auto fresh = std::make_shared<EProject>();
        fresh->parseJSON(o);
        // Without a readable id a work is never one held before.
        if (fresh->id <= 0) {
            works.append(fresh);
            continue;
        }
        // One the server changed since it was held is taken anew.
        Held& held = works_[{fresh->id, fresh->type}];
        if (!held.work || held.source != o)
            held = {o, fresh};
        held.work->isNew = held.work->isNew || o.value(QStringLiteral("isNew")).toInt() == 1;
        works.append(held.work);
    }
    return works;
}
