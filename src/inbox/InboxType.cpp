/*
 * Defines the module texts and the two static tables built on them: the modules counted per class
 * and the home tiles. InboxModel::init walks InboxTile::all() to choose tiles, while
 * InboxDBManager uses the same texts as the src of its rows, so one text links tile, rows and
 * count. Both tables copy the constants when first asked for, so no other static initialiser
 * should call them earlier.
 */
#include "inbox/InboxType.h"
#include "core/config/MessageKeys.h"

const QString InboxType::ATTENDANCE = QStringLiteral("attendance");
const QString InboxType::ANNOUNCEMENT = QStringLiteral("announcement");
// Some texts differ from their constant's name, as here and in "event" below; compare with the
// constant rather than a typed-out text.
const QString InboxType::NEWS = QStringLiteral("classNews");
const QString InboxType::COMMUNICATION = QStringLiteral("communication");
const QString InboxType::EVENTS = QStringLiteral("event");
const QString InboxType::NOTICE_BOARD = QStringLiteral("noticeBoard");
const QString InboxType::GALLERY = QStringLiteral("gallery");
const QString InboxType::AUTHORISATION_LIST = QStringLiteral("authorisationList");
const QString InboxType::INFANT_CARE = QStringLiteral("infantCare");
const QString InboxType::ROUTINE_CARE = QStringLiteral("routineCare");
const QString InboxType::PHONICS = QStringLiteral("phonics");
const QString InboxType::MVTR = QStringLiteral("mvtr");
const QString InboxType::DAILY_LOG = QStringLiteral("dailyLog");
const QString InboxType::ACCOUNT = QStringLiteral("account");
// From here to REFERRAL the modules have no row in the tile table, so InboxTile::find gives
// nullptr for them.
const QString InboxType::PROFILE = QStringLiteral("profile");
const QString InboxType::MEDICATION = QStringLiteral("medication");
const QString InboxType::ABSENCE_NOTICE = QStringLiteral("absenceNotice");
const QString InboxType::EPROJECT = QStringLiteral("eProject");
const QString InboxType::EPORTFOLIO = QStringLiteral("ePortfolio");
const QString InboxType::ELEARNING = QStringLiteral("eLearning");
const QString InboxType::PROGRESS_REPORT = QStringLiteral("progressReport");
const QString InboxType::HELP = QStringLiteral("help");
const QString InboxType::REFERRAL = QStringLiteral("referral");
const QString InboxStatusType::REMINDER = QStringLiteral("reminder");
const QString InboxStatusType::PENDING = QStringLiteral("pending");

// Infant care and routine care are left out although they have inbox rules and tiles.
const QStringList& InboxType::classCounted()
{
    static const QStringList modules{ATTENDANCE, ANNOUNCEMENT, NEWS, COMMUNICATION, EVENTS, NOTICE_BOARD};
    return modules;
}

const QList<InboxTile>& InboxTile::all()
{
    // Each row gives type, code, class switch, icon and label, and the row order is the display
    // order. Infant care needs both "IC" in the centre's text and its switch; phonics has an empty
    // code and depends on its switch alone; account has neither condition, so init always includes
    // it.
    static const QList<InboxTile> tiles = {
        {InboxType::ATTENDANCE, QStringLiteral("AT"), None, QStringLiteral("Attendance_logo"), msgkey::ui::Label18},
        {InboxType::ANNOUNCEMENT, QStringLiteral("AN"), None, QStringLiteral("Announcement_logo"), msgkey::ui::Label15},
        {InboxType::NEWS, QStringLiteral("CN"), None, QStringLiteral("ClassNews_logo"), msgkey::ui::Label20},
        {InboxType::COMMUNICATION, QStringLiteral("MG"), None, QStringLiteral("Communication_logo"), msgkey::ui::Label17},
        {InboxType::EVENTS, QStringLiteral("EV"), None, QStringLiteral("Events_logo"), msgkey::ui::Label16},
        {InboxType::NOTICE_BOARD, QStringLiteral("NB"), None, QStringLiteral("NoticeBoard_logo"), msgkey::ui::Label110},
        {InboxType::GALLERY, QStringLiteral("GL"), None, QStringLiteral("Gallery_logo"), msgkey::ui::Label22},
        {InboxType::AUTHORISATION_LIST, QStringLiteral("AL"), None, QStringLiteral("AuthoriseList_logo"), msgkey::ui::Label25},
        {InboxType::INFANT_CARE, QStringLiteral("IC"), InfantCare, QStringLiteral("InfantCare_logo"), msgkey::ui::Label164},
        {InboxType::ROUTINE_CARE, QStringLiteral("RC"), RoutineCare, QStringLiteral("RoutineCare_logo"), msgkey::ui::Label21},
        {InboxType::PHONICS, QString(), Phonics, QStringLiteral("Phonics_logo"), msgkey::ui::Label195},
        {InboxType::MVTR, QString(), MVTR, QStringLiteral("MVTR_logo"), msgkey::ui::Label202},
        {InboxType::DAILY_LOG, QStringLiteral("DL"), None, QStringLiteral("DailyLog_logo"), msgkey::ui::Label193},
        {InboxType::ACCOUNT, QString(), None, QStringLiteral("Account_logo"), msgkey::ui::Label26},
    };
    return tiles;
}

// The result points into the static table: it stays valid, is not the caller's to delete, and must
// be checked for null before use.
const InboxTile* InboxTile::find(const QString& type)
{
    for (const InboxTile& t : all())
        if (t.type == type)
            return &t;
    return nullptr;
}
