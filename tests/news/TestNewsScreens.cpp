// The news screen offscreen, driven by taps and scrolling against the test server: the list's
// fill, visibility, order, paging, search, row buttons and refresh; the details with their
// banner, option block, cut-off, calendar links and the shared-classes popup.

#include "attachments/AttachmentEvent.h"
#include "core/config/MessageKeys.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "attachments/rows/AttachmentItem.h"
#include "NewsTestSupport.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxDBManager.h"
#include "news/NewsComposer.h"
#include "news/NewsItem.h"
#include "news/NewsOpener.h"
#include "news/SharedClassPopup.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeDeviceServices.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/bars/VettingNotificationHeader.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

using namespace newstest;
using classtest::Heard;

namespace {
QJsonArray items(int from, int count, const QString& day = "2024-05")
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        const int id = from + i;
        // Newer ids are newer: the list shows them first.
        out.append(item(
            id, QStringLiteral("%1-%2 10:%3:00").arg(day).arg(1 + id / 60, 2, 10, QChar('0')).arg(id % 60, 2, 10, QChar('0'))));
    }
    return out;
}
QStringList ids(const QList<int>& list)
{
    QStringList out;
    for (int i : list)
        out << QString::number(i);
    return out;
}
}  // namespace

class TestNewsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenWiring> w;

    void start(int roleId = 1)
    {
        w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start(roleId));
    }

