/*
 * Turns a parsed work description into a MusicWork and keeps the table of key sounds that notes
 * are looked up in. Reading first checks that the required lists are present, then joins the
 * parallel comma lists into notes and beats, then fills the optional fields and picks a font by
 * language. A missing or repeated list ends the reading with an error text, while note lists of
 * unequal length only clear a flag. The sound table is one shared object, replaced as a whole by a
 * successful load.
 */
#include "players/MusicWork.h"

#include "core/util/Paths.h"
#include "players/PlayerServices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

const QString orvu::music::Constant::KEY_SOUNDS_PATH = QStringLiteral("Sounds/KeySounds");
const QString orvu::music::Constant::LANGUAGE_E = QStringLiteral("E");
const QString orvu::music::Constant::LANGUAGE_BE = QStringLiteral("BE");
const QString orvu::music::Constant::ORVU_COMIC_BOLD_FONT = QStringLiteral("Orvu Comic Bold");
const QString orvu::music::Constant::ORVU_COMIC_BOLD_FONT2 = QStringLiteral("OrvuComicBold");
const QString orvu::music::Constant::KAITI_FONT = QStringLiteral("KaiTi_GB2312");
const QString orvu::music::Constant::STOP = QStringLiteral("stop");
const QString orvu::music::Constant::MP3 = QStringLiteral(".mp3");

