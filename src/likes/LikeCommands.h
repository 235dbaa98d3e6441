#pragma once

#include "core/net/CustomCommand.h"
#include "likes/ShareLikeMediaEvent.h"

class ShareModel;
class TeacherModel;

// Likes or unlikes an event's picture (likeStatus 1 when it is not liked yet, else 0) and
// takes the server's new count. Ends with SET_EVENT_LIKE_STATUS_COMPLETE (the attachment with
// its new state and count) or SET_EVENT_LIKE_STATUS_FAILED (the attachment unchanged, with the
// text); sent once, under the modal "Saving..." indicator. A second request for a picture whose
// like is still out sends nothing and ends failed without a text (a double tap is one like).
class SetEventLikeStatus : public CustomCommand {
    Q_OBJECT
public:
    SetEventLikeStatus(const ShareLikeMediaEvent& event, Injector& injector);
    ~SetEventLikeStatus() override;
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    void release();

    TeacherModel& teachers_;
    std::optional<Attachment> attachment_;
    bool holding_ = false;
};

// Reports the share described by ShareModel and takes the server's new share count into its
// media. Ends with SUBMIT_SHARE_INFO_COMPLETE or SUBMIT_SHARE_INFO_FAILED (with the text,
// which it has the main screen show first); sent once, under the modal "Saving..." indicator.
class SubmitShareInfo : public CustomCommand {
    Q_OBJECT
public:
    SubmitShareInfo(const ShareLikeMediaEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);

    ShareModel& model_;
    TeacherModel& teachers_;
};
