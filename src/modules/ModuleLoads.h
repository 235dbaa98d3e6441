#pragma once

#include "core/config/AppConfig.h"
#include "core/net/FormFields.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "modules/ModuleLoad.h"
#include "modules/ModuleModel.h"

#include <QJsonObject>
#include <QSet>

#include <optional>
#include <type_traits>

// The loads of a content module, made from its declaration M:
//     struct NewsDeclaration : ModuleDeclaration<News, NewsModel, NewsEvent> {  // the usings, traits()
//                                                                          // from the model, defaults
//         using Defaults = ModuleDefaults<ModuleHook::ClassOf, ...>;    // the defaults it keeps
//         static const ModuleTraits<News>& traits();
//         static int classOf(const Event& asked, Injector&);            // the class loaded
//         static void addFields(FormFields&, const Event& asked, Injector&);  // further request fields
//         static Event ended(const Event& asked, const QString& type, const QString& message, int classId,
//                            const FormFields& sent);                   // an ending (message empty: done)
//         // Details only:
//         static inline const QString& DETAILS_DONE, & DETAILS_FAILED;  // its endings (names of the event's)
//         static Record detailsAsked(const Event& asked, Model&);      // the item asked for
//         static bool opensNamed(const Event& asked);                  // the event names the item
//         static void addDetailsFields(FormFields&, const Event& asked, Injector&);
//         static std::optional<Record> details(const QJsonObject& reply, const Record& asked);
//         static Event detailsEnded(const Event& asked, const QString& type, const QString& message,
//                                   const Record& askedItem, const Record& item);  // item: as stored
//     };
// The event class names its endings GET_LIST_COMPLETE / GET_LIST_FAILED and
// GET_LIST_UPDATE_COMPLETE / GET_LIST_UPDATE_FAILED.

enum class ListKind { Page, Update };

// The hooks ModuleDeclaration answers by default. A declaration names in its `Defaults` the
// ones it leaves to the base and defines each other one itself; the loads refuse to build
// otherwise, so a misspelt hook (`addFeilds`) is an error, not a silent fall back to the
// default.
enum class ModuleHook { Traits, ClassOf, AddFields, TakeReply, AddDetailsFields, OpensNamed };

template <ModuleHook... H>
struct ModuleDefaults {
    static constexpr bool takes(ModuleHook hook) { return ((hook == H) || ...); }
};

// What most modules declare alike; a module's M derives from it and declares in its own name
// only what differs (a static of M hides the one here), and names the rest in
//     using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ...>;
// Each default takes a last, defaulted BaseHook, so that its type tells it from a hook of the
// declaration's own without naming (and so making) its body.
template <class R, class ModelT, class EventT>
struct ModuleDeclaration {
    struct BaseHook {};
    using Record = R;
    using Model = ModelT;
    using Event = EventT;
    static const ModuleTraits<R>& traits(BaseHook = {}) { return ModelT::moduleTraits(); }
    static int classOf(const EventT&, Injector& injector, BaseHook = {}) { return ModuleLoad::selectedClassId(injector); }
    static void addFields(FormFields&, const EventT&, Injector&, BaseHook = {}) {}
    static void addDetailsFields(FormFields&, const EventT&, Injector&, BaseHook = {}) {}
    static bool opensNamed(const EventT&, BaseHook = {}) { return false; }
    // Inside a list load's transaction: what the module keeps of the reply besides its rows.
    static void takeReply(ModelT&, const QJsonObject&, BaseHook = {}) {}
};

// Whether M defines `hook` itself rather than inheriting the base's.
template <class M>
constexpr bool definesHook(ModuleHook hook)
{
    using Base = ModuleDeclaration<typename M::Record, typename M::Model, typename M::Event>;
    switch (hook) {
    case ModuleHook::Traits:
        return !std::is_same_v<decltype(&M::traits), decltype(&Base::traits)>;
    case ModuleHook::ClassOf:
        return !std::is_same_v<decltype(&M::classOf), decltype(&Base::classOf)>;
    case ModuleHook::AddFields:
        return !std::is_same_v<decltype(&M::addFields), decltype(&Base::addFields)>;
    case ModuleHook::TakeReply:
        return !std::is_same_v<decltype(&M::takeReply), decltype(&Base::takeReply)>;
    case ModuleHook::AddDetailsFields:
        return !std::is_same_v<decltype(&M::addDetailsFields), decltype(&Base::addDetailsFields)>;
    case ModuleHook::OpensNamed:
        return !std::is_same_v<decltype(&M::opensNamed), decltype(&Base::opensNamed)>;
    }
    return false;
}
// Whether M defines `hook` or names it in its Defaults: exactly one of the two.
template <class M>
constexpr bool hookDeclared(ModuleHook hook)
{
    return definesHook<M>(hook) != M::Defaults::takes(hook);
}

