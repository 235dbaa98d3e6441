#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QNetworkReply;

namespace anim {

// One download of a whole file as bytes, from an http(s) address only: the addresses come
// from outside, and a file: address or a path would hand a local file to the players. It ends
// exactly once with `done` (bytes, or nullopt and the reason), after the call that started it
// has returned; any other address, a body over the size limit, a failed status and an idle
// connection end it as failures. cancel() (or deleting it) ends it with no call at all.
class ByteDownload : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QByteArray> bytes, const QString& reason)>;

    ByteDownload(const QString& url, qsizetype maxBytes, Done done, QObject* parent = nullptr);
    ~ByteDownload() override;

    void cancel();
    bool isRunning() const { return running_; }

private:
    void finish(std::optional<QByteArray> bytes, const QString& reason);

    qsizetype maxBytes_;
    Done done_;
    QPointer<QNetworkReply> reply_;
    bool running_ = true;
};

}  // namespace anim
