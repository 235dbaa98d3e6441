#pragma once

#include "attachments/CommMediaEvent.h"
#include "core/net/CustomCommand.h"

// Looks a gallery file up on the server (CommMediaEvent::FIND_UPLOAD): a file whose
// registration went out without an answer may be registered already, and registering it again
// would put it in the gallery twice. Asks the class's gallery list with the names of all its
// files and ends with exactly one FIND_UPLOAD_DONE (`found`: the name is among them; `media`:
// the server's record when the page holds it) or FIND_UPLOAD_FAILED (no answer, a refusal, a
// reply without the names: nobody knows). A read: sent again after a transport error.
class FindUpload : public CustomCommand {
    Q_OBJECT
public:
    FindUpload(const CommMediaEvent& event, Injector& injector);
    void execute() override;

    // As many of the newest items as the lookup's page holds (a file just registered is
    // among the newest of its class).
    static constexpr int PAGE = 100;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void fail(const QString& why, const QString& message = QString());

    CommMediaEvent request_;
};
