#pragma once

#include "classes/Child.h"
#include "modules/AcknowledgementOption.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One child's row of a status or viewed-by reply, with the roster child it names (none when
// the roster is not loaded or holds no child of that id).
struct Acknowledge {
    ChildPtr child;
    int childId = 0;
    QString viewedDate;  // as sent; "0000-00-00 00:00:00" is none
    bool consent = false;
    bool recieved = false;

    bool viewed() const;
    static Acknowledge parse(const QJsonObject& object, const std::optional<ChildList>& roster);
    static QList<Acknowledge> parseList(const QJsonArray& list, const std::optional<ChildList>& roster);
};

// What the status and reminder panels ask the server about one item.
struct Reminder {
    int itemId = 0;
    QString modType;   // "ClassNews", "Announcement", "Events"
    QString childIds;  // JSON text, set when the teacher sends
    ChildList children;
    AcknowledgementOption acknowledgementOption;
    bool acknowledgementStatus = false;  // the status tab: true acknowledged
    bool isAcknowledge = false;          // a reminder to acknowledge, not a plain one

    // The ids as the server takes them: [{"id":3},{"id":5}], in the given order.
    static QString childIdsText(const QList<int>& ids);
};

// How one child's reminder went out.
struct ReminderResult {
    static const QString PUSH;
    static const QString EMAIL_PUSH;

    ChildPtr child;
    int childId = 0;
    QString sentVia;
    QString error;

    static ReminderResult parseJSON(const QJsonObject& object, const std::optional<ChildList>& roster);
};

namespace AckDates {
// A viewing date in either form the server uses: "YYYY-MM-DD JJ:NN[:SS]" or "DD MMMM YYYY
// JJ:NN" (an English month name), read as a local date-time; none for the empty value or
// anything else.
std::optional<QDateTime> readViewed(const QString& text);
// "DD-MMM-YY JJ:NN" (English month); in Chinese the date part is "5日3月21年".
QString shown(const QDateTime& moment);
// The date line of a row: shown(readViewed(text)), empty when it reads as no date.
QString shownViewed(const QString& text);
}  // namespace AckDates

// The first roster child with that id; none without a roster.
ChildPtr rosterChild(const std::optional<ChildList>& roster, int childId);
