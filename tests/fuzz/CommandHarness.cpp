/*
 * Runs single application commands against a loopback server that answers with the given bytes.
 * Each entry point names the request, the events that count as completion or failure and a
 * function that builds the triggering event, then hands them to feed(), which returns an empty
 * text or the reason the run failed. One Fixture serves all runs: it is built on first use, and
 * its configuration is loaded again after configChanged(). The databases are read into text made
 * of one section per table, so that two states can be compared and the changed table named.
 * tearDown() must come after the last run.
 */
#include "fuzz/CommandHarness.h"

#include "fuzz/CommandFeed.h"

#include "account/Login.h"
#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "account/ProcessVersionCheck.h"
#include "account/VersionCheckerEvent.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ClassRequest.h"
#include "classes/ClassTestSupport.h"
#include "classes/GetClassNotification.h"
#include "attachments/AttachmentModel.h"
#include "attendance/AttendanceModel.h"
#include "authorisation/AuthorisationModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/DBConnection.h"
#include "core/database/LoginDBConnection.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/net/InternetConnManager.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "inbox/GetNotifications.h"
#include "announcements/AnnouncementModel.h"
#include "dailylog/DailyLogModel.h"
#include "events/ScheduleModel.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareModel.h"
#include "messages/CommunicationModel.h"
#include "news/NewsEvent.h"
#include "news/NewsLoads.h"
#include "noticeboard/NoticeboardModel.h"
#include "infantcare/InfantCareModel.h"
#include "routinecare/RoutineCareModel.h"
#include "gallery/GalleryModel.h"
#include "news/NewsModel.h"
#include "push/PushNotificationModel.h"
#include "templates/Template.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>

namespace CommandHarness {
namespace {
// Starts true so that the first fixture() call loads the configuration. configChanged() sets it
// again, and a load clears it whether or not it worked.
bool configNeeded = true;
// Set by fixture() and cleared by tearDown(), which can therefore tell that nothing was built
// without building it.
Fixture* made = nullptr;

// Waits, woken by the results themselves, for every statement to answer.
std::optional<QList<SqlResult>> query(SqlConnection& c, const QList<SqlStatement>& statements)
{
    // One slot per statement, filled by index, so the results keep the statements' order whatever
    // order the answers come in. An empty list of statements leaves nothing to wait for and gives
    // an empty result at once.
    QList<SqlResult> results(statements.size());
    int left = int(statements.size());
    bool failed = false;
    // Declared after the locals the callbacks write to, so it is destroyed before them when the
    // function returns, also after a timeout.
    QObject ctx;
    for (qsizetype i = 0; i < statements.size(); ++i)
        c.execute(
            statements.at(i), &ctx,
            [&, i](const SqlResult& r) {
                results[i] = r;
                --left;
            },
            [&](const SqlError&) {
                // A failed statement counts as answered, so the wait goes on for the others and
                // the failure is returned only after the last one has reported.
                failed = true;
                --left;
            });
    // Ten seconds for the whole batch, not for each statement.
    const QDeadlineTimer deadline(10000);
    while (left > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Partial results are not returned: one failed or unanswered statement voids the batch.
    if (left > 0 || failed)
        return std::nullopt;
    return results;
}

// Makes an SQL identifier: the name goes between double quotes and a double quote inside it is
// doubled, so a"b becomes "a""b". Without this a name that is a keyword or holds a space would
// break the statements built below.
QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// One statement that reads a database whole: the number of its tables, then each table's rows
// as one text (each row its quoted values, the rows in order), so that a snapshot costs one
// round trip to the database's thread.
struct Reader {
    // In the order of the statement's columns t0, t1 and so on; snapshotOf() pairs the two by
    // index.
    QStringList tables;
    QString statement;
};

// Takes two batches: the table names first, then the columns of every table together. Nothing is
// returned when either fails.
std::optional<Reader> readerOf(SqlConnection& c)
{
    const auto tables =
        query(c, {SqlStatement(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))});
    if (!tables)
        return std::nullopt;
    Reader r;
    QList<SqlStatement> columns;
    for (const QVariantMap& row : tables->first().rows) {
        r.tables << row.value(QStringLiteral("name")).toString();
        columns << SqlStatement(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(r.tables.last())));
    }
    const auto info = query(c, columns);
    if (!info)
        return std::nullopt;
    // The number of tables is read by the same statement as the rows, so both describe one state
    // of the database; snapshotOf() compares it with the list in the reader.
    r.statement = QStringLiteral("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table') AS tables");
    for (qsizetype i = 0; i < r.tables.size(); ++i) {
        // SQLite's quote() writes a value as an SQL literal, so the number 1 and the text '1' stay
        // different and a NULL becomes a word instead of turning the whole joined row into NULL.
        // Columns id and name give quote("id") || char(31) || quote("name").
        QStringList values;
        for (const QVariantMap& column : info->at(i).rows)
            values << QStringLiteral("quote(%1)").arg(quoted(column.value(QStringLiteral("name")).toString()));
        // Keeps the inner SELECT valid when no column is reported for the table.
        if (values.isEmpty())
            values << QStringLiteral("''");
        // The rows are sorted by their own text, so the snapshot does not depend on the order they
        // are stored in. group_concat() gives NULL for a table without rows, which ends as empty
        // text in the snapshot.
        r.statement += QStringLiteral(", (SELECT group_concat(r, char(10)) FROM (SELECT %1 AS r FROM %2 ORDER BY 1)) AS t%3")
                           .arg(values.join(QStringLiteral(" || char(31) || ")), quoted(r.tables.at(i)))
                           .arg(i);
    }
    return r;
}

// The reader belongs to the caller and is filled here on first use, so later snapshots skip the
// reading of names and columns.
std::optional<QString> snapshotOf(SqlConnection& c, const QString& name, std::optional<Reader>& reader)
{
    // The second attempt is for a reader found out of date in the first: it is made anew and used
    // once more. If the count differs again, nothing is returned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!reader)
            reader = readerOf(c);
        if (!reader)
            return std::nullopt;
        const auto rows = query(c, {SqlStatement(reader->statement)});
        if (!rows)
            return std::nullopt;
        // The statement has no FROM at its outer level, so it gives exactly one row, even for a
        // database without tables.
        const QVariantMap row = rows->first().first();
        if (row.value(QStringLiteral("tables")).toInt() != reader->tables.size()) {
            reader.reset();  // a table was made or dropped since the reader was
            continue;
        }
        QString out;
        // A section is the separator 0x1d, a title such as cache.news, a newline and the rows.
        // changedTable() splits at the separator and takes the title from the first line, so the
        // two functions must change together.
        for (qsizetype i = 0; i < reader->tables.size(); ++i)
            out += QStringLiteral("\x1d%1.%2\n").arg(name, reader->tables.at(i)) +
                   row.value(QStringLiteral("t%1").arg(i)).toString() + QLatin1Char('\n');
        return out;
    }
    return std::nullopt;
}
}  // namespace

