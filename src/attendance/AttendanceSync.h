#pragma once

#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

class EventBus;
class Injector;

// The reference code of a change made on this device: the install id, a fixed placeholder
// where a hardware identifier would stand, the moment in ms since 1970 and a fresh unique
// id. No hardware identifier is ever read.
namespace ReferenceCode {
// A random id made on the first call and kept in the app's settings from then on.
QString installId();
extern const QString PLACEHOLDER;
QString make(const QDateTime& when);
}  // namespace ReferenceCode

// The main screen's attendance sync: writes each change as a pending log, sends all pending
// logs in one batch at the four triggers (main screen start, list opened, refresh, about 10 s
// without input), and once more when the server can be reached again after a batch failed
// for want of a connection; and runs the deletion of a log once the teacher has confirmed it.
//
// One batch at a time: a trigger that comes while a batch is read or sent (or a server
// deletion is out) is kept and runs once that has ended, so no log is ever in two batches
// on their way. A deletion that comes meanwhile waits the same way, so a log on its way is
// never deleted under its batch.
//
// A pending log that has gone out in a batch may be on the server though no answer said so:
// its deletion first reloads the day, which adopts the server's copy by its reference code,
// and then asks the server; without a server id the deletion is refused until a sync has
// settled the log.
class AttendanceSync : public QObject {
    Q_OBJECT
public:
    enum class Trigger { Start, ListOpen, Manual, Idle, Reconnect };
    static constexpr qint64 IDLE_MS = 10000;
    // How often the server is probed while a batch waits for the connection (by Clock).
    static constexpr qint64 RECONNECT_MS = 5000;

    explicit AttendanceSync(Injector& injector, QObject* parent = nullptr);
    ~AttendanceSync() override;

    // The main screen has started: other days' synced data goes, the day is today, and the
    // first batch goes out.
    void start();
    void trigger(Trigger kind);

    // The idle check, run by a timer: once per stretch of IDLE_MS without input (by Clock).
    void checkIdle();
    // Run by the same timer: while a batch waits for the connection, a probe every
    // RECONNECT_MS (by Clock); the batch goes once the server answers it.
    void checkConnection();
    // Input seen: the idle stretch starts again.
    void noteInput();

    bool busy() const { return reading_ || sending_ || model_.batchInFlight || serverDeletes_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSaveLocal(const AttendanceEvent& e);
    void onBatchEnd(bool ok, bool offline);
    void onProbe();
    // background: nobody waits for it on screen, so it shows no busy indicator.
    void reload(bool background);
    // `waiting`: the indicator a deletion that waited shows (none the first time). Once the
    // deletion starts, a blocking indicator replaces it; that comes down when the deletion has
    // ended, whichever way.
    void confirmDelete(const AttendanceLog& log, bool own, QObject* waiting);
    void deleteLocally(const AttendanceLog& log, bool own, QObject* busy);
    void deleteOnServer(const AttendanceLog& log, bool own, QObject* busy);
    // A log that went out in a batch: its server id from a reload of the day, then the server.
    void learnServerId(const AttendanceLog& log, bool own, QObject* busy);
    void endDelete(const AttendanceLog& log, bool own, QObject* busy, bool done, const QString& text = {});
    QObject* showBusy(bool modal);
    void hideBusy(QObject* busy);
    void runDeferred();
    // The home tile's count of children still unmarked today.
    void showUnchecked();
    int classId() const;
    int teacherId() const;

    Injector& injector_;
    EventBus& bus_;
    AttendanceModel& model_;
    QTimer idleTimer_;
    QDateTime lastInput_;
    bool idleFired_ = false;
    // A batch failed for want of a connection: the next probe is due at nextProbe_.
    bool awaitingConnection_ = false;
    bool probing_ = false;
    QDateTime nextProbe_;
    int reloadsForDeletes_ = 0;
    bool reading_ = false;
    bool sending_ = false;
    int serverDeletes_ = 0;
    int localDeletes_ = 0;
    // The deletions the server was asked for: server id, busy indicator.
    QList<std::pair<int, QPointer<QObject>>> sentDeletes_;
    std::optional<Trigger> deferred_;
    struct DeferredDelete {
        AttendanceLog log;
        bool own = false;
        QPointer<QObject> busy;
    };
    QList<DeferredDelete> deferredDeletes_;
    QList<QPointer<QObject>> shown_;  // every deletion indicator still up
};
