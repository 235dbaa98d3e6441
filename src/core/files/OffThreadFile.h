#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// A file written away from the UI thread: opening (with the missing folders), every write and
// the final replace run one after another on the thread pool, so a busy disk never stalls the
// screen. The bytes go to a temporary file beside the target that replaces it only at commit,
// so nothing half-written ever lies under the final name; a failed or dropped file leaves no
// temporary one either.
//
// A Cache file (a copy that can be fetched again) is not synced to the disk at commit; a
// Durable one (what the teacher keeps) is. Files are written 0600 in private folders.
//
// Made, fed and committed on one thread (the UI thread); its callbacks run there, from the
// event loop, never inside a call. Destroying it drops the file unless it was committed, and
// no callback follows.
class OffThreadFile {
public:
    enum class Kind { Cache, Durable };

    // `broken` runs at most once, as soon as opening or a write has failed (the writer can stop
    // sending then); the commit's callback still tells the outcome.
    OffThreadFile(const QString& path, Kind kind, std::function<void(const QString& why)> broken = {});
    ~OffThreadFile();
    OffThreadFile(const OffThreadFile&) = delete;
    OffThreadFile& operator=(const OffThreadFile&) = delete;

    const QString& path() const;
    void write(const QByteArray& bytes);
    // Ends the file: `done` runs once, with an empty text when the file now lies whole under
    // its name, else with why it does not (and nothing of it is left). Later writes are
    // ignored.
    void commit(std::function<void(const QString& error)> done);
    // Drops the file (its temporary copy is removed); `done`, when given, runs once that is
    // over. Nothing under the final name is touched.
    void cancel(std::function<void()> done = {});

    // Test hook: called on the writing thread for each step ("open", "write", "sync",
    // "replace", "drop"), with whether that thread is the application's main thread.
    static void setStepObserver(std::function<void(const char* step, bool onMainThread)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
    bool ended_ = false;
};
