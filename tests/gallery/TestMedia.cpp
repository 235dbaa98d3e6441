// The media record's parsers: the three reply forms, the stored row, the tag forms and their
// sharing flags, the local rule and the list order.

#include "gallery/Media.h"
#include "support/SuiteMain.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// One tag as a reply nests it: id and name inside studentId, the flags beside it. The name is a
// QJsonValue so that a case can pass JSON null. mediaShared is the text "1" in every tag, which
// the mediaShared check further down relies on.
QJsonObject tag(int id, const QJsonValue& name, int share)
{
    return {
        {"studentId", QJsonObject{{"id", id}, {"name", name}}}, {"share", share}, {"mediaShared", "1"}, {"mediaLiked", false}};
}
// Keeps the order of m.tags, so a comparison with this list checks the order as well as the names.
QStringList names(const Media& m)
{
    QStringList out;
    for (const MediaTag& t : m.tags)
        out << t.name;
    return out;
}
}  // namespace

// Each slot builds its own Media and nothing is shared between them, so they can run alone or in
// another order.
class TestMedia : public QObject {
    Q_OBJECT
private slots:
    // Numbers arrive both as JSON numbers and as text ("41", "90", "3"), and both must end up as
    // ints. The class id is not in the reply: it is the second argument, 3.
    void listItemFields()
    {
        Media m;
        m.parseJSON(QJsonObject{{"GalleryId", "41"},
                                {"teacherId", 7},
                                {"TeacherName", "Grace"},
                                {"Title", "Sand"},
                                {"FileType", "Picture"},
                                {"CreatedDate", "2026-03-02 10:00:00"},
                                {"LastUpdated", "2026-03-02 11:00:00"},
                                {"Description", "It's sunny"},
                                {"thumbnailUrl", "null"},
                                {"url", "https://demo.lintra.test/g/41.jpg"},
                                {"rotation", "90"},
                                {"approve", 1},
                                {"Liked", 1},
                                {"Likes", "3"},
                                {"shares", "x"},
                                {"canRotate", "0"},
                                {"categoryId", 4}},
                    3);
        QCOMPARE(m.id, 41);
        QCOMPARE(m.classId, 3);
        QCOMPARE(m.teacherName, QStringLiteral("Grace"));
        QCOMPARE(m.rotation, 90);
        QCOMPARE(m.likes, 3);
        QCOMPARE(m.shares, 0);              // a text that is no number
        QVERIFY(m.canRotate);               // a non-empty text is true
        QVERIFY(m.thumbnailUrl.isEmpty());  // "null" is no address
        QVERIFY(!m.isLocal());
        // True because the reply has an approve key; detailReply sends none and expects false.
        QVERIFY(m.hasApprove);
        QVERIFY(m.tags.isEmpty());
        QVERIFY(m.tagList.isEmpty());
        QCOMPARE(m.sharedTo(), QStringLiteral("[]"));
    }

    // Each tag keeps its own flag; the item is shared when any tag is. A tag without a name
    // is left out.
    void replyTagsKeepTheirOwnFlags()
    {
        Media m;
        // Five tags go in and three stay: tag 4 has a JSON null for its name, tag 5 the text
        // "null", and both count as nameless.
        m.parseJSON(QJsonObject{{"GalleryId", 1},
                                {"studentTags", QJsonArray{tag(1, "A", 0), tag(2, "B", 1), tag(3, "C", 0),
                                                           tag(4, QJsonValue::Null, 1), tag(5, "null", 1)}}});
        QCOMPARE(names(m), (QStringList{"A", "B", "C"}));
        QVERIFY(m.shared());
        QCOMPARE(m.tags.at(0).shared, false);
        QCOMPARE(m.tags.at(1).shared, true);
        QCOMPARE(m.tags.at(2).shared, false);
        QVERIFY(m.tags.at(0).mediaShared);
        QVERIFY(!m.tagList.isEmpty());
        // Lists every kept tag, the unshared A and C too, with id and name only.
        QCOMPARE(m.sharedTo(), QStringLiteral(R"([{"id":1,"name":"A"},{"id":2,"name":"B"},{"id":3,"name":"C"}])"));
        // Clears the flags of the tags as well: B was shared above and is not afterwards.
        m.setShared(false);
        QVERIFY(!m.tags.at(1).shared);
    }

