#pragma once

#include "attachments/Attachment.h"
#include "framework/EventDispatcher.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <memory>
#include <optional>

class QNetworkReply;
class UploadIndicator;
class QTimer;

// Where a job was made: the class and centre it belongs to whatever class is selected by
// the time it runs, and the gallery's month and category.
struct UploadContext {
    int selectedClassId = 0;
    QString dcodeId;
    QDateTime currentMonthYear;  // gallery
    int categoryId = 0;          // gallery
    int currentUpdateIndex = 0;  // daily log
    // A stored gallery group (its time in ms): its files get the same server names in every
    // run, so a file uploaded again after an interrupted run is the same file to the server.
    qint64 uploadGroupId = 0;
    QJsonObject extra;  // what the module's save reads (message recipients, ...)
};

// One upload job: the item a composer is about to save (or a batch of gallery files) and its
// files. It uploads each file still on the device in turn, as a multipart POST streamed from
// the file ("uploadProcess"), waits for the owner after each (UPLOAD_DONE), and ends with
// PROCESS_DONE, or PROCESS_FAILED when four attempts in all have failed. It never moves on
// by itself after an upload: the owner registers the file and calls setMediaData and
// proceedToNextUpload, or retryUpload.
//
// Before every upload it waits until the server answers the reachability probe, probing once
// a second, without limit; an upload with no bytes moving for idleLimitMs() fails like any
// transport error. Events are raised on the job itself.
//
// A job other than a gallery job shows how it goes on the screen that was active when it
// started: a busy indicator with its texts, or, once hidden, that screen's progress bar. What
// it put up comes down whenever it ends: done, given up, stopped or destroyed.
class BackgroundProcess : public EventDispatcher {
    Q_OBJECT
public:
    explicit BackgroundProcess(QString mode, QObject* parent = nullptr);
    ~BackgroundProcess() override;

    static constexpr int MAX_RETRIES = 3;
    static constexpr int IDLE_TIMEOUT_MS = 3600000;
    static int idleLimitMs();
    static void setIdleLimitMs(int ms);  // tests; 0 or less restores IDLE_TIMEOUT_MS
    // How long a failed attempt waits before the next connection check.
    static int retryPauseMs();
    static void setRetryPauseMs(int ms);

    const QString mode;
    QVariant data;     // the item the module saves afterwards
    QJsonObject vars;  // the module's save options ("mode": Send / Draft, ...)
    QList<Attachment> uploadLists;
    UploadContext otherParams;
    bool hideProcess = false;
    // Names the item in the progress bar of a hidden job (a news title, a message subject).
    QString progressLabel;

    quint64 id() const { return id_; }
    // Where the current file stands in uploadLists (its identity is currentItemId()).
    int currentUploadIndex = 0;
    std::optional<Attachment> currentObject() const;
    // The id of the file being sent or registered; 0 between files.
    int currentItemId() const { return currentId_; }
    // Failed attempts of the current file so far (0 to 3); each file starts at 0.
    int retryCount() const { return retryCount_; }
    // Files picked while the job runs join its list; they are sent after the ones before them.
    void addItems(const QList<Attachment>& items);
    // The file leaves the list (the teacher dropped it); the current one goes on as it is.
    // False when no file of that id is in the list.
    bool removeItem(int itemId);
    bool uploading() const { return !reply_.isNull(); }

    // indicator: where the job shows its progress (nothing shows without one).
    void initiate(std::weak_ptr<UploadIndicator> indicator = {});
    void proceedToNextUpload();
    // Counts a failed attempt and tries the current file again (after a pause for jobs other
    // than the gallery's), or ends with PROCESS_FAILED on the fourth.
    void retryUpload(const QString& message = QString());
    // The registration's answer for the current file: it becomes stored with the server's id,
    // address and name (nothing changes when they do not pass Attachment's checks).
    void setMediaData(const Attachment& registered, const QString& newFileName = QString());
    void addRetryCount() { ++extraPasses_; }
    // Stops whatever runs (upload, probe, pause) and takes down what the job shows; no event
    // follows.
    void stop();

    // The busy text on the job's screen (not for gallery or hidden jobs).
    void showBusy(const QString& text);
    // Takes down the busy indicator or progress bar the job put up.
    void removeBusy();
    // The screen the job shows its progress on; null once it has gone.
    QObject* currentView() const { return currentView_; }

private:
    void processList();
    void walkByPlace();
    void uploadOne(const Attachment& element);
    void checkConnection();
    void onProbe();
    void startUpload();
    void onReplyFinished(QNetworkReply* reply);
    void failedAttempt(const QString& message, bool pause);
    void finish();
    void raise(const QString& type, const QString& message = QString());
    bool isGallery() const;
    void showBar(const QString& text);

    quint64 id_;
    int currentId_ = 0;
    QSet<int> passed_;  // files this pass has finished with (registered or given up)
    int retryCount_ = 0;
    int extraPasses_ = 0;
    QString serverName_;
    QString deviceFile_;
    QTimer* probeTimer_ = nullptr;
    bool probing_ = false;
    QPointer<QNetworkReply> reply_;
    QTimer* pause_ = nullptr;
    bool stopped_ = false;
    std::weak_ptr<UploadIndicator> indicator_;
    QPointer<QObject> currentView_;
    bool shown_ = false;  // the job has put something up that has not come down
};
