#pragma once

#include "attachments/CommMediaEvent.h"
#include "core/net/CustomCommand.h"

class TeacherModel;

// Registers one uploaded file (CommMediaEvent::PROCESS_UPLOAD): tells the server the module,
// class and teacher it belongs to and gets back the media record. Ends with exactly one
// PROCESS_UPLOAD_DONE (the registered media, the server's file name) or PROCESS_UPLOAD_FAILED
// (the request's media and fields, the text for the teacher); both carry the request's
// index, class, mode and job. Sent once, without a busy indicator (the job shows its own).
class UploadAttachment : public CustomCommand {
    Q_OBJECT
public:
    UploadAttachment(const CommMediaEvent& event, Injector& injector);
    void execute() override;

    static constexpr int GALLERY_CATEGORY = 5;

protected:
    FormFields getParams(FormFields vars) override;
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    // answered: the server's refusal (nothing registered), not a request without an answer.
    void fail(const QString& message, const QString& why = QString(), bool answered = false);

    CommMediaEvent request_;
    TeacherModel& teacherModel_;
};
