/*
 * Defines the strings by which announcement events are told apart. The list load, the list update
 * and the details load each have a request name and two endings, one for success and one for
 * failure; the remaining four names are requests raised by the panels. Listeners are registered by
 * these strings, so two names with the same value would reach each other's listeners.
 */
#include "announcements/AnnouncementEvent.h"

const QString AnnouncementListNames::GET_LIST = QStringLiteral("getAnnouncements");
const QString AnnouncementListNames::GET_LIST_COMPLETE = QStringLiteral("getAnnouncementsComplete");
const QString AnnouncementListNames::GET_LIST_FAILED = QStringLiteral("getAnnouncementsFailed");
const QString AnnouncementListNames::GET_LIST_UPDATE = QStringLiteral("getAnnouncementsUpdate");
const QString AnnouncementListNames::GET_LIST_UPDATE_COMPLETE = QStringLiteral("getAnnouncementsUpdateComplete");
const QString AnnouncementListNames::GET_LIST_UPDATE_FAILED = QStringLiteral("getAnnouncementsUpdateFailed");
const QString AnnouncementEvent::GET_ANNOUNCEMENT_INFO = QStringLiteral("getAnnouncementInfo");
const QString AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE = QStringLiteral("getAnnouncementInfoDone");
const QString AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED = QStringLiteral("getAnnouncementInfoFailed");
const QString AnnouncementEvent::OPEN = QStringLiteral("openAnnouncement");
const QString AnnouncementEvent::GET_ACKNOWLEDGEMENT = QStringLiteral("getAcknowledgement");
const QString AnnouncementEvent::GET_VIEWED_ANNOUNCEMENTS = QStringLiteral("getViewedAnnouncements");
const QString AnnouncementEvent::REMIND_ANNOUNCEMENT = QStringLiteral("remindAnnouncement");
