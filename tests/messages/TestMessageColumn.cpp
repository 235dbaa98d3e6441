// The thread's message column on its own: its blocks tile the screen wherever it is scrolled
// to (top, a jump, the end, fast steps, another width), each block shows its own message and
// is as tall as that message, scrolling up through messages not measured yet moves what is on
// screen by the step only, a text that grows moves the blocks below it, and a long thread
// keeps blocks for a screenful.

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "messages/MessageConversations.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

namespace {

// Messages of mixed heights, so the estimate of those not shown yet is mostly wrong.
QList<Message> messages(int n, int firstId = 1000)
{
    QList<Message> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Message m;
        m.id = firstId + i;
        m.senderId = i % 2 ? 501 : 21;
        m.senderName = i % 2 ? QStringLiteral("Ms Tan") : QStringLiteral("Parent");
        m.sentDate = QStringLiteral("2024-05-01 10:00:00");
        if (i % 7 == 3)
            m.content = QStringLiteral("Message %1 runs long: ").arg(i) +
                        QStringLiteral("we met at the gate and talked about the trip. ").repeated(6);
        else if (i % 3 == 1)
            m.content = QStringLiteral("Message %1\nsecond line\nthird line").arg(i);
        else
            m.content = QStringLiteral("Message %1").arg(i);
        m.approved = 1;
        out.append(m);
    }
    return out;
}

// Why the shown blocks do not tile the screen as they should, or empty.
QString tilingFault(MessageColumn& column, const QList<Message>& all)
{
    const QList<MessageItem*> shown = column.shownItems();
    const int width = column.viewport()->width();
    const int height = column.viewport()->height();
    if (shown.isEmpty())
        return all.isEmpty() ? QString() : QStringLiteral("no block on screen");
    int previous = -1;
    int bottom = 0;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        MessageItem* block = shown.at(k);
        const int index = column.indexOf(block);
        const QRect g = block->geometry();
        if (!block->isVisible())
            return QStringLiteral("block %1 hidden").arg(index);
        if (k > 0 && index != previous + 1)
            return QStringLiteral("message %1 follows %2").arg(index).arg(previous);
        if (k == 0 && (g.top() > 0 || g.bottom() < 0))
            return QStringLiteral("first block at %1..%2").arg(g.top()).arg(g.bottom());
        if (k > 0 && g.top() != bottom)
            return QStringLiteral("block %1 at %2, the one above ends at %3").arg(index).arg(g.top()).arg(bottom);
        if (g.left() != 0 || g.width() != width)
            return QStringLiteral("block %1 is %2 wide at %3").arg(index).arg(g.width()).arg(g.left());
        if (g.height() != block->heightForWidth(width))
            return QStringLiteral("block %1 is %2 high for %3").arg(index).arg(g.height()).arg(block->heightForWidth(width));
        if (block->message().id != all.at(index).id || block->text()->markup() != TextManager::markup(all.at(index).content))
            return QStringLiteral("block %1 shows message %2").arg(index).arg(block->message().id);
        if (block->isOwn() != (all.at(index).senderId == 501))
            return QStringLiteral("block %1 tinted wrongly").arg(index);
        previous = index;
        bottom = g.bottom() + 1;
    }
    if (bottom < height && previous != all.size() - 1)
        return QStringLiteral("blank below message %1 from %2").arg(previous).arg(bottom);
    if (column.topOf(column.indexOf(shown.first())) - column.verticalScrollBar()->value() != shown.first()->y())
        return QStringLiteral("first block not where the scroll position puts it");
    return {};
}

struct Screen {
    explicit Screen(int width = 640, int height = 900)
    {
        column.resize(width, height);
        column.show();
        QCoreApplication::processEvents();
    }
    MessageColumn column;
    void show(const QList<Message>& all)
    {
        column.setMessages(all, 501, QStringLiteral("Trip"));
        QCoreApplication::processEvents();
    }
    QScrollBar* bar() { return column.verticalScrollBar(); }
};

}  // namespace

class TestMessageColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScreenManager::init(960, 640, 960, 640);
        QVERIFY(AppConfig::loadNow());
    }

    void blocksTileTheScreen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("move");
        QTest::newRow("top") << 200 << "top";
        QTest::newRow("jump to the middle") << 200 << "middle";
        QTest::newRow("end") << 200 << "end";
        QTest::newRow("fast steps down") << 200 << "pages";
        QTest::newRow("up from the end") << 200 << "up";
        QTest::newRow("narrower") << 200 << "narrower";
        QTest::newRow("wider") << 200 << "wider";
        QTest::newRow("shorter than the screen") << 3 << "top";
        QTest::newRow("short, narrower") << 3 << "narrower";
        QTest::newRow("empty") << 0 << "top";
    }
    void blocksTileTheScreen()
    {
        QFETCH(int, count);
        QFETCH(QString, move);
        Screen s(move == "wider" ? 400 : 640);
        const QList<Message> all = messages(count);
        s.show(all);
        QCOMPARE(tilingFault(s.column, all), QString());
        if (move == "middle") {
            s.bar()->setValue(s.bar()->maximum() / 2);
        } else if (move == "end" || move == "up") {
            // As a thumb dragged to the bottom does (the messages there are measured only then).
            if (move == "end")
                s.bar()->setValue(s.bar()->maximum());
            else
                s.column.scrollToEnd();
            QCOMPARE(s.bar()->value(), s.bar()->maximum());
            QCOMPARE(s.column.shownItems().last()->message().id, all.last().id);
            QCOMPARE(s.column.shownItems().last()->geometry().bottom() + 1, s.column.viewport()->height());
            if (move == "up")
                for (int i = 0; i < 60; ++i) {
                    s.bar()->setValue(s.bar()->value() - 300);
                    QCOMPARE(tilingFault(s.column, all), QString());
                }
        } else if (move == "pages") {
            for (int i = 0; i < 40; ++i) {
                s.bar()->setValue(s.bar()->value() + s.column.viewport()->height() + 17);
                QCOMPARE(tilingFault(s.column, all), QString());
            }
        } else if (move == "narrower" || move == "wider") {
            s.bar()->setValue(s.bar()->maximum() / 3);
            s.column.resize(move == "narrower" ? 360 : 640, 900);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCOMPARE(tilingFault(s.column, all), QString());
    }

    // Scrolling up from a jump, through messages measured only as they come on screen: what is
    // on screen moves down by the step and by nothing else.
    void scrollingUpMovesByTheStep()
    {
        Screen s;
        const QList<Message> all = messages(1000);
        s.show(all);
        s.bar()->setValue(s.bar()->maximum() / 2);
        QCoreApplication::processEvents();
        for (int i = 0; i < 80; ++i) {
            MessageItem* top = s.column.shownItems().first();
            const int id = top->message().id;
            const int y = top->y();
            s.bar()->setValue(s.bar()->value() - 37);
            bool found = false;
            for (MessageItem* block : s.column.shownItems())
                if (block->message().id == id) {
                    QCOMPARE(block->y(), y + 37);
                    found = true;
                }
            QVERIFY(found);
        }
        QCOMPARE(tilingFault(s.column, all), QString());
    }

    // A new width keeps the message at the top of the screen.
    void aNewWidthKeepsTheTopMessage()
    {
        Screen s;
        const QList<Message> all = messages(500);
        s.show(all);
        s.bar()->setValue(s.bar()->maximum() / 2);
        QCoreApplication::processEvents();
        MessageItem* top = s.column.shownItems().first();
        const int id = top->message().id;
        const int y = top->y();
        s.column.resize(380, 700);
        QCoreApplication::processEvents();
        QCOMPARE(s.column.shownItems().first()->message().id, id);
        QCOMPARE(s.column.shownItems().first()->y(), y);
        QCOMPARE(tilingFault(s.column, all), QString());
    }

    // The text of a block that shows more of itself moves the blocks below it.
    void aGrowingTextMovesTheBlocksBelow()
    {
        Screen s;
        QList<Message> all = messages(30);
        all[1].content = QStringLiteral("long text ").repeated(TextDisplay::SHOWN_CHARS / 10 + 50);
        s.show(all);
        MessageItem* block = s.column.shownItems().at(1);
        QVERIFY(block->text()->hasMore());
        const int before = block->height();
        block->text()->showMore();
        QCoreApplication::processEvents();
        QVERIFY(!block->text()->hasMore());
        QVERIFY(block->height() > before);
        QCOMPARE(tilingFault(s.column, all), QString());
    }

    // A long thread keeps blocks for what is on screen, not for the messages it went past;
    // another thread then shows from its top with its own messages.
    // A block given a message with dates shows them as calendar links of the thread's subject,
    // its text laid out in one pass, made new or given another message as it scrolls.
    void datesBecomeCalendarLinksInOnePass()
    {
        Screen s;
        QList<Message> all = messages(60);
        for (int i = 0; i < all.size(); ++i)
            all[i].content = QStringLiteral("Message %1: the trip is on 3/4/2021, bring a hat").arg(i);
        s.show(all);
        const auto checkShown = [&] {
            for (MessageItem* block : s.column.shownItems()) {
                const QString markup = block->text()->markup();
                if (!markup.contains(TextDisplay::CALENDAR_LINK_PREFIX + QStringLiteral("Trip|2021-04-03")))
                    return QStringLiteral("message %1 without its calendar link: %2").arg(block->message().id).arg(markup);
            }
            return QString();
        };
        QCOMPARE(checkShown(), QString());
        // Blocks given other messages as the thread scrolls: one pass each.
        QHash<const QTextDocument*, int> passes;
        QList<QMetaObject::Connection> watched;
        for (MessageItem* block : s.column.findChildren<MessageItem*>()) {
            const QTextDocument* doc = block->text()->field()->document();
            passes.insert(doc, 0);
            watched << connect(doc, &QTextDocument::contentsChanged, this, [&passes, doc] { ++passes[doc]; });
        }
        s.bar()->setValue(s.bar()->maximum() / 2);
        const QList<MessageItem*> shown = s.column.shownItems();
        for (const QMetaObject::Connection& c : watched)
            disconnect(c);
        QCOMPARE(checkShown(), QString());
        int reused = 0;
        for (MessageItem* block : shown) {
            const QTextDocument* doc = block->text()->field()->document();
            if (!passes.contains(doc))
                continue;  // made for this screen
            ++reused;
            QCOMPARE(passes.value(doc), 1);
        }
        QVERIFY(reused >= 3);
    }

    void aLongThreadKeepsAScreenfulOfBlocks()
    {
        Screen s;
        const QList<Message> all = messages(10000);
        s.show(all);
        int mostShown = 0;
        for (int i = 0; i < 300; ++i) {
            s.bar()->setValue(s.bar()->value() + s.column.viewport()->height() / 2);
            mostShown = qMax(mostShown, int(s.column.shownItems().size()));
        }
        QVERIFY(s.bar()->value() > s.bar()->maximum() / 20);
        QVERIFY2(
            s.column.findChildren<MessageItem*>().size() <= 2 * mostShown + 2,
            qPrintable(
                QStringLiteral("%1 blocks for %2 on screen").arg(s.column.findChildren<MessageItem*>().size()).arg(mostShown)));
        const QList<Message> other = messages(40, 5000);
        s.show(other);
        QCOMPARE(s.bar()->value(), 0);
        QCOMPARE(s.column.shownItems().first()->message().id, 5000);
        QCOMPARE(tilingFault(s.column, other), QString());
    }
};

LINTRA_TEST_MAIN(TestMessageColumn)
#include "TestMessageColumn.moc"
