#pragma once

#include "classes/Child.h"
#include "classes/TeacherClass.h"
#include "framework/Event.h"

#include <QVariantMap>

// Class switches, roster loads, class-list updates and picks of a child, between screens,
// commands and models. A copy keeps every field.
class ClassEvent : public Event {
public:
    static inline const QString CLASS_SELECTED = QStringLiteral("classSelected");
    static inline const QString CHILD_SELECTED = QStringLiteral("childSelected");
    static inline const QString CHILDREN_SELECTED = QStringLiteral("childrenSelected");
    static inline const QString CANCEL_SWITCH_RECIPIENT = QStringLiteral("cancelSwitchRecipient");
    static inline const QString CURRENT_CLASS_CLICKED = QStringLiteral("currentClassClicked");
    static inline const QString SHOW_CLASS_SELECTION = QStringLiteral("showClassSelection");
    static inline const QString SHOW_CLASS_SELECTION_FROM_INBOX = QStringLiteral("showClassSelectionFromInbox");
    static inline const QString SHOW_CLASS_SELECTION_DONE = QStringLiteral("showClassSelectionDone");
    static inline const QString SHOW_CLASS_SELECTION_FAILED = QStringLiteral("showClassSelectionFailed");
    static inline const QString CONFIRM_CLASS_SELECTION = QStringLiteral("confirmClassSelection");
    static inline const QString SHOW_CLASS_FOOTER = QStringLiteral("showClassFooter");
    static inline const QString HIDE_CLASS_FOOTER = QStringLiteral("hideClassFooter");
    static inline const QString GET_CLASS_LIST = QStringLiteral("getClassList");
    static inline const QString CLASS_LIST_LOADED = QStringLiteral("classListLoaded");
    static inline const QString CLASS_LIST_NOT_LOADED = QStringLiteral("classListNotLoaded");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getClassTotalUnreadComplete");
    static inline const QString GET_CLASS_LIST_UPDATE = QStringLiteral("getClassListUpdate");
    static inline const QString GET_CLASS_LIST_UPDATE_DONE = QStringLiteral("getClassListUpdateDone");
    static inline const QString GET_CLASS_LIST_UPDATE_FAILED = QStringLiteral("getClassListUpdateFailed");
    static inline const QString GET_STUDENT_LIST = QStringLiteral("getStudentList");
    static inline const QString STUDENT_LIST_LOADED = QStringLiteral("StudentListLoaded");
    static inline const QString STUDENT_LIST_NOT_LOADED = QStringLiteral("StudentListNotLoaded");

    explicit ClassEvent(const QString& type, TeacherClassPtr teacherClass = {}, ChildPtr child = {},
                        QString message = QString())
        : Event(type), teacherClass(std::move(teacherClass)), child(std::move(child)), message(std::move(message))
    {
    }

    static ClassEvent withMessage(const QString& type, const QString& message) { return ClassEvent(type, {}, {}, message); }

    TeacherClassPtr teacherClass;
    ChildPtr child;
    QString message;
    QVariantMap searchVars;
};
