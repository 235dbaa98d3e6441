// The portfolio items read from server objects and cache rows, their dates, the type table,
// and the two thumbnail routes: a picture fetched from the server (paused and resumed), and a
// doodle work's first page rendered through the doodle content.

#include "PortfolioTestSupport.h"
#include "core/config/MessageKeys.h"
#include "doodle/DoodleTestSupport.h"
#include "doodle/ScribbetLoader.h"
#include "portfolio/ELearning.h"
#include "portfolio/EPortfolio.h"
#include "portfolio/EProject.h"
#include "portfolio/ProgressReport.h"
#include "support/SuiteMain.h"

#include <QDateTime>
#include <QJsonDocument>

using namespace portfoliotest;

namespace {

// fromJson gives a null document for text that does not parse, and object() then returns an empty
// object. A typo in a literal therefore shows up as missing fields, not as a parse error.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// QDateTime without a time spec means local time, so the expected values follow the time zone of
// the machine. They match only while the items read their dates as local time too.
qint64 midnight(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)).toMSecsSinceEpoch(); }

}  // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. Items, servers and fakes are locals of their slot, so no item carries fields or a thumbnail
// state into the next test. The parsing slots need no event loop; the thumbnail slots start a load
// and then wait for it or settle it.
class TestPortfolioItems : public QObject {
    Q_OBJECT

private slots:
    // The last column is the route: true when the item goes through the doodle content. Type and
    // player both count, so the rows vary them separately.
    void eProjectFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("scribbet");
        // Ids past 2^31 stay whole; a type of the maker becomes its generic code.
        QTest::newRow("doodle, big id") << QByteArray("{\"id\":3000000001,\"type\":\"orvudoodle\",\"player\":\"orvudoodle\"}")
                                        << qint64(3000000001) << "eblog"
                                        << "" << true;
        // The id comes as text here and still reads as the number 12. With no player given, the
        // type alone is enough for the doodle route.
        QTest::newRow("blog") << QByteArray("{\"id\":\"12\",\"type\":\"orvublog\"}") << qint64(12) << "eblog"
                              << "" << true;
        // Parsing keeps this code as it is, while generalizeLoadPlayerType turns the same code
        // into eblog (see typeTable). The two mappings are not interchangeable.
        QTest::newRow("scribbet stays") << QByteArray("{\"id\":5,\"type\":\"scribbet\"}") << qint64(5) << "scribbet"
                                        << "" << true;
        // A book does not take the doodle route by its type; the player decides. The next row has
        // the same type with the player orvubook and gives false.
        QTest::newRow("book by the doodle tool")
            << QByteArray("{\"id\":6,\"type\":\"orvubook\",\"player\":\"orvudoodle\"}") << qint64(6) << "ebook"
            << "" << true;
        QTest::newRow("theme book") << QByteArray(
                                           "{\"id\":7,\"type\":\"orvubook\",\"player\":\"orvubook\",\"resource\":\"http://r/\"}")
                                    << qint64(7) << "ebook"
                                    << "http://r/" << false;
        QTest::newRow("canvas") << QByteArray("{\"id\":8,\"type\":\"orvucanvas\"}") << qint64(8) << "ecanvas"
                                << "" << false;
        QTest::newRow("draw") << QByteArray("{\"id\":9,\"type\":\"orvudraw\"}") << qint64(9) << "edraw"
                              << "" << false;
        QTest::newRow("stamp") << QByteArray("{\"id\":10,\"type\":\"orvustamp\"}") << qint64(10) << "estamp"
                               << "" << false;
        QTest::newRow("music") << QByteArray("{\"id\":11,\"type\":\"orvumusic\"}") << qint64(11) << "emusic"
                               << "" << false;
        QTest::newRow("card passes") << QByteArray("{\"id\":13,\"type\":\"tessel\"}") << qint64(13) << "tessel"
                                     << "" << false;
        QTest::newRow("no id") << QByteArray("{\"type\":\"estory\"}") << qint64(0) << "estory"
                               << "" << false;
        // A fraction is not cut down to 1: an id that is not whole counts as no id and gives 0, as
        // a missing one does.
        QTest::newRow("id not whole") << QByteArray("{\"id\":1.5,\"type\":\"estory\"}") << qint64(0) << "estory"
                                      << "" << false;
        QTest::newRow("id text not a number") << QByteArray("{\"id\":\"x7\",\"type\":\"estory\"}") << qint64(0) << "estory"
                                              << "" << false;
    }
    void eProjectFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(QString, type);
        QFETCH(QString, resource);
        QFETCH(bool, scribbet);
        // A fresh item for each row matters: parseJSON keeps an earlier resource when the object
        // has none, so a reused item would fail the rows that expect an empty one.
        EProject e;
        e.parseJSON(object(json));
        QCOMPARE(e.id, id);
        QCOMPARE(e.type, type);
        QCOMPARE(e.resourceURL, resource);
        QCOMPARE(e.isScribbet(), scribbet);
        QVERIFY(!e.isNew);
    }

    // Every field by its key; a later object without `resource` leaves the one read before.
    void eProjectFields()
    {
        EProject e;
        e.parseJSON(object(
            "{\"id\":1,\"img\":\"http://h/i.png\",\"url\":\"http://h/u.png\",\"date\":\"3 March 2025\",\"player\":\"orvubook\","
            "                               \"type\":\"orvubook\",\"studentName\":\"Amy\",\"xmlfilename\":\"http://h/w.xml\",\"audiopath\":\"http://h/a/\","
            "                               \"resource\":\"http://h/r/\"}"));
        QCOMPARE(e.img, QStringLiteral("http://h/i.png"));
        QCOMPARE(e.url, QStringLiteral("http://h/u.png"));
        QCOMPARE(e.createdDate, QStringLiteral("3 March 2025"));
        QCOMPARE(e.player, QStringLiteral("orvubook"));
        // The reply's key names differ from the fields: studentName fills name, xmlfilename fills
        // workURL and audiopath fills audioURL. The cache row uses name, work_url and audio_url
        // instead.
        QCOMPARE(e.name, QStringLiteral("Amy"));
        QCOMPARE(e.workURL, QStringLiteral("http://h/w.xml"));
        QCOMPARE(e.audioURL, QStringLiteral("http://h/a/"));
        e.parseJSON(object("{\"id\":2,\"type\":\"estory\"}"));
        QCOMPARE(e.resourceURL, QStringLiteral("http://h/r/"));
        // Unlike the resource, a missing img overwrites the old value with an empty one. An item
        // parsed twice thus mixes fields of both objects.
        QCOMPARE(e.img, QString());
    }

    void eProjectFromRow_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("scribbet");
        // The id 4000000000 is above 2147483647, the largest signed 32-bit value, so reading the
        // column as an int would not give it back.
        const QVariantMap base{{"id", 4000000000LL},
                               {"type", "orvubook"},
                               {"player", "scribbet"},
                               {"name", "Amy"},
                               {"work_url", "http://h/w.xml"},
                               {"audio_url", "http://h/a/"},
                               {"resource_url", "http://h/r/"},
                               {"created_date", "1 Jan 2025"},
                               {"img", "http://h/i.png"},
                               {"url", "http://h/u.png"}};
        // The copies are independent, so inserting is_new leaves base without that key. The third
        // row depends on this to show that a row lacking it counts as read.
        QVariantMap unread = base;
        unread.insert("is_new", 1);
        QVariantMap read = base;
        read.insert("is_new", 0);
        // The stored type is not generalised again, and a doodle tool still picks the doodle route.
        QTest::newRow("unread") << unread << true << true;
        QTest::newRow("read") << read << false << true;
        QTest::newRow("no is_new") << base << false << true;
    }
    void eProjectFromRow()
    {
        QFETCH(QVariantMap, row);
        QFETCH(bool, isNew);
        QFETCH(bool, scribbet);
        EProject e;
        e.parseDB(row);
        QCOMPARE(e.id, 4000000000LL);
        QCOMPARE(e.type, QStringLiteral("orvubook"));
        QCOMPARE(e.isNew, isNew);
        QCOMPARE(e.isScribbet(), scribbet);
        QCOMPARE(e.workURL, QStringLiteral("http://h/w.xml"));
        QCOMPARE(e.resourceURL, QStringLiteral("http://h/r/"));
        QCOMPARE(e.createdDate, QStringLiteral("1 Jan 2025"));
    }

    void typeTable()
    {
        QCOMPARE(EProject::generalizeLoadPlayerType("scribbet"), QStringLiteral("eblog"));
        QCOMPARE(EProject::generalizeLoadPlayerType("eblog"), QStringLiteral("eblog"));
        QCOMPARE(EProject::generalizeLoadPlayerType("ebook"), QStringLiteral("ebook"));
        // The player puts the item in the group even though the type is a drawing; in the next
        // check neither argument does.
        QVERIFY(EProject::isScribbetGroup("edraw", "scribbet"));
        QVERIFY(!EProject::isScribbetGroup("ebook", "orvubook"));
        QCOMPARE(EProjectType::labelKey("eblog"), msgkey::ui::Label130);
        QCOMPARE(EProjectType::labelKey("scribbet"), msgkey::ui::Label130);
        QCOMPARE(EProjectType::iconSymbol("workshop"), QStringLiteral("workshop"));
        // The table is keyed by the generic codes: a maker's code such as orvubook finds nothing
        // and gives a default key, and an unknown icon gives an empty string. Neither lookup falls
        // back to another entry.
        QCOMPARE(EProjectType::labelKey("orvubook"), UiKey());
        QCOMPARE(EProjectType::iconSymbol("nothing"), QString());
        QCOMPARE(EProjectType::label("emusic"), AppConfig::ui(msgkey::ui::Label139));
    }

    // The form is day, English month name, year. Whatever cannot be read as such a date gives 0,
    // which sorts before the real dates listed here.
    void createdTime_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("time");
        QTest::newRow("full name") << "5 January 2024" << midnight(2024, 1, 5);
        QTest::newRow("abbreviation, any case") << "31 DEC 2023" << midnight(2023, 12, 31);
        // For May the full name and the abbreviation are the same word, so both ways of matching
        // must agree on month 5.
        QTest::newRow("may") << "1 May 2025" << midnight(2025, 5, 1);
        QTest::newRow("null") << "null" << qint64(0);
        QTest::newRow("missing") << "" << qint64(0);
        // An unknown month is no date (not December of the year before).
        QTest::newRow("unknown month") << "5 Foo 2024" << qint64(0);
        QTest::newRow("two parts") << "5 January" << qint64(0);
        QTest::newRow("no day") << "x January 2024" << qint64(0);
        // The day is checked against the month and not carried over: February 2024 has 29 days,
        // and rolling on would have given 2 March.
        QTest::newRow("day out of range") << "31 February 2024" << qint64(0);
    }
    void createdTime()
    {
        QFETCH(QString, date);
        QFETCH(qint64, time);
        EProject e;
        e.createdDate = date;
        QCOMPARE(e.time(), time);
        // Both item kinds get the same text and must give the same time, so a change to date
        // reading in one of them has to hold for the other.
        EPortfolio p;
        p.createdDate = date;
        QCOMPARE(p.time(), time);
    }

    void eLearningAndPortfolio()
    {
        ELearning l;
        l.parseJSON(object(
            "{\"id\":5,\"date\":\"2 May 2025\",\"img\":\"http://h/t.png\",\"info\":\"Week 1\",\"pdf\":\"http://h/d.pdf\",\"isNew\":1}"));
        QCOMPARE(l.id, 5);
        QCOMPARE(l.createdDate, QStringLiteral("2 May 2025"));
        QCOMPARE(l.info, QStringLiteral("Week 1"));
        QCOMPARE(l.pdf, QStringLiteral("http://h/d.pdf"));
        // The object does carry isNew 1, yet the item stays not new. ProgressReport differs: it
        // takes the flag from its reply.
        QVERIFY(!l.isNew);  // a reply does not say
        l.parseDB({{"id", 6}, {"created_date", "3 May 2025"}, {"img", "i"}, {"info", "n"}, {"pdf", "p"}, {"is_new", 1}});
        QCOMPARE(l.id, 6);
        QVERIFY(l.isNew);

        EPortfolio p;
        p.parseJSON(
            object("{\"id\":7,\"title\":\"Sea\",\"img\":\"i\",\"date\":\"1 June 2025\",\"type\":\"video\",\"url\":\"v\","
                   "                               \"downloadlink\":\"d\",\"pdf\":\"\",\"category\":\"Term\"}"));
        QCOMPARE(p.title, QStringLiteral("Sea"));
        QCOMPARE(p.downloadLink, QStringLiteral("d"));
        QCOMPARE(p.category, QStringLiteral("Term"));
        // The key is present with an empty address, and that counts as having no PDF.
        QVERIFY(!p.hasPdf());
        p.parseDB({{"id", 8}, {"title", "T"}, {"download_link", "dl"}, {"pdf", "x.pdf"}, {"created_date", "2 June 2025"}});
        // The cache column is download_link, while the reply's key is downloadlink without the
        // underscore.
        QCOMPARE(p.downloadLink, QStringLiteral("dl"));
        QVERIFY(p.hasPdf());
        QVERIFY(!p.isNew);
    }

    void progressReport_data()
    {
        QTest::addColumn<QString>("lastUpdated");
        QTest::addColumn<qint64>("time");
        QTest::newRow("date and time") << "2025-01-31 17:30:05"
                                       << QDateTime(QDate(2025, 1, 31), QTime(17, 30, 5)).toMSecsSinceEpoch();
        QTest::newRow("date alone: midnight") << "2025-02-01" << midnight(2025, 2, 1);
        // A time that lacks a part is dropped whole, not read as far as it goes: 10:30 becomes
        // 00:00 of the same day.
        QTest::newRow("time without seconds: midnight") << "2025-02-01 10:30" << midnight(2025, 2, 1);
        QTest::newRow("trimmed") << "  2025-02-01  " << midnight(2025, 2, 1);
        QTest::newRow("null") << "null" << qint64(0);
        // Trimming leaves nothing of the three spaces, so this ends like an empty text, with 0.
        QTest::newRow("empty") << "   " << qint64(0);
        QTest::newRow("two date parts") << "2025-02" << qint64(0);
    }
    void progressReport()
    {
        QFETCH(QString, lastUpdated);
        QFETCH(qint64, time);
        ProgressReport r;
        // The reply names the address filename and the field is url; the cache row in
        // reportsOrderByTime calls it url as well.
        r.parseJSON(QJsonObject{{"id", 3},
                                {"title", "T1"},
                                {"filename", "http://h/r.pdf"},
                                {"thumbnail", ""},
                                {"lastUpdated", lastUpdated},
                                {"isNew", 1}});
        QCOMPARE(r.id, 3);
        QCOMPARE(r.url, QStringLiteral("http://h/r.pdf"));
        QVERIFY(r.isNew);
        QCOMPARE(r.time(), time);
    }

    void reportsOrderByTime()
    {
        // The two times are one second apart across the end of a month, so day 31 of January must
        // still come before day 1 of February.
        QVERIFY(ProgressReport::timeOf("2025-01-31 23:59:59") < ProgressReport::timeOf("2025-02-01 00:00:00"));
        ProgressReport r;
        r.parseDB({{"id", 4}, {"title", "T"}, {"url", "u"}, {"thumbnail", "t"}, {"last_updated", "2025-02-01"}});
        QCOMPARE(r.lastUpdated, QStringLiteral("2025-02-01"));
        QVERIFY(!r.isNew);
        r.parseInboxJSON(QJsonObject{{"id", 5}, {"lastUpdated", "2025-03-01"}});
        QCOMPARE(r.id, 5);
        // The inbox object has no title, and the one read from the row stays. parseInboxJSON
        // updates an item in place, where parseDB had filled it before.
        QCOMPARE(r.title, QStringLiteral("T"));
    }

    // The picture route: one completion with the picture; a failure without it; no address,
    // no load and no event.
    void pictureRoute()
    {
        Server s;
        QVERIFY(s.start());
        s.server.serveFile("/t.png", png(QSize(40, 30), Qt::green), 200, "image/png");
        EProject e;
        e.img = s.url("t.png");
        e.type = "edraw";
        // The recorder is attached before the load starts, so that no event can be missed.
        Outcomes outcomes(e);
        e.startThumbnail(100, 100);
        QCOMPARE(e.thumbnailStatus, Project::LOADING);
        QVERIFY(outcomes.waitForOne());
        QCOMPARE(outcomes.types, QStringList{ThumbnailEvent::COMPLETE});
        QCOMPARE(e.thumbnailStatus, Project::COMPLETED);
        // The picture keeps its own 40 by 30 pixels although 100 by 100 was asked for: this route
        // does not enlarge it to the tile.
        QCOMPARE(e.photo().size(), QSize(40, 30));

        EProject missing;
        missing.img = s.url("none.png");
        Outcomes failed(missing);
        missing.startThumbnail(100, 100);
        QVERIFY(failed.waitForOne());
        QCOMPARE(failed.types, QStringList{ThumbnailEvent::IO_ERROR});
        // The status says only that the load has ended, so it is COMPLETED after a failure too.
        // The event type and hasPhoto tell the two outcomes apart.
        QCOMPARE(missing.thumbnailStatus, Project::COMPLETED);
        QVERIFY(!missing.hasPhoto());
        QVERIFY(!missing.isThumbnailLoading());

        EProject none;
        Outcomes nothing(none);
        none.startThumbnail(100, 100);
        QCOMPARE(none.thumbnailStatus, Project::NONE);
        QVERIFY(!none.mayLoad());
        // Events may be delivered later through the event loop. Without this wait the list would
        // be empty even if one were on its way.
        QTest::qWait(50);
        QVERIFY(nothing.types.isEmpty());
    }

    // A paused load makes no progress and ends nothing; resumed, it ends once.
    void pauseAndResume()
    {
        Server s;
        QVERIFY(s.start());
        TestResponse slow;
        slow.body = png(QSize(8, 8), Qt::red);
        slow.contentType = "image/png";
        // The delay leaves time to pause before the answer comes. The 600 ms wait below is twice
        // as long, so a load that ignored the pause would have ended by then.
        slow.delayMs = 300;
        s.server.serveFile("/slow.png", slow);
        ELearning item;
        item.img = s.url("slow.png");
        Outcomes outcomes(item);
        item.startThumbnail(0, 0);
        QCOMPARE(item.thumbnailStatus, Project::LOADING);
        item.pauseThumbnail();
        QCOMPARE(item.thumbnailStatus, Project::PAUSED);
        QTest::qWait(600);
        QVERIFY(outcomes.types.isEmpty());
        item.startThumbnail(0, 0);  // a new tile resumes it
        QCOMPARE(item.thumbnailStatus, Project::LOADING);
        QVERIFY(outcomes.waitForOne());
        // waitForOne returns at the first event; the extra time lets a second completion, from the
        // first start or the resume, show up in the list.
        QTest::qWait(100);
        QCOMPARE(outcomes.types, QStringList{ThumbnailEvent::COMPLETE});
        QVERIFY(item.hasPhoto());
        // Done: a later tile shows the picture and loads nothing.
        item.startThumbnail(0, 0);
        QCOMPARE(item.thumbnailStatus, Project::COMPLETED);
    }

    // The doodle route renders the first page at the tile's size and keeps the work's XML;
    // a work that cannot be loaded still ends, with its empty page and isError.
    void doodleRoute()
    {
        // The fake fetcher answers from its files map when settleAll is called. The test therefore
        // controls when the load ends and needs no server or timed wait.
        PlayerFakes fakes;
        orvuDoodlePlay::ScribbetLoader::init();
        fakes.fetcher.files[kHost + "work.xml"] = "<work><content><page><text><name>Hi</name></text></page></content></work>";
        EProject e;
        e.type = "eblog";
        e.workURL = kHost + "work.xml";
        e.audioURL = kHost + "audio/";
        Outcomes outcomes(e);
        e.startThumbnail(200, 125);
        QCOMPARE(e.thumbnailStatus, Project::LOADING);
        QVERIFY(e.hasScribbetContent());
        // The request count of 1 at the end proves this: a second load would have asked for the
        // work's XML again.
        e.initScribbetThumbnail(e.type, 200, 125);  // a second start does nothing
        fakes.fetcher.settleAll();
        QCOMPARE(outcomes.types, QStringList{ThumbnailEvent::COMPLETE});
        QCOMPARE(e.thumbnailStatus, Project::COMPLETED);
        QVERIFY(e.hasPhoto());
        // The size is a limit and not an exact result, so either side may come out smaller than
        // the tile's.
        QVERIFY(e.photo().width() <= 200 && e.photo().height() <= 125);
        QVERIFY(e.workXML);
        QVERIFY(!e.isError);
        // The doodle content exists only during the load; once the picture is taken it is
        // released, while the XML stays with the item.
        QVERIFY(!e.hasScribbetContent());
        QCOMPARE(fakes.fetcher.asked(kHost + "work.xml"), 1);

        EProject broken;
        broken.type = "ebook";
        // Without this player an ebook would not take the doodle route, and the missing work file
        // would never be asked for.
        broken.player = "orvudoodle";
        broken.workURL = kHost + "none.xml";
        Outcomes failed(broken);
        broken.startThumbnail(200, 125);
        fakes.fetcher.settleAll();
        // A failure on this route ends with COMPLETE, where the picture route gives IO_ERROR.
        // Since the empty page also counts as a photo, isError is the one sign of the failure
        // checked here.
        QCOMPARE(failed.types, QStringList{ThumbnailEvent::COMPLETE});
        QVERIFY(broken.isError);
        QVERIFY(broken.hasPhoto());
    }

    // Paused doodle loads wait on the shared queue and go on when resumed.
    void doodlePause()
    {
        PlayerFakes fakes;
        orvuDoodlePlay::ScribbetLoader::init();
        fakes.fetcher.files[kHost + "w.xml"] = "<work><content><page><text><name>A</name></text></page></content></work>";
        EProject e;
        e.type = "scribbet";
        e.workURL = kHost + "w.xml";
        Outcomes outcomes(e);
        e.startThumbnail(100, 100);
        e.pauseThumbnail();
        QCOMPARE(e.thumbnailStatus, Project::PAUSED);
        // startThumbnail is also the way to resume; there is no separate call. The two starts must
        // still give a single completion, which the last check holds.
        e.startThumbnail(100, 100);
        QCOMPARE(e.thumbnailStatus, Project::LOADING);
        fakes.fetcher.settleAll();
        QCOMPARE(outcomes.types, QStringList{ThumbnailEvent::COMPLETE});
    }

    void cleanReleases()
    {
        EProject e;
        e.name = "A";
        e.img = "http://h/i.png";
        // The picture is set directly, with no load. Its pixels are left uninitialised, which is
        // fine because only its presence is checked.
        e.setPhoto(QImage(4, 4, QImage::Format_ARGB32));
        e.clean();
        QVERIFY(!e.hasPhoto());
        QVERIFY(e.name.isEmpty());
        QVERIFY(e.img.isEmpty());
        QVERIFY(e.thumbnailStatus.isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included here, after the
// class is declared; without it the link fails.
LINTRA_TEST_MAIN(TestPortfolioItems)
#include "TestPortfolioItems.moc"
