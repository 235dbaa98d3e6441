#include "attendance/AttendanceSync.h"

#include "attendance/AttendanceModel.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/net/InternetConnManager.h"
#include "core/net/UrlMonitor.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

const QString ReferenceCode::PLACEHOLDER = QStringLiteral("null");

// ---- ReferenceCode

QString ReferenceCode::installId()
{
    KeyValueStore store(QStringLiteral("install"));
    const QString kept = store.value(QStringLiteral("id")).toString();
    if (!kept.isEmpty())
        return kept;
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!store.setValue(QStringLiteral("id"), made))
        LogManager::log(QStringLiteral("ReferenceCode: the install id could not be kept"));
    return made;
}

QString ReferenceCode::make(const QDateTime& when)
{
    static const QString id = installId();
    return id + QLatin1Char('_') + PLACEHOLDER + QLatin1Char('_') + QString::number(when.toMSecsSinceEpoch()) + QLatin1Char('_') +
           QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// ---- AttendanceSync

AttendanceSync::AttendanceSync(Injector& injector, QObject* parent)
    : QObject(parent), injector_(injector), bus_(injector.get<EventBus>()), model_(injector.get<AttendanceModel>())
{
    using E = AttendanceEvent;
    bus_.listen<E>(E::SAVE_LOCAL_ATTENDANCE_LOG, this, [this](const E& e) { onSaveLocal(e); });
    bus_.listen<E>(E::PROCESS_PENDING_LOG_ITEMS, this, [this](const E&) { trigger(Trigger::ListOpen); });
    bus_.listen<E>(E::PROCESS_PENDING_LOG_ITEMS_MANUALLY, this, [this](const E&) { trigger(Trigger::Manual); });
    bus_.listen<E>(E::SAVE_ATTENDANCE_LOGS_DONE, this, [this](const E&) { onBatchEnd(true, false); });
    bus_.listen<E>(E::SAVE_ATTENDANCE_LOGS_FAILED, this,
                   [this](const E& e) { onBatchEnd(false, e.searchVars.value(AttendanceEvent::OFFLINE).toBool()); });
    bus_.listen<E>(E::PROCESS_DELETE_LOG, this, [this](const E& e) {
        if (e.logItem)
            confirmDelete(*e.logItem, true, nullptr);
    });
    bus_.listen<E>(E::PROCESS_TEMP_DELETE_LOG, this, [this](const E& e) {
        if (e.logItem)
            confirmDelete(*e.logItem, false, nullptr);
    });
    // The server's answer to a deletion it was asked for.
    for (const QString& t : {E::DELETE_LOG_DONE, E::TEMP_DELETE_LOG_DONE, E::DELETE_LOG_FAILED, E::TEMP_DELETE_LOG_FAILED})
        bus_.listen<E>(t, this, [this](const E& e) {
            if (e.type().endsWith(QLatin1String("Failed")))
                bus_.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
            const auto sent = std::find_if(sentDeletes_.begin(), sentDeletes_.end(),
                                           [&](const auto& d) { return e.logItem && d.first == e.logItem->logid; });
            if (serverDeletes_ > 0 && e.logItem && e.logItem->logid > 0 && sent != sentDeletes_.end()) {
                const QPointer<QObject> busy = sent->second;
                sentDeletes_.erase(sent);
                hideBusy(busy);
                --serverDeletes_;
                if (!e.type().endsWith(QLatin1String("Failed")))
                    showUnchecked();
                runDeferred();
            }
        });
    bus_.listen<E>(E::PROCESS_ATTENDANCE_LOG_ITEM_FAILED, this,
                   [this](const E& e) { bus_.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message)); });

    lastInput_ = Clock::now();
    idleTimer_.setInterval(100);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        checkIdle();
        checkConnection();
    });
    idleTimer_.start();
    if (qApp)
        qApp->installEventFilter(this);
}

AttendanceSync::~AttendanceSync()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // Leaving with a deletion on its way: its indicator does not outlive the screen.
    for (const QPointer<QObject>& busy : QList<QPointer<QObject>>(shown_))
        hideBusy(busy);
}

