// The messages screen offscreen, driven by taps against the test server: the composer's
// buttons as a table, the thread list's search, child filter and paging, Reply and Edit by the
// roster, the class picture of a thread without a child, the blank template resuming the
// unsent new message, Back keeping a reply, the recipient choice with cancel, the refresh of
// each state, a new message with a photo to three children end to end, and the pictures.

#include "MessageScreenSupport.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentCommands.h"
#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentModel.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/UploadAttachment.h"
#include "attachments/rows/AttachmentContainer.h"
#include "attachments/rows/AttachmentItem.h"
#include "attachments/rows/VideoPipeline.h"
#include "classes/ClassEvent.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfigEvent.h"
#include "core/util/Clock.h"
#include "inbox/DataEvent.h"
#include "messages/MessageHeader.h"
#include "messages/MessageJob.h"
#include "templates/TemplateSelection.h"
#include "support/SuiteMain.h"
#include "support/ServerUploads.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/bars/VettingNotificationHeader.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include "view/ui/custom/base/Ui.h"

#include <QtTest>

// Each test builds a fresh screen, scripts the server's answers by endpoint name, then taps
// widgets or sets a screen state and compares widgets, model and recorded requests. Answers go in
// before the action that asks for them, because the action sends its request straight away.
// Results that arrive later are awaited by event type or by polling, while plain rule tables call
// the composer's functions without a screen. The sending tests add their own upload store, driver
// and hand-off as locals. After each test the screen is destroyed and the process-wide clock and
// language are put back, so that tests do not depend on their order.
Q_DECLARE_METATYPE(TestResponse)

Q_DECLARE_METATYPE(ComposerCheck)
Q_DECLARE_METATYPE(ComposerButtons)

using namespace msgtest;
using classtest::Heard;

namespace {
// Builds list rows with consecutive ids whose dates rise with the id: the day is 1 + id / 60 and
// the minute id % 60. Id 100 gives 2024-05-02 10:40 and id 10 gives 2024-05-01 10:10. The children
// repeat through 20 to 24. Ids from 1860 on would ask for day 32 of May.
QJsonArray threads(int from, int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        const int id = from + i;
        out.append(
            threadObj(id, 20 + id % 5,
                      QStringLiteral("2024-05-%1 10:%2:00").arg(1 + id / 60, 2, 10, QChar('0')).arg(id % 60, 2, 10, QChar('0'))));
    }
    return out;
}
// Gives the ids as one comma-separated text, so idText(100, 25) runs from 100 to 124. It can name
// more ids than the page beside it has rows, which is how pagingStops announces a total above its
// first page.
QString idText(int from, int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(from + i);
    return ids.join(',');
}
// Switches the language and waits up to five seconds for the COMPLETE event; false means it did
// not come in time. A language that is already selected returns at once without waiting for an
// event.
bool setLanguage(const QString& language)
{
    if (AppConfig::selectedLanguage() == language)
        return true;
    bool done = false;
    QObject ctx;
    // The listener goes in before changeLanguage(), so a COMPLETE sent during that call is heard
    // too. It writes to a local by reference, which is why it is tied to a context object of the
    // same scope.
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &ctx,
                                                        [&](const AppConfigEvent&) { done = true; });
    AppConfig::changeLanguage(language);
    return QTest::qWaitFor([&] { return done; }, 5000);
}
// Two language groups with one template each; the picker tests expect one row from this reply, so
// the groups are not shown together. The text carries the marks %S and %T and a CR LF break:
// blankTemplateResumesDraft expects "[%Child]" and "Ms Tan" for the marks and a plain line feed
// for the break.
QJsonObject templatesReply()
{
    const QJsonArray english{QJsonObject{{"id", 5},
                                         {"title", "Trip reminder"},
                                         {"templateType", "1"},
                                         {"content", "Dear parent of %S,\r\nplease bring a hat. %T"}}};
    const QJsonArray chinese{QJsonObject{
        {"id", 6}, {"title", QStringLiteral("郊游")}, {"templateType", "1"}, {"content", QStringLiteral("%S 家长 %T")}}};
    return {{"templates", QJsonArray{QJsonObject{{"id", 1}, {"name", "English"}, {"templateList", english}},
                                     QJsonObject{{"id", 2}, {"name", "Chinese"}, {"templateList", chinese}}}}};
}
}  // namespace

