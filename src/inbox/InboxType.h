#pragma once

#include "core/config/MessageKeys.h"

#include <QList>
#include <QString>
#include <QStringList>

// The module identifiers. The same texts are the home tile types, the `src` of table inbox,
// the keys of the getInbox reply and the `module` of the per-class counts: they must not change.
struct InboxType {
    static const QString ATTENDANCE;
    static const QString ANNOUNCEMENT;
    static const QString NEWS;
    static const QString COMMUNICATION;
    static const QString EVENTS;
    static const QString NOTICE_BOARD;
    static const QString GALLERY;
    static const QString AUTHORISATION_LIST;
    static const QString INFANT_CARE;
    static const QString ROUTINE_CARE;
    static const QString PHONICS;
    static const QString MVTR;
    static const QString DAILY_LOG;
    static const QString ACCOUNT;
    static const QString PROFILE;
    static const QString MEDICATION;
    static const QString ABSENCE_NOTICE;
    static const QString EPROJECT;
    static const QString EPORTFOLIO;
    static const QString ELEARNING;
    static const QString PROGRESS_REPORT;
    static const QString HELP;
    static const QString REFERRAL;

    // The modules the class popup counts per class (attendance and the five with inbox rows
    // in every class); for any other module it shows no counts.
    static const QStringList& classCounted();
};

// Values of Inbox::status.
struct InboxStatusType {
    static const QString REMINDER;
    static const QString PENDING;
};

// One row of the home tile table: when the tile is shown and how it looks.
struct InboxTile {
    enum Switch { None, RoutineCare, InfantCare, Phonics, MVTR };
    QString type;
    QString code;        // letters the centre's module text must contain; empty: no code needed
    Switch classSwitch;  // class switch that must be on; None: no switch needed
    QString icon;        // symbol of the graphics sheet
    UiKey label;         // its title

    // The tiles in their order of display.
    static const QList<InboxTile>& all();
    // The row of a tile type, or nullptr for a type that has no home tile.
    static const InboxTile* find(const QString& type);
};