// A page of the list (offset and limit from the asking event, the page size by default; a
// whole-list module sends neither) or the items changed since the asking event's lastUpdate.
// Each ends once on the bus with the event class's completion or failure.
template <class M, ListKind Kind>
class ModuleListLoadOf : public ModuleListLoad {
    static_assert(hookDeclared<M>(ModuleHook::Traits),
                  "traits: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::ClassOf),
                  "classOf: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::AddFields),
                  "addFields: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::TakeReply),
                  "takeReply: the declaration defines it or names it in its Defaults, not both (misspelt?)");

public:
    using Event = typename M::Event;
    using Model = typename M::Model;

    ModuleListLoadOf(const Event& asked, Injector& injector)
        : ModuleListLoad(injector, M::traits().inboxType,
                         Kind == ListKind::Page ? M::traits().logName + QStringLiteral(".list")
                                                : M::traits().logName + QStringLiteral(".update"),
                         M::traits().listKey, M::traits().idsKey, M::traits().itemIdKey, M::traits().loadCounts(),
                         M::traits().emptyListPrunes && prunes()),
          model_(injector.get<Model>()), asked_(asked), classId_(M::classOf(asked, injector))
    {
        const ModuleTraits<typename M::Record>& t = M::traits();
        if (Kind == ListKind::Page) {
            sent_.set(QStringLiteral("action"), t.listAction);
            if (t.pageSize > 0) {
                sent_.set(QStringLiteral("offset"), asked.searchVars.value(QStringLiteral("offset")).toInt());
                sent_.set(QStringLiteral("limit"), asked.searchVars.value(QStringLiteral("limit"), t.pageSize).toInt());
            }
        } else {
            sent_.set(QStringLiteral("action"), t.updateAction);
            sent_.set(QStringLiteral("lastupdate"), asked.searchVars.value(QStringLiteral("lastUpdate")).toString());
        }
        sent_.set(QStringLiteral("classId"), classId_);
        M::addFields(sent_, asked, injector);
        if (Kind == ListKind::Update && !t.updateNamesIds)
            setIdsListed(false);
    }

    void execute() override { send(sent_, Kind == ListKind::Page ? M::traits().retryList : M::traits().retryUpdate); }

protected:
    static bool prunes()
    {
        return M::traits().prune != PrunePolicy::None && (Kind == ListKind::Page || M::traits().updatePrunes);
    }

    void onAPIResult(const QJsonObject& reply) override
    {
        if (M::traits().dropsAfterClassSwitch && ModuleLoad::selectedClassId(injector()) != classId_) {
            LogManager::log(logName_ + QStringLiteral(": the reply came after a class switch, not used"));
            fail(AppConfig::sys(msgkey::sys::Text11));
            return;
        }
        ModuleListLoad::onAPIResult(reply);
    }

    void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId) override
    {
        model_.writePage(page, ids, classId, prunes() && idsComplete(), this,
                         [this](std::function<void()> action) { afterCommit(std::move(action)); });
    }
    void readPage(const QJsonArray& page, int classId, std::function<void(bool)> merged) override
    {
        QList<qint64> ids = pageIds();
        if (M::traits().readsHeld) {
            QSet<qint64> listed(ids.cbegin(), ids.cend());
            for (const auto& held : model_.list.items)
                if (!listed.contains(held.id)) {
                    listed.insert(held.id);
                    ids.append(held.id);
                }
        }
        model_.readPage(ids, classId, this, std::move(merged));
    }
    std::function<void()> snapshot() override { return model_.snapshot(); }
    void takeReply(const QJsonObject& reply) override { M::takeReply(model_, reply); }
    void takeTotal(int total) override { model_.list.total = total; }
    // An update is no page: the paging rule keeps what the last page said.
    void takePageSize(int size) override
    {
        if (Kind == ListKind::Page)
            model_.takePageSize(size);
    }
    int classId() const override { return classId_; }
    void onUnreadCount(int count) override { model_.inboxUnread = count; }
    void onLoaded() override
    {
        dispatch(M::ended(asked_, Kind == ListKind::Page ? Event::GET_LIST_COMPLETE : Event::GET_LIST_UPDATE_COMPLETE, QString(),
                          classId_, sent_));
    }
    void onLoadFailed(const QString& message) override
    {
        dispatch(M::ended(asked_, Kind == ListKind::Page ? Event::GET_LIST_FAILED : Event::GET_LIST_UPDATE_FAILED, message,
                          classId_, sent_));
    }

    Model& model_;
    const Event asked_;
    const int classId_;
    FormFields sent_;
};

