/*
 * Gives the class event types their strings. Types are QStrings and compare by text, so two
 * constants with equal text could not be told apart. The strings are built during static
 * initialisation, so static objects of another source file cannot count on finding them filled.
 */
#include "classes/ClassEvent.h"

const QString ClassEvent::CLASS_SELECTED = QStringLiteral("classSelected");
const QString ClassEvent::CHILD_SELECTED = QStringLiteral("childSelected");
const QString ClassEvent::CHILDREN_SELECTED = QStringLiteral("childrenSelected");
const QString ClassEvent::CANCEL_SWITCH_RECIPIENT = QStringLiteral("cancelSwitchRecipient");
const QString ClassEvent::CURRENT_CLASS_CLICKED = QStringLiteral("currentClassClicked");
const QString ClassEvent::SHOW_CLASS_SELECTION = QStringLiteral("showClassSelection");
const QString ClassEvent::SHOW_CLASS_SELECTION_FROM_INBOX = QStringLiteral("showClassSelectionFromInbox");
const QString ClassEvent::SHOW_CLASS_SELECTION_DONE = QStringLiteral("showClassSelectionDone");
const QString ClassEvent::SHOW_CLASS_SELECTION_FAILED = QStringLiteral("showClassSelectionFailed");
const QString ClassEvent::CONFIRM_CLASS_SELECTION = QStringLiteral("confirmClassSelection");
const QString ClassEvent::SHOW_CLASS_FOOTER = QStringLiteral("showClassFooter");
const QString ClassEvent::HIDE_CLASS_FOOTER = QStringLiteral("hideClassFooter");
// Despite the wording, this and the next two concern the roster of the selected class:
// GetAllChildByClass ends in one of the latter two. The list of classes itself has the
// getClassListUpdate types.
const QString ClassEvent::GET_CLASS_LIST = QStringLiteral("getClassList");
const QString ClassEvent::CLASS_LIST_LOADED = QStringLiteral("classListLoaded");
const QString ClassEvent::CLASS_LIST_NOT_LOADED = QStringLiteral("classListNotLoaded");
// The text has a Class that the constant's name lacks, so a search for one does not find the
// other.
const QString ClassEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getClassTotalUnreadComplete");
const QString ClassEvent::GET_CLASS_LIST_UPDATE = QStringLiteral("getClassListUpdate");
const QString ClassEvent::GET_CLASS_LIST_UPDATE_DONE = QStringLiteral("getClassListUpdateDone");
const QString ClassEvent::GET_CLASS_LIST_UPDATE_FAILED = QStringLiteral("getClassListUpdateFailed");
const QString ClassEvent::GET_STUDENT_LIST = QStringLiteral("getStudentList");
// This text and the next begin with a capital; QString comparison is case-sensitive.
const QString ClassEvent::STUDENT_LIST_LOADED = QStringLiteral("StudentListLoaded");
const QString ClassEvent::STUDENT_LIST_NOT_LOADED = QStringLiteral("StudentListNotLoaded");
