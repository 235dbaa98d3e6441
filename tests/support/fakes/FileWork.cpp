#include "support/fakes/FileWork.h"

#include "core/files/FileManager.h"
#include "core/files/OffThreadFile.h"
#include "core/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QThreadPool>

namespace {
bool idle()
{
    // A reply is the client's child until it is deleted (after it finished).
    return NetworkAccess::manager().findChildren<QNetworkReply*>().isEmpty() &&
           QThreadPool::globalInstance()->activeThreadCount() == 0;
}

// Runs the event loop until an event posted now has been handled: everything posted before
// it has run too.
bool postedEventsRun(int timeoutMs)
{
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, timeoutMs);
}
}

bool drainFileWork(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Idle on both sides of a round of posted events: nothing ran that started new work.
    while (!deadline.hasExpired()) {
        if (!QTest::qWaitFor(idle, int(deadline.remainingTime())))
            return false;
        // Two rounds: a step that posts the next one (a player's frames) is seen through too.
        if (!postedEventsRun(int(deadline.remainingTime())) || !postedEventsRun(int(deadline.remainingTime())))
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (idle())
            return true;
    }
    return false;
}

QStringList filesInProductFolder()
{
    QStringList out;
    const QString root = FileManager::productFolder();
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(root.size() + 1);
    out.removeAll(QStringLiteral("log.txt"));
    out.sort();
    return out;
}

FileWriteSteps::FileWriteSteps()
{
    OffThreadFile::setStepObserver([this](const char* step, bool main) {
        QMutexLocker l(&lock_);
        names_ << QString::fromLatin1(step);
        onMain_ = onMain_ || main;
    });
}

FileWriteSteps::~FileWriteSteps() { OffThreadFile::setStepObserver({}); }

QStringList FileWriteSteps::taken() const
{
    QMutexLocker l(&lock_);
    return names_;
}

bool FileWriteSteps::anyOnMainThread() const
{
    QMutexLocker l(&lock_);
    return onMain_;
}
