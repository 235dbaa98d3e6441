/*
 * Asks the server for the gallery list and takes the replies into GalleryModel, with one template
 * serving both the full page and the update. execute() builds the form from the asking event's
 * searchVars, the model and the teacher. onAPIResult() lets keeps() decide whether a reply is
 * still wanted before the base load goes on to the overridden hooks that store, read back and
 * announce it. The class id is fixed at construction, so the request and the model's record of the
 * list's class agree even if the selection moves meanwhile.
 */
#include "gallery/GalleryLoads.h"

#include "classes/TeacherModel.h"
#include "core/database/DBConnection.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "framework/Injector.h"

#include <QDateTime>
#include <QUrl>

namespace {
// A missing, null or empty value is sent as the word "null", so a page asked with an empty "from"
// carries dFrom=null.
QString orNull(const QVariant& v)
{
    const QString s = v.toString();
    return v.isNull() || s.isEmpty() ? QStringLiteral("null") : s;
}

// A QDate is used as it stands and everything else is read as a date-time; a value that is neither
// gives an invalid date, which keeps() refuses.
QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

int countIds(const QJsonValue& v)
{
    // Blank text has to be caught before the split, since splitting an empty string still gives
    // one part: "4,7,9" counts 3, "" counts 0.
    const QString text = ReplyFields::text(v).trimmed();
    return text.isEmpty() ? 0 : int(text.split(QLatin1Char(',')).size());
}
}  // namespace

template <bool Page>
GetGalleryOf<Page>::GetGalleryOf(const GalleryEvent& asked, Injector& injector)
    : ModuleListLoad(injector, QString(), Page ? QStringLiteral("GetGallery") : QStringLiteral("GetGalleryUpdate"),
                     QStringLiteral("GalleryList"), QStringLiteral("gallIds"), QStringLiteral("GalleryId"), false, Page),
      model_(injector.get<GalleryModel>()), asked_(asked), classId_(ModuleLoad::selectedClassId(injector))
{
    if (!Page)
        setIdsListed(false);
}

template <bool Page>
bool GetGalleryOf<Page>::keeps(const QVariantMap& vars, int selectedClassId, const GalleryModel& model)
{
    if (!vars.contains(QStringLiteral("classSelected")) || !model.selectedMonthYear)
        return false;
    // Class 0 stands for no selection, so a request made with no class does not match a screen
    // that still has none.
    if (vars.value(QStringLiteral("classSelected")).toInt() != selectedClassId || selectedClassId == 0)
        return false;
    // Only year and month count: a request dated 5 January 2020 still fits a list showing 28
    // January 2020, but not one showing January 2021.
    const QDate asked = dateOf(vars.value(QStringLiteral("selectedDate")));
    const QDate shown = model.selectedMonthYear->date();
    return asked.isValid() && asked.year() == shown.year() && asked.month() == shown.month();
}

template <bool Page>
void GetGalleryOf<Page>::execute()
{
    const QVariantMap& v = asked_.searchVars;
    const TeacherModel& teachers = injector().template get<TeacherModel>();
    FormFields f;
    f.set(QStringLiteral("action"), Page ? QStringLiteral("getGalleryList") : QStringLiteral("getGalleryListUpdate"));
    f.set(QStringLiteral("dFrom"), orNull(v.value(QStringLiteral("from"))));
    f.set(QStringLiteral("dTo"), orNull(v.value(QStringLiteral("to"))));
    if (Page) {
        // A missing offset reads as 0, the first page; the limit falls back to 30 only when the
        // key is absent.
        f.set(QStringLiteral("offset"), v.value(QStringLiteral("offset")).toInt());
        f.set(QStringLiteral("limit"), v.value(QStringLiteral("limit"), 30).toInt());
    } else {
        f.set(QStringLiteral("lastUpdate"), v.value(QStringLiteral("lastUpdate")).toString());
    }
    f.set(QStringLiteral("teacherId"), teachers.teacher ? teachers.teacher->id : 0);
    f.set(QStringLiteral("classId"), classId_);
    if (Page)
        f.set(QStringLiteral("isReturnAll"), model_.isReturnAll ? 1 : 0);
    f.set(QStringLiteral("isFilterByTeacher"), QStringLiteral("false"));
    f.set(QStringLiteral("categoryId"), model_.selectedCategoryId);
    send(f, true);
}

