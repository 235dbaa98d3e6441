#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QString>

#include <optional>

// The span from now until a moment, each field the whole span in its own unit.
struct TimeDifference {
    double seconds = 0;
    double minutes = 0;
    double hours = 0;
    double days = 0;
};

// Reads dates from the server's texts (wall-clock times of GMT+08:00), writes them in the
// texts the server and the screens expect, and compares them. Pattern letters:
// Y/YY two-digit year, YYY/YYYY whole year, M/MM month, MMM "Jan".."Dec", MMMM "January"..,
// D/DD day, J/JJ hour 0-23, H/HH hour 1-24 (the hour after midnight is 24), N/NN minute,
// S/SS second; every other character is copied.
class DateTimeManager {
public:
    DateTimeManager() = delete;

    static const QString EMPTY_DATE_TIME;
    static const QString EMPTY_DATE;
    static const QString DEFAULT_PATTERN;

    // The date in the device's local time; empty for an invalid (null) date.
    static QString formatDateToString(const QString& pattern = DEFAULT_PATTERN, const QDateTime& date = QDateTime());
    static QString currentDateTimeString(const QString& pattern = DEFAULT_PATTERN);
    // "YYYY-MM-DD" optionally followed by a blank (or the ISO "T") and "JJ:NN:SS" (or
    // "JJ:NN"), read as a wall-clock time of GMT+08:00. Invalid for "0000-00-00",
    // "0000-00-00 00:00:00" and anything that is not such a date, including a date with any
    // other text after it: a longer text is refused whole, never read up to where it stops
    // making sense.
    static QDateTime setDate(const QString& text);
    // The moment as the server writes it, "YYYY-MM-DD JJ:NN:SS" in GMT+08:00, whatever zone it
    // was made in (a time the teacher picked on the device's clock goes out through here, and
    // setDate reads it back as the same moment); empty for an invalid date.
    static QString serverDateTime(const QDateTime& moment);
    // The day of a text setDate reads, as it is written; nullopt for any text setDate refuses.
    static std::optional<QDate> readDate(const QString& text);
    // True for a null/empty text and for the server's "no date" values.
    static bool isEmptyDate(const QString& text);

    // 0..11 for an English month name or its three-letter form, any case; -1 otherwise.
    static int getMonthIndex(const QString& name);
    // Position in the short month names of the selected language (uiMsg Label41) plus 1;
    // 0 when absent. Exact comparison.
    static int getShortMonthId(const QString& shortName);
    // Entry month - 1 of that list (month 1..12); empty outside.
    static QString getShortMonth(int month);
    // A month heading in the selected language's order: "Aug 2024", "2024年八月"; empty for a
    // month outside 1..12.
    static QString monthYearText(int month, int year);

    // From now until the moment (local time; a date without time is 23:59:59 of that day).
    // The text is a date as setDate reads it (a time counts only with its seconds), or
    // "DD MonthName YYYY". Negative when it has passed; nullopt for a null text, no date or
    // a date with other text after it.
    static std::optional<TimeDifference> timeDifference(const QString& dateText, bool wholeNumbers = false);

    // The form a date field shows a day in (Qt's format letters), by the selected language:
    // "dd-MMM-yy" with English month names, in Chinese "d日M月yy年": the form the item shows
    // the chosen day in afterwards. englishLocale() gives the month names of the English form.
    static QString dayFieldFormat();
    static QLocale englishLocale();

    // The date label of a list row: label, blank, "DD-MMM-YY" (Chinese: 3日2月21年).
    static QString formatInboxDate(const QString& inboxType, const QString& dateText, bool isEditable);
    // The same of a date already read (setDate), for a record that keeps its reading.
    static QString formatInboxDate(const QString& inboxType, const QDateTime& date, bool isEditable);

    // -1 when today is later than the cut-off date, else 0.
    static int differenceBetweenDatesForCutOffDate(const QDateTime& today, const QDateTime& cutOffDate);

    static qint64 getCurrentTime();  // ms since 1970
    static constexpr qint64 getDayTimeStamp() { return 86400000; }

    // The server's zone, GMT+08:00: one object made once (each new one costs a lookup).
    static const QTimeZone& serverZone();
};
