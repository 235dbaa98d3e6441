/*
 * Keeps each class's conversations in memory as JSON objects and answers the app's message
 * requests from them. load() fills the store from messages.json, and find() hands out pointers
 * into it, through which sending and deleting change a thread in place. Replies are built as
 * copies by summary() and withContent(), which add the child's name and the media addresses, so
 * the store itself holds no generated address. Nothing is written back to the file, so changes
 * last only as long as the object.
 */
#include "DemoMessages.h"
#include "ServerTime.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace {
QJsonObject ok(QJsonObject extra)
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}
QJsonObject refused(const QString& reason) { return {{QStringLiteral("result"), -1}, {QStringLiteral("reason"), reason}}; }

// A thread's "Content" is its array of messages, while a message's own "Content" is its text.
QJsonArray messagesOf(const QJsonObject& thread) { return thread.value(QStringLiteral("Content")).toArray(); }
// A thread has no time of its own; it takes that of the last message in the array, so new messages
// must go at the end. A thread without messages gives an empty text, which sorts as the oldest and
// is never later than a lastupdate.
QString lastUpdated(const QJsonObject& thread)
{
    const QJsonArray m = messagesOf(thread);
    return m.isEmpty() ? QString() : m.last()[QStringLiteral("LastUpdated")].toString();
}
// Text that is not a number reads as 0, which send() takes as a request for a new conversation.
int intField(const HttpRequest& r, const char* name) { return r.field(QString::fromLatin1(name)).toInt(); }
}  // namespace

QString DemoMessages::now() { return serverTimeText(); }

// Returns the error text, or nothing when the load went well.
std::optional<QString> DemoMessages::load(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("messages.json")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("messages.json: cannot be read");
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    const QJsonObject byClass = doc.object().value(QStringLiteral("byClass")).toObject();
    // Broken JSON also ends here, because it parses to an empty document. Templates and threads
    // are touched only after this check, so a failed load leaves them as they were.
    if (!doc.isObject() || byClass.isEmpty())
        return QStringLiteral("messages.json: needs an object byClass");
    templates_ = doc.object().value(QStringLiteral("templates")).toArray();
    for (auto it = byClass.begin(); it != byClass.end(); ++it) {
        QList<QJsonObject> threads;
        for (const QJsonValue& v : it.value().toArray())
            threads.append(v.toObject());
        // The JSON keys are class ids written as text. A class loaded again has its threads
        // replaced.
        byClass_.insert(it.key().toInt(), threads);
    }
    return std::nullopt;
}

// The file names as the threads hold them: one attached twice is listed twice.
QStringList DemoMessages::attachmentFiles() const
{
    QStringList names;
    for (const QList<QJsonObject>& threads : byClass_)
        for (const QJsonObject& t : threads)
            for (const QJsonValue& m : messagesOf(t))
                for (const QJsonValue& a : m[QStringLiteral("mdaArr")].toArray())
                    names << a[QStringLiteral("filename")].toString();
    return names;
}

// Searches all classes, since requests name a conversation by CommId alone; the ids must therefore
// be unique across classes. The pointer leads into byClass_, so use it before threads are added or
// removed. classId is written only when a thread is found.
QJsonObject* DemoMessages::find(int threadId, int* classId)
{
    for (auto it = byClass_.begin(); it != byClass_.end(); ++it)
        for (QJsonObject& t : it.value())
            if (t.value(QStringLiteral("CommId")).toInt() == threadId) {
                if (classId)
                    *classId = it.key();
                return &t;
            }
    return nullptr;
}

