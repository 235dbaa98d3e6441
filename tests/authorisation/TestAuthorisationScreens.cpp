/*
 * Drives the authorised-persons screens by taps inside a real navigator, with the loopback server
 * answering the requests behind them. A tap on a child's tile changes the screen's state, the
 * mediators turn that into a request event, the mapped command fills the model, and the rows are
 * built from it. A test first sets the server's answers, then calls open() to build the class and
 * the view, and usually pick() to go from the child selection to the list. The view belongs to the
 * navigator and uses the wiring, so teardown takes the navigator down first.
 */
#include "account/ScreenTestSupport.h"
#include "core/config/MessageKeys.h"
#include "authorisation/AuthorisationEvent.h"
#include "authorisation/AuthorisationMediators.h"
#include "authorisation/AuthorisationModel.h"
#include "authorisation/AuthorisationView.h"
#include "authorisation/GetAuthorisationList.h"
#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "classes/ClassTestSupport.h"
#include "classes/ProfileEvent.h"
#include "classview/ChildItem.h"
#include "classview/ChildRows.h"
#include "core/util/ScreenManager.h"
#include "inbox/DataEvent.h"
#include "support/Sandbox.h"
#include "support/fakes/FakePhoneService.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QAbstractButton>
#include <QLabel>

using namespace classtest;
using namespace screentest;

namespace {
// The identity number is the same for every person. One test searches all labels for exactly this
// text, so the two must be changed together or that search proves nothing.
QJsonObject person(int id, int priority, const QString& name, const QJsonValue& code, const QString& mobile,
                   const QString& relation = QStringLiteral("Aunt"))
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("photo"), QJsonValue::Null},
            {QStringLiteral("nric"), QStringLiteral("S9999999Z")},
            {QStringLiteral("relation"), relation},
            {QStringLiteral("contactNo"), mobile},
            {QStringLiteral("priority"), priority},
            {QStringLiteral("countryCode"), code}};
}
}  // namespace

