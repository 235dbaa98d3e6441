#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// Status codes of a child's day: the `mode` column, the server's `attendance` and the value
// of a "mode" log.
namespace AttendanceModeType {
constexpr int NOT_MARK = -1;
constexpr int ABSENT = 0;
constexpr int PRESENT = 1;
constexpr int GONE_HOME = 2;
// True for the four codes above; anything else from outside is refused.
constexpr bool isKnown(int mode) { return mode >= NOT_MARK && mode <= GONE_HOME; }
}  // namespace AttendanceModeType

// The day keys and stamps of attendance, all made from one reading of the clock.
namespace AttendanceDay {
// "DD MMMM YYYY" with the English month name: the key every row and log is stored under.
QString key(const QDate& day);
// The day of a key, or nothing for a text that is not one.
std::optional<QDate> fromKey(const QString& key);
// 1 for the hours 0 to 12, 2 for 13 to 23.
int session(const QTime& time);
// "Thu Mar 5 09:30:00 GMT+0800 2020": the date text the list request sends.
QString requestText(const QDateTime& when);
}  // namespace AttendanceDay

// One item of a visual health check.
struct VisualCheck {
    QString title;
    QString value;    // the item code (VC2, ...)
    QString checked;  // "1" ticked

    bool operator==(const VisualCheck&) const = default;
};

// One change of a child's day: who changed what, when, to which value. A log made on this
// device is pending (logid 0, status 0) until the server has stored it.
struct AttendanceLog {
    static const QString MODE;
    static const QString TEMP_CHECK;
    static const QString VISUAL_CHECK;
    static const QString REMARKS;
    static bool isAction(const QString& action);

    int id = 0;     // local row id
    int logid = 0;  // the server's id
    QString time;   // "JJ:NN"
    QString action;
    QString remark;  // the value of the change
    int teacherId = 0;
    QString teacherName;
    int session = 1;
    int childId = 0;
    QString date;    // day key
    int status = 0;  // 0 pending, 1 synced
    QString referenceCode;
    QString datetime;  // "YYYY-MM-DD JJ:NN:SS"
    int authWithId = 0;
    QString authWith;
    QString authWithImage;

    bool isPending() const { return status == 0 && logid == 0; }
    // A check-in: deleting it takes the child's whole day with it.
    bool isCheckIn() const { return action == MODE && remark == QLatin1String("1"); }

    // A server log (list, record and batch replies): its value travels as `status`. Nothing
    // for an entry without a usable child or action.
    static std::optional<AttendanceLog> fromJson(const QJsonObject& o);
    static AttendanceLog fromRow(const QVariantMap& row);
    // The sent form of the batch.
    QJsonObject toJson() const;

    bool operator==(const AttendanceLog&) const = default;
};
using AttendanceLogList = QList<AttendanceLog>;

struct AttendanceParsed;

// One child's record of one day.
struct Attendance {
    int id = 0;
    int childId = 0;
    QString childName;
    QString img;
    int mode = AttendanceModeType::NOT_MARK;
    bool visualCheck = false;
    QList<VisualCheck> visualCheckLists;
    QString visualCheckListsString;       // record form, column visualCheckItems
    QJsonArray visualCheckListsSelected;  // log form, set by the check screen before a save
    QString tempCheck = QStringLiteral("0");
    int stuSession = 1;
    QString remarks;
    QString lastUpdated;
    QString classIds;
    int pendingLogCount = 0;
    QString cardNumber;
    QString previousTemp;
    std::optional<AttendanceLogList> checkLog;

    bool visualCheckProblem() const { return !visualCheckLists.isEmpty(); }

    // A server record; nothing, with the reason, when it has no usable child, an unknown
    // status, or visual-check items that are not JSON.
    using Parsed = AttendanceParsed;
    static AttendanceParsed fromJson(const QJsonObject& o);
    static Attendance fromRow(const QVariantMap& row);

    // The classes of a record in the stored form "|12|,|15|" (the server sends a list or text).
    static QString classIdsText(const QJsonValue& value);
    // The visual-check items of a record-form JSON text; nothing when it is not such a text.
    static std::optional<QList<VisualCheck>> visualChecksOf(const QString& recordForm);
    // The record form of a log-form selection ("" stays "").
    static QString recordFormOf(const QString& logForm);
    static QString recordFormOf(const QList<VisualCheck>& items);
};
using AttendancePtr = std::shared_ptr<Attendance>;

struct AttendanceParsed {
    std::optional<Attendance> record;
    QString problem;
};

Q_DECLARE_METATYPE(AttendanceLog)
Q_DECLARE_METATYPE(AttendancePtr)
