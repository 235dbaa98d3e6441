#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The entry points of the fuzz targets, shared by the libFuzzer programs (clang, scripts/fuzz)
// and by TestFuzzRegressions, which replays the seeds and every input a fuzzer once found
// through them in the normal and the sanitized suite. An entry returns what was wrong with
// how the code took the input, empty when nothing was; a crash is reported by the sanitizers.
namespace fuzz {

using Entry = QString (*)(const QByteArray& input);

// The names of the targets (the folders under tests/fuzz/corpus and tests/fuzz/regressions).
QStringList targetNames();
// The entry of a target, nullptr for an unknown name.
Entry entry(const QString& name);

// Once per process, before the first input: the sandbox and, when there is none yet, the
// application object.
void setUp();
// What the targets keep from one input to the next, and the application object if setUp()
// made it: the databases then close their files and threads as at a quit.
void tearDown();

}  // namespace fuzz
