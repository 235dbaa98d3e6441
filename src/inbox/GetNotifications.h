#pragma once

#include "inbox/GetNotificationsBase.h"
#include "inbox/InboxEvent.h"

class InboxDBManager;
class InboxModel;

// getInbox for the selected class: stores the lists of attendance, announcements, class news,
// events, messages, notices, infant care and routine care, then gives their eight counts to
// the home tiles. Ends with InboxEvent LOAD_COMPLETE or LOAD_FAILED.
class GetNotifications : public GetNotificationsBase {
    Q_OBJECT
public:
    GetNotifications(const InboxEvent& event, Injector& injector);

protected:
    FormFields requestFields() override;
    void storeModules(const QHash<QString, QJsonArray>& lists) override;
    void requestCounts() override;
    void applyCount(const QString& type, int count) override;
    void onLoadComplete() override;
    void onLoadFailed(const QString& message) override;

private:
    InboxModel& inboxModel_;
    int classId_;
    int userId_;
};