QObject* AttendanceSync::showBusy(bool modal)
{
    if (!injector_.has<BusyIndicatorPresenter>())
        return nullptr;
    QObject* busy = injector_.get<BusyIndicatorPresenter>().show(AppConfig::sys(msgkey::sys::Text24), modal);
    shown_.append(busy);
    return busy;
}

void AttendanceSync::hideBusy(QObject* busy)
{
    if (!busy)
        return;
    shown_.removeAll(QPointer<QObject>(busy));
    if (injector_.has<BusyIndicatorPresenter>())
        injector_.get<BusyIndicatorPresenter>().remove(busy);
}

int AttendanceSync::classId() const
{
    const ClassModel& classes = injector_.get<ClassModel>();
    return classes.selectedClass ? classes.selectedClass->id : 0;
}

int AttendanceSync::teacherId() const
{
    const TeacherModel& teachers = injector_.get<TeacherModel>();
    return teachers.teacher ? teachers.teacher->id : 0;
}

bool AttendanceSync::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        noteInput();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AttendanceSync::noteInput()
{
    lastInput_ = Clock::now();
    idleFired_ = false;
}

void AttendanceSync::checkIdle()
{
    if (idleFired_ || lastInput_.msecsTo(Clock::now()) < IDLE_MS)
        return;
    idleFired_ = true;
    trigger(Trigger::Idle);
}

void AttendanceSync::checkConnection()
{
    if (!awaitingConnection_ || probing_ || Clock::now() < nextProbe_)
        return;
    probing_ = true;
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    connect(&monitor, &UrlMonitor::status, this, &AttendanceSync::onProbe, Qt::UniqueConnection);
    monitor.start();
}

void AttendanceSync::onProbe()
{
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    disconnect(&monitor, &UrlMonitor::status, this, &AttendanceSync::onProbe);
    monitor.stop();
    probing_ = false;
    if (!awaitingConnection_)
        return;
    if (!monitor.available()) {
        nextProbe_ = Clock::now().addMSecs(RECONNECT_MS);
        return;
    }
    awaitingConnection_ = false;
    LogManager::log(QStringLiteral("AttendanceSync: the server can be reached again"));
    trigger(Trigger::Reconnect);
}

void AttendanceSync::start()
{
    model_.clearAttendanceDataForPreviousDates();
    model_.currentSelectedDate = AttendanceModel::today();
    model_.isProcessing = model_.batchInFlight;  // one sent before this screen may be out still
    trigger(Trigger::Start);
}

// ---- writing a change

void AttendanceSync::onSaveLocal(const AttendanceEvent& e)
{
    if (!e.attendance)
        return;
    const QDateTime now = Clock::now();
    AttendanceLog log;
    log.action = e.searchVars.value(QStringLiteral("action")).toString();
    if (!AttendanceLog::isAction(log.action)) {
        LogManager::log(QStringLiteral("AttendanceSync: a change of an unknown kind was not stored"));
        bus_.dispatch(AttendanceEvent::withMessage(AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED,
                                                   AppConfig::sys(msgkey::sys::Text25)));
        return;
    }
    log.date = AttendanceDay::key(now.date());
    log.time = now.toString(QStringLiteral("HH:mm"));
    log.datetime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    log.session = AttendanceDay::session(now.time());
    const TeacherModel& teachers = injector_.get<TeacherModel>();
    log.teacherId = teacherId();
    log.teacherName = teachers.teacher ? teachers.teacher->name : QString();
    log.referenceCode = ReferenceCode::make(now);
    model_.saveAttendanceLocalData(log, e.attendance, e.before());
}

// ---- the batch

