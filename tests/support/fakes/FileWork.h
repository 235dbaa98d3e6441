#pragma once

#include <QMutex>
#include <QStringList>

// Waits until no file work is left: no download reply alive on the app's HTTP client, no
// picture being decoded in the thread pool, and every event posted before has run. A test
// then checks that nothing more came, without sleeping. False when work is still going on
// after `timeoutMs`.
bool drainFileWork(int timeoutMs = 5000);

// Every file below the product folder (temporary files of unfinished writes included), as
// paths relative to it, sorted; the log file left out.
QStringList filesInProductFolder();

// The steps of the off-thread file writer (OffThreadFile) while it lives, and whether any of
// them ran on the main thread.
class FileWriteSteps {
public:
    FileWriteSteps();
    ~FileWriteSteps();
    FileWriteSteps(const FileWriteSteps&) = delete;
    FileWriteSteps& operator=(const FileWriteSteps&) = delete;
    QStringList taken() const;
    bool anyOnMainThread() const;

private:
    mutable QMutex lock_;
    QStringList names_;
    bool onMain_ = false;
};