private slots:
    void cleanup()
    {
        w.reset();
        Clock::setNow({});
    }

    // Who sees what: her own items whatever their state, others' published ones, and as
    // centre administrator others' items waiting for vetting; never others' drafts. Each row
    // has the button of its state.
    void visibilityByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QStringList>("buttons");
        // 1 own draft, 2 own waiting, 3 other's draft, 4 other's waiting, 5 published asking
        // an acknowledgement, 6 published asking none; newest first.
        QTest::newRow("teacher") << 1 << QList<int>{6, 5, 2, 1} << QStringList{"view", "ack", "edit", "edit"};
        QTest::newRow("administrator") << 3 << QList<int>{6, 5, 4, 2, 1} << QStringList{"view", "ack", "edit", "edit", "edit"};
    }
    void visibilityByRole()
    {
        QFETCH(int, role);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, buttons);
        start(role);
        QJsonObject asking = item(5, "2024-05-05 10:00:00");
        asking.insert("ackRequired", QJsonObject{{"id", 3}, {"desc", "x"}});
        w->server.on("searchClassNewsList",
                     page({item(1, "2024-05-01 10:00:00", "a", -1, 501), item(2, "2024-05-02 10:00:00", "b", 0, 501),
                           item(3, "2024-05-03 10:00:00", "c", -1, 900), item(4, "2024-05-04 10:00:00", "d", 0, 900), asking,
                           item(6, "2024-05-06 10:00:00")},
                          "1,2,3,4,5,6"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), shown);
        QStringList got;
        for (int i = 0; i < w->list()->rowCount(); ++i) {
            auto* row = qobject_cast<NewsItem*>(w->list()->rowList()->rowWidgetAt(i));
            QVERIFY(row);
            got << QStringList{"none", "edit", "ack", "view"}.at(int(row->button()));
            QVERIFY(row->buttonWidget() && row->buttonWidget()->isVisible());
        }
        QCOMPARE(got, buttons);
        QVERIFY(!w->screen()->statusSpinner());
        QVERIFY(w->list()->searchButton()->isEnabled());
    }

    // Rows: unread bold, the date line with its prefix; shading on every other row.
    void rowsShowTheirItem()
    {
        start();
        InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::NEWS),
                                     {QJsonObject{{"NewsId", 2}, {"LastUpdated", "2024-05-02 10:00:00"}}}, 12, 501);
        w->server.on("searchClassNewsList",
                     page({item(1, "2024-05-01 10:00:00", "Tom''s day", -1, 501), item(2, "2024-05-02 10:00:00")}, "1,2"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        auto* top = qobject_cast<NewsItem*>(w->list()->rowList()->rowWidgetAt(0));
        auto* draft = qobject_cast<NewsItem*>(w->list()->rowList()->rowWidgetAt(1));
        QCOMPARE(draft->titleLabelWidget()->text(), QStringLiteral("Tom's day"));
        QCOMPARE(draft->dateLabelWidget()->text(), AppConfig::ui(msgkey::ui::Label153) + " 01-May-24");
        QCOMPARE(top->dateLabelWidget()->text(), AppConfig::ui(msgkey::ui::Label91) + " 02-May-24");
        QVERIFY(top->news().isNew);
        QVERIFY(top->titleLabelWidget()->font().bold());
        QVERIFY(top->isDark());
        QVERIFY(!draft->isDark());
        // As drawn: the first row shaded, the second white.
        QCoreApplication::processEvents();
        QWidget* window = w->nav->window();
        const QImage img = window->grab().toImage();
        const auto colourAt = [&](QWidget* row, int y) {
            const QPoint p = row->mapTo(window, QPoint(Ui::px(5), y));
            return img.pixelColor(p * img.devicePixelRatio()).rgb() & 0xFFFFFF;
        };
        QCOMPARE(colourAt(top, Ui::px(5)), 0xEAE8EAu);
        QCOMPARE(colourAt(draft, Ui::px(5)), 0xFFFFFFu);
        QCOMPARE(colourAt(top, top->height() - 1), 0xCCCCCCu);  // the bottom line over the shading
    }

    // A new screen scale (a resize) reaches the list and the details: the rows are made again
    // at its sizes, and so is the details' text.
    void panelsTakeANewScale()
    {
        start();
        w->server.on("searchClassNewsList", page({item(1, "2024-05-01 10:00:00"), item(2, "2024-05-02 10:00:00")}, "1,2"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCoreApplication::processEvents();
        const int before = w->list()->rowList()->rowHeight();
        QVERIFY(before > 0);
        w->screen()->setSelectedState(NewsStates::DETAILS);
        QVERIFY(w->details());
        const QFont textBefore = w->details()->text()->field()->font();
        w->screen()->setSelectedState(NewsStates::LIST);

        ScreenManager::init(480, 320, 960, 640);  // half the scale
        w->nav->resize(320, 480);
        static_cast<ViewPanel*>(w->list())->rescale();  // as the main screen reaches every panel
        static_cast<ViewPanel*>(w->details())->rescale();
        QCoreApplication::processEvents();
        const int after = w->list()->rowList()->rowHeight();
        QVERIFY2(after < before * 3 / 4, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        QCOMPARE(w->list()->rowCount(), 2);
        const QFont textAfter = w->details()->text()->field()->font();
        QVERIFY2(textAfter.pixelSize() < textBefore.pixelSize() || textAfter.pointSizeF() < textBefore.pointSizeF(),
                 qPrintable(QStringLiteral("%1/%2 -> %3/%4")
                                .arg(textBefore.pixelSize())
                                .arg(textBefore.pointSizeF())
                                .arg(textAfter.pixelSize())
                                .arg(textAfter.pointSizeF())));
    }

    // The row list asks for the next page at the end of the scroll range while there can be
    // one: the total is above the rows, the next offset is below the total and the last page
    // was full. Hidden items keep the rows below the total for good.
    void paging_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("pageSizes");  // by offset 0, 20, 40, ...
        QTest::addColumn<int>("hiddenPerPage");     // others' drafts in each page
        QTest::addColumn<QStringList>("asked");     // offsets asked by scrolling
        QTest::newRow("45 all shown") << 45 << QList<int>{20, 20, 5} << 0 << QStringList{"20", "40"};
        QTest::newRow("45 with hidden items") << 45 << QList<int>{20, 20, 5} << 3 << QStringList{"20", "40"};
        QTest::newRow("short page stops") << 100 << QList<int>{20, 7, 20} << 0 << QStringList{"20"};
        QTest::newRow("40 ends with the second page") << 40 << QList<int>{20, 20, 20} << 0 << QStringList{"20"};
        QTest::newRow("one page") << 12 << QList<int>{12} << 0 << QStringList{};
    }
    void paging()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, pageSizes);
        QFETCH(int, hiddenPerPage);
        QFETCH(QStringList, asked);
        start();
        QList<int> all;
        for (int i = 1; i <= total; ++i)
            all << i;
        w->server.on("searchClassNewsList", [&](const HttpRequest& r) {
            const int offset = r.field("offset").toInt();
            const int size = pageSizes.value(offset / 20, 0);
            QJsonArray list;
            for (int i = 0; i < size; ++i) {
                const int id = 1000 - offset - i;  // older and older
                list.append(item(id, QStringLiteral("2024-05-01 %1:00:00").arg(QString::number(id).right(2)).replace(" 0", " 1"),
                                 QString(), i < hiddenPerPage ? -1 : 1, 900));
            }
            return page(list, ids(all).join(","));
        });
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        for (int n = 0; n < 6; ++n) {
            if (!w->list()->rowList()->isCheckPropertyChange())
                break;
            QCOMPARE(w->after([&] { w->list()->rowList()->scrollToEnd(); }, {NewsEvent::GET_LIST_COMPLETE}),
                     NewsEvent::GET_LIST_COMPLETE);
        }
        QStringList offsets;
        for (const HttpRequest& r : w->server.requests("searchClassNewsList"))
            offsets << r.field("offset");
        QCOMPARE(offsets, QStringList{"0"} + asked);
        QVERIFY(!w->list()->rowList()->isCheckPropertyChange());
        int visible = 0;
        for (int i = 0; i < pageSizes.size() && i <= asked.size(); ++i)
            visible += pageSizes.at(i) - std::min(hiddenPerPage, pageSizes.at(i));
        QCOMPARE(w->list()->rowCount(), visible);
    }

    // The search filters the held items by title, case-blind, anywhere in the title; a tapped
    // row keeps the keyword, which comes back with the bar and the same rows.
    void searchKeepsItsKeyword()
    {
        start();
        QJsonObject body = item(3, "2024-05-03 10:00:00", "Library visit");
        body.insert("content", "sports day");
        w->server.on("searchClassNewsList",
                     page({item(1, "2024-05-01 10:00:00", "Sports Day"), item(2, "2024-05-02 10:00:00", "new sportswear"), body},
                          "1,2,3"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", item(2, "2024-05-02 10:00:00", "new sportswear")}}));
        w->server.on("getclassnewslistupdate", page({}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QTest::mouseClick(w->list()->searchButton(), Qt::LeftButton);
        QVERIFY(w->screen()->searchBar());
        QTest::keyClicks(w->screen()->searchBar()->txtKeyword, "SPORT");
        QCOMPARE(w->shownIds(), (QList<int>{2, 1}));
        QTest::keyClicks(w->screen()->searchBar()->txtKeyword, "xx");
        QCOMPARE(w->list()->rowCount(), 0);
        QVERIFY(w->screen()->resultLabel());
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text10));
        w->screen()->searchBar()->txtKeyword->setText("sport");
        QCOMPARE(w->shownIds(), (QList<int>{2, 1}));

        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(w->screen()->selectedState(), int(NewsStates::DETAILS));
        QVERIFY(!w->screen()->searchBar());
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {NewsEvent::GET_LIST_UPDATE_COMPLETE}),
                 NewsEvent::GET_LIST_UPDATE_COMPLETE);
        QVERIFY(w->screen()->searchBar());
        QCOMPARE(w->screen()->searchBar()->txtKeyword->text(), QStringLiteral("sport"));
        QCOMPARE(w->shownIds(), (QList<int>{2, 1}));

        // Closing the bar with its back icon brings every item back.
        QTest::mouseClick(w->screen()->searchBar()->backButton()->icon(), Qt::LeftButton);
        QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
    }

    // Each row button hands its item on: it becomes the open one and its event reaches the bus.
    void rowButtons_data()
    {
        QTest::addColumn<int>("approve");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("state");
        QTest::newRow("draft: edit") << -1 << 1 << NewsEvent::EDIT_NEWS << int(NewsStates::MESSAGE);
        QTest::newRow("waiting: edit") << 0 << 3 << NewsEvent::EDIT_NEWS << int(NewsStates::MESSAGE);
        QTest::newRow("published, acknowledgement asked: status")
            << 1 << 3 << NewsEvent::GET_ACKNOWLEDGEMENT << int(NewsStates::ACKNOWLEDGEMENT);
        QTest::newRow("published, none asked: viewed by") << 1 << 1 << NewsEvent::GET_VIEWED_NEWS << int(NewsStates::VIEWED);
    }
    void rowButtons()
    {
        QFETCH(int, approve);
        QFETCH(int, option);
        QFETCH(QString, event);
        QFETCH(int, state);
        start();
        QJsonObject one = item(8, "2024-05-08 10:00:00", "x", approve, 501);
        one.insert("ackRequired", QJsonObject{{"id", option}});
        w->server.on("searchClassNewsList", page({one}, "8"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        auto* row = qobject_cast<NewsItem*>(w->list()->rowList()->rowWidgetAt(0));
        Heard<NewsEvent> heard(
            w->bus(), {NewsEvent::EDIT_NEWS, NewsEvent::GET_ACKNOWLEDGEMENT, NewsEvent::GET_VIEWED_NEWS, NewsEvent::OPEN});
        QTest::mouseClick(row->buttonWidget(), Qt::LeftButton);
        QCOMPARE(heard.types(), QStringList{event});
        QCOMPARE(heard.events.first().news->id, 8);
        QCOMPARE(w->news().selectedNews->id, 8);
        QCOMPARE(w->screen()->selectedState(), state);  // the button's panel, not the details
    }

    // Coming back from the details adds no row and asks once for the changes since the newest
    // held item; a changed item moves to the top, a new one comes on top, the others stay;
    // also when the first page held an item she may not see.
    void refreshFromTheDetails_data()
    {
        QTest::addColumn<bool>("withHidden");
        QTest::newRow("all shown") << false;
        QTest::newRow("one hidden") << true;
    }
    void refreshFromTheDetails()
    {
        QFETCH(bool, withHidden);
        start();
        QJsonArray first = items(1, 3);
        if (withHidden)
            first.insert(1, item(9, "2024-05-01 10:01:30", "Another's draft", -1, 900));
        w->server.on("searchClassNewsList", page(first, withHidden ? "1,2,3,9" : "1,2,3"));
        QJsonObject details = item(2, "2024-05-01 10:02:00");
        details.insert("content", "Body");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), (QList<int>{3, 2, 1}));
        w->server.on("getclassnewslistupdate",
                     page({item(1, "2024-05-09 10:00:00", "Changed"), item(4, "2024-05-08 10:00:00")}, "1,2,3,4"));
        QCOMPARE(w->after([&] { w->tapRow(1); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {NewsEvent::GET_LIST_UPDATE_COMPLETE}),
                 NewsEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->server.requests("getclassnewslistupdate").size(), 1);
        QCOMPARE(w->server.requests("getclassnewslistupdate").first().field("lastupdate"), QStringLiteral("2024-05-01 10:03:00"));
        QCOMPARE(w->shownIds(), (QList<int>{1, 4, 3, 2}));
        QCOMPARE(w->list()->recordAt(0).title, QStringLiteral("Changed"));
    }

    // A class switch while the details are open: back to the new class's list from its first
    // page, and the next page asked by scrolling is the second.
    void classSwitch()
    {
        start();
        w->server.on("searchClassNewsList", page(items(1, 20), ids(QList<int>(30, 1)).join(",")));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->list()->rowList()->scrollToEnd(); }, {NewsEvent::GET_LIST_COMPLETE}),
                 NewsEvent::GET_LIST_COMPLETE);
        w->server.on("getNews", TestResponse::ok({{"newsInfo", item(5, "2024-05-01 10:05:00")}}));
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);

        w->server.clearRequests();
        w->news().clean();
        w->classes().changeCurrentClass(7);
        QCOMPARE(w->after([&] { w->bus().dispatch(DataEvent(DataEvent::REFRESH, true)); }, {NewsEvent::GET_LIST_COMPLETE}),
                 NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->screen()->selectedState(), int(NewsStates::LIST));
        QCOMPARE(w->list()->rowCount(), 20);
        QCOMPARE(w->after([&] { w->list()->rowList()->scrollToEnd(); }, {NewsEvent::GET_LIST_COMPLETE}),
                 NewsEvent::GET_LIST_COMPLETE);
        QStringList asked;
        for (const HttpRequest& r : w->server.requests("searchClassNewsList"))
            asked << r.field("classId") + "@" + r.field("offset");
        QCOMPARE(asked, (QStringList{"7@0", "7@20"}));
    }

    // A failed page shows its text, takes the busy indicator down and shows what is held; an
    // empty class shows the empty text with the search off.
    void failedAndEmptyLists()
    {
        start();
        w->server.on("searchClassNewsList", TestResponse::failure("Server busy"));
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        QCOMPARE(w->open(), NewsEvent::GET_LIST_FAILED);
        QCOMPARE(popups.events.size(), 1);
        QCOMPARE(popups.events.first().data.toString(), QStringLiteral("Server busy"));
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->screen()->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text18));
        QVERIFY(!w->list()->searchButton()->isEnabled());
    }

    // --- details

    // The banner, the action button and the date's prefix follow the vetting state; the
    // reminder shows only while the cut-off lies ahead (a day without time: to its end).
    void detailsByState_data()
    {
        QTest::addColumn<int>("approve");
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("waiting") << 0 << "" << true << "edit" << msgkey::ui::Label91.toString();
        QTest::newRow("draft") << -1 << "" << false << "edit" << msgkey::ui::Label153.toString();
        QTest::newRow("published, cut-off today") << 1 << "2024-05-07" << false << "reminder" << msgkey::ui::Label91.toString();
        QTest::newRow("published, cut-off yesterday") << 1 << "2024-05-06" << false << "none" << msgkey::ui::Label91.toString();
        QTest::newRow("published, no cut-off") << 1 << "" << false << "none" << msgkey::ui::Label91.toString();
        QTest::newRow("published, empty date") << 1 << "0000-00-00" << false << "none" << msgkey::ui::Label91.toString();
    }
    void detailsByState()
    {
        QFETCH(int, approve);
        QFETCH(QString, cutOff);
        QFETCH(bool, banner);
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        start();
        Clock::setNow(QDateTime(QDate(2024, 5, 7), QTime(23, 0)));
        QJsonObject details = item(4, "2024-05-04 10:00:00", "Trip", approve, 501);
        details.insert("content", "Bring a hat");
        details.insert("cutOffDate", cutOff);
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00", "Trip", approve, 501)}, "4"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        NewsDetails* d = w->details();
        QCOMPARE(d->banner() != nullptr, banner);
        if (banner)
            QCOMPARE(d->banner()->text(), AppConfig::ui(msgkey::ui::Label102));
        QString shown = "none";
        if (d->editButton()->isVisible())
            shown = "edit";
        if (d->reminderButton()->isVisible())
            shown = shown == "none" ? "reminder" : "both";
        QCOMPARE(shown, button);
        QCOMPARE(d->subHeader()->dateLabel()->text(), "(" + AppConfig::uiMsg().text(prefix) + " 04-May-24)");
        QVERIFY(d->text()->field()->toPlainText().contains("Bring a hat"));
        QVERIFY(!w->screen()->statusSpinner());
    }

    // The option block for an item asking an acknowledgement, with its cut-off day; a date
    // without time is that calendar day in every zone.
    void optionBlock_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<QJsonValue>("desc");  // the server's name of the option; undefined: left out
        QTest::newRow("none asked") << 1 << false << ""
                                    << "" << QJsonValue("x");
        QTest::newRow("one answer") << 2 << false << "ack:Ack2"
                                    << "05-Jan-21" << QJsonValue("x");
        QTest::newRow("two answers") << 5 << false << "ack:Ack7| / |ack:Ack8"
                                     << "05-Jan-21" << QJsonValue("x");
        QTest::newRow("kind word") << 9 << false << "ack15"
                                   << "05-Jan-21" << QJsonValue("x");
        // Named from the app's own list whatever the server calls it.
        QTest::newRow("attending, empty desc") << 4 << false << "ack:Ack5| / |ack:Ack6"
                                               << "05-Jan-21" << QJsonValue("");
        QTest::newRow("attending, no desc") << 4 << false << "ack:Ack5| / |ack:Ack6"
                                            << "05-Jan-21" << QJsonValue(QJsonValue::Undefined);
        // Without a cut-off day the clause is left out.
        QTest::newRow("attending, no cut-off") << 4 << false << "ack:Ack5| / |ack:Ack6"
                                               << "" << QJsonValue("");
        // Last: the language stays switched.
        QTest::newRow("Chinese") << 5 << true << "ack:Ack7| / |ack:Ack8" << QString::fromUtf8("5日1月21年") << QJsonValue("x");
    }
    void optionBlock()
    {
        QFETCH(int, option);
        QFETCH(bool, chinese);
        QFETCH(QString, text);
        QFETCH(QString, cutOff);
        QFETCH(QJsonValue, desc);
        start();
        if (chinese)
            AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QString expected;
        for (const QString& part : text.split('|', Qt::SkipEmptyParts))
            expected += part.startsWith("ack:") ? AppConfig::acknowledgement().text(part.mid(4)) : part;
        if (text == "ack15") {
            expected = AppConfig::text(msgkey::acknowledgement::Ack15);
            expected.replace(expected.indexOf('*'), 1, AppConfig::ui(msgkey::ui::Label20));
        }
        QJsonObject details = item(4, "2024-05-04 10:00:00");
        details.insert("content", "Body");
        details.insert("cutOffDate", cutOff.isEmpty() && option != 1 ? "" : "2021-01-05");
        QJsonObject ack{{"id", option}};
        if (!desc.isUndefined())
            ack.insert("desc", desc);
        details.insert("ackRequired", ack);
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00")}, "4"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        NewsDetails* d = w->details();
        if (option == 1) {
            QVERIFY(!d->optionLabel());
            QVERIFY(!d->cutOffLabel());
            return;
        }
        QVERIFY(d->optionLabel());
        QVERIFY(!expected.trimmed().isEmpty());
        QCOMPARE(d->optionLabel()->text(), expected);
        if (cutOff.isEmpty())
            QVERIFY(!d->cutOffLabel());
        else
            QCOMPARE(d->cutOffLabel()->text(), "(" + AppConfig::ui(msgkey::ui::Label104) + " " + cutOff + ")");

        // A second item clears the first one's block before anything of it shows.
        d->setNews(News::fromJSON(item(5, "2024-05-05 10:00:00")));
        QVERIFY(!d->optionLabel());
        QVERIFY(!d->cutOffLabel());
    }

    // The option picker's date field starts on the item's stored cut-off day whatever zone
    // the device is in (the stored day is a day of the server's zone, and it is sent back as
    // picked), written the app language's way; without a stored day it starts on today.
    void optionPickerStartDay_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("daysAhead");
        const QString ahead = QDate::currentDate().addDays(40).toString("yyyy-MM-dd");
        QTest::newRow("stored day") << AppConfig::ENGLISH_LANGUAGE << ahead << 40;
        QTest::newRow("stored day, Chinese") << AppConfig::CHINESE_LANGUAGE << ahead << 40;
        QTest::newRow("stored with a time") << AppConfig::ENGLISH_LANGUAGE << ahead + " 00:00:00" << 40;
        QTest::newRow("no day") << AppConfig::ENGLISH_LANGUAGE << "0000-00-00" << 0;
        QTest::newRow("no day, Chinese") << AppConfig::CHINESE_LANGUAGE << "" << 0;
    }
    void optionPickerStartDay()
    {
        QFETCH(QString, language);
        QFETCH(QString, stored);
        QFETCH(int, daysAhead);
        start();
        AppConfig::changeLanguage(language);
        w->server.on("searchClassNewsList", page({}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        News sent;
        sent.id = 4;
        sent.cutOffDate = stored;
        sent.acknowledgementType = {5, {}, {}};
        w->screen()->setSelectedState(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        auto* picker = w->screen()->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        QVERIFY(picker);
        picker->setNews(sent);
        const QDate day = QDate::currentDate().addDays(daysAhead);
        QCOMPARE(picker->dateSpinner()->date(), day);
        const QString shown =
            language == AppConfig::CHINESE_LANGUAGE
                ? QString::fromUtf8("%1日%2月%3年").arg(day.day()).arg(day.month()).arg(day.year() % 100, 2, 10, QLatin1Char('0'))
                : DateTimeManager::formatDateToString("DD-MMM-YY", QDateTime(day, QTime(12, 0)));
        QCOMPARE(picker->dateSpinner()->text(), shown);
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
    }

    // A day typed into the cut-off field, section by section as the teacher types it, is the
    // day handed over on OK, whatever days the typing passes through on its way (15 typed over
    // 30 December reads 15 December first); a typed day beyond either end is that end.
    void optionPickerTakesATypedDay_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("order");  // the sections in the order typed: d, m, y
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QDate>("taken");
        const QString en = AppConfig::ENGLISH_LANGUAGE;
        const QString zh = AppConfig::CHINESE_LANGUAGE;
        // Today is 30 December 2026: the field offers 30 December 2026 to 30 December 2027.
        QTest::newRow("January, day first") << en << "dmy" << QStringList{"15", "Jan", "27"} << QDate(2027, 1, 15);
        QTest::newRow("June, year first") << en << "ymd" << QStringList{"27", "Jun", "20"} << QDate(2027, 6, 20);
        QTest::newRow("January, Chinese") << zh << "dmy" << QStringList{"15", "1", "27"} << QDate(2027, 1, 15);
        QTest::newRow("after the last day") << en << "dmy" << QStringList{"31", "Dec", "27"} << QDate(2027, 12, 30);
        QTest::newRow("before today") << en << "dmy" << QStringList{"01", "Dec", "26"} << QDate(2026, 12, 30);
    }
    void optionPickerTakesATypedDay()
    {
        QFETCH(QString, language);
        QFETCH(QString, order);
        QFETCH(QStringList, typed);
        QFETCH(QDate, taken);
        Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        start();
        AppConfig::changeLanguage(language);
        w->server.on("searchClassNewsList", page({}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        w->screen()->setSelectedState(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        auto* picker = w->screen()->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        QVERIFY(picker);
        News sent;
        sent.id = 4;
        sent.acknowledgementType = {1, {}, {}};
        picker->setNews(sent);
        picker->setAcknowledgementOptions({{1, {}, {}}, {4, {}, {}}});
        QVERIFY(picker->okButton()->isEnabled());
        QList<AcknowledgementOption> handed;
        EventDispatcher::of(picker)->listen<AcknowledgementOptionEvent>(
            AcknowledgementOptionEvent::ACKNOWLEDGEMENT_OPTION_SET, this,
            [&handed](const AcknowledgementOptionEvent& e) { handed << e.acknowledgementOption; });

        QDateEdit* field = picker->dateSpinner();
        QCOMPARE(field->date(), QDate(2026, 12, 30));
        field->setFocus();
        for (int i = 0; i < order.size(); ++i) {
            const QChar section = order.at(i);
            field->setSelectedSection(section == 'd'   ? QDateTimeEdit::DaySection
                                      : section == 'm' ? QDateTimeEdit::MonthSection
                                                       : QDateTimeEdit::YearSection);
            QTest::keyClicks(field, typed.at(i));
        }
        picker->okButton()->click();
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().id, 1);
        QCOMPARE(handed.first().cutOffDate, taken.toString("yyyy-MM-dd"));
        QCOMPARE(field->date(), taken);
    }

    // A tap into the cut-off field takes the section tapped: typing then replaces it, as the
    // teacher sees it, instead of being refused at a cursor left inside the day's digits.
    void optionPickerTakesTypingAfterATap()
    {
        Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        start();
        w->server.on("searchClassNewsList", page({}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        w->screen()->setSelectedState(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        auto* picker = w->screen()->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        QVERIFY(picker);
        w->screen()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->screen()->window()));
        QDateEdit* field = picker->dateSpinner();
        auto* line = field->findChild<QLineEdit*>();
        QVERIFY(line);
        QCOMPARE(field->text(), QStringLiteral("30-Dec-26"));
        // The middle of a section's characters, in the line's own coordinates.
        const auto middleOf = [line](int from, int count) {
            const QFontMetrics metrics(line->font());
            const QString text = line->text();
            const int left = line->contentsRect().left() + line->textMargins().left() + 2;
            const int x =
                left + metrics.horizontalAdvance(text.left(from)) + metrics.horizontalAdvance(text.mid(from, count)) / 2;
            return QPoint(x, line->height() / 2);
        };
        QTest::mouseClick(line, Qt::LeftButton, {}, middleOf(0, 2));  // between the day's digits
        QTRY_COMPARE(line->selectedText(), QStringLiteral("30"));
        QTest::keyClicks(field, QStringLiteral("15"));
        QTest::mouseClick(line, Qt::LeftButton, {}, middleOf(7, 2));  // the year
        QTRY_COMPARE(line->selectedText(), QStringLiteral("26"));
        QTest::keyClicks(field, QStringLiteral("27"));
        QTest::mouseClick(line, Qt::LeftButton, {}, middleOf(3, 3));  // the month
        QTRY_COMPARE(line->selectedText(), QStringLiteral("Dec"));
        QTest::keyClicks(field, QStringLiteral("Feb"));
        QCOMPARE(field->date(), QDate(2027, 2, 15));
    }

    // The arrows stay within the year the field offers.
    void optionPickerStepsStayWithinTheYear()
    {
        Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        start();
        w->server.on("searchClassNewsList", page({}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        w->screen()->setSelectedState(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        auto* picker = w->screen()->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
        QVERIFY(picker);
        QDateEdit* field = picker->dateSpinner();
        field->setCurrentSection(QDateTimeEdit::YearSection);
        field->stepBy(-1);
        QCOMPARE(field->date(), QDate(2026, 12, 30));
        field->stepBy(3);
        QCOMPARE(field->date(), QDate(2027, 12, 30));
        field->setCurrentSection(QDateTimeEdit::DaySection);
        field->stepBy(1);
        QCOMPARE(field->date(), QDate(2027, 12, 30));
        field->stepBy(-2);
        QCOMPARE(field->date(), QDate(2027, 12, 28));
    }

    // Each date the text names is a link that adds a calendar entry titled with the item.
    void calendarLinks()
    {
        start();
        FakeDeviceServices device;
        QJsonObject details = item(4, "2024-05-04 10:00:00", "Sports Day");
        details.insert("content", "Come on 3/4/2021 at 9");
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00", "Sports Day")}, "4"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QTextBrowser* field = w->details()->text()->field();
        const int at = int(field->toPlainText().indexOf("3/4/2021"));
        QVERIFY(at >= 0);
        QTextCursor c(field->document());
        c.setPosition(at + 1);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, field->cursorRect(c).center());
        QCOMPARE(device.callsTo("addEvent"), (QList<QVariantList>{{"2021-04-03", "2021-04-03", "Sports Day"}}));
    }

    // The attachments show one read-only row each with its title as plain text; a tap on a
    // row reaches the bus as OPEN_ATTACHMENT with that attachment, not a draft.
    void attachmentRows()
    {
        start();
        QJsonObject details = item(4, "2024-05-04 10:00:00");
        details.insert("content", "Body");
        details.insert(
            "attachmentList",
            QJsonArray{
                QJsonObject{{"id", 1}, {"fileType", "PDF"}, {"fileTitle", "Menu <b>"}, {"url", "http://127.0.0.1:1/m/menu.pdf"}},
                QJsonObject{{"id", 2}, {"fileType", "Audio"}, {"fileTitle", "Song"}, {"url", "http://127.0.0.1:1/m/song.mp3"}}});
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00")}, "4"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        const QList<AttachmentItem*> rows = w->details()->attachmentBlock()->rows();
        QStringList titles;
        for (const AttachmentItem* row : rows) {
            titles << row->labelText();
            QVERIFY(!row->hasDeleteButton());
            QVERIFY(row->hasBackground());
            QCOMPARE(row->label()->textFormat(), Qt::PlainText);
        }
        QCOMPARE(titles, (QStringList{"Menu <b>", "Song"}));

        QList<AttachmentEvent> opened;
        QObject ctx;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, &ctx, [&](const AttachmentEvent& e) { opened << e; });
        rows.at(1)->tap();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].attachment->id, 2);
        QVERIFY(!opened[0].attachment->isDraft);

        // Another item replaces the rows.
        w->details()->setNews(std::nullopt);
        QCOMPARE(w->details()->attachmentBlock()->rows().size(), 0);
    }

    // The shared-classes popup: ten names a page in two columns of five.
    void sharedClassesPopup_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<QList<int>>("columnSizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("firstEntry");
        QTest::addColumn<QString>("arrows");  // previous, next: h hidden, d dimmed, e enabled
        QTest::newRow("8: one page") << 8 << 1 << QList<int>{5, 3} << 275 << "1.)  Class 1"
                                     << "hh";
        QTest::newRow("25: page 1") << 25 << 1 << QList<int>{5, 5} << 275 << "1.)  Class 1"
                                    << "de";
        QTest::newRow("25: page 2") << 25 << 2 << QList<int>{5, 5} << 275 << "11.)  Class 11"
                                    << "ee";
        QTest::newRow("25: page 3") << 25 << 3 << QList<int>{5} << 550 << "21.)  Class 21"
                                    << "ed";
    }
    void sharedClassesPopup()
    {
        QFETCH(int, classes);
        QFETCH(int, pageNo);
        QFETCH(QList<int>, columnSizes);
        QFETCH(int, width);
        QFETCH(QString, firstEntry);
        QFETCH(QString, arrows);
        start();
        QJsonArray list;
        for (int i = 1; i <= classes; ++i)
            list.append(classtest::classObject(100 + i, QStringLiteral("Class %1").arg(i)));
        QJsonObject details = item(4, "2024-05-04 10:00:00");
        details.insert("content", "Body");
        details.insert("classList", list);
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00")}, "4"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QVERIFY(w->details()->sharedButton()->isVisible());
        QTest::mouseClick(w->details()->sharedButton(), Qt::LeftButton);
        SharedClassPopup* popup = w->details()->sharedPopup();
        QVERIFY(popup && popup->isOpen());
        for (int p = 1; p < pageNo; ++p)
            QTest::mouseClick(popup->nextArrow(), Qt::LeftButton);
        QCOMPARE(popup->page(), pageNo);
        QList<int> sizes;
        for (const QStringList& c : popup->columns())
            sizes << int(c.size());
        QCOMPARE(sizes, columnSizes);
        QCOMPARE(popup->columnWidth(), width);
        QCOMPARE(popup->columns().first().first(), firstEntry);
        const auto state = [](ImageButton* b, double alpha) {
            return !b->isVisibleTo(b->parentWidget()) ? 'h' : (b->isEnabled() && alpha == 1.0 ? 'e' : 'd');
        };
        QCOMPARE(
            QString() + state(popup->previousArrow(), popup->previousAlpha()) + state(popup->nextArrow(), popup->nextAlpha()),
            arrows);

        // Leaving the details closes it.
        w->screen()->onPreviousState();
        QVERIFY(!w->details()->sharedPopup() || !w->details()->sharedPopup()->isOpen());
    }

    // A push or deep link with the screen closed opens it on the item's details, which fill
    // when the load ends; the item is read and the tile's count drops.
    void openerWithTheScreenClosed()
    {
        start();
        InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::NEWS),
                                     {QJsonObject{{"NewsId", 4}, {"LastUpdated", "2024-05-04 10:00:00"}},
                                      QJsonObject{{"NewsId", 5}, {"LastUpdated", "2024-05-04 10:00:00"}}},
                                     12, 501);
        w->inbox().updateUnreadInbox(InboxType::NEWS, 2);
        QJsonObject details = item(4, "2024-05-04 10:00:00", "From a push");
        details.insert("content", "Body");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00")}, "4"));
        QCOMPARE(w->after([&] { NewsOpener::open(w->injector(), *w->nav, 4); },
                          {NewsEvent::GET_NEWS_INFO_DONE, NewsEvent::GET_NEWS_INFO_FAILED}),
                 NewsEvent::GET_NEWS_INFO_DONE);
        QVERIFY(w->screen());
        QCOMPARE(w->screen()->selectedState(), int(NewsStates::DETAILS));
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("From a push"));
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->tileCount(), 1);
        QCOMPARE(w->server.requests("getNews").first().field("newsId"), QStringLiteral("4"));
        // Back leads to the list, which loads.
        QCOMPARE(w->after([&] { w->screen()->onPreviousState(); }, {NewsEvent::GET_LIST_COMPLETE}), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->shownIds(), QList<int>{4});
    }

    // A push or deep link while another item's details show: the busy indicator stays up
    // until the named item's load ends, and the panel then shows that item.
    void openerWhileAnotherItemShows()
    {
        start();
        w->server.on("searchClassNewsList",
                     page({item(1, "2024-05-01 10:00:00", "Read first"), item(4, "2024-05-04 10:00:00")}, "1,4"));
        QJsonObject first = item(1, "2024-05-01 10:00:00", "Read first");
        first.insert("content", "First body");
        QJsonObject pushed = item(4, "2024-05-04 10:00:00", "From a push");
        pushed.insert("content", "Body");
        w->server.queue("getNews", TestResponse::ok({{"newsInfo", first}}));
        w->server.queue("getNews", TestResponse::ok({{"newsInfo", pushed}}).delayed(200));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->after([&] { w->tapRow(1); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("Read first"));
        QVERIFY(!w->screen()->statusSpinner());
        EndsOnce<NewsEvent> ends(w->bus(), {NewsEvent::GET_NEWS_INFO_DONE}, {NewsEvent::GET_NEWS_INFO_FAILED});
        NewsOpener::open(w->injector(), *w->nav, 4);
        QCOMPARE(w->news().selectedNews->id, 4);
        QVERIFY(w->screen()->statusSpinner());
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), NewsEvent::GET_NEWS_INFO_DONE);
        QCoreApplication::processEvents();
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("From a push"));
        QCOMPARE(w->server.requests("getNews").last().field("newsId"), QStringLiteral("4"));
    }

    // A details load that fails shows what is held, its text, and takes the indicator down.
    void failedDetails()
    {
        start();
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00", "Held")}, "4"));
        w->server.on("getNews", TestResponse::failure("Gone"));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_FAILED}), NewsEvent::GET_NEWS_INFO_FAILED);
        QCOMPARE(popups.events.size(), 1);
        QCOMPARE(popups.events.first().data.toString(), QStringLiteral("Gone"));
        QVERIFY(!w->screen()->statusSpinner());
        QCOMPARE(w->details()->subHeader()->titleLabel()->text(), QStringLiteral("Held"));
        QVERIFY(!w->details()->editButton()->isVisible() && !w->details()->reminderButton()->isVisible());
    }

    // Pictures of the list, the details with attachments and the shared-classes popup in both
    // languages (build/test-output/news_*.png), each with its texts drawn.
    void screensInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("Chinese") << AppConfig::CHINESE_LANGUAGE;
    }
    void screensInBothLanguages()
    {
        QFETCH(QString, language);
        start(3);
        AppConfig::changeLanguage(language);
        QJsonArray list;
        const QStringList titles{"Sports Day on Saturday", "Menu for next week", "Excursion to the zoo", "Library week",
                                 "Healthy snacks",         "Art corner",         "Music and movement",   "Reading buddies"};
        for (int i = 0; i < titles.size(); ++i)
            list.append(item(20 - i, QStringLiteral("2024-05-%1 10:00:00").arg(20 - i), titles.at(i),
                             i == 1 ? -1 : (i == 2 ? 0 : 1), i == 1 ? 501 : 900));
        QJsonObject details = list.first().toObject();
        details.insert("content",
                       "Dear parents,\n\nOur *Sports Day* is on 1/6/2024 at the park.\n# Bring a hat\n# Wear the class T-shirt");
        details.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "x"}});
        details.insert("cutOffDate", "2024-05-30");
        QJsonArray files;
        const QStringList kinds{"Picture", "Video", "PDF", "Audio", "Document", "Others"};
        for (int i = 0; i < kinds.size(); ++i)
            files.append(QJsonObject{{"id", 100 + i}, {"fileType", kinds.at(i)}, {"fileTitle", kinds.at(i) + " file"}});
        details.insert("attachmentList", files);
        QJsonArray classes;
        for (int i = 1; i <= 12; ++i)
            classes.append(classtest::classObject(100 + i, QStringLiteral("Class K%1").arg(i)));
        details.insert("classList", classes);
        InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::NEWS),
                                     {QJsonObject{{"NewsId", 19}, {"LastUpdated", "2024-05-19 10:00:00"}}}, 12, 501);
        w->server.on("searchClassNewsList", page(list, "20,19,18,17,16,15,14,13"));
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->open(), NewsEvent::GET_LIST_COMPLETE);
        const auto shoot = [&](const QString& name) {
            QCoreApplication::processEvents();
            const QImage img = w->nav->window()->grab().toImage();
            QVERIFY(img.save(testOutputFolder() + "/news_" + name + "_" + language + ".png"));
            int dark = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2)
                    dark += qGray(img.pixel(x, y)) < 80 ? 1 : 0;
            QVERIFY2(dark > 200, qPrintable(name));
        };
        shoot("list");
        QCOMPARE(w->after([&] { w->tapRow(0); }, {NewsEvent::GET_NEWS_INFO_DONE}), NewsEvent::GET_NEWS_INFO_DONE);
        shoot("details");
        QTest::mouseClick(w->details()->sharedButton(), Qt::LeftButton);
        QVERIFY(w->details()->sharedPopup());
        shoot("shared_classes");
    }
};

LINTRA_TEST_MAIN(TestNewsScreens)
#include "TestNewsScreens.moc"
