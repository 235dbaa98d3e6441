// The notice board screen offscreen against the test server: the category strip and its
// filter, and the opening of a notice, which marks it read only once its PDF shows in the
// app's PDF view; a PDF that cannot be fetched or shown says so and leaves it unread.

#include "NoticeboardTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "inbox/DataEvent.h"
#include "noticeboard/NoticeboardView.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

using namespace noticetest;

namespace {
QByteArray pdfBytes()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    QPainter p(&writer);
    p.drawText(100, 100, QStringLiteral("A notice"));
    writer.newPage();
    p.drawText(100, 100, QStringLiteral("Page two"));
    p.end();
    return out.data();
}
int inboxIsNew(int id)
{
    return classtest::rows(QStringLiteral("SELECT is_new FROM inbox WHERE src = 'noticeBoard' AND src_id = %1").arg(id))
        .value(0)
        .value("is_new")
        .toInt();
}
}  // namespace

struct NoticeScreenWiring : moduletest::ScreenWiring<NoticeWiring> {
    bool start()
    {
        return startScreen([&] { return NoticeWiring::start(); });
    }
    NoticeboardView* screen() const { return qobject_cast<NoticeboardView*>(nav->activeView()); }
    NoticeList* list() const { return screen() ? screen()->noticeList() : nullptr; }
    QString open()
    {
        return openScreen([] { return new NoticeboardView; });
    }
};

class TestNoticeboardScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<NoticeScreenWiring> w;
    QStringList popups;

