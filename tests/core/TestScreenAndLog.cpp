/*
 * Checks the screen scaling arithmetic and the exact text of the log file, both reached through
 * static calls. A slot ending in _data supplies the rows, and the slot of the same name without
 * that ending fetches one row per run. Because the state is static, the scale test ends with
 * reset(), and the tests that write the log pin Clock to a fixed moment and give it a null date
 * time afterwards. They also remove the log file first, so its whole content can be compared.
 */
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

class TestScreenAndLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected scale is the smaller of width / 640 and height / 960, so the whole design fits
    // on the screen. For 1536x2048 these are 2.4 and 2.133, and the height decides; for 480x800
    // they are 0.75 and 0.833, and the width does.
    void scale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scale");
        QTest::newRow("design 640x960") << 640 << 960 << 1.0;
        QTest::newRow("phone 1080x1920 (taller: width decides)") << 1080 << 1920 << 1080.0 / 640.0;
        QTest::newRow("tablet 1536x2048 (wider: height decides)") << 1536 << 2048 << 2048.0 / 960.0;
        QTest::newRow("480x800") << 480 << 800 << 480.0 / 640.0;
        QTest::newRow("landscape 960x640") << 960 << 640 << 640.0 / 960.0;
    }
    void scale()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, scale);
        // Height comes before width in both pairs, the reverse of the column order. No row is
        // square, so the viewPort() check notices swapped screen sizes.
        ScreenManager::init(height, width, MyConstants::DEFAULT_SCREEN_HEIGHT, MyConstants::DEFAULT_SCREEN_WIDTH);
        // QCOMPARE allows doubles a small relative tolerance, so the two quotients need not agree
        // to the last bit.
        QCOMPARE(ScreenManager::scale(), scale);
        QCOMPARE(ScreenManager::viewPort(), QRect(0, 0, width, height));
        // px() rounds to the nearest pixel: at 1080x1920 the scale is 1.6875, and 100 becomes
        // 168.75 and then 169, where truncation would give 168.
        QCOMPARE(ScreenManager::px(100), qRound(100 * scale));
        ScreenManager::reset();
        QCOMPARE(ScreenManager::scale(), 1.0);
    }

    // Lines begin with day/month/year without padding, so 3/2/2021 is the third of February.
    void logLineForm_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        QTest::newRow("no leading zeros") << QDateTime(QDate(2021, 2, 3), QTime(9, 5, 7)) << "3/2/2021 9:5:7: hello";
        QTest::newRow("midnight") << QDateTime(QDate(2022, 1, 1), QTime(0, 0, 0)) << "1/1/2022 0:0:0: hello";
        QTest::newRow("two digits") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)) << "31/12/2023 23:59:58: hello";
    }
    void logLineForm()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, line);
        QCOMPARE(LogManager::formatLine(when, QStringLiteral("hello")), line);
    }

    void logAppendsToProductFolder()
    {
        const QString expected = QDir(Paths::documents()).filePath(QStringLiteral("Lintra/log.txt"));
        // log() appends, so lines left by an earlier run would break the comparison of the whole
        // file. The result is ignored because the file may not exist yet.
        QFile::remove(expected);
        Clock::setNow(QDateTime(QDate(2021, 2, 3), QTime(9, 5, 7)));
        LogManager::log(QStringLiteral("first"));
        LogManager::log(QString());  // a null text writes nothing
        // A character outside ASCII shows that the file is written as UTF-8, whatever the locale.
        LogManager::log(QStringLiteral("二"));
        // Done before the first check, since a failing QCOMPARE returns at once and would leave
        // the clock pinned for later tests.
        Clock::setNow(QDateTime());
        QCOMPARE(LogManager::logFilePath(), expected);
        QFile f(expected);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("3/2/2021 9:5:7: first\n3/2/2021 9:5:7: 二\n"));
        // Readable by the teacher alone, whatever the process's umask.
        QCOMPARE(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The body has 507 characters. The cut keeps 50 and adds 3 to mark it, hence 53, and the line
    // feed at index 500 is never reached.
    void shortenCutsOutsideText()
    {
        const QString body = QString(500, QLatin1Char('x')) + QStringLiteral("\nsecret");
        const QString s = LogManager::shorten(body, 50);
        QCOMPARE(s.size(), 53);
        QVERIFY(!s.contains(QLatin1String("secret")));
        QVERIFY(!s.contains(QLatin1Char('\n')));
    }

    // Outside text cannot forge a line of its own: through shorten() its breaks show as
    // escapes, and log() itself never ends a line inside the text it is given.
    void outsideTextStaysOnOneLine_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("line feed") << QStringLiteral("refused\n2026-1-1 fake line")
                                   << QStringLiteral("refused\\n2026-1-1 fake line");
        QTest::newRow("carriage return") << QStringLiteral("refused\r2026-1-1 fake line")
                                         << QStringLiteral("refused\\r2026-1-1 fake line");
        QTest::newRow("both") << QStringLiteral("refused\r\n2026-1-1 fake line")
                              << QStringLiteral("refused\\r\\n2026-1-1 fake line");
        QTest::newRow("line separator") << QStringLiteral("refused\u20282026-1-1 fake line")
                                        << QStringLiteral("refused\\u20282026-1-1 fake line");
        QTest::newRow("next line") << QStringLiteral("refused\u00852026-1-1 fake line")
                                   << QStringLiteral("refused\\u00852026-1-1 fake line");
        QTest::newRow("vertical tab") << QStringLiteral("refused\v2026-1-1 fake line")
                                      << QStringLiteral("refused\\u000b2026-1-1 fake line");
    }
    void outsideTextStaysOnOneLine()
    {
        QFETCH(QString, reason);
        QFETCH(QString, escaped);
        QCOMPARE(LogManager::shorten(reason), escaped);
        QFile::remove(LogManager::logFilePath());
        Clock::setNow(QDateTime(QDate(2021, 2, 3), QTime(9, 5, 7)));
        LogManager::log(QStringLiteral("GetNotifications: ") + LogManager::shorten(reason));
        // The raw text goes in here, and log() has to escape it just as shorten() does: both lines
        // are compared with the same escaped text.
        LogManager::log(QStringLiteral("unshortened: ") + reason);
        Clock::setNow(QDateTime());
        QFile f(LogManager::logFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\v\\f\\x{0085}\\x{2028}\\x{2029}]"));
        const QStringList lines = text.split(breaks);
        // Two lines, then the empty piece after the last line feed. A break that slipped through
        // would add a fourth piece.
        QCOMPARE(lines, (QStringList{QStringLiteral("3/2/2021 9:5:7: GetNotifications: ") + escaped,
                                     QStringLiteral("3/2/2021 9:5:7: unshortened: ") + escaped, QString()}));
    }
};

LINTRA_TEST_MAIN(TestScreenAndLog)
#include "TestScreenAndLog.moc"
