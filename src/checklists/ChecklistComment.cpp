#include "checklists/ChecklistComment.h"

#include "core/net/ReplyFields.h"

#include <QDateTime>
#include <QLocale>

ChecklistComment ChecklistComment::parseJSON(const QJsonObject& o)
{
    ChecklistComment c;
    c.id = ReplyFields::integer(o.value(QLatin1String("commentId"))).value_or(0);
    c.childId = ReplyFields::integer(o.value(QLatin1String("childId"))).value_or(0);
    c.owner = ReplyFields::text(o.value(QLatin1String("commenterDisplayName")));
    c.comment = ReplyFields::text(o.value(QLatin1String("comment")));
    c.createdDate = ReplyFields::text(o.value(QLatin1String("commentDate")));
    return c;
}

ChecklistComment ChecklistComment::parseDB(const QVariantMap& row)
{
    ChecklistComment c;
    c.id = row.value(QStringLiteral("id")).toInt();
    c.childId = row.value(QStringLiteral("child_id")).toInt();
    c.owner = row.value(QStringLiteral("owner")).toString();
    c.comment = row.value(QStringLiteral("comment")).toString();
    c.createdDate = row.value(QStringLiteral("created_date")).toString();
    return c;
}

namespace ChecklistCommentList {

ChecklistComment* ofChild(ChecklistComments& list, int childId)
{
    if (list)
        for (ChecklistComment& c : *list)
            if (c.childId == childId)
                return &c;
    return nullptr;
}

const ChecklistComment* ofChild(const ChecklistComments& list, int childId)
{
    return ofChild(const_cast<ChecklistComments&>(list), childId);
}

void remove(ChecklistComments& list, int id)
{
    if (!list)
        return;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (list->at(i).id == id) {
            list->removeAt(i);
            return;
        }
}

bool recordSaved(ChecklistComments& list, ChecklistComment& sent, const QJsonObject& reply, int childId, const QString& owner,
                 bool heldAreTheChecklists)
{
    const QString now = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yy HH:mm"));
    if (sent.id == 0) {
        const auto id = ReplyFields::id(reply.value(QLatin1String("commentId")));
        if (!id)
            return false;
        sent.id = *id;
        sent.childId = childId;
        sent.owner = owner;
        sent.createdDate = now;
        if (!list)
            list = QList<ChecklistComment>();
        if (heldAreTheChecklists)
            list->append(sent);
        return true;
    }
    sent.createdDate = now;
    if (list)
        for (ChecklistComment& held : *list)
            if (held.id == sent.id) {
                held.comment = sent.comment;
                held.createdDate = now;
                break;
            }
    return true;
}

}  // namespace ChecklistCommentList
