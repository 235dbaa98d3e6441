/*
 * Checks the demo server over real HTTP: sign-in, rosters, attendance, news, messages, gallery,
 * care records, uploads and the files it serves. For each test function init() starts a new
 * process and puts its address in origin; the helpers turn a path, a form or a file into one
 * blocking request and return the body or the unwrapped JSON reply. Many tests write something and
 * read it back through another action, so the order of their requests matters. Two tests replace
 * the running server by one with other settings and reset the environment of the shared QProcess.
 */
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "classes/ClassTestSupport.h"
#include "support/SuiteMain.h"
#include "tools/DevServerProcess.h"

#include <QEventLoop>
#include <QHash>
#include <QHttpMultiPart>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>
#include <QUrlQuery>

// The demo server as scripts/run starts it: its own process on a loopback port.
class TestDevServer : public QObject {
    Q_OBJECT
    QProcess server;
    QNetworkAccessManager net;
    QString origin;
    // The sign-in pair is read from the server's own fixture in initTestCase(), so the tests
    // follow the fixture when the pair changes there.
    QString user;
    QString password;

    // Gets a path of the server and blocks until the answer is complete. The path starts with a
    // slash, as it is appended to origin. The body is returned whatever the status, so a caller
    // that expects a refusal passes `status`, which becomes 0 when no HTTP answer came.
    QByteArray fetch(const QString& path, int* status = nullptr)
    {
        QNetworkReply* r = net.get(QNetworkRequest(QUrl(origin + path)));
        // The reply finishes from within the event loop, so connecting after get() misses nothing.
        QEventLoop loop;
        connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (status)
            *status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = r->readAll();
        // The access manager owns its replies and lives as long as the test object, so without
        // this they would pile up until the end of the suite.
        r->deleteLater();
        return body;
    }

    // Posts the fields as a URL-encoded form to the one address that serves the actions, and
    // returns the object under "talvenor". A failed request or a body that is not JSON gives an
    // empty object, whose "result" reads as 0. That equals neither the 1 of success nor the -1 of
    // a refusal, so the comparisons in the tests catch it.
    QJsonObject post(const QList<QPair<QString, QString>>& fields)
    {
        QUrlQuery form;
        // QUrlQuery leaves a plus sign as it is, and a form decoder reads a plus as a space.
        // Encoding names and values beforehand keeps it: "GMT+0800" in the attendance dates goes
        // out as "GMT%2B0800".
        for (const auto& [k, v] : fields)
            form.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(k)), QString::fromUtf8(QUrl::toPercentEncoding(v)));
        QNetworkRequest req(QUrl(origin + QStringLiteral("/vadu/teacherApp/teacherAppRequest.php")));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* r = net.post(req, form.toString(QUrl::FullyEncoded).toUtf8());
        QEventLoop loop;
        connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject reply = QJsonDocument::fromJson(r->readAll()).object().value(QStringLiteral("talvenor")).toObject();
        r->deleteLater();
        return reply;
    }

    // Returns the whole reply, refused or not, so that callers can test "result" or go on to read
    // the "teacherApp" part.
    QJsonObject login(const QString& u, const QString& p)
    {
        return post({{QStringLiteral("action"), QStringLiteral("login")},
                     {QStringLiteral("username"), u},
                     {QStringLiteral("password"), p}});
    }

    // Uploads bytes as a multipart form and unwraps the reply as post() does. The file part gives
    // the same name, "clip.mov", on each call; the tests find their uploads under `fileName`, so
    // that text field is what names the stored file.
    QJsonObject postFile(const QString& fileName, const QByteArray& bytes)
    {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const auto text = [&](const QString& name, const QString& value) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            multipart->append(part);
        };
        text(QStringLiteral("action"), QStringLiteral("uploadProcess"));
        text(QStringLiteral("fileName"), fileName);
        text(QStringLiteral("dcodeId"), QStringLiteral("DEMO01"));
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"clip.mov\""));
        file.setBody(bytes);
        multipart->append(file);
        QNetworkReply* r =
            net.post(QNetworkRequest(QUrl(origin + QStringLiteral("/vadu/teacherApp/teacherAppRequest.php"))), multipart);
        // The multipart is read while the request is being sent, so it has to outlive post(). As a
        // child of the reply it is deleted together with it.
        multipart->setParent(r);
        QEventLoop loop;
        connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject reply = QJsonDocument::fromJson(r->readAll()).object().value(QStringLiteral("talvenor")).toObject();
        r->deleteLater();
        return reply;
    }

