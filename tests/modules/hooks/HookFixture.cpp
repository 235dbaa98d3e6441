// A declaration that defines every hook of the module base itself, made into its loads. As it
// stands it builds (it is part of the build); check.cmake compiles it again with HOOK_CASE set,
// each case one fault a declaration can hold, and expects the build to refuse it.

#include "modules/FakeRecord.h"

#ifndef HOOK_CASE
#define HOOK_CASE 0
#endif

// Each case misspells one hook (as a declaration might), or contradicts its Defaults.
#if HOOK_CASE == 1
#define TRAITS trait
#else
#define TRAITS traits
#endif
#if HOOK_CASE == 2
#define CLASS_OF classof
#else
#define CLASS_OF classOf
#endif
#if HOOK_CASE == 3
#define ADD_FIELDS addFeilds
#else
#define ADD_FIELDS addFields
#endif
#if HOOK_CASE == 4
#define TAKE_REPLY takeReplies
#else
#define TAKE_REPLY takeReply
#endif
#if HOOK_CASE == 5
#define ADD_DETAILS_FIELDS addDetailFields
#else
#define ADD_DETAILS_FIELDS addDetailsFields
#endif
#if HOOK_CASE == 6
#define OPENS_NAMED openNamed
#else
#define OPENS_NAMED opensNamed
#endif

struct Declaration : ModuleDeclaration<fake::Record, fake::Model, fake::Event> {
#if HOOK_CASE == 7
    // addFields defined and also left to the base.
    using Defaults = ModuleDefaults<ModuleHook::AddFields>;
#elif HOOK_CASE != 8  // 8: no Defaults at all
    using Defaults = ModuleDefaults<>;
#endif
    static inline const QString& DETAILS_DONE = Event::GET_DETAILS_DONE;
    static inline const QString& DETAILS_FAILED = Event::GET_DETAILS_FAILED;

    static const ModuleTraits<Record>& TRAITS() { return fake::traits(); }
    static int CLASS_OF(const Event&, Injector&) { return 1; }
    static void ADD_FIELDS(FormFields&, const Event&, Injector&) {}
    static void TAKE_REPLY(Model&, const QJsonObject&) {}
    static void ADD_DETAILS_FIELDS(FormFields&, const Event&, Injector&) {}
    static bool OPENS_NAMED(const Event&) { return true; }

    static Event ended(const Event& asked, const QString& type, const QString&, int, const FormFields&)
    {
        return Event(type, std::nullopt, asked.searchVars);
    }
    static Record detailsAsked(const Event&, Model&) { return Record(); }
    static std::optional<Record> details(const QJsonObject&, const Record& asked) { return asked; }
    static Event detailsEnded(const Event&, const QString& type, const QString&, const Record& asked, const Record&)
    {
        return Event(type, asked);
    }
};

// The loads are made, as mapModuleLoads makes them (sizeof instantiates each).
// NOLINTBEGIN(bugprone-sizeof-expression)
static_assert(sizeof(ModuleListLoadOf<Declaration, ListKind::Page>) > 0);
static_assert(sizeof(ModuleListLoadOf<Declaration, ListKind::Update>) > 0);
static_assert(sizeof(ModuleDetailsLoad<Declaration>) > 0);
// NOLINTEND(bugprone-sizeof-expression)
