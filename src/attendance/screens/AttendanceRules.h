#pragma once

#include "attendance/AttendanceRecords.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The rules of the attendance screens that do not need a widget: colours, which tiles a
// status allows, the remark test, the visual-check items, date labels, sorting, the mode.
namespace AttendanceRules {

// Colour of a stored temperature: red below 35.5 or above 37.5, orange-red from 35.5 to 35.8
// and from 37.3 to 37.5 (bounds included); nothing (the default colour) otherwise or for a
// text that is not a number.
std::optional<quint32> temperatureColour(const QString& stored);
// "36.0 °C" for a stored "36"; empty for none ("0", empty).
QString temperatureText(const QString& stored);
bool hasTemperature(const QString& stored);

// The status tiles: which a record's status allows, and whether OK starts enabled.
struct TileSetup {
    QSet<int> enabled;  // status codes whose tile reacts to taps
    bool okEnabled = false;
    int preselected = AttendanceModeType::PRESENT;
};
TileSetup tilesFor(int mode);

// The picture of a status (button base name).
QString statusIcon(int mode);
QString visualCheckIcon(const Attendance& record);
// "attendance" becomes "dismissal", anything else "attendance".
QString flippedMode(const QString& mode);
QString modeIcon(const QString& mode);

// The remark test: true when OK must stay disabled for `typed` given the current remark.
bool isTextEmpty(const QString& typed, const QString& current);

// The items offered by the visual check, in the message file's order, without VC1, VC6 and
// VC8; ticked where the code is among `checkedCodes`.
QList<VisualCheck> visualCheckItems(const QSet<QString>& checkedCodes = {});

// Date labels: the list's "DD MMM YYYY", the record's "DD-MMM-YY" (English month names),
// written the Chinese way when asked, with the today prefix on today.
QString listDayText(const QDate& day);
QString recordDayText(const QDate& day);
QString listDateLabel(const QDate& day, const QDate& today, bool chinese);
QString recordDateLabel(const QDate& day, const QDate& today, bool chinese);

// The list's sortable columns.
enum class Column { Name, Status, Temp, VisualCheck, Remark };
void sort(QList<AttendancePtr>& records, Column column, bool descending);

// The present count: present and gone home.
int presentCount(const QList<AttendancePtr>& records);

// The text of a log line (without colour).
QString logText(const AttendanceLog& log);
// The question of the delete popup.
QString deleteQuestion(const AttendanceLog& log);

// The delete rule: only on today, own logs or for roles 1 and 3.
bool mayDelete(const AttendanceLog& log, int teacherId, int roleId, bool today);

}  // namespace AttendanceRules
