#pragma once

#include "attachments/Attachment.h"
#include "classes/ChildClass.h"
#include "core/util/ObjectBase.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVariantMap>

#include <optional>

// One message of a thread: its sender, text, files and vetting state (approved: -1 draft,
// 0 waiting for the centre administrator, 1 visible to the parents).
struct Message {
    int id = 0;
    int approved = 0;
    QString sentDate;  // server date-time
    QString content;
    QString senderName;
    int senderId = 0;
    AttachmentList attachments;
    QString mdaArr;  // the attachments' JSON array text as last received; empty when none

    static constexpr int DRAFT = -1;
    static constexpr int WAITING = 0;
    static constexpr int APPROVED = 1;

    static Message parse(const QJsonObject& object);
    // A row of the thread's messages (its text restored from the doubled form by the table);
    // the files from the stored mdaArr.
    static Message fromRow(const QVariantMap& row);
};

// A message thread between the teachers of a class and the parents of one child (childId 0:
// a draft kept without a recipient). Filled from a thread object of a list, update, thread or
// send reply, from a notification object, or from a cache row. `messages` is unset until the
// thread is loaded from the server or returned by a send; `message` is the one being written.
struct Communication : ObjectBase {
    int childId = 0;
    QString childName;
    QString childImg;
    QPixmap childPhoto;
    int classId = 0;
    QString className;
    QString classImg;
    ChildClassPtr childClass;  // set by an object that carried "ClassId", and by a cache row
    QString theme;
    int creatorId = 0;
    QString creatorName;
    QString creatorImage;
    QString creatorType;
    int lastSenderId = 0;
    QString lastSenderName;
    QString lastSenderImage;
    QString lastMessage;
    QString teacherName;
    int isEdit = 0;
    std::optional<QList<Message>> messages;
    Message message;

    bool editable() const { return isEdit == 1; }
    bool hasMessages() const { return messages.has_value(); }

    // A thread object; then parseConversationJSON on the same object.
    void parseJSON(const QJsonObject& object);
    // The class of an object with "ClassId", and the messages of a non-empty "Content" (an
    // object without them keeps the messages held).
    void parseConversationJSON(const QJsonObject& object);
    // A notification object: CommId, ChildId, ClassId, LastUpdated, LastSenderId only.
    void parseInboxJSON(const QJsonObject& object);
    // A row of the page read (subject and last message restored from their doubled form by
    // the table).
    static Communication fromRow(const QVariantMap& row);
    static Communication fromJSON(const QJsonObject& object)
    {
        Communication c;
        c.parseJSON(object);
        return c;
    }

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(theme);
        f(lastMessage);
    }
};

Q_DECLARE_METATYPE(Communication)
Q_DECLARE_METATYPE(Message)
