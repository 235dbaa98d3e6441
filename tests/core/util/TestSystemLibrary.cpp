/*
 * Runs SystemLibrary against the installed zlib and against a name that no library has, and reads
 * the outcome from the table that open() returns and from the log. The tables are plain structs of
 * function pointers: the lambda given to open() binds their members by symbol name, and the test
 * then calls through the table or checks that a null pointer came back. The last part uses
 * SystemLibrary objects directly, where ok() and error() can be watched after a single bind(). The
 * log checks need the failing open() calls to have run first.
 */
#include "core/util/LogManager.h"
#include "core/util/SystemLibrary.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QTest>

#include <zlib.h>

namespace {

// Opens the log afresh on each call, so lines written just before are seen. A log that cannot be
// opened gives an empty string, which fails the contains() checks.
QString logText()
{
    QFile log(LogManager::logFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// decltype takes the signatures from zlib's own header, so the pointers cannot drift from the real
// declarations.
struct Zlib {
    decltype(&zlibVersion) version = nullptr;
    decltype(&crc32) crc = nullptr;
};

// One name that zlib has and one that it lacks: a single failed bind must cost the caller the
// whole table.
struct ZlibWithAMissingName {
    decltype(&zlibVersion) version = nullptr;
    void (*missing)() = nullptr;
};

struct Nothing {
    void (*fn)() = nullptr;
};

}  // namespace

// A library opened on first use: its functions when it and all of them are there; otherwise
// null, with the reason logged once under the caller's name.
class TestSystemLibrary : public QObject {
    Q_OBJECT

private slots:
    void theFunctionsOfAnInstalledLibraryWork()
    {
        const Zlib* z = SystemLibrary::open<Zlib>(QStringLiteral("z"), QStringLiteral("1"), QStringLiteral("ZlibUser"),
                                                  [](SystemLibrary& l, Zlib& api) {
                                                      l.bind(api.version, "zlibVersion");
                                                      l.bind(api.crc, "crc32");
                                                  });
        QVERIFY(z);
        QCOMPARE(QByteArray(z->version()), QByteArray(ZLIB_VERSION));
        const QByteArray text = "The quick brown fox jumps over the lazy dog";
        // 0x414FA339 is the well-known CRC-32 of this sentence, so a match shows that the pointer
        // reaches the real function with the right signature.
        QCOMPARE(z->crc(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())), 0x414FA339UL);
    }

    void aMissingFunctionOrLibraryGivesNothingAndSaysWhy()
    {
        const ZlibWithAMissingName* partly =
            SystemLibrary::open<ZlibWithAMissingName>(QStringLiteral("z"), QStringLiteral("1"), QStringLiteral("PartUser"),
                                                      [](SystemLibrary& l, ZlibWithAMissingName& api) {
                                                          l.bind(api.version, "zlibVersion");
                                                          l.bind(api.missing, "lintra_no_such_function");
                                                      });
        QVERIFY(!partly);
        QVERIFY2(
            logText().contains(QStringLiteral("PartUser: ")) && logText().contains(QStringLiteral("lintra_no_such_function")),
            qPrintable(logText()));

        bool bound = false;
        const Nothing* none =
            SystemLibrary::open<Nothing>(QStringLiteral("lintra-no-such-library"), QStringLiteral("7"),
                                         QStringLiteral("AbsentUser"), [&bound](SystemLibrary& l, Nothing& api) {
                                             bound = true;
                                             l.bind(api.fn, "anything");
                                         });
        QVERIFY(!none);
        QVERIFY(!bound);  // nothing is looked up in a library that is not there
        QVERIFY2(logText().contains(QStringLiteral("AbsentUser: ")), qPrintable(logText()));

        SystemLibrary absent(QStringLiteral("lintra-no-such-library"), QStringLiteral("7"));
        QVERIFY(!absent.ok());
        QVERIFY(!absent.error().isEmpty());
        const QString why = absent.error();
        // Starts from a non-null address, so the null check below proves that bind() itself clears
        // the pointer. The address is not called.
        void (*never)() = reinterpret_cast<void (*)()>(&logText);
        absent.bind(never, "zlibVersion");
        QVERIFY(!never);
        // The first reason is kept: a bind() on a library that did not open does not overwrite why
        // it did not open.
        QCOMPARE(absent.error(), why);
        // Here the library opens, so ok() holds until the first failed lookup turns it false and
        // puts the symbol's name in error().
        SystemLibrary z(QStringLiteral("z"), QStringLiteral("1"));
        QVERIFY(z.ok());
        void (*fn)() = nullptr;
        z.bind(fn, "lintra_no_such_function");
        QVERIFY(!z.ok());
        QVERIFY2(z.error().contains(QStringLiteral("lintra_no_such_function")), qPrintable(z.error()));
    }
};

LINTRA_TEST_MAIN(TestSystemLibrary)
#include "TestSystemLibrary.moc"
