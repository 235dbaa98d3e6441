#include "attachments/FindUpload.h"

#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QJsonArray>
#include <QUrl>

#include <algorithm>

FindUpload::FindUpload(const CommMediaEvent& event, Injector& injector) : CustomCommand(injector), request_(event) {}

void FindUpload::execute()
{
    const TeacherModel& teachers = injector().get<TeacherModel>();
    FormFields f;
    f.set(QStringLiteral("action"), QStringLiteral("getGalleryList"));
    f.set(QStringLiteral("dFrom"), QStringLiteral("null"));
    f.set(QStringLiteral("dTo"), QStringLiteral("null"));
    f.set(QStringLiteral("offset"), 0);
    f.set(QStringLiteral("limit"), PAGE);
    f.set(QStringLiteral("teacherId"), teachers.teacher ? teachers.teacher->id : 0);
    f.set(QStringLiteral("classId"), request_.selectedClassId);
    f.set(QStringLiteral("isReturnAll"), 1);
    f.set(QStringLiteral("isFilterByTeacher"), QStringLiteral("false"));
    f.set(QStringLiteral("categoryId"), 0);
    processAPI(AppConfig::requestURL(), f, true);
}

void FindUpload::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(QStringLiteral("the gallery list was refused: ") + LogManager::shorten(ReplyFields::reason(reply, QString())));
        return;
    }
    const std::optional<QJsonArray> names = ReplyFields::list(reply, QStringLiteral("galleryAllNamesList"));
    if (!names) {
        fail(QStringLiteral("the gallery list names no files"));
        return;
    }
    const QString name = ReplyFields::text(request_.uploadVars.value(QStringLiteral("fileName")));
    CommMediaEvent done(CommMediaEvent::FIND_UPLOAD_DONE, request_.media, request_.uploadVars, QString(), request_.mediaIndex,
                        request_.selectedClassId, request_.mode, name);
    done.categoryId = request_.categoryId;
    done.jobId = request_.jobId;
    done.found = !name.isEmpty() &&
                 std::any_of(names->cbegin(), names->cend(), [&](const QJsonValue& v) { return ReplyFields::text(v) == name; });
    // The server's record of it, when the page holds one that passes the checks.
    const std::optional<QJsonArray> page =
        done.found ? ReplyFields::optionalList(reply, QStringLiteral("GalleryList")) : std::nullopt;
    for (const QJsonValue& v : page.value_or(QJsonArray())) {
        const QJsonObject item = v.toObject();
        const std::optional<QString> url = Attachment::serverUrl(ReplyFields::text(item.value(QStringLiteral("url"))));
        if (!url || QUrl(*url).fileName() != name)
            continue;
        const std::optional<int> id = ReplyFields::id(item.value(QStringLiteral("GalleryId")));
        Attachment registered = request_.media;
        if (!id || !registered.markRegistered(*id, *url, name))
            continue;
        registered.type = Attachment::knownType(ReplyFields::text(item.value(QStringLiteral("FileType"))));
        registered.title = ReplyFields::text(item.value(QStringLiteral("Title")));
        registered.thumbnailUrl =
            Attachment::serverUrl(ReplyFields::text(item.value(QStringLiteral("thumbnailUrl")))).value_or(QString());
        done.media = registered;
        done.approve = ReplyFields::integer(item.value(QStringLiteral("approve"))).value_or(0);
        break;
    }
    dispatch(done);
}

void FindUpload::onAPIFailed(bool isConnected, const QString&)
{
    fail(QStringLiteral("the gallery list could not be read"),
         isConnected ? AppConfig::sys(msgkey::sys::Text16) : NO_CONNECTION_MESSAGE);
}

void FindUpload::fail(const QString& why, const QString& message)
{
    LogManager::log(QStringLiteral("FindUpload: ") + why);
    CommMediaEvent failed(CommMediaEvent::FIND_UPLOAD_FAILED, request_.media, request_.uploadVars,
                          message.isEmpty() ? AppConfig::sys(msgkey::sys::Text16) : message, request_.mediaIndex,
                          request_.selectedClassId, request_.mode);
    failed.categoryId = request_.categoryId;
    failed.jobId = request_.jobId;
    dispatch(failed);
}