// One item's details (M::traits().detailsAction, its id under detailsIdField): an item the
// event names (M::opensNamed) becomes the open one here, so the command is its one writer; the
// reply's record is stored with the item marked read, the held copy replaced and the open item
// only while it is still this one; the class's unread count reaches the home tile. Ends once
// with M::DETAILS_DONE or M::DETAILS_FAILED, the model as it was on a failure.
template <class M>
class ModuleDetailsLoad : public ModuleLoad {
    static_assert(hookDeclared<M>(ModuleHook::Traits),
                  "traits: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::ClassOf),
                  "classOf: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::AddDetailsFields),
                  "addDetailsFields: the declaration defines it or names it in its Defaults, not both (misspelt?)");
    static_assert(hookDeclared<M>(ModuleHook::OpensNamed),
                  "opensNamed: the declaration defines it or names it in its Defaults, not both (misspelt?)");

public:
    using Event = typename M::Event;
    using Model = typename M::Model;
    using Record = typename M::Record;

    ModuleDetailsLoad(const Event& asked, Injector& injector)
        : ModuleLoad(injector, M::traits().inboxType, M::traits().logName + QStringLiteral(".details"), M::traits().loadCounts()),
          model_(injector.get<Model>()), asked_(asked), askedItem_(M::detailsAsked(asked, model_)), item_(askedItem_),
          classId_(M::classOf(asked, injector))
    {
    }

    void execute() override
    {
        if (M::opensNamed(asked_))
            model_.open(item_);
        FormFields vars;
        vars.set(QStringLiteral("action"), M::traits().detailsAction);
        vars.set(M::traits().detailsIdField, item_.id);
        M::addDetailsFields(vars, asked_, injector());
        send(vars, M::traits().retryDetails);
    }

protected:
    // The details are parsed into the record on a reply reader, from a copy of the item asked.
    ReplyReader replyReader() override
    {
        return [asked = item_](const QJsonObject& reply) -> std::any {
            if (resultOf(reply) != SUCCESS)
                return {};
            return M::details(reply, asked);
        };
    }
    void onAPIResult(const QJsonObject& reply) override
    {
        if (!accepted(reply))
            return;
        const auto* read = std::any_cast<std::optional<Record>>(&readOfReply());
        const std::optional<Record> fresh = read ? *read : M::details(reply, item_);
        if (!fresh) {
            malformed(QStringLiteral("the reply holds no usable details"));
            return;
        }
        Store s;
        s.classId = classId_;
        s.restore = [this, undo = model_.snapshot(), before = model_.selected(), item = item_, id = fresh->id] {
            undo();
            model_.putBackOpen(id, before);
            item_ = item;
        };
        s.writes = [this, record = *fresh] {
            item_ = record;
            model_.applyDetails(record, classId_);
            model_.markRead(record.id, classId_);
        };
        store(std::move(s));
    }
    void onUnreadCount(int count) override { model_.inboxUnread = count; }
    void onLoaded() override { dispatch(M::detailsEnded(asked_, M::DETAILS_DONE, QString(), askedItem_, item_)); }
    void onLoadFailed(const QString& message) override
    {
        dispatch(M::detailsEnded(asked_, M::DETAILS_FAILED, message, askedItem_, item_));
    }

    Model& model_;
    const Event asked_;
    const Record askedItem_;
    Record item_;  // the reply's record once stored
    const int classId_;
};

// A module's list loads made from its declaration M, entered at its event class's GET_LIST
// (a page) and GET_LIST_UPDATE (an update).
template <class M>
void mapListLoads(CommandMap& commands)
{
    using E = typename M::Event;
    commands.map<E, ModuleListLoadOf<M, ListKind::Page>>(E::GET_LIST);
    commands.map<E, ModuleListLoadOf<M, ListKind::Update>>(E::GET_LIST_UPDATE);
}

// The list loads, and the details load at `detailsType`.
template <class M>
void mapModuleLoads(CommandMap& commands, const QString& detailsType)
{
    mapListLoads<M>(commands);
    commands.map<typename M::Event, ModuleDetailsLoad<M>>(detailsType);
}
