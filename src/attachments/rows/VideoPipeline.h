#pragma once

#include "attachments/Attachment.h"

#include <QObject>
#include <QPointer>

class FileLoader;
class QNetworkReply;
class QTimer;

// The way of a composer's new video: uploaded ("uploadProcess"), converted to MP4 by the server
// ("convertVideo"), and the converted file fetched back into its device folder. Each stage
// first waits until the server endpoint answers the shared reachability probe (once a
// second, without limit, counting no failure), and is tried again through that wait up to
// MAX_RETRIES times before the pipeline gives up with the stage's English text.
//
// Ends with exactly one finished (the attachment made anew from the downloaded file, its id,
// mode, centre and title kept) or gaveUp, unless cancelled first. An upload or conversion reply that
// is not an object under "talvenor" with `result` 1 is a failure, and so is a download that
// did not complete: only a complete file is kept (FileDownloader).
class VideoPipeline : public QObject {
    Q_OBJECT
public:
    enum class Stage { None, Uploading, Converting, Downloading };

    static constexpr int MAX_RETRIES = 3;
    static constexpr int IDLE_TIMEOUT_MS = 3600000;
    static constexpr int GATE_INTERVAL_MS = 1000;
    // Tests shorten the probe interval; 0 or less restores GATE_INTERVAL_MS.
    static void setGateIntervalMs(int ms);
    static int gateIntervalMs();

    static const QString UPLOAD_ERROR;
    static const QString CONVERSION_ERROR;
    static const QString DOWNLOAD_ERROR;

    // The name the server keeps an upload under: the device name before its first "." with
    // ~ % & \ ; : " ' , < > ? # and white space removed, "_", the module, "_", the Unix
    // seconds, "." and the extension after the last "." (case kept).
    static QString serverFileName(const QString& deviceName, const QString& mode, qint64 unixSeconds);
    // The converted file's name: the server name before its first "." and ".mp4".
    static QString convertedName(const QString& serverName);

    explicit VideoPipeline(const Attachment& attachment, QObject* parent = nullptr);
    ~VideoPipeline() override;

    // Step 1 on that device file.
    void start(const QString& deviceFile);
    // Leaves the stage: an upload under way is stopped, a gate that opens later starts
    // nothing; a download already under way still completes.
    void cancel();

    Stage stage() const { return stage_; }
    bool waitingForGate() const { return gate_ != nullptr; }
    bool cancelled() const { return cancelled_; }
    int retries(Stage stage) const;
    QString serverName() const { return serverName_; }

signals:
    void finished(const Attachment& converted);
    void gaveUp(const QString& text);

private:
    void enter(Stage stage);
    void throughGate(std::function<void()> then);
    void onProbe();
    void upload();
    void onUploaded(QNetworkReply* reply);
    void convert();
    void onConverted(QNetworkReply* reply);
    void download();
    void failed(Stage stage, const QString& why);
    void stopGate();
    void stopUpload();

    Attachment attachment_;
    QString deviceFile_;
    QString serverName_;
    Stage stage_ = Stage::None;
    int retries_[4] = {0, 0, 0, 0};
    bool cancelled_ = false;
    bool ended_ = false;
    QTimer* gate_ = nullptr;
    bool probing_ = false;
    std::function<void()> afterGate_;
    QPointer<QNetworkReply> upload_;
    QPointer<QNetworkReply> conversion_;
    FileLoader* loader_ = nullptr;
};
