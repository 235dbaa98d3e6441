#include "animation/SwfReader.h"
#include "support/SwfFixtures.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace anim;

namespace {

// Debian's Python reader of the format (python3-yaswfp), run on one file: the root's record
// names in order, the frame count, the root's labels, and each sprite's id with its labels.
const char* kScript = R"(
import json, sys
from yaswfp import swfparser
p = swfparser.parsefile(sys.argv[1])
def labels(tags):
    return [t.Name for t in tags if t.name == 'FrameLabel']
out = {
    'names': {str(k): v for k, v in swfparser.TAG_NAMES.items()},
    'tags': [t.name for t in p.tags],
    'frames': p.header.FrameCount,
    'labels': labels(p.tags),
    'sprites': [{'id': t.CharacterID, 'labels': labels(t.ControlTags),
                 'tags': [c.name for c in t.ControlTags]} for t in p.tags if t.name == 'DefineSprite'],
}
print(json.dumps(out))
)";

QString python()
{
    // The system interpreter, where the Debian package installs the reader.
    const QString system = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    return system.isEmpty() ? QStandardPaths::findExecutable("python3") : system;
}

}  // namespace

class TestAnimationCrossCheck : public QObject {
    Q_OBJECT
private slots:
    void agreesWithThePythonReader_data();
    void agreesWithThePythonReader();
};

void TestAnimationCrossCheck::agreesWithThePythonReader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("labelled, plain") << swfw::labelledAnimation(10, false);
    QTest::newRow("labelled, compressed") << swfw::labelledAnimation(10, true);
    QTest::newRow("labelled, old version") << swfw::labelledAnimation(6, false);
    QTest::newRow("outline label") << swfw::endLabelAnimation("outline", 20, 24);
    QTest::newRow("many shapes") << swfw::manyShapes(12, 4);
}

void TestAnimationCrossCheck::agreesWithThePythonReader()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QFile out(dir.filePath("fixture.swf"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    QProcess py;
    py.start(python(), {"-c", kScript, out.fileName()});
    QVERIFY2(py.waitForFinished(30000), "the Python reader did not end");
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    const QJsonObject theirs = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    QVERIFY(!theirs.isEmpty());

    const ReadResult r = readMovie(file);
    QVERIFY2(r, qPrintable(r.reason));
    const Movie& m = *r.movie;
    const QJsonObject names = theirs.value("names").toObject();
    auto name = [&](int code) { return names.value(QString::number(code)).toString(QString::number(code)); };

    QStringList ourTags;
    QHash<int, QStringList> spriteTags;
    for (const TagRecord& t : m.tags) {
        if (t.code == 0)
            continue;  // the end record, which the Python reader does not list
        if (t.spriteId < 0)
            ourTags << name(t.code);
        else
            spriteTags[t.spriteId] << name(t.code);
    }
    QStringList theirTags;
    for (const QJsonValue& v : theirs.value("tags").toArray())
        theirTags << v.toString();
    QCOMPARE(ourTags, theirTags);
    QCOMPARE(m.declaredFrames, theirs.value("frames").toInt());
    QCOMPARE(int(m.root.frames.size()), theirs.value("frames").toInt());

    QStringList theirLabels;
    for (const QJsonValue& v : theirs.value("labels").toArray())
        theirLabels << v.toString();
    QStringList ourLabels;
    for (const Frame& f : m.root.frames)
        ourLabels += f.labels;
    QCOMPARE(ourLabels, theirLabels);

    QList<int> ourSprites;
    for (const auto& [id, ch] : m.characters)
        if (std::holds_alternative<Sprite>(ch))
            ourSprites << id;
    QList<int> theirSprites;
    for (const QJsonValue& v : theirs.value("sprites").toArray()) {
        const QJsonObject s = v.toObject();
        const int id = s.value("id").toInt();
        theirSprites << id;
        QStringList labels, tags;
        for (const QJsonValue& l : s.value("labels").toArray())
            labels << l.toString();
        for (const QJsonValue& t : s.value("tags").toArray())
            tags << t.toString();
        const Sprite& sprite = std::get<Sprite>(*m.character(id));
        QStringList ours;
        for (const Frame& f : sprite.timeline.frames)
            ours += f.labels;
        QCOMPARE(ours, labels);
        QCOMPARE(spriteTags.value(id), tags);
    }
    std::sort(theirSprites.begin(), theirSprites.end());
    QCOMPARE(ourSprites, theirSprites);
}

LINTRA_TEST_MAIN(TestAnimationCrossCheck)
#include "TestAnimationCrossCheck.moc"
