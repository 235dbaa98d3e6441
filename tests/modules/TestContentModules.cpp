// The content-module interface: a module registered once is wired once with the app's host,
// and the main screen gets the hand-off of each module with jobs, whose save endings reach it
// (either way) and no other module's.

#include "framework/AppContext.h"
#include "framework/Event.h"
#include "framework/Mediator.h"
#include "modules/ContentModule.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/View.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"

#include <QtTest>

namespace {
// A module's event class and its save endings; another class using the same type names.
struct SaveEvent : Event {
    using Event::Event;
    static inline const QString DONE = QStringLiteral("saveDone"), FAILED = QStringLiteral("saveFailed");
};
struct OtherEvent : Event {
    using Event::Event;
};

// A model that counts how often it was emptied, and a tile's screen.
struct CountedModel {
    static inline int cleaned = 0;
    void clean() { ++cleaned; }
};
struct TileScreen : View {};

struct PanelA : QWidget {};
struct PanelB : QWidget {};

struct NoHandOff : UploadHandOff {
    void save(const BackgroundProcessPtr&, Finished) override {}
};
struct OwnedHandOff : QObject, NoHandOff {
    using QObject::QObject;
};

struct FakeModule : ContentModule {
    QString queue;                                           // empty: no jobs
    QList<QPair<UploadDriver*, QObject*>>* joins = nullptr;  // joins the driver as well: with which, owned where
    int* wired = nullptr;
    QList<QObject*>* owners = nullptr;
    ViewNavigator* seenNavigator = reinterpret_cast<ViewNavigator*>(1);

    void wire(ModuleHost& host) override
    {
        ++*wired;
        seenNavigator = host.navigator ? host.navigator() : nullptr;
    }
    std::optional<ModuleJobs> jobs() const override
    {
        if (queue.isEmpty())
            return std::nullopt;
        QList<QObject*>* seen = owners;
        ModuleJobs jobs = ModuleJobs::of<SaveEvent>(queue, SaveEvent::DONE, SaveEvent::FAILED, [seen](const HandOffHost& host) {
            *seen << host.owner;
            return new OwnedHandOff(host.owner);
        });
        if (QList<QPair<UploadDriver*, QObject*>>* seenJoins = joins)
            jobs.joinDriver = [seenJoins](UploadDriver& driver, const HandOffHost& host) {
                *seenJoins << qMakePair(&driver, host.owner);
            };
        return jobs;
    }
};
}  // namespace

class TestContentModules : public QObject {
    Q_OBJECT

private slots:
    void modulesAreWiredOnceAndHandOffTheirJobs()
    {
        AppContext context;
        int wiredA = 0;
        int wiredB = 0;
        QList<QObject*> owners;
        ContentModules modules;
        ModuleHost host{context.commands(), context.mediators(), context.injector(), [] { return nullptr; }, {}};
        auto a = std::make_unique<FakeModule>();
        a->queue = QStringLiteral("a");
        QList<QPair<UploadDriver*, QObject*>> joins;
        a->joins = &joins;
        a->wired = &wiredA;
        a->owners = &owners;
        auto b = std::make_unique<FakeModule>();  // saves nothing through the queues
        b->wired = &wiredB;
        b->owners = &owners;
        const FakeModule* seenA = a.get();
        modules.add(std::move(a), host);
        modules.add(std::move(b), host);
        QCOMPARE(wiredA, 1);
        QCOMPARE(wiredB, 1);
        QCOMPARE(seenA->seenNavigator, nullptr);
        QCOMPARE(modules.all().size(), std::size_t(2));

        BackgroundProcessModel queues;
        UploadStore store;
        QObject owner;
        UploadDriver driver(context.bus(), queues, store);
        int arrived = 0;
        modules.handOffJobs(driver, {context.injector(), {}, {}, &owner}, context.bus(), [&] { ++arrived; });
        // One hand-off, for the module with jobs, owned where the main screen said.
        QCOMPARE(owners, QList<QObject*>{&owner});
        QCOMPARE(owner.findChildren<OwnedHandOff*>().size(), 1);
        // What the module joins to the driver is joined once, to that driver, owned there too.
        QCOMPARE(joins, (QList<QPair<UploadDriver*, QObject*>>{qMakePair(&driver, &owner)}));

        context.bus().dispatch(SaveEvent(SaveEvent::DONE));
        context.bus().dispatch(SaveEvent(SaveEvent::FAILED));
        context.bus().dispatch(OtherEvent(SaveEvent::DONE));  // another event class's type of that name
        QCOMPARE(arrived, 2);
    }

    // A module's model is one singleton that cleaning empties once it was made, and cleaning
    // alone never makes it; an app without cleaners still gets the model.
    void modelAndCleaner()
    {
        CountedModel::cleaned = 0;
        Injector injector;
        injector.singleton<ModelCleaners>();
        addModel<CountedModel>(injector, ModelCleaners::NEWS);
        QVERIFY(injector.get<ModelCleaners>().has(ModelCleaners::NEWS));
        injector.get<ModelCleaners>().run();
        QVERIFY(!injector.isMade<CountedModel>());
        QCOMPARE(CountedModel::cleaned, 0);
        CountedModel* model = &injector.get<CountedModel>();
        QCOMPARE(&injector.get<CountedModel>(), model);
        injector.get<ModelCleaners>().run();
        QCOMPARE(CountedModel::cleaned, 1);

        Injector bare;
        addModel<CountedModel>(bare, ModelCleaners::NEWS);
        QVERIFY(bare.has<CountedModel>());
        QVERIFY(!bare.has<ModelCleaners>());
    }

    // The tile's screen is entered under its tile; a host that takes no screens is left alone.
    void tileScreen()
    {
        AppContext context;
        QString tile;
        std::function<View*()> make;
        ModuleHost host{
            context.commands(), context.mediators(), context.injector(), {}, [&](const QString& t, std::function<View*()> m) {
                tile = t;
                make = std::move(m);
            }};
        addTileScreen<TileScreen>(host, QStringLiteral("tile"));
        QCOMPARE(tile, QStringLiteral("tile"));
        QVERIFY(make);
        std::unique_ptr<View> made(make());
        QVERIFY(dynamic_cast<TileScreen*>(made.get()));
        ModuleHost none{context.commands(), context.mediators(), context.injector(), {}, {}};
        addTileScreen<TileScreen>(none, QStringLiteral("other"));  // nothing to call: no crash
        QCOMPARE(tile, QStringLiteral("tile"));
    }

    // A module's mediator table maps each view class to its mediator.
    void mediatorTable()
    {
        AppContext context;
        mapMediators<PanelA, Mediator, PanelB, Mediator>(context.mediators());
        QVERIFY(context.mediators().hasMapping<PanelA>());
        QVERIFY(context.mediators().hasMapping<PanelB>());
        QCOMPARE(context.mediators().mappingCount(), 2);
    }
};

LINTRA_TEST_MAIN(TestContentModules)
#include "TestContentModules.moc"
