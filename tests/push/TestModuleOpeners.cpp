// The table of item openers: an item opener opens only with a main screen and a valid id in
// the payload, and says why it did not in the log.

#include "core/util/LogManager.h"
#include "push/ModuleOpeners.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QtTest>

namespace {
// Stands in for the main screen; its number lets the test see that the opener was handed this very
// object.
struct Nav {
    int number = 0;
};
// Gives an empty text when the log cannot be opened, so a search for a line then fails.
QByteArray logText()
{
    QFile f(LogManager::logFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestModuleOpeners : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void itemOpener_data()
    {
        QTest::addColumn<bool>("mainScreen");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<int>("opened");  // the id opened, 0 for none
        QTest::addColumn<QString>("logged");
        QTest::newRow("id as text") << true << QJsonObject{{"newsId", "12"}} << 12 << "";
        QTest::newRow("id as number") << true << QJsonObject{{"newsId", 7}} << 7 << "";
        QTest::newRow("no main screen") << false << QJsonObject{{"newsId", "12"}} << 0 << "News not opened: no main screen";
        // An id is present, but under another key than the "newsId" the opener was registered
        // with.
        QTest::newRow("no id") << true << QJsonObject{{"messageId", "12"}} << 0 << "News not opened: no valid id";
        QTest::newRow("id 0") << true << QJsonObject{{"newsId", "0"}} << 0 << "News not opened: no valid id";
        // The text must be a number as a whole; reading the leading 12 and dropping the letter
        // would open the wrong item.
        QTest::newRow("id not a number") << true << QJsonObject{{"newsId", "12a"}} << 0 << "News not opened: no valid id";
    }
    void itemOpener()
    {
        QFETCH(bool, mainScreen);
        QFETCH(QJsonObject, payload);
        QFETCH(int, opened);
        QFETCH(QString, logged);
        Nav main{5};
        ModuleOpeners openers;
        int seen = 0;
        int navSeen = 0;
        // Both callbacks hold references to locals of this function, which is fine as open() is
        // called while they still live.
        openers.addItem<Nav>(
            "news", "News", "newsId", [&]() -> Nav* { return mainScreen ? &main : nullptr; },
            [&](Nav& nav, int id, const QJsonObject& p) {
                seen = id;
                navSeen = nav.number;
                QCOMPARE(p, payload);
            });
        QVERIFY(openers.has("news"));
        // True even in the rows where nothing opens: the result says that the source has an
        // opener, while seen tells whether its callback ran.
        QVERIFY(openers.open("news", payload));
        QCOMPARE(seen, opened);
        // 5 is the number given to main above; 0 means that the callback did not run.
        QCOMPARE(navSeen, opened ? 5 : 0);
        if (!logged.isEmpty())
            QVERIFY(logText().contains(logged.toUtf8()));
        // A source without an opener opens nothing.
        QVERIFY(!openers.has("event"));
        QVERIFY(!openers.open("event", payload));
    }
};

LINTRA_TEST_MAIN(TestModuleOpeners)
#include "TestModuleOpeners.moc"