private slots:
    void init()
    {
        w = std::make_unique<NoticeScreenWiring>();
        QVERIFY(w->start());
        popups.clear();
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, this,
                                           [this](const MessagePopUpEvent& e) { popups << e.data.toString(); });
    }
    void cleanup() { w.reset(); }

    // Categories 1 and 4: the strip names all, 1 and 4, all selected, every notice listed
    // newest first; a tap on 4 lists its notices only, and the model keeps that filter.
    void stripFilters()
    {
        w->server.on("getNoticeboard", board({notice(1, "2024-05-01 10:00:00", 1), notice(2, "2024-05-02 10:00:00", 4),
                                              notice(3, "2024-05-03 10:00:00", 1)}));
        QCOMPARE(w->open(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCoreApplication::processEvents();
        QVERIFY(w->list()->strip());
        QCOMPARE(w->list()->strip()->items(),
                 (QStringList{Noticeboard::getCategoryNameById(0), Noticeboard::getCategoryNameById(1),
                              Noticeboard::getCategoryNameById(4)}));
        QCOMPARE(w->list()->strip()->item(), Noticeboard::getCategoryNameById(0));
        QCOMPARE(NoticeScreenWiring::idsOf(w->list()), (QList<int>{3, 2, 1}));
        w->list()->strip()->setItem(Noticeboard::getCategoryNameById(4));
        emit w->list()->strip()->itemClick();
        QCOMPARE(NoticeScreenWiring::idsOf(w->list()), QList<int>{2});
        QCOMPARE(w->model().filter, std::optional<QString>("4"));
    }

    // The strip offers the categories of the board shown: after a class switch it takes the
    // new board's (a strip kept from a board of one category, or of none, offered only that).
    void stripFollowsTheBoardShown_data()
    {
        QTest::addColumn<QList<int>>("before");  // the categories of the first class's notices
        QTest::addColumn<QList<int>>("after");   // of the next class's
        QTest::addColumn<QList<int>>("strip");   // offered after the switch; 0 the word for all
        QTest::newRow("one category, then two") << QList<int>{2} << QList<int>{1, 4} << QList<int>{0, 1, 4};
        QTest::newRow("two, then one") << QList<int>{1, 4} << QList<int>{4} << QList<int>{4};
        QTest::newRow("none, then three") << QList<int>{} << QList<int>{5, 3, 1} << QList<int>{0, 1, 3, 5};
        QTest::newRow("two, then none") << QList<int>{1, 4} << QList<int>{} << QList<int>{};
    }
    void stripFollowsTheBoardShown()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, strip);
        const auto notices = [](const QList<int>& categories, int firstId) {
            QJsonArray out;
            for (int i = 0; i < categories.size(); ++i)
                out.append(notice(firstId + i, QStringLiteral("2024-05-0%1 10:00:00").arg(i + 1), categories[i]));
            return out;
        };
        w->server.on("getNoticeboard", [&](const HttpRequest& r) {
            return r.field("classId") == "12" ? board(notices(before, 1)) : board(notices(after, 11));
        });
        QCOMPARE(w->open(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCoreApplication::processEvents();
        w->model().clean();
        w->classes().changeCurrentClass(7);
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {NoticeboardEvent::GET_LIST_COMPLETE}),
                 NoticeboardEvent::GET_LIST_COMPLETE);
        QCoreApplication::processEvents();
        QStringList names;
        for (int id : strip)
            names << Noticeboard::getCategoryNameById(id);
        if (names.isEmpty()) {
            QVERIFY(!w->list()->strip() || !w->list()->strip()->isVisibleTo(w->screen()));
            return;
        }
        QVERIFY(w->list()->strip());
        QVERIFY(w->list()->strip()->isVisibleTo(w->screen()));
        QCOMPARE(w->list()->strip()->items(), names);
        QCOMPARE(w->list()->strip()->rows().value(0).size(), names.size());
    }

    // Opening an unread notice: read only once its pages show (in memory, its inbox row, the
    // tile); a PDF that cannot be fetched (Text63) or shown (Text60) leaves it unread.
    void openMarksReadOnlyOnceShown_data()
    {
        QTest::addColumn<QString>("served");  // the server's file: "pdf", "junk", or none (404)
        QTest::addColumn<QString>("popup");
        QTest::newRow("shown") << "pdf"
                               << "";
        // The loader keeps only whole 2xx files; a file that is no PDF is the PDF view's to refuse.
        QTest::newRow("cannot be fetched") << "" << msgkey::sys::Text63.toString();
        QTest::newRow("cannot be shown") << "junk" << msgkey::sys::Text60.toString();
    }
    void openMarksReadOnlyOnceShown()
    {
        QFETCH(QString, served);
        QFETCH(QString, popup);
        runSql(DBConnection::conn(),
               "INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('noticeBoard', 1, "
               "12, '2024-05-01 10:00:00', 1)");
        QJsonObject n = notice(1, "2024-05-01 10:00:00");
        n.insert("url", w->server.baseUrl() + "notices/notice-1.pdf");
        w->server.on("getNoticeboard", board({n}));
        if (served.isEmpty())
            w->server.serveFile("/notices/notice-1.pdf", "gone", 404);
        else
            w->server.serveFile("/notices/notice-1.pdf", served == "pdf" ? pdfBytes() : QByteArray("not a pdf"), 200,
                                "application/pdf");
        QCOMPARE(w->open(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->tileCount(), 1);
        QVERIFY(w->model().list.find(1)->isNew);
        NoticeScreenWiring::tap(w->list(), 0);
        if (popup.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!w->model().list.find(1)->isNew, 20000);
            QCOMPARE(w->screen()->selectedState(), NoticeboardStates::PREVIEW);
            QTRY_COMPARE_WITH_TIMEOUT(w->tileCount(), 0, 20000);
            QCOMPARE(inboxIsNew(1), 0);
            QVERIFY(popups.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(popups.size(), 1, 20000);
            QVERIFY2(popups.first().contains(AppConfig::sysMsg().text(popup)), qPrintable(popups.first()));
            QVERIFY(w->model().list.find(1)->isNew);
            QCOMPARE(inboxIsNew(1), 1);
            QCOMPARE(w->tileCount(), 1);
            QCOMPARE(w->screen()->selectedState(), NoticeboardStates::LIST);
        }
        QVERIFY(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible());
    }

    // A class switch while a notice's PDF is still coming ends that opening: when the file
    // arrives nothing is shown or marked read (in the new class or the old), no popup, no
    // indicator left up.
    void classSwitchEndsTheOpening()
    {
        runSql(DBConnection::conn(),
               "INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('noticeBoard', 1, "
               "12, '2024-05-01 10:00:00', 1), ('noticeBoard', 1, 7, '2024-05-01 10:00:00', 1)");
        QJsonObject n = notice(1, "2024-05-01 10:00:00");
        n.insert("url", w->server.baseUrl() + "notices/notice-1.pdf");
        w->server.on("getNoticeboard", board({n}));
        w->server.serveFile("/notices/notice-1.pdf", TestResponse::raw(pdfBytes(), 200, "application/pdf").delayed(400));
        QCOMPARE(w->open(), NoticeboardEvent::GET_LIST_COMPLETE);
        NoticeScreenWiring::tap(w->list(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->server.hits("/notices/notice-1.pdf"), 1, 20000);
        w->model().clean();
        w->classes().changeCurrentClass(7);
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {NoticeboardEvent::GET_LIST_COMPLETE}),
                 NoticeboardEvent::GET_LIST_COMPLETE);
        QTest::qWait(800);  // the file has come by now
        QCOMPARE(w->screen()->selectedState(), NoticeboardStates::LIST);
        QCOMPARE(inboxIsNew(1), 1);
        QCOMPARE(classtest::rows("SELECT COUNT(*) AS n FROM inbox WHERE src = 'noticeBoard' AND is_new = 1")
                     .value(0)
                     .value("n")
                     .toInt(),
                 2);
        QVERIFY(w->model().list.find(1)->isNew);
        QVERIFY(popups.isEmpty());
        QVERIFY(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible());
    }

    // The load of the class left, answered after the switch, is not the screen's: no popup for
    // it, and the rows are the new class's once its own load ends.
    void loadOfTheClassLeftIsLeftAlone()
    {
        w->server.on("getNoticeboard", [](const HttpRequest& r) {
            if (r.field("classId") == "12")
                return board({notice(1, "2024-05-01 10:00:00")}).delayed(300);
            return board({notice(2, "2024-05-02 10:00:00")}).delayed(600);
        });
        int endings = 0;
        const auto count = [&endings](const NoticeboardEvent&) { ++endings; };
        w->bus().listen<NoticeboardEvent>(NoticeboardEvent::GET_LIST_COMPLETE, this, count);
        w->bus().listen<NoticeboardEvent>(NoticeboardEvent::GET_LIST_FAILED, this, count);
        w->nav->pushView(new NoticeboardView);
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("getNoticeboard").size(), 1, 20000);
        w->model().clean();
        w->classes().changeCurrentClass(7);
        w->bus().dispatch(DataEvent(DataEvent::REFRESH, true));
        QTRY_COMPARE_WITH_TIMEOUT(endings, 2, 20000);
        QCoreApplication::processEvents();
        QVERIFY2(popups.isEmpty(), qPrintable(popups.join('|')));
        QCOMPARE(NoticeScreenWiring::idsOf(w->list()), QList<int>{2});
        QVERIFY(!w->screen()->statusSpinner() || !w->screen()->statusSpinner()->isVisible());
    }

    // A class switch while the strip shows a category the new class has none of: no rows,
    // and the empty text.
    void emptyTextWhenTheFilterHidesAll()
    {
        w->server.on("getNoticeboard", [](const HttpRequest& r) {
            if (r.field("classId") == "12")
                return board({notice(1, "2024-05-01 10:00:00", 2), notice(2, "2024-05-02 10:00:00", 3)});
            return board({notice(3, "2024-05-03 10:00:00", 4)});
        });
        QCOMPARE(w->open(), NoticeboardEvent::GET_LIST_COMPLETE);
        QCoreApplication::processEvents();
        w->list()->strip()->setItem(Noticeboard::getCategoryNameById(2));
        emit w->list()->strip()->itemClick();
        QCOMPARE(NoticeScreenWiring::idsOf(w->list()), QList<int>{1});
        w->model().clean();
        w->classes().changeCurrentClass(7);
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {NoticeboardEvent::GET_LIST_COMPLETE}),
                 NoticeboardEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->model().filter, std::optional<QString>("2"));
        QCOMPARE(w->list()->rowCount(), 0);
        QVERIFY(w->screen()->resultLabel());
        QVERIFY(w->screen()->resultLabel()->isVisibleTo(w->screen()));
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text61));
    }
};

LINTRA_TEST_MAIN(TestNoticeboardScreens)
#include "TestNoticeboardScreens.moc"
