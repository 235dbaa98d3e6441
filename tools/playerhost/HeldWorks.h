#pragma once

#include "portfolio/EProject.h"

#include <QJsonObject>
#include <QList>

#include <map>
#include <utility>

// The works of the e-project lists the host showed, kept across fetches so that a work shown
// again keeps its thumbnail (and a load under way). A work is kept only while the server sends
// it unchanged; a work without a readable id is never taken for another.
class HeldWorks {
public:
    // The works of one list reply, in the order sent.
    QList<EProjectPtr> take(const QList<QJsonObject>& entries);

private:
    struct Held {
        QJsonObject source;  // the entry the work was read from
        EProjectPtr work;
    };
    std::map<std::pair<qint64, QString>, Held> works_;
};
