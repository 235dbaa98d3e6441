/*
 * Opening, writing, committing and dropping are queued as steps, which a pool thread runs in the
 * order they were queued. Owner and steps share one State, which each queued step holds by shared
 * pointer, so it outlives the object while steps are left. The first error text set there turns
 * later writes into nothing and is what commit reports. Outcomes return as events on the main
 * thread, where the listening flag decides whether they are still delivered.
 */
#include "core/files/OffThreadFile.h"

#include "core/files/FileManager.h"
#include "core/util/PrivateFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <deque>
#include <mutex>

namespace {
std::mutex g_observerLock;
std::function<void(const char*, bool)> g_observer;

void step(const char* name)
{
    std::function<void(const char*, bool)> observer;
    {
        // Copied under the lock but called outside it, so an observer may itself call
        // setStepObserver without a deadlock.
        std::lock_guard lock(g_observerLock);
        observer = g_observer;
    }
    if (observer) {
        const QCoreApplication* app = QCoreApplication::instance();
        observer(name, app && QThread::currentThread() == app->thread());
    }
}

// Puts `from` in place of `to` in one step where the platform can (a reader sees the old file
// or the new one, never none or half of one).
bool replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    QFile::remove(to);
    return QFile::rename(from, to);
#else
    // rename replaces an existing target in one step only within one file system, which holds
    // because the temporary file is made in the target's own folder.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}
}  // namespace

struct OffThreadFile::State {
    QString path;
    Kind kind = Kind::Cache;

    // The queue of steps: one runs at a time, in order, on the pool.
    std::mutex lock;
    std::deque<std::function<void()>> steps;
    bool running = false;

    // Touched by the steps only.
    std::unique_ptr<QSaveFile> durable;
    std::unique_ptr<QTemporaryFile> cache;
    QString error;

    // Touched on the owner's thread only.
    bool listening = true;
    std::function<void(const QString&)> broken;

    // Null before opening and after a drop, so steps test `error` before they use it.
    QFileDevice* file() const { return durable ? static_cast<QFileDevice*>(durable.get()) : cache.get(); }

    void drop()
    {
        step("drop");
        if (durable)
            durable->cancelWriting();
        durable.reset();
        if (cache) {
            const QString name = cache->fileName();
            cache->close();
            cache.reset();
            QFile::remove(name);
        }
    }
};

namespace {
using StatePtr = std::shared_ptr<OffThreadFile::State>;

// `running` is cleared under the same lock that finds the queue empty, so a step queued at that
// moment is either seen here or starts a new drain; none is left lying. Steps run outside the
// lock, so a slow write does not hold up the owner's next enqueue.
void drain(const StatePtr& s)
{
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(s->lock);
            if (s->steps.empty()) {
                s->running = false;
                return;
            }
            next = std::move(s->steps.front());
            s->steps.pop_front();
        }
        next();
    }
}

void enqueue(const StatePtr& s, std::function<void()> fn)
{
    bool start = false;
    {
        std::lock_guard lock(s->lock);
        s->steps.push_back(std::move(fn));
        // Only the call that turns `running` from false to true starts a drain. With three writes
        // queued while the file is still opening, all three find it true and just join the queue.
        start = !std::exchange(s->running, true);
    }
    if (start)
        QThreadPool::globalInstance()->start([s] { drain(s); });
}

// Runs `fn` on the main thread from its event loop, unless the file was given up meanwhile.
void tellOwner(const StatePtr& s, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [s, fn = std::move(fn)] {
            if (s->listening)
                fn();
        },
        Qt::QueuedConnection);
}

void fail(const StatePtr& s, const QString& why)
{
    if (!s->error.isEmpty())
        return;
    // Never left empty, as a non-empty `error` is the mark by which the other steps know that the
    // file has failed.
    s->error = why.isEmpty() ? QStringLiteral("The file could not be written.") : why;
    s->drop();
    tellOwner(s, [s, why = s->error] {
        // Taken out on the main thread, the only one that touches `broken` once the steps are
        // queued.
        if (auto broken = std::exchange(s->broken, {}))
            broken(why);
    });
}
}  // namespace

