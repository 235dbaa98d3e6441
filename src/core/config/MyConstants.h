#pragma once

#include <QString>

#include "core/config/AppConfig.h"
#include "core/config/AppType.h"
#include "start/StartScreen.h"

// Values shared across modules. Module codes, folder and store names leave the device or
// name stored things: they must not change.
struct MyConstants {
    static constexpr int DEFAULT_SCREEN_WIDTH = StartScreen::DESIGN_WIDTH;
    static constexpr int DEFAULT_SCREEN_HEIGHT = StartScreen::DESIGN_HEIGHT;

    static inline const QString LANGUAGE_SO = QStringLiteral("language");
    static inline const QString VERSION_CHECK_SO = QStringLiteral("versionCheck");

    static inline const QString LINTRA = QStringLiteral("Lintra");
    static inline const QString MEDIA_FOLDER = QStringLiteral("Media");
    static inline const QString GRAPHICS_FOLDER = QStringLiteral("Lintra Photos");
    static inline const QString VIDEOS_FOLDER = QStringLiteral("Lintra Videos");
    static inline const QString AUDIOS_FOLDER = QStringLiteral("Lintra Audios");
    static inline const QString DOCUMENTS_FOLDER = QStringLiteral("Lintra PDF");
    static inline const QString OTHER_FILES_FOLDER = QStringLiteral("Lintra Files");  // what the viewer cannot show
    static inline const QString SENT_FOLDER = QStringLiteral("Lintra Sent");
    static inline const QString HIDDEN_PDF_FOLDER = QStringLiteral(".pdf");
    static inline const QString HIDDEN_TMP_FOLDER = QStringLiteral(".tmp");
    static inline const QString THUMBDRIVE = QStringLiteral(".thumbdrive");
    static inline const QString ICON_FOLDER = QStringLiteral(".Icon");

    static inline const QString MOD_GALLERY = QStringLiteral("gallery");
    static inline const QString MOD_CLASSNEWS = QStringLiteral("classNews");
    static inline const QString MOD_MESSAGE = QStringLiteral("message");
    static inline const QString MOD_INFANTCARE = QStringLiteral("infantcare");
    static inline const QString MOD_ROUTINECARE = QStringLiteral("routinecare");
    static inline const QString MOD_DAILYLOG = QStringLiteral("dailylog");
    static inline const QString MOD_EVENT = QStringLiteral("event");
    static inline const QString MOD_ANNOUNCEMENT = QStringLiteral("announcement");
    static inline const QString MOD_NOTICEBOARD = QStringLiteral("noticeboard");
    static inline const QString MOD_PROGRESS_REPORT = QStringLiteral("report");
    static inline const QString MOD_EPORTFOLIO = QStringLiteral("ePortfolio");

    static inline const QString SEND = QStringLiteral("Send");
    static inline const QString DRAFT = QStringLiteral("Draft");
    static inline const QString DELETE = QStringLiteral("Delete");

    static constexpr qint64 MAX_UPLOAD_LIMIT = 125829120;  // bytes; exactly this size passes
    static constexpr int MAX_ATTACHMENT_LIMIT = 9;
    static constexpr int MAX_MULTI_SELECT_LIMIT = 6;

    static inline const QString ATTENDANCE_MODE = QStringLiteral("attendance");
    static inline const QString DISMISSAL_MODE = QStringLiteral("dismissal");

    static inline const QString ALL = QStringLiteral("all");
    static inline const QString NOTES = QStringLiteral("notes");
    static inline const QString FEEDING = QStringLiteral("feeding");
    static inline const QString NAPPING = QStringLiteral("napping");
    static inline const QString DIAPERING = QStringLiteral("diapering");

    static inline const QString HOME_INFANT = QStringLiteral("homeInfant");
    static inline const QString ALL_INFANT = QStringLiteral("allInfant");
    static inline const QString FEEDING_INFANT = QStringLiteral("feedingInfant");
    static inline const QString NOTES_INFANT = QStringLiteral("notesInfant");
    static inline const QString MILK_INFANT = QStringLiteral("milkInfant");
    static inline const QString WATER_INFANT = QStringLiteral("waterInfant");
    static inline const QString PEEPOOP_INFANT = QStringLiteral("peePoopInfant");
    static inline const QString SLEEP_INFANT = QStringLiteral("sleepInfant");
    static inline const QString BATH_INFANT = QStringLiteral("bathInfant");

    static inline const QString LUMPY_POOP = QStringLiteral("lumpyPoop");
    static inline const QString BLOCK_POOP = QStringLiteral("blockPoop");
    static inline const QString STRIP_POOP = QStringLiteral("stripPoop");
    static inline const QString STRETCHY_POOP = QStringLiteral("stretchyPoop");
    static inline const QString WATERY_POOP = QStringLiteral("wateryPoop");

    static inline const QString CLASS = QStringLiteral("Class");
    static inline const QString TEMP_DEGREE = QStringLiteral("\u00B0C");

    static unsigned SUB_HEADER_COLOR() { return AppConfig::appType() == AppType::TEACHER ? 0x545C69u : 0x735600u; }
};
