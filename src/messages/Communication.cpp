/*
 * Fills threads and messages from server JSON or from cache rows. parseJSON reads a thread's own
 * fields, then passes the same object to parseConversationJSON for its class and messages. A
 * thread built by fromRow has its class but no messages, which are rows of another table and come
 * through Message::fromRow. A message holds its files twice, as JSON text for the cache and as
 * parsed attachments, and both ways of building it set the two together.
 */
#include "messages/Communication.h"

#include "core/database/DbManagerBase.h"
#include "core/net/ReplyFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString textOf(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
// A value that yields no integer becomes 0, so a missing id cannot be told from a real 0.
int intOf(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }
QString rowText(const QVariantMap& row, const char* column)
{
    // A column absent from the row gives an invalid QVariant, which counts as null, so it reads as
    // empty just like a stored NULL.
    const QVariant v = row.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}
int rowInt(const QVariantMap& row, const char* column) { return row.value(QLatin1String(column)).toInt(); }
}  // namespace

Message Message::parse(const QJsonObject& o)
{
    Message m;
    m.id = intOf(o, "ChatId");
    m.approved = intOf(o, "Approval");
    m.sentDate = textOf(o, "LastUpdated");
    m.content = textOf(o, "Content");
    m.senderName = textOf(o, "SenderName");
    m.senderId = intOf(o, "SenderId");
    const QJsonValue media = o.value(QStringLiteral("mdaArr"));
    if (media.isArray()) {
        const QJsonArray list = media.toArray();
        // Each entry as its own JSON text, joined inside one pair of brackets.
        QStringList parts;
        // QJsonDocument takes only an object or an array at the top, so a plain value is wrapped
        // in an array and the brackets are cut off again: 5 becomes "[5]", then "5". The entries
        // {"a":1}, null and 5 end up as [{"a":1},null,5].
        for (const QJsonValue& v : list) {
            if (v.isObject())
                parts << QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
            else if (v.isArray())
                parts << QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
            else if (v.isNull())
                parts << QStringLiteral("null");
            else
                parts << QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        }
        // An array with no entries leaves mdaArr empty instead of "[]", the same as an object
        // without an array.
        if (!parts.isEmpty())
            m.mdaArr = QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
        m.attachments = Attachment::parseList(list);
    }
    return m;
}

Message Message::fromRow(const QVariantMap& row)
{
    Message m;
    m.id = rowInt(row, "id");
    m.approved = rowInt(row, "Approval");
    m.sentDate = rowText(row, "LastUpdated");
    m.content = rowText(row, "Content");
    m.senderName = rowText(row, "SenderName");
    m.senderId = rowInt(row, "SenderId");
    m.mdaArr = rowText(row, "mdaArr");
    // Reads the mdaArr set just above, so the two lines must stay in this order.
    m.attachments = Attachment::parseListText(m.mdaArr);
    return m;
}

// Numbers are assigned even when their key is absent, so parsing a partial object over a filled
// thread sets them to 0. lastOpenned, isNew and childPhoto are not touched.
void Communication::parseJSON(const QJsonObject& o)
{
    id = intOf(o, "CommId");
    childId = intOf(o, "ChildId");
    childName = textOf(o, "ChildName");
    childImg = textOf(o, "ChildImg");
    classId = intOf(o, "ClassId");
    className = textOf(o, "ClassName");
    classImg = textOf(o, "ClassImage");
    theme = textOf(o, "CommTheme");
    lastUpdated = textOf(o, "LastUpdated");
    creatorId = intOf(o, "CreatorId");
    creatorName = textOf(o, "CreatorName");
    creatorImage = textOf(o, "CreatorImage");
    creatorType = textOf(o, "CreatorType");
    lastSenderName = textOf(o, "LastSenderName");
    lastSenderImage = textOf(o, "LastSenderImage");
    lastSenderId = intOf(o, "LastSenderId");
    lastMessage = textOf(o, "LastMessage");
    isEdit = intOf(o, "isEdit");
    teacherName = textOf(o, "TeacherName");
    parseConversationJSON(o);
}

void Communication::parseConversationJSON(const QJsonObject& o)
{
    if (o.contains(QStringLiteral("ClassId"))) {
        // Makes a new class object instead of changing the held one, because copies of this thread
        // may share the old pointer.
        childClass = std::make_shared<ChildClass>();
        childClass->id = intOf(o, "ClassId");
        childClass->image = textOf(o, "ClassImage");
        childClass->name = textOf(o, "ClassName");
    }
    const QJsonValue content = o.value(QStringLiteral("Content"));
    // Inside a message the key "Content" is its text; on a thread only a non-empty array counts,
    // and anything else leaves messages as it was.
    if (content.isArray() && !content.toArray().isEmpty()) {
        // The list is built aside and replaces the old one, so parsing the same object twice does
        // not double the messages. Entries that are not objects are dropped: [7] gives a list that
        // is set but empty, and hasMessages() is then true.
        QList<Message> list;
        for (const QJsonValue& v : content.toArray())
            if (v.isObject())
                list.append(Message::parse(v.toObject()));
        messages = list;
    }
}

// Leaves the other fields as they are, so the names and texts of a thread already filled survive.
void Communication::parseInboxJSON(const QJsonObject& o)
{
    id = intOf(o, "CommId");
    childId = intOf(o, "ChildId");
    classId = intOf(o, "ClassId");
    lastUpdated = textOf(o, "LastUpdated");
    lastSenderId = intOf(o, "LastSenderId");
}

Communication Communication::fromRow(const QVariantMap& row)
{
    Communication c;
    c.id = rowInt(row, "id");
    c.childId = rowInt(row, "child_id");
    c.childImg = rowText(row, "child_img");
    c.classId = rowInt(row, "class_id");
    c.theme = rowText(row, "theme");
    c.creatorId = rowInt(row, "creator_id");
    c.creatorName = rowText(row, "creator_name");
    c.lastSenderId = rowInt(row, "last_sender_id");
    c.lastSenderName = rowText(row, "last_sender_name");
    c.lastSenderImage = rowText(row, "last_sender_image");
    c.lastMessage = rowText(row, "last_message");
    c.lastUpdated = rowText(row, "last_updated");
    c.lastOpenned = rowText(row, "last_openned");
    // Only 1 marks the thread as new; a NULL or missing flag reads as 0.
    c.isNew = rowInt(row, "is_new") == 1;
    c.isEdit = rowInt(row, "is_edit");
    c.creatorType = rowText(row, "creator_type");
    c.childName = rowText(row, "child_name");
    c.teacherName = rowText(row, "teacher_name");
    // The class name and picture go into childClass alone; className and classImg stay empty on a
    // thread read from a row.
    c.childClass = std::make_shared<ChildClass>();
    c.childClass->id = c.classId;
    c.childClass->name = rowText(row, "class_name");
    c.childClass->image = rowText(row, "class_img");
    return c;
}
