#pragma once

#include "DemoAccount.h"
#include "DemoAttendance.h"
#include "DemoUploads.h"
#include "DemoMessages.h"
#include "DemoEvents.h"
#include "DemoNews.h"
#include "DemoAnnouncements.h"
#include "DemoDailyLog.h"
#include "DemoNewsWriting.h"
#include "DemoNotices.h"
#include "DemoInfantCare.h"
#include "DemoRoutineCare.h"
#include "DemoMvtr.h"
#include "DemoPhonics.h"
#include "DemoPortfolio.h"
#include "DemoGallery.h"
#include "http/HttpRequestParser.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The demo centre of the local server: read from the fixture files, answered from memory.
// What the app saves (profile, attendance logs) is kept for the rest of the run.
class DemoData {
public:
    // Where the media files are served; the address the app builds from centrePath.
    static inline const QString MEDIA_PATH = QStringLiteral("/public/assets/media/centre/");

    // Reads account.json, classes.json, inbox.json, version.json and attendance.json from the folder and draws
    // the photos they name. The reason when a file is missing or malformed; nothing when read.
    std::optional<QString> load(const QString& folder);
    // "http://127.0.0.1:PORT": the start of every media address in the replies.
    void setOrigin(const QString& origin) { origin_ = origin; }

    // Whether a save or registration sent again is merged into the one held (a log's reference
    // code, an upload's file name): on by default, off with `lintra-devserver --no-dedup` (or
    // LINTRA_DEVSERVER_DEDUP=0), where each arrival is stored as it came. Set before the first
    // request.
    void setDeduplicate(bool on);
    bool deduplicates() const { return deduplicate_; }

    // The object to send under "talvenor" for one form post.
    QJsonObject answer(const HttpRequest& request);
    // A served file by its path ("/public/assets/media/centre/DEMO01/child_1201.png").
    std::optional<QByteArray> file(const QString& path) const;

    QString signInName() const { return username_; }

private:
    QJsonObject login(const HttpRequest& r);
    QJsonObject classList(const HttpRequest& r);
    QJsonObject roster(const HttpRequest& r);
    QJsonObject inbox(const HttpRequest& r);
    QJsonObject moduleNotifications(const HttpRequest& r);
    QJsonObject latestVersion(const HttpRequest& r);
    QJsonObject saveProfile(const HttpRequest& r);
    QJsonObject resetPassword(const HttpRequest& r);

    QString mediaUrl(const QString& file) const;
    QJsonObject teacherUser() const;
    QJsonArray classInfo() const;
    const QJsonObject* findClass(int classId) const;
    QList<int> rosterIds(int classId) const;
    QList<QPair<int, QString>> rosterNames(int classId) const;
    QJsonArray moduleList(const QJsonObject& cls, const QString& module) const;

    DemoUploads uploads_;
    bool deduplicate_ = true;
    QString username_;
    QString password_;
    QJsonObject user_;
    QJsonObject distribution_;
    QJsonObject centre_;
    QList<QJsonObject> classes_;
    QJsonObject inboxByClass_;
    QJsonObject version_;
    DemoAccount account_;
    QHash<QString, QByteArray> media_;  // file name -> PNG
    DemoAttendance attendance_;
    int photoSaves_ = 0;
    QString origin_ = QStringLiteral("http://127.0.0.1:8765");
    DemoNews news_;
    DemoNewsWriting newsWriting_{news_, [this] { return user_.value(QStringLiteral("name")).toString(); }};
    DemoMessages messages_;
    DemoAnnouncements announcements_;
    DemoPortfolio portfolio_;
    DemoDailyLog dailyLog_;
    DemoEvents events_;
    DemoNotices notices_;
    DemoRoutineCare routineCare_;
    DemoInfantCare infantCare_;
    DemoPhonics phonics_;
    DemoMvtr mvtr_;
    DemoGallery gallery_;
    std::optional<DemoMessages::Child> childOf(int classId, int childId) const;
};
