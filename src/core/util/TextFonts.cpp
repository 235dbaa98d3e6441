// The font registration lives in its own file: it pulls the bundled faces (some 20 MB) into
// a program, and only the app and the tests that need them call it.
#include "core/util/LogManager.h"
#include "core/util/TextManager.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

static void initFontResource() { Q_INIT_RESOURCE(lintra_fonts); }

namespace {

struct Face {
    const char* file;    // in the bundled resource
    const char* family;  // the family the file holds (a .ttc holds several)
};

// Registers the file and returns the family to map onto, empty on failure.
QString registerFace(const Face& face)
{
    const QString path = QStringLiteral(":/fonts/") + QString::fromLatin1(face.file);
    if (!QFile::exists(path)) {
        LogManager::log(QStringLiteral("Font not bundled: ") + QString::fromLatin1(face.file));
        return QString();
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        LogManager::log(QStringLiteral("Font not loaded: ") + QString::fromLatin1(face.file));
        return QString();
    }
    const QString wanted = QString::fromLatin1(face.family);
    return families.contains(wanted) ? wanted : families.first();
}

}  // namespace

bool TextManager::loadFonts()
{
    static int state = 0;  // 0 not yet, 1 loaded, 2 failed
    if (state)
        return state == 1;
    initFontResource();

    const QString hei = registerFace({"wqy-microhei.ttc", "WenQuanYi Micro Hei"});
    const QString kai = registerFace({"ukai.ttc", "AR PL UKai CN"});
    const QString comic = registerFace({"ComicNeue-Regular.otf", "Comic Neue"});
    const QString comicBold = registerFace({"ComicNeue-Bold.otf", "Comic Neue"});

    // The code keeps the names of the original faces; these map them onto the shipped ones.
    // The bold name maps onto the same face: bold text sets the weight (synthesised).
    if (!hei.isEmpty()) {
        QFont::insertSubstitution(YAHEI, hei);
        QFont::insertSubstitution(YAHEI_BOLD, hei);
    }
    if (!kai.isEmpty())
        QFont::insertSubstitution(ORVU_CHINESE_FONT, kai);
    if (!comic.isEmpty())
        QFont::insertSubstitution(COMIC_SANS_BOLD, comic);

    state = !hei.isEmpty() && !kai.isEmpty() && !comic.isEmpty() && !comicBold.isEmpty() ? 1 : 2;
    return state == 1;
}
