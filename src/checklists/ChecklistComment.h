#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The teacher's comment on one child for one checklist, in both checklist modules.
struct ChecklistComment {
    int id = 0;  // 0 until the server stored it
    int childId = 0;
    QString owner;
    QString comment;
    QString createdDate;

    // A class-data reply's entry ("commentId", "childId", "commenterDisplayName", "comment",
    // "commentDate") and a cache row (id, child_id, owner, comment, created_date).
    static ChecklistComment parseJSON(const QJsonObject& o);
    static ChecklistComment parseDB(const QVariantMap& row);
    bool operator==(const ChecklistComment&) const = default;
};
using ChecklistComments = std::optional<QList<ChecklistComment>>;

namespace ChecklistCommentList {
// The child's comment as held, or null (also when none are held).
ChecklistComment* ofChild(ChecklistComments& list, int childId);
const ChecklistComment* ofChild(const ChecklistComments& list, int childId);
// The first comment with the id goes; none with it changes nothing.
void remove(ChecklistComments& list, int id);
// A saved comment into the held ones: a new one (id 0) takes its id, child, author and time
// and joins them when they are the checklist's (or none are held); an edited one gives the
// held record its text and time. False when the reply names no id for a new one.
bool recordSaved(ChecklistComments& list, ChecklistComment& sent, const QJsonObject& reply, int childId, const QString& owner,
                 bool heldAreTheChecklists);
}  // namespace ChecklistCommentList
