#pragma once

#include "framework/EventDispatcher.h"

#include <QPointer>

#include <memory>

class QNetworkReply;
class OffThreadFile;

// Downloads a server file into its device folder (FileManager::getLocalFilePath), and saves a
// cached picture or video to the phone's gallery. Results are dispatched on the downloader.
//
// A download is kept only when it arrived whole with a 2xx status and a non-empty body: the
// bytes go to a temporary file that replaces the target at the end, so a failed transfer
// leaves no file behind (nor one cut short of its announced length, whatever its kind), by
// the time its error is told. The file is written and put in place off the UI thread
// (OffThreadFile), unsynced: the copy can be fetched again. Only http and https addresses are
// fetched. Files are written 0600 in private folders.
//
// Do not delete a downloader inside one of its own listeners (use deleteLater).
class FileDownloader : public EventDispatcher {
    Q_OBJECT
public:
    // The plain outcome events of saveToPhoneGallery (class Event, no payload).
    static const QString COMPLETE;
    static const QString ERROR;

    explicit FileDownloader(QObject* parent = nullptr);
    ~FileDownloader() override;

    // FileEvent::FILE_DOWNLOAD_COMPLETE (data: the local file) or FILE_DOWNLOAD_ERROR
    // (errorMsg), always after the call has returned. A picture (a user icon, a thumbnail
    // (isPicture), or a file of the picture kind) is fetched by itself wherever it shows: only
    // from an address ServerHosts::mayFetchByItself allows.
    void downloadFile(const QString& url, bool isUserIcon = false, bool eventGallery = false, bool isPicture = false);
    // The cached copy of `url` into the phone's gallery: COMPLETE or ERROR, always after the
    // call has returned. The caller loads the file first, so that the copy exists.
    void saveToPhoneGallery(const QString& url);
    // Stops the download; no result follows.
    void cleanUp();

    // The address a download of `url` asks for: "?date=" (or "&date=") and now in ms added to
    // its query, before any "#" fragment.
    static QString requestAddress(const QString& url);

private:
    void onReadyRead();
    void onFinished();
    void finishDownload();
    void failDownload(const QString& message);
    void finishSave(bool saved, const QString& kind, const QString& logText = QString());
    void saveOnIos(const QString& source, const QString& kind);
    void saveOnIosGranted(const QString& source, const QString& kind);
    // Runs `fn` from the event loop unless cleanUp ran in between.
    void later(std::function<void()> fn);

    QPointer<QNetworkReply> reply_;
    std::unique_ptr<OffThreadFile> target_;
    QString path_;
    QString requested_;
    bool eventGallery_ = false;
    qint64 written_ = 0;
    QString writeError_;
    QString saving_;  // the file being saved to the phone's gallery
    quint64 generation_ = 0;
};