template <bool Page>
void GetGalleryOf<Page>::onAPIResult(const QJsonObject& reply)
{
    // Only a successful reply is tested for being wanted; a failed one goes on to the base load
    // whatever is selected now.
    if (resultOf(reply) == SUCCESS && !keeps(asked_.searchVars, ModuleLoad::selectedClassId(injector()), model_)) {
        LogManager::log(logName_ + QStringLiteral(": a reply for another class or month is dropped"));
        return;
    }
    // Stored before the base runs, because writePage() later takes the categories from it.
    reply_ = reply;
    ModuleListLoad::onAPIResult(reply);
}

template <bool Page>
void GetGalleryOf<Page>::takeReply(const QJsonObject& reply)
{
    // Records whose items the model holds; GalleryListMediator compares it with the selected class
    // to decide between showing the held list and loading anew.
    model_.galleryClassId = classId_;
    model_.totalList = countIds(reply.value(QStringLiteral("filteredGallIds")));
    if (!Page || !model_.isReturnAll)
        return;
    QStringList names;
    for (const QJsonValue& v : reply.value(QStringLiteral("galleryAllNamesList")).toArray())
        if (const QString n = ReplyFields::text(v); !n.isEmpty())
            names << n;
    // Without names there is nothing to compare the device's files with, so such a reply prunes
    // nothing.
    if (names.isEmpty())
        return;
    // The files the stored uploads still need are spared; the pruning waits for the commit.
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("SELECT url FROM uploads")), this,
        [this, names](const SqlResult& r) {
            QStringList keep;
            // Only local file addresses name something on the device; other stored urls are passed
            // over.
            for (const QVariantMap& row : r.rows)
                if (const QUrl u(row.value(QStringLiteral("url")).toString()); u.isLocalFile())
                    keep << u.toLocalFile();
            afterCommit([names, keep] { FileManager::checkLocalGallery(names, keep); });
        },
        [this](const SqlError& e) {
            // Without the uploads' files known, pruning could delete one still waiting to be sent,
            // so a failed read only leaves a log line.
            LogManager::log(logName_ + QStringLiteral(": the stored uploads could not be read, no file is pruned: ") +
                            LogManager::shorten(e.text));
        });
}

template <bool Page>
void GetGalleryOf<Page>::writePage(const QJsonArray& page, const QList<qint64>& ids, int cls)
{
    // Left unset for an update or an incomplete id list, which is different from an empty list:
    // unset names no ids to purge by.
    std::optional<QList<qint64>> keep;
    if (Page && idsComplete())
        keep = ids;
    model_.saveList(page, reply_.value(QStringLiteral("categoryLists")).toArray(), cls, model_.monthText(), keep, this,
                    [this](std::function<void()> action) { afterCommit(std::move(action)); });
}

template <bool Page>
void GetGalleryOf<Page>::readPage(const QJsonArray& page, int, std::function<void(bool)> merged)
{
    model_.getList(page, model_.selectedCategoryId, this, std::move(merged));
}

template <bool Page>
void GetGalleryOf<Page>::onLoaded()
{
    dispatch(GalleryEvent(Page ? GalleryEvent::GET_LIST_COMPLETE : GalleryEvent::GET_LIST_UPDATE_COMPLETE));
}

template <bool Page>
void GetGalleryOf<Page>::onLoadFailed(const QString& message)
{
    GalleryEvent e(Page ? GalleryEvent::GET_LIST_FAILED : GalleryEvent::GET_LIST_UPDATE_FAILED, std::nullopt, asked_.searchVars);
    e.message = message;
    dispatch(e);
}

// The member bodies live only in this source file, so both instantiations promised by the header's
// extern declarations must be made here.
template class GetGalleryOf<true>;
template class GetGalleryOf<false>;
