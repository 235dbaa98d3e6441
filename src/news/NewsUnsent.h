#pragma once

#include "news/News.h"
#include "upload/UploadStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <optional>

class BackgroundProcess;
class Injector;

// A class-news writing an earlier run kept unsent: its row's key, the class it was written in
// and the writing (texts, shared classes, option, files).
struct NewsUnsentWriting {
    qint64 key = 0;
    int classId = 0;
    News item;
};

// Keeps the composer's writing on the device while a file of it (a video being uploaded or
// converted) is prepared, so that a run stopped then loses nothing and posts nothing: an
// UNSENT row of the upload store, made once a file prepares and written again at each change
// from then on, until the writing goes onto the queue (its first job row replaces this one in
// the same transaction, UploadDriver::UNSENT_ROW) or the teacher deletes it. Writes of one
// row never overlap: a change made while one is written waits for it, and only the latest
// goes. The next run's driver gives the rows back (restore); the composer opened on the blank
// template in the writing's class takes one (takeForClass), and the row then follows that
// writing as before. Rows are the teacher's: a logout drops them with her jobs.
class NewsUnsentRows : public QObject {
    Q_OBJECT
public:
    explicit NewsUnsentRows(Injector& injector);

    // The writing as the composer holds it: written when a file of it prepares, or when it
    // has a row already; nothing otherwise. Without an upload store nothing is kept.
    void keep(const News& writing, bool preparing, int classId, const QString& dcodeId);
    // The writing goes onto the queue: its row's key (0: none), which the job carries; the
    // row is no longer written.
    qint64 take(quint64 composition);
    // The teacher deleted the writing: its row goes.
    void drop(quint64 composition);
    bool holds(quint64 composition) const { return rows_.contains(composition); }

    // A row an earlier run left (the driver's job read from it): kept for the blank template of
    // its class; the words that tell the teacher.
    QString restore(qint64 key, const BackgroundProcess& job);
    // The oldest kept writing of that class, taken out under a new writing's number, which
    // its row follows from now on.
    std::optional<NewsUnsentWriting> takeForClass(int classId);
    const QList<NewsUnsentWriting>& unsent() const { return unsent_; }

private:
    void write(const StoredJob& row);

    Injector& injector_;
    QHash<quint64, qint64> rows_;    // a composition's row
    QSet<qint64> writing_;           // rows whose write has not ended
    QHash<qint64, StoredJob> next_;  // the latest change of a row being written
    QList<NewsUnsentWriting> unsent_;
};
