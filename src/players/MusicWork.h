#pragma once

#include "players/WorkXml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvu::music {

struct Constant {
    static const QString KEY_SOUNDS_PATH;
    static const QString LANGUAGE_E;
    static const QString LANGUAGE_BE;
    static const QString ORVU_COMIC_BOLD_FONT;
    static const QString ORVU_COMIC_BOLD_FONT2;
    static const QString KAITI_FONT;
    static const QString STOP;
    static const QString MP3;
    static constexpr int delay = 20;  // ms in one unit of the melody and the beats
};

struct Tune {
    QString note;
    QString state;  // "stop" for the end mark
    double interval = 0;
    double time = 0;
};

struct Beat {
    double interval = 0;
    double time = 0;
};

// One music work as a player holds it: the description's fields (each left at its default
// when its element is absent), the notes and the beats. Every player has its own.
struct MusicWork {
    QString rhythmPath, rhythmSound, musicBkg, tunePath, musicFX, beatPath, beatSound, useRecFile, title;
    double rhythmSoundVol = 1;
    double beatSoundVol = 1;
    QString fontFamily;
    int fontSizeOffset = 0;
    std::vector<Tune> tunes;
    std::vector<Beat> beats;
    bool tuneDefinitionOk = true;
};

struct MusicReadResult {
    std::optional<MusicWork> work;
    QString error;
};

// Reads a work: it must hold exactly one each of tune/note, tune/interval, tune/time,
// beat/interval and beat/time under content/page; note lists of unequal length give no notes
// ("Incorrect Tune definition"). hasFont says whether the app embeds a font of a name.
MusicReadResult readMusicWork(const XmlElement& root, bool (*hasFont)(const QString&) = nullptr);

// The key sounds installed with the app: one WAV per note name in the folder
// Sounds/KeySounds, read once and then kept for the app's life. Note names from works are only
// looked up among the names read; nothing is built from them.
class KeySounds {
public:
    static bool keysLoaded();
    // Reads the folder; false (and nothing kept) when it has no usable sound.
    static bool load(QString* error = nullptr);
    // The sound of a note; nullptr for a name the library lacks.
    static const QByteArray* noteSound(const QString& name);
    static QStringList names();
    static void resetForTests();
};

}  // namespace orvu::music
