/*
 * Keeps checklist comments and report sends in memory, in two hashes keyed by class and checklist,
 * and answers with JSON built from them. Both kinds take their ids from one counter, so no two
 * entries share an id. That is why editing and deleting a comment search the lists by id alone,
 * while adding and sending need the class and checklist.
 */
#include "DemoChecklistNotes.h"

#include <QDateTime>

#include <algorithm>

namespace {
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("result"), 1);
    return o;
}
}  // namespace

QJsonArray DemoChecklistNotes::comments(int classId, int checklistId) const
{
    QJsonArray out;
    // value gives an empty list for an unknown pair and, unlike operator[], adds no entry.
    for (const Comment& c : comments_.value({classId, checklistId}))
        out.append(QJsonObject{{"commentId", c.id},
                               {"childId", c.child},
                               {"commenterDisplayName", c.owner},
                               {"comment", c.text},
                               {"commentDate", c.date}});
    return out;
}

QJsonArray DemoChecklistNotes::sent(int classId, int checklistId, const QString& type) const
{
    QJsonArray out;
    for (const Sent& s : sent_.value({classId, checklistId}))
        out.append(QJsonObject{{"id", s.id},
                               {"type", type},
                               {"childId", s.child},
                               {"checklist_id", checklistId},
                               {"date_published", s.date},
                               {"filename", s.file}});
    return out;
}

QJsonObject DemoChecklistNotes::saveComment(const HttpRequest& r, int classId)
{
    // Text that is no number gives 0, which means a new comment. A known id changes the text and
    // keeps author and date; an unknown one falls through and is added under a fresh id.
    const int commentId = r.field(QStringLiteral("commentId")).toInt();
    for (auto it = comments_.begin(); it != comments_.end(); ++it)
        for (Comment& c : *it)
            if (commentId != 0 && c.id == commentId) {
                c.text = r.field(QStringLiteral("comment"));
                return ok({{"commentId", c.id}});
            }
    // The counter is raised before use, so the first id is one above firstId.
    const Comment c{++nextId_, r.field(QStringLiteral("childId")).toInt(), QStringLiteral("Grace O'Neil"),
                    r.field(QStringLiteral("comment")), QDateTime::currentDateTime().toString(QStringLiteral("dd-MMM-yy HH:mm"))};
    comments_[{classId, r.field(QStringLiteral("checkListId")).toInt()}].append(c);
    return ok({{"commentId", c.id}});
}

QJsonObject DemoChecklistNotes::deleteComment(const HttpRequest& r)
{
    const int id = r.field(QStringLiteral("commentId")).toInt();
    // An id that no list holds removes nothing and is still answered with ok.
    for (auto it = comments_.begin(); it != comments_.end(); ++it)
        it->erase(std::remove_if(it->begin(), it->end(), [id](const Comment& c) { return c.id == id; }), it->end());
    return ok();
}

QJsonObject DemoChecklistNotes::send(const HttpRequest& r, const QString& filePrefix)
{
    const int classId = r.field(QStringLiteral("classId")).toInt();
    const int checklist = r.field(QStringLiteral("checkListId")).toInt();
    const int child = r.field(QStringLiteral("childId")).toInt();
    QList<Sent>& list = sent_[{classId, checklist}];
    // One entry per child and checklist: a repeat send keeps the id and file name and renews only
    // the date, which is set below for both cases. Prefix "p", child 1201 and checklist 4 give
    // "p_1201_4.pdf".
    auto found = std::find_if(list.begin(), list.end(), [child](const Sent& s) { return s.child == child; });
    if (found == list.end())
        found = list.insert(list.end(),
                            Sent{++nextId_, child, {}, QStringLiteral("%1_%2_%3.pdf").arg(filePrefix).arg(child).arg(checklist)});
    found->date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return ok({{"dateSentId", found->id}, {"dateSent", found->date}, {"pdfURL", found->file}});
}
