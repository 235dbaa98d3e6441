#pragma once

#include "authorisation/AuthorisationDBManager.h"

#include <QJsonArray>
#include <QObject>

#include <optional>

class EventBus;
class Injector;

// The authorised persons of the child whose load last filled it, in ascending priority.
// Emptied on a class switch and at logout by clean(), a step of ModelCleaners.
class AuthorisationModel : public QObject {
    Q_OBJECT
public:
    explicit AuthorisationModel(Injector& injector);
    ~AuthorisationModel() override;

    // Null (nothing held, or the child has no person) or the list of `contactsChildId`.
    std::optional<AuthorisationContacts> contacts;
    int contactsChildId = 0;

    // Parses the reply's list and stores it for the child (inside the caller's transaction).
    void saveList(const QJsonArray& list, int childId);
    // Reads the child's rows back; then `contacts` holds them and GET_LIST_COMPLETE, with
    // the child's id, is raised on the bus; after a failed read, with a message and the
    // list left as it was.
    void getList(int childId);
    void clean();

private:
    EventBus& bus_;
    AuthorisationDBManager db_;
    QList<int> reading_;  // the children of the reads under way, in issue order
};
