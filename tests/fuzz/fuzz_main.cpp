// One libFuzzer program per target (LINTRA_FUZZ_TARGET, see FuzzEntries.cpp); a fault an
// entry reports aborts, so the fuzzer keeps the input.
#include "fuzz/FuzzEntries.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The log lines of every rejected input would drown the fuzzer's own output and slow it down.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("LINTRA_FUZZ_VERBOSE"))
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::Entry entry = fuzz::entry(QStringLiteral(LINTRA_FUZZ_TARGET));
    if (!entry) {
        std::fprintf(stderr, "no fuzz target %s\n", LINTRA_FUZZ_TARGET);
        std::abort();
    }
    const QString fault = entry(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // libFuzzer ends with exit(). The application has to go before Qt's own globals, which
    // are made at their first use (the databases' during the first input) and go in the
    // reverse order: so the hook is set after that.
    static const bool hooked = std::atexit(fuzz::tearDown) == 0;
    (void)hooked;
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", LINTRA_FUZZ_TARGET, fault.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