// Builds the fixture once per process, through the initializer of the static pointer, and loads
// the configuration whenever it is marked as needed. A QApplication must exist by then, as the
// fixture holds a widget.
Fixture& fixture()
{
    static Fixture* f = [] {
        made = new Fixture;  // lives until tearDown(), as the databases do
        ScreenManager::init(960, 640, 960, 640);
        // Every asset name gets the same small grey picture, so what a command opens on screen
        // does not depend on asset files.
        Assets::setProvider([](const QString&, double) {
            QPixmap p(8, 8);
            p.fill(Qt::darkGray);
            return p;
        });
        // The server starts first because the configuration below is given its address. If it does
        // not start, ready stays false and no configuration is tried.
        made->ready = made->server.start();
        made->root.resize(640, 960);
        made->root.show();
        QApplication::setActiveWindow(&made->root);
        InternetConnManager::setUrlMonitor(&made->monitor);
        return made;
    }();
    // A failed load sets ready to false for good: this condition then skips later attempts, and
    // feed() reports each following input as one the harness could not start for.
    if (f->ready && configNeeded) {
        // The order matters: the folder is written with the server's address, the old
        // configuration is dropped, the new one is loaded, and the databases are opened only if
        // that worked.
        classtest::sandbox().makeApplicationFolder(f->server.baseUrl());
        AppConfig::reset();
        f->ready = AppConfig::loadNow() && classtest::openDatabases();
        configNeeded = false;
    }
    return *f;
}

std::optional<SqlResult> cacheSql(const QString& text, const QVariantMap& values)
{
    const auto results = query(DBConnection::conn(), {SqlStatement(text, values)});
    return results ? std::optional<SqlResult>(results->first()) : std::nullopt;
}

std::optional<QString> storeSnapshot()
{
    // The readers stay while the databases do (a reopen makes the same tables).
    static std::optional<Reader> cacheReader;
    static std::optional<Reader> loginReader;
    // The cache comes first in the text and the credential database second. If the cache cannot be
    // read, the second read is skipped and there is no snapshot at all.
    const auto cache = snapshotOf(DBConnection::conn(), QStringLiteral("cache"), cacheReader);
    const auto login = cache ? snapshotOf(LoginDBConnection::conn(), QStringLiteral("login"), loginReader) : std::nullopt;
    if (!login)
        return std::nullopt;
    return *cache + *login;
}

