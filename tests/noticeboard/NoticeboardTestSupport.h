#pragma once

// The wiring of the notice board tests: the class tests' wiring with the notice board module
// entered as the app enters it, a teacher and a selected class, and the server's notices.

#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "noticeboard/NoticeboardEvent.h"
#include "noticeboard/NoticeboardLoads.h"
#include "noticeboard/NoticeboardModel.h"
#include "noticeboard/NoticeboardModule.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace noticetest {

inline QString pdfUrl(int id) { return QStringLiteral("https://demo.lintra.test/notices/notice-%1.pdf").arg(id); }

inline QJsonObject notice(int id, const QString& updated, int category = 1, const QString& title = {})
{
    return {
        {"id", id},          {"categoryId", category}, {"title", title.isNull() ? QStringLiteral("Notice %1").arg(id) : title},
        {"url", pdfUrl(id)}, {"createdDate", updated}, {"lastUpdated", updated},
        {"isNew", 1}};
}

// A whole-list reply: the notices and the ids of the class's list (none given: the notices' own).
inline TestResponse board(const QJsonArray& notices, const QString& ids = QString())
{
    QStringList own;
    for (const QJsonValue& n : notices)
        own << QString::number(n.toObject().value("id").toInt());
    return TestResponse::ok({{"noticeBoardList", notices}, {"noticeIds", ids.isNull() ? own.join(',') : ids}});
}
// An update reply: the changed notices, no ids.
inline TestResponse changed(const QJsonArray& notices) { return TestResponse::ok({{"noticeBoardList", notices}}); }

struct NoticeWiring : moduletest::ModuleWiring<NoticeboardEvent, NoticeboardModel> {
    bool start(int classId = 12)
    {
        return startModule(
            {QStringLiteral("NB"), InboxType::NOTICE_BOARD, {"noticeboard", "inbox"}},
            [this] {
                NoticeboardModule module;
                wireModule(module);
            },
            classId, 501, 1);
    }
    QString loadBoard(QString* message = nullptr)
    {
        return run(NoticeboardEvent(NoticeboardEvent::GET_LIST), {NoticeboardEvent::GET_LIST_COMPLETE},
                   {NoticeboardEvent::GET_LIST_FAILED}, message);
    }
};

}  // namespace noticetest