void AttendanceSync::trigger(Trigger kind)
{
    if (busy() || localDeletes_ > 0) {
        // Kept for when the work on its way has ended; a refresh outranks the others.
        if (!deferred_ || kind == Trigger::Manual)
            deferred_ = kind;
        return;
    }
    if (kind == Trigger::Manual)
        model_.processes.reset();
    reading_ = true;
    model_.store().pendingLogs(this, [this, kind](std::optional<AttendanceLogList> logs) {
        reading_ = false;
        if (!logs) {
            runDeferred();  // logged by the store; the logs wait for the next trigger
            return;
        }
        if (logs->isEmpty()) {
            if (kind == Trigger::Manual)
                reload(false);  // the teacher asked for it and waits
            else if ((kind == Trigger::ListOpen || kind == Trigger::Idle || kind == Trigger::Reconnect) && model_.hasBgProcess)
                reload(true);
            runDeferred();
            return;
        }
        model_.processes = *logs;  // afresh: each log once
        model_.isProcessing = true;
        sending_ = true;
        model_.batchInFlight = true;
        LogManager::log(QStringLiteral("AttendanceSync: sending %1 pending log(s)").arg(logs->size()));
        bus_.dispatch(AttendanceEvent(AttendanceEvent::PROCESSING_PENDING_LOG));
        bus_.dispatch(AttendanceEvent(AttendanceEvent::SAVE_ATTENDANCE_LOGS));
    });
}

void AttendanceSync::onBatchEnd(bool ok, bool offline)
{
    // Without a connection the batch goes again once the server can be reached; any answer
    // of the server leaves it to the usual triggers.
    awaitingConnection_ = !ok && offline;
    if (awaitingConnection_)
        nextProbe_ = Clock::now().addMSecs(RECONNECT_MS);
    if (!sending_) {
        runDeferred();  // a batch sent before this driver was made has ended
        return;
    }
    model_.processes.reset();
    model_.isProcessing = false;
    bus_.dispatch(AttendanceEvent(AttendanceEvent::UPDATE_LIST_AFTER_BGPROCESS));
    // The reload state follows what is really still pending, whichever way the batch ended.
    // The model answers on its own context: a driver gone meanwhile hears nothing.
    model_.refreshPendingState([this, self = QPointer<AttendanceSync>(this), ok] {
        if (!self)
            return;
        sending_ = false;
        if (ok)
            reload(true);
        runDeferred();
    });
}

void AttendanceSync::reload(bool background)
{
    model_.hasBgProcess = false;
    model_.refreshPendingState();
    // In the background, whatever screen is open: the reload does not cover it.
    QVariantMap vars{{QStringLiteral("selectedDate"), model_.currentSelectedDate}, {AttendanceEvent::BACKGROUND, background}};
    bus_.dispatch(AttendanceEvent(AttendanceEvent::GET_ALL_LISTS, {}, vars));
}

void AttendanceSync::runDeferred()
{
    while (!deferredDeletes_.isEmpty() && !busy() && localDeletes_ == 0) {
        const DeferredDelete d = deferredDeletes_.takeFirst();
        confirmDelete(d.log, d.own, d.busy);
    }
    if (deferred_ && !busy() && localDeletes_ == 0 && deferredDeletes_.isEmpty()) {
        const Trigger kind = *deferred_;
        deferred_.reset();
        trigger(kind);
    }
}

// ---- deleting a log

void AttendanceSync::showUnchecked()
{
    model_.getTotalUnchecked(classId(), [this, self = QPointer<AttendanceSync>(this)](int n) {
        if (self)
            injector_.get<InboxModel>().updateUnreadInbox(InboxType::ATTENDANCE, n);
    });
}

