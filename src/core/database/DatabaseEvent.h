#pragma once

#include "framework/Event.h"

// The outcome of opening one of the two database files, raised on its connection's event
// dispatcher (DBConnection::eventDispatcher(), LoginDBConnection::eventDispatcher()).
class DatabaseEvent : public Event {
public:
    // The file is open and its schema transaction has been committed (a damaged file was
    // first set aside: DatabaseFile::setAsidePath()). No data.
    static const QString COMPLETE;
    // The file could not be opened or its schema could not be created; `data` holds the
    // error text (no user data): the one place a caller reads why. Nothing in the file has been
    // changed, removed or moved.
    static const QString FAILED;
    // Named for completeness; nothing raises them.
    static const QString CONNECTED;
    static const QString DISCONNECTED;
    using Event::Event;
};