    // The stored form round-trips through a row; stored tags come back sorted by name,
    // case-sensitively; the record's flag is the row's, not the tags'.
    void rowRoundTrip()
    {
        Media m;
        m.parseJSON(
            QJsonObject{{"GalleryId", 9}, {"studentTags", QJsonArray{tag(1, "Zoe", 1), tag(2, "Amy", 0), tag(3, "ben", 0)}}});
        // The row says shared 0 while Zoe's tag says 1, so the checks below can tell which of the
        // two the record follows. The title is stored with a backslash before each quote, and
        // reading the row removes them.
        QVariantMap row{{"id", 9},
                        {"class_id", 3},
                        {"title", R"(say \"hi\")"},
                        {"can_rotate", 1},
                        {"shared", 0},
                        {"approve", 1},
                        {"student_tags", QString::fromUtf8(QJsonDocument(m.studentTags()).toJson())}};
        const Media back = Media::fromRow(row);
        // Capitals sort before small letters, so "ben" comes after "Zoe".
        QCOMPARE(names(back), (QStringList{"Amy", "Zoe", "ben"}));
        QVERIFY(!back.shared());
        // Index 1 is Zoe, who was written at index 0: her flag moved with her in the sort.
        QVERIFY(back.tags.at(1).shared);
        QVERIFY(back.canRotate);
        QCOMPARE(back.classId, 3);
        QCOMPARE(back.title, QStringLiteral(R"(say "hi")"));
        // A numeric 0 is false here, unlike the text "0" in listItemFields.
        row.insert("can_rotate", 0);
        row.insert("student_tags", "[]");
        QVERIFY(!Media::fromRow(row).canRotate);
        QVERIFY(Media::fromRow(row).tags.isEmpty());
    }

    void detailReply()
    {
        Media m;
        // Set before parsing to show that a field the reply lacks keeps its old value.
        m.likes = 5;
        m.parseGalleryInfo(QJsonObject{{"mediaInfo", QJsonObject{{"id", 12},
                                                                 {"title", "T"},
                                                                 {"url", "https://h/x.mp4"},
                                                                 {"canRotate", true},
                                                                 {"teacherInfo", QJsonObject{{"id", 3}, {"name", "Ann"}}}}},
                                       {"desc", "cap"},
                                       {"tagsList", QJsonArray{tag(1, "A", 1)}}});
        QCOMPARE(m.id, 12);
        QCOMPARE(m.teacherName, QStringLiteral("Ann"));
        QCOMPARE(m.description, QStringLiteral("cap"));
        QCOMPARE(m.likes, 5);  // not in the detail form
        QVERIFY(!m.hasApprove);
        QVERIFY(m.shared());
        // Without a mediaInfo object the fields are read from the top level, under the list form's
        // key names.
        Media plain;
        plain.parseGalleryInfo(QJsonObject{{"GalleryId", 4}, {"Title", "L"}});
        QCOMPARE(plain.id, 4);
        QCOMPARE(plain.title, QStringLiteral("L"));
    }

    void localRule_data()
    {
        // The column names and types must match the QFETCH calls in localRule, which runs once per
        // row.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("local");
        QTest::newRow("https") << "https://h/a.jpg" << false;
        QTest::newRow("http") << "http://h/a.jpg" << false;
        QTest::newRow("device file") << "file:///home/t/a.jpg" << true;
        // No address at all is not local either, so the rule cannot be just "not http".
        QTest::newRow("none") << "" << false;
    }
    void localRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, local);
        Media m;
        m.url = url;
        QCOMPARE(m.isLocal(), local);
    }

    // A server item naming a device file is no local item (it would be taken for an upload).
    void replyCannotNameADeviceFile()
    {
        Media m;
        m.parseJSON(QJsonObject{{"GalleryId", 1}, {"url", "file:///etc/passwd"}});
        // The parser drops the address; isLocal() itself would accept it, as the "device file" row
        // of localRule shows.
        QVERIFY(m.url.isEmpty());
        QVERIFY(!m.isLocal());
    }

    void newestFirstWithUndatedInFront()
    {
        // c stays undated. Each pair is compared both ways, since a sort needs an order in which
        // two items never both come first.
        Media a, b, c;
        a.createdDate = QStringLiteral("2020-05-02 10:00:00");
        b.createdDate = QStringLiteral("2020-05-01 09:00:00");
        QVERIFY(Media::newerFirst(a, b));
        QVERIFY(!Media::newerFirst(b, a));
        QVERIFY(Media::newerFirst(c, a));
        QVERIFY(!Media::newerFirst(a, c));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below for
// the test to link.
LINTRA_TEST_MAIN(TestMedia)
#include "TestMedia.moc"
