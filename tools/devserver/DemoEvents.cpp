/*
 * Serves a calendar held in memory: the constructor turns the seed table into JSON objects, and
 * the answer method filters, trims or looks them up by the request's action. Events with an odd id
 * carry media, and this parity is tested alike for the list's thumbnail, the display type and the
 * details. Like and share requests change counters that are mutable, so the const answer method
 * does alter state, and the details of an event read the same counters. An untouched counter has a
 * starting value worked out from the media id, and that formula must be the same wherever it
 * appears.
 */
#include "DemoEvents.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace {
// Month number sent with each list as SYMonth; 8 is August.
constexpr int SCHOOL_YEAR_START = 8;

// The text fields point at string literals, which live as long as the program, so nothing has to
// be copied or freed.
struct Seed {
    int id;
    int classId;
    // From 1 to 4; the entries with 2 are days on which the centre is closed.
    int category;
    const char* title;
    // Must keep the form "yyyy-MM-dd HH:mm:ss": updatedOf cuts the date off by length, and the
    // update list compares the resulting times as text.
    const char* when;
    const char* body;
};
// Class 12 has an event in most months of the school year; class 7 a few.
const Seed SEEDS[] = {
    {9101, 12, 1, "Welcome back day", "2024-08-05 09:00:00", "The new school year begins. Parents are welcome to stay for tea."},
    {9102, 12, 3, "Parent-teacher meeting", "2024-09-12 18:30:00", "Meet the class teachers in the hall."},
    {9103, 12, 4, "Zoo excursion", "2024-10-18 08:30:00", "Bring a hat, water and a packed lunch."},
    {9104, 12, 2, "Deepavali holiday", "2024-10-31 00:00:00", "The centre is closed."},
    {9105, 12, 1, "Sports day", "2024-11-22 08:00:00", "Relay races and games at the field. Wear the sports T-shirt."},
    {9106, 12, 1, "Christmas concert", "2024-12-20 10:00:00", "The children sing for their families."},
    {9107, 12, 2, "New Year's Day", "2025-01-01 00:00:00", "The centre is closed."},
    {9108, 12, 1, "Lunar New Year celebration", "2025-01-27 10:00:00", "Lion dance and oranges for everyone."},
    {9109, 12, 3, "Progress talks", "2025-03-14 17:00:00", "Fifteen minutes for each family; book a slot at the front desk."},
    {9110, 12, 4, "Farm visit", "2025-04-25 08:30:00", "Closed shoes, please."},
    {9111, 12, 1, "Graduation rehearsal", "2025-06-20 09:30:00", "Costumes will be handed out."},
    {9112, 12, 1, "Graduation", "2099-07-18 10:00:00", "The K2 children graduate. Families welcome."},
    {9201, 7, 1, "Welcome back day", "2024-08-05 09:00:00", "The new school year begins."},
    {9202, 7, 4, "Science centre trip", "2025-02-21 08:30:00", "Bring a water bottle."},
};

// An event counts as changed at seven on its own day: "2024-09-12 18:30:00" gives "2024-09-12
// 07:00:00". The event dated 2099 is thus newer than any present-day time and comes back with each
// update request for its class.
QString updatedOf(const Seed& s) { return QString::fromLatin1(s.when).left(10) + QStringLiteral(" 07:00:00"); }
}  // namespace

DemoEvents::DemoEvents()
{
    for (const Seed& s : SEEDS) {
        const QString title = QString::fromUtf8(s.title);
        events_.append({{QStringLiteral("EventId"), s.id},
                        {QStringLiteral("ClassId"), s.classId},
                        {QStringLiteral("DcodeId"), QStringLiteral("DEMO01")},
                        {QStringLiteral("EventCategoryId"), s.category},
                        {QStringLiteral("Title"), title},
                        {QStringLiteral("EventContent"), QString::fromUtf8(s.body)},
                        {QStringLiteral("EventDateTime"), QString::fromLatin1(s.when)},
                        {QStringLiteral("CreatedDate"), QStringLiteral("2024-07-20 10:00:00")},
                        {QStringLiteral("LastUpdated"), updatedOf(s)},
                        {QStringLiteral("AttachmentDisplayType"), s.id % 2 ? QStringLiteral("album") : QStringLiteral("list")}});
    }
}

// Works on a copy, so the stored event keeps its body for the details.
QJsonObject DemoEvents::listForm(const QJsonObject& e) const
{
    QJsonObject o = e;
    o.remove(QStringLiteral("EventContent"));
    return o;
}

