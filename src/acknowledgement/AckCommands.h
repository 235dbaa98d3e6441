#pragma once

#include "acknowledgement/AckEvents.h"
#include "core/net/CustomCommand.h"

class ClassModel;
class TeacherModel;

// The status of one tab of an item (getAcknowledgementsStatus, retried): DONE with the rows
// matched against the selected class's roster, or FAILED with the text for the teacher.
class GetAcknowledgementsStatus : public CustomCommand {
    Q_OBJECT
public:
    GetAcknowledgementsStatus(const AcknowledgementEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    ClassModel& classes_;
    AcknowledgementEvent request_;
};

// A reminder to the parents of the reminder's childIds (sendReminder, sent once): COMPLETE
// with the result rows; FAILED with the server's reason, or the transport text.
class SendReminder : public CustomCommand {
    Q_OBJECT
public:
    SendReminder(const ReminderEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    ClassModel& classes_;
    TeacherModel& teachers_;
    ReminderEvent request_;
};

// Who viewed an item (getViewedDateInfo, retried): DONE with the rows, or FAILED with a text.
class GetViewedDateInfo : public CustomCommand {
    Q_OBJECT
public:
    GetViewedDateInfo(const ViewDateEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& message);
    ClassModel& classes_;
    ViewDateEvent request_;
};
