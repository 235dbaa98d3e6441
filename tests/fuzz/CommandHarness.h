#pragma once

#include <QByteArray>
#include <QString>

// One harness for every command's reply handling: the input is the body of the server's
// answer to the command's request (from the loopback test server, so the whole request path
// reads it), and the command must end with exactly one completion or failure event and no
// busy indicator left up; after a failure the cache and the credential database hold what
// they held when the request came. Each entry returns why it did not, empty when it did.
// Where one class serves two requests, the input's length picks which (even: the first).
namespace CommandHarness {

QString login(const QByteArray& reply);
QString versionCheck(const QByteArray& reply);
QString getNotifications(const QByteArray& reply);
QString getClassNotification(const QByteArray& reply);
QString getAllChildByClass(const QByteArray& reply);
QString getClassesListUpdate(const QByteArray& reply);
QString getStudentList(const QByteArray& reply);
QString getNewsList(const QByteArray& reply);
QString getNewsListUpdate(const QByteArray& reply);
QString getNoticeboard(const QByteArray& reply);
QString getNoticeboardUpdate(const QByteArray& reply);
QString getPhonicsCheckLists(const QByteArray& reply);
QString getPhonicsClassData(const QByteArray& reply);
QString getPhonicsStatistics(const QByteArray& reply);
QString getPhonicsChildStatistics(const QByteArray& reply);
QString getPhonicsReview(const QByteArray& reply);
QString savePhonicsScore(const QByteArray& reply);
QString savePhonicsComment(const QByteArray& reply);
QString deletePhonicsComment(const QByteArray& reply);
QString sendPhonicsPdf(const QByteArray& reply);
QString getMvtrCheckLists(const QByteArray& reply);
QString getMvtrClassData(const QByteArray& reply);
QString saveMvtrScore(const QByteArray& reply);
QString getMvtrStatistics(const QByteArray& reply);
QString getMvtrChildStatistics(const QByteArray& reply);
QString getMvtrReview(const QByteArray& reply);
QString saveMvtrComment(const QByteArray& reply);
QString deleteMvtrComment(const QByteArray& reply);
QString sendMvtrPdf(const QByteArray& reply);
QString getGallery(const QByteArray& reply);
QString getGalleryUpdate(const QByteArray& reply);
QString updateGallery(const QByteArray& reply);
QString deleteGallery(const QByteArray& reply);
QString approveMedia(const QByteArray& reply);
QString updateRotation(const QByteArray& reply);
QString getNews(const QByteArray& reply);
QString getAttendances(const QByteArray& reply);
QString getAttendanceRecord(const QByteArray& reply);
QString saveAttendanceLogItems(const QByteArray& reply);
QString deleteServerLog(const QByteArray& reply);
QString resetPassword(const QByteArray& reply);
QString saveProfile(const QByteArray& reply);
QString logout(const QByteArray& reply);
QString getAcknowledgementsStatus(const QByteArray& reply);
QString sendReminder(const QByteArray& reply);
QString getViewedDateInfo(const QByteArray& reply);
QString getTemplates(const QByteArray& reply);
QString setEventLikeStatus(const QByteArray& reply);
QString submitShareInfo(const QByteArray& reply);
QString getAuthorisationList(const QByteArray& reply);
QString saveNews(const QByteArray& reply);
QString deleteClassNews(const QByteArray& reply);
QString getAcknowledgementOptions(const QByteArray& reply);
QString uploadAttachment(const QByteArray& reply);
QString deleteStoredAttachment(const QByteArray& reply);
QString rotateAttachment(const QByteArray& reply);
QString sendMessage(const QByteArray& reply);
QString deleteConversationMessage(const QByteArray& reply);
QString getConversation(const QByteArray& reply);
QString getCommunications(const QByteArray& reply);
QString getCommunicationsUpdate(const QByteArray& reply);
QString getAnnouncements(const QByteArray& reply);
QString getAnnouncementsUpdate(const QByteArray& reply);
QString getAnnouncement(const QByteArray& reply);
QString getSchedules(const QByteArray& reply);
QString getSchedulesUpdate(const QByteArray& reply);
QString getSchedule(const QByteArray& reply);
QString getInfantCare(const QByteArray& reply);
QString getInfantCareNotes(const QByteArray& reply);
QString getInfantCareClassNotes(const QByteArray& reply);
QString submitInfantCare(const QByteArray& reply);
QString deleteInfantCare(const QByteArray& reply);
QString getRoutineCare(const QByteArray& reply);
QString getRoutineCareNotes(const QByteArray& reply);
QString getRoutineCareClassNotes(const QByteArray& reply);
QString submitRoutineCare(const QByteArray& reply);
QString deleteRoutineCare(const QByteArray& reply);

// The children's works (no command: the input is the work's XML as a player fetches it).
QString themeBookWork(const QByteArray& xml);
QString zpkWork(const QByteArray& xml);
QString musicWork(const QByteArray& xml);
QString getDailyLogTypeListsAndTeachers(const QByteArray& reply);
QString getDailyLogLists(const QByteArray& reply);
QString getDailyLogListsUpdate(const QByteArray& reply);
QString saveDailyLog(const QByteArray& reply);
QString deleteDailyLog(const QByteArray& reply);
QString deleteDailyLogAttachment(const QByteArray& reply);

// The upload answers read outside the commands (the input is the server's answer): a job's
// upload of a picked file, and a new video's upload or (odd length) its conversion.
QString backgroundUpload(const QByteArray& reply);
QString videoPipeline(const QByteArray& reply);

// Another target pointed the configuration elsewhere: the next command input loads the
// harness's own again.
void configChanged();
// Before the application object goes: the server, the window and the reachability fake.
void tearDown();

}  // namespace CommandHarness