namespace orvu::music {
namespace {

// Empty parts are kept, so positions in parallel lists stay aligned: "1,,2" gives three items, and
// an empty text gives one empty item.
QStringList items(const QString& list) { return list.split(QLatin1Char(',')); }

// Text that is not a number counts as 0, so a bad entry does not shift the ones after it.
double number(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

struct Library {
    bool loaded = false;
    QHash<QString, QByteArray> sounds;
};

Library& library()
{
    static Library lib;
    return lib;
}

// Checked before a file is read; together they cap the table at 512 times 4 MiB, which is 2 GiB.
constexpr qsizetype kMaxKeySoundBytes = 4 * 1024 * 1024;
constexpr int kMaxKeySounds = 512;

}  // namespace

MusicReadResult readMusicWork(const XmlElement& root, bool (*hasFont)(const QString&))
{
    const QList<const XmlElement*> pages = root.allAt(QStringLiteral("content/page"));
    // Counted over all pages together. With no page the count is 0, so this return also keeps
    // pages.first() from running on an empty list.
    for (const char* path : {"tune/note", "tune/interval", "tune/time", "beat/interval", "beat/time"}) {
        int found = 0;
        for (const XmlElement* p : pages)
            found += int(p->allAt(QLatin1String(path)).size());
        if (found != 1)
            return {std::nullopt, QStringLiteral("the work needs exactly one %1").arg(QLatin1String(path))};
    }
    const XmlElement* page = pages.first();
    MusicWork w;
    const XmlElement* tune = page->child(QStringLiteral("tune"));
    const QStringList notes = items(tune->textAt(QStringLiteral("note")));
    const QStringList intervals = items(tune->textAt(QStringLiteral("interval")));
    const QStringList times = items(tune->textAt(QStringLiteral("time")));
    // Entry i of each list makes one tune: notes "C4,stop", intervals "0,8" and times "4,0" give
    // C4 at 0 for 4, then the end mark at 8.
    if (notes.size() == intervals.size() && notes.size() == times.size()) {
        for (int i = 0; i < notes.size(); ++i)
            w.tunes.push_back(
                {notes[i], notes[i] == Constant::STOP ? Constant::STOP : QString(), number(intervals[i]), number(times[i])});
    } else {
        qCDebug(lcPlayers) << "Incorrect Tune definition";
        w.tuneDefinitionOk = false;
    }
    const XmlElement* beat = page->child(QStringLiteral("beat"));
    const QStringList beatIntervals = items(beat->textAt(QStringLiteral("interval")));
    const QStringList beatTimes = items(beat->textAt(QStringLiteral("time")));
    // The intervals set the number of beats. With intervals "0,4,8" and times "2,2" the third beat
    // gets time 0, and surplus times are ignored.
    for (int i = 0; i < beatIntervals.size(); ++i)
        w.beats.push_back({number(beatIntervals[i]), i < beatTimes.size() ? number(beatTimes[i]) : 0});

    // An absent element leaves the default; one that is present but empty overwrites it.
    auto set = [&](QString& field, const QString& path) {
        if (page->has(path))
            field = page->textAt(path);
    };
    set(w.rhythmPath, QStringLiteral("rhythm/serverPath"));
    // Both codes are needed for a name: "R1" and "T2" give "R1_T2.mp3".
    if (page->has(QStringLiteral("rhythm/code")) && page->has(QStringLiteral("tune/code")))
        w.rhythmSound = page->textAt(QStringLiteral("rhythm/code")) + QLatin1Char('_') +
                        page->textAt(QStringLiteral("tune/code")) + Constant::MP3;
    if (page->has(QStringLiteral("rhythm/volume")))
        w.rhythmSoundVol = page->numberAt(QStringLiteral("rhythm/volume"));
    set(w.musicBkg, QStringLiteral("rhythm/background"));
    set(w.tunePath, QStringLiteral("tune/serverPath"));
    set(w.musicFX, QStringLiteral("tune/effects"));
    set(w.beatPath, QStringLiteral("beat/serverPath"));
    set(w.beatSound, QStringLiteral("beat/sound"));
    if (page->has(QStringLiteral("beat/volume")))
        w.beatSoundVol = page->numberAt(QStringLiteral("beat/volume"));
    set(w.useRecFile, QStringLiteral("recording/file"));
    w.title = page->textAt(QStringLiteral("title"));
    const QString language = root.textAt(QStringLiteral("language/value")).toUpper();
    if (language == Constant::LANGUAGE_E || language == Constant::LANGUAGE_BE) {
        // Without a hasFont function, or when it says no, the second spelling of the name is used.
        w.fontFamily =
            hasFont && hasFont(Constant::ORVU_COMIC_BOLD_FONT) ? Constant::ORVU_COMIC_BOLD_FONT : Constant::ORVU_COMIC_BOLD_FONT2;
        w.fontSizeOffset = 0;
    } else {
        w.fontFamily = Constant::KAITI_FONT;
        w.fontSizeOffset = 5;
    }
    return {std::move(w), {}};
}

bool KeySounds::keysLoaded() { return library().loaded; }

bool KeySounds::load(QString* error)
{
    const QDir dir(QDir(Paths::applicationFolder()).filePath(Constant::KEY_SOUNDS_PATH));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_#+-]{1,40}$"));
    // Filled aside and moved in only when it holds something, so a failed load leaves an earlier
    // table in place.
    QHash<QString, QByteArray> sounds;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name)) {
        // The key is the file name without ".wav", so C#4.wav becomes "C#4". A name with a further
        // dot, such as a.b.wav, fails the pattern and is skipped.
        if (sounds.size() >= kMaxKeySounds || f.size() > kMaxKeySoundBytes || !plain.match(f.completeBaseName()).hasMatch())
            continue;
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            sounds.insert(f.completeBaseName(), file.readAll());
    }
    if (sounds.isEmpty()) {
        if (error)
            *error = QStringLiteral("no key sounds in ") + dir.path();
        return false;
    }
    library().sounds = std::move(sounds);
    library().loaded = true;
    return true;
}

const QByteArray* KeySounds::noteSound(const QString& name)
{
    const auto it = library().sounds.constFind(name);
    // The pointer leads into the shared table, so it must not be kept across another load() or
    // resetForTests().
    return it == library().sounds.cend() ? nullptr : &*it;
}

QStringList KeySounds::names()
{
    QStringList n = library().sounds.keys();
    // A hash has no fixed order; sorting makes the result repeatable.
    n.sort();
    return n;
}

void KeySounds::resetForTests() { library() = Library{}; }

}  // namespace orvu::music
