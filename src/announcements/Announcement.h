#pragma once

#include "attachments/Attachment.h"
#include "core/util/ObjectBase.h"
#include "modules/AcknowledgementOption.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// A notice the centre posts to its classes: read by the teacher, with the answer it asks of
// the parents and who viewed it. Read from a list or details object of a reply, or from a
// cache row. The body is null until the details were fetched.
struct Announcement : ObjectBase {
    QString title;
    QString content;                                           // null until the details were fetched (an empty body is a body)
    QString media;                                             // the attachments' JSON array text as the server sent it
    AttachmentList attachments;                                // parsed from media
    QString ackOption;                                         // the option's JSON object text as the server sent it
    std::optional<AcknowledgementOption> acknowledgementType;  // none: the reply named no option
    QString viewedDate;
    QString cutOffDate;  // "YYYY-MM-DD", optionally followed by a time
    QString postedDate;

    bool hasContent() const { return !content.isNull(); }

    // A list or details object; nothing when its id is not an id.
    static std::optional<Announcement> fromJSON(const QJsonObject& object, bool withAttachments = true);
    // A cache row (doubled apostrophes already restored by the table), its JSON texts parsed.
    static Announcement fromRow(const QVariantMap& row);

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(title);
        f(content);
    }
};

Q_DECLARE_METATYPE(Announcement)
