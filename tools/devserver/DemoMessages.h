#pragma once

#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's message threads, from fixtures/messages.json: the pages and updates of each
// class's threads, a thread with its messages, and the message templates. Sends are answered
// and kept for the run: a new message makes one thread per child, a reply or a change goes
// into its thread, a delete takes the message out.
class DemoMessages {
public:
    struct Child {
        int id = 0;
        QString name;
        QString photo;
    };
    using ChildOf = std::function<std::optional<Child>(int classId, int childId)>;
    using MediaUrl = std::function<QString(const QString& file)>;

    std::optional<QString> load(const QString& folder);
    // The file names of the fixtures' attachments (drawn by the caller as pictures).
    QStringList attachmentFiles() const;
    // The answer to a message request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const ChildOf& childOf, const MediaUrl& mediaUrl);

private:
    QJsonObject summary(const QJsonObject& thread, int classId, const ChildOf& childOf, const MediaUrl& mediaUrl) const;
    QJsonObject send(const HttpRequest& request, const ChildOf& childOf, const MediaUrl& mediaUrl);
    // The thread's summary with its messages, each attachment with its address.
    QJsonObject withContent(const QJsonObject& thread, int classId, const ChildOf& childOf, const MediaUrl& mediaUrl) const;
    QJsonObject* find(int threadId, int* classId = nullptr);
    static QString now();

    QJsonArray templates_;
    QHash<int, QList<QJsonObject>> byClass_;
    int nextThread_ = 9500;
    int nextChat_ = 95000;
};
