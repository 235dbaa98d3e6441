/*
 * Carries one notice about classes or rosters: a type and, as the type needs, a class, a child, a
 * message or search variables. Class and child are shared pointers, so a copied event refers to
 * the same records as the original.
 */
#pragma once

#include "classes/Child.h"
#include "classes/TeacherClass.h"
#include "framework/Event.h"

#include <QVariantMap>

// Class switches, roster loads, class-list updates and picks of a child, between screens,
// commands and models. A copy keeps every field.
class ClassEvent : public Event {
public:
    static const QString CLASS_SELECTED;
    static const QString CHILD_SELECTED;
    static const QString CHILDREN_SELECTED;
    static const QString CANCEL_SWITCH_RECIPIENT;
    static const QString CURRENT_CLASS_CLICKED;
    static const QString SHOW_CLASS_SELECTION;
    static const QString SHOW_CLASS_SELECTION_FROM_INBOX;
    static const QString SHOW_CLASS_SELECTION_DONE;
    static const QString SHOW_CLASS_SELECTION_FAILED;
    static const QString CONFIRM_CLASS_SELECTION;
    static const QString SHOW_CLASS_FOOTER;
    static const QString HIDE_CLASS_FOOTER;
    static const QString GET_CLASS_LIST;
    static const QString CLASS_LIST_LOADED;
    static const QString CLASS_LIST_NOT_LOADED;
    // Used at two levels: a TeacherClass reports its own count with it to ClassModel, which
    // dispatches it on the bus once the whole round has reported.
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString GET_CLASS_LIST_UPDATE;
    static const QString GET_CLASS_LIST_UPDATE_DONE;
    static const QString GET_CLASS_LIST_UPDATE_FAILED;
    // GetStudentList takes the class from the event's teacherClass, not from the current
    // selection.
    static const QString GET_STUDENT_LIST;
    static const QString STUDENT_LIST_LOADED;
    static const QString STUDENT_LIST_NOT_LOADED;

    // Everything but the type may be left out, so a handler has to test teacherClass and child for
    // null.
    explicit ClassEvent(const QString& type, TeacherClassPtr teacherClass = {}, ChildPtr child = {}, QString message = QString())
        : Event(type), teacherClass(std::move(teacherClass)), child(std::move(child)), message(std::move(message))
    {
    }

    static ClassEvent withMessage(const QString& type, const QString& message) { return ClassEvent(type, {}, {}, message); }

    TeacherClassPtr teacherClass;
    ChildPtr child;
    QString message;
    // No constructor argument sets this map; a sender fills it after construction.
    QVariantMap searchVars;
};
