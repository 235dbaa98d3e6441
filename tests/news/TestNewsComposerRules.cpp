// The composer's rules that stand alone: the action buttons by role and state, the Delete lock
// of items waiting for vetting, the title made from the text, the option order, the picker's
// last day, the template fill, and the saveNews form built from a job.

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "news/NewsComposer.h"
#include "news/NewsComposerRules.h"
#include "news/NewsModel.h"
#include "news/NewsSave.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "templates/Template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace NewsComposerRules;
// QTest::addColumn and QFETCH carry values through QVariant, so both types need a metatype; the
// macro has to stand at global scope.
Q_DECLARE_METATYPE(NewsComposerRules::State)
Q_DECLARE_METATYPE(NewsComposerRules::Buttons)

namespace {
// The two flags are save and send, in that order. SEND_ONLY differs from ON in the layout as well
// as in save.
const Buttons OFF{Layout::Changes, false, false};
const Buttons ON{Layout::Changes, true, true};
const Buttons SEND_ONLY{Layout::NoChanges, false, true};

// An existing item as it is opened: an item id, and edited text equal to the stored text. Each row
// then alters this state, so its name tells which field decides the result.
State stored(const QString& title, const QString& content)
{
    State s;
    s.itemId = 40;
    s.itemTitle = title;
    s.itemContent = content;
    s.title = title;
    s.content = content;
    return s;
}
// A new item filled from a template: no item id is set and the title equals the template's, so
// only the content passed in can differ from the template.
State fromTemplate(const QString& content)
{
    State s;
    s.templateTitle = QStringLiteral("Field trip");
    s.templateContent = QStringLiteral("Dear parents, Ms Tan");
    s.title = QStringLiteral("Field trip");
    s.content = content;
    return s;
}
// Takes the state by value and returns the changed copy, so one base state serves many rows and no
// row's change reaches the next.
template <class F>
State with(State s, F change)
{
    change(s);
    return s;
}
QDateTime serverTime(const QString& text) { return DateTimeManager::setDate(text); }
}  // namespace

