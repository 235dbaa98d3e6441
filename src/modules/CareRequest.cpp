#include "modules/CareRequest.h"

QList<qint64> CareTable::positiveIds(const QList<int>& ids)
{
    QList<qint64> out;
    for (int id : ids)
        if (id > 0)
            out << id;
    return out;
}
