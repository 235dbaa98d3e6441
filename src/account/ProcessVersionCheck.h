#pragma once

#include "account/VersionCheckerEvent.h"
#include "core/net/CustomCommand.h"

class QWidget;

// The once-a-day check for a newer version (VersionCheckerEvent::PROCESS_VERSION_CHECK): asks
// the server, offers the page of a newer version in a popup, and records the reply in the
// key-value store "versionCheck" (dateChecked, isUpdated, versionURL). Ends with CHECK_SUCCESS
// once the reply is recorded, or CHECK_ERROR: a request that finally fails, a reply without a
// version text and a record that cannot be written all end so, and the next start checks again.
class ProcessVersionCheck : public CustomCommand {
    Q_OBJECT
public:
    ProcessVersionCheck(const VersionCheckerEvent& event, Injector& injector);

    void execute() override;

    // Whether a recorded reply of today stands in the store, so that no check is due.
    static bool checkedToday();

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void offerUpdate(const QString& url);
    QWidget* popupOwner();
};
