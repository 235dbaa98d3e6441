#pragma once

#include "core/net/NetworkAccess.h"
#include "framework/Command.h"
#include "framework/EventDispatcher.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QTimer>

#include <functional>

// The one ending of a command or load: exactly one event of class E with one of the given
// completion or failure types on a dispatcher (the bus, a model's or a screen's), and no busy
// indicator left up, within a bounded wait. Make it before the work starts:
//
//     EndsOnce<ClassEvent> ends(bus, {ClassEvent::LOADED}, {ClassEvent::FAILED});
//     ends.indicators(presenter);
//     ... start the command ...
//     QVERIFY2(ends.wait(), qPrintable(ends.why()));
//     QVERIFY(ends.failed());
//
// A second ending is looked for once the work has settled (by default: every command has
// been freed) and the event queue is drained, never by sleeping.
template <class E>
class EndsOnce {
public:
    EndsOnce(EventDispatcher& on, const QStringList& completions, const QStringList& failures)
        : completions_(completions), failures_(failures)
    {
        for (const QString& t : completions + failures)
            on.listen<E>(t, &ctx_, [this](const E& e) { events_.append(e); });
    }

    // How many busy indicators of the work are up; 0 is asked for at the end.
    void indicators(std::function<int()> up) { indicators_ = std::move(up); }
    void indicators(const FakeBusyIndicatorPresenter& p)
    {
        indicators([&p] { return p.commandIndicators(); });
    }
    // A presenter that shows its indicators over a root view (the widgets' StatusSpinnerPresenter,
    // which this header does not include): the shown spinners among the root's own children.
    template <class Presenter>
    requires requires(const Presenter& p) { p.root(); }
    void indicators(const Presenter& p)
    {
        indicators([&p] {
            int n = 0;
            if (QWidget* root = p.root())
                for (QWidget* w : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    n += w->inherits("StatusSpinner") && !w->isHidden() ? 1 : 0;
            return n;
        });
    }
    // When nothing more can end: for a load that is not a command, e.g. its model is idle.
    void settledWhen(std::function<bool()> settled) { settled_ = std::move(settled); }

    // Waits at most ms for the ending and for the work to settle; false with why() when there
    // was no ending, more than one, or an indicator was left up.
    bool wait(int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        auto left = [&] { return int(qMax<qint64>(0, ms - clock.elapsed())); };
        if (!waitUntil([&] { return !events_.isEmpty(); }, ms))
            return fault(QStringLiteral("no completion or failure event within %1 ms").arg(ms));
        if (!waitUntil([&] { return settled_(); }, left()))
            return fault(QStringLiteral("the work did not settle within %1 ms after its ending").arg(ms));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (events_.size() != 1)
            return fault(QStringLiteral("%1 endings: %2").arg(events_.size()).arg(types().join(QStringLiteral(", "))));
        if (indicators_ && indicators_() != 0)
            return fault(QStringLiteral("%1 busy indicator(s) left up after %2").arg(indicators_()).arg(types().constFirst()));
        why_.clear();
        return true;
    }

    QString why() const { return why_; }
    bool completed() const { return events_.size() == 1 && completions_.contains(events_.first().type()); }
    bool failed() const { return events_.size() == 1 && failures_.contains(events_.first().type()); }
    const E& ending() const { return events_.first(); }
    const QList<E>& events() const { return events_; }
    QStringList types() const
    {
        QStringList out;
        for (const E& e : events_)
            out << e.type();
        return out;
    }

private:
    // Like QTest::qWaitFor, but woken by the events themselves rather than by sleeping 10 ms
    // between looks (a fuzzer feeds many replies a second); the tick bounds each wait for
    // more events, for work that ends without one.
    static bool waitUntil(const std::function<bool()>& done, int ms)
    {
        const QDeadlineTimer deadline(ms);
        QTimer tick;
        tick.start(5);
        while (!done()) {
            if (deadline.hasExpired())
                return done();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    bool fault(const QString& why)
    {
        why_ = why;
        return false;
    }

    QStringList completions_;
    QStringList failures_;
    QObject ctx_;
    QList<E> events_;
    std::function<int()> indicators_;
    std::function<bool()> settled_ = [] { return Command::liveCount() == 0; };
    QString why_ = QStringLiteral("not waited for");
};

// Lowers the idle limit of requests for one test, so that a silent server gives up soon.
class IdleLimitForTest {
public:
    explicit IdleLimitForTest(int ms) { NetworkAccess::setIdleLimit(ms); }
    ~IdleLimitForTest() { NetworkAccess::setIdleLimit(0); }
    IdleLimitForTest(const IdleLimitForTest&) = delete;
    IdleLimitForTest& operator=(const IdleLimitForTest&) = delete;
};
