/*
 * Checks how an Attachment is built from a server reply, from cached text and from a device file,
 * and what it writes back for saving. The table-driven tests come in pairs: a `_data` slot fills
 * named columns, and the slot of the same name runs once for each row. The cases share no state,
 * as each builds its own Attachment values, so they can be reordered or run singly. Two rules
 * recur: bad input turns into an empty or zero field, and being local depends on how the record
 * was made.
 */
#include "attachments/Attachment.h"
#include "core/files/AttachmentType.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QUrl>

namespace {
// Text that is no JSON object gives an empty object here, so a typo in a literal shows up as
// default fields and not as a parse error.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }
}  // namespace

// Qt Test finds the tests through the meta-object: private slots run in the order of declaration,
// and a slot ending in `_data` only feeds its partner.
class TestAttachment : public QObject {
    Q_OBJECT
private slots:
    // Every shape a reply or the cache gives the keys in: numbers, digit texts, junk, missing.
    void parseShapes_data()
    {
        // The names must match those in QFETCH and QTEST below, and each row must stream its
        // values in this column order with these types; a mismatch stops the run, not just the
        // row.
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("thumb");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastUpdated");
        QTest::addColumn<int>("likes");
        QTest::addColumn<int>("liked");

        // The raw string passes `\/` on to the JSON parser, which reads it as a plain slash. The
        // keys `shares` and `location` have no column, so their presence must merely do no harm.
        QTest::newRow("numbers")
            << QByteArray(
                   R"({"id":12,"fileType":"Picture","url":"https:\/\/m.example/c/a.jpg", "thumbnailUrl":"http:\/\/m.example/c/t.jpg","fileTitle":"Trip","filename":"a_classNews_1.jpg", "LastUpdated":"2026-03-02 09:15:00","likes":3,"liked":1,"shares":2,"location":"x"})")
            << 12 << AttachmentType::PICTURE << "https://m.example/c/a.jpg"
            << "http://m.example/c/t.jpg"
            << "Trip"
            << "a_classNews_1.jpg"
            << "2026-03-02 09:15:00" << 3 << 1;
        // Numbers sent as text convert: "7" gives id 7 and "5" gives 5 likes. The keys left out
        // read as empty text.
        QTest::newRow("digit texts") << QByteArray(
                                            R"({"id":"7","fileType":"Video","url":"http:\/\/h/v.mp4", "likes":"5","liked":"0"})")
                                     << 7 << AttachmentType::VIDEO << "http://h/v.mp4"
                                     << ""
                                     << ""
                                     << ""
                                     << "" << 5 << 0;
        QTest::newRow("empty object") << QByteArray("{}") << 0 << ""
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "" << 0 << 0;
        // Keys and kinds are matched by exact case: `lastUpdated`, `fileName` and "picture" give
        // nothing, while the good id and url in the same object are still kept.
        QTest::newRow("unknown kind, lower-case keys ignored")
            << QByteArray(R"({"id":3,"fileType":"picture","lastUpdated":"x","fileName":"n.jpg","url":"https:\/\/h/p"})") << 3
            << ""
            << "https://h/p"
            << ""
            << ""
            << ""
            << "" << 0 << 0;
        // Nothing is coerced halfway: 1.5 is not cut to 1, true does not count as 1, and the
        // address inside the array is not picked out.
        QTest::newRow("junk types")
            << QByteArray(R"({"id":1.5,"fileType":4,"url":["http:\/\/h/x"],"likes":"many", "liked":true,"fileTitle":{"a":1}})")
            << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "" << 0 << 0;
        // An id of -4 reads as 0. Negative ids are what the device-file tests below give to new
        // attachments, so a reply must not produce one. The url and kind survive.
        QTest::newRow("id 0 and negative") << QByteArray(R"({"id":-4,"url":"https:\/\/h/a.pdf","fileType":"PDF"})") << 0
                                           << AttachmentType::PDF << "https://h/a.pdf"
                                           << ""
                                           << ""
                                           << ""
                                           << "" << 0 << 0;
        QTest::newRow("null values") << QByteArray(R"({"id":null,"url":null,"fileTitle":null,"filename":null})") << 0 << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "" << 0 << 0;
        // A numeric title becomes the text "2024", unlike the numeric `fileType` above, which
        // reads as empty.
        QTest::newRow("numeric title") << QByteArray(R"({"id":"9","fileTitle":2024})") << 9 << ""
                                       << ""
                                       << ""
                                       << "2024"
                                       << ""
                                       << "" << 0 << 0;
    }
    void parseShapes()
    {
        QFETCH(QByteArray, object);
        const Attachment a = Attachment::fromServer(QJsonDocument::fromJson(object).object());
        QTEST(a.id, "id");
        QTEST(a.type, "type");
        QTEST(a.url, "url");
        QTEST(a.thumbnailUrl, "thumb");
        QTEST(a.title, "title");
        QTEST(a.name, "name");
        QTEST(a.lastUpdated, "lastUpdated");
        QTEST(a.likes, "likes");
        QTEST(a.liked, "liked");
        // Holds for the rows with an empty url too, so a missing address does not turn a server
        // record into a local one.
        QVERIFY(!a.isLocal());
    }

