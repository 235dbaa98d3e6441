/*
 * Answers the requests a teacher makes when writing news: templates, saving, deleting,
 * acknowledgements and reminders. Saves and deletes go into the DemoNews object behind news_, so
 * the reading requests see them. Who has viewed or acknowledged an item is not stored but computed
 * from the item and child ids, so the same question gets the same answer each time. Any other
 * action gives nothing back.
 */
#include "DemoNewsWriting.h"
#include "ServerTime.h"
#include "http/UploadRegistry.h"

#include <QJsonDocument>

namespace {
QJsonObject ok(QJsonObject extra)
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}
// A refusal has result 0 here, while DemoNews answers -1 for an item it cannot find.
QJsonObject refused(const QString& reason) { return {{QStringLiteral("result"), 0}, {QStringLiteral("reason"), reason}}; }

// Grouped by language, with ids unique across both groups. %T is sent as it stands; nothing here
// replaces it.
QJsonArray templates()
{
    const auto t = [](int id, const char* title, const char* content) {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("templateType"), QStringLiteral("news")},
                           {QStringLiteral("content"), QString::fromUtf8(content)}};
    };
    return QJsonArray{
        QJsonObject{{QStringLiteral("id"), 1},
                    {QStringLiteral("name"), QStringLiteral("English")},
                    {QStringLiteral("templateList"),
                     QJsonArray{t(11, "Field trip", "Dear parents,\r\nOur class goes to the zoo next Friday.\r\nRegards, %T"),
                                t(12, "Sports day", "Dear parents,\r\nSports day is on Saturday. Please wear trainers.\r\n%T"),
                                t(13, "Reminder: library books", "Please return the library books by Monday.\r\n%T")}}},
        QJsonObject{{QStringLiteral("id"), 2},
                    {QStringLiteral("name"), QStringLiteral("Chinese")},
                    {QStringLiteral("templateList"),
                     QJsonArray{t(21, "郊游通知", "各位家长：\r\n下周五我们班去动物园。\r\n%T"),
                                t(22, "运动会", "各位家长：\r\n运动会在星期六举行，请穿运动鞋。\r\n%T")}}}};
}

QJsonArray options()
{
    QJsonArray list;
    for (int id = 1; id <= 9; ++id)
        list.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("desc"), QStringLiteral("Option %1").arg(id)}});
    return list;
}

// Every third child has acknowledged (consent for even ids), every other one viewed.
bool acknowledged(int item, int child) { return (item + child) % 3 == 0; }
// The zero date stands for not viewed, and getViewedDateInfo compares with that exact text.
// Otherwise the day and minute come from the child's id: for item 4 and child 7 the sum 11 is odd,
// so the day is 10 + 7 = 17 and the minute 07. The remainder by 15 keeps the day between 10 and
// 24, valid in the month used.
QString viewed(int item, int child)
{
    if ((item + child) % 2 == 0)
        return QStringLiteral("0000-00-00 00:00:00");
    return QStringLiteral("2026-12-%1 09:%2:00")
        .arg(10 + child % 15, 2, 10, QLatin1Char('0'))
        .arg(child % 60, 2, 10, QLatin1Char('0'));
}
}  // namespace

std::optional<QJsonObject> DemoNewsWriting::answer(const HttpRequest& r, const Roster& roster, const DemoNews::MediaUrl& mediaUrl)
{
    const QString action = r.action();
    // Both actions get the same list, so message templates also carry the type "news".
    if (action == QLatin1String("getNewsTemplates") || action == QLatin1String("getMessageTemplate"))
        return ok({{QStringLiteral("templates"), templates()}});
    if (action == QLatin1String("getAcknowledgementOption"))
        return ok({{QStringLiteral("acknowledgementOptions"), options()}});
    if (action == QLatin1String("saveNews"))
        return save(r, mediaUrl);
    // remove() takes the item out of every class at once; the refusal means no class had it.
    if (action == QLatin1String("deleteClassNews"))
        return news_.remove(r.field(QStringLiteral("newsId")).toInt())
                   ? ok({})
                   : refused(QStringLiteral("This news item no longer exists."));
    const int item = r.field(QStringLiteral("itemId")).toInt();
    const QList<int> children = roster(r.field(QStringLiteral("classId")).toInt());
    if (action == QLatin1String("getAcknowledgementsStatus")) {
        // Any value but the exact text "true" asks for the children who have not acknowledged.
        const bool ack = r.field(QStringLiteral("ackStatus")) == QLatin1String("true");
        QJsonArray list;
        // Children who acknowledged get one fixed viewing time, because viewed() may call the same
        // child not viewed: for item 4 and child 2 the sum 6 divides by both 3 and 2. The others
        // show whatever viewed() gives, which may be the zero date.
        for (int c : children)
            if (acknowledged(item, c) == ack)
                list.append(
                    QJsonObject{{QStringLiteral("childId"), c},
                                {QStringLiteral("viewedDate"), ack ? QStringLiteral("2026-12-20 08:15:00") : viewed(item, c)},
                                {QStringLiteral("consent"), c % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("recieved"), QStringLiteral("1")}});
        return ok({{QStringLiteral("acknowledgements"), list}});
    }
    if (action == QLatin1String("getViewedDateInfo")) {
        QJsonArray list;
        for (int c : children)
            if (viewed(item, c) != QLatin1String("0000-00-00 00:00:00"))
                list.append(QJsonObject{{QStringLiteral("childId"), c},
                                        {QStringLiteral("viewedDate"), viewed(item, c)},
                                        {QStringLiteral("consent"), QStringLiteral("0")},
                                        {QStringLiteral("recieved"), QStringLiteral("1")}});
        return ok({{QStringLiteral("data"), list}});
    }
    if (action == QLatin1String("sendReminder")) {
        // Expects an array of objects that each have an id. Unreadable text parses to an empty
        // array and so gets the same refusal as an empty choice.
        const QJsonArray ids = QJsonDocument::fromJson(r.field(QStringLiteral("childIds")).toUtf8()).array();
        if (ids.isEmpty())
            return refused(QStringLiteral("Choose at least one child."));
        QJsonArray list;
        // Nothing is sent: the reply reports success for each id given, with the channel chosen by
        // whether the id is even. The ids are not compared with the class's roster.
        for (const QJsonValue& v : ids) {
            const int c = v[QStringLiteral("id")].toInt();
            list.append(
                QJsonObject{{QStringLiteral("childId"), c},
                            {QStringLiteral("sentVia"), c % 2 == 0 ? QStringLiteral("Email_Push") : QStringLiteral("Push")},
                            {QStringLiteral("error"), QString()}});
        }
        return ok({{QStringLiteral("remindedList"), list}});
    }
    return std::nullopt;
}

