/*
 * Holds one child's authorised persons and moves them between server replies, the table and the
 * bus. saveList only writes; `contacts` changes when a later getList is answered. Database answers
 * are matched to children purely by order through `reading_`, so each read must end in exactly one
 * answer.
 */
#include "authorisation/AuthorisationModel.h"

#include "authorisation/AuthorisationEvent.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

AuthorisationModel::AuthorisationModel(Injector& injector) : bus_(injector.get<EventBus>())
{
    // Reads answer in issue order: each answer ends the oldest read.
    db_.listen<SQLDataEvent>(SQLDataEvent::GET_LIST_COMPLETE, this, [this](const SQLDataEvent& e) {
        const int childId = reading_.isEmpty() ? 0 : reading_.takeFirst();
        AuthorisationContacts list;
        for (const QVariant& row : e.data.toList())
            list.append(Authorisation::parseDb(row.toMap()));
        if (list.isEmpty())
            contacts.reset();
        else
            contacts = list;
        contactsChildId = childId;
        bus_.dispatch(AuthorisationEvent(AuthorisationEvent::GET_LIST_COMPLETE, {}, childId));
    });
    // A failed read keeps what is held; its load ends as failed (a text in message).
    db_.listen<SQLDataEvent>(AuthorisationDBManager::READ_FAILED, this, [this](const SQLDataEvent&) {
        const int childId = reading_.isEmpty() ? 0 : reading_.takeFirst();
        bus_.dispatch(AuthorisationEvent(AuthorisationEvent::GET_LIST_COMPLETE, {}, childId, QStringLiteral("read failed")));
    });
}

AuthorisationModel::~AuthorisationModel() = default;

void AuthorisationModel::saveList(const QJsonArray& list, int childId)
{
    // Entries that do not parse are left out, and the database then deletes their earlier rows as
    // no longer listed.
    AuthorisationContacts records;
    for (const QJsonValue& v : list)
        if (auto a = Authorisation::parseJSON(v.toObject()))
            records.append(a);
    db_.saveList(records, childId);
}

void AuthorisationModel::getList(int childId)
{
    // Queued before the read starts, so that even an immediate answer finds its child.
    reading_.append(childId);
    db_.getList(childId);
}

void AuthorisationModel::clean()
{
    // `reading_` is left alone: a read under way still fills the model when it is answered.
    contacts.reset();
    contactsChildId = 0;
}
