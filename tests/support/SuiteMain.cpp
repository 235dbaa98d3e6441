#include "support/SuiteMain.h"

#include "core/config/AppConfig.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/LoginDBConnection.h"
#include "core/net/InternetConnManager.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "inbox/GetNotificationsBase.h"
#include "native/CameraRollVideo.h"
#include "platform/DeviceServices.h"
#include "platform/PushService.h"

#include <QMetaMethod>

#include <cstdio>
#include <random>

namespace {

// The functions QTest runs by itself: private slots without parameters, other than the
// fixture's own slots and the data functions.
QStringList testFunctions(const QObject& object)
{
    QStringList out;
    const QMetaObject* meta = object.metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0 ||
            m.returnType() != QMetaType::Void)
            continue;
        const QByteArray name = m.name();
        if (name.endsWith("_data") || name == "initTestCase" || name == "cleanupTestCase" || name == "init" || name == "cleanup")
            continue;
        out << QString::fromLatin1(name);
    }
    return out;
}

// Options of the test program that take a value as the next argument.
bool takesValue(const QString& option)
{
    static const QStringList options{"-o",           "-eventdelay",   "-keydelay",     "-mousedelay", "-maxwarnings",
                                     "-perfcounter", "-minimumvalue", "-minimumtotal", "-iterations", "-median"};
    return options.contains(option);
}

// Options that ask for a listing instead of a run: passed to one plain run.
bool isListing(const QString& option)
{
    static const QStringList options{"-functions", "-datatags", "-help", "--help", "-perfcounterlist"};
    return options.contains(option);
}

// Anything left over from one function (queued calls, deferred deletions) ends inside it.
void drainEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace

namespace TestMain {

QStringList order(const QStringList& functions, const QByteArray& reverse, const QByteArray& shuffleSeed)
{
    QStringList out = functions;
    if (!shuffleSeed.isEmpty()) {
        // Fisher-Yates over mt19937, whose numbers the standard fixes, so a seed names one
        // order on every machine.
        std::mt19937 gen(static_cast<std::mt19937::result_type>(shuffleSeed.toULongLong()));
        for (qsizetype i = out.size() - 1; i > 0; --i)
            out.swapItemsAt(i, qsizetype(gen() % std::mt19937::result_type(i + 1)));
    }
    if (reverse == "1")
        std::reverse(out.begin(), out.end());
    return out;
}

void resetGlobals()
{
    AppConfig::reset();
    DBConnection::reset();
    LoginDBConnection::reset();
    CredentialCipher::reset();
    GetNotificationsBase::countTimeoutMs = GetNotificationsBase::DEFAULT_COUNT_TIMEOUT_MS;
    DeviceServices::reset();
    // No push unless a test brings its own (FakePushService): the desktop one would reach out
    // to whatever server a test runs.
    DeviceServices::set<PushService>(nullptr);
    ScreenManager::reset();
    CameraRollVideo::reset();
    LogManager::reset();
    // The reachability monitor is made for the endpoint of its first use: each test function
    // has a server of its own.
    InternetConnManager::setUrlMonitor(nullptr);
    Paths::setApplicationFolder(QString());
    Clock::setNow(QDateTime());
}

int run(int argc, char** argv, const char* testName, const Factory& make)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto sandbox = std::make_unique<Sandbox>();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // What the application left of the command line: QTest's options and function names.
    QStringList options{QString::fromLocal8Bit(argv[0])};
    QStringList named;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1Char('-'))) {
            options << a;
            listing = listing || isListing(a);
            if (takesValue(a) && i + 1 < argc)
                options << QString::fromLocal8Bit(argv[++i]);
        } else {
            named << a;
        }
    }
    if (listing) {
        const auto object = make();
        return QTest::qExec(object.get(), options + named);
    }

    QStringList functions = named;
    if (functions.isEmpty()) {
        const auto object = make();
        functions = testFunctions(*object);
    }
    const QByteArray reverse = qgetenv("LINTRA_TEST_REVERSE");
    const QByteArray seed = qgetenv("LINTRA_TEST_SHUFFLE");
    functions = order(functions, reverse, seed);
    if (!seed.isEmpty() || reverse == "1")
        std::printf("%s order (LINTRA_TEST_SHUFFLE=%s LINTRA_TEST_REVERSE=%s): %s\n", testName, seed.constData(),
                    reverse.constData(), qPrintable(functions.join(QLatin1Char(' '))));

    int failures = 0;
    for (const QString& function : functions) {
        auto box = std::make_unique<Sandbox>();
        resetGlobals();
        auto object = make();
        failures += QTest::qExec(object.get(), options + QStringList{function});
        drainEvents();
        const QStringList missing = AppConfig::missingKeys();
        if (!missing.isEmpty()) {
            std::printf(
                "FAIL!  : %s::%s read message keys that the %s file lacks: %s\n"
                "   (add them to both config/Message_ENG.xml and config/Message_CHI.xml, or clear the record "
                "where the lookup is meant to miss)\n",
                testName, qPrintable(function), qPrintable(AppConfig::selectedLanguage()),
                qPrintable(missing.join(QStringLiteral(", "))));
            ++failures;
        }
        // Nothing global may still point into the test object (a fake service, a key store)
        // once it is gone, and the database files close while their folder is still there.
        // Closing waits for the statements still queued; their replies arrive with the files
        // closed, and what those start in turn fails at once and is flushed by the next round.
        resetGlobals();
        object.reset();
        for (int round = 0; round < 3; ++round) {
            drainEvents();
            resetGlobals();
        }
        box.reset();
    }
    std::fflush(stdout);
    return std::min(failures, 127);
}

}  // namespace TestMain
