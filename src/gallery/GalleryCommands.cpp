/*
 * Sends edits, deletions, approvals and rotations of gallery items to the server and brings the
 * held model in line once the server agrees. The commands share one path: execute posts a form, or
 * fails at once where a needed item is missing or has no usable id; onAPIResult asks refused
 * first, then changes the model, then dispatches the success event. That order lets listeners of
 * the event find the model already changed. Since asked_ is the command's own copy of the event,
 * the answer is applied to the item that was sent, whatever has been opened since.
 */
#include "gallery/GalleryCommands.h"

#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "core/net/ReplyFields.h"
#include "framework/Injector.h"
#include "gallery/GalleryModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {
QString sys(SysKey key) { return AppConfig::sys(key); }

// The edit form sends the text "null" for a missing caption, so that same text counts as no
// caption here, as does one made only of spaces.
bool hasCaption(const QString& text) { return !text.trimmed().isEmpty() && text != QLatin1String("null"); }

// The item of the model with this id, and the open item when it is the same one.
template <class F>
void forHeld(GalleryModel& model, int id, F&& change)
{
    // The list's entry and the open item are separate copies, so both are changed. The change can
    // therefore run twice, or only on the open item when the list no longer holds the id.
    if (Media* held = model.list.find(id))
        change(*held);
    model.editOpen(id, change);
}
}  // namespace

// ---- the shared part

GalleryItemCommand::GalleryItemCommand(const GalleryEvent& asked, Injector& injector, QString failedType, SysKey fallbackKey)
    : CustomCommand(injector), model_(injector.get<GalleryModel>()), asked_(asked), failedType_(std::move(failedType)),
      fallbackKey_(fallbackKey)
{
    changesData = true;
}

int GalleryItemCommand::teacherId()
{
    const TeacherModel& teachers = injector().get<TeacherModel>();
    // Without a teacher the id is 0, and the request still goes out with it.
    return teachers.teacher ? teachers.teacher->id : 0;
}

void GalleryItemCommand::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(fallbackKey_) : NO_CONNECTION_MESSAGE);
}

bool GalleryItemCommand::refused(const QJsonObject& reply)
{
    // Any result other than SUCCESS is a refusal. The failure event has already gone out when this
    // returns true, so callers must only return, or a second event would follow.
    if (resultOf(reply) == SUCCESS)
        return false;
    fail(ReplyFields::reason(reply, AppConfig::sys(fallbackKey_)));
    return true;
}

void GalleryItemCommand::fail(const QString& message)
{
    GalleryEvent e(failedType_, asked_.selectedMedia);
    e.message = message;
    dispatch(e);
}

void GalleryItemCommand::succeed(const QString& type) { dispatch(GalleryEvent(type, asked_.selectedMedia)); }

// ---- updateGallery

UpdateGallery::UpdateGallery(const GalleryEvent& event, Injector& injector)
    : GalleryItemCommand(event, injector, GalleryEvent::EDIT_FAILED, msgkey::sys::Text25)
{
}

FormFields UpdateGallery::fields(const Media& record, int teacherId, const QString& monthYear)
{
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("updateGallery"));
    f.set(QStringLiteral("teacherId"), teacherId);
    // The ids text wins over the record's own id: ids "4,9" with id 4 sends "4,9", empty ids with
    // id 4 sends "4".
    f.set(QStringLiteral("galleryId"), record.ids.isEmpty() ? QString::number(record.id) : record.ids);
    f.set(QStringLiteral("caption"), hasCaption(record.description) ? record.description : QStringLiteral("null"));
    f.set(QStringLiteral("sharedTo"), record.sharedTo());
    const bool shared =
        record.shared() || std::any_of(record.tags.begin(), record.tags.end(), [](const MediaTag& t) { return t.shared; });
    f.set(QStringLiteral("sharedAfterTag"), shared ? 1 : 0);
    f.set(QStringLiteral("currentMonthYear"), monthYear);
    return f;
}

void UpdateGallery::execute()
{
    // A record that has ids passes even when its own id is 0, because the ids are what the form
    // sends.
    if (!asked_.selectedMedia || (asked_.selectedMedia->ids.isEmpty() && asked_.selectedMedia->id <= 0)) {
        fail(sys(msgkey::sys::Text25));  // nothing the server knows: a local item is never edited
        return;
    }
    // The month travels as a full date; without a selected month it is today's.
    const QString month = model_.selectedMonthYear ? model_.selectedMonthYear->toString(QStringLiteral("yyyy-MM-dd"))
                                                   : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    processAPI(AppConfig::requestURL(), getParams(fields(*asked_.selectedMedia, teacherId(), month)), false, true, false,
               sys(msgkey::sys::Text24));
}

