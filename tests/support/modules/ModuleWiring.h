#pragma once

// The driver of a content module's tests, one for every module: the class tests' wiring
// (server, context, fakes, databases) with the inbox model, the module entered as the app
// enters it, a teacher and a selected class; the module's loads run on the bus to their one
// ending; and, for the screen tests, the module's screen on a navigator above a home view.
// Header only: it needs the libraries of the module that includes it (the classes' at least),
// which the support library does not link.

#include "classes/ClassTestSupport.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "inbox/InboxModel.h"
#include "inbox/ModelCleaners.h"
#include "modules/ContentModule.h"
#include "push/ModuleOpeners.h"
#include "support/EndsOnce.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QList>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace moduletest {

// What a module's tests fix once: its inbox code and home tile, and the tables every test
// starts with empty.
struct ModuleSetup {
    QString inboxCode;
    QString inboxType;
    QStringList tables;
};

// Event: the module's one event class (its GET_LIST and GET_LIST_UPDATE with their endings);
// Model: the module's model, whose `list` holds the items.
template <class Event, class Model>
struct ModuleWiring : classtest::Wiring {
    using EventType = Event;

    // The main screen's navigator as the module's wiring sees it (null until a screen test
    // makes one).
    ViewNavigator* navigator = nullptr;

    // `wire` enters the module into the context (wireModule, and what else the tests need);
    // then two classes (the
    // selected one `classId`), a teacher of the id and role, the inbox and empty tables.
    bool startModule(const ModuleSetup& setup, const std::function<void()>& wire, int classId, int teacherId, int roleId)
    {
        if (!Wiring::start())
            return false;
        setup_ = setup;
        injector().template singleton<InboxModel>();
        wire();
        classes().init(QJsonArray{classtest::classObject(classId, "Class A"), classtest::classObject(7, "Class B")});
        classes().changeCurrentClass(classId);
        auto t = std::make_shared<Teacher>();
        t->id = teacherId;
        t->roleId = roleId;
        teachers().teacher = t;
        inbox().init(setup.inboxCode, false, false, false, false);
        for (const QString& table : setup.tables)
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM %1").arg(table));
        return true;
    }

    // Enters the module as the app does (its cleaners and openers into their tables), on this
    // wiring's navigator.
    void wireModule(ContentModule& module)
    {
        injector().template singleton<ModelCleaners>();
        injector().template singleton<ModuleOpeners>();
        ModuleHost host{context.commands(), context.mediators(), injector(), [this] { return navigator; }, {}};
        module.wire(host);
    }

    Model& model() { return injector().template get<Model>(); }
    InboxModel& inbox() { return injector().template get<InboxModel>(); }
    int tileCount() { return inbox().getInbox(setup_.inboxType) ? inbox().getInbox(setup_.inboxType)->unread : -1; }

    // Raises the event on the bus and waits for its one ending; the ending's type, or
    // "not one ending: ..." when there was none, more than one, or an indicator was left up.
    QString run(const Event& event, const QStringList& done, const QStringList& failed, QString* message = nullptr)
    {
        EndsOnce<Event> ends(bus(), done, failed);
        ends.indicators(presenter);
        bus().dispatch(event);
        if (!ends.wait(20000))
            return QStringLiteral("not one ending: ") + ends.why();
        if (message)
            *message = ends.ending().message;
        return ends.ending().type();
    }
    QString loadPage(int offset = 0, QString* message = nullptr)
    {
        return run(Event(Event::GET_LIST, std::nullopt, {{"offset", offset}, {"limit", 20}}), {Event::GET_LIST_COMPLETE},
                   {Event::GET_LIST_FAILED}, message);
    }
    QString loadUpdate(const QString& lastUpdate, QString* message = nullptr)
    {
        return run(Event(Event::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", lastUpdate}}), {Event::GET_LIST_UPDATE_COMPLETE},
                   {Event::GET_LIST_UPDATE_FAILED}, message);
    }
    QList<int> heldIds()
    {
        QList<int> ids;
        for (const auto& item : model().list.items)
            ids << item.id;
        return ids;
    }

private:
    ModuleSetup setup_;
};

// The module's screen on a navigator above a home view, with the module's mediators. Base is
// the module's ModuleWiring (or a struct made from one).
template <class Base>
struct ScreenWiring : Base {
    using Event = typename Base::EventType;
    std::unique_ptr<ViewNavigator> nav;
    View* home = nullptr;

    // `startBase` starts the module's wiring; then the navigator, shown.
    bool startScreen(const std::function<bool()>& startBase)
    {
        ScreenManager::init(960, 640, 960, 640);
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        if (!startBase())
            return false;
        nav = std::make_unique<ViewNavigator>(this->context.mediators());
        this->navigator = nav.get();
        nav->resize(640, 960);
        home = new View;
        nav->setFirstView(home);
        nav->show();
        return true;
    }
    ~ScreenWiring()
    {
        this->navigator = nullptr;
        nav.reset();
    }

    // Waits for one event of the types on the bus after `act`; its type, or why not.
    QString after(const std::function<void()>& act, const QStringList& types)
    {
        EndsOnce<Event> ends(this->bus(), types, {});
        act();
        if (!ends.wait(20000))
            return ends.why();
        QCoreApplication::processEvents();
        return ends.ending().type();
    }
    // Pushes the screen `make` builds and waits for the first page's ending.
    QString openScreen(const std::function<View*()>& make)
    {
        return after([&] { nav->pushView(make()); }, {Event::GET_LIST_COMPLETE, Event::GET_LIST_FAILED});
    }
    // The ids of a paged list panel's rows, in their order.
    template <class Panel>
    static QList<int> idsOf(const Panel* list)
    {
        QList<int> ids;
        for (int i = 0; list && i < list->rowCount(); ++i)
            ids << list->recordAt(i).id;
        return ids;
    }
    // A tap on a paged list panel's row, scrolled into view first.
    template <class Panel>
    static void tap(Panel* list, int index)
    {
        QVERIFY(list);
        list->rowList()->scrollToIndex(index);
        QWidget* row = list->rowList()->rowWidgetAt(index);
        QVERIFY(row);
        QTest::mouseClick(list->rowList()->viewport(), Qt::LeftButton, {}, row->geometry().center());
    }
};

}  // namespace moduletest
