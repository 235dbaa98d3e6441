#include "attachments/UploadAttachment.h"

#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

UploadAttachment::UploadAttachment(const CommMediaEvent& event, Injector& injector)
    : CustomCommand(injector), request_(event), teacherModel_(injector.get<TeacherModel>())
{
}

void UploadAttachment::execute()
{
    const QJsonObject& vars = request_.uploadVars;
    FormFields form;
    form.set(QStringLiteral("action"), QStringLiteral("uploadAttachment"));
    form.set(QStringLiteral("fileName"), ReplyFields::text(vars.value(QStringLiteral("fileName"))));
    form.set(QStringLiteral("fileTitle"), ReplyFields::text(vars.value(QStringLiteral("fileTitle"))));
    form.set(QStringLiteral("isLocalConversion"), 0);
    form.set(QStringLiteral("category"), ReplyFields::text(vars.value(QStringLiteral("category"))));
    form.set(QStringLiteral("classId"), request_.selectedClassId);
    form.set(QStringLiteral("rotation"), request_.media.rotation);
    form.set(QStringLiteral("itemId"), 0);
    form = getParams(form);
    if (vars.contains(QStringLiteral("currentMonthYear")))
        form.set(QStringLiteral("currentMonthYear"), ReplyFields::text(vars.value(QStringLiteral("currentMonthYear"))));
    processAPI(AppConfig::requestURL(), form);
}

FormFields UploadAttachment::getParams(FormFields vars)
{
    vars.set(QStringLiteral("userId"), teacherModel_.teacher ? teacherModel_.teacher->id : 0);
    if (ReplyFields::integer(request_.uploadVars.value(QStringLiteral("category"))) == GALLERY_CATEGORY)
        vars.set(QStringLiteral("categoryId"), request_.categoryId);
    return vars;
}

void UploadAttachment::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text16)), QString(), true);
        return;
    }
    // Everything is checked before the answer goes out: a media record without a usable id,
    // address or file name is no registration.
    const auto media = ReplyFields::object(reply, QStringLiteral("media"));
    if (!media) {
        fail(AppConfig::sys(msgkey::sys::Text16), QStringLiteral("the reply holds no media"));
        return;
    }
    const auto mediaId = ReplyFields::id(media->value(QStringLiteral("mediaId")));
    const auto url = Attachment::serverUrl(ReplyFields::text(media->value(QStringLiteral("url"))));
    const auto newName = Attachment::serverFileName(ReplyFields::text(media->value(QStringLiteral("newFileName"))));
    if (!mediaId || !url || !newName) {
        fail(AppConfig::sys(msgkey::sys::Text16), QStringLiteral("the media has no usable id, address or file name"));
        return;
    }
    Attachment registered = request_.media;
    registered.type = Attachment::knownType(ReplyFields::text(media->value(QStringLiteral("type"))));
    registered.title = ReplyFields::text(media->value(QStringLiteral("title")));
    registered.thumbnailUrl =
        Attachment::serverUrl(ReplyFields::text(media->value(QStringLiteral("thumbnailUrl")))).value_or(QString());
    registered.markRegistered(*mediaId, *url, *newName);

    CommMediaEvent done(CommMediaEvent::PROCESS_UPLOAD_DONE, registered, {}, ReplyFields::text(reply.value("reason")),
                        request_.mediaIndex, request_.selectedClassId, request_.mode, *newName);
    done.categoryId = request_.categoryId;
    done.approve = ReplyFields::integer(media->value(QStringLiteral("approve"))).value_or(0);
    done.jobId = request_.jobId;
    dispatch(done);
}

void UploadAttachment::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text16) : NO_CONNECTION_MESSAGE);
}

void UploadAttachment::fail(const QString& message, const QString& why, bool answered)
{
    LogManager::log(QStringLiteral("UploadAttachment: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    CommMediaEvent failed(CommMediaEvent::PROCESS_UPLOAD_FAILED, request_.media, request_.uploadVars, message,
                          request_.mediaIndex, request_.selectedClassId, request_.mode);
    failed.categoryId = request_.categoryId;
    failed.jobId = request_.jobId;
    failed.answered = answered;
    dispatch(failed);
}
