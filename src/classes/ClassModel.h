#pragma once

#include "classes/ChildDbManager.h"
#include "classes/ClassDbManager.h"
#include "classes/TeacherClass.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <optional>

class EventBus;
class Injector;

// The teacher's classes, the selected class that every module works in, the target classes
// of a class-news item, and the rosters loaded on demand.
//
// Roster on demand: a screen that needs the selected class's children uses
// selectedClass->children when set; otherwise it shows its busy indicator with sysMsg Text9,
// dispatches ClassEvent::GET_CLASS_LIST on the bus, and goes on at CLASS_LIST_LOADED or
// CLASS_LIST_NOT_LOADED (which name no requester: every waiting screen reacts).
class ClassModel : public QObject {
    Q_OBJECT
public:
    explicit ClassModel(Injector& injector);
    ~ClassModel() override;

    TeacherClassPtr selectedClass;
    TeacherClassList classes;
    bool isUpdateClassListFromNotif = false;
    bool isUpdateClassListFromFooter = false;

    // The classes of a reply's `classInfo` list whose id is an id, when there is at least one;
    // nothing otherwise (missing, another type, empty, no usable class).
    static std::optional<QJsonArray> usableClassList(const QJsonObject& container);

    // Classes read from server class objects, with the class table's rows for them: made by
    // readClasses on any thread (a reply reader: the records belong to the application's
    // thread as they are made), taken by init on the model's.
    struct ClassesRead {
        TeacherClassList classes;
        QList<QVariantMap> rows;
    };
    // An object whose id is not an id is skipped with a log line.
    static ClassesRead readClasses(const QJsonArray& list);

    // A new class list from server class objects, stored in the class table; an object whose
    // id is not an id is skipped with a log line. Without
    // keepSelection the first class becomes the selected one (an empty list keeps the old
    // selection); with it the selected class stays the very record it was.
    void init(const QJsonArray& list, bool keepSelection = false) { init(readClasses(list), keepSelection); }
    // The same from classes read by readClasses.
    void init(const ClassesRead& read, bool keepSelection = false);
    // The roster of `target` (the selected class when null) from the reply's childList, in
    // reply order, a child without picture getting the built-in avatar, an entry whose childId
    // is not an id skipped with a log line; stored in the child table.
    void initClassList(const QJsonArray& childList, TeacherClassPtr target = {});

    // The classes other than the selected one (all when none is selected), by ascending id.
    TeacherClassList remainingClasses() const;
    void refreshClassesItemCount();
    // Selects the first class with that id; an unknown id changes nothing.
    void changeCurrentClass(int classId);
    // Counts every class for the module; when the last class has reported, dispatches
    // ClassEvent::GET_TOTAL_UNREAD_COMPLETE on the bus. No classes: nothing is dispatched.
    void checkUnread(const QString& moduleType);

    // The first class of `classes` with that id, or null.
    TeacherClassPtr findClass(int classId) const;

    ClassDbManager& classDbManager() { return classDb_; }
    ChildDbManager& childDbManager() { return childDb_; }

private:
    EventBus& bus_;
    ClassDbManager classDb_;
    ChildDbManager childDb_;
    int countsDone_ = 0;
};
