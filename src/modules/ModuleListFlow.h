#pragma once

#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "modules/HeldList.h"
#include "modules/ModuleLoad.h"
#include "modules/PagedListPanel.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QObject>
#include <QVariantMap>

#include <functional>

// What a content module's list mediator does with its list panel, the same in every module:
// - open(): holding no list, the busy indicator and the first page; holding one, the held
//   list at once, then the items changed since its first (newest) one (or the time the
//   module's updateSince gives);
// - the end of the list (the panel's GET_LIST): the busy indicator and that page;
// - every ending of a page or update fills the panel from the held list (GET_LIST_COMPLETE,
//   GET_LIST_UPDATE_COMPLETE as an update); a failed one shows its text in a popup and the
//   held list as it stands, and a failed later page is asked again at the next end of the list.
// E is the module's list event: the types GET_LIST, GET_LIST_UPDATE, GET_LIST_COMPLETE,
// GET_LIST_FAILED and GET_LIST_UPDATE_COMPLETE, and the fields searchVars and message.
// Its listeners are bound to the mediator, and go with it.
template <class E, class T>
class ModuleListFlow {
public:
    struct Setup {
        // The module's list event of a type with the request's fields (the module adds what
        // its requests carry besides, such as the class).
        std::function<E(const QString& type, const QVariantMap& vars)> make;
        // Fields of the first page besides its offset and limit.
        QVariantMap firstPageVars;
        // Before each fill: the panel takes what it shows by (the teacher, the class).
        std::function<void()> beforeFill;
        // Before the first page is asked.
        std::function<void()> beforeFirstPage;
        // The time the update asks for changes since; unset: the first (newest) held item's.
        std::function<QString()> updateSince;
        // Whether an ending belongs to what the panel shows now; one that does not (a load of
        // the class selected before a switch) is left alone. None: every ending does.
        std::function<bool(const E&)> current;
    };

    // `current` for a module whose loads are dropped after a class switch: an ending belongs
    // to the panel when its load was for the class selected now (or names no class).
    static std::function<bool(const E&)> ofSelectedClass(Injector& injector)
    {
        return [&injector](const E& e) {
            const QVariant loaded = e.searchVars.value(QStringLiteral("classId"));
            return !loaded.isValid() || loaded.toInt() == ModuleLoad::selectedClassId(injector);
        };
    }

    ModuleListFlow(QObject* mediator, EventBus& bus, PagedListPanel<T>& panel, HeldList<T>& held, Setup setup)
        : context_(mediator), bus_(bus), panel_(panel), held_(held), setup_(std::move(setup))
    {
        EventDispatcher::of(&panel_)->template listen<E>(E::GET_LIST, context_, [this](const E& e) {
            panel_.parentView()->showSpinner();
            bus_.dispatch(setup_.make(E::GET_LIST, e.searchVars));
        });
        bus_.template listen<E>(E::GET_LIST_COMPLETE, context_, [this](const E& e) {
            if (isCurrent(e))
                fill(false);
        });
        bus_.template listen<E>(E::GET_LIST_UPDATE_COMPLETE, context_, [this](const E& e) {
            if (isCurrent(e))
                fill(true);
        });
        bus_.template listen<E>(E::GET_LIST_FAILED, context_, [this](const E& e) {
            if (!isCurrent(e))
                return;
            if (e.searchVars.value(QStringLiteral("offset")).toInt() > 0)
                panel_.pageFailed();
            bus_.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
            fill(false);
        });
    }

    void open()
    {
        if (held_.items.isEmpty()) {
            firstPage();
            return;
        }
        fill(false);
        const QString since = setup_.updateSince ? setup_.updateSince() : held_.items.constFirst().lastUpdated;
        bus_.dispatch(setup_.make(E::GET_LIST_UPDATE, {{QStringLiteral("lastUpdate"), since}}));
    }

    void firstPage()
    {
        panel_.parentView()->showSpinner();
        if (setup_.beforeFirstPage)
            setup_.beforeFirstPage();
        bus_.dispatch(setup_.make(E::GET_LIST, firstPageVars(panel_.pageSize(), setup_.firstPageVars)));
    }

    void fill(bool isUpdate)
    {
        if (setup_.beforeFill)
            setup_.beforeFill();
        panel_.show(isUpdate, held_.total, held_.lastPageSize);
    }

    // The fields of a list's first page.
    static QVariantMap firstPageVars(int limit, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("offset"), 0);
        extra.insert(QStringLiteral("limit"), limit);
        return extra;
    }

private:
    bool isCurrent(const E& e) const { return !setup_.current || setup_.current(e); }

    QObject* context_;
    EventBus& bus_;
    PagedListPanel<T>& panel_;
    HeldList<T>& held_;
    Setup setup_;
};
