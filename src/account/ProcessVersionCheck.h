#pragma once

#include "account/VersionCheckerEvent.h"
#include "core/net/CustomCommand.h"

#include <optional>

class QWidget;

// The once-a-day check for a newer version (VersionCheckerEvent::PROCESS_VERSION_CHECK): asks
// the server, offers the page of a newer version in a popup, and records the reply in the
// key-value store "versionCheck" (dateChecked, isUpdated, versionURL). A request that finally
// fails records nothing, so the next start checks again.
class ProcessVersionCheck : public CustomCommand {
    Q_OBJECT
public:
    ProcessVersionCheck(const VersionCheckerEvent& event, Injector& injector);

    void execute() override;

    // The number of a version text of one to three whole numbers ("1.10.0" -> 11000, missing
    // parts count as 0); nullopt for anything else.
    static std::optional<qint64> versionNumber(const QString& text);
    // Whether a recorded reply of today stands in the store, so that no check is due.
    static bool checkedToday();

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void offerUpdate(const QString& url);
    QWidget* popupOwner();
};
