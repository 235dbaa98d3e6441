#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

// A report PDF the server built for a child on a checklist and sent to the parents; kept by
// both checklist modules, told apart by `type` ("phonics" or "mvtr").
struct SentChecklist {
    int id = 0;
    QString type;
    int childId = 0;
    int checklistId = 0;
    QString datePublished;  // "YYYY-MM-DD", as a rule followed by a blank and the time
    QString filename;       // a bare file name or a full https address

    // An entry of a class-data reply's "sendPDFLists".
    static SentChecklist parseJSON(const QJsonObject& item);
    // The record of a send reply (dateSentId, dateSent, pdfURL) for the child and checklist.
    static SentChecklist fromSendReply(const QJsonObject& reply, const QString& type, int childId, int checklistId);
    // A row of sent_pdf.
    static SentChecklist parseDB(const QVariantMap& row);

    bool operator==(const SentChecklist&) const = default;
};

using SentChecklists = QList<SentChecklist>;

namespace SentReports {
// The first record of the child (and, when checklistId is not 0, of that checklist), or null.
const SentChecklist* firstOf(const SentChecklists& list, int childId, int checklistId = 0);
// Records a send: the record with the reply's id takes its date and file, else the new record
// is appended. Returns the record as it now stands.
SentChecklist record(SentChecklists& list, const SentChecklist& sent);
}  // namespace SentReports
