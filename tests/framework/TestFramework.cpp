/*
 * Exercises the event, command, mediator and injector framework with small probe types, one test
 * slot per rule. Events dispatched on a context's bus start mapped commands, the commands report
 * back as ProbeEvent, and listeners in the tests count or record what arrived. Lifetimes are
 * watched from outside through live counts, QPointer and static counters, which outlast the
 * objects they describe. Because those counters and the teardown log are shared by the whole
 * process, tests reset them or compare against a baseline taken first. Many checks depend on when
 * the event loop runs, since finished commands are freed by deferred deletion.
 */
#include "framework/AppContext.h"
#include "framework/ScreenHost.h"
#include "support/SuiteMain.h"

#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Shares its type text with GalleryEvent on purpose: both constants hold "getListUpdate", so only
// the C++ class of the event can tell the two apart when a command is looked up.
class ScheduleEvent : public Event {
public:
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");
    using Event::Event;
};

class GalleryEvent : public Event {
public:
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getListUpdate");
    using Event::Event;
};

// Carries reports from commands back to the tests. Its type text is also set freely, as with
// "slow" and "pending", to trigger commands mapped under those texts.
class ProbeEvent : public Event {
public:
    static inline const QString DONE = QStringLiteral("done");
    static inline const QString RAN = QStringLiteral("ran");
    using Event::Event;
};

// Reached through the injector by both command and test, so a count raised inside a command can be
// read afterwards. A test has to map it as a singleton before GetSchedulesUpdate runs, because
// asking for an unmapped type throws.
struct Counter {
    int value = 0;
};

// Captured by a listener: removes another group from the dispatcher when it goes.
struct CallsBack {
    // Clears itself when the QObject base of the dispatcher is destroyed. While the derived part
    // of the destructor is still freeing listeners it is not yet null, so the call back still
    // happens then.
    QPointer<EventDispatcher> into;
    QObject* group = nullptr;
    // Points at a flag outside this object, since the object is gone by the time the test looks at
    // the result.
    bool* reached = nullptr;
    ~CallsBack()
    {
        if (!into)
            return;
        into->removeListeners(group);
        *reached = true;
    }
};

// Reports which command ran, and whether it ran inside the dispatch.
class GetSchedulesUpdate : public Command {
public:
    // Takes the event as well as the injector, unlike the other commands here. The payload is kept
    // as text because execute() is given no event.
    GetSchedulesUpdate(const ScheduleEvent& e, Injector& in) : Command(in), payload_(e.data.toString()) {}
    void execute() override
    {
        injector().get<Counter>().value += 1;
        // Sends the payload back with a prefix, so an event carrying "x" is reported as
        // "schedule:x" and the test can see both which command ran and what it received.
        dispatch(ProbeEvent(ProbeEvent::RAN, QStringLiteral("schedule:") + payload_));
    }
    QString payload_;
};

class GetGalleryUpdate : public Command {
public:
    using Command::Command;
    void execute() override { dispatch(ProbeEvent(ProbeEvent::RAN, QStringLiteral("gallery"))); }
};

// Starts work that finishes later; must stay alive until then.
class SlowCommand : public Command {
public:
    using Command::Command;
    // Static and weak, so a test can ask whether the command still exists without holding it
    // alive; each run overwrites them.
    static inline QPointer<QObject> last;
    static inline QPointer<QTimer> work;
    void execute() override
    {
        last = this;
        // Marks the command as busy before execute() returns. Without it the command would be
        // freed with the deferred deletions after the dispatch, and the timer, being its child,
        // would go too.
        hold();
        auto* timer = new QTimer(this);
        work = timer;
        timer->setSingleShot(true);
        // The command is the connection's context, so the callback cannot run once the command is
        // destroyed.
        connect(timer, &QTimer::timeout, this, [this] {
            // The report comes before release(), as the command must still exist to dispatch it;
            // after release() it may be freed.
            dispatch(ProbeEvent(ProbeEvent::DONE));
            release();
        });
        timer->start(20);
    }
};

// The order in which the parts of a context end, as seen by the parts themselves.
QStringList g_teardown;

// A service the context's commands and mediators use, made by the injector.
struct Service {
    bool alive = true;
    ~Service()
    {
        alive = false;
        g_teardown << QStringLiteral("service");
    }
};

