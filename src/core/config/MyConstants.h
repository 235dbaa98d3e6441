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

    static const QString LANGUAGE_SO;
    static const QString VERSION_CHECK_SO;

    static const QString LINTRA;
    // What the teacher saved (or, on Android, put into the phone's gallery); kept at logout.
    static const QString MEDIA_FOLDER;
    static const QString GRAPHICS_FOLDER;
    static const QString VIDEOS_FOLDER;
    static const QString AUDIOS_FOLDER;
    static const QString DOCUMENTS_FOLDER;
    static const QString OTHER_FILES_FOLDER;  // what the viewer cannot show
    static const QString SENT_FOLDER;
    static const QString HIDDEN_PDF_FOLDER;
    static const QString HIDDEN_TMP_FOLDER;
    static const QString THUMBDRIVE;
    static const QString ICON_FOLDER;
    // The copies of pictures, videos, sounds and documents fetched to be shown, in the kind
    // folders Media has; cleared at logout like the other hidden folders.
    static const QString VIEWED_FOLDER;

    static const QString MOD_GALLERY;
    static const QString MOD_CLASSNEWS;
    static const QString MOD_MESSAGE;
    static const QString MOD_INFANTCARE;
    static const QString MOD_ROUTINECARE;
    static const QString MOD_DAILYLOG;
    static const QString MOD_EVENT;
    static const QString MOD_ANNOUNCEMENT;
    static const QString MOD_NOTICEBOARD;
    static const QString MOD_PROGRESS_REPORT;
    static const QString MOD_EPORTFOLIO;

    static const QString SEND;
    static const QString DRAFT;
    static const QString DELETE;

    static constexpr qint64 MAX_UPLOAD_LIMIT = 125829120;  // bytes; exactly this size passes
    static constexpr int MAX_ATTACHMENT_LIMIT = 9;
    static constexpr int MAX_MULTI_SELECT_LIMIT = 6;

    static const QString ATTENDANCE_MODE;
    static const QString DISMISSAL_MODE;

    static const QString ALL;
    static const QString NOTES;
    static const QString FEEDING;
    static const QString NAPPING;
    static const QString DIAPERING;

    static const QString HOME_INFANT;
    static const QString ALL_INFANT;
    static const QString FEEDING_INFANT;
    static const QString NOTES_INFANT;
    static const QString MILK_INFANT;
    static const QString WATER_INFANT;
    static const QString PEEPOOP_INFANT;
    static const QString SLEEP_INFANT;
    static const QString BATH_INFANT;

    static const QString LUMPY_POOP;
    static const QString BLOCK_POOP;
    static const QString STRIP_POOP;
    static const QString STRETCHY_POOP;
    static const QString WATERY_POOP;

    static const QString CLASS;
    static const QString TEMP_DEGREE;

    static unsigned SUB_HEADER_COLOR() { return AppConfig::appType() == AppType::TEACHER ? 0x545C69u : 0x735600u; }
};
