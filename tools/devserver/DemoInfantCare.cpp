/*
 * Keeps one running list of infant care records, made by seed() or by the app's save, and answers
 * requests by filtering it. Every record here enters through add(), which numbers, dates and signs
 * it; concerns() then decides which children it belongs to, for both the request replies and the
 * inbox. Replies pass each record through withMedia() first, while the inbox copies only a few
 * keys. seed() calls restart() before it adds anything, so it begins a new set of records.
 */
#include "DemoInfantCare.h"

#include <QJsonDocument>
#include <QSet>

namespace {

// The fields a saved record takes from the app's `data`, as sent.
const char* const DATA_KEYS[] = {"category", "time",        "remarks",        "timeFrom", "timeTo", "type",
                                 "texture",  "amountGiven", "amountConsumed", "menu",     "meal",   "consumption"};
}  // namespace

// Works on its own copy of the fields and returns the record as stored, so a caller can reply with
// the new id. A record that already names a userId keeps its writer, which is how the parents'
// notes stay the parents'; any other is signed as the teacher's.
QJsonObject DemoInfantCare::add(QJsonObject fields, const QDate& day)
{
    fields.insert(QStringLiteral("id"), nextId_++);
    fields.insert(QStringLiteral("createdDate"), dayText(day));
    if (!fields.contains(QStringLiteral("userId"))) {
        fields.insert(QStringLiteral("userId"), teacherId_);
        fields.insert(QStringLiteral("userName"), teacherName_);
        fields.insert(QStringLiteral("userType"), QStringLiteral("teacher"));
    }
    records_.append(fields);
    return fields;
}

void DemoInfantCare::seed(int teacherId, const QString& teacherName, const QList<std::pair<int, QString>>& children,
                          const QDate& today)
{
    // Has to run before the first add(), which takes numbers from nextId_ and signs with
    // teacherId_ and teacherName_.
    restart(teacherId, teacherName);
    for (qsizetype n = 0; n < children.size(); ++n) {
        const int child = children.at(n).first;
        // The first word of the child's name: "Mia Tan" gives "Mia's dad".
        const QString parent = children.at(n).second.section(QLatin1Char(' '), 0, 0) + QStringLiteral("'s dad");
        // Five records a day for two days, then a bath, then two parents' notes for all but the
        // last child. Three children give 13 + 13 + 11 records, and the shared note makes 38. The
        // tests on n vary the values by position, so the second child (n = 1) drinks 90 of 150
        // formula and the third eats only "some".
        for (const QDate& day : {today.addDays(-1), today}) {
            add({{"childId", child},
                 {"category", "milkInfant"},
                 {"type", n % 2 ? "formulaMilk" : "breastMilk"},
                 {"amountGiven", "150"},
                 {"amountConsumed", n == 1 ? "90" : "150"},
                 {"time", "09:30:00"},
                 {"remarks", ""}},
                day);
            add({{"childId", child},
                 {"category", "feedingInfant"},
                 {"menu", "week2"},
                 {"meal", "lunch"},
                 {"consumption", n == 2 ? "some" : "most"},
                 {"time", "11:45:00"},
                 {"remarks", "Liked the pumpkin"},
                 {"thumbUrl", n == 0 ? "infant_meal.png" : ""},
                 {"imageUrl", n == 0 ? "infant_meal.png" : ""}},
                day);
            add({{"childId", child},
                 {"category", "peePoopInfant"},
                 {"type", "poop"},
                 {"texture", n == 1 ? "soft" : "firm"},
                 {"time", "13:10:00"},
                 {"remarks", ""}},
                day);
            add({{"childId", child},
                 {"category", "sleepInfant"},
                 {"timeFrom", "12:15:00"},
                 {"timeTo", "13:40:00"},
                 {"time", "13:45:00"},
                 {"remarks", "Slept well"}},
                day);
            add({{"childId", child},
                 {"category", "waterInfant"},
                 {"amountGiven", "60"},
                 {"amountConsumed", "40"},
                 {"time", "15:00:00"},
                 {"remarks", ""}},
                day);
        }
        add({{"childId", child}, {"category", "bathInfant"}, {"time", "16:20:00"}, {"remarks", "Rash cream applied"}},
            today.addDays(-1));
        // The parents' note from home (written from the child's own account), all but the last child.
        if (n + 1 < children.size()) {
            // The userId given here stops add() from signing the note as the teacher's.
            add({{"childId", child},
                 {"category", "homeInfant"},
                 {"userId", child},
                 {"userName", parent},
                 {"userType", "parent"},
                 {"lastFeed", "06:30"},
                 {"wakeUp", n == 0 ? "05:45" : "06:10"},
                 {"lastDiaperChange", "07:00"},
                 {"time", "07:15:00"},
                 {"remarks", n == 0 ? "Teething, a little cranky <see bag>" : "Slept through the night!"}},
                today);
            add({{"childId", child},
                 {"category", "notesInfant"},
                 {"userId", child},
                 {"userName", parent},
                 {"userType", "parent"},
                 {"time", "07:20:00"},
                 {"remarks", n == 0 ? "Please give the teething gel after lunch." : "Extra diapers are in the bag."}},
                today);
        }
    }
    // A shared note has childId 0 and names its children in childIds, the form concerns() looks
    // for. It takes the first two children, so a shorter list gets none.
    if (children.size() >= 2)
        add({{"childId", 0},
             {"childIds", QStringLiteral("%1,%2").arg(children.at(0).first).arg(children.at(1).first)},
             {"category", "notesInfant"},
             {"time", "10:05:00"},
             {"remarks", "Music class moved to Thursday."}},
            today);
}

