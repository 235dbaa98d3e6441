#include "core/util/Paths.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Points the documents folder of the current XDG configuration at `folder`.
bool writeUserDirs(const QString& folder)
{
    QFile file(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(folder) + "\"\n") > 0;
}

}  // namespace

// The documents folder, asked for each file path the app makes (every grid cell bound while
// scrolling), is read from the XDG configuration once and then follows only a change of home.
class TestPaths : public QObject {
    Q_OBJECT

private slots:
    void documentsAreReadOncePerHome()
    {
        Sandbox outer;
        const QString first = outer.path(QStringLiteral("first"));
        QVERIFY(writeUserDirs(first));
        QCOMPARE(Paths::documents(), first);

        // The file edited while running: the folder in use stays (no file read per path).
        QVERIFY(writeUserDirs(outer.path(QStringLiteral("second"))));
        QCOMPARE(Paths::documents(), first);

        {
            // Another home (a test sandbox, a new user) is followed at once.
            Sandbox inner;
            const QString other = inner.path(QStringLiteral("other"));
            QVERIFY(writeUserDirs(other));
            QCOMPARE(Paths::documents(), other);
            QVERIFY(QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs"))));
        }
        // Back in the outer home its file is read again: it now names the second folder.
        QCOMPARE(Paths::documents(), outer.path(QStringLiteral("second")));
    }

    void withoutUserDirsTheHomesDocumentsFolder()
    {
        Sandbox sandbox;
        QCOMPARE(QDir::cleanPath(Paths::documents()), QDir::cleanPath(sandbox.path(QStringLiteral("home/Documents"))));
    }
};

LINTRA_TEST_MAIN(TestPaths)
#include "TestPaths.moc"
