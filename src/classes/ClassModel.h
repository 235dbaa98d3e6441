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
    // The same from classes read by readClasses. Their rows go with the table's write: a read
    // handed over by moving leaves none of them to be freed on this thread.
    void init(ClassesRead read, bool keepSelection = false);
    // A roster read from a reply's childList on any thread (a reply reader: the records belong
    // to the application's thread as they are made), in reply order, an entry whose childId is
    // not an id skipped with a log line. `stored`: a child without picture gets the built-in
    // avatar, and the child table's rows are made with it.
    struct RosterRead {
        ChildList children;
        QList<QVariantMap> rows;
    };
    static RosterRead readRoster(const QJsonArray& childList, bool stored = true);

    // The roster of `target` (the selected class when null) from the reply's childList, read
    // by readRoster and stored in the child table.
    void initClassList(const QJsonArray& childList, TeacherClassPtr target = {})
    {
        initClassList(readRoster(childList), std::move(target));
    }
    // The same from a roster read by readRoster (stored); its rows go as init's do.
    void initClassList(RosterRead read, TeacherClassPtr target = {});
    // `roster` becomes the class's roster; the one it replaces is let go of a slice at a time.
    static void replaceRoster(TeacherClass& target, const ChildList& roster);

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