QJsonObject DemoEvents::detailForm(const QJsonObject& e, const MediaUrl& mediaUrl) const
{
    QJsonObject o = e;
    o.remove(QStringLiteral("CreatedDate"));
    o.remove(QStringLiteral("AttachmentDisplayType"));
    // Pictures and a video for every other event; a picture first, then the video, then another.
    QJsonArray media;
    // An even id skips this block, but mdaArr is still sent, as an empty array.
    if (e.value(QStringLiteral("EventId")).toInt() % 2) {
        const struct {
            int id;
            const char* type;
            const char* title;
            const char* file;
        } files[] = {{1, "Picture", "Getting ready", "news_sports.png"},
                     {2, "Video", "On the day", "news_relay.mp4"},
                     {3, "Picture", "Together", "news_7010.png"}};
        for (const auto& f : files) {
            const QString url = mediaUrl(QString::fromLatin1(f.file));
            const bool picture = QLatin1String(f.type) == QLatin1String("Picture");
            // Ten times the event id plus 1 to 3 keeps media ids distinct across events: event
            // 9101 has 91011 to 91013. Untouched, 91011 shows 91011 % 4 = 3 likes and 91011 % 3 =
            // 0 shares.
            const int mediaId = e.value(QStringLiteral("EventId")).toInt() * 10 + f.id;
            media.append(QJsonObject{{QStringLiteral("id"), mediaId},
                                     {QStringLiteral("fileType"), QString::fromLatin1(f.type)},
                                     {QStringLiteral("fileTitle"), QString::fromLatin1(f.title)},
                                     {QStringLiteral("url"), url},
                                     {QStringLiteral("thumbnailUrl"), picture ? url : QString()},
                                     {QStringLiteral("liked"), liked_.contains(mediaId) ? 1 : 0},
                                     {QStringLiteral("likes"), likes_.value(mediaId, mediaId % 4)},
                                     {QStringLiteral("shares"), shares_.value(mediaId, mediaId % 3)}});
        }
    }
    o.insert(QStringLiteral("mdaArr"), media);
    return o;
}

std::optional<QJsonObject> DemoEvents::answer(const HttpRequest& r, const MediaUrl& mediaUrl) const
{
    const QString action = r.action();
    const auto ok = [](QJsonObject o) {
        o.insert(QStringLiteral("result"), 1);
        return o;
    };
    if (action == QLatin1String("getEvents") || action == QLatin1String("geteventsupdate")) {
        const int classId = r.field(QStringLiteral("classId")).toInt();
        const QString since = r.field(QStringLiteral("lastupdate"));
        const bool update = action == QLatin1String("geteventsupdate");
        QJsonArray list;
        QStringList ids;
        for (const QJsonObject& e : events_) {
            if (e.value(QStringLiteral("ClassId")).toInt() != classId)
                continue;
            // Collected before the date test, so the ids cover the whole class; they are sent with
            // the full list only.
            ids << QString::number(e.value(QStringLiteral("EventId")).toInt());
            // Comparing text gives time order because the format has a fixed width. An event
            // stamped exactly at the given time is left out, and an empty time lets all of them
            // through.
            if (!update || e.value(QStringLiteral("LastUpdated")).toString() > since) {
                QJsonObject item = listForm(e);
                // The thumbnail of an event with pictures is its first one.
                if (e.value(QStringLiteral("EventId")).toInt() % 2)
                    item.insert(QStringLiteral("img"), mediaUrl(QStringLiteral("news_sports.png")));
                list.append(item);
            }
        }
        QJsonObject reply{{QStringLiteral("SYMonth"), SCHOOL_YEAR_START}, {QStringLiteral("eventsList"), list}};
        if (!update)
            reply.insert(QStringLiteral("eventIds"), ids.join(QLatin1Char(',')));
        return ok(reply);
    }
    if (action == QLatin1String("setEventLikeStatus")) {
        const int id = r.field(QStringLiteral("mediaId")).toInt();
        // toInt gives 0 for a missing or unreadable id, so that case is refused here as well.
        if (id <= 0)
            return QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("reason"), QStringLiteral("No such picture.")}};
        const bool like = r.field(QStringLiteral("likeStatus")) == QLatin1String("1");
        // The starting count has to be stored before the reference below is taken, since
        // operator[] would otherwise create the entry with 0.
        if (!likes_.contains(id))
            likes_.insert(id, id % 4);
        int& count = likes_[id];
        // Only a change of state moves the count. For 91011, a like takes 3 to 4, a second like
        // leaves 4, and taking it back returns to 3.
        if (like && !liked_.contains(id)) {
            liked_.insert(id);
            ++count;
        } else if (!like && liked_.remove(id)) {
            count = std::max(0, count - 1);
        }
        return ok({{QStringLiteral("likeInfo"), QJsonObject{{QStringLiteral("LikeCount"), count}}}});
    }
    if (action == QLatin1String("addShareInfo")) {
        const int id = r.field(QStringLiteral("mediaId")).toInt();
        if (id <= 0)
            return QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("reason"), QStringLiteral("No such picture.")}};
        // Unlike a like, each share request adds one, so a repeated request counts again: 91012
        // starts at 91012 % 3 = 1 and goes to 2, then 3.
        const int count = shares_.value(id, id % 3) + 1;
        shares_.insert(id, count);
        return ok({{QStringLiteral("shareInfo"), QJsonObject{{QStringLiteral("ShareCount"), count}}}});
    }
    if (action == QLatin1String("getEvent")) {
        const int id = r.field(QStringLiteral("eventId")).toInt();
        for (const QJsonObject& e : events_)
            if (e.value(QStringLiteral("EventId")).toInt() == id)
                return ok({{QStringLiteral("eventInfo"), detailForm(e, mediaUrl)}});
        return QJsonObject{{QStringLiteral("result"), 0},
                           {QStringLiteral("reason"), QStringLiteral("This event is no longer available.")}};
    }
    // Tells the caller that the action does not belong here; a request that belongs here but fails
    // gets a reply with result 0 instead.
    return std::nullopt;
}
