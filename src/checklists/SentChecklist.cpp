/*
 * Makes the same record from three sources with different field names: a class-data entry, a send
 * reply and a database row. The SentReports functions then search and update the list of such
 * records in memory, without touching the database.
 */
#include "checklists/SentChecklist.h"

#include "core/net/ReplyFields.h"

SentChecklist SentChecklist::parseJSON(const QJsonObject& item)
{
    SentChecklist s;
    // A number that can't be read becomes 0, so one bad field doesn't lose the whole record.
    s.id = ReplyFields::integer(item.value(QStringLiteral("id"))).value_or(0);
    s.type = ReplyFields::text(item.value(QStringLiteral("type")));
    s.childId = ReplyFields::integer(item.value(QStringLiteral("childId"))).value_or(0);
    s.checklistId = ReplyFields::integer(item.value(QStringLiteral("checklist_id"))).value_or(0);
    s.datePublished = ReplyFields::text(item.value(QStringLiteral("date_published")));
    s.filename = ReplyFields::text(item.value(QStringLiteral("filename")));
    return s;
}

// Only the id, date and file are read from the reply; type, child and checklist are the caller's,
// who knows what was sent.
SentChecklist SentChecklist::fromSendReply(const QJsonObject& reply, const QString& type, int childId, int checklistId)
{
    SentChecklist s;
    s.id = ReplyFields::integer(reply.value(QStringLiteral("dateSentId"))).value_or(0);
    s.type = type;
    s.childId = childId;
    s.checklistId = checklistId;
    s.datePublished = ReplyFields::text(reply.value(QStringLiteral("dateSent")));
    s.filename = ReplyFields::text(reply.value(QStringLiteral("pdfURL")));
    return s;
}

SentChecklist SentChecklist::parseDB(const QVariantMap& row)
{
    // A missing column yields an invalid QVariant, which converts to 0 or an empty string.
    SentChecklist s;
    s.id = row.value(QStringLiteral("id")).toInt();
    s.type = row.value(QStringLiteral("type")).toString();
    s.childId = row.value(QStringLiteral("child_id")).toInt();
    s.checklistId = row.value(QStringLiteral("checklist_id")).toInt();
    s.datePublished = row.value(QStringLiteral("date_published")).toString();
    s.filename = row.value(QStringLiteral("filename")).toString();
    return s;
}

namespace SentReports {

// The pointer leads into the list itself, so it must not be kept once the list changes or goes
// away.
const SentChecklist* firstOf(const SentChecklists& list, int childId, int checklistId)
{
    for (const SentChecklist& s : list)
        if (s.childId == childId && (checklistId == 0 || s.checklistId == checklistId))
            return &s;
    return nullptr;
}

SentChecklist record(SentChecklists& list, const SentChecklist& sent)
{
    // With ids 4 and 7 in the list, sending 7 again updates that record in place and the list
    // keeps its length, while 9 is appended. An updated record keeps its own type, child and
    // checklist.
    for (SentChecklist& s : list)
        if (s.id == sent.id) {
            s.datePublished = sent.datePublished;
            s.filename = sent.filename;
            return s;
        }
    list.append(sent);
    return sent;
}

}  // namespace SentReports