void AttendanceSync::confirmDelete(const AttendanceLog& log, bool own, QObject* waiting)
{
    if (this->busy() || localDeletes_ > 0) {
        // It waits for the work on its way without holding the screen meanwhile.
        if (!waiting)
            waiting = showBusy(false);
        deferredDeletes_.append({log, own, QPointer<QObject>(waiting)});
        return;
    }
    hideBusy(waiting);
    const QPointer<QObject> busy(showBusy(true));
    ++localDeletes_;
    // A log without a server id may have been sent since the screen read it: go on with its
    // row as it stands now.
    const auto go = [this, self = QPointer<AttendanceSync>(this), own, busy](const AttendanceLog& current) {
        if (current.logid > 0) {
            deleteOnServer(current, own, busy);
            return;
        }
        if (current.id <= 0) {
            deleteLocally(current, own, busy);
            return;
        }
        model_.store().wasSent(current.id, this, [this, self, current, own, busy](std::optional<bool> sent) {
            if (!self)
                return;
            if (!sent)
                endDelete(current, own, busy, false, AppConfig::sys(msgkey::sys::Text27));  // logged by the store
            else if (*sent)
                learnServerId(current, own, busy);
            else
                deleteLocally(current, own, busy);
        });
    };
    if (log.logid > 0 || log.id <= 0) {
        go(log);
        return;
    }
    model_.getLogItemInfo(
        log.id, [this, self = QPointer<AttendanceSync>(this), log, own, go, busy](std::optional<AttendanceLog> current) {
            if (!self)
                return;
            if (!current) {
                // Already gone: the screen reloads what is left.
                endDelete(log, own, busy, true);
                return;
            }
            go(*current);
        });
}

void AttendanceSync::deleteOnServer(const AttendanceLog& log, bool own, QObject* busyIndicator)
{
    --localDeletes_;
    ++serverDeletes_;
    sentDeletes_.append({log.logid, QPointer<QObject>(busyIndicator)});
    bus_.dispatch(
        AttendanceEvent::withLog(own ? AttendanceEvent::DELETE_SERVER_LOG : AttendanceEvent::TEMP_DELETE_SERVER_LOG, log));
}

void AttendanceSync::learnServerId(const AttendanceLog& log, bool own, QObject* busyIndicator)
{
    const QPointer<QObject> busy(busyIndicator);
    const int token = ++reloadsForDeletes_;
    auto* once = new QObject(this);
    for (const QString& t : {AttendanceEvent::GET_ALL_LIST_COMPLETE, AttendanceEvent::GET_ALL_LIST_FAILED})
        bus_.listen<AttendanceEvent>(t, once, [this, once, token, log, own, busy](const AttendanceEvent& e) {
            if (e.searchVars.value(AttendanceEvent::FOR_DELETION).toInt() != token)
                return;
            bus_.removeListeners(once);
            once->deleteLater();
            model_.getLogItemInfo(
                log.id, [this, self = QPointer<AttendanceSync>(this), log, own, busy](std::optional<AttendanceLog> current) {
                    if (!self)
                        return;
                    if (!current)
                        endDelete(log, own, busy, true);
                    else if (current->logid > 0)
                        deleteOnServer(*current, own, busy);
                    else
                        // The server may hold it under an id this device has not learnt yet.
                        endDelete(*current, own, busy, false, AppConfig::sys(msgkey::sys::attendanceDeleteNotYet));
                });
        });
    const QDate day = AttendanceDay::fromKey(log.date).value_or(model_.currentSelectedDate);
    bus_.dispatch(AttendanceEvent(
        AttendanceEvent::GET_ALL_LISTS, {},
        {{QStringLiteral("selectedDate"), day}, {AttendanceEvent::BACKGROUND, true}, {AttendanceEvent::FOR_DELETION, token}}));
}

void AttendanceSync::endDelete(const AttendanceLog& log, bool own, QObject* busy, bool done, const QString& text)
{
    --localDeletes_;
    hideBusy(busy);
    if (done) {
        showUnchecked();
        bus_.dispatch(
            AttendanceEvent::withLog(own ? AttendanceEvent::DELETE_LOG_DONE : AttendanceEvent::TEMP_DELETE_LOG_DONE, log));
    } else {
        bus_.dispatch(AttendanceEvent::withLog(own ? AttendanceEvent::DELETE_LOG_FAILED : AttendanceEvent::TEMP_DELETE_LOG_FAILED,
                                               log, text));
    }
    runDeferred();
}

void AttendanceSync::deleteLocally(const AttendanceLog& log, bool own, QObject* busyIndicator)
{
    model_.deleteLocalLog(
        log, [this, self = QPointer<AttendanceSync>(this), log, own, busy = QPointer<QObject>(busyIndicator)](bool ok) {
            if (!self)
                return;
            endDelete(log, own, busy, ok, ok ? QString() : AppConfig::sys(msgkey::sys::Text27));
        });
}