// Pending at teardown; ending, it still uses the service and relies on the mediators.
class PendingCommand : public Command {
public:
    // Keeps a plain reference to the service, so the service must outlive the command, including
    // the command's destructor.
    PendingCommand(Injector& in) : Command(in), service_(in.get<Service>()) {}
    // Writes down what still exists at the moment the command ends. With one live mediator and the
    // service intact the entry reads "command: service alive, mediators 1".
    ~PendingCommand() override
    {
        g_teardown << QStringLiteral("command: service %1, mediators %2")
                          .arg(service_.alive ? "alive" : "gone")
                          .arg(Mediator::liveCount());
    }
    // Holds with no matching release, so the command stays pending until its context destroys it.
    void execute() override { hold(); }

private:
    Service& service_;
};

class ServiceView : public QWidget {};
class ServiceMediator : public Mediator {
public:
    ServiceMediator(ServiceView* v, Injector& in) : Mediator(v, in), service_(in.get<Service>()) {}
    // Logs before the mediator is gone, while its service reference is still needed; the entry
    // therefore shows whether services outlast mediators.
    void onRemove() override { g_teardown << QStringLiteral("mediator: service %1").arg(service_.alive ? "alive" : "gone"); }
    // Raised by a mediator as it goes: a context that is ending starts no new command.
    ~ServiceMediator() override { bus().dispatch(ProbeEvent(QStringLiteral("pending"))); }

private:
    Service& service_;
};

// None of the views declares Q_OBJECT, so their meta-objects all report QWidget as the class name.
// Telling a HomeView from an OtherView takes the C++ type.
class HomeView : public QWidget {};
class OtherView : public QWidget {};

class HomeMediator : public Mediator {
public:
    HomeMediator(HomeView* v, Injector& in) : Mediator(v, in) {}
    void onRegister() override
    {
        ++registered;
        // Registered with the mediator itself as owner, which ties the listener's life to the
        // mediator's: no explicit removal is needed in onRemove().
        bus().listen<ProbeEvent>(ProbeEvent::RAN, this, [](const ProbeEvent&) { ++heard; });
    }
    void onRemove() override { ++removed; }
    // Static counts survive the mediator they describe, so removal can be checked after it has
    // gone. A test sets them to zero before use.
    static inline int registered = 0;
    static inline int removed = 0;
    static inline int heard = 0;
};

class ManualView : public QWidget {};
class ManualMediator : public Mediator {
public:
    ManualMediator(ManualView* v, Injector& in) : Mediator(v, in) {}
};

}  // namespace

