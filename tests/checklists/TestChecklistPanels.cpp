// The panels both checklist screens build on, on a bare module screen: the list's review
// button and its empty list, the sheet's raises as the module's events, the comment saved as a copy of the held one, the rating panel's
// stepping row, flash card and back, and the class statistics panel's arrows, tapped names
// and back.

#include "checklists/ChecklistCommentPanel.h"
#include "checklists/ChecklistListPanel.h"
#include "checklists/ChecklistRatingPanel.h"
#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistSheet.h"
#include "checklists/ChecklistStatisticsPanel.h"
#include "checklists/ItemSound.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"
#include "classes/ChildEvent.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "modules/ModuleScreen.h"
#include "support/ScreenTests.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
enum State { LIST = 0, RATING = 1, STATISTICS = 2, REVIEW = 3, BACK = 4, COMMENT = 5, SHEET = 6 };

class List : public ChecklistListPanel {
    Q_OBJECT
public:
    List(ViewBase* view, QWidget* group, int state) : ChecklistListPanel(view, group, state, REVIEW) {}
    void clearList() override
    {
        qDeleteAll(rows);
        rows.clear();
    }
    void setRows(int n)
    {
        if (!beginList(n == 0))
            return;
        for (int i = 0; i < n; ++i) {
            auto* row = new QLabel(QString::number(i), this);
            addRow(row);
            rows << row;
        }
    }
    QList<QWidget*> rows;
};

class Rating : public ChecklistRatingPanel {
    Q_OBJECT
public:
    Rating(ViewBase* view, QWidget* group, int state) : ChecklistRatingPanel(view, group, state, QStringLiteral("Hint"))
    {
        addSteppingRow();
    }
    void openFlashCard() override
    {
        ++cardsAsked;
        FlashCardPopup::openFor(this, card_, QString(), 100, QStringLiteral("card"));
    }
    int previous = 0;
    int next = 0;
    int cardsAsked = 0;
    QList<int> scores;

protected:
    bool hasSound() const override { return false; }
    int backState() const override { return BACK; }
    void raisePrevious() override { ++previous; }
    void raiseNext() override { ++next; }
    void raiseScore(int score) override { scores << score; }
};

class Statistics : public ChecklistStatisticsPanel {
    Q_OBJECT
public:
    Statistics(ViewBase* view, QWidget* group, int state) : ChecklistStatisticsPanel(view, group, state, BACK) {}
    int previous = 0;
    int next = 0;

protected:
    void raisePrevious() override { ++previous; }
    void raiseNext() override { ++next; }
};

class Comment : public ChecklistCommentPanel {
    Q_OBJECT
public:
    Comment(ViewBase* view, QWidget* group, int state) : ChecklistCommentPanel(view, group, state, BACK) {}
    QList<std::shared_ptr<ChecklistComment>> saved;

protected:
    void raiseSave(const QString& text) override { saved << recordWith(text); }
};

class Review : public ChecklistReviewPanel {
    Q_OBJECT
public:
    Review(ViewBase* view, QWidget* group, int state) : ChecklistReviewPanel(view, group, state, LIST, {"one"}, {"a"}) {}
    using ChecklistReviewPanel::setResult;

protected:
    void raiseUpdate() override {}
    void raiseSelect(int, int) override {}
};

// A module's event class as the sheet raises it: the type and the comment it carries.
class SheetEvent : public Event {
public:
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS = QStringLiteral("childStatistics");
    static inline const QString COMMENT = QStringLiteral("comment");
    static inline const QString SEND_CHECKLIST = QStringLiteral("send");
    static inline const QString DELETE_COMMENT = QStringLiteral("deleteComment");
    explicit SheetEvent(const QString& type) : Event(type) {}
    static SheetEvent withComment(const QString& type, std::shared_ptr<ChecklistComment> c)
    {
        SheetEvent e(type);
        e.comment = std::move(c);
        return e;
    }
    std::shared_ptr<ChecklistComment> comment;
};

class Sheet : public ChecklistSheetOf<SheetEvent> {
    Q_OBJECT
public:
    Sheet(ViewBase* view, QWidget* group, int state) : ChecklistSheetOf(view, group, state, LIST) {}
    double pieShare(int) const override { return 0; }
    using ChecklistSheetOf::raiseChildStatistics;
    using ChecklistSheetOf::raiseComment;
    using ChecklistSheetOf::raiseDeleteComment;
    using ChecklistSheetOf::raiseSend;

protected:
    int checklistId() const override { return 1; }
    QString reportBase() const override { return {}; }
    void buildItems() override {}
    void colourItems() override {}
    void setItemsTappable(bool) override {}
};

class Elsewhere : public ViewPanel {
    Q_OBJECT
public:
    using ViewPanel::ViewPanel;
    void createHeader() override {}
};