QJsonObject DemoMessages::summary(const QJsonObject& thread, int classId, const ChildOf& childOf, const MediaUrl& mediaUrl) const
{
    const int childId = thread.value(QStringLiteral("ChildId")).toInt();
    // A thread with ChildId 0 belongs to no child: childOf is not asked, and name and picture stay
    // empty, as they do for a child it does not know.
    const std::optional<Child> child = childId ? childOf(classId, childId) : std::nullopt;
    const QJsonArray messages = messagesOf(thread);
    // With no messages this is an empty object, and LastSenderName and LastMessage are then left
    // out of the summary, because QJsonObject does not store undefined values.
    const QJsonObject last = messages.isEmpty() ? QJsonObject() : messages.last().toObject();
    QJsonObject o{{QStringLiteral("CommId"), thread.value(QStringLiteral("CommId"))},
                  {QStringLiteral("ChildId"), childId},
                  {QStringLiteral("ChildName"), child ? child->name : QString()},
                  {QStringLiteral("ChildImg"), child ? mediaUrl(child->photo) : QString()},
                  {QStringLiteral("ClassId"), classId},
                  {QStringLiteral("ClassName"), QString()},
                  {QStringLiteral("ClassImage"), QString()},
                  {QStringLiteral("CommTheme"), thread.value(QStringLiteral("CommTheme"))},
                  {QStringLiteral("LastUpdated"), lastUpdated(thread)},
                  {QStringLiteral("CreatorId"), 501},
                  {QStringLiteral("CreatorName"), QStringLiteral("Grace O'Neil")},
                  {QStringLiteral("CreatorType"), QStringLiteral("teacher")},
                  {QStringLiteral("LastSenderId"), thread.value(QStringLiteral("LastSenderId"))},
                  {QStringLiteral("LastSenderName"), last.value(QStringLiteral("SenderName"))},
                  {QStringLiteral("LastMessage"), last.value(QStringLiteral("Content"))},
                  {QStringLiteral("isEdit"), thread.value(QStringLiteral("isEdit"))},
                  {QStringLiteral("TeacherName"), QStringLiteral("Grace O'Neil")}};
    return o;
}

// The summary plus all messages. It changes copies only, so the addresses it fills in never reach
// the stored thread.
QJsonObject DemoMessages::withContent(const QJsonObject& thread, int classId, const ChildOf& childOf,
                                      const MediaUrl& mediaUrl) const
{
    QJsonObject o = summary(thread, classId, childOf, mediaUrl);
    QJsonArray content;
    for (const QJsonValue& v : messagesOf(thread)) {
        QJsonObject m = v.toObject();
        QJsonArray files;
        for (const QJsonValue& a : m.value(QStringLiteral("mdaArr")).toArray()) {
            QJsonObject file = a.toObject();
            // Attachments from the file have a name only and get their address here; one that
            // send() stored with a url keeps it.
            if (!file.contains(QStringLiteral("url")))
                file.insert(QStringLiteral("url"), mediaUrl(file.value(QStringLiteral("filename")).toString()));
            files.append(file);
        }
        // Put back only where it was, so a message without attachments does not gain an empty
        // list.
        if (m.contains(QStringLiteral("mdaArr")))
            m.insert(QStringLiteral("mdaArr"), files);
        content.append(m);
    }
    o.insert(QStringLiteral("Content"), content);
    return o;
}