void UpdateGallery::onAPIResult(const QJsonObject& reply)
{
    if (refused(reply))
        return;
    // The item is present here, because execute sends nothing without one.
    const Media& record = *asked_.selectedMedia;
    if (!record.ids.isEmpty()) {
        // A set, so that "4,9,4" changes items 4 and 9 once each; pieces that give no id are
        // skipped.
        QSet<int> named;
        for (const QString& piece : record.ids.split(QLatin1Char(',')))
            if (const std::optional<int> id = ReplyFields::id(piece))
                named.insert(*id);
        for (int id : named)
            forHeld(model_, id, [&record](Media& m) {
                // A record without a caption leaves each item's own caption in place.
                if (hasCaption(record.description))
                    m.description = record.description;
                m.tags = record.tags;
                m.setShared(std::any_of(record.tags.begin(), record.tags.end(), [](const MediaTag& t) { return t.shared; }));
                // This must follow setShared: each tag ends with the record's flag for it,
                // whatever setShared does to the tags.
                for (int i = 0; i < m.tags.size() && i < record.tags.size(); ++i)
                    m.tags[i].shared = record.tags.at(i).shared;
            });
    } else {
        const std::optional<int> approve = ReplyFields::integer(reply.value(QStringLiteral("approve")));
        forHeld(model_, record.id, [&record, approve](Media& m) {
            // Read before the record overwrites the item. With a held approval of 1 and a reply
            // that names none, the item still ends with 1 even if the record says 0.
            const int keptApprove = m.approve;
            m = record;
            m.approve = approve ? *approve : keptApprove;
        });
    }
    succeed(GalleryEvent::EDIT_DONE);
}

// ---- deleteGallery

DeleteGallery::DeleteGallery(const GalleryEvent& event, Injector& injector)
    : GalleryItemCommand(event, injector, GalleryEvent::DELETE_FAILED, msgkey::sys::Text27), ids_(model_.toDeleteList)
{
}

QString DeleteGallery::idsText(const QList<int>& ids)
{
    if (ids.isEmpty())
        return QStringLiteral("null");
    QJsonArray list;
    for (int id : ids)
        list.append(QJsonObject{{QStringLiteral("id"), id}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

void DeleteGallery::execute()
{
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("deleteGallery"));
    f.set(QStringLiteral("teacherId"), teacherId());
    f.set(QStringLiteral("galleryIds"), idsText(ids_));
    processAPI(AppConfig::requestURL(), getParams(f), false, true, true, sys(msgkey::sys::Text26));
}

void DeleteGallery::onAPIResult(const QJsonObject& reply)
{
    if (refused(reply))
        return;
    // These ids were copied when the command was made, so a delete list that is emptied or
    // refilled while the request runs does not change what is removed here.
    for (int id : ids_) {
        model_.list.remove(id);
        model_.deleteMedia(id);
    }
    succeed(GalleryEvent::DELETE_DONE);
}

// ---- approveMedia

ApproveMedia::ApproveMedia(const GalleryEvent& event, Injector& injector)
    : GalleryItemCommand(event, injector, GalleryEvent::APPROVE_MEDIA_FAILED, msgkey::sys::Text25),
      itemId_(event.selectedMedia    ? event.selectedMedia->id
              : model_.selectedMedia ? model_.selectedMedia->id
                                     : 0)
{
}

void ApproveMedia::execute()
{
    // The id is 0 when neither the event nor the model had an item at construction.
    if (itemId_ <= 0) {
        fail(sys(msgkey::sys::Text25));
        return;
    }
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("approveMedia"));
    f.set(QStringLiteral("galleryId"), itemId_);
    processAPI(AppConfig::requestURL(), getParams(f), false, true, true, sys(msgkey::sys::Text24));
}

void ApproveMedia::onAPIResult(const QJsonObject& reply)
{
    if (refused(reply))
        return;
    forHeld(model_, itemId_, [](Media& m) { m.approve = 1; });
    succeed(GalleryEvent::APPROVE_MEDIA_SUCCESS);
}

// ---- updateRotation

UpdateRotation::UpdateRotation(const GalleryEvent& event, Injector& injector)
    : GalleryItemCommand(event, injector, GalleryEvent::ROTATE_FAILED, msgkey::sys::Text25)
{
}

void UpdateRotation::execute()
{
    if (!asked_.selectedMedia || asked_.selectedMedia->id <= 0) {
        fail(sys(msgkey::sys::Text25));
        return;
    }
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("updateRotation"));
    f.set(QStringLiteral("mediaId"), asked_.selectedMedia->id);
    f.set(QStringLiteral("rotation"), asked_.selectedMedia->rotation);
    processAPI(AppConfig::requestURL(), getParams(f), false, true, true, sys(msgkey::sys::Text24));
}

void UpdateRotation::onAPIResult(const QJsonObject& reply)
{
    if (refused(reply))
        return;
    const Media& item = *asked_.selectedMedia;
    forHeld(model_, item.id, [&item](Media& m) { m.rotation = item.rotation; });
    // Done before ROTATE_DONE goes out, so that a listener that shows the item again does not come
    // ahead of the removal.
    FileManager::deleteLocalAttachmentResource(item.thumbnailUrl, item.url, item.fileType);
    succeed(GalleryEvent::ROTATE_DONE);
}
