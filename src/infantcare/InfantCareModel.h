#pragma once

#include "infantcare/InfantCare.h"
#include "modules/CareRecipients.h"

#include <QDate>
#include <QObject>

#include <optional>

class Injector;

// Infant care's state for its screen: the children chosen in the picker, one child's day (or
// the records saved during the visit for several children), the notes summary of several
// children with their home summaries, today's unread records of the class (the picker's
// marks), the day shown and the unread count. The commands fill it from the cache; the
// screens read it.
class InfantCareModel : public QObject, public CareRecipients {
    Q_OBJECT
public:
    explicit InfantCareModel(Injector&) {}

    std::optional<QList<InfantCare>> infantCares;
    std::optional<QList<InfantCare>> notes;
    std::optional<QList<InfantCare>> unreadNotes;
    std::optional<QDate> currentSelectedDate;
    int inboxUnread = 0;

    static QList<InfantCare> parseListJSON(const QJsonArray& list, bool brief = false);
    // After a notes read: each chosen child's home summary (an empty one appended for a child
    // without), holding that child's notes of the day in their order.
    void parseInfantHomeInfo();
    // The home summary of the child in `notes`, when there is one.
    std::optional<InfantCare> homeOf(int childId) const;
    // After a delete: the record leaves the day.
    void deleteInfantCareItem(const InfantCare& record);
    void dropUnread(int id) { dropFirst(unreadNotes, id); }

    // The picker's OK: the record screen loads the chosen children afresh.
    void childrenConfirmed() { infantCares.reset(); }
    void clean();
};
