/*
 * Sends likes and shares of pictures to the server. Both commands check their input, post a form,
 * then accept the reply only if it reports success and carries a usable count; each outcome is
 * announced by an event. A like also keeps its picture's id in a set shared by all like commands
 * while the request is out, so every way out has to release it.
 */
#include "likes/LikeCommands.h"

#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "framework/Injector.h"
#include "likes/ShareModel.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QSet>

namespace {
// The pictures whose like is out now (UI thread only).
QSet<int>& likesInFlight()
{
    // One set serves all command objects, which is how a second command sees the id held by the
    // first.
    static QSet<int> ids;
    return ids;
}

// Without a teacher the id sent is "0".
QString teacherId(TeacherModel& teachers) { return QString::number(teachers.teacher ? teachers.teacher->id : 0); }

// The count under `infoKey` of a success reply, when it is a whole number.
std::optional<int> countIn(const QJsonObject& reply, const QString& infoKey, const QString& countKey)
{
    const auto info = ReplyFields::object(reply, infoKey);
    if (!info)
        return std::nullopt;
    // A count that is missing, not whole or negative gives nothing. Zero is valid: it is what
    // remains when the only like is taken back.
    const auto count = ReplyFields::integer(info->value(countKey));
    if (!count || *count < 0)
        return std::nullopt;
    return count;
}
}  // namespace

// ---- likes

SetEventLikeStatus::SetEventLikeStatus(const ShareLikeMediaEvent& event, Injector& injector)
    : CustomCommand(injector), teachers_(injector.get<TeacherModel>()), attachment_(event.sharedObject)
{
}

// Covers a command destroyed before its reply came; its id would otherwise stay in the set and
// block further likes of that picture until the app restarts.
SetEventLikeStatus::~SetEventLikeStatus() { release(); }

void SetEventLikeStatus::release()
{
    // Only the command that inserted the id may remove it. A refused second command has holding_
    // false, so its fail() leaves the first one's entry alone. Further calls do nothing.
    if (holding_ && attachment_)
        likesInFlight().remove(attachment_->id);
    holding_ = false;
}

void SetEventLikeStatus::execute()
{
    if (!attachment_ || attachment_->id <= 0) {
        fail(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    if (likesInFlight().contains(attachment_->id)) {
        LogManager::log(QStringLiteral("SetEventLikeStatus: a like of this picture is already out"));
        fail(QString());
        return;
    }
    likesInFlight().insert(attachment_->id);
    holding_ = true;
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("setEventLikeStatus"));
    vars.set(QStringLiteral("mediaId"), QString::number(attachment_->id));
    // Sends the state wanted, not the present one: a picture with liked 0 sends "1".
    vars.set(QStringLiteral("likeStatus"), attachment_->liked == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    vars.set(QStringLiteral("userId"), teacherId(teachers_));
    processAPI(AppConfig::requestURL(), vars, false, true, true, AppConfig::sys(msgkey::sys::Text24));
}

void SetEventLikeStatus::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    const auto count = countIn(reply, QStringLiteral("likeInfo"), QStringLiteral("LikeCount"));
    if (!count) {
        LogManager::log(QStringLiteral("SetEventLikeStatus: the reply has no usable likeInfo"));
        fail(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    // Released before the event goes out, so a listener can start another like of the same picture
    // at once.
    release();
    // The change is made on a copy. The server gives only the count, so the new state is the
    // opposite of the one before: liked 0 with 4 likes and a reply of 5 goes out as liked 1 with 5
    // likes.
    Attachment changed = *attachment_;
    changed.likes = *count;
    changed.liked = attachment_->liked == 0 ? 1 : 0;
    dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE, changed));
}

void SetEventLikeStatus::onAPIFailed(bool isConnected, const QString&)
{
    // The message passed in is not used; only the connection state decides the text shown.
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void SetEventLikeStatus::fail(const QString& message)
{
    release();
    dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED, attachment_, {}, message));
}

// ---- shares

SubmitShareInfo::SubmitShareInfo(const ShareLikeMediaEvent&, Injector& injector)
    : CustomCommand(injector), model_(injector.get<ShareModel>()), teachers_(injector.get<TeacherModel>())
{
}

void SubmitShareInfo::execute()
{
    // All input comes from ShareModel as it stands when the command runs; the event's content is
    // not read. Without a picture with a positive id and a share type, nothing is sent.
    if (!model_.mediaObj || model_.mediaObj->id <= 0 || model_.shareType.isEmpty()) {
        fail(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("addShareInfo"));
    vars.set(QStringLiteral("mediaId"), QString::number(model_.mediaObj->id));
    vars.set(QStringLiteral("shareType"), model_.shareType);
    vars.set(QStringLiteral("mediaType"), model_.mediaType);
    vars.set(QStringLiteral("userId"), teacherId(teachers_));
    processAPI(AppConfig::requestURL(), vars, false, true, true, AppConfig::sys(msgkey::sys::Text24));
}

void SubmitShareInfo::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    const auto count = countIn(reply, QStringLiteral("shareInfo"), QStringLiteral("ShareCount"));
    if (!count) {
        LogManager::log(QStringLiteral("SubmitShareInfo: the reply has no usable shareInfo"));
        fail(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    // The reply carries the new total, so it replaces the old count and is not added to it.
    model_.mediaObj->shares = *count;
    dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SUBMIT_SHARE_INFO_COMPLETE));
}

void SubmitShareInfo::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void SubmitShareInfo::fail(const QString& message)
{
    // Told wherever the teacher is by then: the screen that shared may be gone.
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, message));
    dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SUBMIT_SHARE_INFO_FAILED, std::nullopt, {}, message));
}
