/*
 * Runs the server requests that delete a stored attachment or rotate a video, and reports each
 * outcome as an AttachmentEvent. In both, execute checks its input and posts the form, and the
 * answer arrives in onAPIResult or onAPIFailed. Failures, including those found before anything is
 * sent, go through fail, which logs and dispatches. The two delete commands differ only in the
 * Form they pass to their base. RotateAttachment keeps the attachment, file name and centre code
 * of its request, because the reply is worked out from them.
 */
#include "attachments/AttachmentCommands.h"

#include "attachments/AttachmentModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QFileInfo>

DeleteStoredAttachment::DeleteStoredAttachment(const AttachmentEvent& event, Injector& injector, Form form)
    : CustomCommand(injector), attachment_(event.attachment), form_(std::move(form))
{
}

void DeleteStoredAttachment::execute()
{
    // Without a positive id there is nothing on the server to name, so the command fails at once
    // and sends no request.
    if (!attachment_ || attachment_->id <= 0) {
        fail(AppConfig::sys(msgkey::sys::Text27));
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), form_.action);
    vars.set(QStringLiteral("mediaId"), attachment_->id);
    if (form_.withNewsCategory)
        vars.set(QStringLiteral("category"), 2);
    processAPI(AppConfig::requestURL(), getParams(vars));
}

void DeleteStoredAttachment::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text27)));
        return;
    }
    dispatch(AttachmentEvent(form_.doneType, attachment_));
}

void DeleteStoredAttachment::onAPIFailed(bool isConnected, const QString&)
{
    // The message passed in is dropped; only the connection state decides which text the teacher
    // gets.
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text27) : NO_CONNECTION_MESSAGE);
}

void DeleteStoredAttachment::fail(const QString& message)
{
    LogManager::log(form_.action + QStringLiteral(": ") + LogManager::shorten(message));
    AttachmentEvent failed(form_.failedType);
    failed.message = message;
    // Listeners can identify the attachment by this id alone; it is 0 when the event brought no
    // attachment.
    failed.mediaId = attachment_ ? attachment_->id : 0;
    dispatch(failed);
}

DeleteAttachment::DeleteAttachment(const AttachmentEvent& event, Injector& injector)
    : DeleteStoredAttachment(event, injector,
                             {QStringLiteral("deleteFileAttachment"), AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE,
                              AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_FAILED, true})
{
}

DeleteCommunicationAttachment::DeleteCommunicationAttachment(const AttachmentEvent& event, Injector& injector)
    : DeleteStoredAttachment(
          event, injector,
          {QStringLiteral("deleteCommunicationAttachment"), AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_DONE,
           AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_FAILED, false})
{
}

RotateAttachment::RotateAttachment(const AttachmentEvent&, Injector& injector)
    : CustomCommand(injector), model_(injector.get<AttachmentModel>()), teacherModel_(injector.get<TeacherModel>())
{
}

void RotateAttachment::execute()
{
    // Taken from the model when the command runs, not from the event. This copy is what the reply
    // is applied to.
    attachment_ = model_.selectedAttachment;
    if (!attachment_) {
        fail(AppConfig::sys(msgkey::sys::Text25), QStringLiteral("no attachment is selected"));
        return;
    }
    // The name of the device copy is what the server knows the file by; a name that is not a
    // plain base name is never sent.
    const auto name = Attachment::serverFileName(
        FileManager::serverFileName(QFileInfo(attachment_->file.isEmpty() ? attachment_->url : attachment_->file).fileName()));
    // QFileInfo takes what follows the last slash, which works for a url as well as for a path, so
    // an attachment without a device copy is named from its url.
    if (!name) {
        fail(AppConfig::sys(msgkey::sys::Text25), QStringLiteral("the video has no usable file name"));
        return;
    }
    fileName_ = *name;
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("rotateAttachment"));
    vars.set(QStringLiteral("fileName"), fileName_);
    processAPI(AppConfig::requestURL(), getParams(vars), false, true, true, AppConfig::sys(msgkey::sys::Text24));
}

FormFields RotateAttachment::getParams(FormFields vars)
{
    // Kept in a member so that the new address is built with the same centre code that was sent,
    // even if the teacher model changes before the reply.
    dcodeId_ = teacherModel_.teacher && teacherModel_.teacher->centre ? teacherModel_.teacher->centre->dcodeId : QString();
    vars.set(QStringLiteral("dcodeId"), dcodeId_);
    return vars;
}

void RotateAttachment::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text25)));
        return;
    }
    // A reply without newFileName means the name stays as sent. With "clip.mp4" sent and
    // "clip_1.mp4" returned, the latter ends the new address; a returned name that fails the check
    // ends the command as failed.
    QString newName = fileName_;
    if (reply.contains(QStringLiteral("newFileName"))) {
        const auto checked = Attachment::serverFileName(ReplyFields::text(reply.value(QStringLiteral("newFileName"))));
        if (!checked) {
            fail(AppConfig::sys(msgkey::sys::Text25), QStringLiteral("the new file name is not a plain name"));
            return;
        }
        newName = *checked;
    }
    const auto newUrl = Attachment::serverUrl(AppConfig::centrePath() + dcodeId_ + QLatin1Char('/') + newName);
    if (!newUrl) {
        fail(AppConfig::sys(msgkey::sys::Text25), QStringLiteral("the centre path makes no server address"));
        return;
    }
    // The changes are made on a copy and reach the model only at the end, so the failures above
    // leave the selected attachment as it was.
    Attachment rotated = *attachment_;
    // Must run before url is replaced below, since the local files are looked up by the old
    // addresses.
    FileManager::deleteLocalAttachmentResource(rotated.thumbnailUrl, rotated.url, rotated.type);
    // The loaded pictures and the device path belong to the video before the turn, so they are let
    // go.
    rotated.thumbPhoto = QImage();
    rotated.photo = QImage();
    rotated.file.clear();
    rotated.url = *newUrl;
    rotated.isDraft = true;
    rotated.origin = Attachment::Origin::Server;
    // The model is updated before the event goes out, so a listener that reads the selection finds
    // the rotated attachment.
    model_.selectedAttachment = rotated;
    dispatch(AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT_SUCCESS, rotated));
}

void RotateAttachment::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text25) : NO_CONNECTION_MESSAGE);
}

void RotateAttachment::fail(const QString& message, const QString& why)
{
    // The reason given in why goes to the log only; the event carries the teacher's text. Without
    // a reason, that text is logged in shortened form.
    LogManager::log(QStringLiteral("RotateAttachment: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    AttachmentEvent failed(AttachmentEvent::ROTATE_ATTACHMENT_FAILED, attachment_);
    failed.message = message;
    dispatch(failed);
}