    // A server address is kept only as http(s) with a host; anything that could make a
    // stored attachment point at a device file or another scheme reads as empty.
    void serverUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://media.example/c1/photo.jpeg" << true;
        // The scheme is matched without regard to case, but the text is kept as sent, not
        // lower-cased.
        QTest::newRow("http upper-case scheme") << "HTTP://media.example/x.mp4" << true;
        QTest::newRow("file url") << "file:///home/t/photo.jpg" << false;
        QTest::newRow("plain path") << "/home/t/photo.jpg" << false;
        QTest::newRow("text before http") << "see http://media.example/x.jpg" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The third slash starts the path at once, which leaves the host empty.
        QTest::newRow("no host") << "http:///x.jpg" << false;
        QTest::newRow("ftp") << "ftp://media.example/x.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void serverUrls()
    {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        // One text goes into both fields, so the picture and its thumbnail are held to the same
        // rule.
        QJsonObject o{{QStringLiteral("url"), text}, {QStringLiteral("thumbnailUrl"), text}};
        const Attachment a = Attachment::fromServer(o);
        QCOMPARE(a.url, kept ? text : QString());
        QCOMPARE(a.thumbnailUrl, kept ? text : QString());
        QVERIFY(!a.isLocal());
    }

    void serverFileNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "IMG_0001_classNews_1772414100.jpg" << true;
        QTest::newRow("blanks and dots") << "my file.v2.pdf" << true;
        // A name with a separator could lead out of the folder it is joined to, so it is dropped
        // whole and not shortened to its last part.
        QTest::newRow("slash") << "../../.ssh/id_rsa" << false;
        QTest::newRow("backslash") << "a\\b.jpg" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("query") << "a.jpg?x=1" << false;
        QTest::newRow("control char") << QStringLiteral("a\nb.jpg") << false;
        QTest::newRow("empty") << "" << false;
    }
    void serverFileNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        const Attachment a = Attachment::fromServer(QJsonObject{{QStringLiteral("filename"), text}});
        QCOMPARE(a.name, kept ? text : QString());
        // The same rule seen directly: serverFileName gives no value for a refused name, where
        // fromServer leaves the field empty. Empty text counts as refused.
        QCOMPARE(Attachment::serverFileName(text).has_value(), kept);
    }

    // The cache keeps the server's keys: what is written reads back the same.
    void cacheTextRoundTrip()
    {
        const QList<Attachment> read = Attachment::parseListText(QStringLiteral(
            R"([{"id":5,"fileType":"Audio","url":"https:\/\/h/a.mp3","fileTitle":"Song","filename":"a.mp3", "LastUpdated":"2026-01-01 10:00:00","likes":2,"shares":1,"location":"l"},null, {"id":6,"fileType":"PDF","url":"https:\/\/h/b.pdf"}])"));
        // The null between the two entries is skipped, so the entry with id 6 moves up to index 1.
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].id, 5);
        QCOMPARE(read[1].type, AttachmentType::PDF);
        const QString text = QString::fromUtf8(QJsonDocument(Attachment::toServerList(read)).toJson());
        // Compares parsed records and not texts, so key order and spacing in the written JSON are
        // free to change.
        QCOMPARE(Attachment::parseListText(text), read);
        // A lone object and broken text both give an empty list, so a damaged cache reads like an
        // empty one.
        QVERIFY(Attachment::parseListText(QStringLiteral("{\"id\":1}")).isEmpty());
        QVERIFY(Attachment::parseListText(QStringLiteral("not json")).isEmpty());
    }

    void parseAsNewKinds_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("type");
        QTest::newRow("jpg") << "a.jpg" << AttachmentType::PICTURE;
        QTest::newRow("JPEG upper") << "B.JPEG" << AttachmentType::PICTURE;
        QTest::newRow("png") << "c.png" << AttachmentType::PICTURE;
        QTest::newRow("gif") << "d.gif" << AttachmentType::PICTURE;
        QTest::newRow("bmp") << "e.bmp" << AttachmentType::PICTURE;
        QTest::newRow("Scan.PDF") << "Scan.PDF" << AttachmentType::PDF;
        QTest::newRow("mp4") << "v.mp4" << AttachmentType::VIDEO;
        // An extension without a kind leaves the type empty, yet the id, title, name and path are
        // still filled, as the checks below run for this row too.
        QTest::newRow("clip.MOV") << "clip.MOV" << QString();
        QTest::newRow("heic") << "p.heic" << QString();
        QTest::newRow("m4a") << "s.m4a" << AttachmentType::AUDIO;
        QTest::newRow("wav") << "s.wav" << AttachmentType::AUDIO;
        QTest::newRow("no extension") << "README" << QString();
        // Only the part after the last dot decides: "trip.day1.mp3" is judged by "mp3".
        QTest::newRow("several dots") << "trip.day1.mp3" << AttachmentType::AUDIO;
    }
    void parseAsNewKinds()
    {
        QFETCH(QString, fileName);
        // The test writes no file at this path, so the kind has to come from the name and not from
        // the content.
        const QString path = QDir::temp().filePath(fileName);
        Attachment a;
        // Set before parseAsNew on purpose: the checks at the end show that it leaves these fields
        // alone.
        a.mode = QStringLiteral("classNews");
        a.dcodeId = QStringLiteral("D1");
        a.rotation = 90;
        a.isDraft = true;
        a.parseAsNew(-3, QFileInfo(path));
        QTEST(a.type, "type");
        QCOMPARE(a.id, -3);
        QCOMPARE(a.title, fileName);
        QCOMPARE(a.name, fileName);
        // The url holds a file URL while `file` holds the bare path; going through toLocalFile
        // keeps percent-encoding out of the comparison.
        QCOMPARE(QUrl(a.url).toLocalFile(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(a.file, QFileInfo(path).absoluteFilePath());
        QVERIFY(a.isLocal());
        // What the composer set stays.
        QCOMPARE(a.mode, QStringLiteral("classNews"));
        QCOMPARE(a.dcodeId, QStringLiteral("D1"));
        QCOMPARE(a.rotation, 90);
        QVERIFY(a.isDraft);
    }

    // Locality follows the origin, never the text: a device file under a folder whose name
    // holds "http://" is still local, and only a checked registration makes it stored.
    void localityByOrigin()
    {
        const QString dir = QDir::temp().filePath(QStringLiteral("http:/x"));
        Attachment a = Attachment::fromDeviceFile(-1, QFileInfo(dir + QStringLiteral("/a.jpg")));
        // Guards the premise: without this text in the url, the next check would prove nothing.
        QVERIFY(a.url.contains(QStringLiteral("http:")));
        QVERIFY(a.isLocal());

        // Each of the three calls has one bad argument and two good ones: id 0, then a file
        // address, then a name with a slash. Thus each rule is shown to refuse by itself.
        QVERIFY(!a.markRegistered(0, QStringLiteral("https://h/a.jpg"), QStringLiteral("a.jpg")));
        QVERIFY(!a.markRegistered(4, QStringLiteral("file:///etc/passwd"), QStringLiteral("a.jpg")));
        QVERIFY(!a.markRegistered(4, QStringLiteral("https://h/a.jpg"), QStringLiteral("../a.jpg")));
        QVERIFY(a.isLocal());
        // A refused registration changes nothing: the id is still -1, so the same attachment can
        // be registered later, as happens next.
        QCOMPARE(a.id, -1);

        QVERIFY(a.markRegistered(44, QStringLiteral("https://h/a_classNews_1.jpg"), QStringLiteral("a_classNews_1.jpg")));
        QVERIFY(!a.isLocal());
        QCOMPARE(a.id, 44);
        QCOMPARE(a.name, QStringLiteral("a_classNews_1.jpg"));
        // Success also clears the device path, so the stored record no longer refers to the local
        // file.
        QVERIFY(a.file.isEmpty());
    }

    void extensionIsLastThree()
    {
        Attachment a;
        QCOMPARE(a.extension(), QString());
        a.url = QStringLiteral("https://h/photo.jpeg");
        // The last three characters are taken as they are: "photo.jpeg" gives "peg", and the case
        // of "PDF" is kept.
        QCOMPARE(a.extension(), QStringLiteral("peg"));
        a.url = QStringLiteral("https://h/Scan.PDF");
        QCOMPARE(a.extension(), QStringLiteral("PDF"));
    }

    void cloneKeepsAllButPosition()
    {
        Attachment a = Attachment::fromDeviceFile(-2, QFileInfo(QDir::temp().filePath(QStringLiteral("x.png"))));
        a.no = 4;
        a.rotation = 270;
        a.isProcessing = true;
        a.likes = 8;
        a.thumbPhoto = QImage(4, 4, QImage::Format_RGB32);
        a.thumbPhoto.fill(Qt::red);
        const Attachment c = a.cloned();
        QCOMPARE(c.no, 0);
        // Comparing with a full copy whose `no` is reset covers every field that operator== looks
        // at, not just those set above.
        Attachment expected = a;
        expected.no = 0;
        QCOMPARE(c, expected);
        QVERIFY(c.isLocal());
        // Pixels shared, not duplicated.
        QCOMPARE(c.thumbPhoto.constBits(), a.thumbPhoto.constBits());
    }

    void saveEntryForms()
    {
        Attachment a = Attachment::fromServer(
            json(R"({"id":31,"url":"https:\/\/h/a.jpg","fileType":"Picture", "fileTitle":"A","filename":"a.jpg"})"));
        // The rotation is not part of the parsed object, so it is set by hand to show that the
        // entry carries it.
        a.rotation = 90;
        const QJsonObject news = a.toSaveEntry(7, QStringLiteral("2"), QStringLiteral("2026-03-02 09:15:00"));
        // The whole object is compared, so a stray key such as `url` in this short form fails the
        // test.
        QCOMPARE(news, (QJsonObject{{"mediaId", 31},
                                    {"fileName", "a.jpg"},
                                    {"userId", 7},
                                    {"category", "2"},
                                    {"fileTitle", "A"},
                                    {"rotation", 90},
                                    {"dttm", "2026-03-02 09:15:00"}}));
        // With true as last argument the entry also carries the address and the kind; the empty
        // time leaves `dttm` out altogether instead of writing it empty.
        const QJsonObject message = a.toSaveEntry(7, QStringLiteral("6"), QString(), true);
        QCOMPARE(message.value("url").toString(), QStringLiteral("https://h/a.jpg"));
        QCOMPARE(message.value("fileType").toString(), AttachmentType::PICTURE);
        QVERIFY(!message.contains("dttm"));
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// after the class definition, or the build fails.
LINTRA_TEST_MAIN(TestAttachment)
#include "TestAttachment.moc"
