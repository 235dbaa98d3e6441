#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The comments and report sends of both checklist modules of the demo centre, kept per class
// and checklist while the server runs.
class DemoChecklistNotes {
public:
    explicit DemoChecklistNotes(int firstId) : nextId_(firstId) {}

    QJsonArray comments(int classId, int checklistId) const;
    QJsonArray sent(int classId, int checklistId, const QString& type) const;
    // savechecklistcomment / savemvtrchecklistcomment: edits the comment of the id, or adds one
    // under the class.
    QJsonObject saveComment(const HttpRequest& r, int classId);
    QJsonObject deleteComment(const HttpRequest& r);
    // sendphonicspdf / sendmvtrpdf: the child's report, sent again when it was before.
    QJsonObject send(const HttpRequest& r, const QString& filePrefix);

private:
    struct Comment {
        int id;
        int child;
        QString owner;
        QString text;
        QString date;
    };
    struct Sent {
        int id;
        int child;
        QString date;
        QString file;
    };
    QHash<QPair<int, int>, QList<Comment>> comments_;  // (class, checklist)
    QHash<QPair<int, int>, QList<Sent>> sent_;
    int nextId_;
};
