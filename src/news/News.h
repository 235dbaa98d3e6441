#pragma once

#include "attachments/Attachment.h"
#include "classes/TeacherClass.h"
#include "core/util/ObjectBase.h"
#include "modules/AcknowledgementOption.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// A class-news item: a post to the parents of one or several classes, with its attachments,
// the acknowledgement it asks for and its vetting state (approve: -1 draft, 0 waiting for the
// administrator, 1 published). Read from a list or details object of a reply, or from a
// cache row.
struct News : ObjectBase {
    QString title;
    QString content;             // empty in records read from a list
    QString media;               // the attachments' JSON array text as the server sent it
    AttachmentList attachments;  // parsed from media
    QString newsDate;            // server date-time of posting
    QString creatorName;
    QString classes;  // the target classes' JSON array text as the server sent it
    QList<TeacherClassPtr> classList;
    AcknowledgementOption acknowledgementType = AcknowledgementOption::none();
    QString ackOption;  // the option's JSON object text as the server sent it
    int approve = 0;
    int userId = 0;
    QString viewedDate;
    QString cutOffDate;  // "YYYY-MM-DD"; empty or "0000-00-00" is none
    // The opening of the composer this copy was written in (0: none); device only, never
    // stored or sent. Copies of one writing, a job's included, share it while the item is
    // still new (id 0), so a save's ending finds the writing it belongs to.
    quint64 composition = 0;

    static constexpr int DRAFT = -1;
    static constexpr int WAITING = 0;
    static constexpr int PUBLISHED = 1;

    bool isDraft() const { return approve == DRAFT; }
    bool hasContent() const { return !content.isEmpty(); }

    // A list or details object; nothing when its newsId is not an id. Without withClasses the
    // class records are not made (classes keeps their text), for work off the UI thread.
    static std::optional<News> fromJSON(const QJsonObject& object, bool withClasses = true);
    // A cache row (columns as the reads name them, doubled apostrophes already restored by
    // the table), the JSON texts parsed when present.
    static News fromRow(const QVariantMap& row);

    // The JSON text of a reply's list as it is stored ("" for an empty list).
    static QString listText(const QJsonArray& list);

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(title);
        f(content);
    }
};

Q_DECLARE_METATYPE(News)
