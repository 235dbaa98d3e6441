// The registration of the shipped faces, from the font files in the "fonts" folder beside the
// executable. A file registered by its path is mapped by the font engine, not read into memory.
// The face of the screens is registered at start; the others when a format first asks for them.
// A face the system has installed already is used as it stands (TextManager::systemHasFace).
#include "core/util/LogManager.h"
#include "core/util/TextManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <functional>
#include <future>
#include <utility>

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

// What registering a mapping's files gave: the family its names map onto (empty when no file
// registered) and why each failed file failed.
struct Registered {
    QString family;
    QStringList failures;
};

// Registers the file; returns the family to map onto, or the failure in `r`. Touches only the
// font database, which may be used from any thread.
QString registerFace(const QString& folder, const Face& face, Registered& r)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(face.file));
    if (!QFileInfo(path).isFile()) {
        r.failures << QStringLiteral("Font file missing: ") + path;
        return QString();
    }
    const QString wanted = QString::fromLatin1(face.family);
    // Registering a copy reads its every character again: some 20 million instructions for the
    // screens' face, and the start waits for them. The family list waits for the database's
    // listing under way (hasFamily would ask the font configuration before it, which then
    // reads its whole configuration a second time).
    if (QFontDatabase::families().contains(wanted, Qt::CaseInsensitive) && TextManager::systemHasFace(wanted, path))
        return wanted;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        r.failures << QStringLiteral("Font not loaded: ") + path;
        return QString();
    }
    return families.contains(wanted) ? wanted : families.first();
}

Registered registerFiles(const QString& folder, const Mapping& mapping)
{
    Registered r;
    for (const Face& face : mapping.faces) {
        const QString registered = registerFace(folder, face, r);
        if (r.family.isEmpty())
            r.family = registered;
    }
    return r;
}

// Maps the mapping's names onto what was registered; a name whose face failed keeps the
// platform's fallback face. On the application's thread: the substitution table has no lock.
bool mapNames(const Mapping& mapping, const Registered& r)
{
    for (const QString& failure : r.failures)
        LogManager::log(failure);
    if (!r.family.isEmpty())
        for (const QString& name : mapping.names)
            QFont::insertSubstitution(name, r.family);
    return r.failures.isEmpty();
}

bool registerMapping(const QString& folder, const Mapping& mapping) { return mapNames(mapping, registerFiles(folder, mapping)); }

struct Waiter {
    QPointer<QObject> context;
    std::function<void(bool)> done;
};

struct FontState {
    QString folder;
    bool pendingSet = false;
    QHash<QString, int> pending;  // name -> index of its mapping, not registered yet
    QHash<QString, bool> loaded;  // folder -> whether the face of the screens loaded
    // The face of the screens being registered off this thread, for `backgroundFolder`.
    std::shared_future<Registered> background;
    QString backgroundFolder;
    QList<Waiter> waiters;
};

FontState& state()
{
    static FontState s;
    return s;
}

void rememberFolder(FontState& s, const QString& folder)
{
    // The faces left for later come from the folder last asked for.
    s.folder = folder;
    if (!s.pendingSet) {
        s.pendingSet = true;
        const QList<Mapping>& all = mappings();
        for (int i = 1; i < all.size(); ++i)
            for (const QString& name : all.at(i).names)
                s.pending.insert(name, i);
    }
}

// Takes the background registration's result, once: maps the names and answers the waiters.
void finishBackground(FontState& s)
{
    if (!s.background.valid())
        return;
    const Registered r = s.background.get();
    s.background = {};
    const bool ok = mapNames(mappings().first(), r);
    s.loaded.insert(s.backgroundFolder, ok);
    const QList<Waiter> waiters = std::exchange(s.waiters, {});
    for (const Waiter& w : waiters)
        if (w.context)
            w.done(ok);
}

}  // namespace

QString TextManager::fontFolder() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")); }

bool TextManager::systemHasFace(const QString& family, const QString& file)
{
    const QFileInfo ours(file);
    if (!ours.isFile())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    bool found = false;
    if (pattern && objects &&
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()))) {
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont && !found; ++i) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path) {
                    const QFileInfo installed(QString::fromUtf8(reinterpret_cast<const char*>(path)));
                    found = installed.isFile() && installed.size() == ours.size();
                }
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
}

bool TextManager::loadFonts() { return loadFonts(fontFolder()); }

bool TextManager::loadFonts(const QString& folder)
{
    FontState& s = state();
    rememberFolder(s, folder);
    if (s.background.valid() && s.backgroundFolder == folder)
        finishBackground(s);  // waits for the registration under way
    if (const auto it = s.loaded.constFind(folder); it != s.loaded.constEnd())
        return it.value();
    const bool ok = registerMapping(folder, mappings().first());
    s.loaded.insert(folder, ok);
    return ok;
}

void TextManager::loadFontsInBackground(QObject* context, std::function<void(bool ok)> done)
{
    loadFontsInBackground(fontFolder(), context, std::move(done));
}

void TextManager::loadFontsInBackground(const QString& folder, QObject* context, std::function<void(bool ok)> done)
{
    FontState& s = state();
    if (s.background.valid() && s.backgroundFolder != folder)
        finishBackground(s);  // one registration at a time
    rememberFolder(s, folder);
    if (const auto it = s.loaded.constFind(folder); it != s.loaded.constEnd()) {
        QTimer::singleShot(0, context, [done = std::move(done), ok = it.value()] { done(ok); });
        return;
    }
    s.waiters.append({context, std::move(done)});
    if (s.background.valid())
        return;
    static bool waitAtExit = false;
    if (!waitAtExit) {
        waitAtExit = true;
        // The font database goes with the application object: a registration under way ends
        // before it.
        qAddPostRoutine([] {
            if (state().background.valid())
                state().background.wait();
        });
    }
    s.backgroundFolder = folder;
    s.background = std::async(std::launch::async, [folder] {
                       // Registered only: a text measured here would not make the screens' first
                       // texts any cheaper (each thread has its own font engines and faces), and
                       // cost the start about 8 million instructions.
                       Registered r = registerFiles(folder, mappings().first());
                       QMetaObject::invokeMethod(
                           qApp, [] { finishBackground(state()); }, Qt::QueuedConnection);
                       return r;
                   }).share();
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
