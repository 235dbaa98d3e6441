#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariantMap>

// The names of a module's list loads as the base uses them (ModuleListLoadOf, ModuleListFlow):
// a page (searchVars: offset, limit) and the changes since a time (searchVars: lastUpdate),
// each ending once in its completion or its failure (message). These are the texts of most
// modules; a module whose server-side names differ gives ModuleEvent a struct of its own with
// the same six members.
struct ListLoadNames {
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString GET_LIST_UPDATE;
    static const QString GET_LIST_UPDATE_COMPLETE;
    static const QString GET_LIST_UPDATE_FAILED;
};

// What a content module's one event class stands on: its list loads' names and the two fields
// every such event carries, the request's fields and a failure's text.
template <class Names = ListLoadNames>
class ModuleEvent : public Event, public Names {
public:
    QVariantMap searchVars;
    QString message;

protected:
    explicit ModuleEvent(const QString& type, QVariantMap searchVars = {}, QString message = {})
        : Event(type), searchVars(std::move(searchVars)), message(std::move(message))
    {
    }
};