std::optional<QJsonObject> DemoMessages::answer(const HttpRequest& r, const ChildOf& childOf, const MediaUrl& mediaUrl)
{
    const QString action = r.action();
    const auto withContent = [&](const QJsonObject& thread, int classId) {
        // this-> is needed because the lambda has the method's name and hides it.
        return this->withContent(thread, classId, childOf, mediaUrl);
    };
    if (action == QLatin1String("getMessageTemplate"))
        return ok({{QStringLiteral("templates"), templates_}});
    if (action == QLatin1String("searchCommunicationList") || action == QLatin1String("getcommunicationlistupdate")) {
        const int classId = intField(r, "classId");
        QList<QJsonObject> threads = byClass_.value(classId);
        // Sorts a copy, newest first. The times are compared as text, so they must be written with
        // the largest unit first, as in year, month, day.
        std::sort(threads.begin(), threads.end(),
                  [](const QJsonObject& a, const QJsonObject& b) { return lastUpdated(a) > lastUpdated(b); });
        // The ids of all the class's threads, not only those in the reply's list.
        QStringList ids;
        for (const QJsonObject& t : threads)
            ids << QString::number(t.value(QStringLiteral("CommId")).toInt());
        QJsonArray page;
        if (action == QLatin1String("searchCommunicationList")) {
            // A negative offset becomes 0 and a limit below 1 becomes 1. With 25 threads, offset
            // 20 and limit 10 give the threads at 20 to 24; an offset past the end gives an empty
            // page.
            const int offset = std::max(0, intField(r, "offset"));
            const int limit = std::max(1, intField(r, "limit"));
            for (int i = offset; i < threads.size() && i < offset + limit; ++i)
                page.append(summary(threads.at(i), classId, childOf, mediaUrl));
        } else {
            const QString since = r.field(QStringLiteral("lastupdate"));
            // Strictly later: a thread whose time equals lastupdate is not sent again.
            for (const QJsonObject& t : threads)
                if (lastUpdated(t) > since)
                    page.append(summary(t, classId, childOf, mediaUrl));
        }
        return ok({{QStringLiteral("communicationList"), page}, {QStringLiteral("commIds"), ids.join(QLatin1Char(','))}});
    }
    if (action == QLatin1String("getConversationMessages")) {
        int classId = 0;
        // The request's messageId holds a CommId, the conversation's id; single messages go by
        // chatId.
        const QJsonObject* thread = find(intField(r, "messageId"), &classId);
        if (!thread)
            return refused(QStringLiteral("This conversation no longer exists."));
        return ok({{QStringLiteral("conversationList"), withContent(*thread, classId)}});
    }
    if (action == QLatin1String("deleteConversationMessage")) {
        QJsonObject* thread = find(intField(r, "messageId"));
        if (!thread)
            return refused(QStringLiteral("This conversation no longer exists."));
        // An unknown chatId keeps every message and is still answered with success. When the only
        // message goes, the thread stays with empty Content and can still be found.
        QJsonArray kept;
        for (const QJsonValue& m : messagesOf(*thread))
            if (m[QStringLiteral("ChatId")].toInt() != intField(r, "chatId"))
                kept.append(m);
        thread->insert(QStringLiteral("Content"), kept);
        thread->insert(QStringLiteral("isEdit"), 0);
        return ok({});
    }
    if (action == QLatin1String("sendMessage"))
        return send(r, childOf, mediaUrl);
    return std::nullopt;
}

