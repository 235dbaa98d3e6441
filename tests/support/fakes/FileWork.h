#pragma once

#include <QStringList>

// Waits until no file work is left: no download reply alive on the app's HTTP client, no
// picture being decoded in the thread pool, and every event posted before has run. A test
// then checks that nothing more came, without sleeping. False when work is still going on
// after `timeoutMs`.
bool drainFileWork(int timeoutMs = 5000);

// Every file below the product folder (temporary files of unfinished writes included), as
// paths relative to it, sorted; the log file left out.
QStringList filesInProductFolder();
