/*
 * Drives the password reset and the profile save from end to end. A test sets the reply of the
 * loopback server, raises the request event on the bus and waits for its ending event. It then
 * compares what the server received with what should have followed: the message, and for a save
 * also the teacher record in memory, its database row and the stored login pair. The order
 * matters: the reply and the network state must be in place before the event is raised.
 */
#include "account/LoginModel.h"
#include "core/config/MessageKeys.h"
#include "account/LoginTestSupport.h"
#include "account/PasswordEvent.h"
#include "account/ResetPassword.h"
#include "account/SaveProfile.h"
#include "classes/ClassTestSupport.h"
#include "classes/ProfileEvent.h"
#include "core/util/LogManager.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace classtest;

// Lets a TestResponse be a column of test data, which Qt Test keeps as a QVariant; the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(TestResponse)

namespace {
const QString kStoredPassword = QStringLiteral("old secret");
// Holds both kinds of quote, so that a slip in quoting on the way to the server or into the stored
// pair would change it and fail the comparison.
const QString kNewPassword = QStringLiteral("n3w 'secret\"");

QByteArray png(QColor colour)
{
    // One plain colour and a lossless format: a single pixel read back later tells exactly which
    // picture was loaded.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString logText()
{
    QFile log(LogManager::logFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
}  // namespace

// The account's requests against the loopback server: the forgotten password and the
// profile save, each with its success, refusals, transport failure and malformed reply.
class TestAccountRequests : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // The reference is good only while the present Wiring lives; init() registers the model and
    // cleanup() ends it.
    LoginModel& store() { return w->injector().get<LoginModel>(); }

    // A signed-in teacher 501 with a stored pair and a cache row.
    void signIn()
    {
        // Fills the record straight from the user object of a login reply, so no login request
        // reaches the server and the request counts of the tests stay exact.
        w->teachers().init(teacherApp({})[QStringLiteral("user")].toObject(), {}, {});
        store().saveLogin(QStringLiteral("grace@centre.test"), kStoredPassword);
    }

    // Gives equal values at each call, so a test can call it again to get the expected ones. A
    // null newPassword stands for a field left empty.
    ProfileChanges changes(const QString& newPassword = QString())
    {
        ProfileChanges c;
        c.teacherId = 501;
        c.name = QStringLiteral("Grace O'Neil-Tan");
        c.email = QStringLiteral("grace.tan@centre.test");
        c.mobile = QStringLiteral("87654321");
        c.countryCode = QStringLiteral("60");
        c.newPassword = newPassword;
        c.encodedImg = QString::fromLatin1(png(Qt::red).toBase64());
        c.rotation = 90;
        return c;
    }

    // Raises SAVE and returns the event that ended it. Without a proper ending the result has the
    // type "none", which equals neither SAVE_DONE nor SAVE_FAILED, so the caller's check of the
    // type fails and why holds the reason.
    ProfileEvent save(const ProfileChanges& c, QString* why)
    {
        // Made before the dispatch, so that an ending raised during the dispatch itself is heard
        // as well.
        EndsOnce<ProfileEvent> ends(w->bus(), {ProfileEvent::SAVE_DONE}, {ProfileEvent::SAVE_FAILED});
        ends.indicators(w->presenter);
        ProfileEvent e(ProfileEvent::SAVE);
        e.changes = c;
        w->bus().dispatch(e);
        if (!ends.wait()) {
            *why = ends.why();
            return ProfileEvent(QStringLiteral("none"));
        }
        return ends.ending();
    }

private slots:
    void init()
    {
        // Qt Test runs this before each test and each data row, so the counts of requests and
        // indicators start afresh. When a check here fails, the test function itself is not run.
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
        w->injector().singleton<LoginModel>();
        // Ties the two request events to the commands under test; without these mappings a
        // dispatched event would start nothing and the wait would find no ending.
        w->context.commands().map<PasswordEvent, ResetPassword>(PasswordEvent::RESET_PASSWORD);
        w->context.commands().map<ProfileEvent, SaveProfile>(ProfileEvent::SAVE);
    }
    void cleanup() { w.reset(); }

    void resetPasswordOutcomes_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("key");
        // Puts the value under "result" in an otherwise good reply, so these rows differ in that
        // value alone.
        auto result = [](const QJsonValue& v) { return TestResponse::talvenor({{QStringLiteral("result"), v}}); };
        const QString done = PasswordEvent::RESET_PASSWORD_COMPLETE;
        const QString failed = PasswordEvent::RESET_PASSWORD_FAILED;
        QTest::newRow("sent") << result(1) << true << done << msgkey::sys::Text41.toString();
        QTest::newRow("sent, as text") << result(QStringLiteral("1")) << true << done << msgkey::sys::Text41.toString();
        QTest::newRow("no such address") << result(0) << true << failed << msgkey::sys::Text40.toString();
        QTest::newRow("result missing counts as 0")
            << TestResponse::talvenor({}) << true << failed << msgkey::sys::Text40.toString();
        // The server's reason "blocked" is not passed on here: results other than 0 and 1 share
        // one general text.
        QTest::newRow("other result") << TestResponse::failure(QStringLiteral("blocked"), -1) << true << failed
                                      << msgkey::sys::Text42.toString();
        QTest::newRow("result 2") << result(2) << true << failed << msgkey::sys::Text42.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << failed << msgkey::sys::Text8.toString();
        // Good JSON with result 1, but not inside the expected object: it must count as malformed
        // and not as a success.
        QTest::newRow("no talvenor") << TestResponse::raw("{\"result\":1}", 200, "application/json") << true << failed
                                     << msgkey::sys::Text8.toString();
        QTest::newRow("server error") << TestResponse::httpError() << true << failed << msgkey::sys::Text8.toString();
        // The one row with the monitor reporting no connection, and the one that expects Text1 in
        // place of Text8.
        QTest::newRow("no connection") << TestResponse::cutOffAnswer() << false << failed << msgkey::sys::Text1.toString();
    }
    void resetPasswordOutcomes()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, ending);
        QFETCH(QString, key);
        w->monitor.setAvailable(reachable);
        w->server.on(QStringLiteral("resetPwd"), response);
        EndsOnce<PasswordEvent> ends(w->bus(), {PasswordEvent::RESET_PASSWORD_COMPLETE}, {PasswordEvent::RESET_PASSWORD_FAILED});
        ends.indicators(w->presenter);
        // Sent as typed: capitals and blanks stay.
        const QString typed = QStringLiteral("  Grace.O@Centre.TEST ");
        w->bus().dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD, typed));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), ending);
        // The column holds a key, which is looked up in the language in use. A key without text
        // could make both sides equal and empty, hence the check that follows.
        QCOMPARE(ends.ending().message, AppConfig::sysMsg().text(key));
        QVERIFY(!ends.ending().message.isEmpty());
        // One request, never repeated by itself, under the modal indicator with Text6.
        const auto sent = w->server.requests(QStringLiteral("resetPwd"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("email")), typed);
        QCOMPARE(w->presenter.shows, 1);
    }

    void acceptedSaveUpdatesRecordRowAndCredentials_data()
    {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("new password and photo") << kNewPassword << true;
        QTest::newRow("no new password, no imgUrl") << QString() << false;
    }
    void acceptedSaveUpdatesRecordRowAndCredentials()
    {
        QFETCH(QString, newPassword);
        QFETCH(bool, withPhoto);
        signIn();
        const QString photoUrl = w->server.baseUrl() + QStringLiteral("media/t501_new.png");
        // Blue, while the uploaded picture is red: a blue pixel in the record later proves that
        // the photo was loaded from the returned address and not taken from the upload.
        w->server.serveFile(QStringLiteral("media/t501_new.png"), png(Qt::blue), 200, "image/png");
        // A reply without imgUrl leaves the picture as it was: the record keeps its old address
        // and no photo is loaded.
        w->server.on(QStringLiteral("saveTeacherProfile"),
                     withPhoto ? TestResponse::ok({{QStringLiteral("imgUrl"), photoUrl}}) : TestResponse::ok());
        // Copied before the save, which may replace the address in the record.
        const QString oldImg = w->teachers().teacher->img;
        QString why;
        const ProfileEvent e = save(changes(newPassword), &why);
        QVERIFY2(e.type() == ProfileEvent::SAVE_DONE, qPrintable(why + e.type()));

        const auto sent = w->server.requests(QStringLiteral("saveTeacherProfile"));
        QCOMPARE(sent.size(), 1);
        const ProfileChanges c = changes(newPassword);
        QCOMPARE(sent[0].field(QStringLiteral("teacherId")), QStringLiteral("501"));
        QCOMPARE(sent[0].field(QStringLiteral("name")), c.name);
        QCOMPARE(sent[0].field(QStringLiteral("email")), c.email);
        QCOMPARE(sent[0].field(QStringLiteral("img")), c.encodedImg);
        QCOMPARE(sent[0].field(QStringLiteral("rotation")), QStringLiteral("90"));
        QCOMPARE(sent[0].field(QStringLiteral("newpass")), newPassword);
        QCOMPARE(sent[0].field(QStringLiteral("mobile")), c.mobile);
        QCOMPARE(sent[0].field(QStringLiteral("countryCode")), c.countryCode);

        const TeacherPtr t = w->teachers().teacher;
        QCOMPARE(t->name, c.name);
        QCOMPARE(t->email, c.email);
        QCOMPARE(t->mobile, c.mobile);
        QCOMPARE(t->countryCode, c.countryCode);
        QCOMPARE(t->rotation, 0);  // the next edit starts unturned
        QCOMPARE(t->img, withPhoto ? photoUrl : oldImg);
        // The signed-in record starts without a photo, so a photo can be there only if this save
        // loaded it.
        QCOMPARE(t->photo.isNull(), !withPhoto);
        if (withPhoto)
            QCOMPARE(t->photo.toImage().pixelColor(0, 0), QColor(Qt::blue));
        // The second indicator of the photo load came down too.
        QCOMPARE(w->presenter.shows, withPhoto ? 2 : 1);

        // The e-mail is the stored user name; the password changes only when one was typed.
        QCOMPARE(storedPair(*w), qMakePair(c.email, newPassword.isEmpty() ? kStoredPassword : newPassword));
        const auto row = rows(QStringLiteral("SELECT name, email, img FROM teacher WHERE id = 501"));
        QCOMPARE(row.size(), 1);
        // The row is expected to hold the apostrophe doubled, unlike the record checked above,
        // which has the name as typed.
        QCOMPARE(row[0].value(QStringLiteral("name")).toString(), QStringLiteral("Grace O''Neil-Tan"));
        QCOMPARE(row[0].value(QStringLiteral("email")).toString(), c.email);
        QCOMPARE(row[0].value(QStringLiteral("img")).toString(), t->img);
        QVERIFY(!logText().contains(kNewPassword));
    }

    void aPhotoThatDoesNotLoadStillCompletes()
    {
        signIn();
        // The save is accepted and only the picture fails with 404, so the new address is kept
        // while the photo stays as it was.
        w->server.serveFile(QStringLiteral("media/missing.png"), QByteArray("gone"), 404, "text/plain");
        const QString url = w->server.baseUrl() + QStringLiteral("media/missing.png");
        w->server.on(QStringLiteral("saveTeacherProfile"), TestResponse::ok({{QStringLiteral("imgUrl"), url}}));
        QString why;
        QCOMPARE(save(changes(), &why).type(), ProfileEvent::SAVE_DONE);
        QCOMPARE(w->teachers().teacher->img, url);
        QVERIFY(w->teachers().teacher->photo.isNull());  // the previous (none) stays
        // The save still stores the e-mail as the user name (and this waits for that write).
        QCOMPARE(storedPair(*w), qMakePair(changes().email, kStoredPassword));
    }

    // A save that does not succeed changes neither the record, nor its row, nor the stored pair.
    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");  // a message key, or the reason itself
        // The tags in the reason are expected back unchanged: the event carries the server's text
        // as it came.
        QTest::newRow("refused with reason")
            << TestResponse::failure(QStringLiteral("E-mail <b>taken</b>"), -1) << true << QStringLiteral("E-mail <b>taken</b>");
        // Without a reason to show, a refusal gets the same general text as the two malformed
        // replies below.
        QTest::newRow("refused without reason")
            << TestResponse::talvenor({{QStringLiteral("result"), 0}}) << true << msgkey::sys::Text25.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << msgkey::sys::Text25.toString();
        QTest::newRow("talvenor not an object")
            << TestResponse::raw("{\"talvenor\":[1]}", 200, "application/json") << true << msgkey::sys::Text25.toString();
        QTest::newRow("no connection") << TestResponse::cutOffAnswer() << false << msgkey::sys::Text1.toString();
    }
    void failedSaveChangesNothing()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        signIn();
        w->monitor.setAvailable(reachable);
        w->server.on(QStringLiteral("saveTeacherProfile"), response);
        const TeacherPtr t = w->teachers().teacher;
        // Copies, because t points to the live record: comparing it with itself after the save
        // would notice no change.
        const QString name = t->name, email = t->email, mobile = t->mobile, code = t->countryCode, img = t->img;
        QString why;
        // A new password is sent on purpose, so that one stored in spite of the failure would show
        // in the stored pair.
        const ProfileEvent e = save(changes(kNewPassword), &why);
        QVERIFY2(e.type() == ProfileEvent::SAVE_FAILED, qPrintable(why));
        // Tells the two uses of the column apart by its start: "Text25" is looked up as a key,
        // anything else is compared as it is. A reason in a new row must therefore not begin with
        // "Text".
        QCOMPARE(e.message, text.startsWith(QLatin1String("Text")) ? AppConfig::sysMsg().text(text) : text);
        QVERIFY(!e.message.isEmpty());
        QCOMPARE(w->server.requests(QStringLiteral("saveTeacherProfile")).size(), 1);
        QCOMPARE(t->name, name);
        QCOMPARE(t->email, email);
        QCOMPARE(t->mobile, mobile);
        QCOMPARE(t->countryCode, code);
        QCOMPARE(t->img, img);
        QCOMPARE(storedPair(*w), qMakePair(QStringLiteral("grace@centre.test"), kStoredPassword));
        const auto row = rows(QStringLiteral("SELECT name, email FROM teacher WHERE id = 501"));
        QCOMPARE(row[0].value(QStringLiteral("name")).toString(), QStringLiteral("Grace O''Neil"));
        QVERIFY(!logText().contains(kNewPassword));
    }

    void valuesOfAnotherTeacherAreNotSent()
    {
        signIn();
        ProfileChanges c = changes();
        // The signed-in teacher is 501, so these values belong to someone else, as from a form
        // filled in before another sign-in.
        c.teacherId = 777;
        QString why;
        const ProfileEvent e = save(c, &why);
        QCOMPARE(e.type(), ProfileEvent::SAVE_FAILED);
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text25));
        // Looks at requests of every name, so that nothing at all may have gone out, not merely no
        // profile save.
        QVERIFY(w->server.requests().isEmpty());
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here as well; without it the program would not link.
LINTRA_TEST_MAIN(TestAccountRequests)
#include "TestAccountRequests.moc"