// Checks everything before taking a new id or touching news_, so a refused save leaves no trace.
// An accepted one is stored per class, recorded in saved_ and answered with the values the server
// set.
QJsonObject DemoNewsWriting::save(const HttpRequest& r, const DemoNews::MediaUrl& mediaUrl)
{
    const QString subject = r.field(QStringLiteral("subject"));
    const QString content = r.field(QStringLiteral("content"));
    if (content.trimmed().isEmpty())
        return refused(QStringLiteral("The news item has no text."));
    const QJsonDocument classes = QJsonDocument::fromJson(r.field(QStringLiteral("classIds")).toUtf8());
    const QString attachmentText = r.field(QStringLiteral("attachment"));
    const QJsonDocument attachments = QJsonDocument::fromJson(attachmentText.toUtf8());
    // The text "null" is accepted as no attachments: the parsed document then holds no array, and
    // array() below gives an empty one. An empty attachment field, by contrast, is refused.
    if (!classes.isArray() || (attachmentText != QLatin1String("null") && !attachments.isArray()))
        return refused(QStringLiteral("The classes or attachments are not readable."));
    int id = r.field(QStringLiteral("newsId")).toInt();
    // A positive id is kept, so add() replaces the earlier version of that item. Zero, a missing
    // value or text that is no number makes a new item.
    if (id <= 0)
        id = ++nextId_;
    // One time is used for both dates and for the reply, so they agree. DemoNews compares
    // lastUpdate as text, so this format has to sort in step with the one in the fixtures.
    const QString now = serverTimeText();
    const bool draft = r.field(QStringLiteral("mode")) == QLatin1String("Draft");
    const int approve = draft ? -1 : 1;
    QJsonArray list;
    // Turns the request's keys into those of a stored item: mediaId becomes id and fileName
    // becomes filename. The kind is worked out from the file name, not taken from the request.
    for (const QJsonValue& a : attachments.array()) {
        const QJsonObject o = a.toObject();
        const QString name = o.value(QStringLiteral("fileName")).toString();
        list.append(QJsonObject{{QStringLiteral("id"), o.value(QStringLiteral("mediaId"))},
                                {QStringLiteral("filename"), name},
                                {QStringLiteral("fileTitle"), o.value(QStringLiteral("fileTitle"))},
                                {QStringLiteral("fileType"), UploadRegistry::kindOf(name)}});
    }
    // withAddresses() takes a whole item, so the list is wrapped in one and taken out again. It
    // reads filename and fileType, which is why this comes after the loop.
    list = news_.withAddresses({{QStringLiteral("attachmentList"), list}}, mediaUrl)
               .value(QStringLiteral("attachmentList"))
               .toArray();
    const int ack = r.field(QStringLiteral("ackReq")).toInt();
    QJsonObject item{
        {QStringLiteral("newsId"), id},
        {QStringLiteral("title"), subject},
        {QStringLiteral("content"), content},
        {QStringLiteral("newsDate"), now},
        {QStringLiteral("lastUpdate"), now},
        {QStringLiteral("approve"), approve},
        {QStringLiteral("userId"), r.field(QStringLiteral("teacherId")).toInt()},
        {QStringLiteral("creatorName"), creator_()},
        {QStringLiteral("cutOffDate"), r.field(QStringLiteral("cutOffDate"))},
        {QStringLiteral("ackRequired"), QJsonObject{{QStringLiteral("id"), ack}, {QStringLiteral("desc"), QString()}}},
        {QStringLiteral("classes"), classes.array()},
        {QStringLiteral("attachmentList"), list}};
    // Each class gets its own copy under the same id.
    for (const QJsonValue& c : classes.array())
        news_.add(c[QStringLiteral("id")].toInt(), item);
    // Keeps the form as it was received, next to the item built from it. A field sent twice keeps
    // its last value.
    QJsonObject fields;
    for (const auto& f : r.form)
        fields.insert(f.first, f.second);
    saved_.append(fields);
    // The reply's keys differ from the stored item's: classNewsId for newsId and lastUpdated for
    // lastUpdate.
    return ok({{QStringLiteral("classNewsId"), id},
               {QStringLiteral("newsDate"), now},
               {QStringLiteral("lastUpdated"), now},
               {QStringLiteral("lastOpenned"), now},
               {QStringLiteral("userId"), r.field(QStringLiteral("teacherId")).toInt()},
               {QStringLiteral("cutOffDate"), r.field(QStringLiteral("cutOffDate"))},
               {QStringLiteral("approve"), approve},
               {QStringLiteral("attachmentList"), list}});
}