// The authorised-persons screens against the loopback server: child selection, the list by
// priority with its text-message and call buttons, the details, and loads matched by child.
class TestAuthorisationScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    // Declared after the wiring, so that it is also destroyed before it when the test object goes,
    // in the same order as in cleanup().
    std::unique_ptr<ViewNavigator> nav;
    // The navigator owns the view; this pointer becomes null with it and must not be used to
    // delete it.
    QPointer<AuthorisationView> screen;

    AuthorisationModel& model() { return w->injector().get<AuthorisationModel>(); }

    // Shows the screen with class 12 selected and two children in it: tile 0 is Adam Tan with id
    // 1201, tile 1 is Zoe Lim with id 1202. The tests pick by these positions.
    void open()
    {
        w->classes().init(classList({12}));
        ChildList kids;
        for (const auto& [id, name] :
             QList<QPair<int, QString>>{{1201, QStringLiteral("Adam Tan")}, {1202, QStringLiteral("Zoe Lim")}}) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = name;
            c->img = Child::defaultAvatar();  // as a roster child without a picture
            kids.append(c);
        }
        // Set before the view is built, so the child selection finds a roster at hand and has
        // nothing to ask for.
        w->classes().selectedClass->children = kids;
        nav = std::make_unique<ViewNavigator>(w->context.mediators());
        nav->resize(640, 960);
        nav->show();
        nav->setFirstView(new ViewBase);
        screen = new AuthorisationView;
        nav->pushView(screen);
        // Lets the events left over from showing and pushing run before a test taps anything.
        QApplication::processEvents();
    }

    // Answers by child id. delayFor names the one child whose answer comes 400 ms late; the
    // default 0 matches no child here.
    void answer(int delayFor = 0)
    {
        w->server.on(QStringLiteral("getAuthorisationList"), [delayFor](const HttpRequest& r) {
            const int child = r.field(QStringLiteral("childId")).toInt();
            QJsonArray list;
            // Sent in the order 3, 1, 2, so the screen's order by priority is visible. The country
            // codes come as a number, as text and as "0", and one name arrives with its apostrophe
            // already doubled.
            if (child == 1201)
                list = {
                    person(3, 3, QStringLiteral("Ah Kow Tan"), 65, QStringLiteral("98 76;5432"), QStringLiteral("Grandfather")),
                    person(1, 1, QStringLiteral("Mei Tan"), QStringLiteral("65"), QStringLiteral("123"),
                           QStringLiteral("Mother")),
                    person(2, 2, QStringLiteral("Li O''Brien"), QStringLiteral("0"), QStringLiteral("61234567"))};
            else if (child == 1202)
                list = {person(9, 1, QStringLiteral("Grace Lim"), QStringLiteral("86"), QStringLiteral("13800138000"))};
            // A child that neither branch knows gets an empty list, which counts as a proper
            // answer.
            TestResponse t = TestResponse::ok({{QStringLiteral("authorisationList"), list}});
            return child == delayFor ? t.delayed(400) : t;
        });
    }

    // Picks the child's tile and waits for the list state's load, when one is sent.
    void pick(int index, bool expectLoad = true)
    {
        // Listens before the tap, because the tap itself sets off the request. Both endings count,
        // so a failed load ends the wait too.
        Heard<AuthorisationEvent> done(
            w->bus(), {AuthorisationEvent::GET_AUTHORISATION_LIST_DONE, AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED});
        // A failed check here returns only from pick(), not from the test that called it; the test
        // is still marked as failed, but its next lines run.
        QCOMPARE(screen->selectedState(), int(AuthorisationView::CHILD_SELECTION_STATE));
        tap(screen->childSelection()->tiles().at(index));
        QCOMPARE(screen->selectedState(), int(AuthorisationView::LIST_STATE));
        // With expectLoad false there is no wait, and no check that nothing was sent; the caller
        // has to count the server's requests for that.
        if (expectLoad)
            QVERIFY(done.waitForCount(1));
        QApplication::processEvents();
    }

    // Joins both lines of each row in the order shown, so one comparison covers the texts and the
    // sorting.
    QStringList rowTexts()
    {
        QStringList out;
        for (AuthorisationItem* r : screen->list()->rows())
            out << r->firstLine()->text() + QStringLiteral(" / ") + r->secondLine()->text();
        return out;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(prepareScreens(&why), qPrintable(why));
    }
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        // Set for every test because the expected texts are English, and a screenshot test that
        // fails half-way leaves another language behind.
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM authorisation"));
        // The model, the command and the mediators are registered here, before open() pushes the
        // view that depends on them.
        w->injector().singleton<AuthorisationModel>();
        w->context.commands().map<AuthorisationEvent, GetAuthorisationList>(AuthorisationEvent::GET_AUTHORISATION_LIST);
        w->context.mediators().map<AuthorisationView, AuthorisationMediator>();
        w->context.mediators().map<AuthorisationChildSelection, AuthorisationChildSelectionMediator>();
        w->context.mediators().map<AuthorisationList, AuthorisationListMediator>();
    }
    void cleanup()
    {
        // The views and their mediators still use the context, so they must go before the wiring
        // that holds it.
        nav.reset();
        w.reset();
    }

    // A tap on the child's photo over the list and over the details asks the main screen for
    // it in full, not editable and unturned.
    void theChildPhotoOpensInFull()
    {
        answer();
        open();
        // The sides differ, so a photo that was turned or scaled on its way would show in the size
        // compared below. It is set after open() but before the child is picked, in time for the
        // list's header.
        QPixmap photo(30, 20);
        photo.fill(Qt::red);
        (*w->classes().selectedClass->children)[0]->photo = photo;
        pick(0);
        Heard<ProfileEvent> asked(w->bus(), {ProfileEvent::VIEW_FULL_PHOTO});
        tap(screen->list()->childHeader()->childImage);
        QVERIFY(asked.waitForCount(1));
        tap(screen->list()->rows().at(0)->firstLine());
        QCOMPARE(screen->selectedState(), int(AuthorisationView::DETAILS_STATE));
        tap(screen->details()->childHeader()->childImage);
        // The count runs on from the first tap: two events in all, one from the list and one from
        // the details.
        QVERIFY(asked.waitForCount(2));
        // Both events must be alike, whichever state the tap came from.
        for (const ProfileEvent& e : asked.events) {
            QCOMPARE(e.photo.size(), photo.size());
            QVERIFY(!e.editable);
            QCOMPARE(e.rotation, 0);
        }
        QCOMPARE(screen->details()->childHeader()->childNameLabel->text(), QStringLiteral("Adam Tan"));
    }

    // Back from a child's list, the selection shows the class again with no child shaded.
    void backFromTheListNoChildIsShaded()
    {
        answer();
        open();
        pick(1);
        screen->onPreviousState();
        QCOMPARE(screen->selectedState(), int(AuthorisationView::CHILD_SELECTION_STATE));
        // Still the two children of the class, so the loop below checks both tiles and does not
        // pass over an empty grid.
        QCOMPARE(screen->childSelection()->tiles().size(), 2);
        for (ChildItem* tile : screen->childSelection()->tiles())
            QCOMPARE(tile->isSelected(), 0);
    }

    void listByPriorityWithTextAndCall()
    {
        // Records the numbers and messages the buttons hand over, so that the test can compare
        // them and no call is made.
        FakePhoneService phone;
        answer();
        open();
        pick(0);
        // Priorities 1, 2 and 3 put the mother first, although she was sent second. The middle
        // number has no prefix because its country code is "0", and the doubled apostrophe in that
        // name shows as one.
        QCOMPARE(rowTexts(), QStringList({QStringLiteral("Mother: Mei Tan / Mobile: +65 123"),
                                          QStringLiteral("Aunt: Li O'Brien / Mobile: 61234567"),
                                          QStringLiteral("Grandfather: Ah Kow Tan / Mobile: +65 98 76;5432")}));
        QVERIFY(screen->list()->noteBox()->isVisible());
        const auto rows = screen->list()->rows();
        rows[0]->smsButton()->click();
        rows[0]->callButton()->click();
        rows[1]->callButton()->click();
        rows[2]->callButton()->click();
        // The message goes out with an empty body, so only the number is filled in.
        QCOMPARE(phone.messages, (QList<QPair<QString, QString>>{{QStringLiteral("+65123"), QString()}}));
        // The third row shows +65 98 76;5432 but dials +6598765432: the space and the semicolon
        // are dropped on the way to the phone.
        QCOMPARE(phone.calls, QStringList({QStringLiteral("+65123"), QStringLiteral("61234567"), QStringLiteral("+6598765432")}));

        // A row opens the details; the identity number is never shown.
        tap(rows[1]->firstLine());
        QCOMPARE(screen->selectedState(), int(AuthorisationView::DETAILS_STATE));
        // The details must be those of the second row, the one tapped, with its priority of 2.
        const QStringList shown = screen->details()->shownTexts();
        QVERIFY(shown.contains(QStringLiteral("Li O'Brien")));
        QVERIFY(shown.contains(QStringLiteral("61234567")));
        QVERIFY(shown.contains(QStringLiteral("Priority  [ 2 ]")));
        // Searches every label under the screen, so the list behind the details is covered as well
        // as the details themselves.
        for (QLabel* l : screen->findChildren<QLabel*>())
            QVERIFY(!l->text().contains(QStringLiteral("S9999999Z")));
        // Back: details, list, children.
        screen->onPreviousState();
        QCOMPARE(screen->selectedState(), int(AuthorisationView::LIST_STATE));
        screen->onPreviousState();
        QCOMPARE(screen->selectedState(), int(AuthorisationView::CHILD_SELECTION_STATE));
    }

    void theHeldListIsShownAgainWithoutARequest()
    {
        answer();
        open();
        pick(0);
        screen->onPreviousState();
        // The model still holds this child's list, so the rows must be there at once; there is no
        // load to wait for.
        pick(0, false);
        QCOMPARE(w->server.requests(QStringLiteral("getAuthorisationList")).size(), 1);
        QCOMPARE(screen->list()->rows().size(), 3);
        screen->onPreviousState();
        pick(1);  // another child always asks
        // Of the three picks only two reached the server: the first of each child.
        QCOMPARE(w->server.requests(QStringLiteral("getAuthorisationList")).size(), 2);
        QCOMPARE(rowTexts(), QStringList({QStringLiteral("Aunt: Grace Lim / Mobile: +86 13800138000")}));
    }

    // The first child's slow answer arrives while the second child's list shows: the screen
    // keeps the second child's rows.
    void aLateAnswerForAnotherChildChangesNothing()
    {
        // Only Adam's answer is late, so Zoe's overtakes it although hers was asked for second.
        answer(1201);
        open();
        Heard<AuthorisationEvent> done(w->bus(), {AuthorisationEvent::GET_AUTHORISATION_LIST_DONE});
        // Taps the tiles directly, because pick() would wait for the load that must still be under
        // way when the screen goes back.
        tap(screen->childSelection()->tiles().at(0));
        screen->onPreviousState();  // the busy indicator goes at once
        QVERIFY(!screen->statusSpinner() || screen->statusSpinner()->isHidden());
        tap(screen->childSelection()->tiles().at(1));
        // Waits for both loads, so Adam's late answer has really arrived before the rows are
        // checked; with one the test would prove nothing.
        QVERIFY(done.waitForCount(2));
        QApplication::processEvents();
        QCOMPARE(done.events[0].childId, 1202);
        QCOMPARE(done.events[1].childId, 1201);
        // By now the load for Adam has ended too, so the rows are kept only if the screen compares
        // the event's child with the one it shows.
        QCOMPARE(rowTexts(), QStringList({QStringLiteral("Aunt: Grace Lim / Mobile: +86 13800138000")}));
    }

    void noPersonOrAFailureShowsTheEmptyText()
    {
        // The two answers are used up in order: the first pick gets an empty list, the second a
        // refusal. Both must end in the same empty text, but only the refusal raises a message.
        w->server.queue(QStringLiteral("getAuthorisationList"),
                        TestResponse::ok({{QStringLiteral("authorisationList"), QJsonArray{}}}));
        w->server.queue(QStringLiteral("getAuthorisationList"), TestResponse::failure(QStringLiteral("Not now")));
        open();
        pick(0);
        QVERIFY(screen->list()->rows().isEmpty());
        QVERIFY(!screen->list()->noteBox()->isVisible());
        QVERIFY(screen->resultLabel() && screen->resultLabel()->isVisible());
        QCOMPARE(screen->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text57));
        screen->onPreviousState();
        // The empty text belongs to the list and has to go when the child selection comes back.
        QVERIFY(!screen->resultLabel() || screen->resultLabel()->isHidden());
        // Built after the first pick, so the count of one is for the refusal alone.
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        pick(0);  // asked again: nothing is held for a child without persons
        QCOMPARE(popups.events.size(), 1);
        QCOMPARE(popups.events[0].text(), QStringLiteral("Not now"));
        QCOMPARE(screen->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text57));
    }

    void anUnloadedRosterIsAskedFor()
    {
        open();
        screen->onPreviousState();
        // Takes the roster away after the view was built, to stand for a class whose children are
        // not loaded.
        w->classes().selectedClass->children.reset();
        Heard<ClassEvent> asked(w->bus(), {ClassEvent::GET_CLASS_LIST});
        // The selection is left and entered again, so that it looks for the roster anew. It finds
        // none, asks once for the class list and shows the busy indicator.
        screen->setSelectedState(AuthorisationView::LIST_STATE);
        screen->setSelectedState(AuthorisationView::CHILD_SELECTION_STATE);
        QCOMPARE(asked.events.size(), 1);
        QVERIFY(screen->statusSpinner() && screen->statusSpinner()->isVisible());
        ChildList one{std::make_shared<Child>()};
        one[0]->id = 5;
        one[0]->name = QStringLiteral("Kim");
        // No command is mapped for the class list in this test, so the test does its work: it
        // stores the children first and then announces them. In the other order the screen would
        // find no roster when the event reached it.
        w->classes().selectedClass->children = one;
        w->bus().dispatch(ClassEvent(ClassEvent::CLASS_LIST_LOADED, w->classes().selectedClass));
        QCOMPARE(screen->childSelection()->tiles().size(), 1);
        QVERIFY(!screen->statusSpinner() || screen->statusSpinner()->isHidden());
    }

    // The first child's persons have photos still loading when another child is picked: the
    // rows go with the list they show, their waits with them, and the persons with the last
    // row that held them (a wait never keeps a person).
    void aChildSwitchWhilePhotosLoad()
    {
        // These photos are asked for but get no answer, so they stay in the loading state for the
        // whole test.
        w->server.serveFile(QStringLiteral("photos/3.png"), TestResponse::silence());
        w->server.serveFile(QStringLiteral("photos/1.png"), TestResponse::silence());
        w->server.on(QStringLiteral("getAuthorisationList"), [this](const HttpRequest& r) {
            QJsonArray list;
            if (r.field(QStringLiteral("childId")).toInt() == 1201) {
                QJsonObject first = person(3, 1, QStringLiteral("Ah Kow Tan"), 65, QStringLiteral("123"));
                first.insert(QStringLiteral("photo"), w->server.baseUrl() + QStringLiteral("photos/3.png"));
                QJsonObject second = person(1, 2, QStringLiteral("Mei Tan"), 65, QStringLiteral("456"));
                second.insert(QStringLiteral("photo"), w->server.baseUrl() + QStringLiteral("photos/1.png"));
                list = {first, second};
            } else {
                list = {person(9, 1, QStringLiteral("Grace Lim"), QStringLiteral("86"), QStringLiteral("13800138000"))};
            }
            return TestResponse::ok({{QStringLiteral("authorisationList"), list}});
        });
        open();
        pick(0);
        QCOMPARE(screen->list()->rows().size(), 2);
        // The switch must happen in the middle of loading, so the test goes on only when both
        // photo requests have reached the server.
        QTRY_VERIFY(w->server.hits(QStringLiteral("photos/3.png")) == 1 && w->server.hits(QStringLiteral("photos/1.png")) == 1);
        // Watched without a share in their memory, so that a use after free shows.
        QList<QPointer<Authorisation>> first;
        for (AuthorisationItem* r : screen->list()->rows())
            first << r->contact().get();
        // Opens person 3, the first row. From here on the details hold this person as well, which
        // is why it outlives the rows.
        tap(screen->list()->rows().at(0)->firstLine());  // the details wait on the first person too
        QCOMPARE(screen->selectedState(), int(AuthorisationView::DETAILS_STATE));
        screen->onPreviousState();
        screen->onPreviousState();
        pick(1);
        QCOMPARE(rowTexts(), QStringList({QStringLiteral("Aunt: Grace Lim / Mobile: +86 13800138000")}));
        QApplication::processEvents();
        // Entry 1 is the person with id 1, held only by its row and the model's list. Both have
        // been replaced by Zoe's, so it must be gone although its photo is still awaited.
        QVERIFY(!first[1]);
        QVERIFY(first[0]);  // the details still show the first person
        // The details show another person: their wait on the first one keeps nothing.
        tap(screen->list()->rows().at(0)->firstLine());
        QVERIFY(screen->details()->shownTexts().contains(QStringLiteral("Grace Lim")));
        QApplication::processEvents();
        // Once the details have turned to Grace Lim, nothing holds the first person any more; an
        // unfinished photo load that still did would fail here.
        QVERIFY(!first[0]);
    }

    // A class switch while the child selection shows: the new class's roster fills the grid
    // and the busy indicator comes down.
    void aClassSwitchOnTheChildSelectionFillsTheGrid_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("roster") << true;
        QTest::newRow("failure") << false;
    }
    void aClassSwitchOnTheChildSelectionFillsTheGrid()
    {
        QFETCH(bool, answered);
        // Maps the real command, so that the request for the new class goes through the server and
        // its failure can be tested too.
        w->context.commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
        open();
        w->classes().init(classList({12, 13}), true);
        // The new class list alone changes nothing on screen: the tiles of the old roster stay
        // until the refresh is announced.
        QCOMPARE(screen->childSelection()->tiles().size(), 2);
        w->classes().selectedClass = w->classes().findClass(13);
        // The new class must start without a roster, otherwise the screen would have no reason to
        // ask.
        QVERIFY(w->classes().selectedClass && !w->classes().selectedClass->children);
        if (answered)
            w->server.on(QStringLiteral("getAllChildByClass"),
                         TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(1301, QStringLiteral("Kim Ong"))}}}));
        else
            w->server.on(QStringLiteral("getAllChildByClass"), TestResponse::failure(QStringLiteral("Not now")));
        // Listens for success and failure alike, so the same wait serves both data rows.
        Heard<ClassEvent> ended(w->bus(), {ClassEvent::CLASS_LIST_LOADED, ClassEvent::CLASS_LIST_NOT_LOADED});
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        // Changing selectedClass tells nobody; this event is what makes the screen look at the
        // selected class again.
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        QCOMPARE(screen->selectedState(), int(AuthorisationView::CHILD_SELECTION_STATE));
        QVERIFY(ended.waitForCount(1));
        QApplication::processEvents();
        QCOMPARE(ended.events.size(), 1);
        // One switch means one request, and it has to name class 13 and not the class the screen
        // was opened with.
        QCOMPARE(w->server.requests(QStringLiteral("getAllChildByClass")).size(), 1);
        QCOMPARE(w->server.requests(QStringLiteral("getAllChildByClass"))[0].field(QStringLiteral("classId")),
                 QStringLiteral("13"));
        QVERIFY(!screen->statusSpinner() || screen->statusSpinner()->isHidden());
        if (answered) {
            QCOMPARE(screen->childSelection()->tiles().size(), 1);
            QCOMPARE(screen->childSelection()->tiles().at(0)->child()->name, QStringLiteral("Kim Ong"));
            QVERIFY(popups.events.isEmpty());
        } else {
            // After a failure the grid is empty: the children of the former class must not stay
            // there to be picked under the new one.
            QVERIFY(screen->childSelection()->tiles().isEmpty());
            QCOMPARE(popups.events.size(), 1);
            QCOMPARE(popups.events[0].text(), QStringLiteral("Not now"));
        }
    }

    // Two switches in a row, the first class's roster answered first: the grid fills with the
    // class switched to last.
    void twoClassSwitchesFillTheGridOfTheLast()
    {
        w->context.commands().map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
        open();
        w->classes().init(classList({12, 13, 14}), true);
        // Answers are handed out by the order of the requests, not by class id. So the request for
        // class 13 must go first; it is answered at once, the one for class 14 after 400 ms.
        w->server.queue(QStringLiteral("getAllChildByClass"),
                        TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(1301, QStringLiteral("Kim Ong"))}}}));
        w->server.queue(QStringLiteral("getAllChildByClass"),
                        TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(1401, QStringLiteral("Lee Tan")),
                                                                                   child(1402, QStringLiteral("Mei Lim"))}}})
                            .delayed(400));
        Heard<ClassEvent> ended(w->bus(), {ClassEvent::CLASS_LIST_LOADED, ClassEvent::CLASS_LIST_NOT_LOADED});
        w->classes().selectedClass = w->classes().findClass(13);
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        // Switches again before the test has waited for an answer, so the roster of class 13
        // arrives when class 14 is already selected.
        w->classes().selectedClass = w->classes().findClass(14);
        w->bus().dispatch(DataEvent(DataEvent::REFRESH));
        // Both loads must have ended; after the first alone the grid could not yet hold the last
        // class.
        QVERIFY(ended.waitForCount(2));
        QApplication::processEvents();
        // Class 14 has two children and class 13 has one, so the count already tells which roster
        // filled the grid.
        QCOMPARE(screen->childSelection()->tiles().size(), 2);
        QCOMPARE(screen->childSelection()->tiles().at(0)->child()->name, QStringLiteral("Lee Tan"));
        QVERIFY(!screen->statusSpinner() || screen->statusSpinner()->isHidden());
    }

    // A person's photo box is the one grey square whether the person has no photo (with
    // the words) or a photo still loading or failed (bare): never a white square of its own.
    void photoPlaceholdersAreOne_data()
    {
        QTest::addColumn<QString>("img");
        QTest::addColumn<bool>("words");
        QTest::newRow("no photo") << QString() << true;
        QTest::newRow("photo not loaded") << QStringLiteral("http://127.0.0.1:9/none.png") << false;
    }
    void photoPlaceholdersAreOne()
    {
        QFETCH(QString, img);
        QFETCH(bool, words);
        auto person = std::make_shared<Authorisation>();
        person->name = QStringLiteral("Mei Tan");
        person->img = img;
        // The box is checked straight after the row is built, with no events run in between, so it
        // is seen as it looks before any photo could arrive.
        AuthorisationItem row(person);
        QLabel* box = row.photoBox();
        QCOMPARE(box->size(), QSize(ScreenManager::px(120), ScreenManager::px(120)));
        // The palette colour is painted only when the widget fills its own background, so both are
        // checked.
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(box->backgroundRole()), QColor(0xDD, 0xDD, 0xDD));
        // Only the person without a photo gets the words; while one is awaited the box is bare,
        // with the same size and grey.
        QCOMPARE(box->text(), words ? AppConfig::ui(msgkey::ui::Label229) : QString());
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void screenshots_data() { languageRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        // Set before open(), so that the views are built with their texts in this language.
        QVERIFY(setLanguage(language));
        answer();
        open();
        QVERIFY(shoot(nav.get(), QStringLiteral("Authorisation_children_%1.png").arg(language)));
        pick(0);
        QVERIFY(shoot(nav.get(), QStringLiteral("Authorisation_list_%1.png").arg(language)));
        // The first row is the person with priority 1, so the details picture shows the same
        // person in each language.
        tap(screen->list()->rows().at(0)->firstLine());
        QVERIFY(shoot(nav.get(), QStringLiteral("Authorisation_details_%1.png").arg(language)));
        // Not reached when a check above fails; init() sets English again in that case.
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
    }
};

LINTRA_TEST_MAIN(TestAuthorisationScreens)
#include "TestAuthorisationScreens.moc"
