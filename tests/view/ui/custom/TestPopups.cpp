/*
 * Opens message and confirmation popups over a window of 640 by 960 and checks their size, texts,
 * answers, stacking and lifetime. An answer goes from a tapped button, or from close(), as an
 * event through the popup's dispatcher, where a recorder notes it; the closed signal follows.
 * Sheet and texts are loaded once, while each test gets a window of its own. A closed popup
 * deletes itself through a posted event, so it can still be touched until those events are sent,
 * which cleanup or the test itself does.
 */
#include "WidgetFixtures.h"
#include "core/config/MessageKeys.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "support/SuiteMain.h"
#include "core/util/TextManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

namespace {
// Every answer a popup gives, in order, and whether the popup was still open at the time.
struct Answers {
    // Runs in step with openAtAnswer: the same index in both lists is the same answer.
    QStringList types;
    QList<bool> openAtAnswer;
    // The listeners keep pointers to this object and to the popup, so both must be alive, and this
    // object must stay in place, while answers can still come. Events of other types, such as
    // FAILED, are not noted.
    void watch(PopUpBase* popup, QObject* context)
    {
        for (const QString& t : {MessagePopUpEvent::OK, MessagePopUpEvent::CANCEL, MessagePopUpEvent::CLOSE})
            EventDispatcher::of(popup)->listen<MessagePopUpEvent>(t, context, [this, popup](const MessagePopUpEvent& e) {
                types.append(e.type());
                openAtAnswer.append(popup->isOpen());
            });
    }
};

// A popup over the whole of its layer.
class FullPopup : public PopUpBase {
protected:
    // Replaces the centred place of the base class, so the test sees fillParent() alone.
    void place() override { fillParent(); }
};

// Counts its own live objects: registering adds one and removal takes one away. The count is
// static, so a test can read it without getting hold of the mediator that the map makes.
class PopUpMediator : public Mediator {
public:
    PopUpMediator(MessagePopUp* v, Injector& in) : Mediator(v, in) {}
    void onRegister() override { ++live; }
    void onRemove() override { --live; }
    static inline int live = 0;
};
}  // namespace

class TestPopups : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<QWidget> window_;