// A message's text holding "vet" waits for the centre's approval, so the vetting popup can be
// seen; every other message is approved at once.
QJsonObject DemoMessages::send(const HttpRequest& r, const ChildOf& childOf, const MediaUrl& mediaUrl)
{
    const bool draft = intField(r, "isDraft") == 1;
    const QString text = r.field(QStringLiteral("message"));
    // Matches inside words and in any case, so "Velvet" waits too. A draft never does, whatever
    // its text.
    const bool vetting = !draft && text.contains(QStringLiteral("vet"), Qt::CaseInsensitive);
    // -1 is a draft, 0 waits for approval, 1 is approved.
    const int approval = draft ? -1 : vetting ? 0 : 1;
    const int userId = intField(r, "userId");
    QJsonArray files;
    for (const QJsonValue& a : QJsonDocument::fromJson(r.field(QStringLiteral("attachment")).toUtf8()).array()) {
        const QJsonObject e = a.toObject();
        // The app's names become those of a stored attachment: mediaId to id, fileName to
        // filename. If no url was sent the key is left out, and withContent() makes the address
        // from the filename.
        files.append(QJsonObject{{QStringLiteral("id"), e.value(QStringLiteral("mediaId"))},
                                 {QStringLiteral("fileType"), e.value(QStringLiteral("fileType"))},
                                 {QStringLiteral("fileTitle"), e.value(QStringLiteral("fileTitle"))},
                                 {QStringLiteral("filename"), e.value(QStringLiteral("fileName"))},
                                 {QStringLiteral("url"), e.value(QStringLiteral("url"))}});
    }
    // Has no ChatId yet; each path below sets one on its own copy.
    QJsonObject message{{QStringLiteral("SenderId"), userId},
                        {QStringLiteral("SenderName"), QStringLiteral("Grace O'Neil")},
                        {QStringLiteral("Approval"), approval},
                        {QStringLiteral("LastUpdated"), now()},
                        {QStringLiteral("Content"), text}};
    if (!files.isEmpty())
        message.insert(QStringLiteral("mdaArr"), files);
    // The threads come back as a load gives them: every attachment with its address.
    const auto threadOut = [&](const QJsonObject& t, int classId) { return withContent(t, classId, childOf, mediaUrl); };
    const int threadId = intField(r, "messageId");
    if (threadId == 0) {
        const int classId = intField(r, "classId");
        QJsonArray out;
        // One thread for each child in the array, each with its own CommId and ChatId, so three
        // children give three separate conversations with the same text.
        for (const QJsonValue& c : QJsonDocument::fromJson(r.field(QStringLiteral("childId")).toUtf8()).array()) {
            QJsonObject m = message;
            m.insert(QStringLiteral("ChatId"), nextChat_++);
            // isEdit is 1 while the message is a draft or waits for approval, and 0 once it is
            // approved.
            QJsonObject t{{QStringLiteral("CommId"), nextThread_++},
                          {QStringLiteral("ChildId"), c[QStringLiteral("childId")].toInt()},
                          {QStringLiteral("CommTheme"), r.field(QStringLiteral("subject"))},
                          {QStringLiteral("LastSenderId"), userId},
                          {QStringLiteral("isEdit"), approval == 1 ? 0 : 1},
                          {QStringLiteral("Content"), QJsonArray{m}}};
            // Creates the class's list if it had none.
            byClass_[classId].append(t);
            out.append(threadOut(t, classId));
        }
        // A childId that is empty or not a JSON array ends here, with nothing stored.
        if (out.isEmpty())
            return refused(QStringLiteral("No recipient."));
        return ok({{QStringLiteral("conversationList"), out}, {QStringLiteral("isVetting"), vetting}});
    }
    int classId = 0;
    QJsonObject* thread = find(threadId, &classId);
    if (!thread)
        return refused(QStringLiteral("This conversation no longer exists."));
    // A copy of the array: changes to it count only once it is inserted into the thread below.
    QJsonArray content = messagesOf(*thread);
    const bool edit = intField(r, "isEdit") == 1;
    bool replaced = false;
    if (edit)
        for (int i = 0; i < content.size(); ++i)
            if (content.at(i)[QStringLiteral("ChatId")].toInt() == intField(r, "chatId")) {
                // The edited message keeps its ChatId and its place, but its text, time, approval
                // and attachments are all the new ones.
                QJsonObject m = message;
                m.insert(QStringLiteral("ChatId"), intField(r, "chatId"));
                content[i] = m;
                replaced = true;
            }
    // Also reached by an edit whose chatId is not in the thread; its text is then added as a new
    // message with a new id.
    if (!replaced) {
        QJsonObject m = message;
        m.insert(QStringLiteral("ChatId"), nextChat_++);
        content.append(m);
    }
    thread->insert(QStringLiteral("Content"), content);
    // The subject sent with the message replaces the thread's theme, on a reply as on an edit.
    thread->insert(QStringLiteral("CommTheme"), r.field(QStringLiteral("subject")));
    thread->insert(QStringLiteral("LastSenderId"), userId);
    thread->insert(QStringLiteral("isEdit"), approval == 1 ? 0 : 1);
    // Built after the inserts, so the reply shows the new state. conversationList is a single
    // object here, but an array when new threads are made.
    QJsonObject reply{{QStringLiteral("conversationList"), threadOut(*thread, classId)}, {QStringLiteral("isVetting"), vetting}};
    if (edit)
        reply.insert(QStringLiteral("approval"), approval == 1);
    return ok(reply);
}