// Qt Test runs the private slots as tests and feeds each from the slot of the same name ending in
// _data. The helpers above them are ordinary private methods, so they are not run by themselves.
// The wiring is held by pointer because it is made anew for each test that needs a screen and
// destroyed in cleanup().
class TestMessageScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

    void start(int roleId = 1)
    {
        // Replaces the wiring, so pointers taken from an earlier one must not be kept. A QVERIFY
        // that fails here marks the test as failed and returns from this helper; the calling test
        // still continues with its next line.
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start(roleId));
    }
    // Opens a thread held with its messages.
    void openHeldThread(const QJsonObject& withMessages)
    {
        // The thread is the sole entry of the list, so the tap on row 0 below is certain to open
        // it.
        w->server.on("searchCommunicationList", page({withMessages}));
        w->server.on("getcommunicationlistupdate", page({}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        // The conversation's answer is set after the list has loaded and before the tap that asks
        // for it.
        w->server.on("getConversationMessages", TestResponse::ok({{"conversationList", withMessages}}));
        QCOMPARE(w->after([&] { w->tapRow(0); }, {CommunicationEvent::GET_CONVERSATION_COMPLETE}),
                 CommunicationEvent::GET_CONVERSATION_COMPLETE);
        // The COMPLETE event alone is not enough for the callers, which use the reply button and
        // the messages at once. Both must be there before the helper returns.
        QTRY_VERIFY(w->thread()->replyButton() && w->thread()->communication().messages);
    }
    // An empty list, then a new composition on screen: its attachment list, or null when the
    // list did not load.
    AttachmentContainer* openNewComposition()
    {
        start();
        w->server.on("searchCommunicationList", page({}));
        w->server.on("getcommunicationlistupdate", page({}));
        // A check macro cannot stand here: QVERIFY and QCOMPARE return without a value, which does
        // not compile in a function that returns a pointer. Null tells the caller instead, which
        // checks it with QVERIFY.
        if (w->open() != CommunicationEvent::GET_LIST_COMPLETE)
            return nullptr;
        // The model's open thread is closed before the state changes, so the composer starts on a
        // new composition and not on a thread.
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        return w->composer()->attachmentsContainer();
    }

private slots:
    void cleanup()
    {
        // Qt Test calls this after each test and each data row, failed ones included. The screen
        // goes first, so no widget is alive while the language is put back. Without the last line
        // the Chinese row of pictures() would leave its language to whatever runs next.
        w.reset();
        Clock::setNow({});
        setLanguage(AppConfig::ENGLISH_LANGUAGE);
    }

    // ---- the composer's buttons

    // A new screen scale (a resize) reaches the list, the thread and the composer: the rows and
    // the message blocks are made again at its sizes, the headers take them.
    void panelsTakeANewScale()
    {
        start();
        w->roster({rosterChild(21, "Amy")});
        QJsonObject t = threadObj(4, 21, "2024-05-01 10:00:00", 12, {message(40, 21, "Hello")});
        openHeldThread(t);
        QCoreApplication::processEvents();
        // The sizes at the first scale are kept as plain numbers, because the rows and message
        // blocks they are read from are replaced later in the test.
        const int rowBefore = w->list()->rowList()->rowHeight();
        QVERIFY(!w->thread()->items().isEmpty());
        const int blockBefore = w->thread()->items().first()->layout()->contentsMargins().left();
        // The composer is visited once so that it exists before the scale changes; the test then
        // goes back to the list, so that the thread and the composer take the new scale while they
        // are not showing.
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QVERIFY(w->composer());
        w->screen()->setSelectedState(MessageStates::LIST_STATE);

        ScreenManager::init(480, 320, 960, 640);  // half the scale
        w->nav->resize(320, 480);
        // The panels are rescaled by direct calls, so the test covers what each panel does with a
        // new scale and not how a resize finds the panels.
        for (ViewPanel* panel :
             {static_cast<ViewPanel*>(w->list()), static_cast<ViewPanel*>(w->thread()), static_cast<ViewPanel*>(w->composer())})
            panel->rescale();
        QCoreApplication::processEvents();
        // At half the scale a row should be about half as high; three quarters leaves room for
        // rounding and parts of fixed size. A row of 100 may come out at 50 or 60, but 75 fails.
        QVERIFY2(w->list()->rowList()->rowHeight() < rowBefore * 3 / 4,
                 qPrintable(QStringLiteral("%1 -> %2").arg(rowBefore).arg(w->list()->rowList()->rowHeight())));
        w->screen()->setSelectedState(MessageStates::CONVERSATION_STATE);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!w->thread()->items().isEmpty());
        QCOMPARE(w->thread()->items().first()->layout()->contentsMargins().left(), Ui::px(10));
        // The comparisons with Ui::px() would also hold if the scale had not changed at all. This
        // line shows that ten units are now smaller than the margin measured before.
        QVERIFY(Ui::px(10) < blockBefore);
        QCOMPARE(w->thread()->header()->height(), Ui::px(120));
        QCOMPARE(w->composer()->header()->height(), Ui::px(120));
        QCOMPARE(w->composer()->contentInput()->minimumHeight(), Ui::px(300));
    }

    // The table feeds a plain function from input to button flags, so no screen is built. Rows
    // derive from one another by copying a check and changing a field or two, so an edit to "same"
    // or "tpl" reaches the rows copied from it.
    void composerChecks_data()
    {
        QTest::addColumn<ComposerCheck>("in");
        QTest::addColumn<ComposerButtons>("out");
        using M = ComposerCheck::Mode;
        // Recipients are on by default here, so that a row with Send off shows the effect of its
        // own field and not of a missing recipient.
        const auto c = [](M mode, const QString& content) {
            ComposerCheck k;
            k.mode = mode;
            k.content = content;
            k.hasRecipients = true;
            return k;
        };
        // The order is Save shown, Delete shown, Save enabled, Send enabled, Delete enabled. Thus
        // b(false, true, true, false) is a composer with Delete and no Save button, whose Send is
        // off. Delete is enabled unless a row says otherwise.
        const auto b = [](bool save, bool del, bool saveOn, bool sendOn, bool delOn = true) {
            return ComposerButtons{save, del, saveOn, sendOn, delOn};
        };
        QTest::newRow("new, empty") << c(M::New, "") << b(false, true, false, false);
        // Spaces and a line break alone count as no text, so the row expects the same flags as the
        // empty one.
        QTest::newRow("new, blanks only") << c(M::New, "  \n ") << b(false, true, false, false);
        QTest::newRow("new, text") << c(M::New, "Hi") << b(false, true, true, true);
        // A missing recipient turns off Send but not Save. The Save flag is computed even while
        // the Save button is not shown.
        ComposerCheck noOne = c(M::New, "Hi");
        noOne.hasRecipients = false;
        QTest::newRow("new, text, no recipient") << noOne << b(false, true, true, false);
        // For roles 9 and 3 the table expects the Save button in the place of Delete; the role
        // does not change which of the two actions is enabled.
        ComposerCheck drafter = c(M::New, "Hi");
        drafter.roleId = 9;
        QTest::newRow("new, role 9 drafts") << drafter << b(true, false, true, true);
        // A video still being processed turns off both Save and Send although there is text, since
        // the message would leave without its file.
        ComposerCheck busy = c(M::New, "Hi");
        busy.processing = true;
        QTest::newRow("new, a video processing") << busy << b(false, true, false, false);
        QTest::newRow("reply, text") << c(M::Reply, "Ok") << b(false, true, true, true);
        QTest::newRow("reply, empty") << c(M::Reply, "") << b(false, true, false, false);
        // The comparison with the stored text ignores case and the kind and number of blanks:
        // "Old" tab "text" equals "old", two spaces, "TEXT". With nothing changed Save is off,
        // while Send stays on because a stored draft can be sent as it is.
        ComposerCheck same = c(M::Edit, "Old\ttext");
        same.storedContent = "old  TEXT";
        QTest::newRow("edit, unchanged (case and blanks)") << same << b(false, true, false, true);
        ComposerCheck changed = same;
        changed.content = "New text";
        QTest::newRow("edit, text changed") << changed << b(false, true, true, true);
        // The text is still unchanged here; the subject "Outing" against the thread's "Trip" is
        // enough to count as a change.
        ComposerCheck subject = same;
        subject.threadTheme = "Trip";
        subject.subject = "Outing";
        QTest::newRow("edit, subject changed") << subject << b(false, true, true, true);
        // Both flags are needed for a removal to count as a change: one says a stored file was
        // removed, the other that the message had stored files. The row "edit, removal counts only
        // with stored files" sets just the first and expects Save to stay off.
        ComposerCheck removed = same;
        removed.removedStored = true;
        removed.storedHasAttachments = true;
        removed.roleId = 3;
        QTest::newRow("edit, stored file removed, role 3") << removed << b(true, false, true, true);
        ComposerCheck removedNone = same;
        removedNone.removedStored = true;
        QTest::newRow("edit, removal counts only with stored files") << removedNone << b(false, true, false, true);
        ComposerCheck locked = same;
        locked.deleteLocked = true;
        QTest::newRow("edit, delete locked") << locked << b(false, true, false, true, false);
        // The child mark in the text does not hold back Send; a template's text is treated like
        // typed text. The rows after this one repeat the recipient, role, video and empty-text
        // cases with the template flag set, to show that it makes no exception.
        ComposerCheck tpl = c(M::New, "Dear parent of [%Child], hat. Ms Tan");
        tpl.withTemplate = true;
        tpl.subject = "Trip";
        QTest::newRow("template as it stands is written text") << tpl << b(false, true, true, true);
        ComposerCheck tplNoOne = tpl;
        tplNoOne.hasRecipients = false;
        QTest::newRow("template, nobody chosen yet") << tplNoOne << b(false, true, true, false);
        ComposerCheck tplDrafter = tpl;
        tplDrafter.roleId = 3;
        QTest::newRow("template, role 3 drafts") << tplDrafter << b(true, false, true, true);
        ComposerCheck tplBusy = tpl;
        tplBusy.processing = true;
        QTest::newRow("template, a video processing") << tplBusy << b(false, true, false, false);
        ComposerCheck tplEmpty = tpl;
        tplEmpty.content = " \n";
        QTest::newRow("template, text cleared") << tplEmpty << b(false, true, false, false);
    }
    void composerChecks()
    {
        QFETCH(ComposerCheck, in);
        QFETCH(ComposerButtons, out);
        // The flags are compared one by one, so a failure names the flag that is wrong instead of
        // only saying that two structs differ.
        const ComposerButtons got = MessageComposer::check(in);
        QCOMPARE(got.showSave, out.showSave);
        QCOMPARE(got.showDelete, out.showDelete);
        QCOMPARE(got.saveEnabled, out.saveEnabled);
        QCOMPARE(got.sendEnabled, out.sendEnabled);
        QCOMPARE(got.deleteEnabled, out.deleteEnabled);
    }

    void autoTitle_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("theme");
        // A typed subject wins over the text, and its doubled apostrophe is turned back into one.
        QTest::newRow("typed") << "Tom''s trip"
                               << "x"
                               << "Tom's trip";
        // With no subject the title comes from the text: the line break becomes a space and the
        // result is cut to "Line one line two is long", 25 characters, dropping " enough".
        QTest::newRow("empty: the text's start") << ""
                                                 << "Line one\nline two is long enough"
                                                 << "Line one line two is long";
        // A "#" at the start of a line becomes a bullet in the title, so the expected text is
        // built from UTF-8.
        QTest::newRow("bullets") << ""
                                 << "#Hats\n#Water" << QString::fromUtf8("•Hats •Water");
    }
    void autoTitle()
    {
        QFETCH(QString, subject);
        QFETCH(QString, content);
        QFETCH(QString, theme);
        QCOMPARE(MessageComposer::themeFor(subject, content), theme);
    }

    // ---- the thread list

    // The raw date text is searched with the child's name and the subject; a keyword of
    // blanks shows all.
    void searchThreads_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("shown");
        // Thread 1 is dated 2019-03-05, so the raw text "2019-03" finds it. "Mar" in the next row
        // must not find it: only the subject "March fair" of thread 2 matches, which shows that a
        // month written as a word is not searched.
        QTest::newRow("raw date") << "2019-03" << QList<int>{1};
        QTest::newRow("month word in a subject only") << "Mar" << QList<int>{2};
        QTest::newRow("child name, any case") << "amy" << QList<int>{1};
        // A tab and a line break are neither searched for nor treated as no match; all three
        // threads stay.
        QTest::newRow("tabs and breaks") << "\t\n" << QList<int>{3, 2, 1};
    }
    void searchThreads()
    {
        QFETCH(QString, keyword);
        QFETCH(QList<int>, shown);
        start();
        QJsonObject a = threadObj(1, 21, "2019-03-05 10:00:00", 12, {}, "Trip");
        a.insert("ChildName", "Amy");
        QJsonObject b = threadObj(2, 22, "2019-04-01 10:00:00", 12, {}, "March fair");
        b.insert("ChildName", "Ben");
        // The server sends the threads as 1, 2, 3 and the screen is expected to show 3, 2, 1,
        // newest date first. Thread 3 has no child, so the search also meets a row without a name.
        w->server.on("searchCommunicationList", page({a, b, threadObj(3, 0, "2019-05-01 10:00:00")}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
        QTest::mouseClick(w->list()->searchButton(), Qt::LeftButton);
        QVERIFY(w->screen()->searchBar());
        // Setting the text is enough to filter; the list is compared straight after it, with no
        // key press and no wait.
        w->screen()->searchBar()->txtKeyword->setText(keyword);
        QCOMPARE(w->shownIds(), shown);
    }

    // The class's chosen child filters the list; the whole-class entry does not.
    void childFilter()
    {
        start();
        w->server.on("searchCommunicationList",
                     page({threadObj(1, 21, "2024-05-01 10:00:00"), threadObj(2, 22, "2024-05-02 10:00:00"),
                           threadObj(3, 21, "2024-05-03 10:00:00")}));
        w->server.on("getcommunicationlistupdate", page({}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        // The child is set on the class while the first screen is up, and a new screen is then
        // pushed. The filter is therefore checked as the screen reads it on opening.
        auto amy = std::make_shared<Child>();
        amy->id = 21;
        amy->name = "Amy";
        w->classes().selectedClass->child = amy;
        w->nav->popView();
        // The second opening ends with the update event, not the full list event, because the
        // model still holds the list. Waiting for GET_LIST_COMPLETE here would time out.
        QCOMPARE(w->after([&] { w->nav->pushView(new CommunicationsView); }, {CommunicationEvent::GET_LIST_UPDATE_COMPLETE}),
                 CommunicationEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{3, 1}));
        // The whole-class entry is recognised by its name, MyConstants::CLASS; its id is left at
        // the default. Threads of both children must come back, newest first.
        auto all = std::make_shared<Child>();
        all->name = MyConstants::CLASS;
        w->classes().selectedClass->child = all;
        w->nav->popView();
        QCOMPARE(w->after([&] { w->nav->pushView(new CommunicationsView); }, {CommunicationEvent::GET_LIST_UPDATE_COMPLETE}),
                 CommunicationEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
    }

    // Messages, then Back, while the rows' child pictures are still loading, a few rounds:
    // each row goes with its picture waits, and the record each wait loads for with it.
    void leavingWhilePicturesLoad()
    {
        start();
        QJsonArray list;
        for (int id = 1; id <= 3; ++id) {
            QJsonObject t = threadObj(id, 20 + id, QStringLiteral("2024-05-0%1 10:00:00").arg(id));
            t.insert("ChildImg", w->server.baseUrl() + QStringLiteral("kids/%1.png").arg(20 + id));
            // The server takes the picture's request and never answers, so each wait is certain to
            // be open when the screen is left. A normal answer could arrive first and the test
            // would prove nothing.
            w->server.serveFile(QStringLiteral("kids/%1.png").arg(20 + id), TestResponse::silence());
            list.append(t);
        }
        w->server.on("searchCommunicationList", page(list));
        w->server.on("getcommunicationlistupdate", page({}));
        for (int round = 1; round <= 3; ++round) {
            // The first round loads the full list and later rounds an update, so either event is a
            // good end. The two failure events are awaited as well, so that a failure ends the
            // wait at once and fails the check rather than running into the timeout.
            const QStringList ends{CommunicationEvent::GET_LIST_COMPLETE, CommunicationEvent::GET_LIST_UPDATE_COMPLETE};
            QVERIFY(ends.contains(
                w->after([&] { w->nav->pushView(new CommunicationsView); },
                         ends + QStringList{CommunicationEvent::GET_LIST_FAILED, CommunicationEvent::GET_LIST_UPDATE_FAILED})));
            QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
            // Each round must ask for each picture again, so round 2 waits for two hits on each
            // file. The screen is left only when the requests of this round have reached the
            // server.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    for (int child = 21; child <= 23; ++child)
                        if (w->server.hits(QStringLiteral("kids/%1.png").arg(child)) < round)
                            return false;
                    return true;
                },
                5000));
            // A QPointer turns null when its object is destroyed. The check polls because the
            // screen may be deleted some time after popView() returns.
            QPointer<CommunicationsView> shown = w->screen();
            w->nav->popView();
            QCOMPARE(w->nav->activeView(), w->home);
            QTRY_VERIFY(!shown);
        }
    }

    // Paging asks while rows are below the total, and stops at it.
    void pagingStops()
    {
        start();
        // The first page holds 20 rows while its id text names 25, so five rows are still to be
        // asked for when the list reaches its end.
        w->server.queue("searchCommunicationList", page(threads(100, 20), idText(100, 25)));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        w->server.queue("searchCommunicationList", page(threads(10, 5), idText(100, 25)));
        QCOMPARE(w->after([&] { w->list()->rowList()->scrollToEnd(); }, {CommunicationEvent::GET_LIST_COMPLETE}),
                 CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->list()->rowCount(), 25);
        // The offset is the number of rows already held: 20 after the first page.
        QCOMPARE(w->server.requests("searchCommunicationList").last().field("offset"), QStringLiteral("20"));
        // With 25 rows of 25 the list is at its total. A further scroll to the end must leave its
        // end check switched off and the number of requests at two.
        w->list()->rowList()->scrollToEnd();
        QCoreApplication::processEvents();
        QVERIFY(!w->list()->rowList()->isCheckPropertyChange());
        QCOMPARE(w->server.requests("searchCommunicationList").size(), 2);
    }

    // ---- the thread panel

    // Reply and Edit follow the roster; a roster that cannot be loaded allows them.
    void replyEditByRoster_data()
    {
        QTest::addColumn<int>("childId");
        QTest::addColumn<bool>("rosterLoads");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("child in the roster") << 21 << true << true;
        // Child 99 appears twice on purpose. With the roster loaded the child is known to have
        // left and the button is off; with the roster failing nothing is known and the button
        // stays on.
        QTest::newRow("child left the class") << 99 << true << false;
        QTest::newRow("no child") << 0 << true << false;
        QTest::newRow("roster not loaded") << 99 << false << true;
    }
    void replyEditByRoster()
    {
        QFETCH(int, childId);
        QFETCH(bool, rosterLoads);
        QFETCH(bool, enabled);
        start();
        if (rosterLoads)
            w->roster({rosterChild(21, "Amy"), rosterChild(22, "Ben")});
        else
            w->server.on("getAllChildByClass", TestResponse::failure("down"));
        QJsonObject t = threadObj(4, childId, "2024-05-01 10:00:00", 12, {message(40, childId, "Hello")});
        openHeldThread(t);
        // The roster may arrive after the messages, so the button can change once more after
        // openHeldThread() returns. The check polls until it has the expected state.
        QTRY_COMPARE(w->thread()->replyButton()->isEnabled(), enabled);
        QCOMPARE(w->thread()->items().size(), 1);
        // Either no indicator or a hidden one is fine; the expression is false for both, and the
        // pointer is tested before it is used.
        QCOMPARE(w->screen()->statusSpinner() && w->screen()->statusSpinner()->isVisible(), false);
    }

    // An editable thread without a draft shows the banner and Edit; the teacher's own message
    // is tinted, a parent's is not; parents' text is plain text.
    void threadBannerAndOwnMessages()
    {
        start();
        w->roster({rosterChild(21, "Amy")});
        // Message 40 comes from the child and message 41 from sender 501, who is the signed-in
        // teacher here. The first text has a tag and an ampersand to show how markup from a parent
        // is treated.
        QJsonObject t =
            threadObj(4, 21, "2024-05-01 10:00:00", 12, {message(40, 21, "<b>hi</b> & 3 May 2019"), message(41, 501, "Mine", 0)});
        t.insert("isEdit", 1);
        openHeldThread(t);
        QVERIFY(w->thread()->banner());
        QCOMPARE(w->thread()->banner()->text(), AppConfig::ui(msgkey::ui::Label94));
        // Reply and Edit share one button: an editable thread changes its icon, so the test reads
        // the icon to learn which of the two it offers.
        QCOMPARE(w->thread()->replyButton()->iconName(), QStringLiteral("Edit_up"));
        const auto items = w->thread()->items();
        QCOMPARE(items.size(), 2);
        QVERIFY(!items.at(0)->isOwn());
        QVERIFY(items.at(1)->isOwn());
        // The tag must not reach the label as markup. Were it left in place, a parent's text could
        // change how the message is drawn.
        QVERIFY(!items.at(0)->text()->markup().contains("<b>hi"));
    }

    // A notification's thread while another thread shows: the busy indicator stays up until
    // the named thread's load ends, and the panel then shows that thread.
    void openerWhileAnotherThreadShows()
    {
        start();
        w->roster({rosterChild(21, "Amy"), rosterChild(22, "Ben")});
        const QJsonObject pushed = threadObj(5, 22, "2024-05-02 10:00:00", 12, {message(50, 22, "From a push")});
        openHeldThread(threadObj(4, 21, "2024-05-01 10:00:00", 12, {message(40, 21, "Read first")}));
        // The answer is held back 200 ms so that the time between the request and its answer, when
        // the indicator must be up, can be observed.
        w->server.on("getConversationMessages", TestResponse::ok({{"conversationList", pushed}}).delayed(200));
        // The waiter is made before the thread is opened, so an end that comes early is still
        // counted.
        EndsOnce<CommunicationEvent> ends(w->bus(), {CommunicationEvent::GET_CONVERSATION_COMPLETE},
                                          {CommunicationEvent::GET_CONVERSATION_FAILED});
        MessagesWiring::openThread(w->injector(), *w->nav, 5, 12);
        // The model names the new thread at once, before its messages are there; the indicator
        // covers the time in between.
        QCOMPARE(w->model().communication.id, 5);
        QVERIFY(w->screen()->statusSpinner());
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QTRY_VERIFY(!w->screen()->statusSpinner());
        QTRY_COMPARE(w->thread()->items().size(), 1);
        // Both threads have one message, so the count alone would also fit the old thread. The id
        // 50 instead of 40 proves that the panel has changed over.
        QCOMPARE(w->thread()->items().first()->message().id, 50);
        QCOMPARE(w->server.requests("getConversationMessages").last().field("messageId"), QStringLiteral("5"));
    }

    // A long thread shows every message in order as it scrolls, with blocks for a screenful
    // only: the blocks that leave the screen show the messages that come in.
    void longThreadRecyclesItsBlocks()
    {
        start();
        w->roster({rosterChild(21, "Amy")});
        // Sixty messages with ids from 1000 to 1059: even ids come from the child, odd ones from
        // the teacher. Owner and text can both be computed from the id, which lets each block be
        // checked against the message it shows.
        QJsonArray many;
        for (int i = 0; i < 60; ++i)
            many.append(message(1000 + i, i % 2 ? 501 : 21, QStringLiteral("Message %1").arg(i)));
        openHeldThread(threadObj(4, 21, "2024-05-01 10:00:00", 12, many));
        QVERIFY(!w->thread()->items().isEmpty());
        QCOMPARE(w->thread()->items().first()->message().id, 1000);
        QScrollBar* bar = w->thread()->scroller()->verticalScrollBar();
        QList<int> seen;
        int mostBlocks = 0;
        // The loop ends at the bottom of the scroll bar; the bound of 2000 steps only stops it if
        // the bottom is never reached. The maximum is read again each time, as it may move while
        // blocks are laid out.
        for (int step = 0; step < 2000; ++step) {
            for (MessageItem* item : w->thread()->items()) {
                const int id = item->message().id;
                // Ids are noted in the order in which they first appear, so the comparison after
                // the loop covers both a skipped message and one out of order.
                if (!seen.contains(id))
                    seen << id;
                // A reused block must take over the tint and the text of its new message. The text
                // is matched with the characters around it, so that "Message 1" is not found
                // inside "Message 10".
                QCOMPARE(item->isOwn(), id % 2 == 1);
                QVERIFY(item->text()->markup().contains(QStringLiteral(">Message %1<").arg(id - 1000)));
            }
            // Counting the child widgets includes blocks that are kept but not showing. A panel
            // that hid old blocks and made new ones would grow here, even if its own list stayed
            // short.
            mostBlocks = qMax(mostBlocks, int(w->thread()->findChildren<MessageItem*>().size()));
            // The end is tested after the blocks were read, so the last screenful is checked too.
            if (bar->value() == bar->maximum())
                break;
            bar->setValue(bar->value() + 37);
            QCoreApplication::processEvents();
        }
        QList<int> all;
        for (int i = 0; i < 60; ++i)
            all << 1000 + i;
        QCOMPARE(seen, all);
        QCOMPARE(w->thread()->items().last()->message().id, 1059);
        QVERIFY2(mostBlocks < 30, qPrintable(QString::number(mostBlocks)));
    }

    // A thread without a child shows the class picture, in its row and in the thread panel.
    void classPictureForThreadWithoutChild()
    {
        start();
        // The picture is put straight into the class, so nothing is downloaded. A plain red square
        // can be compared pixel by pixel through toImage().
        QPixmap classPicture(40, 40);
        classPicture.fill(Qt::red);
        w->classes().selectedClass->img = "http://127.0.0.1/class.png";
        w->classes().selectedClass->photo = classPicture;
        w->roster({rosterChild(21, "Amy")});
        openHeldThread(threadObj(5, 0, "2024-05-01 10:00:00", 12, {message(50, 501, "Draft", -1)}));
        QCOMPARE(w->thread()->header()->photo().toImage(), classPicture.toImage());
        w->thread()->parentView()->setSelectedState(MessageStates::LIST_STATE);
        QCoreApplication::processEvents();
        auto* row = w->list()->rowAt(0);
        QVERIFY(row);
        QCOMPARE(row->picture()->photo().toImage(), classPicture.toImage());
        // No child name after the colon.
        QVERIFY2(row->dateLabelWidget()->text().startsWith(AppConfig::ui(msgkey::ui::Label37) + ": ("),
                 qPrintable(row->dateLabelWidget()->text()));
    }

    // A child without a photo shows the placeholder figure, as the class's other lists do, in
    // the thread's row and in the thread panel.
    void placeholderForChildWithoutPhoto()
    {
        start();
        w->roster({rosterChild(21, "Amy")});
        openHeldThread(threadObj(6, 21, "2024-05-01 10:00:00", 12, {message(60, 21, "Hello", -1)}));
        // The test asks only that some picture is there, not which one. It polls, since the figure
        // may be set after the messages have arrived.
        QTRY_VERIFY(!w->thread()->header()->photo().isNull());
        w->thread()->parentView()->setSelectedState(MessageStates::LIST_STATE);
        QCoreApplication::processEvents();
        auto* row = w->list()->rowAt(0);
        QVERIFY(row);
        QTRY_VERIFY(!row->picture()->photo().isNull());
    }

    // ---- templates and the composer

    // The blank choice resumes the unsent new message; a template pick takes the template.
    void blankTemplateResumesDraft()
    {
        start();
        w->server.on("searchCommunicationList", page({}, ""));
        w->server.on("getMessageTemplate", TestResponse::ok(templatesReply()));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        // The id is left at its default, which marks the composition as a new message and not as a
        // reply to a thread. The blank choice looks for just this one.
        Communication kept;
        kept.theme = "Kept subject";
        kept.message.content = "Kept text";
        w->model().putInCacheLists(kept);
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::TEMPLATE_SELECTION_STATE);
        auto* picker = w->screen()->templateSelection()->templateSelection();
        QTRY_COMPARE(picker->rows().size(), 1);
        QTest::mouseClick(picker->blankButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QCOMPARE(w->composer()->contentInput()->text(), QStringLiteral("Kept text"));
        QCOMPARE(w->composer()->header()->title(), QStringLiteral("Kept subject"));

        // The picker is shown a second time with the kept text still in the composer. Picking a
        // template must replace both the text and the subject.
        w->screen()->setSelectedState(MessageStates::TEMPLATE_SELECTION_STATE);
        QTest::mouseClick(picker->rows().first(), Qt::LeftButton);
        // The child mark stays in the text as "[%Child]", the teacher's name is filled in at once,
        // and the CR LF of the reply is a single line feed.
        QCOMPARE(w->composer()->contentInput()->text(), QStringLiteral("Dear parent of [%Child],\nplease bring a hat. Ms Tan"));
        QCOMPARE(w->composer()->header()->title(), QStringLiteral("Trip reminder"));
        // The picker was shown twice but asked the server once: the templates are kept after the
        // first load.
        QCOMPARE(w->server.requests("getMessageTemplate").size(), 1);
    }

    // A template's text is sent as it stands: once children are chosen Send is on without a
    // key typed, and the server gets the template's text. The grid's OK waits for a child.
    void templateSentAsItStands()
    {
        start();
        injector()->singleton<AttachmentModel>();
        // These locals do the sending: the driver works with the bus, the queues and the store,
        // and passes finished message jobs to the hand-off registered for the messages module.
        UploadStore store;
        UploadDriver driver(w->bus(), w->queues(), store);
        // The screen is looked up through a function at the time it is needed, because another
        // screen may be showing when a send ends. The last function stands for a notice to the
        // teacher; it reports itself closed at once, so that nothing waits for a tap.
        MessageSendHandOff handOff(
            w->injector(), [this] { return w->screen(); },
            [](const QString&, const QString&, std::function<void()> closed) { closed(); });
        driver.setHandOff(MyConstants::MOD_MESSAGE, &handOff);
        w->roster({rosterChild(21, "Amy"), rosterChild(22, "Ben")});
        w->server.on("searchCommunicationList", page({}, ""));
        // A template that names no child: its text is sent word for word.
        const QJsonArray trip{QJsonObject{
            {"id", 7}, {"title", "Field trip"}, {"templateType", "1"}, {"content", "We visit the farm on Friday. %T"}}};
        w->server.on(
            "getMessageTemplate",
            TestResponse::ok({{"templates", QJsonArray{QJsonObject{{"id", 1}, {"name", "English"}, {"templateList", trip}}}}}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        auto* picker = w->screen()->templateSelection()->templateSelection();
        QTRY_COMPARE(picker->rows().size(), 1);
        QTest::mouseClick(picker->rows().first(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QVERIFY(!w->composer()->sendButton()->isEnabled());  // nobody to send to yet

        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        auto* grid = w->screen()->childSelection();
        QTRY_COMPARE(grid->grid()->items().size(), 2);
        QVERIFY(!grid->okButton()->isEnabled());
        // One tile is tapped on, off and on again. OK follows the number of chosen children, so it
        // must go off when the last one is taken back.
        QTest::mouseClick(grid->grid()->items().at(0), Qt::LeftButton);
        QVERIFY(grid->okButton()->isEnabled());
        QTest::mouseClick(grid->grid()->items().at(0), Qt::LeftButton);
        QVERIFY(!grid->okButton()->isEnabled());
        QTest::mouseClick(grid->grid()->items().at(0), Qt::LeftButton);
        QTest::mouseClick(grid->grid()->items().at(1), Qt::LeftButton);
        QTest::mouseClick(grid->okButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QVERIFY(w->composer()->header()->subTitle().contains("Amy"));
        QVERIFY(w->composer()->header()->subTitle().contains("Ben"));
        QVERIFY(w->composer()->sendButton()->isEnabled());

        // The server answers with one thread per child, as a message to two children becomes two
        // conversations.
        w->server.on("sendMessage",
                     TestResponse::ok({{"conversationList",
                                        QJsonArray{threadObj(61, 21, "2024-05-09 10:00:00", 12, {message(610, 501, "x")}),
                                                   threadObj(62, 22, "2024-05-09 10:00:00", 12, {message(620, 501, "x")})}}}));
        QCOMPARE(w->after([&] { QTest::mouseClick(w->composer()->sendButton(), Qt::LeftButton); },
                          {CommunicationEvent::SEND_MESSAGE_COMPLETE}),
                 CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QCOMPARE(w->server.requests("sendMessage").size(), 1);
        // Only the teacher's mark is replaced; the rest is the template's own text. The subject
        // comes from the template's title.
        QCOMPARE(w->server.requests("sendMessage").last().field("message"),
                 QStringLiteral("We visit the farm on Friday. Ms Tan"));
        QCOMPARE(w->server.requests("sendMessage").last().field("subject"), QStringLiteral("Field trip"));
    }

    // A template list that does not load says why in the picker, the busy indicator comes
    // down, and the blank choice still opens the composer.
    void templatesNotLoaded_data()
    {
        // The "shown" column holds either the server's own words or the name of a text key. The
        // last two rows are successful answers with unusable content: one has no template list,
        // the other a template without its text.
        QTest::addColumn<TestResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server reason") << TestResponse::failure("Templates are off today") << "Templates are off today";
        QTest::newRow("no templates list") << TestResponse::ok({{"other", 1}}) << msgkey::sys::Text11.toString();
        QTest::newRow("template without content")
            << TestResponse::ok(
                   {{"templates",
                     QJsonArray{QJsonObject{
                         {"id", 1}, {"name", "English"}, {"templateList", QJsonArray{QJsonObject{{"id", 5}, {"title", "T"}}}}}}}})
            << msgkey::sys::Text11.toString();
    }
    void templatesNotLoaded()
    {
        QFETCH(TestResponse, answer);
        QFETCH(QString, shown);
        start();
        w->server.on("searchCommunicationList", page({}, ""));
        w->server.on("getMessageTemplate", answer);
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        auto* picker = w->screen()->templateSelection()->templateSelection();
        // A key's name is turned into its text here, in the language in use while the test runs; a
        // reason from the server is compared as it is.
        const QString text = shown == msgkey::sys::Text11.name() ? AppConfig::sys(msgkey::sys::Text11) : shown;
        QTRY_COMPARE(picker->message()->text(), text);
        QVERIFY(!picker->message()->isHidden());
        QCOMPARE(picker->rows().size(), 0);
        QCOMPARE(w->screen()->statusSpinner() && w->screen()->statusSpinner()->isVisible(), false);
        QTest::mouseClick(picker->blankButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
    }

    // Back from a changed reply keeps it, also while a message job runs; the next Reply shows
    // it again.
    void backKeepsAReply_data()
    {
        QTest::addColumn<bool>("jobRunning");
        QTest::newRow("no job") << false;
        QTest::newRow("a job running") << true;
    }
    void backKeepsAReply()
    {
        QFETCH(bool, jobRunning);
        start();
        // The queue is marked busy before the thread is opened, so the reply is written and left
        // while a message job seems to run.
        if (jobRunning)
            w->queues().setBusy(MyConstants::MOD_MESSAGE, true);
        w->roster({rosterChild(21, "Amy")});
        openHeldThread(threadObj(4, 21, "2024-05-01 10:00:00", 12, {message(40, 21, "Hello")}));
        QTest::mouseClick(w->thread()->replyButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        w->composer()->contentInput()->setText("My answer");
        // The check is run by hand, so the buttons reflect the new text at once and the test does
        // not depend on when the composer would check.
        w->composer()->runCheck();
        QVERIFY(w->composer()->sendButton()->isEnabled());
        QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::CONVERSATION_STATE);
        QCOMPARE(w->model().cacheLists.size(), 1);
        // A kept reply is stored under its thread's id, which is how the next Reply on thread 4
        // finds it again.
        QCOMPARE(w->model().cachedFor(4)->message.content, QStringLiteral("My answer"));
        QTest::mouseClick(w->thread()->replyButton(), Qt::LeftButton);
        QCOMPARE(w->composer()->contentInput()->text(), QStringLiteral("My answer"));
        // While a job runs, the reply is also noted in keptWhileSending; without one it must not
        // be.
        QCOMPARE(w->model().keptWhileSending.items.contains(4), jobRunning);
    }

    // The recipient choice: taps add and remove; Back puts the recipients back as they were;
    // OK takes the taps.
    void recipientChoiceWithCancel()
    {
        start();
        w->roster({rosterChild(21, "Amy"), rosterChild(22, "Ben"), rosterChild(23, "Cat")});
        w->server.on("searchCommunicationList", page({}, ""));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        auto amy = std::make_shared<Child>();
        amy->id = 21;
        amy->name = "Amy";
        // One child is chosen beforehand, so that Back has a state to return to that is neither
        // empty nor the full roster.
        w->model().selectedChildRecipients = ChildList{amy};
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QVERIFY(w->composer()->header()->switchButton());
        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::CHILD_SELECTION_STATE);
        auto* grid = w->screen()->childSelection();
        QTRY_COMPARE(grid->grid()->items().size(), 3);
        QCOMPARE(grid->grid()->items().at(0)->isSelected(), 1);
        QTest::mouseClick(grid->grid()->items().at(1), Qt::LeftButton);
        // A tap changes the model's recipients at once, before OK. Back therefore cannot just
        // leave the grid: it has to restore the list as it was on entry, which the size of 1 below
        // checks.
        QCOMPARE(w->model().selectedChildRecipients->size(), 2);
        QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QCOMPARE(w->model().selectedChildRecipients->size(), 1);
        QCOMPARE(w->model().selectedChildRecipients->first()->id, 21);

        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        QTRY_COMPARE(grid->grid()->items().size(), 3);
        // The grid starts again from Amy alone, so adding the third tile gives Amy and Cat. Ben,
        // who was tapped before Back, must not return.
        QTest::mouseClick(grid->grid()->items().at(2), Qt::LeftButton);
        QTest::mouseClick(grid->okButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QCOMPARE(w->composer()->recipients()->size(), 2);
        QVERIFY(w->composer()->header()->subTitle().contains("Amy, Cat"));
    }

    // A roster that does not load ends the grid's wait with the reason in a popup and the busy
    // indicator down; the grid stays empty and Back still returns to the composer.
    void recipientRosterNotLoaded()
    {
        start();
        w->server.on("searchCommunicationList", page({}, ""));
        w->server.on("getAllChildByClass", TestResponse::failure("Roster closed"));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        QStringList shown;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&shown](const MessagePopUpEvent& e) { shown << e.data.toString(); });
        // An empty list is set on purpose; it differs from no value at all, which is what the
        // model holds after a finished send.
        w->model().selectedChildRecipients = ChildList();
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::CHILD_SELECTION_STATE);
        // The whole list is compared, so the reason must appear once: a second popup by then would
        // fail as much as a missing one.
        QTRY_COMPARE(shown, QStringList{"Roster closed"});
        QCOMPARE(w->screen()->statusSpinner() && w->screen()->statusSpinner()->isVisible(), false);
        QCOMPARE(w->screen()->childSelection()->grid()->items().size(), 0);
        QTest::mouseClick(w->screen()->backButton(), Qt::LeftButton);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
    }

    // The header's form: the subject input and the switch-recipient button for a new thread
    // and for an edit of a thread of at most one message; the subject as a label otherwise.
    void composerHeaderForm_data()
    {
        QTest::addColumn<int>("threadId");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<bool>("withInput");
        // The input shows for a new thread and for an edit of a thread with one message. A second
        // message turns the same edit into the label form, and a reply has the label even with a
        // single message.
        QTest::newRow("new thread") << 0 << 0 << false << true;
        QTest::newRow("edit of a lone draft") << 4 << 1 << true << true;
        QTest::newRow("edit in a longer thread") << 4 << 2 << true << false;
        QTest::newRow("reply") << 4 << 1 << false << false;
    }
    void composerHeaderForm()
    {
        QFETCH(int, threadId);
        QFETCH(int, messages);
        QFETCH(bool, editMode);
        QFETCH(bool, withInput);
        start();
        w->server.on("searchCommunicationList", page({}, ""));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        Communication t;
        t.id = threadId;
        t.childId = threadId ? 21 : 0;
        t.theme = "Trip";
        if (threadId) {
            QList<Message> held;
            for (int i = 0; i < messages; ++i)
                held.append(Message::parse(message(40 + i, 501, "Draft", i == messages - 1 ? -1 : 1)));
            t.messages = held;
        }
        w->model().openAs(t);
        w->model().isEditMode = editMode;
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QCOMPARE(w->composer()->header()->hasInput(), withInput);
        QCOMPARE(w->composer()->header()->switchButton() != nullptr, withInput);
        // The new thread is given the theme "Trip" as well, yet its header is expected to show the
        // default title; the threads with an id show their theme.
        QCOMPARE(w->composer()->header()->title(), threadId ? QStringLiteral("Trip") : MessageHeader::defaultTitleText());
    }

    // Delete in a new composition forgets every kept composition; the delete of a thread's
    // only message drops the thread from the list.
    void deleteFlows()
    {
        start();
        w->server.on("searchCommunicationList",
                     page({threadObj(4, 21, "2024-05-01 10:00:00"), threadObj(5, 22, "2024-05-02 10:00:00")}));
        w->server.on("getcommunicationlistupdate", page({}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        Communication kept;
        kept.id = 4;
        kept.message.content = "kept";
        // Two compositions are kept: the reply under thread 4 and the new message under 0. Delete
        // in the new composition takes away the entry under 0, which leaves one.
        w->model().putInCacheLists(kept);
        w->model().putInCacheLists(Communication());
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QTest::mouseClick(w->composer()->deleteButton(), Qt::LeftButton);
        // The new composition goes; the reply kept for thread 4 stays.
        QCOMPARE(w->model().cacheLists.size(), 1);
        QVERIFY(!w->model().cacheLists.contains(0));
        QCOMPARE(w->model().cachedFor(4)->message.content, QStringLiteral("kept"));
        QCOMPARE(w->screen()->selectedState(), MessageStates::LIST_STATE);

        // The thread is opened for editing with exactly one message, and the index points at it.
        // Deleting that message empties the thread, so the thread itself has to go from both the
        // held and the shown list.
        Communication open = w->model().list.items.at(w->model().getCommIndex(4));
        open.messages = QList<Message>{Message::parse(message(40, 501, "Only", 0))};
        w->model().openAs(open);
        w->model().isEditMode = true;
        w->model().currentMessageIndex = 0;
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        w->server.on("deleteConversationMessage", TestResponse::ok({}));
        QVERIFY(w->composer()->deleteButton()->isEnabled());
        QCOMPARE(w->after([&] { QTest::mouseClick(w->composer()->deleteButton(), Qt::LeftButton); },
                          {CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE}),
                 CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE);
        QCOMPARE(w->heldIds(), QList<int>{5});
        QCOMPARE(w->shownIds(), QList<int>{5});
        QCOMPARE(w->screen()->selectedState(), MessageStates::LIST_STATE);
    }

    // Deleting a stored attachment leaves a video of the same composition on its way, so
    // sending is not held back by a row that would never finish.
    void deletingAStoredAttachmentLeavesAVideoProcessing()
    {
        AttachmentContainer* list = openNewComposition();
        QVERIFY(list);
        // The stored file becomes row 0 and the video, added after it, row 1. The order matters,
        // as the rows are picked by index.
        list->addExistingAttachments(
            {Attachment::fromServer({{"id", 5}, {"url", "http://127.0.0.1:1/media/D1/plan.pdf"}, {"fileType", "PDF"}})}, true);
        QVERIFY(list->addAttachmentToList(attachmenttest::deviceFile("trip.mov", "video bytes"), "message", "D1"));
        AttachmentItem* video = list->rows().at(1);
        QVERIFY(video->isProcessing());
        w->server.on("deleteCommunicationAttachment", TestResponse::ok({}));
        QTest::mouseClick(list->rows().at(0)->deleteButton(), Qt::LeftButton);
        // The row goes at once, without waiting for the server's answer.
        QCOMPARE(list->count(), 1);
        QVERIFY(video->isProcessing());
        // The row must still have its pipeline, and that must not be cancelled. A cancelled one
        // would leave the row processing for good, and the composer would hold back Send with it.
        QVERIFY(video->pipeline() && !video->pipeline()->cancelled());
        QVERIFY(list->checkProcessingAndErrorAttachments());
    }

    // Two deletions on their way and the first refused: that row comes back at its place and
    // the other stays gone (in whichever order the answers come).
    void aRefusedDeletionBringsBackItsOwnRow()
    {
        AttachmentContainer* list = openNewComposition();
        QVERIFY(list);
        QList<Attachment> stored;
        for (int id : {4, 5, 6, 7})
            stored << Attachment::fromServer(
                {{"id", id}, {"url", QStringLiteral("http://127.0.0.1:1/media/D1/f%1.pdf").arg(id)}, {"fileType", "PDF"}});
        list->addExistingAttachments(stored, true);
        const auto rowIdsOf = [](const AttachmentContainer& c) {
            QList<int> ids;
            for (const AttachmentItem* r : c.rows())
                ids << r->attachment().id;
            return ids;
        };
        QStringList heard;
        QObject ctx;
        // Both outcomes are written to one list, so that the test can wait for two answers of any
        // kind and then compare them.
        w->bus().listen<AttachmentEvent>(
            AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_DONE, &ctx,
            [&](const AttachmentEvent& e) { heard << QStringLiteral("done %1").arg(e.attachment ? e.attachment->id : 0); });
        w->bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_COMMUNICATION_ATTACHMENT_FAILED, &ctx,
                                         [&](const AttachmentEvent&) { heard << QStringLiteral("refused"); });
        // The deletion's command is the messages module's own (no mapping here).
        w->server.on("deleteCommunicationAttachment", [](const HttpRequest& r) {
            return r.field("mediaId") == QLatin1String("5") ? TestResponse::failure("in use") : TestResponse::ok({});
        });
        // The same index is tapped twice: when file 5 goes, file 6 moves up to index 1. Both rows
        // are gone before either answer is in.
        QTest::mouseClick(list->rows().at(1)->deleteButton(), Qt::LeftButton);  // 5
        QTest::mouseClick(list->rows().at(1)->deleteButton(), Qt::LeftButton);  // 6
        QCOMPARE(rowIdsOf(*list), (QList<int>{4, 7}));
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 20000);
        // The answers may come in either order, so the notes are sorted before they are compared.
        heard.sort();
        QCOMPARE(heard, (QStringList{"done 6", "refused"}));
        // File 5 returns between 4 and 7, not at the end. Its old neighbour 6 is gone by then, so
        // its place has to be found among the rows that are left.
        QCOMPARE(rowIdsOf(*list), (QList<int>{4, 5, 7}));
        QCOMPARE(list->notice(), AppConfig::sys(msgkey::sys::Text27));
    }

    // The refresh of a class switch, state by state.
    void refreshPerState_data()
    {
        // "asked" names the endpoint that the refresh must call; it is empty for the composer,
        // where no request is checked.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("list") << int(MessageStates::LIST_STATE) << "searchCommunicationList" << int(MessageStates::LIST_STATE);
        QTest::newRow("child grid") << int(MessageStates::CHILD_SELECTION_STATE) << "getAllChildByClass"
                                    << int(MessageStates::CHILD_SELECTION_STATE);
        QTest::newRow("new message") << int(MessageStates::MESSAGE_STATE) << "" << int(MessageStates::MESSAGE_STATE);
    }
    void refreshPerState()
    {
        QFETCH(int, state);
        QFETCH(QString, asked);
        QFETCH(int, stateAfter);
        start();
        w->roster({rosterChild(71, "Dan")});
        w->server.on("searchCommunicationList", page({}, ""));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        Communication written;
        written.childId = 21;
        w->model().openAs(written);
        w->screen()->setSelectedState(state);
        QCoreApplication::processEvents();
        // Requests made while opening are dropped, so what is found later belongs to the refresh.
        w->server.clearRequests();
        // The steps of a class switch in order: the model is emptied, the class changes, and then
        // the refresh is announced. The refresh reads the current class, so announcing it earlier
        // would ask for the old one.
        w->model().clean();
        w->classes().changeCurrentClass(7);
        w->bus().dispatch(DataEvent(DataEvent::REFRESH, true));
        if (!asked.isEmpty())
            QTRY_VERIFY(!w->server.requests(asked).isEmpty());
        QCOMPARE(w->screen()->selectedState(), stateAfter);
        if (asked == "searchCommunicationList") {
            // The list starts again from the first page of class 7; an offset left over from the
            // old class would skip threads.
            QCOMPARE(w->server.requests(asked).first().field("classId"), QStringLiteral("7"));
            QCOMPARE(w->server.requests(asked).first().field("offset"), QStringLiteral("0"));
        }
        // The message was addressed to child 21 of the old class. The child must be dropped, the
        // subtitle must end after its colon with no name, and Send must be off until someone is
        // chosen.
        if (state == MessageStates::MESSAGE_STATE) {
            QCOMPARE(w->model().communication.childId, 0);
            QVERIFY(w->composer()->header()->subTitle().endsWith(": "));
            QVERIFY(!w->composer()->sendButton()->isEnabled());
        }
    }

    // ---- end to end

    // A new message with a photo to three children: the photo is uploaded and registered, the
    // server gets the exact child-id list and fields, and the three threads head the list.
    void newMessageWithPhotoToThreeChildren()
    {
        start();
        injector()->singleton<AttachmentModel>();
        // Provides the server's side of an upload under the given media address, which the
        // attachment check near the end looks for.
        TestUploads uploads(w->server, "http://127.0.0.1/media/DC1/");
        // Maps the upload event to its command. Without the mapping nothing would run when the
        // event asks for an upload.
        w->context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        // The pause between retries is a static setting, set to zero so that a retry costs no time
        // and put back at the end for the tests that follow.
        BackgroundProcess::setRetryPauseMs(0);
        UploadStore store;
        UploadDriver driver(w->bus(), w->queues(), store);
        MessageSendHandOff handOff(
            w->injector(), [this] { return w->screen(); },
            [](const QString&, const QString&, std::function<void()> closed) { closed(); });
        driver.setHandOff(MyConstants::MOD_MESSAGE, &handOff);

        w->roster({rosterChild(21, "Amy"), rosterChild(22, "Ben"), rosterChild(23, "Cat")});
        w->server.on("searchCommunicationList", page({threadObj(1, 24, "2024-05-01 10:00:00")}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        w->server.on("getMessageTemplate", TestResponse::ok(templatesReply()));
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        QTest::mouseClick(w->screen()->templateSelection()->templateSelection()->blankButton(), Qt::LeftButton);
        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        auto* grid = w->screen()->childSelection();
        QTRY_COMPARE(grid->grid()->items().size(), 3);
        for (ChildItem* tile : grid->grid()->items())
            QTest::mouseClick(tile, Qt::LeftButton);
        QTest::mouseClick(grid->okButton(), Qt::LeftButton);
        QCOMPARE(w->composer()->recipients()->size(), 3);
        w->composer()->contentInput()->setText("Photos of our trip");
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("trip.jpg", "jpeg bytes")));
        w->composer()->runCheck();
        QVERIFY(w->composer()->sendButton()->isEnabled());

        // The reply has threads 61, 62 and 63 for children 21, 22 and 23, all with the same date.
        QJsonArray sent;
        for (int i = 0; i < 3; ++i)
            sent.append(threadObj(61 + i, 21 + i, "2024-05-09 10:00:00", 12, {message(610 + i, 501, "Photos of our trip")}));
        w->server.on("sendMessage", TestResponse::ok({{"conversationList", sent}}));
        QCOMPARE(w->after([&] { QTest::mouseClick(w->composer()->sendButton(), Qt::LeftButton); },
                          {CommunicationEvent::SEND_MESSAGE_COMPLETE}),
                 CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QCoreApplication::processEvents();

        QCOMPARE(w->server.requests("uploadProcess").size(), 1);
        QCOMPARE(w->server.requests("uploadAttachment").last().field("category"), QStringLiteral("6"));
        const auto req = w->server.requests("sendMessage").last();
        // The field is compared as exact text: an array of objects in the order the tiles were
        // tapped.
        QCOMPARE(req.field("childId"), QStringLiteral(R"([{"childId":21},{"childId":22},{"childId":23}])"));
        QCOMPARE(req.field("messageId"), QStringLiteral("0"));
        QCOMPARE(req.field("message"), QStringLiteral("Photos of our trip"));
        // No subject was typed, so it is taken from the text, which is short enough to be used
        // whole.
        QCOMPARE(req.field("subject"), QStringLiteral("Photos of our trip"));
        QCOMPARE(req.field("isDraft"), QStringLiteral("0"));
        QCOMPARE(req.field("classId"), QStringLiteral("12"));
        const QJsonArray files = QJsonDocument::fromJson(req.field("attachment").toUtf8()).array();
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().toObject().value("mediaId").toInt() > 0);
        QVERIFY(files.first().toObject().value("url").toString().startsWith("http://127.0.0.1/media/DC1/"));
        QCOMPARE(files.first().toObject().value("category").toString(), QStringLiteral("6"));
        QCOMPARE(w->screen()->selectedState(), MessageStates::LIST_STATE);
        // The dates are equal, so the order 63, 62, 61 shows that the highest id comes first. The
        // older thread 1 follows behind.
        QCOMPARE(w->shownIds().mid(0, 3), (QList<int>{63, 62, 61}));
        QCOMPARE(w->model().communication.id, 63);
        // The recipients are cleared to no value, so the next new message does not start with the
        // children of this one.
        QVERIFY(w->model().selectedChildRecipients == std::nullopt);
        QVERIFY(!w->queues().busy(MyConstants::MOD_MESSAGE));
        BackgroundProcess::setRetryPauseMs(-1);
    }

    // Send tapped again while a reply's send is under way (a slow server) sends nothing more:
    // one upload of its picture, one sendMessage.
    void replySentOnceWhenTappedTwice()
    {
        start();
        injector()->singleton<AttachmentModel>();
        TestUploads uploads(w->server, "http://127.0.0.1/media/DC1/");
        w->context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        BackgroundProcess::setRetryPauseMs(0);
        UploadStore store;
        UploadDriver driver(w->bus(), w->queues(), store);
        MessageSendHandOff handOff(
            w->injector(), [this] { return w->screen(); },
            [](const QString&, const QString&, std::function<void()> closed) { closed(); });
        driver.setHandOff(MyConstants::MOD_MESSAGE, &handOff);
        w->roster({rosterChild(21, "Amy")});
        openHeldThread(threadObj(4, 21, "2024-05-01 10:00:00", 12, {message(40, 21, "Hello")}));
        QTest::mouseClick(w->thread()->replyButton(), Qt::LeftButton);
        w->composer()->contentInput()->setText("See you at nine");
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("nine.jpg", "jpeg bytes")));
        w->composer()->runCheck();
        QVERIFY(w->composer()->sendButton()->isEnabled());
        const QJsonArray sent{
            threadObj(4, 21, "2024-05-09 10:00:00", 12, {message(40, 21, "Hello"), message(41, 501, "See you at nine")})};
        // The delay of 800 ms keeps the send open long enough for the second tap to fall inside
        // it.
        w->server.on("sendMessage", TestResponse::ok({{"conversationList", sent}}).delayed(800));
        EndsOnce<CommunicationEvent> ended(w->bus(), {CommunicationEvent::SEND_MESSAGE_COMPLETE},
                                           {CommunicationEvent::SEND_MESSAGE_FAILED});
        QTest::mouseClick(w->composer()->sendButton(), Qt::LeftButton);
        // The request has reached the server, so the upload is done and the send itself is
        // running. The composer must still be showing, or the second tap would hit nothing.
        QTRY_COMPARE(w->server.requests("sendMessage").size(), 1);
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        QTest::mouseClick(w->composer()->sendButton(), Qt::LeftButton);
        QVERIFY2(ended.wait(20000), qPrintable(ended.why()));
        QTRY_VERIFY(!w->queues().busy(MyConstants::MOD_MESSAGE));
        // A second send would start only after the first has ended, so an idle queue is not proof
        // enough. The short wait gives it time to show up before the requests are counted.
        QTest::qWait(300);
        QCOMPARE(w->server.requests("sendMessage").size(), 1);
        QCOMPARE(w->server.requests("uploadProcess").size(), 1);
        BackgroundProcess::setRetryPauseMs(-1);
    }

    // A send that ends after a class switch leaves the new class's screen as it is: its child,
    // its kept draft, its state and its list; the sent thread stays out of its model.
    void aSendEndingAfterAClassSwitchLeavesTheNewClassAlone_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("vetting");
        QTest::newRow("sent") << MyConstants::SEND << false;
        QTest::newRow("sent, waits for vetting") << MyConstants::SEND << true;
        QTest::newRow("draft saved") << MyConstants::DRAFT << false;
    }
    void aSendEndingAfterAClassSwitchLeavesTheNewClassAlone()
    {
        QFETCH(QString, mode);
        QFETCH(bool, vetting);
        start();
        w->server.on("searchCommunicationList", page({threadObj(1, 24, "2024-05-01 10:00:00")}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        int informed = 0;
        // The hand-off is called directly, without a driver or an upload, so the test decides
        // exactly when the class changes. The last function counts the notices to the teacher.
        MessageSendHandOff handOff(
            w->injector(), [this] { return w->screen(); },
            [&informed](const QString&, const QString&, std::function<void()> closed) {
                ++informed;
                closed();
            });
        const QJsonArray sent{threadObj(61, 21, "2024-05-09 10:00:00", 12, {message(610, 501, "Hi")})};
        // The answer comes after 150 ms, so the class switch below is over before the send ends.
        w->server.on("sendMessage", TestResponse::ok({{"conversationList", sent}, {"isVetting", vetting ? 1 : 0}}).delayed(150));
        // The job is built by hand with what the save reads: the thread as data, the mode, and the
        // class it was written in. The class travels with the job because the current class is a
        // different one by the time the answer arrives.
        auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
        Communication thread;
        thread.message.content = QStringLiteral("Hi");
        job->data = QVariant::fromValue(thread);
        job->vars = {{QStringLiteral("mode"), mode}};
        job->otherParams.selectedClassId = 12;
        job->otherParams.extra = {{QStringLiteral("classId"), 12}, {QStringLiteral("noOfRecepients"), 1}};
        // An optional tells a save that has not ended yet from one that ended in failure.
        std::optional<bool> ok;
        handOff.save(job, [&ok](bool success, const QString&) { ok = success; });

        // Class 7 now, with a child chosen and a new message being written.
        w->model().clean();
        w->classes().changeCurrentClass(7);
        auto dan = std::make_shared<Child>();
        dan->id = 71;
        w->classes().selectedClass->child = dan;
        Communication kept;
        kept.message.content = QStringLiteral("for class 7");
        w->model().draftMessage = kept;
        w->model().close();
        w->screen()->setSelectedState(MessageStates::MESSAGE_STATE);
        QCoreApplication::processEvents();

        QTRY_VERIFY(ok.has_value());
        QVERIFY(*ok);
        QCOMPARE(informed, vetting ? 1 : 0);  // the teacher still learns the message waits
        QCOMPARE(w->screen()->selectedState(), MessageStates::MESSAGE_STATE);
        // Shared pointers are compared by address, so the same child object must still be chosen,
        // not an equal one put in its place.
        QCOMPARE(w->classes().selectedClass->child, dan);
        QVERIFY(w->model().draftMessage);
        // Thread 61 belongs to class 12; in the list of class 7 it would be a stranger.
        QVERIFY(!w->model().list.find(61));
        QVERIFY(!w->model().isEditMode);
        QCOMPARE(w->model().communication.id, 0);
    }

    // A picture turned in the viewer reaches the shown composer's list: what it sends carries
    // the new rotation.
    void aTurnedPictureReachesTheComposer()
    {
        start();
        injector()->singleton<AttachmentModel>();
        w->server.on("searchCommunicationList", page({threadObj(1, 24, "2024-05-01 10:00:00")}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        w->server.on("getMessageTemplate", TestResponse::ok(templatesReply()));
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        QTest::mouseClick(w->screen()->templateSelection()->templateSelection()->blankButton(), Qt::LeftButton);
        QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile("turn.jpg", "jpeg bytes")));
        AttachmentContainer* list = w->composer()->attachmentsContainer();
        // The changed attachment is a copy, so the row has the new rotation only if the reload
        // call brings it there.
        Attachment turned = list->rows().first()->attachment();
        turned.rotation = 90;
        AttachmentReceiver* screen = w->screen();
        // The call goes through the receiver interface and names the picture by its address. The
        // row must be replaced in place: still one attachment, the same file, rotation 90.
        screen->reloadAttachmentLists(turned, turned.url);
        QCOMPARE(list->attachments().size(), 1);
        QCOMPARE(list->attachments().first().rotation, 90);
        QCOMPARE(list->attachments().first().file, turned.file);
    }

    // The composer's limit leaves out files whose processing failed: nine files of which one
    // failed take a further one; nine sound files refuse it with the limit's popup.
    void theLimitLeavesOutFailedFiles_data()
    {
        QTest::addColumn<bool>("oneFailed");
        QTest::newRow("nine, one failed") << true;
        QTest::newRow("nine sound") << false;
    }
    void theLimitLeavesOutFailedFiles()
    {
        QFETCH(bool, oneFailed);
        start();
        injector()->singleton<AttachmentModel>();
        w->server.on("searchCommunicationList", page({threadObj(1, 24, "2024-05-01 10:00:00")}));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        w->server.on("getMessageTemplate", TestResponse::ok(templatesReply()));
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        QTest::mouseClick(w->screen()->templateSelection()->templateSelection()->blankButton(), Qt::LeftButton);
        AttachmentContainer* list = w->composer()->attachmentsContainer();
        // Eight sound files go in first and the ninth depends on the row, so that both rows stand
        // at nine entries when the attach button is tapped.
        for (int i = 1; i <= 8; ++i)
            QVERIFY(w->composer()->addAttachmentToList(attachmenttest::deviceFile(QStringLiteral("note%1.pdf").arg(i), "pdf")));
        // An unreadable video gives up at its first upload.
        QVERIFY(w->composer()->addAttachmentToList(oneFailed ? attachmenttest::deviceFile("broken.mp4", "")
                                                             : attachmenttest::deviceFile("note9.pdf", "pdf")));
        QCOMPARE(list->count(), 9);
        // The failure comes a little after the file is added. Tapping earlier would still count
        // the file as good.
        if (oneFailed)
            QVERIFY(QTest::qWaitFor([&] { return list->rows().last()->errorAttachment(); }, 5000));
        QObject ctx;
        // The tap has one of two results: a request to pick a file, or the popup of the limit.
        // Both are counted, so that a run doing both or neither fails.
        int asked = 0;
        QStringList popups;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, &ctx, [&](const AttachmentEvent&) { ++asked; });
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        QTest::mouseClick(w->composer()->header()->attachButton(), Qt::LeftButton);
        QCOMPARE(asked, oneFailed ? 1 : 0);
        QCOMPARE(popups.size(), oneFailed ? 0 : 1);
    }

    // ---- pictures

    void pictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void pictures()
    {
        QFETCH(QString, language);
        start();
        // The language is changed after start(), while the wiring exists, and a change that does
        // not finish fails the test before a picture is taken in the wrong language.
        QVERIFY(setLanguage(language));
        const QString tag = language == AppConfig::CHINESE_LANGUAGE ? "zh" : "en";
        w->roster(
            {rosterChild(21, "Amy Tan"), rosterChild(22, "Ben Lim"), rosterChild(23, "Cat Ng"), rosterChild(24, "Dev Raj")});
        // The three rows differ on purpose, so that one picture shows several forms: a plain
        // thread, one whose last sender is the teacher, and an editable one without a child.
        QJsonObject one = threadObj(1, 21, "2024-05-03 09:15:00", 12, {}, "Tom's lunch box");
        one.insert("ChildName", "Amy Tan");
        QJsonObject two = threadObj(2, 22, "2024-05-02 16:40:00", 12, {}, "Field trip consent");
        two.insert("ChildName", "Ben Lim");
        two.insert("LastSenderId", 501);
        QJsonObject three = threadObj(3, 0, "2024-05-01 08:00:00", 12, {}, "Draft for the class");
        three.insert("isEdit", 1);
        w->server.on("searchCommunicationList", page({one, two, three}));
        w->server.on("getcommunicationlistupdate", page({}));
        w->server.on("getMessageTemplate", TestResponse::ok(templatesReply()));
        QCOMPARE(w->open(), CommunicationEvent::GET_LIST_COMPLETE);
        // The pictures are for looking at: the test checks that shoot() succeeds and compares no
        // image with a stored one.
        QVERIFY(w->shoot("messages-list-" + tag + ".png"));

        QJsonObject full = one;
        // The opened thread is the first row again, now with its messages, so the thread picture
        // matches the list picture.
        full.insert("Content", QJsonArray{message(10, 21, "Good morning, Amy forgot her lunch box. Can you check?", 1,
                                                  "2024-05-03 08:50:00"),
                                          message(11, 501, "Found it, it is in the classroom.", 1, "2024-05-03 09:15:00")});
        w->server.on("getConversationMessages", TestResponse::ok({{"conversationList", full}}));
        QCOMPARE(w->after([&] { w->tapRow(0); }, {CommunicationEvent::GET_CONVERSATION_COMPLETE}),
                 CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QTRY_VERIFY(w->thread()->communication().messages);
        QVERIFY(w->shoot("messages-thread-" + tag + ".png"));

        w->screen()->setSelectedState(MessageStates::LIST_STATE);
        QTest::mouseClick(w->list()->newButton(), Qt::LeftButton);
        QTRY_COMPARE(w->screen()->templateSelection()->templateSelection()->rows().size(), 1);
        QVERIFY(w->shoot("messages-templates-" + tag + ".png"));
        // A template is picked rather than the blank choice, so that the composer picture at the
        // end has a text, a subject and the two children chosen next.
        QTest::mouseClick(w->screen()->templateSelection()->templateSelection()->rows().first(), Qt::LeftButton);
        QTest::mouseClick(w->composer()->header()->switchButton(), Qt::LeftButton);
        QTRY_COMPARE(w->screen()->childSelection()->grid()->items().size(), 4);
        QTest::mouseClick(w->screen()->childSelection()->grid()->items().at(0), Qt::LeftButton);
        QTest::mouseClick(w->screen()->childSelection()->grid()->items().at(2), Qt::LeftButton);
        QVERIFY(w->shoot("messages-children-" + tag + ".png"));
        QTest::mouseClick(w->screen()->childSelection()->okButton(), Qt::LeftButton);
        QVERIFY(w->shoot("messages-composer-" + tag + ".png"));
    }

private:
    // A short form for the wiring's injector. The pointer belongs to the wiring, so it holds from
    // start() until cleanup().
    Injector* injector() { return &w->injector(); }
};

// Supplies the program's entry point. The include after it is needed because the class with
// Q_OBJECT is declared in a source file, so its generated code has to be compiled here, where the
// class is known.
LINTRA_TEST_MAIN(TestMessageScreens)
#include "TestMessageScreens.moc"
