#pragma once

#include "core/net/CustomCommand.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

class QTimer;

// The unread-state load: one request, then one transaction that stores each module's list,
// then a second in which every module counts its unread items; the load ends when every count
// has answered. Subclasses give the request fields, the storing, the count requests and how
// many answers to wait for.
class GetNotificationsBase : public CustomCommand {
    Q_OBJECT
public:
    // How long the counts may take after the second transaction has been committed; a count
    // still missing then counts as 0, so the busy indicator never stays up.
    static int countTimeoutMs;
    static constexpr int DEFAULT_COUNT_TIMEOUT_MS = 15000;

    void execute() override;

protected:
    explicit GetNotificationsBase(Injector& injector) : CustomCommand(injector) {}

    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

    // The whole form, `action` included.
    virtual FormFields requestFields() = 0;
    // Inside the first transaction: each module stores its list from the reply's
    // `notification` object, one per key of listTypes (a key the reply leaves out: the empty
    // list). A reply without that object, or with one of those keys holding anything but a
    // list, is refused before this is called.
    virtual void storeModules(const QHash<QString, QJsonArray>& lists) = 0;
    // Inside the second transaction: asks each module for its count; each answer comes back
    // through countArrived.
    virtual void requestCounts() = 0;
    // Sets the tile of a count (a null count counts as 0).
    virtual void applyCount(const QString& type, int count) = 0;
    virtual void onLoadComplete() = 0;
    virtual void onLoadFailed(const QString& message) = 0;

    // `type` is the module of the answer; each module answers once, later answers are ignored.
    void countArrived(const QString& type, const QVariant& count);

    // The keys of the reply's `notification` object that storeModules reads.
    QStringList listTypes;
    // The modules whose count is asked for, in the order asked: one answer each.
    QStringList countTypes;
    int expectedAnswers() const { return int(countTypes.size()); }
    int answers() const { return int(answered_.size()); }

private:
    void beginCounts();
    void countsTimedOut();
    // Ends the load with `message` for the user; `why` is logged in its place when set.
    void fail(const QString& message, const QString& why = QString());
    void complete();

    QSet<QString> answered_;
    QTimer* timer_ = nullptr;
    bool ended_ = false;
};
