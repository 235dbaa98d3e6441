// lintra-playerhost: opens a child's work from the demo server with its player.
//   lintra-playerhost [--server http://127.0.0.1:8765] [--kind KIND --address PATH] [--size 960x600]
#include "HostSheet.h"
#include "HostWindow.h"
#include "PlayerOpeners.h"

#include "core/util/Paths.h"
#include "players/OrvuAssetBase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextStream>

// Reads the options, makes sure a player sheet exists, then shows a window that can open one work
// from the server. With --list it prints the known kinds and returns before any window or sheet is
// made. Otherwise opening is event driven: loading the sheet fires COMPLETE, and that listener
// opens the requested kind. A snapshot runs on its own timer, independent of that load, and ends
// the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({"server", "The demo server's origin.", "url", "http://127.0.0.1:8765"});
    args.addOption({"kind", "The kind of work to open at once.", "kind"});
    args.addOption({"address", "The work's path under the server (or a whole URL).", "address"});
    args.addOption({"size", "The stage's size.", "WxH", "960x600"});
    args.addOption({"list", "Lists the kinds and their example works."});
    args.addOption({"snapshot", "Draws the stage into a PNG file after --after ms, then quits.", "file"});
    args.addOption({"after", "When to draw the snapshot.", "ms", "4000"});
    args.process(app);

    if (args.isSet("list")) {
        QTextStream out(stdout);
        for (const OpenerInfo& o : PlayerOpeners::all())
            out << o.kind << '\t' << o.examplePath << '\t' << o.description << Qt::endl;
        return 0;
    }

    const QStringList size = args.value("size").split(QLatin1Char('x'));
    // Each side falls back separately when it is absent, not a number or not positive: "800" gives
    // 800 by 600, and "0x700" gives 960 by 700.
    const QSizeF space(size.value(0).toDouble() > 0 ? size.value(0).toDouble() : 960,
                       size.value(1).toDouble() > 0 ? size.value(1).toDouble() : 600);

    // The product's sheet when one is installed; otherwise a plain one drawn here.
    QTemporaryDir sheetFolder;
    // The temporary folder is declared outside this block because it deletes itself on
    // destruction; the drawn sheet must still be there when it is loaded below.
    if (!QFile::exists(orvu::OrvuAssetBase::sheetPath(QStringLiteral("player_ui_atlas")))) {
        Paths::setApplicationFolder(sheetFolder.path());
        QDir(sheetFolder.path()).mkpath(QStringLiteral("Graphics"));
        QFile f(sheetFolder.filePath(QStringLiteral("Graphics/player_ui_atlas")));
        if (f.open(QIODevice::WriteOnly))
            f.write(HostSheet::draw(PlayerOpeners::symbols()));
        f.close();
        PlayerOpeners::install(sheetFolder.path());
    }

    HostWindow window(QUrl(args.value("server") + QLatin1Char('/')), space);
    orvu::OrvuAssetBase* sheet = orvu::PlayerUIAtlas::assetBase();
    const QString kind = args.value("kind");
    const QString address = args.value("address");
    sheet->listen<orvu::OrvuAssetEvent>(orvu::OrvuAssetEvent::ERROR, &window, [](const orvu::OrvuAssetEvent& e) {
        QTextStream(stderr) << "The players' sheet did not load: " << e.name << Qt::endl;
    });
    // Both listeners are attached before load() so that neither outcome can be missed. The
    // captured references stay valid while the event loop runs, since they are locals of main.
    sheet->listen<orvu::OrvuAssetEvent>(orvu::OrvuAssetEvent::COMPLETE, &window, [&](const orvu::OrvuAssetEvent&) {
        if (kind.isEmpty())
            return;
        const OpenerInfo* o = PlayerOpeners::find(kind);
        // The example path stands in only when no address was given and the kind is known; an
        // unknown kind without an address passes an empty one on.
        window.open(kind, address.isEmpty() && o ? o->examplePath : address);
    });
    orvu::PlayerUIAtlas::load();
    window.show();
    if (args.isSet("snapshot")) {
        const QString file = args.value("snapshot");
        // The delay counts from here, not from the sheet's completion. The file name is copied
        // because this block ends before the timer fires.
        QTimer::singleShot(args.value("after").toInt(), &window, [&window, file, space] {
            if (QWidget* screen = window.screen()) {
                screen->grab().save(file);
                window.closePlayer();
                QCoreApplication::quit();
                return;
            }
            QImage image(space.toSize(), QImage::Format_ARGB32);
            // A new QImage holds uninitialised pixels, so areas the scene leaves unpainted need
            // this fill.
            image.fill(Qt::black);
            QPainter painter(&image);
            window.scene()->render(&painter, QRectF(QPointF(0, 0), space), QRectF(QPointF(0, 0), space));
            painter.end();
            image.save(file);
            window.closePlayer();
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
