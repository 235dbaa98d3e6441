#include "DemoAnnouncements.h"

#include "DemoMedia.h"
#include "DemoPictures.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace {
QJsonObject attachment(int id, const char* type, const QString& title, const QString& file)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("fileType"), QLatin1String(type)},
            {QStringLiteral("fileTitle"), title},
            {QStringLiteral("filename"), file}};
}

QJsonObject option(int id, const char* desc)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("desc"), QLatin1String(desc)}};
}

QJsonObject announcement(int id, const QString& title, const QString& content, const QString& when, const QJsonObject& ack,
                         const QString& cutOff, const QJsonArray& attachments = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("content"), content},
            {QStringLiteral("lastUpdated"), when},
            {QStringLiteral("postedDate"), when},
            {QStringLiteral("ackStatus"), 0},
            {QStringLiteral("viewedDate"), QString()},
            {QStringLiteral("cutOffDate"), cutOff},
            {QStringLiteral("ackRequired"), ack},
            {QStringLiteral("attachmentList"), attachments}};
}

QString idsText(const QList<QJsonObject>& list)
{
    QStringList ids;
    for (const QJsonObject& o : list)
        ids << QString::number(o.value(QStringLiteral("id")).toInt());
    return ids.join(QLatin1Char(','));
}

QJsonObject ok(QJsonObject extra)
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}
}  // namespace

void DemoAnnouncements::setFixtures(const QString& folder) { mediaFolder_ = DemoMedia::folderBeside(folder); }

DemoAnnouncements::DemoAnnouncements()
{
    const QJsonArray all{
        attachment(9101, "Picture", QStringLiteral("Open house poster"), QStringLiteral("ann_poster.png")),
        attachment(9102, "Video", QStringLiteral("Welcome from the principal"), QStringLiteral("ann_welcome.mp4")),
        attachment(9103, "Audio", QStringLiteral("School song"), QStringLiteral("ann_song.mp3")),
        attachment(9104, "PDF", QStringLiteral("Programme"), QStringLiteral("ann_programme.pdf"))};
    for (const QJsonValue& a : all)
        fileTypes_.insert(a[QStringLiteral("filename")].toString(), a[QStringLiteral("fileType")].toString());
    fileTypes_.insert(QStringLiteral("ann_holiday.pdf"), QStringLiteral("PDF"));

    const QJsonObject openHouse = announcement(
        9002, QStringLiteral("Open House on Saturday / 周六开放日"),
        QStringLiteral(
            "Dear parents,\n\nOur *Open House* is on Saturday 25 May from 9 am. Please tell us whether you will come.\n"
            "# Tour of the classrooms\n# Meet the teachers\n\n亲爱的家长，我们的开放日在五月二十五日星期六上午九点开始。\n\n"
            "Details on www.lintra.demo/openhouse"),
        QStringLiteral("2024-05-06 14:00:00"), option(5, "Yes / No"), QStringLiteral("2026-12-31 18:00:00"), all);
    const QJsonObject holiday = announcement(
        9001, QStringLiteral("Centre closed on Vesak Day"),
        QStringLiteral("The centre is closed on Wednesday 22 May for Vesak Day. It's open again on Thursday."),
        QStringLiteral("2024-05-02 09:15:00"), option(1, "No Acknowledgement Required"), QStringLiteral("0000-00-00"),
        QJsonArray{attachment(9105, "PDF", QStringLiteral("Holiday calendar"), QStringLiteral("ann_holiday.pdf"))});

    QList<QJsonObject> first{openHouse, holiday};
    const QStringList topics{QStringLiteral("Healthy snack week"),     QStringLiteral("Library books due"),
                             QStringLiteral("Parent-teacher meeting"), QStringLiteral("家长会通知"),
                             QStringLiteral("Swimming lessons"),       QStringLiteral("Photo day / 拍照日")};
    // Older notices, one every few days back from the end of April, enough to page twice.
    for (int i = 0; i < 28; ++i) {
        const int day = 28 - i;
        const QString when =
            QStringLiteral("2024-04-%1 08:%2:00").arg(day, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString topic = topics.at(i % topics.size());
        first.append(announcement(9003 + i, QStringLiteral("%1 (%2)").arg(topic).arg(i + 1),
                                  QStringLiteral("Notice %1 for the Sunflower class: %2.").arg(i + 1).arg(topic), when,
                                  option(i % 3 == 0 ? 2 : 1, i % 3 == 0 ? "Noted" : "No Acknowledgement Required"),
                                  QStringLiteral("2026-12-31")));
    }
    byClass_.insert(12, first);
    byClass_.insert(7, {holiday, announcement(9040, QStringLiteral("Art supplies / 美术用品"),
                                              QStringLiteral("Please bring an old T-shirt for painting."),
                                              QStringLiteral("2024-04-30 10:00:00"), option(1, "No Acknowledgement Required"),
                                              QStringLiteral("0000-00-00"))});
    for (QList<QJsonObject>& list : byClass_)
        std::stable_sort(list.begin(), list.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value(QStringLiteral("lastUpdated")).toString() > b.value(QStringLiteral("lastUpdated")).toString();
        });
}