// A childId other than 0 decides alone. With 0 or no childId, childIds is split at the commas and
// whole entries are compared, so 12 is not found in "112,13". The list must be written without
// spaces, as seed() and answer() do.
bool DemoInfantCare::concerns(const QJsonObject& r, int childId) const
{
    if (r.value("childId").toInt() != 0)
        return r.value("childId").toInt() == childId;
    return r.value("childIds").toString().split(QLatin1Char(',')).contains(QString::number(childId));
}

QJsonArray DemoInfantCare::inbox(const QList<int>& childIds) const
{
    // The day is the clock's at the time of the call, not the one given to seed(), so seeded
    // records leave the inbox when the date changes.
    const QString today = dayText(QDate::currentDate());
    QJsonArray out;
    for (const QJsonObject& r : records_) {
        if (r.value("createdDate").toString() != today)
            continue;
        // One flag for all the children, so a note shared by two of them is listed once.
        bool ours = false;
        for (int id : childIds)
            ours = ours || concerns(r, id);
        if (!ours)
            continue;
        QJsonObject brief;
        // Keys a record lacks are skipped: childIds appears only on records written for several
        // children.
        for (const char* key : {"id", "childId", "childIds", "userId", "createdDate", "category"})
            if (r.contains(QLatin1String(key)))
                brief.insert(QLatin1String(key), r.value(QLatin1String(key)));
        out.append(brief);
    }
    return out;
}

std::optional<QJsonObject> DemoInfantCare::answer(const HttpRequest& request, const MediaUrl& mediaUrl)
{
    const QString action = request.action();
    const QString date = request.field(QStringLiteral("date"));
    // The date is compared as text, so a request must write it just as dayText() does.
    const auto reply = [&](const std::function<bool(const QJsonObject&)>& keep) {
        QJsonArray list;
        for (const QJsonObject& r : records_)
            if (r.value("createdDate").toString() == date && keep(r))
                list.append(withMedia(r, mediaUrl));
        return QJsonObject{{"result", 1}, {"infantCareList", list}};
    };
    // Here childId is a JSON array of numbers. Text that is not such an array gives an empty set,
    // an id sent as a string reads as 0, and repeated ids count once.
    const auto childList = [&] {
        QSet<int> ids;
        for (const QJsonValue& v : QJsonDocument::fromJson(request.field(QStringLiteral("childId")).toUtf8()).array())
            ids.insert(v.toInt());
        return ids;
    };
    if (action == QLatin1String("getinfantcare")) {
        // Unlike the other actions that read childId, this one takes a plain number.
        const int child = request.field(QStringLiteral("childId")).toInt();
        return reply([&](const QJsonObject& r) { return concerns(r, child); });
    }
    if (action == QLatin1String("getInfantCareNotes")) {
        const QSet<int> ids = childList();
        return reply([&](const QJsonObject& r) {
            const QString c = r.value("category").toString();
            if (c != QLatin1String("notesInfant") && c != QLatin1String("homeInfant"))
                return false;
            // Returns at the first child that matches; one is enough to keep the note.
            for (int id : ids)
                if (concerns(r, id))
                    return true;
            return false;
        });
    }
    if (action == QLatin1String("getClassNotes"))
        return reply([](const QJsonObject&) { return true; });
    if (action == QLatin1String("addinfantcare")) {
        const QJsonObject data = QJsonDocument::fromJson(request.field(QStringLiteral("data")).toUtf8()).object();
        const QList<int> ids = childList().values();
        // Checked before add(), so a refused request uses up no id and stores nothing.
        if (ids.isEmpty() || data.value("category").toString().isEmpty())
            return QJsonObject{{"result", -1}, {"reason", "No child or category was given."}};
        QJsonObject fields;
        // Only strings under DATA_KEYS are copied. A value sent as a number is dropped, and id,
        // userId or createdDate cannot come from the app's data.
        for (const char* key : DATA_KEYS)
            if (data.value(QLatin1String(key)).isString())
                fields.insert(QLatin1String(key), data.value(QLatin1String(key)));
        if (ids.size() == 1) {
            fields.insert("childId", ids.first());
        } else {
            // Read again from the request because a QSet has no order: [7,3] is saved as "7,3".
            // [7,7] never gets here, since the set holds one id and the record is saved with
            // childId 7.
            QStringList joined;
            for (const QJsonValue& v : QJsonDocument::fromJson(request.field(QStringLiteral("childId")).toUtf8()).array())
                joined << QString::number(v.toInt());
            fields.insert("childId", 0);
            fields.insert("childIds", joined.join(QLatin1Char(',')));
        }
        // Whichever image the app names, the record shows the one demo picture.
        if (data.value("imageId").toInt() > 0) {
            fields.insert("thumbUrl", "infant_meal.png");
            fields.insert("imageUrl", "infant_meal.png");
        }
        // withMedia() gets the copy that add() returns, so the stored record keeps the bare file
        // name.
        return QJsonObject{{"result", 1}, {"infantCareInfo", withMedia(add(fields, QDate::currentDate()), mediaUrl)}};
    }
    if (action == QLatin1String("deleteinfantcare")) {
        // The reply is 1 whether or not a record had this id.
        remove({request.field(QStringLiteral("infantcareid")).toInt()});
        return QJsonObject{{"result", 1}};
    }
    return std::nullopt;
}