// Table-driven in the Qt Test way: a slot ending in _data fills the rows, and the slot of the same
// name without it runs once for each row. The rules are called directly, with no composer on a
// screen.
class TestNewsComposerRules : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    // Qt Test runs this before each data row, not once for the class. The loaded configuration
    // supplies the placeholder text that autoTitle() passes to the title rule.
    void init()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
    }

    // The column before holds the buttons shown so far, after the buttons evaluate must return.
    // Where the two differ, a result that merely kept the old buttons fails the row.
    void buttons_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<Buttons>("before");
        QTest::addColumn<Buttons>("after");
        const State item = stored("Trip", "Zoo on Friday");
        QTest::newRow("stored, nothing changed") << item << ON << SEND_ONLY;
        // Whitespace alone counts as no text. It also differs from the stored text, yet the
        // buttons go off, so the blank check outranks the change check.
        QTest::newRow("stored, text blank") << with(item, [](State& s) { s.content = " \n\t "; }) << ON << OFF;
        QTest::newRow("stored, text changed") << with(item, [](State& s) { s.content = "Zoo on Monday"; }) << OFF << ON;
        // Letter case does not count as a change, nor do blanks around the text in the next row:
        // ZOO ON FRIDAY equals Zoo on Friday, so save stays off.
        QTest::newRow("stored, only letter case") << with(item, [](State& s) { s.content = "ZOO ON FRIDAY"; }) << ON << SEND_ONLY;
        QTest::newRow("stored, blanks around")
            << with(item, [](State& s) { s.content = "  Zoo on Friday \n"; }) << ON << SEND_ONLY;
        QTest::newRow("stored, title changed") << with(item, [](State& s) { s.title = "Outing"; }) << OFF << ON;
        // A cleared title is no change, unlike a replaced one. An empty title is one that the
        // title rule fills from the content.
        QTest::newRow("stored, title cleared") << with(item, [](State& s) { s.title = ""; }) << ON << SEND_ONLY;
        // Files, classes and rotation are reported as flags, not compared. In this row and the
        // next three, a single flag turns both buttons on with the text untouched.
        QTest::newRow("stored, file added") << with(item, [](State& s) { s.attachmentsAdded = true; }) << OFF << ON;
        QTest::newRow("stored, classes changed") << with(item, [](State& s) { s.classesChanged = true; }) << OFF << ON;
        QTest::newRow("stored, file removed") << with(item, [](State& s) { s.attachmentRemoved = true; }) << OFF << ON;
        QTest::newRow("stored, rotated") << with(item, [](State& s) { s.rotated = true; }) << OFF << ON;
        // A video in preparation switches both buttons off but does not touch the layout: it stays
        // Changes here and NoChanges in the next row.
        QTest::newRow("stored, changed but a video prepares") << with(item, [](State& s) {
            s.content = "new";
            s.preparing = true;
        }) << ON << OFF;
        QTest::newRow("stored, unchanged while a video prepares")
            << with(item, [](State& s) { s.preparing = true; }) << ON << Buttons{Layout::NoChanges, false, false};
        // Neither an item nor a template is set. A title is not enough to turn the buttons on;
        // text is needed.
        State blank;
        blank.title = "A title only";
        QTest::newRow("blank template, title only") << blank << ON << OFF;
        QTest::newRow("blank template, text") << with(blank, [](State& s) { s.content = "Hello"; }) << OFF << ON;
        const State filled = fromTemplate("Dear parents, Ms Tan");
        // For an untouched template evaluate returns the buttons it was given, OFF for OFF and ON
        // for ON. Its caller must therefore pass the buttons as they stand, not a default.
        QTest::newRow("template as filled keeps off") << filled << OFF << OFF;
        QTest::newRow("template as filled keeps on") << filled << ON << ON;
        QTest::newRow("template changed") << fromTemplate("Dear parents, see you") << OFF << ON;
        // Starting from OFF, a text counted as changed would end at ON. It stays OFF, so letter
        // case is ignored for templates too.
        QTest::newRow("template in other case") << fromTemplate("DEAR PARENTS, MS TAN") << OFF << OFF;
        QTest::newRow("template title changed") << with(filled, [](State& s) { s.title = "Zoo trip"; }) << OFF << ON;
        QTest::newRow("template with a file") << with(filled, [](State& s) { s.attachmentsAdded = true; }) << OFF << ON;
        // The same flag turns the buttons on for a stored item; for a template it leaves the
        // previous buttons in place.
        QTest::newRow("template, file removal alone is no change")
            << with(filled, [](State& s) { s.attachmentRemoved = true; }) << OFF << OFF;
        QTest::newRow("template changed, a video prepares")
            << with(fromTemplate("other"), [](State& s) { s.preparing = true; }) << OFF << OFF;
    }
    void buttons()
    {
        QFETCH(State, state);
        QFETCH(Buttons, before);
        QFETCH(Buttons, after);
        const Buttons got = evaluate(state, before);
        // The parts are compared one by one, the layout as an int, so a failed row shows which
        // part differs.
        QCOMPARE(int(got.layout), int(after.layout));
        QCOMPARE(got.save, after.save);
        QCOMPARE(got.send, after.send);
    }

    // Role 3 waits 14 days (to the millisecond, server time) before deleting an item that
    // waits for vetting; other roles, drafts and published items are never locked.
    void deleteLock_data()
    {
        // These rows keep at least a day away from the limit on either side;
        // deleteLockEndsAtTheFourteenthDay() checks the limit itself.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("approve");
        QTest::addColumn<int>("daysOld");
        QTest::addColumn<bool>("locked");
        QTest::newRow("role 3, waiting, 13 days") << 3 << 0 << 13 << true;
        QTest::newRow("role 3, waiting, 15 days") << 3 << 0 << 15 << false;
        QTest::newRow("role 3, waiting, today") << 3 << 0 << 0 << true;
        QTest::newRow("role 9, waiting, 13 days") << 9 << 0 << 13 << false;
        QTest::newRow("role 1, waiting, 13 days") << 1 << 0 << 13 << false;
        QTest::newRow("role 3, draft, 13 days") << 3 << -1 << 13 << false;
        QTest::newRow("role 3, published, 1 day") << 3 << 1 << 1 << false;
    }
    void deleteLock()
    {
        QFETCH(int, role);
        QFETCH(int, approve);
        QFETCH(int, daysOld);
        QFETCH(bool, locked);
        const QDateTime now = serverTime("2026-06-20 10:00:00");
        // deleteLocked takes the posting time as text in server time, so the moment is moved to
        // the server's zone before it is formatted. For 13 days the text is 2026-06-07 10:00:00.
        const QString posted = now.addDays(-daysOld).toTimeZone(DateTimeManager::serverZone()).toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(deleteLocked(role, approve, posted, now), locked);
    }
    void deleteLockEndsAtTheFourteenthDay()
    {
        const QDateTime posted = serverTime("2026-06-01 08:00:00");
        // The limit itself is still locked: posted on 1 June at 08:00, the item stays locked up to
        // 15 June at 08:00 and is free one millisecond later.
        QVERIFY(deleteLocked(3, 0, "2026-06-01 08:00:00", posted.addDays(14)));
        QVERIFY(!deleteLocked(3, 0, "2026-06-01 08:00:00", posted.addDays(14).addMSecs(1)));
        // A missing or unreadable posting time gives no lock.
        QVERIFY(!deleteLocked(3, 0, "", posted));
        QVERIFY(!deleteLocked(3, 0, "not a date", posted));
    }

    void autoTitle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("forSave");
        QTest::addColumn<QString>("title");
        const QString placeholder = AppConfig::ui(msgkey::ui::Label55);
        QTest::newRow("typed title kept") << "Zoo"
                                          << "Trip to the zoo" << true << "Zoo";
        QTest::newRow("blank title, short text") << " "
                                                 << "Zoo trip" << true << "Zoo trip";
        // A typed title equal to the placeholder counts as blank. The line break becomes a blank,
        // and the cut after 25 characters falls exactly at the end of trip.
        QTest::newRow("placeholder, line breaks")
            << placeholder << "Dear parents\nthe zoo trip is on Friday" << true << "Dear parents the zoo trip";
        // The # becomes a bullet only when forSave is set; the next row has the same text without
        // it.
        QTest::newRow("bullet on save") << ""
                                        << "#Bring water" << true << QString::fromUtf8("\u2022Bring water");
        QTest::newRow("hash kept on back") << ""
                                           << "#Bring water" << false << "#Bring water";
        // 24 letters and an emoji: the emoji is the 25th character and is taken whole.
        QTest::newRow("emoji at the cut") << "" << QString("a").repeated(24) + QString::fromUtf8("😀 tail") << true
                                          << QString("a").repeated(24) + QString::fromUtf8("😀");
        QTest::newRow("emoji just past the cut")
            << "" << QString("a").repeated(25) + QString::fromUtf8("😀") << true << QString("a").repeated(25);
        // An emoji is two QChars but one character of the limit: 3 emoji and 22 letters make 25,
        // although the resulting QString has size 28.
        QTest::newRow("emoji counted as one") << "" << QString::fromUtf8("😀😀😀") + QString("b").repeated(30) << true
                                              << QString::fromUtf8("😀😀😀") + QString("b").repeated(22);
    }
    void autoTitle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, content);
        QFETCH(bool, forSave);
        QFETCH(QString, title);
        const QString got = NewsComposerRules::title(typed, AppConfig::ui(msgkey::ui::Label55), content, forSave);
        QCOMPARE(got, title);
        // Never half a surrogate pair at the end.
        QVERIFY(got.isEmpty() || !got.back().isHighSurrogate());
    }

    // From three options on, the last one sent moves to second place and the others keep their
    // order, so 1, 2, 5 is shown as 1, 5, 2. With two, the last is already second.
    void optionOrder_data()
    {
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("nine") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{1, 9, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("three") << QList<int>{1, 2, 5} << QList<int>{1, 5, 2};
        QTest::newRow("two unchanged") << QList<int>{1, 2} << QList<int>{1, 2};
        QTest::newRow("one") << QList<int>{4} << QList<int>{4};
    }
    void optionOrder()
    {
        QFETCH(QList<int>, sent);
        QFETCH(QList<int>, shown);
        QJsonArray reply;
        for (int id : sent)
            reply.append(QJsonObject{{"id", id}, {"desc", QString("d%1").arg(id)}});
        QList<int> got;
        for (const AcknowledgementOption& o : NewsModel::parseAcknowledgementOptionList(reply))
            got << o.id;
        QCOMPARE(got, shown);
    }

    void oneYearAfter_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("last");
        QTest::newRow("ordinary") << QDate(2026, 5, 14) << QDate(2027, 5, 14);
        // 2029 has no 29 February, and the rule rolls forward to 1 March. QDate::addYears would go
        // back to 28 February, so it cannot simply stand in here.
        QTest::newRow("29 February") << QDate(2028, 2, 29) << QDate(2029, 3, 1);
        QTest::newRow("31 December") << QDate(2026, 12, 31) << QDate(2027, 12, 31);
    }
    void oneYearAfter()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, last);
        QCOMPARE(AcknowledgementOptionsView::oneYearAfter(day), last);
    }

    void templateFill()
    {
        // Placeholders are case-sensitive: both %T are filled, while the %t after 100 is ordinary
        // text and must survive.
        const QString body = "Hi %S, from %T. 100%t and %T again";
        QCOMPARE(TemplateFill::news(body, "Ms %S Tan"), QString("Hi %S, from Ms %S Tan. 100%t and Ms %S Tan again"));
        QCOMPARE(TemplateFill::messageText(body, 1, "Ms Tan"), QString("Hi [%Child], from Ms Tan. 100%t and Ms Tan again"));
        // The name put in for %T contains %S itself. It must come out as it is, so inserted text
        // may not be scanned again for placeholders. The number selects the language of the child
        // marker.
        QCOMPARE(TemplateFill::messageText(body, 2, "Ms %S"), QString::fromUtf8("Hi [%孩子], from Ms %S. 100%t and Ms %S again"));
        // A doubled apostrophe, straight or curly, becomes one straight apostrophe.
        QCOMPARE(TemplateFill::messageSubject(QString::fromUtf8("It''s Tom\u2019\u2019s")), QString("It's Tom's"));
    }

    void templateGroups()
    {
        // The three groups have a filled list, no list and an empty list. Only the missing list
        // drops its group; an empty one is kept with no templates.
        const QJsonArray reply{
            QJsonObject{{"id", 2},
                        {"name", "Chinese"},
                        {"templateList", QJsonArray{QJsonObject{{"id", 5}, {"title", "T"}, {"content", "a\r\nb"}}}}},
            QJsonObject{{"id", 3}, {"name", "French"}},
            QJsonObject{{"id", 1}, {"name", "english"}, {"templateList", QJsonArray{}}}};
        const auto groups = TemplateGroup::parse(reply);
        QVERIFY(groups);
        QCOMPARE(groups->size(), 2);  // the group without a list is dropped
        // CR LF is reduced to a line feed. The template's own object names no language, so its
        // langId comes from the id of the group around it.
        QCOMPARE(groups->at(0).templates.at(0).content, QString("a\nb"));
        QCOMPARE(groups->at(0).templates.at(0).langId, 2);
        QVERIFY(!groups->at(0).languageSelected);
        QVERIFY(groups->at(1).languageSelected);
        QVERIFY(groups->at(1).templates.isEmpty());
        // A template without its text makes the reply unusable.
        QVERIFY(!TemplateGroup::parse(QJsonArray{QJsonObject{{"id", 1}, {"templateList", QJsonArray{QJsonObject{{"id", 9}}}}}}));
    }

    // The form comes from the job alone; the JSON fields are real JSON, whatever the names
    // hold, and a file that never reached the server is not in it.
    void saveForm()
    {
        NewsSaveForm::Input in;
        in.news.id = 0;
        in.news.title = "Trip \"zoo\", day 1";
        in.news.content = "Line 1\nLine 2";
        in.news.acknowledgementType = {4, "x", "2027-01-15"};
        auto a = std::make_shared<TeacherClass>();
        a->id = 12;
        // Quotes, commas and braces would break JSON pasted together by hand; the checks below
        // parse the fields and expect the names unchanged.
        a->name = "K1 \"Apple\", {red}";
        auto b = std::make_shared<TeacherClass>();
        b->id = 7;
        b->name = "K2";
        in.news.classList = {a, b};
        Attachment stored;
        stored.id = 3301;
        stored.name = "pic_1.jpg";
        stored.title = "a, \"b\".jpg";
        stored.rotation = 90;
        // The folder name is there to be searched for: the last check proves that no part of this
        // path gets into the attachment field.
        const Attachment local = Attachment::fromDeviceFile(-2, QFileInfo("/home/teacher/secret/photo.jpg"));
        in.news.attachments = {stored, local};
        in.teacherId = 501;
        in.templateId = 11;
        in.classId = 12;
        in.mode = "Send";
        // The time is an input, so dttm can be predicted; the one-digit hour, minute and second
        // show the zero padding.
        in.now = QDateTime(QDate(2026, 12, 27), QTime(9, 5, 7));
        const FormFields f = NewsSaveForm::fields(in);
        QCOMPARE(f.value("action"), QString("saveNews"));
        QCOMPARE(f.value("newsId"), QString("0"));
        QCOMPARE(f.value("classNewsTypeId"), QString("11"));
        QCOMPARE(f.value("classId"), QString("12"));
        // The acknowledgement choice and the cut-off date are the first and third values of
        // acknowledgementType.
        QCOMPARE(f.value("ackReq"), QString("4"));
        QCOMPARE(f.value("cutOffDate"), QString("2027-01-15"));
        QCOMPARE(f.value("mode"), QString("Send"));
        const QJsonArray classes = QJsonDocument::fromJson(f.value("classIds").toUtf8()).array();
        QCOMPARE(classes.size(), 2);
        // Whole objects are compared, so an extra key in a class entry fails, whereas the file
        // entry below is checked field by field.
        QCOMPARE(classes[0].toObject(), (QJsonObject{{"id", 12}, {"className", "K1 \"Apple\", {red}"}}));
        const QJsonArray files = QJsonDocument::fromJson(f.value("attachment").toUtf8()).array();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].toObject().value("mediaId").toInt(), 3301);
        QCOMPARE(files[0].toObject().value("fileTitle").toString(), QString("a, \"b\".jpg"));
        QCOMPARE(files[0].toObject().value("category").toString(), QString("2"));
        QCOMPARE(files[0].toObject().value("dttm").toString(), QString("2026-12-27 09:05:07"));
        QVERIFY(!f.value("attachment").contains("secret"));
    }
    void saveFormEmptyLists()
    {
        NewsSaveForm::Input in;
        in.news.content = "x";
        const FormFields f = NewsSaveForm::fields(in);
        // The two empty lists are written differently: no attachments gives the text null, no
        // classes gives an empty array. An untouched acknowledgement type gives 1 with an empty
        // date.
        QCOMPARE(f.value("attachment"), QString("null"));
        QCOMPARE(f.value("classIds"), QString("[]"));
        QCOMPARE(f.value("ackReq"), QString("1"));
        QCOMPARE(f.value("cutOffDate"), QString(""));
        // Only files still on the device: none of them goes.
        in.news.attachments = {Attachment::fromDeviceFile(-1, QFileInfo("/tmp/a.jpg"))};
        // The null follows from what is left after device files are dropped, not from the length
        // of the list passed in.
        QCOMPARE(NewsSaveForm::fields(in).value("attachment"), QString("null"));
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
LINTRA_TEST_MAIN(TestNewsComposerRules)
#include "TestNewsComposerRules.moc"