QString changedTable(const QString& before, const QString& after)
{
    // Sections are compared as whole texts, title and rows together, so a table with one changed
    // row is simply missing from the other list.
    const QStringList was = before.split(QLatin1Char('\x1d'), Qt::SkipEmptyParts);
    const QStringList is = after.split(QLatin1Char('\x1d'), Qt::SkipEmptyParts);
    // Finds changed and new tables. If cache.b has one row more in `after`, its section is not in
    // `was` and the answer is "table cache.b".
    for (const QString& table : is)
        if (!was.contains(table))
            return QStringLiteral("table ") + table.section(QLatin1Char('\n'), 0, 0);
    // Changed tables have already been returned above, so what is found here is a table that is
    // gone.
    for (const QString& table : was)
        if (!is.contains(table))
            return QStringLiteral("table ") + table.section(QLatin1Char('\n'), 0, 0);
    // Reached when every section has its equal on the other side, as when both texts are the same.
    return QStringLiteral("tables");
}

// The models belong to the context of one run. feed() makes a new AppContext for each input, and
// it calls this before the event function, which takes models from the injector.
void registerModels(AppContext& context)
{
    Injector& in = context.injector();
    in.singleton<TeacherModel>();
    in.singleton<ClassModel>();
    in.singleton<InboxModel>();
    in.singleton<LoginModel>();
    in.singleton<NewsModel>();
    in.singleton<AttendanceModel>();
    in.singleton<AuthorisationModel>();
    in.singleton<AttachmentModel>();
    in.singleton<BackgroundProcessModel>();
    in.singleton<UploadStore>();
    in.singleton<PushNotificationModel>();
    in.singleton<CommunicationModel>();
    in.singleton<TemplateModel>();
    in.singleton<ShareModel>();
    in.singleton<AnnouncementModel>();
    in.singleton<ScheduleModel>();
    in.singleton<NoticeboardModel>();
    in.singleton<RoutineCareModel>();
    in.singleton<InfantCareModel>();
    in.singleton<DailyLogModel>();
    in.singleton<GalleryModel>();
}

// Needs registerModels() to have run on the same context, since both models are fetched from its
// injector and filled in place.
void signedIn(AppContext& context)
{
    Injector& in = context.injector();
    // getStudentList() takes the second class of this list, so the list must keep at least two.
    in.get<ClassModel>().init(classtest::classList({12, 7}));
    const QJsonObject app = classtest::teacherApp({});
    in.get<TeacherModel>().init(app[QStringLiteral("user")].toObject(), {}, {});
}

void closePopups()
{
    // findChildren() returns a finished list, so deleting does not disturb the loop. The popups
    // are deleted directly and are gone when the function returns, with no event loop needed. Only
    // those below the fixture's window are found.
    for (MessagePopUp* p : fixture().root.findChildren<MessagePopUp*>())
        delete p;
}

// Loads nothing itself; the work is left to the next fixture() call.
void configChanged() { configNeeded = true; }

// Belongs at the end of the process: fixture() builds only once, so no run may follow. Does
// nothing when no command target ever ran.
void tearDown()
{
    if (!made)
        return;
    // The monitor is a member of the fixture, so the manager must let go of it before the fixture
    // is deleted.
    InternetConnManager::setUrlMonitor(nullptr);
    delete made;
    made = nullptr;
}

QString login(const QByteArray& reply)
{
    // signedIn() is not called here, as this command starts without a teacher. The credentials are
    // fixed, so only the reply differs between inputs.
    return feed<LoginEvent, Login>(QStringLiteral("login"), reply, {LoginEvent::COMPLETE}, {LoginEvent::FAILED}, [](AppContext&) {
        return LoginEvent(LoginEvent::LOGIN, QStringLiteral("grace@centre.test"), QStringLiteral("Sunflower#2024"));
    });
}

QString versionCheck(const QByteArray& reply)
{
    // Not checked yet today, so the request is made.
    KeyValueStore store(MyConstants::VERSION_CHECK_SO);
    // Repeated for every input because the store outlives a run. Without a request the reply would
    // not be read and feed() would have no snapshot to compare with.
    store.remove(QStringLiteral("dateChecked"));
    store.flush();
    return feed<VersionCheckerEvent, ProcessVersionCheck>(
        QStringLiteral("getapplatestversion"), reply, {VersionCheckerEvent::CHECK_SUCCESS}, {VersionCheckerEvent::CHECK_ERROR},
        [](AppContext&) { return VersionCheckerEvent(VersionCheckerEvent::PROCESS_VERSION_CHECK); });
}