private slots:
    // A failed check here keeps Qt Test from running any of the tests, which would have no sheet
    // or texts to work with.
    void initTestCase()
    {
        WidgetFixtures::setScreen(640, 960);
        QVERIFY(WidgetFixtures::loadSheet());
        QVERIFY(WidgetFixtures::loadTexts(box_));
    }

    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 960);
        window_->show();
        // Sizes and hits on children are only of use once the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        // The window goes first and takes along the popups still lying on it. Deletions posted by
        // closed popups are then carried out by hand, as no event loop runs between tests to do
        // it.
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // fillParent takes the whole layer the popup lies on, modal or not, and follows it.
    void fillParentTakesTheWholeLayer_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("not modal") << false;
    }
    void fillParentTakesTheWholeLayer()
    {
        QFETCH(bool, modal);
        QPointer<FullPopup> popup = new FullPopup;
        popup->open(window_.get(), modal);
        QVERIFY(popup->parentWidget());
        // Compared with the popup's direct parent, which need not be the window itself; the size
        // is then compared with the window as well.
        QCOMPARE(popup->geometry(), popup->parentWidget()->rect());
        QCOMPARE(popup->size(), window_->size());
        window_->resize(500, 700);
        // The popup may follow the window through events, so the size is tried until it fits.
        QTRY_COMPARE(popup->size(), QSize(500, 700));
        popup->close();
    }

    void titleFallsBackToTheDefault_data()
    {
        QTest::addColumn<bool>("setTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // Read from the loaded texts and not written out here. Data functions run after
        // initTestCase(), so the texts are there.
        const QString fallback = AppConfig::ui(msgkey::ui::Label89);
        QTest::newRow("never set") << false << QString() << fallback;
        // A title never set, a null one and an empty one must all lead to the same fallback.
        QTest::newRow("null") << true << QString() << fallback;
        QTest::newRow("empty") << true << QStringLiteral("") << fallback;
        QTest::newRow("given") << true << QStringLiteral("Upload") << QStringLiteral("Upload");
    }
    void titleFallsBackToTheDefault()
    {
        QFETCH(bool, setTitle);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        // With an empty fallback the comparisons below could pass without showing anything.
        QVERIFY(!AppConfig::ui(msgkey::ui::Label89).isEmpty());
        auto* p = new MessagePopUp;
        if (setTitle)
            p->setTitle(title);
        QCOMPARE(p->title(), shown);
        QCOMPARE(p->titleBar()->titleLabel()->maxLines(), 1);
        // Never opened, so no closing will delete it.
        delete p;
    }

    void longTitleStaysOnOneLine()
    {
        auto* p = new MessagePopUp;
        // 30 characters five times over give 150, too many for one line of this window.
        p->setTitle(QString(QStringLiteral("A very long title for a popup ")).repeated(5));
        p->open(window_.get());
        QCOMPARE(p->titleBar()->titleLabel()->shownLines().size(), 1);
        QVERIFY(p->titleBar()->titleLabel()->isElided());
        // The bar keeps its fixed height, so the title was shortened and did not make the bar
        // grow.
        QCOMPARE(p->titleBar()->height(), ScreenManager::px(75));
        p->close();
    }

    void messageHeightIsBounded_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("expect");
        // The sentence has 33 characters with its blank, so the rows try 33, 198 and 1980
        // characters: under the lowest height, between the bounds and past the highest.
        QTest::newRow("short keeps the lowest height") << 1 << "min";
        QTest::newRow("middle follows the text") << 6 << "between";
        QTest::newRow("long stops at the highest") << 60 << "max";
    }
    void messageHeightIsBounded()
    {
        QFETCH(int, repeat);
        QFETCH(QString, expect);
        auto* p = new MessagePopUp;
        p->setMessage(QString(QStringLiteral("The photo could not be uploaded. ")).repeated(repeat));
        p->open(window_.get());
        // Read after open(), because the popup takes its width from the window and the width
        // decides how the text wraps.
        const int h = p->messageArea()->height();
        if (expect == QLatin1String("min"))
            QCOMPARE(h, ScreenManager::px(150));
        else if (expect == QLatin1String("max"))
            QCOMPARE(h, ScreenManager::px(400));
        else
            QVERIFY2(h > ScreenManager::px(150) && h < ScreenManager::px(400), qPrintable(QString::number(h)));
        // 90 % of the parent's width, centred, as high as its content.
        QCOMPARE(p->width(), int(640 * 0.9));
        // For this window the width is 576, so the left edge lies at (640 - 576) / 2 = 32. The top
        // is worked out the same way from the height the content gave.
        QCOMPARE(p->x(), (640 - p->width()) / 2);
        QCOMPARE(p->y(), (960 - p->height()) / 2);
        // Title bar, message and OK one under the other, none covering another.
        const QRect ok = p->okButton()->geometry();
        // QRect::bottom() is the last row inside the rectangle, so a strict comparison still lets
        // two parts touch.
        QVERIFY(p->messageArea()->geometry().bottom() < ok.top());
        QVERIFY(ok.bottom() < p->height());
        QVERIFY(p->titleBar()->geometry().bottom() < p->messageArea()->geometry().top());
        p->close();
    }

    // A message that fits under the highest height shows whole, without a scroll bar, at the
    // sizes the app's window takes (the sign-out failure is four lines on a narrow window).
    void fittingMessageShowsWithoutAScrollBar_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("message");
        const QString signOut = QStringLiteral(
            "You are still signed in: the sign-out could not reach the server. Please check your connection and try again.");
        const QString two = QStringLiteral("The photo could not be uploaded. Please try again later.");
        // Four window sizes by two messages give eight rows.
        for (const QSize& size : {QSize(540, 810), QSize(640, 960), QSize(480, 720), QSize(600, 900)}) {
            // The size goes into the row's name, so a failure tells which window it came from. Qt
            // Test copies the name, so the temporary string may go.
            const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(("sign-out, " + at).constData()) << size << signOut;
            QTest::newRow(("two sentences, " + at).constData()) << size << two;
        }
    }
    void fittingMessageShowsWithoutAScrollBar()
    {
        QFETCH(QSize, window);
        QFETCH(QString, message);
        QVERIFY(TextManager::loadFonts());  // the app's faces, whose lines are what it shows
        // The screen is set to the row's window size before the popup exists, since px() measures
        // against it.
        WidgetFixtures::setScreen(window.width(), window.height());
        window_->resize(window);
        auto* p = new MessagePopUp;
        p->setMessage(message);
        p->open(window_.get());
        QCoreApplication::processEvents();
        PopUpMessage* area = p->messageArea();
        // Below the highest height the area was not cut short, so the whole text must fit in it.
        QVERIFY(area->height() < ScreenManager::px(400));  // it fits
        QVERIFY2(!area->verticalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("area %1 x %2, text %3 high")
                                .arg(area->viewport()->width())
                                .arg(area->viewport()->height())
                                .arg(area->label()->heightForWidth(area->viewport()->width()))));
        // A range of 0 means there is nothing to scroll to, which a hidden bar alone would not
        // prove.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        // The label is at least as high as its text needs at its real width, so no last line is
        // cut off.
        QVERIFY(area->label()->height() >= area->label()->heightForWidth(area->label()->width()));
        p->close();
        // init() does not set the screen, so the size that later tests measure with is put back
        // here.
        WidgetFixtures::setScreen(640, 960);
    }

    void outsideTextNeverBecomesMarkup()
    {
        auto* p = new MessagePopUp;
        const QString reason = QStringLiteral("<b>Server</b> said <img src=x> no");
        p->setMessage(reason);
        // QLabel's default format guesses and would take these tags for markup; plain text shows
        // them as they were written.
        QCOMPARE(p->messageArea()->label()->textFormat(), Qt::PlainText);
        QCOMPARE(p->message(), reason);
        auto* c = new ConfirmationPopup;
        c->setMessage(reason);
        QCOMPARE(c->message(), reason);
        QCOMPARE(c->findChild<PopUpMessage*>()->label()->textFormat(), Qt::PlainText);
        // Neither popup was opened, so both are deleted by hand.
        delete p;
        delete c;
    }

    void okAnswersOnceWhileStillOpen()
    {
        // Becomes null when the popup is deleted, which the last check of this test needs.
        QPointer<MessagePopUp> p = new MessagePopUp;
        Answers answers;
        answers.watch(p, this);
        QSignalSpy closed(p.data(), &PopUpBase::closed);
        p->open(window_.get());
        QVERIFY(p->isOpen());
        SpriteButton* ok = p->okButton()->icon();
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The button still exists here, because closing only posts the deletion.
        QTest::mouseClick(ok, Qt::LeftButton);  // a second quick tap
        QCOMPARE(answers.types, QStringList{MessagePopUpEvent::OK});
        // The answer goes out before the popup closes, so a listener finds it still open.
        QCOMPARE(answers.openAtAnswer, QList<bool>{true});
        QCOMPARE(closed.count(), 1);
        QVERIFY(!p->isOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Nobody else deleted the popup: closing it was enough once the posted deletion ran.
        QVERIFY(p.isNull());
    }

    void closeImageAnswersCloseAndNoOk()
    {
        auto* p = new MessagePopUp(MessagePopUpType::OK_CLOSE);
        Answers answers;
        answers.watch(p, this);
        p->open(window_.get());
        QVERIFY(p->closeImage());
        QTest::mouseClick(p->closeImage(), Qt::LeftButton);
        // A tap on OK after the close image must add no second answer.
        QTest::mouseClick(p->okButton()->icon(), Qt::LeftButton);
        QCOMPARE(answers.types, QStringList{MessagePopUpEvent::CLOSE});
        QVERIFY(!p->isOpen());
    }

    void plainKindHasNoCloseImage()
    {
        // Lives on the stack, which is fine as it is never opened and so never deletes itself.
        // Without an argument the kind is OK.
        MessagePopUp p;
        QVERIFY(!p.closeImage());
        QCOMPARE(p.kind(), MessagePopUpType::OK);
    }

    // Closed without a tap on its buttons (the back key, its owner), a question is refused
    // and an information read: one answer, before closed(); nothing after it.
    void closedFromOutsideGivesItsCloseAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::newRow("information") << "ok" << MessagePopUpEvent::OK;
        QTest::newRow("question with a close image") << "ok_close" << MessagePopUpEvent::CLOSE;
        QTest::newRow("yes or no") << "confirmation" << MessagePopUpEvent::CANCEL;
        // A plain popup has no answer to give; the null string stands for "no event expected".
        QTest::newRow("plain popup") << "plain" << QString();
    }
    void closedFromOutsideGivesItsCloseAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        // The branches make different classes, so the casts give the conditional one common
        // pointer type.
        PopUpBase* p =
            kind == "confirmation" ? static_cast<PopUpBase*>(new ConfirmationPopup)
            : kind == "plain"
                ? new PopUpBase
                : static_cast<PopUpBase*>(new MessagePopUp(kind == "ok" ? MessagePopUpType::OK : MessagePopUpType::OK_CLOSE));
        Answers answers;
        answers.watch(p, this);
        QStringList order;
        connect(p, &PopUpBase::closed, this, [&] { order << QStringLiteral("closed"); });
        // For the plain popup it listens for OK, so an answer that should not come would show up
        // in the order.
        EventDispatcher::of(p)->listen<MessagePopUpEvent>(answer.isEmpty() ? MessagePopUpEvent::OK : answer, this,
                                                          [&](const MessagePopUpEvent& e) { order << e.type(); });
        p->open(window_.get());
        QCOMPARE(PopUpBase::topmostOpen(window_.get()), p);
        p->close();
        QCOMPARE(answers.types, answer.isEmpty() ? QStringList() : QStringList{answer});
        // The answer comes before the closed signal, so whoever reacts to closed() already knows
        // the answer.
        QCOMPARE(order, answer.isEmpty() ? QStringList{"closed"} : (QStringList{answer, "closed"}));
        QVERIFY(!PopUpBase::topmostOpen(window_.get()));
        // Closing again and tapping OK afterwards must stay silent. The popup is still there,
        // since its deletion is only posted.
        p->close();
        // The cast gives null for the confirmation and the plain popup, so the tap is made for the
        // two message kinds.
        if (auto* m = qobject_cast<MessagePopUp*>(p))
            QTest::mouseClick(m->okButton()->icon(), Qt::LeftButton);
        QCOMPARE(answers.types.size(), answer.isEmpty() ? 0 : 1);
    }

    // The registry: the popup opened last of those open in a window is its topmost, whoever
    // opened it; closing it makes the one before topmost again.
    void theRegistryKnowsTheTopmostOfAWindow()
    {
        // A second window, so that a popup opened later elsewhere can be told from the topmost of
        // the first window.
        QWidget other;
        other.resize(200, 200);
        QPointer<PopUpBase> first = new MessagePopUp;
        QPointer<PopUpBase> elsewhere = new MessagePopUp;
        QPointer<PopUpBase> second = new ConfirmationPopup;
        first->open(window_.get());
        elsewhere->open(&other);
        // Not modal, and still the topmost: the order of opening decides, not the kind.
        second->open(window_.get(), false);
        QCOMPARE(PopUpBase::topmostOpen(window_.get()), second.data());
        QCOMPARE(PopUpBase::topmostOpen(&other), elsewhere.data());
        // The list covers all windows at once, in the order of opening.
        QCOMPARE(PopUpBase::openPopups(), (QList<PopUpBase*>{first, elsewhere, second}));
        second->close();
        QCOMPARE(PopUpBase::topmostOpen(window_.get()), first.data());
        delete first.data();  // gone without closing: out of the registry too
        // Had the deleted popup stayed in the registry, this would return a pointer to an object
        // that is gone.
        QVERIFY(!PopUpBase::topmostOpen(window_.get()));
        elsewhere->close();
        QVERIFY(PopUpBase::openPopups().isEmpty());
    }

    void modalPopupBlocksTheScreenBelow()
    {
        auto* under = new QPushButton(QStringLiteral("under"), window_.get());
        // The button covers the top 100 pixels, so the point (10, 10) used below lies on it, while
        // the popup starts 32 pixels from the left.
        under->setGeometry(0, 0, 640, 100);
        under->show();
        auto* p = new MessagePopUp;
        p->open(window_.get(), true);
        // childAt() gives the topmost visible child at a point, so something modal now lies
        // between the button and the finger.
        QVERIFY(window_->childAt(QPoint(10, 10)) != under);
        p->close();
        // Sends the posted deletions, so that whatever blocked the button is gone before the point
        // is asked for again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window_->childAt(QPoint(10, 10)), static_cast<QWidget*>(under));

        auto* free = new MessagePopUp;
        free->open(window_.get(), false);
        QCOMPARE(window_->childAt(QPoint(10, 10)), static_cast<QWidget*>(under));
        free->close();
    }

    void newerPopupLiesOnTop()
    {
        auto* first = new MessagePopUp;
        auto* second = new MessagePopUp;
        first->open(window_.get());
        second->open(window_.get());
        // The middle of the window lies inside both popups, as each is centred.
        const QPoint centre(320, 480);
        QWidget* hit = window_->childAt(centre);
        // The hit may be a label or button inside the popup, so a child of it counts as well.
        QVERIFY(hit == second || second->isAncestorOf(hit));
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hit = window_->childAt(centre);
        QVERIFY(hit == first || first->isAncestorOf(hit));
    }

    // The constructor's flag picks the pair of button texts; the title stays the default for both.
    void confirmationButtonTexts_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("acknowledgement texts")
            << false << AppConfig::text(msgkey::acknowledgement::Ack7) << AppConfig::text(msgkey::acknowledgement::Ack8);
        QTest::newRow("retry texts") << true << AppConfig::ui(msgkey::ui::Label154) << AppConfig::ui(msgkey::ui::Label155);
    }
    void confirmationButtonTexts()
    {
        QFETCH(bool, flag);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        // Missing texts, or two equal ones, would let exchanged buttons pass the comparisons
        // below.
        QVERIFY(!yes.isEmpty() && !no.isEmpty() && yes != no);
        ConfirmationPopup c(flag);
        QCOMPARE(c.yesButton()->label(), yes);
        QCOMPARE(c.noButton()->label(), no);
        QCOMPARE(c.titleBar()->title(), AppConfig::ui(msgkey::ui::Label89));
        QCOMPARE(c.yesButton()->width(), ScreenManager::px(150));
    }

    void confirmationAnswersOnce_data()
    {
        QTest::addColumn<bool>("yesFirst");
        QTest::addColumn<QString>("answer");
        QTest::newRow("yes") << true << MessagePopUpEvent::OK;
        QTest::newRow("no") << false << MessagePopUpEvent::CANCEL;
    }
    void confirmationAnswersOnce()
    {
        QFETCH(bool, yesFirst);
        QFETCH(QString, answer);
        auto* c = new ConfirmationPopup;
        Answers answers;
        answers.watch(c, this);
        c->setMessage(QStringLiteral("Upload failed. Try again?"));
        c->open(window_.get());
        // The row decides which button is tapped first; the other one must then do nothing.
        MyButton* first = yesFirst ? c->yesButton() : c->noButton();
        MyButton* other = yesFirst ? c->noButton() : c->yesButton();
        QTest::mouseClick(first->button(), Qt::LeftButton);
        QTest::mouseClick(other->button(), Qt::LeftButton);
        // Third tap in a row: neither the other button nor the same one again may add to the
        // single answer.
        QTest::mouseClick(first->button(), Qt::LeftButton);
        QCOMPARE(answers.types, QStringList{answer});
        QCOMPARE(answers.openAtAnswer, QList<bool>{true});
        QVERIFY(!c->isOpen());
    }

    void confirmationTakesNinetyPercentOfTheWindow()
    {
        // Opening on a small widget must not make the popup small: 90 % of the holder would be
        // 270, while 90 % of the window is 576.
        auto* holder = new QWidget(window_.get());
        holder->setGeometry(0, 0, 300, 300);
        holder->show();
        auto* c = new ConfirmationPopup;
        c->open(holder);
        QCOMPARE(c->width(), int(640 * 0.9));
        // Centred in the window too, at 32, and not over the holder.
        QCOMPARE(c->x(), (640 - c->width()) / 2);
        c->close();
    }

    void mediatorLivesWhileThePopupIsOpen()
    {
        Injector injector;
        MediatorMap mediators(injector);
        // The pairing must be known before open(), which is handed the map and has the mediator
        // made.
        mediators.map<MessagePopUp, PopUpMediator>();
        auto* p = new MessagePopUp;
        p->open(window_.get(), true, &mediators);
        QCOMPARE(PopUpMediator::live, 1);
        QTest::mouseClick(p->okButton()->icon(), Qt::LeftButton);
        // The mediator goes with the closing itself and does not wait for the popup's posted
        // deletion, which nothing has sent yet.
        QCOMPARE(PopUpMediator::live, 0);
    }

    void requestEventCarriesTextAndTitle()
    {
        const MessagePopUpEvent e(MessagePopUpEvent::FAILED, QStringLiteral("Could not load"));
        QCOMPARE(e.type(), QStringLiteral("Failed"));
        QCOMPARE(e.text(), QStringLiteral("Could not load"));
        // A title left out is null, and the popup's own title setter turns null into the default
        // text.
        QVERIFY(e.title.isNull());
        // Text and type must survive a copy of the event.
        const MessagePopUpEvent copy = e;
        QCOMPARE(copy.text(), e.text());
        QVERIFY(MessagePopUpEvent(MessagePopUpEvent::OK).text().isNull());
        // A title can be given without a text by passing an empty second argument.
        QCOMPARE(MessagePopUpEvent(MessagePopUpEvent::ERROR, {}, QStringLiteral("T")).title, QStringLiteral("T"));
    }
};

LINTRA_TEST_MAIN(TestPopups)
#include "TestPopups.moc"
