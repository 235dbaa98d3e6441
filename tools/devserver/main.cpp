// The local demo server: `lintra-devserver --port 8765 [--fixtures DIR] [--no-dedup]`.
#include "DemoData.h"
#include "DevServer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The demo pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lintra-devserver"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Local demo server of the Lintra teacher app."));
    cli.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                                  QStringLiteral("8765"));
    QCommandLineOption fixturesOption(
        QStringLiteral("fixtures"), QStringLiteral("Folder of the fixture files."), QStringLiteral("dir"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("devserver/fixtures")));
    // A kill harness counts what reached the server: a save sent twice must be held twice.
    QCommandLineOption noDedupOption(
        QStringLiteral("no-dedup"),
        QStringLiteral("Store every save and registration as it arrives, also one sent again (a log's reference code, "
                       "an upload's file name, already held); the same as LINTRA_DEVSERVER_DEDUP=0."));
    cli.addOption(portOption);
    cli.addOption(fixturesOption);
    cli.addOption(noDedupOption);
    cli.process(app);

    QTextStream err(stderr);
    bool ok = false;
    const uint port = cli.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        err << "lintra-devserver: bad port " << cli.value(portOption) << Qt::endl;
        return 2;
    }
    DemoData data;
    data.setDeduplicate(!cli.isSet(noDedupOption) && qEnvironmentVariable("LINTRA_DEVSERVER_DEDUP") != QLatin1String("0"));
    if (const auto failure = data.load(cli.value(fixturesOption))) {
        err << "lintra-devserver: " << *failure << Qt::endl;
        return 1;
    }
    DevServer server(data);
    if (const auto failure = server.listen(quint16(port))) {
        err << "lintra-devserver: cannot listen on 127.0.0.1:" << port << ": " << *failure << Qt::endl;
        return 1;
    }
    data.setOrigin(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    QTextStream(stdout) << "lintra-devserver listening on http://127.0.0.1:" << server.port() << DevServer::ENDPOINT_PATH
                        << " (sign in as " << data.signInName() << ")" << (data.deduplicates() ? "" : ", every repeat stored")
                        << Qt::endl;
    return app.exec();
}
