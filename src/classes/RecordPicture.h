#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QPointer>
#include <QString>

class EventDispatcher;
class FileLoader;

// The picture load of one record. The record follows its newest load only: a new load drops
// the one in progress, whose result is then lost. The outcome is a PhotoEvent on the owner:
// COMPLETE after the picture has been stored in the target, IO_ERROR with the target left as
// it was.
class RecordPicture {
public:
    RecordPicture();
    ~RecordPicture();
    RecordPicture(const RecordPicture&) = delete;
    RecordPicture& operator=(const RecordPicture&) = delete;

    // A server address, local copy in the user-icon folder first, else downloaded there.
    void load(const QString& url, EventDispatcher* owner, QPixmap* target);
    // Picture bytes held in memory; completes before returning.
    void decode(const QByteArray& bytes, EventDispatcher* owner, QPixmap* target);

private:
    void drop();
    QPointer<FileLoader> loader_;
};