class TestFramework : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A dispatcher made on a worker (a record parsed there) belongs to the application's
    // thread, where its listeners' contexts live and where it is told when they go; one made
    // with a parent stays with its parent.
    void aDispatcherMadeOnAWorkerBelongsToTheAppThread()
    {
        std::shared_ptr<EventDispatcher> made;
        QObject parent;
        std::unique_ptr<QThread> worker(QThread::create([&] { made = std::make_shared<EventDispatcher>(); }));
        worker->start();
        // Waiting for the worker to finish makes it safe to read the pointer it wrote. The limit
        // of 10000 ms turns a hang into a failure.
        QVERIFY(worker->wait(10000));
        QVERIFY(made);
        QCOMPARE(made->thread(), qApp->thread());
        int heard = 0;
        {
            // The inner scope destroys the context before the second dispatch, so heard stays at 1
            // though two events are sent.
            QObject context;
            made->listen<ProbeEvent>(ProbeEvent::RAN, &context, [&](const ProbeEvent&) { ++heard; });
            made->dispatch(ProbeEvent(ProbeEvent::RAN));
        }
        made->dispatch(ProbeEvent(ProbeEvent::RAN));  // its context is gone: no one hears it
        QCOMPARE(heard, 1);
        EventDispatcher child(&parent);
        QCOMPARE(child.thread(), parent.thread());
    }

    void sameTypeTextReachesOnlyItsOwnClass()
    {
        AppContext ctx;
        ctx.injector().singleton<Counter>();
        ctx.commands().map<ScheduleEvent, GetSchedulesUpdate>(ScheduleEvent::GET_LIST_UPDATE);
        ctx.commands().map<GalleryEvent, GetGalleryUpdate>(GalleryEvent::GET_LIST_UPDATE);
        QStringList ran;
        QObject owner;
        ctx.bus().listen<ProbeEvent>(ProbeEvent::RAN, &owner, [&](const ProbeEvent& e) { ran << e.data.toString(); });

        ctx.bus().dispatch(ScheduleEvent(ScheduleEvent::GET_LIST_UPDATE, QStringLiteral("x")));
        // No event loop has run since the dispatch, so the entry can be there only if the command
        // executed synchronously.
        QCOMPARE(ran, QStringList{QStringLiteral("schedule:x")});  // ran inside the dispatch
        ctx.bus().dispatch(GalleryEvent(GalleryEvent::GET_LIST_UPDATE));
        QCOMPARE(ran, (QStringList{QStringLiteral("schedule:x"), QStringLiteral("gallery")}));
        // An unmapped type runs nothing and raises nothing.
        ctx.bus().dispatch(GalleryEvent(QStringLiteral("noSuchType")));
        QCOMPARE(ran.size(), 2);
    }

    void eachDispatchMakesANewCommand()
    {
        AppContext ctx;
        ctx.injector().singleton<Counter>();
        ctx.commands().map<ScheduleEvent, GetSchedulesUpdate>(ScheduleEvent::GET_LIST_UPDATE);
        // A baseline, because the count covers commands from anywhere in the process.
        const int before = Command::liveCount();
        ctx.bus().dispatch(ScheduleEvent(ScheduleEvent::GET_LIST_UPDATE));
        ctx.bus().dispatch(ScheduleEvent(ScheduleEvent::GET_LIST_UPDATE));
        QCOMPARE(ctx.injector().get<Counter>().value, 2);
        QCOMPARE(Command::liveCount(), before + 2);  // freed after the dispatch, not inside it
        // Delivers the pending deferred deletions at once instead of waiting for an event loop,
        // bringing the count from before + 2 back to before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Command::liveCount(), before);
    }

    void eventOnAScreenRunsNoCommand()
    {
        AppContext ctx;
        ctx.injector().singleton<Counter>();
        ctx.commands().map<ScheduleEvent, GetSchedulesUpdate>(ScheduleEvent::GET_LIST_UPDATE);
        QWidget screen;
        // Uses the dispatcher belonging to the widget, not the context's bus. The command is
        // mapped on the context alone, so the same event class and type text start nothing here.
        EventDispatcher::of(&screen)->dispatch(ScheduleEvent(ScheduleEvent::GET_LIST_UPDATE));
        // The singleton is lazy, so this get() may be what creates the Counter; its value of 0
        // means no command touched it.
        QCOMPARE(ctx.injector().get<Counter>().value, 0);
    }

    void commandLivesWhileWorkIsPending()
    {
        AppContext ctx;
        ctx.commands().map<ProbeEvent, SlowCommand>(QStringLiteral("slow"));
        int done = 0;
        QObject owner;
        ctx.bus().listen<ProbeEvent>(ProbeEvent::DONE, &owner, [&](const ProbeEvent&) { ++done; });
        ctx.bus().dispatch(ProbeEvent(QStringLiteral("slow")));
        // Flushes deferred deletions while the timer is still waiting. A command that had not
        // called hold() would vanish here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SlowCommand::last.isNull());  // still pending: alive
        // Runs the event loop until the 20 ms timer has fired and its report has arrived.
        QTRY_COMPARE(done, 1);
        QTRY_VERIFY(SlowCommand::last.isNull());  // freed after its last report
    }

    void pendingCommandEndsWithItsContext()
    {
        {
            AppContext ctx;
            ctx.commands().map<ProbeEvent, SlowCommand>(QStringLiteral("slow"));
            ctx.bus().dispatch(ProbeEvent(QStringLiteral("slow")));
            // The loop is not run before the context goes out of scope, so the timer cannot have
            // fired and the command is certain to be pending at teardown.
            QVERIFY(!SlowCommand::last.isNull());
        }
        // Its work goes with it and can never report into a destroyed bus.
        QVERIFY(SlowCommand::last.isNull());
        // The timer is a child of the command, so it is destroyed along with it.
        QVERIFY(SlowCommand::work.isNull());
    }

    // Commands end first, while the mediators and the injector's services still exist; then
    // the mediators, while the services exist; then the services.
    void contextEndsCommandsBeforeWhatTheyUse()
    {
        g_teardown.clear();
        const int mediators = Mediator::liveCount();
        // Declared outside the context's scope so that the screen outlives the context. The
        // mediator's end is then caused by the context and not by its screen.
        ServiceView screen;
        {
            AppContext ctx;
            ctx.injector().singleton<Service>();
            ctx.commands().map<ProbeEvent, PendingCommand>(QStringLiteral("pending"));
            ctx.mediators().map<ServiceView, ServiceMediator>(false);
            QVERIFY(ctx.mediators().create(&screen));
            ctx.bus().dispatch(ProbeEvent(QStringLiteral("pending")));
            // An absolute count, so it also needs every command of earlier tests to have been
            // freed.
            QCOMPARE(Command::liveCount(), 1);
        }
        // The full log is compared, so order and number of entries both matter. The mediator's
        // destructor dispatches "pending", which is mapped to PendingCommand; a command started by
        // it would add another "command:" entry or remain in the live count below.
        QCOMPARE(g_teardown, (QStringList{QStringLiteral("command: service alive, mediators %1").arg(mediators + 1),
                                          QStringLiteral("mediator: service alive"), QStringLiteral("service")}));
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), mediators);
    }

    void mediatorLivesWithItsScreen()
    {
        AppContext ctx;
        ctx.mediators().map<HomeView, HomeMediator>();
        const int live = Mediator::liveCount();
        HomeMediator::registered = HomeMediator::removed = HomeMediator::heard = 0;
        {
            // Scoped inside the context's life, as the host uses the context's mediators; its
            // destruction can then be checked while the context still stands.
            ScreenHost host(ctx.mediators());
            auto* a = new HomeView;
            host.add(a);
            host.add(new OtherView);  // unmapped: no mediator
            QCOMPARE(HomeMediator::registered, 1);
            QCOMPARE(Mediator::liveCount(), live + 1);
            QVERIFY(ctx.mediators().mediatorOf(a));
            ctx.bus().dispatch(ProbeEvent(ProbeEvent::RAN));
            QCOMPARE(HomeMediator::heard, 1);

            host.remove(a);
            QCOMPARE(HomeMediator::removed, 1);
            QCOMPARE(Mediator::liveCount(), live);
            // Its bus listener went with it.
            ctx.bus().dispatch(ProbeEvent(ProbeEvent::RAN));
            QCOMPARE(HomeMediator::heard, 1);

            // Left in the host on purpose. It is the second HomeMediator to be removed, after the
            // one for the first view, which gives the total of 2 below.
            host.add(new HomeView);
            QCOMPARE(Mediator::liveCount(), live + 1);
        }
        // The host going away removes the screens it still holds.
        QCOMPARE(HomeMediator::removed, 2);
        QCOMPARE(Mediator::liveCount(), live);
    }

    void manualEntryMakesNoMediatorByItself()
    {
        AppContext ctx;
        // The false argument turns off automatic creation: adding the view to the host makes no
        // mediator until create() is called.
        ctx.mediators().map<ManualView, ManualMediator>(false);
        ScreenHost host(ctx.mediators());
        auto* v = new ManualView;
        host.add(v);
        QVERIFY(!ctx.mediators().mediatorOf(v));
        QVERIFY(ctx.mediators().create(v));
        QCOMPARE(ctx.mediators().create(v), ctx.mediators().mediatorOf(v));  // one per screen
        // Taken after create(), so this screen's mediator is included and its end shows as live -
        // 1.
        const int live = Mediator::liveCount();
        // take() hands the screen back to the caller, who deletes it; the mediator must go with
        // the screen even when the host is no longer involved.
        delete host.take(v);  // deleting the screen ends the mediator
        QCOMPARE(Mediator::liveCount(), live - 1);
    }

    void listenerGoesAwayWithItsOwner()
    {
        EventBus bus;
        int calls = 0;
        auto* owner = new QObject;
        bus.listen<ProbeEvent>(ProbeEvent::RAN, owner, [&](const ProbeEvent&) { ++calls; });
        bus.dispatch(ProbeEvent(ProbeEvent::RAN));
        delete owner;
        bus.dispatch(ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(calls, 1);
        // The entry has to leave the list, not merely be skipped at dispatch.
        QCOMPARE(bus.listenerCount(), 0);
    }

    void listenerGroupRemovedInOneStep()
    {
        EventBus bus;
        QObject group, other;
        int a = 0, b = 0;
        bus.listen<ProbeEvent>(ProbeEvent::RAN, &group, [&](const ProbeEvent&) { ++a; });
        bus.listen<ProbeEvent>(ProbeEvent::DONE, &group, [&](const ProbeEvent&) { ++a; });
        bus.listen<ProbeEvent>(ProbeEvent::RAN, &other, [&](const ProbeEvent&) { ++b; });
        // One call drops the group's listeners for both event types; other listens to one of the
        // same types and must be unaffected.
        bus.removeListeners(&group);
        bus.dispatch(ProbeEvent(ProbeEvent::RAN));
        bus.dispatch(ProbeEvent(ProbeEvent::DONE));
        QCOMPARE(a, 0);
        QCOMPARE(b, 1);
    }

    void listenerRemovedDuringDispatchDoesNotRun()
    {
        EventBus bus;
        QObject first, second;
        int secondCalls = 0;
        // Registered ahead of second's listener, so the removal happens while that listener is
        // still waiting its turn in the running dispatch.
        bus.listen<ProbeEvent>(ProbeEvent::RAN, &first, [&](const ProbeEvent&) { bus.removeListeners(&second); });
        bus.listen<ProbeEvent>(ProbeEvent::RAN, &second, [&](const ProbeEvent&) { ++secondCalls; });
        bus.dispatch(ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(secondCalls, 0);
    }

    void listenerMayDeleteTheDispatchersOwner()
    {
        auto* screen = new QWidget;
        int later = 0;
        // Deletes the widget in the middle of its own dispatch. The dispatch has to notice this
        // before going on, as the second listener belongs to the same widget and must not run.
        EventDispatcher::of(screen)->listen<ProbeEvent>(ProbeEvent::RAN, screen, [&](const ProbeEvent&) { delete screen; });
        EventDispatcher::of(screen)->listen<ProbeEvent>(ProbeEvent::RAN, screen, [&](const ProbeEvent&) { ++later; });
        EventDispatcher::of(screen)->dispatch(ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(later, 0);
    }

    void aListenerMayOwnTheDispatcherItIsRemovedFrom_data()
    {
        QTest::addColumn<QString>("removal");
        // The row names double as the data, and the test branches on them. The last one is handled
        // by the final else.
        for (const char* r : {"contextDeleted", "groupRemoved", "idRemoved", "removedWhileDispatching"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    // The listener holds the only reference to the record whose own dispatcher it listens
    // on (a wait on a record made for one load): removing it frees the record, and so the
    // dispatcher, from inside that dispatcher's listener list.
    void aListenerMayOwnTheDispatcherItIsRemovedFrom()
    {
        QFETCH(QString, removal);
        QObject stays;
        auto* context = new QObject;
        int heard = 0, othersHeard = 0;
        // Watched without a share in its memory, so that a use after free shows.
        QPointer<EventDispatcher> watch;
        // A plain pointer that adds no ownership. It is valid until the removal below, after which
        // only watch may be consulted.
        EventDispatcher* record = nullptr;
        EventDispatcher::ListenerId id = 0;
        {
            auto held = std::make_shared<EventDispatcher>();
            record = held.get();
            watch = record;
            // Listeners of another context stand before and after the owning one, so the removal
            // hits the middle of the list and has neighbours on both sides.
            held->listen<ProbeEvent>(ProbeEvent::RAN, &stays, [&](const ProbeEvent&) { ++othersHeard; });
            // Copying held into the capture makes the dispatcher own itself through its listener.
            // Once the local pointer leaves scope this is the last reference, so dropping the
            // listener frees the dispatcher.
            id = held->listen<ProbeEvent>(ProbeEvent::RAN, context, [held, &heard](const ProbeEvent&) { ++heard; });
            held->listen<ProbeEvent>(ProbeEvent::RAN, &stays, [&](const ProbeEvent&) { ++othersHeard; });
            // Captures the plain pointer, since a shared one would keep the dispatcher alive after
            // the owning listener is gone. It performs the removal from inside a running dispatch.
            held->listen<ProbeEvent>(ProbeEvent::DONE, &stays,
                                     [record, context](const ProbeEvent&) { record->removeListeners(context); });
        }
        record->dispatch(ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(heard, 1);
        QCOMPARE(othersHeard, 2);
        QVERIFY(watch);

        if (removal == QLatin1String("contextDeleted")) {
            delete context;
            // Nulled so that the shared cleanup at the end deletes nothing in this case; the other
            // cases still have a context to delete.
            context = nullptr;
        } else if (removal == QLatin1String("groupRemoved")) {
            record->removeListeners(context);
        } else if (removal == QLatin1String("idRemoved")) {
            record->removeListener(id);
        } else {
            record->dispatch(ProbeEvent(ProbeEvent::DONE));
        }
        // In all four cases the dispatcher must be gone by the time the removing call has
        // returned, including the dispatch that triggered its own dispatcher's end.
        QVERIFY(!watch);
        delete context;
    }

    void freeingAListenerMayCallBackIntoItsDispatcher_data()
    {
        QTest::addColumn<bool>("dispatcherGoes");
        QTest::newRow("groupRemoved") << false;
        QTest::newRow("dispatcherDeleted") << true;
    }
    // A listener whose captures call back into the dispatcher as they are freed: the list is
    // whole again before they go, also while the dispatcher itself is going.
    void freeingAListenerMayCallBackIntoItsDispatcher()
    {
        QFETCH(bool, dispatcherGoes);
        auto* d = new EventDispatcher;
        QObject first, second, third;
        int secondHeard = 0, thirdHeard = 0;
        bool calledBack = false;
        {
            // Shared, so copies of the listener do not each trigger the call back: the destructor
            // runs once, when the last copy is freed. The surrounding scope drops the local
            // reference, leaving the listener as the holder.
            auto back = std::make_shared<CallsBack>();
            back->into = d;
            back->group = &second;
            back->reached = &calledBack;
            d->listen<ProbeEvent>(ProbeEvent::RAN, &first, [back](const ProbeEvent&) {});
        }
        d->listen<ProbeEvent>(ProbeEvent::RAN, &second, [&](const ProbeEvent&) { ++secondHeard; });
        d->listen<ProbeEvent>(ProbeEvent::RAN, &third, [&](const ProbeEvent&) { ++thirdHeard; });
        if (dispatcherGoes) {
            delete d;  // the listeners go inside the destructor, calling back into it
            QVERIFY(calledBack);
            return;
        }
        d->removeListeners(&first);
        QVERIFY(calledBack);
        // Of three listeners, the first was removed directly and the second by the call back from
        // the first one's captures, which leaves one.
        QCOMPARE(d->listenerCount(), 1);
        d->dispatch(ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(secondHeard, 0);
        // The third listener still being heard shows that the list works after the nested removal.
        QCOMPARE(thirdHeard, 1);
        delete d;
    }

    void bubblingWalksTheParentChain()
    {
        QWidget screen;
        auto* panel = new QWidget(&screen);
        auto* button = new QWidget(panel);
        QStringList heard;
        EventDispatcher::of(&screen)->listen<ProbeEvent>(ProbeEvent::RAN, &screen, [&](const ProbeEvent&) { heard << "screen"; });
        EventDispatcher::of(panel)->listen<ProbeEvent>(ProbeEvent::RAN, panel, [&](const ProbeEvent&) { heard << "panel"; });
        // Starts at the button, which has no listener, and climbs to the panel and then the
        // screen. The order heard follows the parent chain, not the registration order, in which
        // the screen came first.
        EventDispatcher::bubble(button, ProbeEvent(ProbeEvent::RAN));
        QCOMPARE(heard, (QStringList{"panel", "screen"}));

        heard.clear();
        EventDispatcher::of(panel)->listen<ProbeEvent>(ProbeEvent::DONE, panel, [&](const ProbeEvent& e) {
            heard << "panel";
            // Ends the climb after the panel, so the screen's listener for the same event does not
            // run.
            e.stopPropagation();
        });
        EventDispatcher::of(&screen)->listen<ProbeEvent>(ProbeEvent::DONE, &screen,
                                                         [&](const ProbeEvent&) { heard << "screen"; });
        EventDispatcher::bubble(button, ProbeEvent(ProbeEvent::DONE));
        QCOMPARE(heard, QStringList{"panel"});
    }

    void injectorMakesOneLazySingleton()
    {
        Injector in;
        in.singleton<Counter>();
        // Mapping alone creates nothing; the first get() makes the object.
        QVERIFY(!in.isMade<Counter>());
        Counter& first = in.get<Counter>();
        QVERIFY(in.isMade<Counter>());
        first.value = 5;
        QCOMPARE(&in.get<Counter>(), &first);  // the same object each time
        QCOMPARE(in.get<Counter>().value, 5);
        // A type that was not mapped raises an exception instead of being made on demand.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, in.get<QString>());
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its generated moc source has to be
// included after the class definition for the slots to be found and linked.
LINTRA_TEST_MAIN(TestFramework)
#include "TestFramework.moc"