QJsonObject DemoAnnouncements::withAddresses(QJsonObject item, const MediaUrl& mediaUrl, bool details) const
{
    QJsonArray attachments;
    for (const QJsonValue& v : item.value(QStringLiteral("attachmentList")).toArray()) {
        QJsonObject a = v.toObject();
        const QString url = mediaUrl(a.value(QStringLiteral("filename")).toString());
        a.insert(QStringLiteral("url"), url);
        const bool picture = a.value(QStringLiteral("fileType")).toString() == QLatin1String("Picture");
        a.insert(QStringLiteral("thumbnailUrl"), picture ? url : QString());
        attachments.append(a);
    }
    item.insert(QStringLiteral("attachmentList"), attachments);
    // A list entry comes without its body, as the server sends it.
    if (!details)
        item.remove(QStringLiteral("content"));
    return item;
}

std::optional<QJsonObject> DemoAnnouncements::answer(const HttpRequest& r, const MediaUrl& mediaUrl) const
{
    const QString action = r.action();
    const QList<QJsonObject> items = byClass_.value(r.field(QStringLiteral("classId")).toInt());
    if (action == QLatin1String("searchAnnouncementList")) {
        const int offset = std::max(0, r.field(QStringLiteral("offset")).toInt());
        const int limit = std::clamp(r.field(QStringLiteral("limit")).toInt(), 1, 100);
        QJsonArray page;
        for (int i = offset; i < items.size() && i < offset + limit; ++i)
            page.append(withAddresses(items.at(i), mediaUrl, false));
        return ok({{QStringLiteral("announcementList"), page}, {QStringLiteral("annIds"), idsText(items)}});
    }
    if (action == QLatin1String("getannouncementlistupdate")) {
        const QString since = r.field(QStringLiteral("lastupdate"));
        QJsonArray changed;
        for (const QJsonObject& item : items)
            if (item.value(QStringLiteral("lastUpdated")).toString() > since)
                changed.append(withAddresses(item, mediaUrl, false));
        return ok({{QStringLiteral("announcementList"), changed}, {QStringLiteral("annIds"), idsText(items)}});
    }
    if (action == QLatin1String("getAnnouncement")) {
        const int id = r.field(QStringLiteral("announcementId")).toInt();
        for (const QList<QJsonObject>& list : byClass_)
            for (const QJsonObject& item : list)
                if (item.value(QStringLiteral("id")).toInt() == id)
                    return ok({{QStringLiteral("announcementInfo"), withAddresses(item, mediaUrl, true)}});
        return QJsonObject{{QStringLiteral("result"), -1},
                           {QStringLiteral("reason"), QStringLiteral("This announcement is no longer available.")}};
    }
    return std::nullopt;
}

std::optional<QByteArray> DemoAnnouncements::file(const QString& name) const
{
    const auto it = fileTypes_.constFind(name);
    if (it == fileTypes_.constEnd())
        return std::nullopt;
    if (!made_.contains(name)) {
        if (*it == QLatin1String("Picture"))
            made_.insert(name, DemoPictures::portrait(name, QStringLiteral("Open House"), 480));
        else if (*it == QLatin1String("PDF"))
            made_.insert(name, DemoMedia::pdf(name == QLatin1String("ann_holiday.pdf") ? QStringLiteral("Holiday calendar")
                                                                                       : QStringLiteral("Programme")));
        else
            made_.insert(name, DemoMedia::built(mediaFolder_, *it).value_or(QByteArray("Demo file\n")));
    }
    return made_.value(name);
}
