#include "core/util/LetGo.h"
#include "support/SuiteMain.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
// Notes the thread each record of its kind is freed on.
struct Freed {
    QMutex lock;
    QList<QThread*> threads;
    int count()
    {
        QMutexLocker l(&lock);
        return int(threads.size());
    }
    bool allOn(QThread* t)
    {
        QMutexLocker l(&lock);
        return std::all_of(threads.cbegin(), threads.cend(), [t](QThread* x) { return x == t; });
    }
};

struct Record {
    explicit Record(Freed& f) : freed(f) {}
    ~Record()
    {
        QMutexLocker l(&freed.lock);
        freed.threads.append(QThread::currentThread());
    }
    Freed& freed;
    QString text = QStringLiteral("a record's text");
};

// A record that belongs to the thread it is made on.
class Item : public QObject {
public:
    explicit Item(Freed& f) : freed(f) {}
    ~Item() override
    {
        QMutexLocker l(&freed.lock);
        freed.threads.append(QThread::currentThread());
    }
    Freed& freed;
};
}  // namespace

class TestLetGo : public QObject {
    Q_OBJECT

private slots:
    // Plain records are freed on a worker, each once; one still held elsewhere only loses
    // that reference.
    void plainRecordsAreFreedOnAWorker()
    {
        Freed freed;
        QList<std::shared_ptr<Record>> list;
        for (int i = 0; i < 1000; ++i)
            list.append(std::make_shared<Record>(freed));
        const std::shared_ptr<Record> kept = list.at(500);
        LetGo::offThread(std::move(list));
        QTRY_COMPARE(freed.count(), 999);
        QVERIFY(!freed.allOn(qApp->thread()));
        QVERIFY(freed.allOn(freed.threads.first()));
        QVERIFY(freed.threads.first() != qApp->thread());
        QCOMPARE(kept->text, QStringLiteral("a record's text"));  // still whole
        QTest::qWait(20);
        QCOMPARE(freed.count(), 999);
    }

    // Records of the UI thread are freed there, a slice per turn of the event loop: none at
    // the call, never more than a slice in one turn, all of them in the end.
    void threadRecordsAreFreedInSlices()
    {
        Freed freed;
        QList<std::shared_ptr<Item>> list;
        for (int i = 0; i < 1000; ++i)
            list.append(std::make_shared<Item>(freed));
        LetGo::inSlices(std::move(list), 100);
        QCOMPARE(freed.count(), 0);
        int turns = 0;
        int before = 0;
        while (freed.count() < 1000 && turns < 1000) {
            QCoreApplication::processEvents();  // one turn
            const int now = freed.count();
            QVERIFY2(now - before <= 100, qPrintable(QStringLiteral("%1 freed in one turn").arg(now - before)));
            before = now;
            ++turns;
        }
        QCOMPARE(freed.count(), 1000);
        QVERIFY(turns >= 10);
        QVERIFY(freed.allOn(qApp->thread()));
    }

    // A short list, or one whose records another list still holds, goes at once.
    void aShortOrSharedListGoesAtOnce()
    {
        Freed freed;
        QList<std::shared_ptr<Item>> shortList;
        for (int i = 0; i < 10; ++i)
            shortList.append(std::make_shared<Item>(freed));
        LetGo::inSlices(std::move(shortList), 100);
        QCOMPARE(freed.count(), 10);

        QList<std::shared_ptr<Item>> list;
        for (int i = 0; i < 500; ++i)
            list.append(std::make_shared<Item>(freed));
        const QList<std::shared_ptr<Item>> other = list;
        LetGo::inSlices(std::move(list), 100);
        QCOMPARE(freed.count(), 10);  // the other list holds them
        QCoreApplication::processEvents();
        QCOMPARE(other.size(), 500);
        QCOMPARE(freed.count(), 10);
    }
};

LINTRA_TEST_MAIN(TestLetGo)
#include "TestLetGo.moc"