private slots:
    void initTestCase()
    {
        // LINTRA_SOURCE_DIR is compiled in, so the fixture is found from any working directory.
        QFile fixture(QStringLiteral(LINTRA_SOURCE_DIR "/tools/devserver/fixtures/account.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QJsonObject signIn = QJsonDocument::fromJson(fixture.readAll()).object().value(QStringLiteral("signIn")).toObject();
        user = signIn.value(QStringLiteral("username")).toString();
        password = signIn.value(QStringLiteral("password")).toString();
        // Missing keys read as empty strings. Stopping here gives one clear failure instead of a
        // refused sign-in in test after test.
        QVERIFY(!user.isEmpty() && !password.isEmpty());
    }
    // A fresh server for each test function: sign-ins, saved logs and a changed password
    // live only for the server's run, so no test sees another's.
    void init()
    {
        // startDevServer() returns an origin once the server listens, so the tests can send their
        // first request without a wait. The port is probed anew at each start, so an origin kept
        // from an earlier test would be out of date.
        const auto started = startDevServer(server);
        QVERIFY2(started, qPrintable(server.errorString()));
        origin = *started;
    }
    void cleanup()
    {
        server.terminate();
        // A QProcess cannot be started again while its process runs, and the next init() reuses
        // this one.
        QVERIFY(server.waitForFinished(5000));
        // The access manager is shared by the test functions and keeps connections open; those to
        // the ended process must not be picked up by a later request.
        net.clearConnectionCache();
    }

    // The app's own sign-in and roster load read the demo replies.
    void appSignsInAgainstTheDemoServer()
    {
        using namespace classtest;
        Wiring w;
        QVERIFY(w.start());
        // The application folder is made with the address of this run before loadNow() reads the
        // configuration, so that the app's requests go to the server just started.
        sandbox().makeApplicationFolder(origin + QStringLiteral("/"));
        QVERIFY(AppConfig::loadNow());
        clearTables();
        // Maps the two commands this test needs: a LOGIN event runs Login, and GET_CLASS_LIST runs
        // GetAllChildByClass.
        w.context.commands().map<LoginEvent, Login>(LoginEvent::LOGIN);
        w.context.commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);

        // Listening starts before the dispatch, so no answer is missed. The failure type is heard
        // too: a refused sign-in ends the wait at once, and the comparison of types then shows
        // what came instead of COMPLETE.
        Heard<LoginEvent> heard(w.bus(), {LoginEvent::COMPLETE, LoginEvent::FAILED});
        w.bus().dispatch(LoginEvent(LoginEvent::LOGIN, user, password));
        QVERIFY(heard.waitForCount(1));
        QCOMPARE(heard.types(), QStringList{LoginEvent::COMPLETE});
        QCOMPARE(w.classes().classes.size(), 2);
        QCOMPARE(heard.events[0].classId, w.classes().classes.first()->id);
        QVERIFY(!w.teachers().teacher->centre->dcodeId.isEmpty());

        Heard<ClassEvent> roster(w.bus(), {ClassEvent::CLASS_LIST_LOADED, ClassEvent::CLASS_LIST_NOT_LOADED});
        // The event names no class, and the children are read from the selected class below, so
        // this step relies on the sign-in above having filled the class model.
        w.bus().dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        QVERIFY(roster.waitForCount(1));
        QCOMPARE(roster.types(), QStringList{ClassEvent::CLASS_LIST_LOADED});
        const ChildList& children = *w.classes().selectedClass->children;
        QVERIFY(children.size() >= 3);
        // Each comparison adds 1 or 0, so the sum is the number of children who show the default
        // picture. A sum above 1 would mean that photo addresses from the reply did not reach the
        // children.
        int avatars = 0;
        for (const ChildPtr& c : children)
            avatars += c->img == Child::defaultAvatar();
        QCOMPARE(avatars, 1);  // the demo child without a photo
    }

    void signInChecksTheFixturePair()
    {
        // One half of the pair is right in each of these two tries, so the refusals show that name
        // and password are both compared.
        QCOMPARE(login(user, QStringLiteral("wrong")).value(QStringLiteral("result")).toInt(), -1);
        QCOMPARE(login(QStringLiteral("someone@else"), password).value(QStringLiteral("result")).toInt(), -1);
        const QJsonObject ok = login(user, password);
        QCOMPARE(ok.value(QStringLiteral("result")).toInt(), 1);
        const QJsonObject app = ok.value(QStringLiteral("teacherApp")).toObject();
        // toInt() gives 0 for a missing value and also for a number sent as text, so a result
        // above 0 shows that the id is there and is a JSON number.
        QVERIFY(app.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInt() > 0);
        QCOMPARE(app.value(QStringLiteral("classInfo")).toArray().size(), 2);
        QVERIFY(!app.value(QStringLiteral("centre")).toObject().value(QStringLiteral("dcode_id")).toString().isEmpty());
    }

    // Follows the photo addresses from the sign-in reply through the rosters to the image files,
    // so a class without children, an address on another host or a file that is not served fails
    // here.
    void rostersCarryPhotosThatAreServed()
    {
        const QJsonObject app = login(user, password).value(QStringLiteral("teacherApp")).toObject();
        int withPhoto = 0;
        for (const QJsonValue& c : app.value(QStringLiteral("classInfo")).toArray()) {
            const QJsonObject roster = post({{QStringLiteral("action"), QStringLiteral("getAllChildByClass")},
                                             {QStringLiteral("classId"), QString::number(c[QStringLiteral("id")].toInt())}});
            QCOMPARE(roster.value(QStringLiteral("result")).toInt(), 1);
            const QJsonArray children = roster.value(QStringLiteral("childList")).toArray();
            QVERIFY(!children.isEmpty());
            for (const QJsonValue& child : children) {
                const QString img = child[QStringLiteral("img")].toString();
                // A child may have no photo. The count after the loops makes sure that skipping
                // such children did not leave the photo checks without work.
                if (img.isEmpty())
                    continue;
                QVERIFY(img.startsWith(origin + QStringLiteral("/public/assets/media/centre/")));
                // The address is complete, while fetch() adds origin itself, so the front part is
                // cut off: with an origin of 21 characters, mid(21) starts at "/public". An error
                // page in place of the picture gives a null image.
                const QImage photo = QImage::fromData(fetch(img.mid(origin.size())), "PNG");
                QVERIFY(!photo.isNull());
                ++withPhoto;
            }
        }
        QVERIFY(withPhoto >= 4);
        // A class that does not exist is refused with -1, not answered with an empty roster.
        QCOMPARE(post({{QStringLiteral("action"), QStringLiteral("getAllChildByClass")},
                       {QStringLiteral("classId"), QStringLiteral("999")}})
                     .value(QStringLiteral("result"))
                     .toInt(),
                 -1);
        int status = 0;
        // The escaped slash stays escaped in the request. Decoded, the name would lead out of the
        // centre's folder by "../account.json", and the server has to answer that with 404.
        fetch(QStringLiteral("/public/assets/media/centre/DEMO01/..%2Faccount.json"), &status);
        QCOMPARE(status, 404);
    }

    // Reads the inbox, saves one attendance log for the first child listed, and reads the inbox
    // again to see that child's mode change from -1 to 1.
    void inboxListsEveryModuleAndKeepsSavedAttendance()
    {
        const QJsonObject app = login(user, password).value(QStringLiteral("teacherApp")).toObject();
        const int classId = app.value(QStringLiteral("classInfo")).toArray().first()[QStringLiteral("id")].toInt();
        // Sends a new request at each call, so the same lambda shows the state before and after
        // the save.
        auto inbox = [&] {
            return post({{QStringLiteral("action"), QStringLiteral("getInbox")},
                         {QStringLiteral("classId"), QString::number(classId)},
                         {QStringLiteral("teacherId"), QStringLiteral("1")}})
                .value(QStringLiteral("notification"))
                .toObject();
        };
        const QJsonObject n = inbox();
        // A module missing from the reply reads as undefined and fails isArray(), with its name as
        // the message. An empty array passes, so a module without news must still be sent.
        for (const char* m :
             {"attendance", "announcement", "classNews", "event", "communication", "noticeBoard", "infantCare", "routineCare"})
            QVERIFY2(n.value(QLatin1String(m)).isArray(), m);
        const QJsonObject first = n.value(QStringLiteral("attendance")).toArray().first().toObject();
        QCOMPARE(first.value(QStringLiteral("mode")).toInt(), -1);
        // The ids stand between bars, so a single class 12 reads "|12|".
        QCOMPARE(first.value(QStringLiteral("classIds")).toString(), QStringLiteral("|%1|").arg(classId));

        const int childId = first.value(QStringLiteral("childId")).toInt();
        // An "action" of "mode" with a "remark" of "1" sets the child's mode. The remark goes out
        // as text and comes back from the inbox as the number 1.
        const QJsonArray logs{QJsonObject{{QStringLiteral("childId"), childId},
                                          {QStringLiteral("action"), QStringLiteral("mode")},
                                          {QStringLiteral("remark"), QStringLiteral("1")},
                                          {QStringLiteral("referenceCode"), QStringLiteral("dev_imei_1_x")}}};
        // The log items travel as JSON text inside one ordinary form field.
        const QJsonObject saved = post({{QStringLiteral("action"), QStringLiteral("saveLogItems")},
                                        {QStringLiteral("logItems"), QString::fromUtf8(QJsonDocument(logs).toJson())}});
        QCOMPARE(saved.value(QStringLiteral("result")).toInt(), 1);
        const QJsonObject item = saved.value(QStringLiteral("items")).toArray().first().toObject();
        QVERIFY(item.value(QStringLiteral("logid")).toInt() > 0);
        // The reply gives the reference code back next to the new log id, which lets a sender
        // match the id to the item it sent.
        QCOMPARE(item.value(QStringLiteral("referenceCode")).toString(), QStringLiteral("dev_imei_1_x"));
        QCOMPARE(inbox().value(QStringLiteral("attendance")).toArray().first()[QStringLiteral("mode")].toInt(), 1);
    }

    // The unread events of the inbox are events of the class's list, so the list can mark them.
    void inboxEventsAreAmongTheClassEvents()
    {
        login(user, password);
        const QJsonArray unread = post({{QStringLiteral("action"), QStringLiteral("getInbox")},
                                        {QStringLiteral("classId"), QStringLiteral("12")},
                                        {QStringLiteral("teacherId"), QStringLiteral("1")}})
                                      .value(QStringLiteral("notification"))
                                      .toObject()
                                      .value(QStringLiteral("event"))
                                      .toArray();
        // With an empty unread list the loop below would pass without having compared anything.
        QVERIFY(!unread.isEmpty());
        const QJsonObject list =
            post({{QStringLiteral("action"), QStringLiteral("getEvents")}, {QStringLiteral("classId"), QStringLiteral("12")}});
        // The check goes one way: the class's list may hold more events than the unread ones, but
        // an unread event that is not in it fails and is named by its id.
        QSet<int> listed;
        for (const QJsonValue& e : list.value(QStringLiteral("eventsList")).toArray())
            listed.insert(e[QStringLiteral("EventId")].toInt());
        for (const QJsonValue& e : unread)
            QVERIFY2(listed.contains(e[QStringLiteral("EventId")].toInt()),
                     qPrintable(QString::number(e[QStringLiteral("EventId")].toInt())));
    }

    // The day's attendance follows what is sent for the run; a change sent again under its
    // reference code is held once, with its first id.
    void attendanceKeepsWhatIsSentOnce()
    {
        const QDate today = QDate::currentDate();
        // Gives weekday, month, day, time, zone and year in that order. The C locale keeps the day
        // and month names English on a machine set to another language.
        const QString date = QLocale::c().toString(QDateTime(today, QTime(9, 0)), QStringLiteral("ddd MMM d HH:mm:ss")) +
                             QStringLiteral(" GMT+0800 ") + QString::number(today.year());
        auto day = [&] {
            return post({{QStringLiteral("action"), QStringLiteral("getAttendances")},
                         {QStringLiteral("classIds"), QStringLiteral("12")},
                         {QStringLiteral("date"), date}});
        };
        const QJsonObject before = day();
        QCOMPARE(before.value(QStringLiteral("result")).toInt(), 1);
        // The date comes back in another form than it was sent in, so this also shows that the
        // server understood the text above.
        QCOMPARE(before.value(QStringLiteral("date")).toString(), QLocale::c().toString(today, QStringLiteral("dd MMMM yyyy")));
        // The number of logs in the demo data is taken as the starting point, so the later counts
        // hold when the fixture gains or loses logs.
        const int fixtureLogs = before.value(QStringLiteral("logs")).toArray().size();
        QVERIFY(fixtureLogs > 0);
        const QJsonObject adam = before.value(QStringLiteral("attendanceList")).toArray().first().toObject();
        QCOMPARE(adam.value(QStringLiteral("attendance")).toInt(), -1);

        // The child's id is passed on as the JSON value that came, so its type stays what the
        // server itself uses. The reference code is the same for both sends below, and by it the
        // server knows the repeat.
        const QJsonArray logs{QJsonObject{{QStringLiteral("childId"), adam.value(QStringLiteral("childId"))},
                                          {QStringLiteral("action"), QStringLiteral("mode")},
                                          {QStringLiteral("remark"), QStringLiteral("1")},
                                          {QStringLiteral("referenceCode"), QStringLiteral("dev_null_1_A")}}};
        const QList<QPair<QString, QString>> save{{QStringLiteral("action"), QStringLiteral("saveLogItems")},
                                                  {QStringLiteral("logItems"), QString::fromUtf8(QJsonDocument(logs).toJson())}};
        const int first = post(save).value(QStringLiteral("items")).toArray().first()[QStringLiteral("logid")].toInt();
        const int again = post(save).value(QStringLiteral("items")).toArray().first()[QStringLiteral("logid")].toInt();
        // Two failed replies would both give 0 and so compare as equal; asking for an id above 0
        // first rules that out.
        QVERIFY(first > 0);
        QCOMPARE(again, first);
        const QJsonObject after = day();
        // Two sends add one log: with 5 logs at the start there are 6 now, not 7.
        QCOMPARE(after.value(QStringLiteral("logs")).toArray().size(), fixtureLogs + 1);
        QCOMPARE(after.value(QStringLiteral("attendanceList")).toArray().first()[QStringLiteral("attendance")].toInt(), 1);

        // Deletes the log by the id that both sends returned. The count falling back to its first
        // value shows that no second copy was stored under another id.
        const QJsonObject deleted = post({{QStringLiteral("action"), QStringLiteral("deleteStatusLog")},
                                          {QStringLiteral("logId"), QString::number(first)},
                                          {QStringLiteral("isDeleteOtherRelatedIfPresent"), QStringLiteral("true")}});
        QCOMPARE(deleted.value(QStringLiteral("result")).toInt(), 1);
        QCOMPARE(day().value(QStringLiteral("logs")).toArray().size(), fixtureLogs);
        // The log is gone by now, so deleting the same id once more is refused.
        QCOMPARE(post({{QStringLiteral("action"), QStringLiteral("deleteStatusLog")},
                       {QStringLiteral("logId"), QString::number(first)}})
                     .value(QStringLiteral("result"))
                     .toInt(),
                 -1);
    }

    // A registration or a log sent again is merged into the one held only while the server
    // de-duplicates; with --no-dedup (or LINTRA_DEVSERVER_DEDUP=0), as the kill harnesses run
    // it, each is stored as it came. Either way each arrival is counted in the server's log.
    void repeatsAreMergedOnlyWhenDeduplicating_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("env");
        // The number of copies expected after the same thing is sent twice: 1 when the second is
        // merged into the first, 2 when both are stored.
        QTest::addColumn<int>("held");
        QTest::newRow("default") << QStringList() << QString() << 1;
        QTest::newRow("--no-dedup") << QStringList{QStringLiteral("--no-dedup")} << QString() << 2;
        QTest::newRow("LINTRA_DEVSERVER_DEDUP=0") << QStringList() << QStringLiteral("0") << 2;
    }
    void repeatsAreMergedOnlyWhenDeduplicating()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, env);
        QFETCH(int, held);
        // init() has started a server with the usual settings. It has to end before the same
        // QProcess can start one with the settings of this row.
        server.terminate();
        QVERIFY(server.waitForFinished(5000));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable may be set in the shell that runs the tests. Taking it out first keeps it
        // from changing the rows that do not set it.
        environment.remove(QStringLiteral("LINTRA_DEVSERVER_DEDUP"));
        if (!env.isEmpty())
            environment.insert(QStringLiteral("LINTRA_DEVSERVER_DEDUP"), env);
        server.setProcessEnvironment(environment);
        const auto started = startDevServer(server, args);
        // The environment counts at the moment of starting, so it can be reset at once. Doing this
        // before the check matters: QVERIFY2 leaves the function on failure, and later tests would
        // otherwise start their servers with this row's setting.
        server.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QVERIFY2(started, qPrintable(server.errorString()));
        origin = *started;

        const QString name = QStringLiteral("IMG_9-_gallery_1767225600.jpg");
        // The file is uploaded once; what is repeated below is its registration, which refers to
        // it by name.
        QCOMPARE(postFile(name, "a picked picture").value("result").toInt(), 1);
        const QList<QPair<QString, QString>> registration{{"action", "uploadAttachment"},
                                                          {"fileName", name},
                                                          {"fileTitle", "IMG_9.jpg"},
                                                          {"category", "5"},
                                                          {"classId", "12"},
                                                          {"categoryId", "2"},
                                                          {"userId", "501"}};
        const int first = post(registration).value("media")["mediaId"].toInt();
        const int again = post(registration).value("media")["mediaId"].toInt();
        QVERIFY(first > 0 && again > 0);
        // Compares two truths: the ids must be equal when one copy is held and must differ when
        // two are.
        QCOMPARE(again == first, held == 1);
        const QJsonObject list = post({{"action", "getGalleryList"},
                                       {"classId", "12"},
                                       {"offset", "0"},
                                       {"limit", "30"},
                                       {"categoryId", "0"},
                                       {"isReturnAll", "1"},
                                       {"dFrom", "null"},
                                       {"dTo", "null"}});
        // Counts in the list of names, which covers the whole gallery and not just the page of 30,
        // so the copies are found wherever they stand in the order.
        int shown = 0;
        for (const QJsonValue& v : list.value("galleryAllNamesList").toArray())
            shown += v.toString() == name ? 1 : 0;
        QCOMPARE(shown, held);

        const QDate today = QDate::currentDate();
        const QString date = QLocale::c().toString(QDateTime(today, QTime(9, 0)), QStringLiteral("ddd MMM d HH:mm:ss")) +
                             QStringLiteral(" GMT+0800 ") + QString::number(today.year());
        const auto logs = [&] {
            return post({{"action", "getAttendances"}, {"classIds", "12"}, {"date", date}}).value("logs").toArray().size();
        };
        const qsizetype before = logs();
        const QJsonArray items{
            QJsonObject{{"childId", 1201}, {"action", "mode"}, {"remark", "1"}, {"referenceCode", "dev_null_9_A"}}};
        const QList<QPair<QString, QString>> save{{"action", "saveLogItems"},
                                                  {"logItems", QString::fromUtf8(QJsonDocument(items).toJson())}};
        // Both sends succeed whether or not the second is merged, so the replies cannot tell the
        // two modes apart. The number of logs does: it grows by 1 or by 2.
        QCOMPARE(post(save).value("result").toInt(), 1);
        QCOMPARE(post(save).value("result").toInt(), 1);
        QCOMPARE(logs(), before + held);

        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Output arrives in pieces, and one line can be split between two reads, so it is
                // collected before it is searched. "#2" is the second arrival of an action and "->
                // 1" its result; both lines are expected in the merging row as well.
                said += server.readAllStandardOutput();
                return said.contains("uploadAttachment #2 -> 1") && said.contains("saveLogItems #2 -> 1");
            },
            5000));
    }

    // Saves a new name and password for the signed-in teacher, then signs in with the old and the
    // new password. The e-mail is sent unchanged, since the later sign-ins still use it as the
    // user name.
    void profileSaveKeepsTheNewPasswordForTheRun()
    {
        const QJsonObject app = login(user, password).value(QStringLiteral("teacherApp")).toObject();
        const QJsonObject u = app.value(QStringLiteral("user")).toObject();
        const QJsonObject saved = post({{QStringLiteral("action"), QStringLiteral("saveTeacherProfile")},
                                        {QStringLiteral("teacherId"), QString::number(u[QStringLiteral("id")].toInt())},
                                        {QStringLiteral("name"), QStringLiteral("New Name")},
                                        {QStringLiteral("email"), user},
                                        {QStringLiteral("newpass"), QStringLiteral("another one")},
                                        {QStringLiteral("img"), QString()},
                                        {QStringLiteral("mobile"), QStringLiteral("8123")},
                                        {QStringLiteral("countryCode"), QStringLiteral("65")}});
        QCOMPARE(saved.value(QStringLiteral("result")).toInt(), 1);
        // The refusal of the old password shows that it was replaced, not that a second one was
        // added beside it.
        QCOMPARE(login(user, password).value(QStringLiteral("result")).toInt(), -1);
        const QJsonObject again = login(user, QStringLiteral("another one"));
        QCOMPARE(again.value(QStringLiteral("result")).toInt(), 1);
        QCOMPARE(again[QStringLiteral("teacherApp")][QStringLiteral("user")][QStringLiteral("name")].toString(),
                 QStringLiteral("New Name"));
    }

    // Reads the persons allowed for one demo child, whose list has to hold entries with and
    // without a photo, and then asks for a child that is unknown and for an id that is no number.
    void authorisedPersonsOfAChild()
    {
        const QJsonObject r = post({{QStringLiteral("action"), QStringLiteral("getAuthorisationList")},
                                    {QStringLiteral("childId"), QStringLiteral("1201")}});
        QCOMPARE(r.value(QStringLiteral("result")).toInt(), 1);
        const QJsonArray list = r.value(QStringLiteral("authorisationList")).toArray();
        QVERIFY(list.size() >= 2);
        bool withPhoto = false, withoutPhoto = false;
        for (const QJsonValue& p : list) {
            QVERIFY(p[QStringLiteral("id")].toInt() > 0);
            const QJsonValue photo = p[QStringLiteral("photo")];
            // A person without a photo has an explicit null here. A missing key is undefined, not
            // null, so it would go on to the address check below and fail there.
            if (photo.isNull()) {
                withoutPhoto = true;
                continue;
            }
            withPhoto = true;
            const QString url = photo.toString();
            QVERIFY(url.startsWith(origin));
            QVERIFY(!QImage::fromData(fetch(url.mid(origin.size())), "PNG").isNull());
        }
        // Both kinds have to occur, or one branch of the loop would have gone untested.
        QVERIFY(withPhoto && withoutPhoto);
        // An unknown child is a valid question with an empty answer, so "result" is 1. An id that
        // is not a number is refused with -1.
        const QJsonObject none = post({{QStringLiteral("action"), QStringLiteral("getAuthorisationList")},
                                       {QStringLiteral("childId"), QStringLiteral("7777")}});
        QCOMPARE(none.value(QStringLiteral("result")).toInt(), 1);
        QVERIFY(none.value(QStringLiteral("authorisationList")).toArray().isEmpty());
        const QJsonObject bad = post({{QStringLiteral("action"), QStringLiteral("getAuthorisationList")},
                                      {QStringLiteral("childId"), QStringLiteral("x")}});
        QCOMPARE(bad.value(QStringLiteral("result")).toInt(), -1);
    }

    // A composer's video: uploaded, converted on request, and served under its MP4 name; a
    // video never uploaded is refused.
    void aComposerVideoIsConvertedAndServed()
    {
        // These bytes are not a real video, and the fetch below expects them back unchanged. So
        // the conversion is visible in the name alone, where ".MOV" becomes ".mp4".
        const QByteArray bytes("the bytes of a video");
        QCOMPARE(postFile(QStringLiteral("clip_classNews_1767225600.MOV"), bytes).value("result").toInt(), 1);
        const QJsonObject converted =
            post({{"action", "convertVideo"}, {"fileName", "clip_classNews_1767225600.MOV"}, {"dcodeId", "DEMO01"}});
        QCOMPARE(converted.value("result").toInt(), 1);
        int status = 0;
        QCOMPARE(fetch(QStringLiteral("/public/assets/media/centre/DEMO01/clip_classNews_1767225600.mp4"), &status), bytes);
        QCOMPARE(status, 200);
        QCOMPARE(post({{"action", "convertVideo"}, {"fileName", "never_classNews_1.mp4"}}).value("result").toInt(), -1);
        // The refused conversion must not have left a file under that name.
        fetch(QStringLiteral("/public/assets/media/centre/DEMO01/never_classNews_1.mp4"), &status);
        QCOMPARE(status, 404);
    }

    // Both care areas: today's class notes name their photo by a served address (a record
    // without one keeps it empty), and a deleted record is gone from the next answer.
    void careRecordsServePhotosAndDelete_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("remove");
        // The two areas name the record's id differently when deleting, as "routineId" and
        // "infantcareid", while the lists of both call it "id".
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("photo");
        QTest::newRow("routine care") << "getRoutineClassNotes"
                                      << "routineCareList"
                                      << "deleteRoutine"
                                      << "routineId"
                                      << "routine_lunch.png";
        QTest::newRow("infant care") << "getClassNotes"
                                     << "infantCareList"
                                     << "deleteinfantcare"
                                     << "infantcareid"
                                     << "infant_meal.png";
    }
    void careRecordsServePhotosAndDelete()
    {
        QFETCH(QString, list);
        QFETCH(QString, listKey);
        QFETCH(QString, remove);
        QFETCH(QString, idField);
        QFETCH(QString, photo);
        QCOMPARE(login(user, password).value(QStringLiteral("result")).toInt(), 1);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Asks again at each call, so the list can be compared before and after the delete. The
        // day is today's, as the demo records are dated by the day of the run.
        const auto records = [&] { return post({{"action", list}, {"date", today}}).value(listKey).toArray(); };
        const QJsonArray before = records();
        QVERIFY(before.size() >= 2);
        int withPhoto = 0;
        for (const QJsonValue& r : before) {
            const QString thumb = r[QStringLiteral("thumbUrl")].toString();
            if (thumb.isEmpty())
                continue;
            ++withPhoto;
            // The whole address is compared, so it must be on this run's port and in the centre's
            // folder. The full picture has the same address as the thumbnail.
            QCOMPARE(thumb, origin + QStringLiteral("/public/assets/media/centre/DEMO01/") + photo);
            QCOMPARE(r[QStringLiteral("imageUrl")].toString(), thumb);
            int status = 0;
            QVERIFY(!QImage::fromData(fetch(thumb.mid(origin.size()), &status)).isNull());
            QCOMPARE(status, 200);
        }
        QVERIFY(withPhoto >= 1);
        // At least one record has a photo and at least one has none, so the case of the empty
        // address is covered as well.
        QVERIFY(withPhoto < before.size());
        const int gone = before.first()[QStringLiteral("id")].toInt();
        QCOMPARE(post({{"action", remove}, {idField, QString::number(gone)}}).value(QStringLiteral("result")).toInt(), 1);
        const QJsonArray after = records();
        QCOMPARE(after.size(), before.size() - 1);
        // The smaller count alone could come from the wrong record being removed, so the deleted
        // id is looked for among those that are left.
        for (const QJsonValue& r : after)
            QVERIFY(r[QStringLiteral("id")].toInt() != gone);
    }

    // The demo day's logs name their type as the app does and tag children by their roster
    // names, the seeded ones and a saved one alike.
    void dailyLogsNameTheirTypesAndChildren()
    {
        QCOMPARE(login(user, password).value(QStringLiteral("result")).toInt(), 1);
        // Child names by id, gathered from the rosters of both classes, to compare with the names
        // the logs give.
        QHash<int, QString> names;
        for (const char* classId : {"12", "7"}) {
            const QJsonObject roster = post({{QStringLiteral("action"), QStringLiteral("getAllChildByClass")},
                                             {QStringLiteral("classId"), QString::fromLatin1(classId)}});
            for (const QJsonValue& c : roster.value(QStringLiteral("childList")).toArray())
                names.insert(c[QStringLiteral("childId")].toInt(), c[QStringLiteral("childName")].toString());
        }
        // The log saved further down tags this child, so a roster without it fails here and not as
        // a puzzling name mismatch later.
        QVERIFY(names.contains(1203));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const auto logsOf = [&](const char* classId) {
            return post({{"action", "getDailyLogLists"},
                         {"classId", classId},
                         {"date", today},
                         {"offset", "0"},
                         {"limit", "100"},
                         {"teacherId", "501"}})
                .value(QStringLiteral("lists"))
                .toArray();
        };
        int taggedChildren = 0;
        for (const char* classId : {"12", "7"}) {
            for (const QJsonValue& l : logsOf(classId)) {
                const QString type = l[QStringLiteral("TypeName")].toString();
                // A text such as "Type 6" would repeat the number instead of naming the type, so
                // it counts as unnamed.
                QVERIFY2(!type.isEmpty() && !type.startsWith(QLatin1String("Type ")), qPrintable(type));
                for (const QJsonValue& p : l[QStringLiteral("Tagged")].toArray()) {
                    // Tagged people can be staff too, as in the log saved below, and they are in
                    // no roster. Entries with role 10 are the ones looked up among the children.
                    if (p[QStringLiteral("role")].toInt() != 10)
                        continue;
                    ++taggedChildren;
                    const int id = p[QStringLiteral("id")].toInt();
                    QVERIFY2(names.contains(id), qPrintable(QString::number(id)));
                    QCOMPARE(p[QStringLiteral("name")].toString(), names.value(id));
                }
            }
        }
        QVERIFY(taggedChildren > 0);
        // An id of 0 asks for a new log, and the reply gives the id it received. Classes, tagged
        // people and attachments are JSON arrays sent as text.
        const QJsonObject saved = post({{"action", "saveDailyLog"},
                                        {"id", "0"},
                                        {"type", "6"},
                                        {"content", "To the park."},
                                        {"datetime", today + QStringLiteral(" 15:00:00")},
                                        {"publishOrDraft", "1"},
                                        {"classes", "[12]"},
                                        {"tagged", "[501,1203]"},
                                        {"attachments", "[]"}});
        QCOMPARE(saved.value(QStringLiteral("result")).toInt(), 1);
        const int id = saved.value(QStringLiteral("DailyLogId")).toInt();
        bool found = false;
        for (const QJsonValue& l : logsOf("12")) {
            // The day has demo logs as well, so the new one is found by its id, and `found`
            // catches the case that it is not listed at all.
            if (l[QStringLiteral("DailyLogId")].toInt() != id)
                continue;
            found = true;
            QCOMPARE(l[QStringLiteral("TypeName")].toString(), QStringLiteral("Excursion"));
            QStringList tagged;
            for (const QJsonValue& p : l[QStringLiteral("Tagged")].toArray())
                tagged << p[QStringLiteral("name")].toString();
            // Ids alone were sent, so the names are the server's own lookup, one for the teacher
            // and one from the roster. The order is that of the ids, 501 before 1203.
            QCOMPARE(tagged, (QStringList{QStringLiteral("Grace O'Neil"), names.value(1203)}));
        }
        QVERIFY(found);
    }

    // What a teacher attached to a message or a post can be opened afterwards: the picture
    // and its thumbnail are served under the uploaded name; a picture is no video to convert.
    void anAttachedPictureIsServed()
    {
        const QByteArray bytes("the bytes of a picture");
        QCOMPARE(postFile(QStringLiteral("trip_message_1767225600.jpg"), bytes).value("result").toInt(), 1);
        int status = 0;
        QCOMPARE(fetch(QStringLiteral("/public/assets/media/centre/DEMO01/trip_message_1767225600.jpg"), &status), bytes);
        QCOMPARE(status, 200);
        // The thumbnail's name is "thumb_" in front of the uploaded name. The demo server gives
        // the same bytes for it, not a smaller picture.
        QCOMPARE(fetch(QStringLiteral("/public/assets/media/centre/DEMO01/thumb_trip_message_1767225600.jpg"), &status), bytes);
        QCOMPARE(status, 200);
        QCOMPARE(post({{"action", "convertVideo"}, {"fileName", "trip_message_1767225600.jpg"}}).value("result").toInt(), -1);
    }

    // The class gallery pages by 30 in the chosen category, names the class's ids, serves
    // its pictures, and shows a picture uploaded and registered for the gallery in front.
    void galleryPagesAndShowsRegisteredUploads()
    {
        // Asks for one page of the class gallery. Category 0 stands for the whole gallery, and
        // another number keeps to that category.
        const auto page = [&](int offset, int category) {
            return post({{"action", "getGalleryList"},
                         {"classId", "12"},
                         {"offset", QString::number(offset)},
                         {"limit", "30"},
                         {"categoryId", QString::number(category)},
                         {"isReturnAll", "1"},
                         {"dFrom", "null"},
                         {"dTo", "null"}});
        };
        const QJsonObject first = page(0, 0);
        QCOMPARE(first.value("result").toInt(), 1);
        QCOMPARE(first.value("GalleryList").toArray().size(), 30);
        // The demo gallery has 360 pictures: from offset 330 a full page of 30 is left, and from
        // 345 just 360 - 345 = 15.
        QCOMPARE(page(330, 0).value("GalleryList").toArray().size(), 30);
        QCOMPARE(page(345, 0).value("GalleryList").toArray().size(), 15);
        // The ids come as one text joined by commas and cover the whole gallery whatever the page,
        // so 360 parts are expected beside a page of 30.
        QCOMPARE(first.value("gallIds").toString().split(',').size(), 360);
        QCOMPARE(first.value("categoryLists").toArray().size(), 3);
        QCOMPARE(first.value("galleryAllNamesList").toArray().size(), 360);
        const QJsonObject art = page(0, 2);
        // Category 2 holds 120 of the 360 pictures. The loop then checks that the page itself
        // keeps to that category, not merely the id list.
        QCOMPARE(art.value("filteredGallIds").toString().split(',').size(), 120);
        for (const QJsonValue& v : art.value("GalleryList").toArray())
            QCOMPARE(v["categoryId"].toInt(), 2);
        int status = 0;
        const QString url = first.value("GalleryList").toArray().first()["url"].toString();
        // fetch() adds origin itself, so just the path of the complete address is handed over.
        QVERIFY(!fetch(QUrl(url).path(), &status).isEmpty());
        QCOMPARE(status, 200);

        const QByteArray bytes("a picked picture");
        QCOMPARE(postFile(QStringLiteral("IMG_7-_gallery_1767225600.jpg"), bytes).value("result").toInt(), 1);
        // The upload stores the bytes, and this second request puts the file into the gallery of
        // class 12 under category 2, with its own title. It refers to the upload by the same file
        // name.
        const QJsonObject registered = post({{"action", "uploadAttachment"},
                                             {"fileName", "IMG_7-_gallery_1767225600.jpg"},
                                             {"fileTitle", "IMG_7.jpg"},
                                             {"category", "5"},
                                             {"classId", "12"},
                                             {"categoryId", "2"},
                                             {"userId", "501"},
                                             {"currentMonthYear", "2026-03-01 09:00:00"}});
        QCOMPARE(registered.value("result").toInt(), 1);
        const QJsonArray now = page(0, 2).value("GalleryList").toArray();
        QCOMPARE(now.first()["Title"].toString(), QStringLiteral("IMG_7.jpg"));
        // The gallery uses the media id from the registration as the picture's own id, so the app
        // can recognise its upload in the list.
        QCOMPARE(now.first()["GalleryId"].toInt(), registered.value("media")["mediaId"].toInt());
        QCOMPARE(fetch(QUrl(now.first()["url"].toString()).path(), &status), bytes);
    }

    // The save and send replies give the item's files as a load does: each with the address
    // it is served under and the type of the registered file, so what the app keeps from
    // them opens.
    void saveAndSendRepliesGiveServedFiles()
    {
        const QByteArray pdf("%PDF-1.4 the menu");
        QCOMPARE(postFile(QStringLiteral("menu_classNews_1767225600.pdf"), pdf).value("result").toInt(), 1);
        // Registers the uploaded file. The category sent here is "2", and the news reply further
        // down has to name the type of this same file "PDF".
        const QJsonObject media = post({{"action", "uploadAttachment"},
                                        {"fileName", "menu_classNews_1767225600.pdf"},
                                        {"fileTitle", "menu.pdf"},
                                        {"category", "2"},
                                        {"classId", "12"}})
                                      .value("media")
                                      .toObject();
        const int mediaId = media.value("mediaId").toInt();
        QVERIFY(mediaId > 0);
        // The attachment field holds a JSON array as text. Its entry points to the registered file
        // by mediaId, so the file itself is not sent again with the news.
        const QString entry =
            QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"mediaId", mediaId},
                                                                   {"fileName", "menu_classNews_1767225600.pdf"},
                                                                   {"userId", 501},
                                                                   {"category", "2"},
                                                                   {"fileTitle", "menu.pdf"},
                                                                   {"dttm", "2026-12-28 10:00:00"},
                                                                   {"rotation", 0}}})
                                  .toJson(QJsonDocument::Compact));
        // A newsId of 0 creates a new item. The reply is checked directly, without loading the
        // item, because the app keeps what the reply gives.
        const QJsonObject saved = post({{"action", "saveNews"},
                                        {"teacherId", "501"},
                                        {"newsId", "0"},
                                        {"classId", "12"},
                                        {"subject", "Menu"},
                                        {"content", "This week's menu."},
                                        {"ackReq", "1"},
                                        {"cutOffDate", ""},
                                        {"mode", "Send"},
                                        {"attachment", entry},
                                        {"classIds", R"([{"id":12,"className":"K1"}])"}});
        QCOMPARE(saved.value("result").toInt(), 1);
        const QJsonArray files = saved.value("attachmentList").toArray();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0]["id"].toInt(), mediaId);
        QCOMPARE(files[0]["fileType"].toString(), QStringLiteral("PDF"));
        const QUrl url(files[0]["url"].toString());
        // A bare path would have no scheme, so this shows that the address is complete. The fetch
        // below then has to return the very bytes that were uploaded.
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        int status = 0;
        QCOMPARE(fetch(url.path(), &status), pdf);
        QCOMPARE(status, 200);

        // A reply to a parent's thread: the parent's photo comes back with its address.
        const QJsonObject sent = post({{"action", "sendMessage"},
                                       {"messageId", "9004"},
                                       {"subject", "Chloé's allergy"},
                                       {"centreId", "1"},
                                       {"userId", "501"},
                                       {"isEdit", "0"},
                                       {"message", "Thank you."},
                                       {"chatId", "90041"},
                                       {"attachment", ""},
                                       {"isDraft", "0"},
                                       {"classId", "12"},
                                       {"childId", R"([{"childId":1204}])"}});
        QCOMPARE(sent.value("result").toInt(), 1);
        const QJsonArray messages = sent.value("conversationList").toObject().value("Content").toArray();
        // The reply gives the thread and not just the new message, so it holds the parent's
        // message and the answer, at least two. The first is the parent's, with the photo.
        QVERIFY(messages.size() >= 2);
        const QJsonObject photo = messages.first()["mdaArr"].toArray().first().toObject();
        QCOMPARE(photo.value("fileType").toString(), QStringLiteral("Picture"));
        const QUrl photoUrl(photo.value("url").toString());
        // Only the end of the path is compared, as the front of the address changes with the port.
        QVERIFY2(photoUrl.path().endsWith(QStringLiteral("/doctor_letter.jpg")), qPrintable(photoUrl.toString()));
        fetch(photoUrl.path(), &status);
        QCOMPARE(status, 200);
    }

    // A client that asks before sending its body (curl does, for large uploads) is told to go
    // on at once, as a server does; one that sends the body anyway, or asks nothing, gets no
    // interim answer.
    void uploadThatAsksFirstIsToldToContinue_data()
    {
        // The header line with its own line end, or nothing for a client that does not ask.
        QTest::addColumn<QByteArray>("expect");
        // False makes the client hold the body back until the interim answer has come.
        QTest::addColumn<bool>("bodyWithHeaders");
        QTest::newRow("asks, waits") << QByteArray("Expect: 100-continue\r\n") << false;
        QTest::newRow("asks in other case, waits") << QByteArray("expect: 100-Continue\r\n") << false;
        QTest::newRow("asks, sends the body anyway") << QByteArray("Expect: 100-continue\r\n") << true;
        QTest::newRow("does not ask") << QByteArray() << true;
    }

    void uploadThatAsksFirstIsToldToContinue()
    {
        QFETCH(QByteArray, expect);
        QFETCH(bool, bodyWithHeaders);
        const QByteArray body = "action=getapplatestversion";
        const QUrl url(origin);
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(socket.waitForConnected(5000));
        // The request is written by hand on a socket, because the test has to decide when the body
        // leaves. `expect` brings its own line end, so the empty line after it closes the headers
        // with or without that header.
        socket.write("POST /vadu/teacherApp/teacherAppRequest.php HTTP/1.1\r\nHost: " + url.host().toLatin1() +
                     "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\n" + expect + "\r\n" + (bodyWithHeaders ? body : QByteArray()));
        QByteArray received;
        if (!bodyWithHeaders) {
            // An answer can arrive in pieces, so the bytes are added up until the empty line that
            // ends its headers.
            QVERIFY(QTest::qWaitFor([&] { return (received += socket.readAll()).contains("\r\n\r\n"); }, 5000));
            // Compares the whole text: while the body is still owed, nothing may follow the
            // interim answer.
            QCOMPARE(received, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
            // Emptied so that the checks below see the final answer by itself.
            received.clear();
            socket.write(body);
        }
        QVERIFY(QTest::qWaitFor([&] { return (received += socket.readAll()).contains("\"result\":1"); }, 5000));
        // In the rows that send the body along, `received` holds everything since the connection
        // was made, so an interim answer would stand at its start.
        QCOMPARE(received.startsWith("HTTP/1.1 100 Continue"), false);
        QVERIFY(received.startsWith("HTTP/1.1 200 OK\r\n"));
    }

    void versionAndUnknownRequests()
    {
        const QJsonObject v = post({{QStringLiteral("action"), QStringLiteral("getapplatestversion")}});
        QCOMPARE(v.value(QStringLiteral("result")).toInt(), 1);
        QVERIFY(v.value(QStringLiteral("url")).toString().startsWith(QStringLiteral("https://")));
        QVERIFY(!v.value(QStringLiteral("version")).toString().isEmpty());
        // An action the server does not know still gets a well-formed reply, with -1 and a reason,
        // so a client can show why it failed.
        const QJsonObject unknown = post({{QStringLiteral("action"), QStringLiteral("noSuchThing")}});
        QCOMPARE(unknown.value(QStringLiteral("result")).toInt(), -1);
        QVERIFY(!unknown.value(QStringLiteral("reason")).toString().isEmpty());
    }

    // Class news: the class's list in pages newest first with the ids of the whole list, the
    // changes since a time, and an item whose attachments of every kind are served.
    void classNewsPagesDetailsAndFiles()
    {
        // One page of 20 items for class 12, starting at the offset.
        const auto page = [&](int offset) {
            return post(
                {{"action", "searchClassNewsList"}, {"classId", "12"}, {"offset", QString::number(offset)}, {"limit", "20"}});
        };
        const QJsonObject first = page(0);
        QCOMPARE(first.value("result").toInt(), 1);
        const QJsonArray items = first.value("classNewsList").toArray();
        QCOMPARE(items.size(), 20);
        // The ids cover the whole list, whatever the page, so their number predicts the next one:
        // with 33 ids the pages hold 20, 13 and 0 items. The list must therefore have no more than
        // 40.
        const int total = int(first.value("newsIds").toString().split(',').size());
        QCOMPARE(page(20).value("classNewsList").toArray().size(), total - 20);
        QVERIFY(page(40).value("classNewsList").toArray().isEmpty());
        // The times are texts that run from year to second, so comparing them as strings compares
        // them as times. "9999" sorts after them and lets the first item pass.
        QString previous = "9999";
        for (const QJsonValue& v : items) {
            QVERIFY(v["lastUpdate"].toString() <= previous);
            previous = v["lastUpdate"].toString();
        }
        const QJsonObject changed =
            post({{"action", "getclassnewslistupdate"}, {"classId", "12"}, {"lastupdate", "2024-05-06 12:00:00"}});
        QCOMPARE(changed.value("classNewsList").toArray().size(), 2);  // posted on 7 May and edited on 6 May 16:00

        // The newest item is the one whose attachments cover the file types, so it has to stay
        // first in the demo list.
        const QJsonObject details = post({{"action", "getNews"}, {"newsId", QString::number(items.first()["newsId"].toInt())}});
        const QJsonArray attachments = details.value("newsInfo")["attachmentList"].toArray();
        QSet<QString> kinds;
        for (const QJsonValue& a : attachments) {
            kinds.insert(a["fileType"].toString());
            int status = 0;
            const QByteArray bytes = fetch(QUrl(a["url"].toString()).path(), &status);
            QCOMPARE(status, 200);
            QVERIFY(!bytes.isEmpty());
            // Files the viewers can really play and show, not stand-ins of the right name.
            const QString kind = a["fileType"].toString();
            // An MP4 has a four-byte size and then "ftyp". Audio may start with an ID3 tag or with
            // an MPEG frame, whose first eleven bits are set: 0xFF, then a byte such as 0xFB,
            // where 0xFB & 0xE0 is 0xE0. A PDF needs two or more page objects; the pattern counts
            // "/Type /Page" and leaves out "/Type /Pages".
            if (kind == "Video")
                QCOMPARE(bytes.mid(4, 4), QByteArray("ftyp"));
            else if (kind == "Audio")
                QVERIFY2(bytes.startsWith("ID3") ||
                             (bytes.size() > 1 && quint8(bytes[0]) == 0xFF && (quint8(bytes[1]) & 0xE0) == 0xE0),
                         bytes.left(16).toHex().constData());
            else if (kind == "PDF")
                QVERIFY(bytes.startsWith("%PDF") &&
                        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))) >= 2);
        }
        // The sets must be equal, so a missing type fails as well as one that is not in this list.
        QCOMPARE(kinds, (QSet<QString>{"Picture", "Video", "PDF", "Audio", "Document", "Others"}));
        QVERIFY(!details.value("newsInfo")["content"].toString().isEmpty());
        QCOMPARE(post({{"action", "getNews"}, {"newsId", "1"}}).value("result").toInt(), -1);
    }

    // The server's date-times are wall-clock times of GMT+08:00 wherever it runs: a news item
    // saved on a machine in New York is dated by the GMT+08:00 clock, in the reply and in the
    // list, so the app (which reads them so) shows the day it was posted.
    void savedNewsIsDatedInTheServerZone()
    {
        const QProcessEnvironment before = server.processEnvironment();
        // Puts the old environment back on every way out, also when a failed check returns early,
        // so the next test's server does not start with the zone set below.
        const auto restore = qScopeGuard([&] { server.setProcessEnvironment(before); });
        server.terminate();
        QVERIFY(server.waitForFinished(5000));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is set for the server process alone; the test keeps the zone of its own
        // machine.
        env.insert(QStringLiteral("TZ"), QStringLiteral("America/New_York"));
        server.setProcessEnvironment(env);
        const auto started = startDevServer(server);
        QVERIFY2(started, qPrintable(server.errorString()));
        origin = *started;

        const auto serverClock = [] {
            // A fixed offset of 8 * 3600 = 28800 seconds from UTC gives the same clock on whatever
            // machine the test runs.
            return QDateTime::currentDateTime().toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        // The clock is read before and after the request, and the item's date has to lie between
        // the two readings. This needs no tolerance in seconds, and a date by the New York clock,
        // 12 or 13 hours behind, falls outside. The texts have a fixed width, so they compare as
        // times.
        const QString from = serverClock();
        const QJsonObject saved = post({{"action", "saveNews"},
                                        {"teacherId", "501"},
                                        {"newsId", "0"},
                                        {"classId", "12"},
                                        {"subject", "Zoo trip"},
                                        {"content", "We go to the zoo on Friday."},
                                        {"ackReq", "1"},
                                        {"cutOffDate", ""},
                                        {"mode", "Send"},
                                        {"attachment", "null"},
                                        {"classIds", R"([{"id":12,"className":"K1"}])"}});
        const QString to = serverClock();
        QCOMPARE(saved.value("result").toInt(), 1);
        const QString dated = saved.value("newsDate").toString();
        QVERIFY2(from <= dated && dated <= to, qPrintable(from + " <= " + dated + " <= " + to));
        const QJsonArray listed = post({{"action", "searchClassNewsList"}, {"classId", "12"}, {"offset", "0"}, {"limit", "20"}})
                                      .value("classNewsList")
                                      .toArray();
        QString listedDate;
        QString creator;
        for (const QJsonValue& v : listed)
            if (v["newsId"].toInt() == saved.value("classNewsId").toInt()) {
                // The item is found by its id. If it is not on the first page, both texts stay
                // empty and the comparison with `dated` fails.
                listedDate = v["newsDate"].toString();
                creator = v["creatorName"].toString();
            }
        QCOMPARE(listedDate, dated);
        // The item is the signed-in teacher's, not somebody else's.
        QCOMPARE(creator, login(user, password).value("teacherApp")["user"]["name"].toString());
        // Two missing names would be equal as empty texts, so the name must also have content.
        QVERIFY(!creator.isEmpty());
    }
};

// The test class is declared in a .cpp file, so the moc output for its slots is included after it;
// without that include the Q_OBJECT code would not be built.
LINTRA_TEST_MAIN(TestDevServer)
#include "TestDevServer.moc"
