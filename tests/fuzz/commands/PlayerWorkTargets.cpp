// The children's works as their players read them: a theme book's three descriptions, a
// card, mail or workshop work (played on fake downloads and sounds), and a music work.

#include "fuzz/CommandHarness.h"

#include "players/MusicWork.h"
#include "players/ThemeBook.h"
#include "players/ZPKPlayer.h"
#include "support/fakes/FakePlayerServices.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <cmath>

namespace CommandHarness {
namespace {

void pump()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// The input read as a work, a theme and a page description at once.
QString themeBookWork(const QByteArray& xml)
{
    orvu::XmlResult r = orvu::readWorkXml(xml);
    if (r.root.has_value() == !r.error.isEmpty())
        return QStringLiteral("a document both read and failed, or neither");
    if (!r.root)
        return {};
    FakeContentFetcher fetcher;
    orvu::book::Theme theme(QStringLiteral("http://t.test/"), QStringLiteral("http://t.test/t.xml"), &fetcher);
    if (theme.parse(*r.root)) {
        const orvu::XmlElement* content = r.root->child(QStringLiteral("content"));
        if (!content || theme.Contents.size() != content->children.size())
            return QStringLiteral("a page entry per child of content");
        theme.matchRecordings(*r.root);
        for (orvu::book::ThemeContent* entry : theme.Contents) {
            entry->ContentPage = new orvu::book::Page(&fetcher, entry);
            entry->ContentPage->parse(*r.root);
            const QStringList paths =
                entry->getPaths(QStringLiteral("g/"), QStringLiteral("s/"), QStringLiteral("v/"), QStringLiteral("r/"));
            const int videos = entry->ContentPage->Videos ? int(entry->ContentPage->Videos->size()) : 0;
            if (paths.size() != 2 + videos + (entry->hasRecording() ? 1 : 0))
                return QStringLiteral("getPaths gave %1 addresses").arg(paths.size());
        }
    }
    return {};
}

// A card, mail or workshop work played until it settles, then removed; it must end with its
// spinner gone and leave nothing running.
QString zpkWork(const QByteArray& xml)
{
    FakePlayerWorld world;
    world.fetcher.bodies[QStringLiteral("http://z.test/w.xml")] = xml;
    QGraphicsScene scene;
    auto* player = new orvu::ZPKPlayer(QStringLiteral("http://z.test/w.xml"), QStringLiteral("http://z.test/res/"),
                                       QStringLiteral("http://z.test/audio/"), QString(), false, 640, 480, world.services());
    scene.addItem(player);
    pump();
    QString why;
    if (player->spinner())
        why = QStringLiteral("the spinner stayed up");
    for (int i = 0; i < 3 && why.isEmpty(); ++i)
        player->loadPage(i);
    scene.removeItem(player);
    if (!player->childItems().isEmpty() && why.isEmpty())
        why = QStringLiteral("the player kept items after its removal");
    delete player;
    pump();
    if (orvu::PlayerSound::liveSounds() != 0 && why.isEmpty())
        why = QStringLiteral("sounds outlived the player");
    return why;
}

QString musicWork(const QByteArray& xml)
{
    orvu::XmlResult r = orvu::readWorkXml(xml);
    if (!r.root)
        return {};
    orvu::music::MusicReadResult m = orvu::music::readMusicWork(*r.root);
    if (!m.work)
        return m.error.isEmpty() ? QStringLiteral("a work refused without a reason") : QString();
    if (!m.work->tuneDefinitionOk && !m.work->tunes.empty())
        return QStringLiteral("notes from an incorrect tune definition");
    for (const auto& t : m.work->tunes)
        if (!std::isfinite(t.interval) || (t.state == orvu::music::Constant::STOP) != (t.note == orvu::music::Constant::STOP))
            return QStringLiteral("a note read wrong");
    if (m.work->fontFamily.isEmpty())
        return QStringLiteral("no title font");
    return {};
}

}  // namespace CommandHarness
