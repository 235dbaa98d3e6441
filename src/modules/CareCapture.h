#pragma once

#include <QObject>
#include <QPixmap>
#include <QQueue>
#include <QString>

#include <functional>
#include <optional>

// The care forms' photo: taken with the camera only (asking for the permission first), written
// as "photoCapture_<ms>.jpg" into the capture folder. `taken` gets the file's path; nothing is
// called without a camera, on a refusal, a cancel, a camera error or a file that could not be
// written (logged under `logName`). Nothing is called once `context` has gone.
namespace CareCapture {
void take(QObject* context, const QString& logName, std::function<void(const QString& path)> taken);
}  // namespace CareCapture

// The last capture of a record screen, decoded once when first viewed.
class CaptureView {
public:
    // The picture of `file`; none when it cannot be decoded.
    std::optional<QPixmap> picture(const QString& file);
    void forget()
    {
        file_.clear();
        picture_ = QPixmap();
    }

private:
    QString file_;
    QPixmap picture_;
};

// Marking records read, one at a time: each mark of the class's inbox row is followed by the
// class's unread count (given to `counted`, and to the home tile of `src`) before the next
// waiting id is marked, in arrival order. `marked` runs for each id as it is marked.
class CareReadMarks {
public:
    CareReadMarks(QObject* context, QString src, std::function<int()> classId, std::function<void(int id)> marked,
                  std::function<void(int count)> counted);
    void read(int id);
    bool busy() const { return busy_; }
    const QQueue<int>& waiting() const { return waiting_; }

private:
    QObject* context_;
    const QString src_;
    std::function<int()> classId_;
    std::function<void(int)> marked_;
    std::function<void(int)> counted_;
    bool busy_ = false;
    QQueue<int> waiting_;
};
