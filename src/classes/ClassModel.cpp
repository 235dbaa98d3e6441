/*
 * Keeps the class list, the selected class and the rosters, and writes them to their tables. Work
 * is split in two: readClasses and readRoster make records and rows without touching a model, then
 * init and initClassList swap them in and save the rows. Replaced records are let go in slices
 * rather than all at once. checkUnread gathers one report from each class into a single bus event.
 */
#include "classes/ClassModel.h"

#include "classes/ClassEvent.h"
#include "core/net/ReplyFields.h"
#include "core/util/LetGo.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <algorithm>
#include <utility>

ClassModel::ClassModel(Injector& injector) : bus_(injector.get<EventBus>()) {}
ClassModel::~ClassModel() = default;

ClassModel::ClassesRead ClassModel::readClasses(const QJsonArray& list)
{
    ClassesRead read;
    read.classes.reserve(list.size());
    for (const QJsonObject& o : ReplyFields::entriesWithIds(list, {QStringLiteral("id")}, QStringLiteral("ClassModel.init"))) {
        auto c = std::make_shared<TeacherClass>();
        if (c->parse(o))
            read.classes.append(c);
    }
    // Made from the accepted classes only, so table and list hold the same entries.
    read.rows = ClassDbManager::rowsOf(read.classes);
    return read;
}

// children is optional: unset means no roster was loaded, set but empty means a class without
// children. After this call it is set.
void ClassModel::replaceRoster(TeacherClass& target, const ChildList& roster)
{
    // The roster it replaces may hold thousands of children, which belong to this thread:
    // they go a slice at a time.
    if (target.children)
        LetGo::inSlices(std::exchange(*target.children, {}));
    target.children = roster;
}

void ClassModel::init(ClassesRead read, bool keepSelection)
{
    // So may the classes it replaces (with their rosters). Until they go, a count still under
    // way on one of them must not reach this model's round of counts.
    TeacherClassList old = std::exchange(classes, std::move(read.classes));
    for (const TeacherClassPtr& c : std::as_const(old))
        if (c)
            c->removeListeners(this);
    LetGo::inSlices(std::move(old));
    // Only the selection is conditional; list and table are replaced in either case.
    if (!classes.isEmpty() && !keepSelection)
        selectedClass = classes.first();
    classDb_.saveRows(std::move(read.rows));
}

ClassModel::RosterRead ClassModel::readRoster(const QJsonArray& childList, bool stored)
{
    RosterRead read;
    read.children.reserve(childList.size());
    for (const QJsonObject& o :
         ReplyFields::entriesWithIds(childList, {QStringLiteral("childId")}, QStringLiteral("ClassModel.initClassList"))) {
        ChildPtr c = Child::fromRosterItem(o);
        if (!c)
            continue;
        // Filled in before the rows are made, so that record and table hold the same picture text.
        if (stored && c->img.isEmpty())
            c->img = Child::defaultAvatar();
        read.children.append(c);
    }
    // A read made without `stored` has no rows; given to initClassList it would leave the child
    // table empty.
    if (stored)
        read.rows = ChildDbManager::rowsOf(read.children);
    return read;
}

void ClassModel::initClassList(RosterRead read, TeacherClassPtr target)
{
    if (!target)
        target = selectedClass;
    // With neither a target nor a selection, the table is left alone as well.
    if (!target)
        return;
    replaceRoster(*target, read.children);
    childDb_.saveRows(std::move(read.rows));
}

std::optional<QJsonArray> ClassModel::usableClassList(const QJsonObject& container)
{
    const auto list = ReplyFields::usableList(container, QStringLiteral("classInfo"), {QStringLiteral("id")},
                                              QStringLiteral("ClassModel.classInfo"));
    return list && !list->isEmpty() ? list : std::nullopt;
}

TeacherClassList ClassModel::remainingClasses() const
{
    TeacherClassList rest;
    // Compares ids, not pointers: after init with keepSelection the selected record may be a
    // different object from the one of the same id in the list.
    for (const TeacherClassPtr& c : classes)
        if (!selectedClass || c->id != selectedClass->id)
            rest.append(c);
    // Classes 7, 3, 5 with 5 selected give 3, 7; equal ids keep their list order.
    std::stable_sort(rest.begin(), rest.end(), [](const TeacherClassPtr& a, const TeacherClassPtr& b) { return a->id < b->id; });
    return rest;
}

void ClassModel::refreshClassesItemCount()
{
    for (const TeacherClassPtr& c : classes)
        c->itemCount = 0;
}

void ClassModel::changeCurrentClass(int classId)
{
    if (TeacherClassPtr c = findClass(classId))
        selectedClass = c;
}

TeacherClassPtr ClassModel::findClass(int classId) const
{
    for (const TeacherClassPtr& c : classes)
        if (c->id == classId)
            return c;
    return nullptr;
}

void ClassModel::checkUnread(const QString& moduleType)
{
    countsDone_ = 0;
    // The copy fixes the round: replacing `classes` while it runs changes neither the loop nor the
    // total.
    const TeacherClassList counted = classes;
    for (const TeacherClassPtr& c : counted) {
        // A count of an earlier round that never reported must not be heard twice.
        TeacherClass* record = c.get();
        record->removeListeners(this);
        // The listener holds a raw pointer, since a shared one kept in the record's own listener
        // would keep that record alive. It is attached before the count starts, so a class that
        // reports at once is heard too.
        record->listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, this,
                                   [this, record, total = counted.size()](const ClassEvent&) {
                                       // Each class counts once a round; with three classes, the
                                       // third report triggers the bus event.
                                       record->removeListeners(this);
                                       if (++countsDone_ == total)
                                           bus_.dispatch(ClassEvent(ClassEvent::GET_TOTAL_UNREAD_COMPLETE));
                                   });
        c->checkUnread(moduleType);
    }
}
