#pragma once

#include "attachments/AttachmentEvent.h"
#include "core/net/CustomCommand.h"

class AttachmentModel;
class TeacherModel;

// Deleting a stored attachment of an item being edited: the class-news form (with its
// category) or the message form. Ends with exactly one done event carrying the attachment,
// or one failed event carrying none but the text for the teacher and the attachment's id; no
// busy indicator, sent once. The composer has taken the row away already and puts that row
// back on failure.
class DeleteStoredAttachment : public CustomCommand {
    Q_OBJECT
public:
    struct Form {
        QString action;
        QString doneType;
        QString failedType;
        bool withNewsCategory = false;
    };
    DeleteStoredAttachment(const AttachmentEvent& event, Injector& injector, Form form);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);

    std::optional<Attachment> attachment_;
    Form form_;
};

class DeleteAttachment : public DeleteStoredAttachment {
    Q_OBJECT
public:
    DeleteAttachment(const AttachmentEvent& event, Injector& injector);
};

class DeleteCommunicationAttachment : public DeleteStoredAttachment {
    Q_OBJECT
public:
    DeleteCommunicationAttachment(const AttachmentEvent& event, Injector& injector);
};

// Turns the stored or converted video of AttachmentModel::selectedAttachment on the server
// and points it at the new file. Ends with ROTATE_ATTACHMENT_SUCCESS (the changed attachment,
// also left in the model) or ROTATE_ATTACHMENT_FAILED (the attachment unchanged, with the
// text for the teacher); the modal busy indicator ("Saving...") comes down on both.
class RotateAttachment : public CustomCommand {
    Q_OBJECT
public:
    RotateAttachment(const AttachmentEvent& event, Injector& injector);
    void execute() override;

protected:
    FormFields getParams(FormFields vars) override;
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message, const QString& why = QString());

    AttachmentModel& model_;
    TeacherModel& teacherModel_;
    std::optional<Attachment> attachment_;
    QString fileName_;
    QString dcodeId_;
};
