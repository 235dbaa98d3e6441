/*
 * Checks that teacher, centre, class and child records read themselves from JSON, refuse unusable
 * ids, and load their pictures from memory, from a local copy or from a test server. A fresh
 * wiring is built before a test and dropped after it, so server hit counts start again. The
 * picture tests mostly go through loadAndWait, which listens first, starts the load, then drains
 * the event loop so that a surplus outcome shows up. Request counts on the server tell a network
 * load apart from one that needed no request.
 */
#include "classes/Centre.h"
#include "core/config/MessageKeys.h"
#include "classes/ChildClass.h"
#include "classes/ClassEvent.h"
#include "classes/PhotoEvent.h"
#include "classes/PhotoWait.h"
#include "classes/Teacher.h"
#include "classes/TeacherClass.h"
#include "classes/ClassTestSupport.h"
#include "core/util/Paths.h"
#include "support/SuiteMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

using namespace classtest;

namespace {
// Encodes a one-colour picture in memory. The default sides differ (8 by 6), so a swapped width
// and height would fail the size checks, and tests that serve several pictures give them different
// sizes to tell which one arrived.
QByteArray png(const QColor& colour, QSize size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer keeps a pointer to the array, so the array is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs what is already queued, deferred deletions included: a finished load's loader is gone
// after it, and with it anything that could still report.
void settle()
{
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions by itself, so they are sent explicitly;
    // the null receiver means for every object. The second processEvents then runs whatever those
    // destructors queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Loads the record's picture and waits for its one outcome; "none" when nothing came. Every
// outcome heard until the load has settled is given, so a second one shows as a fault.
QString loadAndWait(EventDispatcher& record, const std::function<void()>& load)
{
    // Listening has to start before load() is called: a picture held inline can report its outcome
    // inside that very call, and a later listener would miss it.
    Heard<PhotoEvent> heard(record, {PhotoEvent::COMPLETE, PhotoEvent::IO_ERROR});
    load();
    if (!heard.waitForCount(1, 5000))
        return QStringLiteral("none");
    settle();
    // One outcome gives just its type. Two give a joined text such as "a,b", which equals neither
    // constant, so the caller's comparison fails and shows both.
    return heard.types().join(QLatin1Char(','));
}

// Makes children with nothing but a name, which is enough for the sorting test; their ids stay at
// the default.
ChildList roster(const QStringList& names)
{
    ChildList list;
    for (const QString& n : names) {
        auto c = std::make_shared<Child>();
        c->name = n;
        list.append(c);
    }
    return list;
}

QStringList names(const ChildList& list)
{
    QStringList out;
    for (const ChildPtr& c : list)
        out << c->name;
    return out;
}
}  // namespace

// The wiring is held by pointer so that init can build it and cleanup can destroy it around a
// test. Qt Test calls both for each data row too, so rows do not see one another's requests.
class TestClassRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    // A failed check in here makes Qt Test skip the test function, so no test runs on a wiring
    // that did not start.
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
    }
    void cleanup() { w.reset(); }

    // The reply's three sections are passed separately. The fields must come out in the record's
    // own types whatever JSON type was sent: the id arrives as text and becomes the number 501,
    // the mobile arrives as a number and becomes text.
    void teacherReadsTheLoginReply()
    {
        const QJsonObject app = teacherApp({});
        Teacher t;
        t.parseWthCentre(app[QStringLiteral("user")].toObject(), app[QStringLiteral("distribution")].toObject(),
                         app[QStringLiteral("centre")].toObject());
        QCOMPARE(t.id, 501);  // sent as text
        QCOMPARE(t.name, QStringLiteral("Grace O'Neil"));
        QCOMPARE(t.img, QStringLiteral("http://127.0.0.1/t501.png"));
        QCOMPARE(t.roleId, 3);
        QCOMPARE(t.mobile, QStringLiteral("91234567"));  // sent as a number
        QCOMPARE(t.countryCode, QStringLiteral("65"));
        QCOMPARE(t.email, QStringLiteral("grace@centre.test"));
        QCOMPARE(t.distributionId, QStringLiteral("88"));
        QCOMPARE(t.centre->id, QStringLiteral("31"));
        QCOMPARE(t.centre->dcodeId, QStringLiteral("DEMO01"));
        QCOMPARE(t.centre->modules, QStringLiteral("AT,CN,GL"));
        QVERIFY(t.username.isEmpty() && t.password.isEmpty());
    }

    void missingKeysLeaveFieldsEmpty()
    {
        Teacher t;
        t.parseWthCentre({}, {}, {});
        QCOMPARE(t.id, 0);
        QCOMPARE(t.roleId, 0);
        QVERIFY(t.name.isEmpty());
        QVERIFY(t.distributionId.isEmpty());
        // The centre must exist even when its section is empty; the pointer is tested first
        // because the rest of the condition goes through it.
        QVERIFY(t.centre && t.centre->logo.isEmpty() && t.centre->modules.isEmpty());
    }

