/*
 * Defines the type names by which news events are dispatched and listened for. Panels raise some
 * of them on themselves, and mediators pass several on to the bus under the same name, so one
 * constant can serve both steps. Senders and listeners share these constants, and each text must
 * stay distinct from the others of its class.
 */
#include "news/NewsEvent.h"

const QString NewsEvent::GET_NEWS_INFO = QStringLiteral("getNewsInfo");
// NewsDeclaration::DETAILS_DONE is a reference to this constant, not a copy, so the order in which
// the source files' statics are initialised does not matter for it.
const QString NewsEvent::GET_NEWS_INFO_DONE = QStringLiteral("getNewsInfoDone");
const QString NewsEvent::GET_NEWS_INFO_FAILED = QStringLiteral("getNewsInfoFailed");
// Stays on the list panel: NewsListMediator answers it by opening the item instead of passing it
// to the bus.
const QString NewsEvent::OPEN = QStringLiteral("open");
const QString NewsEvent::CREATE_NEW = QStringLiteral("createNew");
const QString NewsEvent::EDIT_NEWS = QStringLiteral("editNews");
const QString NewsEvent::GET_ACKNOWLEDGEMENT = QStringLiteral("getAcknowledgement");
const QString NewsEvent::GET_VIEWED_NEWS = QStringLiteral("getViewedNews");
const QString NewsEvent::REMIND_NEWS = QStringLiteral("remindNews");
const QString NewsEvent::INITIALIZE_VIEW = QStringLiteral("initializeView");
const QString NewsEvent::SAVE_NEWS = QStringLiteral("saveNews");
const QString NewsEvent::SAVE_NEWS_COMPLETE = QStringLiteral("saveNewsComplete");
const QString NewsEvent::SAVE_NEWS_FAILED = QStringLiteral("saveNewsFailed");
const QString NewsEvent::SAVE_CHANGES = QStringLiteral("saveChanges");
const QString NewsEvent::DELETE_CLASS_NEWS = QStringLiteral("deleteClassNews");
const QString NewsEvent::DELETE_CLASS_NEWS_DONE = QStringLiteral("deleteClassNewsDone");
const QString NewsEvent::DELETE_CLASS_NEWS_FAILED = QStringLiteral("deleteClassNewsFailed");
const QString NewsEvent::SHOW_SELECT_CLASS = QStringLiteral("showSelectClass");
const QString NewsEvent::SHOW_ACKNOWLEDGEMENT_BEFORE_ADDING_TO_BACKGROUND_PROCESS =
    QStringLiteral("showAcknowledgementBeforeAddingToBackgroundProcess");
const QString NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST = QStringLiteral("getAcknowledgementOptionList");
const QString NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE = QStringLiteral("getAcknowledgementOptionListComplete");
const QString NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_FAILED = QStringLiteral("getAcknowledgementOptionListFailed");
// Belongs to the separate event class that carries an AcknowledgementOption and no news item.
const QString AcknowledgementOptionEvent::ACKNOWLEDGEMENT_OPTION_SET = QStringLiteral("acknowledgementOptionSet");
