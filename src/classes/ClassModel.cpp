#include "classes/ClassModel.h"

#include "classes/ClassEvent.h"
#include "core/net/ReplyFields.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <algorithm>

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
    read.rows = ClassDbManager::rowsOf(read.classes);
    return read;
}

void ClassModel::init(const ClassesRead& read, bool keepSelection)
{
    classes = read.classes;
    if (!classes.isEmpty() && !keepSelection)
        selectedClass = classes.first();
    classDb_.saveRows(read.rows);
}

void ClassModel::initClassList(const QJsonArray& childList, TeacherClassPtr target)
{
    if (!target)
        target = selectedClass;
    if (!target)
        return;
    ChildList roster;
    for (const QJsonObject& o :
         ReplyFields::entriesWithIds(childList, {QStringLiteral("childId")}, QStringLiteral("ClassModel.initClassList"))) {
        ChildPtr c = Child::fromRosterItem(o);
        if (!c)
            continue;
        if (c->img.isEmpty())
            c->img = Child::defaultAvatar();
        roster.append(c);
    }
    target->children = roster;
    childDb_.saveChildren(roster);
}

std::optional<QJsonArray> ClassModel::usableClassList(const QJsonObject& container)
{
    const auto list =
        ReplyFields::usableList(container, QStringLiteral("classInfo"), {QStringLiteral("id")}, QStringLiteral("ClassModel.classInfo"));
    return list && !list->isEmpty() ? list : std::nullopt;
}

TeacherClassList ClassModel::remainingClasses() const
{
    TeacherClassList rest;
    for (const TeacherClassPtr& c : classes)
        if (!selectedClass || c->id != selectedClass->id)
            rest.append(c);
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
    const TeacherClassList counted = classes;
    for (const TeacherClassPtr& c : counted) {
        // A count of an earlier round that never reported must not be heard twice.
        TeacherClass* record = c.get();
        record->removeListeners(this);
        record->listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, this, [this, record, total = counted.size()](const ClassEvent&) {
            record->removeListeners(this);
            if (++countsDone_ == total)
                bus_.dispatch(ClassEvent(ClassEvent::GET_TOTAL_UNREAD_COMPLETE));
        });
        c->checkUnread(moduleType);
    }
}