OffThreadFile::OffThreadFile(const QString& path, Kind kind, std::function<void(const QString&)> broken)
    : state_(std::make_shared<State>())
{
    state_->path = path;
    state_->kind = kind;
    state_->broken = std::move(broken);
    enqueue(state_, [s = state_] {
        step("open");
        if (s->path.isEmpty()) {
            fail(s, QStringLiteral("No usable file name."));
            return;
        }
        if (const FileResult folder = FileManager::makeFolder(QFileInfo(s->path).absolutePath()); !folder) {
            fail(s, folder.error);
            return;
        }
        bool opened = false;
        if (s->kind == Kind::Durable) {
            s->durable = std::make_unique<QSaveFile>(s->path);
            opened = s->durable->open(QIODevice::WriteOnly);
        } else {
            // A short name of its own: the target's name may already be as long as names get.
            s->cache = std::make_unique<QTemporaryFile>(QFileInfo(s->path).absolutePath() + QStringLiteral("/.part-XXXXXX"));
            // Otherwise destroying the object in commit would delete the file just before it is
            // renamed; drop therefore has to remove it by name.
            s->cache->setAutoRemove(false);
            opened = s->cache->open();
        }
        if (!opened) {
            // Read before the resets, which destroy the object that holds the text.
            const QString why = s->file()->errorString();
            s->durable.reset();
            s->cache.reset();  // nothing was made
            fail(s, why);
            return;
        }
        s->file()->setPermissions(PrivateFiles::FILE_MODE);
    });
}

OffThreadFile::~OffThreadFile()
{
    // After a commit this only silences the callback: the queued steps still run and the file is
    // still put in place.
    state_->listening = false;
    if (!ended_)
        enqueue(state_, [s = state_] {
            if (s->error.isEmpty())
                s->drop();
        });
}

const QString& OffThreadFile::path() const { return state_->path; }

void OffThreadFile::write(const QByteArray& bytes)
{
    if (ended_ || bytes.isEmpty())
        return;
    enqueue(state_, [s = state_, bytes] {
        if (!s->error.isEmpty())
            return;
        step("write");
        if (s->file()->write(bytes) != bytes.size())
            fail(s, s->file()->errorString());
    });
}

void OffThreadFile::commit(std::function<void(const QString&)> done)
{
    // A commit after a cancel or an earlier commit is ignored, and its `done` never runs.
    if (ended_)
        return;
    ended_ = true;
    enqueue(state_, [s = state_, done = std::move(done)] {
        QString why = s->error;
        if (why.isEmpty() && s->durable) {
            // Both steps are announced ahead because QSaveFile syncs and replaces within the one
            // commit call.
            step("sync");
            step("replace");
            if (!s->durable->commit())
                why = s->durable->errorString();
            s->durable.reset();
        } else if (why.isEmpty()) {
            const QString temporary = s->cache->fileName();
            // Bytes may still sit in the buffer, so a full disk can show only here. This goes
            // through fail, so `broken` is told first and `done` after it.
            if (!s->cache->flush()) {
                fail(s, s->cache->errorString());
                why = s->error;
            } else {
                s->cache->close();
                s->cache.reset();
                step("replace");
                if (!replaceFile(temporary, s->path)) {
                    why = QStringLiteral("Cannot put the file in place: ") + QFileInfo(s->path).fileName();
                    QFile::remove(temporary);
                }
            }
        }
        // A failed replace is recorded without fail, so `done` alone reports it and `broken` stays
        // silent.
        if (!why.isEmpty() && s->error.isEmpty())
            s->error = why;
        tellOwner(s, [done, why] { done(why); });
    });
}

void OffThreadFile::cancel(std::function<void()> done)
{
    if (ended_)
        return;
    ended_ = true;
    enqueue(state_, [s = state_, done = std::move(done)] {
        // With an error set, fail has already dropped the file; `done` is told in either case.
        if (s->error.isEmpty())
            s->drop();
        if (done)
            tellOwner(s, done);
    });
}

void OffThreadFile::setStepObserver(std::function<void(const char*, bool)> observer)
{
    std::lock_guard lock(g_observerLock);
    g_observer = std::move(observer);
}