class Screen : public ModuleScreen {
    Q_OBJECT
public:
    Screen() : ModuleScreen(QStringLiteral("phonics"))
    {
        addPanel<List>(LIST);
        addPanel<Rating>(RATING);
        addPanel<Statistics>(STATISTICS);
        addPanel<Review>(REVIEW);
        addPanel<Elsewhere>(BACK);
        addPanel<Comment>(COMMENT);
        addPanel<Sheet>(SHEET);
    }
};
}  // namespace

class TestChecklistPanels : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<Screen> screen_;

    template <class P>
    P* open(int state)
    {
        screen_->setSelectedState(state);
        auto* p = screen_->panel<P>(state);
        if (p)
            p->createHeader();
        return p;
    }

private slots:
    void initTestCase() { QVERIFY(screentest::loadConfig(box_)); }
    void init()
    {
        QVERIFY(screentest::prepare());
        screen_ = screentest::shown<Screen>();
    }
    void cleanup() { screen_.reset(); }

    // An empty list says Text108 with every old row gone; a list with rows takes the text
    // away again.
    void listRows()
    {
        List* l = open<List>(LIST);
        QVERIFY(l);
        l->setRows(3);
        QCOMPARE(l->rows.size(), 3);
        QVERIFY(!screen_->resultLabel() || !screen_->resultLabel()->isVisibleTo(screen_.get()));
        QPointer<QWidget> old = l->rows.first();
        l->setRows(0);
        QVERIFY(!old);
        QVERIFY(l->rows.isEmpty());
        QVERIFY(screen_->resultLabel());
        QVERIFY(!AppConfig::sys(msgkey::sys::Text108).isEmpty());
        QCOMPARE(screen_->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text108));
        l->setRows(2);
        QCOMPARE(l->rows.size(), 2);
        QVERIFY(!screen_->resultLabel() || !screen_->resultLabel()->isVisibleTo(screen_.get()));
    }

    // The review button opens the review with the last result gone.
    void reviewButton()
    {
        auto* r = open<Review>(REVIEW);
        QVERIFY(r);
        r->setResult(0, QList<ItemGrid::Cell>{{1, QStringLiteral("w"), 2}});
        QVERIFY(r->hasResults());
        List* l = open<List>(LIST);
        QVERIFY(l->reviewButton());
        l->reviewButton()->click();
        QCOMPARE(screen_->selectedState(), int(REVIEW));
        QVERIFY(!r->hasResults());
    }

    // A held comment's text is put in; the save hands over a copy holding the typed text, so
    // the held one is untouched until the module stored it; without one the save is new.
    void commentCopies()
    {
        auto* p = open<Comment>(COMMENT);
        QVERIFY(p);
        auto child = std::make_shared<Child>();
        child->id = 21;
        p->setChild(child);
        const ChecklistComment held{7, 21, QStringLiteral("Ms Tan"), QStringLiteral("Good"), QStringLiteral("2024-01-02")};
        p->setComment(held);
        QCOMPARE(p->textArea()->toPlainText(), QStringLiteral("Good"));
        p->textArea()->setPlainText(QStringLiteral("Better"));
        p->save();
        p->setComment(std::nullopt);
        QCOMPARE(p->textArea()->toPlainText(), QString());
        p->textArea()->setPlainText(QStringLiteral("New"));
        p->save();
        QCOMPARE(p->saved.size(), 2);
        ChecklistComment edited = held;
        edited.comment = QStringLiteral("Better");
        QCOMPARE(*p->saved[0], edited);
        QCOMPARE(p->saved[1]->id, 0);
        QCOMPARE(p->saved[1]->comment, QStringLiteral("New"));
    }

    // The arrows step, a tapped star shows and hands over its score, the item's text opens the
    // card once, and back closes the card and goes where the module says.
    void ratingPanel()
    {
        Rating* p = open<Rating>(RATING);
        QVERIFY(p);
        p->btnPrev()->click();
        p->btnNext()->click();
        p->btnNext()->click();
        QCOMPARE(p->previous, 1);
        QCOMPARE(p->next, 2);
        p->stars()->star(2)->click();
        QCOMPARE(p->stars()->score(), 2);
        QCOMPARE(p->scores, QList<int>{2});
        QTest::mouseClick(p->titleLabel(), Qt::LeftButton);
        QCOMPARE(p->cardsAsked, 1);
        QPointer<FlashCardPopup> card = p->flashCardPopup();
        QVERIFY(card);
        QVERIFY(card->isVisible());
        QVERIFY(screen_->backButton());
        screen_->backButton()->click();
        QVERIFY(!card || !card->isVisible());
        QVERIFY(!p->flashCardPopup());
        QCOMPARE(screen_->selectedState(), int(BACK));
    }

    // A device without sound output is told on the panel's own line, clear of the item, the
    // stars and their legend, and not over the screen; the line goes again after a while.
    void noSoundOutputHasItsOwnLine()
    {
        Rating* p = open<Rating>(RATING);
        QVERIFY(p);
        p->stars()->star(3)->click();  // a legend to keep clear of
        emit p->itemSound()->noOutput(QStringLiteral("No sound output on this device"));
        QLabel* notice = p->soundNotice();
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("No sound output on this device"));
        QVERIFY(!screen_->resultLabel() || !screen_->resultLabel()->isVisibleTo(screen_.get()));
        p->layout()->activate();
        const QRect line(notice->mapTo(p, QPoint(0, 0)), notice->size());
        for (QWidget* kept : {static_cast<QWidget*>(p->stars()), static_cast<QWidget*>(p->stars()->legend()),
                              static_cast<QWidget*>(p->titleLabel()), static_cast<QWidget*>(p->btnNext())}) {
            const QRect r(kept->mapTo(p, QPoint(0, 0)), kept->size());
            QVERIFY2(!line.intersects(r), qPrintable(QDebug::toString(line) + " over " + QDebug::toString(r)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 5000);
    }

    // The captions of the rating and review screens are in the app's font at their sizes: the
    // settings title (Label26) 30, its captions 24, the result captions 28, the legend under
    // the stars and the child's name 24.
    void captionFonts()
    {
        auto* r = open<Review>(REVIEW);
        QVERIFY(r);
        QVERIFY(r->settingsTitle());
        QCOMPARE(r->settingsTitle()->text(), AppConfig::ui(msgkey::ui::Label26));
        QCOMPARE(r->settingsTitle()->font().pixelSize(), Ui::px(30));
        QCOMPARE(r->settingsCaptions().size(), 3);
        const QList<UiKey> keys{msgkey::ui::Label218, msgkey::ui::Label219, msgkey::ui::Label220};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r->settingsCaptions()[i]->text(), AppConfig::ui(keys[i]));
            QCOMPARE(r->settingsCaptions()[i]->font().pixelSize(), Ui::px(24));
        }
        QCOMPARE(r->caption(0)->font().pixelSize(), Ui::px(28));
        QCOMPARE(r->noResultLabel()->font().pixelSize(), Ui::px(28));
        Rating* p = open<Rating>(RATING);
        QVERIFY(p);
        p->stars()->star(1)->click();
        QCOMPARE(p->stars()->legend()->font().pixelSize(), Ui::px(24));
        auto child = std::make_shared<Child>();
        child->name = QStringLiteral("Ann");
        p->setChild(child);
        QLabel* name = nullptr;
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Ann"))
                name = l;
        QVERIFY(name);
        QCOMPARE(name->font().pixelSize(), Ui::px(24));
    }

    // The arrows step, a name tapped in the pane is the chosen child, back goes where the
    // module says.
    void statisticsPanel()
    {
        Statistics* p = open<Statistics>(STATISTICS);
        QVERIFY(p);
        p->btnPrev()->click();
        p->btnNext()->click();
        QCOMPARE(p->previous, 1);
        QCOMPARE(p->next, 1);
        ChildPtr picked;
        int heard = 0;
        EventDispatcher::of(p)->listen<ChildEvent>(ChildEvent::SELECT_CHILD, this, [&](const ChildEvent& e) {
            ++heard;
            picked = e.child;
        });
        emit p->pane()->childTapped(22, QStringLiteral("Ben"));
        QCOMPARE(heard, 1);
        QVERIFY(picked);
        QCOMPARE(picked->id, 22);
        QCOMPARE(picked->name, QStringLiteral("Ben"));
        screen_->backButton()->click();
        QCOMPARE(screen_->selectedState(), int(BACK));
    }

    // The module's sheet raises the module's own events on itself, the deleted comment a copy.
    void sheetRaisesTheModulesEvents()
    {
        Sheet* s = open<Sheet>(SHEET);
        QVERIFY(s);
        QList<SheetEvent> heard;
        for (const QString& type : {SheetEvent::GET_CHILD_CHECKLIST_STATISTICS, SheetEvent::COMMENT, SheetEvent::SEND_CHECKLIST,
                                    SheetEvent::DELETE_COMMENT})
            EventDispatcher::of(s)->listen<SheetEvent>(type, s, [&heard](const SheetEvent& e) { heard << e; });
        s->raiseChildStatistics();
        s->raiseComment();
        s->raiseSend();
        ChecklistComment held;
        held.id = 31;
        held.comment = QStringLiteral("Reads well");
        s->raiseDeleteComment(held);
        held.comment = QStringLiteral("changed after");
        QCOMPARE(heard.size(), 4);
        QCOMPARE(heard.at(0).type(), SheetEvent::GET_CHILD_CHECKLIST_STATISTICS);
        QCOMPARE(heard.at(1).type(), SheetEvent::COMMENT);
        QCOMPARE(heard.at(2).type(), SheetEvent::SEND_CHECKLIST);
        QCOMPARE(heard.at(3).type(), SheetEvent::DELETE_COMMENT);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!heard.at(i).comment);
        QVERIFY(heard.at(3).comment);
        QCOMPARE(heard.at(3).comment->id, 31);
        QCOMPARE(heard.at(3).comment->comment, QStringLiteral("Reads well"));
    }
};

LINTRA_TEST_MAIN(TestChecklistPanels)
#include "TestChecklistPanels.moc"