    // The codes are looked for as substrings, not as items of a separated list. In "xxATyyCN|GL"
    // the code AT stands between other letters with no separator at all and is still found.
    void moduleCodesAreFoundAnywhere()
    {
        Centre c;
        c.parse({{QStringLiteral("modules"), QStringLiteral("xxATyyCN|GL")}});
        QVERIFY(c.hasModule(QStringLiteral("AT")));
        QVERIFY(c.hasModule(QStringLiteral("CN")));
        QVERIFY(c.hasModule(QStringLiteral("GL")));
        QVERIFY(!c.hasModule(QStringLiteral("MG")));
    }

    // Only 1 and true, as JSON values or as text, switch a flag on. Anything else is off,
    // including 2 and "yes", which a looser truth test would accept.
    void classSwitches_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("text true") << QJsonValue(QStringLiteral("true")) << true;
        QTest::newRow("text yes") << QJsonValue(QStringLiteral("yes")) << false;
        QTest::newRow("number 2") << QJsonValue(2) << false;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void classSwitches()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, on);
        QJsonObject o = classObject(12, QStringLiteral("K1"));
        // The key is taken out first so that the "missing" row tests an absent key. The "null" row
        // is a different case: there the key is present with a null value.
        o.remove(QStringLiteral("isPhonicsEnabled"));
        if (!value.isUndefined())
            o.insert(QStringLiteral("isPhonicsEnabled"), value);
        TeacherClass c;
        c.parse(o);
        QCOMPARE(c.isPhonicsEnabled, on);
        QCOMPARE(c.id, 12);
        QCOMPARE(c.img, QStringLiteral("http://127.0.0.1/c12.png"));
        // The neighbouring switches keep their own values whatever the phonics value was, and the
        // roster stays unset, which means not loaded rather than empty.
        QVERIFY(c.isRoutineCareEnabled && !c.isInfantCareEnabled && c.isMVTREnabled);
        QVERIFY(!c.children.has_value());
        QCOMPARE(c.itemCount, 0);
    }

    // A record is never made under an id that is no id: the class and the roster child are
    // refused rather than kept as 0 or as a cut-down number.
    void recordsRefuseIdsThatAreNoIds_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<int>("kept");  // 0: refused
        QTest::newRow("number") << QJsonValue(12) << 12;
        QTest::newRow("digit text") << QJsonValue(QStringLiteral("12")) << 12;
        QTest::newRow("zero") << QJsonValue(0) << 0;
        QTest::newRow("negative") << QJsonValue(-3) << 0;
        // 2147483648 is one more than the largest 32-bit int, 2147483647, so it must be refused
        // before it is narrowed.
        QTest::newRow("beyond int") << QJsonValue(2147483648.0) << 0;
        QTest::newRow("fraction") << QJsonValue(1.5) << 0;
        // A reader that stopped at the first non-digit would take 5 from this text.
        QTest::newRow("text") << QJsonValue(QStringLiteral("5x")) << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void recordsRefuseIdsThatAreNoIds()
    {
        QFETCH(QJsonValue, id);
        QFETCH(int, kept);
        QJsonObject o = classObject(99, QStringLiteral("K1"));
        // The same value goes in as the class's "id" and as the child's "childId", so one table of
        // rows covers both records.
        o.remove(QStringLiteral("id"));
        QJsonObject item{{QStringLiteral("childName"), QStringLiteral("Ann")}};
        if (!id.isUndefined()) {
            o.insert(QStringLiteral("id"), id);
            item.insert(QStringLiteral("childId"), id);
        }
        TeacherClass c;
        // A refused class takes nothing from the object: its name stays empty although the object
        // carried "K1". That is why the id and the name are checked as well as the returned flag.
        QCOMPARE(c.parse(o), kept > 0);
        QCOMPARE(c.id, kept);
        QCOMPARE(c.name, kept > 0 ? QStringLiteral("K1") : QString());
        // A roster child is refused by giving a null pointer, so the id is read only when there is
        // a child.
        const ChildPtr child = Child::fromRosterItem(item);
        QCOMPARE(bool(child), kept > 0);
        if (child)
            QCOMPARE(child->id, kept);
    }

    // Sorting is case-sensitive by character code, so capitals come before small letters: adam,
    // Zoe, Bob becomes Bob, Zoe, adam. The entry put in front carries id 0, an id that parsing
    // refuses for a real child.
    void filterListPutsAllFirstAndSortsTheRosterInPlace()
    {
        TeacherClass c;
        c.children = roster({QStringLiteral("adam"), QStringLiteral("Zoe"), QStringLiteral("Bob")});
        const ChildList list = c.filterList();
        QCOMPARE(names(list), (QStringList{AppConfig::ui(msgkey::ui::Label29), QStringLiteral("Bob"), QStringLiteral("Zoe"),
                                           QStringLiteral("adam")}));
        QCOMPARE(list.first()->id, 0);
        // The stored roster has been reordered too, but the extra first entry went only into the
        // returned list.
        QCOMPARE(names(*c.children), (QStringList{QStringLiteral("Bob"), QStringLiteral("Zoe"), QStringLiteral("adam")}));
        // Checked on its own because the comparison above would also pass if the label text were
        // empty on both sides.
        QVERIFY(!list.first()->name.isEmpty());

        // An empty roster and an unset one both give just the extra entry.
        c.children = ChildList();
        QCOMPARE(c.filterList().size(), 1);
        TeacherClass unset;
        QCOMPARE(unset.filterList().size(), 1);
        QVERIFY(!unset.children.has_value());  // reading it does not make it "loaded"
    }

    // The default avatar is base64 text of a PNG. It is loaded through the record and also decoded
    // here independently, and the server must have seen no request.
    void avatarCompletesInMemory()
    {
        Child c;
        c.img = Child::defaultAvatar();
        QCOMPARE(loadAndWait(c, [&] { c.loadPhoto(); }), PhotoEvent::COMPLETE);
        QCOMPARE(c.photo.size(), QSize(148, 150));
        const QImage img = QImage::fromData(QByteArray::fromBase64(Child::defaultAvatar().toLatin1()), "PNG");
        QVERIFY(img.hasAlphaChannel());
        QCOMPARE(img.size(), QSize(148, 150));
        QCOMPARE(QColor(img.pixel(2, 2)), QColor(Qt::white));  // an opaque white ground
        QCOMPARE(w->server.requests().size(), 0);
    }

    // A picture sent as base64 text is decoded without a request. Text that does not decode to a
    // picture ends in IO_ERROR and leaves the photo null.
    void inlineClassPicture()
    {
        TeacherClass c;
        c.id = 0;
        c.img = QString::fromLatin1(png(Qt::red).toBase64());
        QCOMPARE(loadAndWait(c, [&] { c.loadPhoto(); }), PhotoEvent::COMPLETE);
        QCOMPARE(c.photo.size(), QSize(8, 6));

        TeacherClass bad;
        bad.id = 0;
        bad.img = QStringLiteral("not a picture");
        QCOMPARE(loadAndWait(bad, [&] { bad.loadPhoto(); }), PhotoEvent::IO_ERROR);
        QVERIFY(bad.photo.isNull());
        QCOMPARE(w->server.requests().size(), 0);
    }

    void photoLoadsLocalFirstAndKeepsItOnFailure()
    {
        w->server.serveFile(QStringLiteral("media/t501.png"), png(Qt::blue), 200, "image/png");
        Teacher t;
        t.img = w->server.baseUrl() + QStringLiteral("media/t501.png");
        QCOMPARE(loadAndWait(t, [&] { t.loadPhoto(); }), PhotoEvent::COMPLETE);
        QCOMPARE(t.photo.size(), QSize(8, 6));
        // One hit shows that this first load did go to the server; the repeat below must leave the
        // count at 1.
        QCOMPARE(w->server.hits(QStringLiteral("media/t501.png")), 1);

        // Again: from the copy in the user-icon folder, without a request.
        t.photo = QPixmap();
        QCOMPARE(loadAndWait(t, [&] { t.loadPhoto(); }), PhotoEvent::COMPLETE);
        QVERIFY(!t.photo.isNull());
        QCOMPARE(w->server.hits(QStringLiteral("media/t501.png")), 1);

        // A picture that cannot be had leaves the loaded one in place.
        const QPixmap before = t.photo;
        t.img = w->server.baseUrl() + QStringLiteral("media/missing.png");
        QCOMPARE(loadAndWait(t, [&] { t.loadPhoto(); }), PhotoEvent::IO_ERROR);
        // The cache key identifies the pixmap's data, so an equal key shows that the very same
        // picture is still held, not a fresh one that looks alike.
        QCOMPARE(t.photo.cacheKey(), before.cacheKey());
    }

    void centreLogoAndThreadClassPicture()
    {
        w->server.serveFile(QStringLiteral("media/logo.png"), png(Qt::green, QSize(5, 5)), 200, "image/png");
        Centre c;
        c.logo = w->server.baseUrl() + QStringLiteral("media/logo.png");
        QCOMPARE(loadAndWait(c, [&] { c.loadPhoto(); }), PhotoEvent::COMPLETE);
        QCOMPARE(c.logoBitmap.size(), QSize(5, 5));

        ChildClass cc;
        // No file was registered under this name, so the load has to end in IO_ERROR.
        cc.image = w->server.baseUrl() + QStringLiteral("media/none.png");
        QCOMPARE(loadAndWait(cc, [&] { cc.loadPhoto(); }), PhotoEvent::IO_ERROR);
    }

    void aPictureWaitNeverOwnsItsRecord_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("held by others") << false;
        QTest::newRow("made for the load") << true;
    }
    // A wait holds its record weakly: a record that others hold goes with its last owner while
    // the wait's context lives; a record made for one load is kept by the context until the
    // wait has ended (once), and goes with the context too.
    void aPictureWaitNeverOwnsItsRecord()
    {
        QFETCH(bool, kept);
        // The server takes this request without answering, which keeps the load pending for as
        // long as the test needs.
        w->server.serveFile(QStringLiteral("media/silent.png"), TestResponse::silence());
        auto context = std::make_unique<QObject>();
        int shown = 0;
        const auto wait = [&](const ChildPtr& c) {
            if (kept)
                PhotoWait::whenLoadedKept(c, context.get(), [&](const Child&) { ++shown; });
            else
                PhotoWait::whenLoaded(c, context.get(), [&](const Child&) { ++shown; });
        };

        // A load that does not end.
        auto waiting = std::make_shared<Child>();
        waiting->img = w->server.baseUrl() + QStringLiteral("media/silent.png");
        std::weak_ptr<Child> watch = waiting;
        wait(waiting);
        waiting->loadPhoto();
        // The request must have reached the server before the last outside reference is dropped;
        // otherwise the test might not cover a load in progress.
        QTRY_COMPARE(w->server.hits(QStringLiteral("media/silent.png")), 1);
        waiting.reset();
        settle();
        // With whenLoaded the record is gone although its context still lives; with whenLoadedKept
        // the context is holding it.
        QCOMPARE(watch.expired(), !kept);

        // A load that ends at once: the wait's one outcome, then a kept record goes.
        auto done = std::make_shared<Child>();
        done->img = Child::defaultAvatar();
        std::weak_ptr<Child> doneWatch = done;
        wait(done);
        done->loadPhoto();
        // The avatar needs no network, so the outcome has already arrived when loadPhoto returns
        // and no waiting is needed. The second load must leave the count at 1, because the wait
        // ended with the first outcome.
        QCOMPARE(shown, 1);
        done->loadPhoto();
        QCOMPARE(shown, 1);
        done.reset();
        settle();
        QVERIFY(doneWatch.expired());

        context.reset();
        settle();
        // Destroying the context releases the kept record whose load never ended, and its callback
        // is not run: the count is still 1.
        QVERIFY(watch.expired());
        QCOMPARE(shown, 1);
    }

    // The slow picture (8 by 6) and the fast one (3 by 3) are requested back to back, and only the
    // fast one may report. The third answer is delayed 900 against the slow one's 300, so by the
    // time it arrives a stray outcome of the slow load would have been heard and the list would
    // hold more than two entries.
    void secondLoadSupersedesTheFirst()
    {
        w->server.serveFile(QStringLiteral("media/slow.png"), TestResponse::raw(png(Qt::red), 200, "image/png").delayed(300));
        w->server.serveFile(QStringLiteral("media/fast.png"), png(Qt::blue, QSize(3, 3)), 200, "image/png");
        // Answered well after the superseded one would have been: its outcome marks the end.
        w->server.serveFile(QStringLiteral("media/last.png"),
                            TestResponse::raw(png(Qt::green, QSize(2, 2)), 200, "image/png").delayed(900));
        Child c;
        Heard<PhotoEvent> heard(c, {PhotoEvent::COMPLETE, PhotoEvent::IO_ERROR});
        c.img = w->server.baseUrl() + QStringLiteral("media/slow.png");
        c.loadPhoto();
        c.img = w->server.baseUrl() + QStringLiteral("media/fast.png");
        c.loadPhoto();
        QVERIFY(heard.waitForCount(1));
        QCOMPARE(c.photo.size(), QSize(3, 3));
        c.img = w->server.baseUrl() + QStringLiteral("media/last.png");
        c.loadPhoto();
        QVERIFY(heard.waitForCount(2));
        settle();
        QCOMPARE(heard.types(), (QStringList{PhotoEvent::COMPLETE, PhotoEvent::COMPLETE}));
        QCOMPARE(c.photo.size(), QSize(2, 2));
    }
};

LINTRA_TEST_MAIN(TestClassRecords)
#include "TestClassRecords.moc"
