// The registration of the shipped faces, from the font files in the "fonts" folder beside the
// executable. A file registered by its path is mapped by the font engine, not read into memory.
// The face of the screens is registered at start; the others when a format first asks for them.
#include "core/util/LogManager.h"
#include "core/util/TextManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {

struct Face {
    const char* file;    // in the font folder
    const char* family;  // the family the file holds (a .ttc holds several)
};

// The names the code uses, each with the files that serve it. The first face's family is the
// one the name maps onto; a bold name maps onto the same face (bold sets the weight).
struct Mapping {
    QStringList names;
    QList<Face> faces;
};

const QList<Mapping>& mappings()
{
    static const QList<Mapping> all = {
        {{TextManager::YAHEI, TextManager::YAHEI_BOLD}, {{"wqy-microhei.ttc", "WenQuanYi Micro Hei"}}},
        {{TextManager::ORVU_CHINESE_FONT}, {{"ukai.ttc", "AR PL UKai CN"}}},
        {{TextManager::COMIC_SANS_BOLD}, {{"ComicNeue-Regular.otf", "Comic Neue"}, {"ComicNeue-Bold.otf", "Comic Neue"}}},
    };
    return all;
}

// Registers the file and returns the family to map onto, empty on failure (logged).
QString registerFace(const QString& folder, const Face& face)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(face.file));
    if (!QFileInfo(path).isFile()) {
        LogManager::log(QStringLiteral("Font file missing: ") + path);
        return QString();
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        LogManager::log(QStringLiteral("Font not loaded: ") + path);
        return QString();
    }
    const QString wanted = QString::fromLatin1(face.family);
    return families.contains(wanted) ? wanted : families.first();
}

// Registers every file of the mapping and maps its names; false when a file failed. A name
// whose face failed keeps the platform's fallback face.
bool registerMapping(const QString& folder, const Mapping& mapping)
{
    bool all = true;
    QString family;
    for (const Face& face : mapping.faces) {
        const QString registered = registerFace(folder, face);
        all = all && !registered.isEmpty();
        if (family.isEmpty())
            family = registered;
    }
    if (!family.isEmpty())
        for (const QString& name : mapping.names)
            QFont::insertSubstitution(name, family);
    return all;
}

struct FontState {
    QString folder;
    QHash<QString, int> pending;  // name -> index of its mapping, not registered yet
};

FontState& state()
{
    static FontState s;
    return s;
}

}  // namespace

QString TextManager::fontFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

bool TextManager::loadFonts() { return loadFonts(fontFolder()); }

bool TextManager::loadFonts(const QString& folder)
{
    FontState& s = state();
    // The faces left for later come from the folder last asked for.
    s.folder = folder;
    static bool pendingSet = false;
    if (!pendingSet) {
        pendingSet = true;
        const QList<Mapping>& all = mappings();
        for (int i = 1; i < all.size(); ++i)
            for (const QString& name : all.at(i).names)
                s.pending.insert(name, i);
    }
    static QHash<QString, bool> loaded;  // folder -> whether the face of the screens loaded
    if (const auto it = loaded.constFind(folder); it != loaded.constEnd())
        return it.value();
    const bool ok = registerMapping(folder, mappings().first());
    loaded.insert(folder, ok);
    return ok;
}

bool TextManager::useFace(const QString& name)
{
    FontState& s = state();
    const auto it = s.pending.constFind(name);
    if (it == s.pending.constEnd())
        return true;
    const Mapping& mapping = mappings().at(it.value());
    for (const QString& n : mapping.names)
        s.pending.remove(n);
    return registerMapping(s.folder, mapping);
}