QString getNotifications(const QByteArray& reply)
{
    return feed<InboxEvent, GetNotifications>(QStringLiteral("getInbox"), reply, {InboxEvent::LOAD_COMPLETE},
                                              {InboxEvent::LOAD_FAILED}, [](AppContext& context) {
                                                  // Runs inside feed() after the models are registered
                                                  // and before the command is mapped and the event
                                                  // dispatched.
                                                  signedIn(context);
                                                  return InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, 12, 501);
                                              });
}

QString getClassNotification(const QByteArray& reply)
{
    return feed<ClassEvent, GetClassNotification>(QStringLiteral("getNotificationForSpecificModule"), reply,
                                                  {ClassEvent::SHOW_CLASS_SELECTION_DONE},
                                                  {ClassEvent::SHOW_CLASS_SELECTION_FAILED}, [](AppContext& context) {
                                                      signedIn(context);
                                                      // The event carries only its type, so the module is
                                                      // chosen through the inbox model, before the
                                                      // dispatch.
                                                      context.injector().get<InboxModel>().selectedInboxType = InboxType::NEWS;
                                                      return ClassEvent(ClassEvent::SHOW_CLASS_SELECTION);
                                                  });
}

QString getAllChildByClass(const QByteArray& reply)
{
    // getStudentList() answers the same request name for another command and other events. feed()
    // removes its handler after each run, so the two do not meet.
    return feed<ClassEvent, GetAllChildByClass>(QStringLiteral("getAllChildByClass"), reply, {ClassEvent::CLASS_LIST_LOADED},
                                                {ClassEvent::CLASS_LIST_NOT_LOADED}, [](AppContext& context) {
                                                    signedIn(context);
                                                    return ClassEvent(ClassEvent::GET_CLASS_LIST);
                                                });
}

QString getClassesListUpdate(const QByteArray& reply)
{
    return feed<ClassEvent, GetClassesListUpdate>(QStringLiteral("getAllUserClasses"), reply,
                                                  {ClassEvent::GET_CLASS_LIST_UPDATE_DONE},
                                                  {ClassEvent::GET_CLASS_LIST_UPDATE_FAILED}, [](AppContext& context) {
                                                      signedIn(context);
                                                      return ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE);
                                                  });
}

QString getStudentList(const QByteArray& reply)
{
    return feed<ClassEvent, GetStudentList>(QStringLiteral("getAllChildByClass"), reply, {ClassEvent::STUDENT_LIST_LOADED},
                                            {ClassEvent::STUDENT_LIST_NOT_LOADED}, [](AppContext& context) {
                                                signedIn(context);
                                                // Index 1 is the class that signedIn() did not
                                                // select, so the event names a class other than the
                                                // current one.
                                                return ClassEvent(ClassEvent::GET_STUDENT_LIST,
                                                                  context.injector().get<ClassModel>().classes[1]);
                                            });
}

QString getNewsList(const QByteArray& reply)
{
    return feed<NewsEvent, GetNewsList>(
        QStringLiteral("searchClassNewsList"), reply, {NewsEvent::GET_LIST_COMPLETE}, {NewsEvent::GET_LIST_FAILED},
        [](AppContext& context) {
            signedIn(context);
            // Asks for the first page: 20 entries from offset 0.
            return NewsEvent(NewsEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 20}});
        });
}

QString getNewsListUpdate(const QByteArray& reply)
{
    return feed<NewsEvent, GetNewsListUpdate>(
        QStringLiteral("getclassnewslistupdate"), reply, {NewsEvent::GET_LIST_UPDATE_COMPLETE},
        {NewsEvent::GET_LIST_UPDATE_FAILED}, [](AppContext& context) {
            signedIn(context);
            // A fixed time keeps the event the same for every input.
            return NewsEvent(NewsEvent::GET_LIST_UPDATE, std::nullopt,
                             {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-01 10:00:00")}});
        });
}

QString getNews(const QByteArray& reply)
{
    return feed<NewsEvent, GetNews>(QStringLiteral("getNews"), reply, {NewsEvent::GET_NEWS_INFO_DONE},
                                    {NewsEvent::GET_NEWS_INFO_FAILED}, [](AppContext& context) {
                                        signedIn(context);
                                        // The type is set by details() and not named here; feed()
                                        // maps the command to whatever type the event reports.
                                        return NewsEvent::details(7001);
                                    });
}

}  // namespace CommandHarness
