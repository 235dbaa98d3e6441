#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The module identifiers. The same texts are the home tile types, the `src` of table inbox,
// the keys of the getInbox reply and the `module` of the per-class counts: they must not change.
struct InboxType {
    static inline const QString ATTENDANCE = QStringLiteral("attendance");
    static inline const QString ANNOUNCEMENT = QStringLiteral("announcement");
    static inline const QString NEWS = QStringLiteral("classNews");
    static inline const QString COMMUNICATION = QStringLiteral("communication");
    static inline const QString EVENTS = QStringLiteral("event");
    static inline const QString NOTICE_BOARD = QStringLiteral("noticeBoard");
    static inline const QString GALLERY = QStringLiteral("gallery");
    static inline const QString AUTHORISATION_LIST = QStringLiteral("authorisationList");
    static inline const QString INFANT_CARE = QStringLiteral("infantCare");
    static inline const QString ROUTINE_CARE = QStringLiteral("routineCare");
    static inline const QString PHONICS = QStringLiteral("phonics");
    static inline const QString MVTR = QStringLiteral("mvtr");
    static inline const QString DAILY_LOG = QStringLiteral("dailyLog");
    static inline const QString ACCOUNT = QStringLiteral("account");
    static inline const QString PROFILE = QStringLiteral("profile");
    static inline const QString MEDICATION = QStringLiteral("medication");
    static inline const QString ABSENCE_NOTICE = QStringLiteral("absenceNotice");
    static inline const QString EPROJECT = QStringLiteral("eProject");
    static inline const QString EPORTFOLIO = QStringLiteral("ePortfolio");
    static inline const QString ELEARNING = QStringLiteral("eLearning");
    static inline const QString PROGRESS_REPORT = QStringLiteral("progressReport");
    static inline const QString HELP = QStringLiteral("help");
    static inline const QString REFERRAL = QStringLiteral("referral");

    // The modules the class popup counts per class (attendance and the five with inbox rows
    // in every class); for any other module it shows no counts.
    static const QStringList& classCounted();
};

// Values of Inbox::status.
struct InboxStatusType {
    static inline const QString REMINDER = QStringLiteral("reminder");
    static inline const QString PENDING = QStringLiteral("pending");
};

// One row of the home tile table: when the tile is shown and how it looks.
struct InboxTile {
    enum Switch { None, RoutineCare, InfantCare, Phonics, MVTR };
    QString type;
    QString code;       // letters the centre's module text must contain; empty: no code needed
    Switch classSwitch;  // class switch that must be on; None: no switch needed
    QString icon;       // symbol of the graphics sheet
    QString label;      // key of uiMsg

    // The tiles in their order of display.
    static const QList<InboxTile>& all();
    // The row of a tile type, or nullptr for a type that has no home tile.
    static const InboxTile* find(const QString& type);
};
