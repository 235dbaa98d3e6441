// The message loads, send and delete against the real schema and the test server: the thread
// shapes of list, thread and send replies, the class-limited prune, the unread rule and its
// count, the order of the threads of a send to several children, vetting, edits, and one
// ending with a text and no busy indicator for every way a request can go wrong.

#include "MessageTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "support/SuiteMain.h"

#include <QtTest>

// Runs message loads, sends and deletes through a MessageWiring made anew for each test run and
// checks what they leave behind. A test first gives the server its replies, then runs a request
// through the wiring, which returns the name of the event that ended it. After that it compares
// the held list, the open thread, the database rows and the fields the server received. Replies
// given with queue are used up by the requests that take them, while a later on for the same
// action takes over from the earlier one. TestResponse is declared a metatype here so that it can
// be a column of test data.
Q_DECLARE_METATYPE(TestResponse)

using namespace msgtest;

namespace {
// No result gives an empty map, so a missing row reads as 0 or an empty text and not as an index
// out of range.
QVariantMap row(const QString& sql) { return classtest::rows(sql).value(0); }
// The query has to name its number n, since a column under another name would read as 0.
int count(const QString& sql) { return row(sql).value("n").toInt(); }
// ClassId is fixed at 12 here. The class a row is stored under comes from the argument of
// updateInbox, which is how unreadRule gets a row of class 7 from the same entry.
QJsonObject notification(int id, int childId, const QString& updated, int sender)
{
    return {{"CommId", id}, {"ChildId", childId}, {"ClassId", 12}, {"LastUpdated", updated}, {"LastSenderId", sender}};
}
}  // namespace

// QtTest calls init and cleanup around each test function and around each row of its data, so no
// row works on the wiring of the one before. The counts over whole tables below depend on that.
class TestMessageLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<MessageWiring> w;

    // Waits with drain for the writes on the database connection, so that a test can query the
    // inbox as soon as this returns. 501 is the teacher whose own messages do not count as unread.
    void inboxRows(const QJsonArray& list, int classId = 12)
    {
        w->model().updateInbox(list, classId, 501);
        drain(DBConnection::conn());
    }

private slots:
    // A failed check here makes QtTest skip the test itself, so the tests use w without looking at
    // it first.
    void init()
    {
        w = std::make_unique<MessageWiring>();
        QVERIFY(w->start());
    }
    // QtTest runs this after a failed test too. The clock is shared by the whole program, so the
    // time fixed by unreadRule would otherwise still hold in the tests after it.
    void cleanup()
    {
        w.reset();
        Clock::setNow({});
    }

    // A list object is stored and read back field by field; the child 0 thread keeps its
    // class; a later page and an update merge by id.
    void listShapeStoredAndMerged()
    {
        // Child 0 is what makes the reply's class matter: the thread belongs to no single child,
        // so its class is checked below where the others have a child name.
        QJsonObject withQuote = threadObj(3, 0, "2024-05-03 10:00:00", 12, {}, "Tom's trip");
        // The apostrophe sent here is the typographic one (U+2019), while the model is expected to
        // give the plain one.
        withQuote.insert("LastMessage", QString::fromUtf8("It\u2019s fine"));
        w->server.queue(
            "searchCommunicationList",
            page({withQuote, threadObj(2, 21, "2024-05-02 10:00:00"), threadObj(1, 22, "2024-05-01 10:00:00")}, "3,2,1,9,8"));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));
        // The total comes from the ids of the reply, five of them, and not from the three threads
        // it carried.
        QCOMPARE(w->model().list.total, 5);
        const auto req = w->server.requests("searchCommunicationList").last();
        QCOMPARE(req.field("classId"), QStringLiteral("12"));
        QCOMPARE(req.field("teacherId"), QStringLiteral("501"));
        QCOMPARE(req.field("limit"), QStringLiteral("20"));

        // The doubled apostrophe is what the column itself holds, not an escape in the query. The
        // model has to give it back single, as the next check shows.
        QCOMPARE(row("SELECT theme FROM communication WHERE id = 3").value("theme").toString(), QStringLiteral("Tom''s trip"));
        const Communication first = w->model().list.items.first();
        QCOMPARE(first.theme, QStringLiteral("Tom's trip"));
        QCOMPARE(first.lastMessage, QStringLiteral("It's fine"));
        QCOMPARE(first.childId, 0);
        // Checked before it is read, because QVERIFY leaves the test where reading an empty
        // childClass would crash it.
        QVERIFY(first.childClass);
        QCOMPARE(first.childClass->id, 12);
        QCOMPARE(first.childClass->name, QStringLiteral("Class 12"));
        QCOMPARE(w->model().list.items.at(1).childName, QStringLiteral("Child 21"));
        // The list reply brought no messages, so the thread must say it has none until it is
        // loaded itself.
        QVERIFY(!first.hasMessages());

        // Thread 2 changed, 9 is new: 2 keeps its place, 9 goes last, never twice.
        w->server.queue(
            "searchCommunicationList",
            page({threadObj(9, 23, "2024-04-20 10:00:00"), threadObj(2, 21, "2024-05-06 10:00:00", 12, {}, "New")}, "3,2,1,9,8"));
        // Starting at 20 makes this a later page, which merges and does not prune: threads 3 and 1
        // are not in its list and stay held.
        QCOMPARE(w->loadPage(20), CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1, 9}));
        QCOMPARE(w->model().list.items.at(1).theme, QStringLiteral("New"));

        w->server.on("getcommunicationlistupdate",
                     page({threadObj(1, 22, "2024-05-07 10:00:00"), threadObj(10, 24, "2024-05-07 11:00:00")}, "10,3,2,1,9,8"));
        QCOMPARE(w->loadUpdate("2024-05-06 10:00:00"), CommunicationEvent::GET_LIST_UPDATE_COMPLETE);
        // Thread 10 is the newest by date and the first of the ids, yet it goes last. Merging
        // keeps the places and does not sort.
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1, 9, 10}));
        // Counted again from the six ids of the update, although five threads are held.
        QCOMPARE(w->model().list.total, 6);
        QCOMPARE(w->server.requests("getcommunicationlistupdate").last().field("lastupdate"),
                 QStringLiteral("2024-05-06 10:00:00"));
        // The rows are threads 1, 2, 3, 9 and 10. Thread 8 appeared only as an id, which adds to
        // the total but makes no row.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication"), 5);
    }

    // The first page's ids are those of its class: the class's threads it no longer lists go,
    // with their messages; another class's threads and every inbox row stay.
    void firstPagePrunesOnlyItsClass()
    {
        // Class 7 gets a cached thread first, so that the prune of class 12 has a row of another
        // class it must leave alone.
        w->classes().changeCurrentClass(7);
        w->server.queue("searchCommunicationList", page({threadObj(70, 31, "2024-05-01 10:00:00", 7)}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        // Empties what the model holds but not the cache: the row of thread 70 is still expected
        // at the end of the test.
        w->model().clean();
        w->classes().changeCurrentClass(12);
        w->server.queue("searchCommunicationList",
                        page({threadObj(1, 21, "2024-05-01 10:00:00"), threadObj(2, 22, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        // Thread 2 gets two messages, so that the prune has rows in the conversation table to take
        // with the thread.
        w->server.on("getConversationMessages",
                     TestResponse::ok({{"conversationList", threadObj(2, 22, "2024-05-02 10:00:00", 12,
                                                                      {message(200, 22, "Hi"), message(201, 501, "Hello")})}}));
        QCOMPARE(w->loadThread(2), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM conversation WHERE MessageId = 2"), 2);
        inboxRows({notification(2, 22, "2024-05-02 10:00:00", 22)});

        w->model().clean();
        // The ids now name thread 1 alone. Thread 2 is of the same class and missing from them, so
        // it goes; thread 70 is missing too but is of class 7, so it stays.
        w->server.queue("searchCommunicationList", page({threadObj(1, 21, "2024-05-01 10:00:00")}, "1"));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication WHERE id = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM conversation WHERE MessageId = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication WHERE id = 70"), 1);
        // The inbox row outlives its thread, because the prune works on the threads and their
        // messages and not on the inbox.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM inbox WHERE src_id = 2"), 1);
    }

    // A thread whose child changed keeps one inbox row, moved to the new child, and one held
    // record, replaced in place: it is counted once.
    void childChangeUpdatedInPlace()
    {
        inboxRows({notification(5, 30, "2024-05-01 10:00:00", 30), notification(6, 31, "2024-05-01 10:00:00", 31)});
        // Thread 5 moves from child 30 to child 32 while thread 6 comes again unchanged, as the
        // row that must not be affected.
        inboxRows({notification(5, 32, "2024-05-02 10:00:00", 32), notification(6, 31, "2024-05-01 10:00:00", 31)});
        // The row is found by its thread and not by thread and child together, which would leave
        // one row for child 30 and another for child 32.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM inbox WHERE src_id = 5"), 1);
        QCOMPARE(row("SELECT child_id FROM inbox WHERE src_id = 5").value("child_id").toInt(), 32);

        w->server.queue("searchCommunicationList",
                        page({threadObj(5, 30, "2024-05-01 10:00:00"), threadObj(6, 31, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->tileCount(), 2);
        // The reply carries the changed thread alone but lists both ids, so thread 6 stays held
        // without being sent.
        w->server.on("getcommunicationlistupdate", page({threadObj(5, 32, "2024-05-02 10:00:00")}, "5,6"));
        QCOMPARE(w->loadUpdate("2024-05-01 10:00:00"), CommunicationEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{5, 6}));
        QCOMPARE(w->model().list.items.first().childId, 32);
        QCOMPARE(w->tileCount(), 2);
        // Threads 5 and 6 are both unread. A row left behind for the old child would make this 3.
        QCOMPARE(w->model().inboxUnread, 2);
    }

    // Unread when the last message is not the teacher's and the thread was never opened or
    // opened before its last change; opening marks every row of the thread read.
    void unreadRule_data()
    {
        QTest::addColumn<int>("lastSender");
        QTest::addColumn<QString>("changedOnServer");
        QTest::addColumn<int>("unreadAfter");
        // Opened at 09:00 UTC = 17:00 on the server's clock.
        QTest::newRow("parent wrote after the opening") << 21 << "2024-05-07 17:30:00" << 1;
        // The opening at 17:00 is later than the change at 16:30, so the thread stays read.
        QTest::newRow("parent wrote before the opening") << 21 << "2024-05-07 16:30:00" << 0;
        // The time alone would make this unread, as 17:30 is after the opening, but the last
        // message is the teacher's own (501).
        QTest::newRow("teacher wrote after the opening") << 501 << "2024-05-07 17:30:00" << 0;
    }
    // The thread is first unread in two classes, is then opened, and then gets a second inbox
    // list, so is_new is worked out once from an opening that is really stored.
    void unreadRule()
    {
        QFETCH(int, lastSender);
        QFETCH(QString, changedOnServer);
        QFETCH(int, unreadAfter);
        // The fixed time makes the stored opening exact: 09:00 UTC is kept as 17:00:00. Were it
        // kept as 09:00:00, the change at 16:30 would look later than the opening and the second
        // data row would come out unread.
        Clock::setNow(QDateTime(QDate(2024, 5, 7), QTime(9, 0), QTimeZone::utc()));
        // Thread 2 is not opened and stays unread, so a count that dropped to 0 would show that
        // too much was marked read.
        inboxRows({notification(1, 21, "2024-05-07 08:00:00", 21), notification(2, 22, "2024-05-07 08:00:00", 22)});
        // The same thread comes again as an inbox row of class 7, which gives thread 1 two rows
        // for the opening to mark.
        inboxRows({notification(1, 21, "2024-05-07 08:00:00", 21)}, 7);
        w->server.on(
            "getConversationMessages",
            TestResponse::ok({{"conversationList", threadObj(1, 21, "2024-05-07 08:00:00", 12, {message(1, 21, "Hi")})}}));
        QCOMPARE(w->loadThread(1), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM inbox WHERE src_id = 1 AND is_new = 1"), 0);  // both classes
        // Read from the row of class 7, although the thread was loaded while class 12 was current:
        // the opening time goes to both rows.
        QCOMPARE(row("SELECT last_openned FROM inbox WHERE src_id = 1 AND class_id = 7").value("last_openned").toString(),
                 QStringLiteral("2024-05-07 17:00:00"));
        // What is left is thread 2. Thread 1 no longer counts for either of its two rows.
        QCOMPARE(w->tileCount(), 1);

        // This list is for class 12 only, yet the checks that follow expect the row of class 7 to
        // change as well.
        inboxRows({notification(1, 21, changedOnServer, lastSender), notification(2, 22, "2024-05-07 08:00:00", 22)});
        // The result depends on last_openned outliving the update of the row. If the update
        // cleared it, the thread would count as never opened and the 16:30 change would be unread.
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 1 AND class_id = 12").value("is_new").toInt(), unreadAfter);
        // The same thread's row of the other class is updated with it.
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 1 AND class_id = 7").value("is_new").toInt(), unreadAfter);
        QCOMPARE(row("SELECT last_updated FROM inbox WHERE src_id = 1 AND class_id = 7").value("last_updated").toString(),
                 changedOnServer);
    }

    // The thread reply: messages with their files replace the held ones; a reply without
    // messages keeps them; the row is updated, never inserted.
    void threadShape()
    {
        // The list is loaded first because a thread reply updates a row that exists and does not
        // make one, so the is_edit check below needs this row.
        w->server.queue("searchCommunicationList", page({threadObj(4, 21, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        QJsonObject withFile = message(41, 21, "Photo", 1);
        withFile.insert("mdaArr", QJsonArray{QJsonObject{{"id", 900}, {"url", "http://127.0.0.1/p.jpg"}, {"fileType", "image"}}});
        // This message has its file array present but empty, which must read as no attachments and
        // as an empty mdaArr.
        QJsonObject noFiles = message(42, 501, "Ok", 0);
        noFiles.insert("mdaArr", QJsonArray{});
        QJsonObject reply = threadObj(4, 21, "2024-05-02 10:00:00", 12, {withFile, noFiles}, "Changed");
        reply.insert("isEdit", 1);
        // Queued once on purpose: the second load further down finds nothing left and has to fail.
        w->server.queue("getConversationMessages", TestResponse::ok({{"conversationList", reply}}));
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QCOMPARE(w->server.requests("getConversationMessages").last().field("dcodeId"), QStringLiteral("DC1"));
        const Communication open = w->model().communication;
        QCOMPARE(open.messages->size(), 2);
        QCOMPARE(open.messages->at(0).attachments.size(), 1);
        QCOMPARE(open.messages->at(0).attachments.first().id, 900);
        QVERIFY(open.messages->at(1).attachments.isEmpty());
        QVERIFY(open.messages->at(1).mdaArr.isEmpty());
        // The held thread takes the messages as well as the open one, so opening it again from the
        // list finds them.
        QCOMPARE(w->model().list.items.first().messages->size(), 2);
        QCOMPARE(row("SELECT theme, is_edit FROM communication WHERE id = 4").value("is_edit").toInt(), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM conversation WHERE MessageId = 4"), 2);

        // Again, and without messages: one row per message, the held messages kept.
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_FAILED);  // queue empty: server refuses
        // The same reply once more: its two messages take the place of the stored ones, so the
        // count below stays 2 and does not become 4.
        w->server.on("getConversationMessages", TestResponse::ok({{"conversationList", reply}}));
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM conversation WHERE MessageId = 4"), 2);
        w->server.on("getConversationMessages",
                     TestResponse::ok({{"conversationList", threadObj(4, 21, "2024-05-03 10:00:00")}}));
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        // The last reply had no messages, which means nothing was said about them and not that the
        // thread is empty, so the two held ones stay.
        QCOMPARE(w->model().communication.messages->size(), 2);

        // A thread not in the cache: no row is made, its messages are written.
        w->server.on(
            "getConversationMessages",
            TestResponse::ok({{"conversationList", threadObj(99, 21, "2024-05-03 10:00:00", 12, {message(990, 21, "x")})}}));
        QCOMPARE(w->loadThread(99), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        // Thread 99 came in no list, so it gets no row of its own even though its message is
        // stored under its id.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication WHERE id = 99"), 0);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM conversation WHERE MessageId = 99"), 1);
    }

    // A thread's messages are stored as they came, in the columns devices already hold (the
    // text with each apostrophe doubled, the files as their JSON text), and read back through
    // the table's declaration as the reply gave them, oldest first; another thread's rows are
    // not among them.
    void threadMessagesStoredAsSent()
    {
        // The text already holds doubled apostrophes, so reading it back must halve what storing
        // doubled. Turning each run into one apostrophe would give It's 'fine' and fail.
        QJsonObject later = message(52, 501, "It's ''fine''", 0, "2024-05-02 09:00:00");
        later.insert("mdaArr", QJsonArray{QJsonObject{{"id", 901}, {"url", "http://127.0.0.1/q.jpg"}, {"fileType", "image"}}});
        const QJsonObject earlier = message(51, 21, "Hello", 1, "2024-05-01 09:00:00");
        // The later message stands first in the reply, so a read that merely followed the order of
        // arrival would give 52 before 51.
        w->server.on("getConversationMessages",
                     TestResponse::ok({{"conversationList", threadObj(5, 21, "2024-05-02 09:00:00", 12, {later, earlier})}}));
        QCOMPARE(w->loadThread(5), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        // Copied now because loading thread 6 replaces the open thread. The model keeps the order
        // of the reply, so index 0 is message 52.
        const Message sent = w->model().communication.messages->at(0);
        // Gives the table rows of a second thread, which the read of thread 5 has to leave out.
        w->server.on(
            "getConversationMessages",
            TestResponse::ok({{"conversationList", threadObj(6, 22, "2024-05-02 09:00:00", 12, {message(61, 22, "x")})}}));
        QCOMPARE(w->loadThread(6), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        const QVariantMap stored = row("SELECT * FROM conversation WHERE id = 52");
        QCOMPARE(stored.value("MessageId").toInt(), 5);
        QCOMPARE(stored.value("SenderId").toInt(), 501);
        QCOMPARE(stored.value("SenderName").toString(), QStringLiteral("Ms Tan"));
        // One apostrophe becomes two and two become four, so It's ''fine'' is stored as It''s
        // ''''fine''''.
        QCOMPARE(stored.value("Content").toString(), QStringLiteral("It''s ''''fine''''"));
        QCOMPARE(stored.value("LastUpdated").toString(), QStringLiteral("2024-05-02 09:00:00"));
        QCOMPARE(stored.value("Approval").toInt(), 0);
        QVERIFY(stored.value("mdaArr").toString().contains("q.jpg"));

        std::optional<QList<Message>> read;
        // Counts the calls, so that the wait can end on the first one and a second one by then
        // would fail the check after it.
        int answers = 0;
        QObject context;
        // The callback writes to read and answers by reference and may run after this call
        // returns, so the test waits for it, up to ten seconds, before it looks at either.
        CommunicationDBManager::messagesTable().readOwned(5, &context, [&](std::optional<QList<Message>> messages) {
            ++answers;
            read = std::move(messages);
        });
        QVERIFY(QTest::qWaitFor([&] { return answers > 0; }, 10000));
        QCOMPARE(answers, 1);
        // No list at all is not the same as an empty list, and read is dereferenced from here on.
        QVERIFY(read);
        QCOMPARE(read->size(), 2);
        const Message& first = read->at(0);
        QCOMPARE(first.id, 51);
        QCOMPARE(first.content, QStringLiteral("Hello"));
        QCOMPARE(first.senderId, 21);
        QVERIFY(first.attachments.isEmpty());
        const Message& second = read->at(1);
        QCOMPARE(second.id, 52);
        QCOMPARE(second.content, QStringLiteral("It's ''fine''"));
        QCOMPARE(second.senderName, sent.senderName);
        QCOMPARE(second.sentDate, sent.sentDate);
        // The 0 in the Approval column is read back as WAITING.
        QCOMPARE(second.approved, Message::WAITING);
        QCOMPARE(second.mdaArr, sent.mdaArr);
        QCOMPARE(second.attachments.size(), 1);
        QCOMPARE(second.attachments.first().id, 901);
    }

    // The send reply of a new message: one thread per child goes on top in reply order, so
    // the last child's stands first and is the open thread; a single object counts as one.
    void sendShapes_data()
    {
        QTest::addColumn<QJsonValue>("conversationList");
        QTest::addColumn<QList<int>>("heldAfter");
        QTest::addColumn<int>("openAfter");
        // Each thread of the reply is put on top of the list in turn: 1 becomes 61, 1, then 62,
        // 61, 1, then 63, 62, 61, 1. The last one put there is the open thread.
        QTest::newRow("three children") << QJsonValue(QJsonArray{threadObj(61, 21, "2024-05-09 10:00:00"),
                                                                 threadObj(62, 22, "2024-05-09 10:00:00"),
                                                                 threadObj(63, 23, "2024-05-09 10:00:00")})
                                        << QList<int>{63, 62, 61, 1} << 63;
        QTest::newRow("single object") << QJsonValue(threadObj(61, 21, "2024-05-09 10:00:00")) << QList<int>{61, 1} << 61;
        // Nothing comes back to put in the list, so thread 1 stays alone and the open thread keeps
        // the id 0 of the new composition.
        QTest::newRow("no list") << QJsonValue() << QList<int>{1} << 0;
    }
    void sendShapes()
    {
        QFETCH(QJsonValue, conversationList);
        QFETCH(QList<int>, heldAfter);
        QFETCH(int, openAfter);
        w->server.queue("searchCommunicationList", page({threadObj(1, 21, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        Communication fresh;
        fresh.theme = QStringLiteral("Trip");
        fresh.message.content = QStringLiteral("Bring a hat");
        // The new thread is opened and also kept as a composition before the send, so that the
        // test can see both the open thread change and the kept text go.
        w->model().openAs(fresh);
        w->model().putInCacheLists(fresh);
        w->queueJob(fresh, MyConstants::SEND, {21, 22, 23});
        QJsonObject reply{{"isVetting", false}};
        // The null of the last data row is left out, so that the reply has no conversationList key
        // at all and not one that holds null.
        if (!conversationList.isUndefined() && !conversationList.isNull())
            reply.insert("conversationList", conversationList);
        w->server.on("sendMessage", TestResponse::ok(reply));
        QCOMPARE(w->send(fresh), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QCOMPARE(w->heldIds(), heldAfter);
        QCOMPARE(w->model().communication.id, openAfter);
        QVERIFY(w->model().cacheLists.isEmpty());
        // The cache follows the held list: the new threads have rows too, next to the row of
        // thread 1.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication"), heldAfter.size());
        const auto req = w->server.requests("sendMessage").last();
        // The children of the job go as a JSON text of objects without spaces, compared literally,
        // so a change in key or spacing shows here.
        QCOMPARE(req.field("childId"), QStringLiteral(R"([{"childId":21},{"childId":22},{"childId":23}])"));
        // A thread the server does not know yet goes as message id 0.
        QCOMPARE(req.field("messageId"), QStringLiteral("0"));
        QCOMPARE(req.field("subject"), QStringLiteral("Trip"));
        QCOMPARE(req.field("message"), QStringLiteral("Bring a hat"));
        QCOMPARE(req.field("centreId"), QStringLiteral("77"));
        QCOMPARE(req.field("isDraft"), QStringLiteral("0"));
        QCOMPARE(req.field("isEdit"), QStringLiteral("0"));
        QCOMPARE(req.field("attachment"), QString());
        // Asking with value(0) gives an empty text when nothing was shown, so the check fails and
        // does not crash.
        QCOMPARE(w->presenter.shownTexts().value(0), AppConfig::sys(msgkey::sys::Text6));
    }

    // A reply sent in one thread whose job ends after the teacher opened another: the held
    // thread takes the reply, the open one stays the one shown.
    void aSendEndingLeavesTheThreadOpenedSince()
    {
        w->server.queue("searchCommunicationList",
                        page({threadObj(4, 21, "2024-05-01 10:00:00"), threadObj(9, 22, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        // A copy of the held thread, so that the text typed for the reply does not change the one
        // in the list.
        Communication reply = *w->model().list.find(4);
        reply.message.content = QStringLiteral("Thanks");
        w->queueJob(reply, MyConstants::SEND, {21});
        // The order matters: the job is queued for thread 4 before thread 9 is opened, so the
        // reply to the send arrives while another thread is open.
        w->model().select(9);
        w->server.on(
            "sendMessage",
            TestResponse::ok({{"conversationList", threadObj(4, 21, "2024-05-09 10:00:00", 12, {message(41, 501, "Thanks")})}}));
        QCOMPARE(w->send(reply), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QCOMPARE(w->model().communication.id, 9);
        // The held thread 4 takes the message and the new date from the reply, although it is not
        // the one on screen.
        const Communication* held = w->model().list.find(4);
        QVERIFY(held && held->messages && held->messages->size() == 1);
        QCOMPARE(held->lastUpdated, QStringLiteral("2024-05-09 10:00:00"));
    }

    // A send with no list held (opened from a notification) touches neither list nor cache.
    void sendWithoutListTouchesNothing()
    {
        // The thread is built by hand and no list is loaded, so the reply has nothing to be merged
        // into.
        Communication open;
        open.id = 8;
        open.messages = QList<Message>{Message::parse(message(80, 21, "Hi"))};
        open.message.content = QStringLiteral("Reply");
        w->queueJob(open, MyConstants::SEND, {0});
        w->server.on("sendMessage", TestResponse::ok({{"conversationList", threadObj(8, 21, "2024-05-09 10:00:00")}}));
        QCOMPARE(w->send(open), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QVERIFY(w->model().list.items.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication"), 0);
        const auto req = w->server.requests("sendMessage").last();
        // For a reply that is not an edit, the field holds the id of the message already in the
        // thread, 80.
        QCOMPARE(req.field("chatId"), QStringLiteral("80"));
        // Child 0 is sent as an entry of its own and the list is not left empty.
        QCOMPARE(req.field("childId"), QStringLiteral(R"([{"childId":0}])"));
    }

    // A send's reply whose thread lists its files without their addresses keeps them
    // openable: a file the device knew takes the address it had, any other the centre's
    // address of its name. Kept, in the list and the cache, as the next load would give it.
    void aSentThreadKeepsItsFilesAddresses()
    {
        const QString letterUrl = QStringLiteral("http://127.0.0.1:1/media/DC1/letter_message_1.jpg");
        w->server.queue("searchCommunicationList", page({threadObj(4, 21, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        QJsonObject parents = message(40, 21, "See the letter");
        parents.insert("mdaArr",
                       QJsonArray{QJsonObject{
                           {"id", 88001}, {"url", letterUrl}, {"fileType", "Picture"}, {"filename", "letter_message_1.jpg"}}});
        // This load is how the device comes to know the address of file 88001, which the reply to
        // the send will leave out.
        w->server.on("getConversationMessages",
                     TestResponse::ok({{"conversationList", threadObj(4, 21, "2024-05-01 10:00:00", 12, {parents})}}));
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        Communication reply = w->model().communication;
        reply.message.content = QStringLiteral("Thanks");
        w->queueJob(reply, MyConstants::SEND, {21});

        // The same message and the same file id, with the file array replaced by one that has no
        // url.
        QJsonObject bareParents = parents;
        bareParents.insert("mdaArr",
                           QJsonArray{QJsonObject{{"id", 88001}, {"fileType", "Picture"}, {"filename", "letter_message_1.jpg"}}});
        QJsonObject mine = message(41, 501, "Thanks");
        // File 90 was in no earlier reply, so no address is known for it and one has to be built
        // from its name.
        mine.insert("mdaArr", QJsonArray{QJsonObject{{"id", 90}, {"fileType", "PDF"}, {"filename", "menu_message_2.pdf"}}});
        w->server.on("sendMessage",
                     TestResponse::ok({{"conversationList", threadObj(4, 21, "2024-05-09 10:00:00", 12, {bareParents, mine})}}));
        QCOMPARE(w->send(reply), CommunicationEvent::SEND_MESSAGE_COMPLETE);

        const QString built = AppConfig::centrePath() + QStringLiteral("DC1/menu_message_2.pdf");
        // Guards the comparison below: with no centre path loaded, both sides could agree on
        // DC1/menu_message_2.pdf, which opens nothing.
        QVERIFY(built.startsWith(QStringLiteral("http")));
        const Communication* held = w->model().list.find(4);
        QVERIFY(held && held->messages && held->messages->size() == 2);
        QCOMPARE(held->messages->at(0).attachments.value(0).url, letterUrl);
        QCOMPARE(held->messages->at(1).attachments.value(0).url, built);
        QCOMPARE(held->messages->at(1).attachments.value(0).type, QStringLiteral("PDF"));
        // The address has to be in mdaArr as well as in the attachments, because mdaArr is what
        // the cache stores and what the next read starts from.
        QVERIFY(held->messages->at(0).mdaArr.contains(letterUrl));
        QVERIFY(held->messages->at(1).mdaArr.contains(built));
        // The open thread is checked apart from the held one, since each has its own messages.
        QCOMPARE(w->model().communication.messages->at(0).attachments.value(0).url, letterUrl);
    }

    // The reply's vetting flag is the model's until the next send.
    void vettingFollowsEachSend()
    {
        Communication fresh;
        fresh.message.content = QStringLiteral("x");
        w->queueJob(fresh, MyConstants::SEND, {21});
        w->server.queue("sendMessage", TestResponse::ok({{"isVetting", true}}));
        QCOMPARE(w->send(fresh), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QVERIFY(w->model().isVetting);
        // This reply says nothing about vetting. That has to read as false and clear the flag the
        // first send set, not leave it as it was.
        w->server.queue("sendMessage", TestResponse::ok({}));
        QCOMPARE(w->send(fresh), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QVERIFY(!w->model().isVetting);
    }

    // A changed message replaces the old one at the job's index, in the sent thread and the
    // held one; the server's approval decides its state; the model leaves edit mode.
    void editReplacesTheOldMessage_data()
    {
        QTest::addColumn<QJsonValue>("approval");
        QTest::addColumn<int>("approvedAfter");
        QTest::newRow("approved at once") << QJsonValue(true) << 1;
        QTest::newRow("waits") << QJsonValue(false) << 0;
        // The approval may come as the number 1 as well as a JSON true, and both must give an
        // approved message.
        QTest::newRow("number") << QJsonValue(1) << 1;
    }
    void editReplacesTheOldMessage()
    {
        QFETCH(QJsonValue, approval);
        QFETCH(int, approvedAfter);
        w->server.queue("searchCommunicationList", page({threadObj(4, 21, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        // Message 41 is the teacher's own, still waiting (0), and stands at index 1, the index the
        // job names below.
        w->server.on("getConversationMessages",
                     TestResponse::ok({{"conversationList", threadObj(4, 21, "2024-05-01 10:00:00", 12,
                                                                      {message(40, 21, "Hi"), message(41, 501, "Old", 0)})}}));
        QCOMPARE(w->loadThread(4), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        Communication edited = w->model().communication;
        edited.message.content = QStringLiteral("New text");
        // Edit mode and index are set on the model as they are while the teacher edits, so that
        // the test can see them go back when the send ends.
        w->model().isEditMode = true;
        w->model().currentMessageIndex = 1;
        // No conversationList: only the edit itself changes the held thread.
        w->queueJob(edited, MyConstants::SEND, {21}, true, 1);
        w->server.on("sendMessage", TestResponse::ok({{"approval", approval}}));
        // Made before the event is dispatched, so that an ending that comes at once is not missed.
        // It is used here in place of send because the test needs the thread the ending event
        // carries, and send returns the event's name alone.
        EndsOnce<CommunicationEvent> ends(w->bus(), {CommunicationEvent::SEND_MESSAGE_COMPLETE}, {});
        CommunicationEvent e(CommunicationEvent::SEND_MESSAGE, edited);
        w->bus().dispatch(e);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        const Communication sent = *ends.ending().communication;
        QCOMPARE(sent.messages->size(), 2);
        QCOMPARE(sent.messages->at(1).content, QStringLiteral("New text"));
        // The text is new but the id is still 41: the edit changes the message in its place and
        // adds no third one.
        QCOMPARE(sent.messages->at(1).id, 41);
        QCOMPARE(sent.messages->at(1).approved, approvedAfter);
        QCOMPARE(w->model().list.items.first().messages->at(1).content, QStringLiteral("New text"));
        QVERIFY(!w->model().isEditMode);
        QCOMPARE(w->model().currentMessageIndex, 0);
        const auto req = w->server.requests("sendMessage").last();
        QCOMPARE(req.field("isEdit"), QStringLiteral("1"));
        // For an edit this is the id of the changed message.
        QCOMPARE(req.field("chatId"), QStringLiteral("41"));
    }

    // Once the reply says result 1 the message is on the server: a rest of the reply that
    // cannot be used still ends in success, so the teacher is not asked to send it again.
    void resultOneIsSuccess_data()
    {
        QTest::addColumn<QJsonValue>("conversationList");
        // With conversationList a text, a list of numbers or an empty object, there is no thread
        // to take over, yet the send has succeeded.
        QTest::newRow("text") << QJsonValue("garbage");
        QTest::newRow("list of numbers") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("empty object") << QJsonValue(QJsonObject{});
    }
    void resultOneIsSuccess()
    {
        QFETCH(QJsonValue, conversationList);
        Communication fresh;
        fresh.message.content = QStringLiteral("x");
        w->model().putInCacheLists(fresh);
        // Sent as a draft, so isDraft is 1 and the text shown is Text24, where sendShapes gets
        // Text6.
        w->queueJob(fresh, MyConstants::DRAFT, {0});
        w->server.on("sendMessage", TestResponse::ok({{"conversationList", conversationList}}));
        QCOMPARE(w->send(fresh), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        // The kept composition goes as after any other success. Left there, it would offer the
        // teacher a text that was already sent.
        QVERIFY(w->model().cacheLists.isEmpty());
        // One request, so the unusable rest of the reply did not lead to a second try.
        QCOMPARE(w->server.requests("sendMessage").size(), 1);
        QCOMPARE(w->server.requests("sendMessage").last().field("isDraft"), QStringLiteral("1"));
        QCOMPARE(w->presenter.shownTexts().value(0), AppConfig::sys(msgkey::sys::Text24));
    }

    // A message's files go as the JSON entries of category 6.
    void sendCarriesItsFiles()
    {
        Communication fresh;
        fresh.message.content = QStringLiteral("x");
        // Gives the files ids 700 and 701. The one given up is then put between them, so leaving
        // it out must close the gap.
        for (int i = 0; i < 2; ++i) {
            Attachment a;
            a.id = 700 + i;
            a.name = QStringLiteral("f%1.jpg").arg(i);
            a.title = a.name;
            a.url = QStringLiteral("http://127.0.0.1/f%1.jpg").arg(i);
            a.type = QStringLiteral("image");
            fresh.message.attachments.append(a);
        }
        // A file whose upload the teacher gave up never reached the server: it is not named.
        fresh.message.attachments.insert(1, Attachment::fromDeviceFile(-3, QFileInfo(QStringLiteral("/tmp/given_up.jpg"))));
        w->queueJob(fresh, MyConstants::SEND, {21});
        w->server.on("sendMessage", TestResponse::ok({}));
        QCOMPARE(w->send(fresh), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        const QString field = w->server.requests("sendMessage").last().field("attachment");
        // Neither the name of the file nor an address on the device may appear anywhere in the
        // field.
        QVERIFY2(!field.contains(QStringLiteral("given_up")) && !field.contains(QStringLiteral("file:")), qPrintable(field));
        const QJsonArray sent = QJsonDocument::fromJson(field.toUtf8()).array();
        // Three attachments went in with ids 700, -3 and 701 and two come out, so 701 is now at
        // index 1.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).toObject().value("mediaId").toInt(), 701);
        QCOMPARE(sent.at(1).toObject().value("category").toString(), QStringLiteral("6"));
        QCOMPARE(sent.at(1).toObject().value("url").toString(), QStringLiteral("http://127.0.0.1/f1.jpg"));
        QCOMPARE(sent.at(1).toObject().value("userId").toInt(), 501);
    }

    // A successful send drops the thread's kept composition, unless the teacher kept another
    // text while the job ran: that one stays, once. Kept while it ran but holding just what
    // was sent, it goes.
    void sendDropsOnlyTheCompositionItSent_data()
    {
        QTest::addColumn<bool>("keptWhileSending");
        QTest::addColumn<QString>("keptText");
        QTest::addColumn<bool>("stays");
        // The kept text differs from the sent one, but it was kept before the job began, so the
        // send still drops it.
        QTest::newRow("kept before the send") << false << "written later" << false;
        QTest::newRow("kept while the job ran") << true << "written later" << true;
        // The thread is marked as kept during the job, but its text equals the one sent, so there
        // is nothing more to lose and it goes.
        QTest::newRow("kept while the job ran, as sent") << true << "sent text" << false;
    }
    // Two things decide together whether the kept text stays: the mark for the thread in
    // keptWhileSending and a text other than the one sent. One without the other is not enough.
    void sendDropsOnlyTheCompositionItSent()
    {
        QFETCH(bool, keptWhileSending);
        QFETCH(QString, keptText);
        QFETCH(bool, stays);
        Communication thread;
        thread.id = 4;
        thread.message.content = QStringLiteral("sent text");
        // A second composition with the same thread id 4, so it takes the place in the cache where
        // the send will look.
        Communication kept = thread;
        kept.message.content = keptText;
        w->model().putInCacheLists(kept);
        if (keptWhileSending)
            w->model().keptWhileSending.items.insert(4);
        w->queueJob(thread, MyConstants::SEND, {21});
        w->server.on("sendMessage", TestResponse::ok({}));
        QCOMPARE(w->send(thread), CommunicationEvent::SEND_MESSAGE_COMPLETE);
        QCOMPARE(w->model().cacheLists.contains(4), stays);
        // The mark goes whether the text stays or not. If it remained, the next send of thread 4
        // would take an old text for one kept while it ran.
        QVERIFY(!w->model().keptWhileSending.items.contains(4));
        if (stays)
            QCOMPARE(w->model().cachedFor(4)->message.content, keptText);
    }

    // Delete: the message at the index leaves the open thread, the held thread and the cache,
    // so that reopening the thread does not show it again.
    void deleteTakesTheMessageOut()
    {
        Communication open;
        open.id = 8;
        open.messages = QList<Message>{Message::parse(message(80, 501, "a", 0)), Message::parse(message(81, 501, "b", 0))};
        // The thread is put into the list and opened separately, so the test can see the message
        // leave both records.
        w->model().list.items = {open};
        w->model().openAs(open);
        // The index picks what is deleted: index 1 is message 81, and that is the id the request
        // must carry.
        w->model().currentMessageIndex = 1;
        // The rows are written directly, since no load has stored them, and the table is emptied
        // first so that their ids are free.
        runSql(DBConnection::conn(), "DELETE FROM conversation");
        runSql(DBConnection::conn(), "INSERT INTO conversation (id, MessageId, Content) VALUES (80, 8, 'a'), (81, 8, 'b')");
        w->server.on("deleteConversationMessage", TestResponse::ok({}));
        QCOMPARE(w->run(CommunicationEvent(CommunicationEvent::DELETE_CONVERSATION_MESSAGE, open),
                        {CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE},
                        {CommunicationEvent::DELETE_CONVERSATION_MESSAGE_FAILED}),
                 CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE);
        QCOMPARE(w->model().communication.messages->size(), 1);
        QCOMPARE(w->model().communication.messages->first().id, 80);
        QCOMPARE(w->server.requests("deleteConversationMessage").last().field("chatId"), QStringLiteral("81"));
        QCOMPARE(w->model().list.find(8)->messages->size(), 1);
        QCOMPARE(w->model().list.find(8)->messages->first().id, 80);
        // The delete in the cache may still be waiting when the event ends, so the rows are
        // counted after the connection has caught up.
        drain(DBConnection::conn());
        QCOMPARE(row("SELECT COUNT(*) AS n FROM conversation WHERE id = 81").value("n").toInt(), 0);
        QCOMPARE(row("SELECT COUNT(*) AS n FROM conversation WHERE id = 80").value("n").toInt(), 1);
        QCOMPARE(w->presenter.shownTexts().value(0), AppConfig::sys(msgkey::sys::Text26));
    }

    // Every way a request goes wrong ends once, with its text and the busy indicator down,
    // and leaves the model and the cache as they were.
    void failuresEndWithText_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");
        // Message keys are read once the configuration is loaded (in the test itself).
        const QString text11 = msgkey::sys::Text11.toString();
        const QString text12 = msgkey::sys::Text12.toString();
        const QString text27 = msgkey::sys::Text27.toString();
        const QString text1 = msgkey::sys::Text1.toString();
        // For the list the server's own reason is shown to the teacher as it came.
        QTest::newRow("list refused") << "list" << TestResponse::failure("No class") << true << "No class";
        QTest::newRow("list not JSON") << "list" << TestResponse::notJson() << true << text11;
        QTest::newRow("list without ids") << "list"
                                          << TestResponse::ok(
                                                 {{"communicationList", QJsonArray{threadObj(1, 21, "2024-05-01 10:00:00")}}})
                                          << true << text11;
        // With no network the text is Text1 whatever was being asked. A connection that drops
        // while the network is there gives the text of the action, such as Text11 for the update.
        QTest::newRow("list unreachable") << "list" << TestResponse::dropConnection() << false << text1;
        QTest::newRow("update refused") << "update" << TestResponse::failure("x") << true << "x";
        QTest::newRow("update dropped") << "update" << TestResponse::dropConnection() << true << text11;
        QTest::newRow("thread refused") << "thread" << TestResponse::failure("Gone") << true << "Gone";
        QTest::newRow("thread without list") << "thread" << TestResponse::ok({}) << true << text11;
        QTest::newRow("thread unreachable") << "thread" << TestResponse::dropConnection() << false << text1;
        // A refused send shows the general Text12 in place of the server's reason, unlike the
        // list, the thread and the delete.
        QTest::newRow("send refused, reason not shown") << "send" << TestResponse::failure("Secret reason") << true << text12;
        QTest::newRow("send not JSON") << "send" << TestResponse::notJson() << true << text12;
        QTest::newRow("send unreachable") << "send" << TestResponse::dropConnection() << false << text1;
        QTest::newRow("delete refused") << "delete" << TestResponse::failure("Too late") << true << "Too late";
        QTest::newRow("delete dropped") << "delete" << TestResponse::dropConnection() << true << text27;
        QTest::newRow("delete unreachable") << "delete" << TestResponse::dropConnection() << false << text1;
    }
    void failuresEndWithText()
    {
        QFETCH(QString, what);
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        // The pattern covers the whole text, so the names of keys are looked up and reasons such
        // as No class or x are compared as they stand.
        if (QRegularExpression(QStringLiteral("^Text\\d+$")).match(text).hasMatch())
            text = AppConfig::sysMsg().text(text);
        // One thread is loaded while the network is still up, so that there is something the
        // failure could wrongly change.
        w->server.queue("searchCommunicationList", page({threadObj(1, 21, "2024-05-01 10:00:00")}));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        const QList<int> held = w->heldIds();
        const int rows = count("SELECT COUNT(*) AS n FROM communication");
        w->monitor.setAvailable(reachable);
        // The five actions get the same bad reply, so whichever one the data row picks will meet
        // it.
        for (const char* action : {"searchCommunicationList", "getcommunicationlistupdate", "getConversationMessages",
                                   "sendMessage", "deleteConversationMessage"})
            w->server.on(action, response);
        QString message;
        QString ended;
        Communication fresh;
        fresh.message.content = QStringLiteral("x");
        if (what == "list")
            ended = w->loadPage(0, &message);
        else if (what == "update")
            ended = w->loadUpdate("2024-05-01 10:00:00", &message);
        else if (what == "thread")
            ended = w->loadThread(1, &message);
        else if (what == "send") {
            w->queueJob(fresh, MyConstants::SEND, {21});
            w->model().putInCacheLists(fresh);
            ended = w->send(fresh, &message);
            // A failed send keeps the composition, so the teacher's text is still there to send
            // again.
            QCOMPARE(w->model().cacheLists.size(), 1);
        } else {
            // The delete needs an open thread with a message in it. The index was not set in this
            // test, so the thread gets one message, which must still be there afterwards.
            w->model().editOpen(w->model().selectedId(),
                                [](Communication& open) { open.messages = QList<Message>{Message::parse(message_(1))}; });
            ended = w->run(CommunicationEvent(CommunicationEvent::DELETE_CONVERSATION_MESSAGE),
                           {CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE},
                           {CommunicationEvent::DELETE_CONVERSATION_MESSAGE_FAILED}, &message);
            QCOMPARE(w->model().communication.messages->size(), 1);
        }
        // The names of the failure events end in Failed, so one check serves the five kinds of
        // request.
        QVERIFY2(ended.endsWith("Failed"), qPrintable(ended));
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), held);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM communication"), rows);
        // Back at 0 means the busy indicator was taken down as often as it was put up.
        QCOMPARE(w->presenter.commandIndicators(), 0);
    }

    // A reply whose ids or threads cannot all be read is malformed, for the page and the
    // update alike: it fails with Text11 and deletes, writes and counts nothing, where it
    // would otherwise have pruned every cached thread of the class (ids read as none) or
    // counted junk as ids.
    void hostileListRepliesChangeNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QJsonObject>("reply");
        const QJsonArray threads{threadObj(3, 21, "2024-05-03 10:00:00"), threadObj(4, 22, "2024-05-04 10:00:00")};
        // Entries that cannot give a thread: an id that is a word, one below zero, one too large
        // for an int, one that is absent, and two that are not objects.
        const QJsonArray junk{QJsonObject{{"CommId", "abc"}, {"CommTheme", "x"}},
                              QJsonObject{{"CommId", -1}},
                              QJsonObject{{"CommId", 9223372036854775807.0}},
                              QJsonObject{{"ChildId", 21}},
                              5,
                              "x"};
        // Empty ids are wrong here because threads came with them. The same empty ids with an
        // empty list are a good answer, as emptyPageIsSound shows. An empty list does not excuse
        // unreadable ids either.
        const QList<std::pair<QString, QJsonObject>> replies{
            {"ids x", {{"communicationList", threads}, {"commIds", "x"}}},
            {"ids abc,def", {{"communicationList", threads}, {"commIds", "abc,def"}}},
            {"ids empty", {{"communicationList", threads}, {"commIds", ""}}},
            {"ids nothing but junk", {{"communicationList", threads}, {"commIds", "x,,y"}}},
            {"ids null", {{"communicationList", threads}, {"commIds", QJsonValue::Null}}},
            {"ids an object", {{"communicationList", threads}, {"commIds", QJsonObject{}}}},
            {"list missing", {{"commIds", "3,4"}}},
            {"list null", {{"communicationList", QJsonValue::Null}, {"commIds", "3,4"}}},
            {"list an object", {{"communicationList", threadObj(3, 21, "2024-05-03 10:00:00")}, {"commIds", "3"}}},
            {"list only junk", {{"communicationList", junk}, {"commIds", "3,4"}}},
            {"empty list, ids junk", {{"communicationList", QJsonArray{}}, {"commIds", "x"}}},
        };
        // Both requests get the whole set, so the 11 replies make 22 data rows.
        for (const QString& what : {QStringLiteral("list"), QStringLiteral("update")})
            for (const auto& [name, reply] : replies)
                QTest::newRow(qPrintable(what + ": " + name)) << what << reply;
    }
    void hostileListRepliesChangeNothing()
    {
        QFETCH(QString, what);
        QFETCH(QJsonObject, reply);
        // Three ids for two threads, so the total of 3 differs from the number held and a total
        // counted again from the held threads would show.
        w->server.queue("searchCommunicationList",
                        page({threadObj(1, 21, "2024-05-01 10:00:00"), threadObj(2, 22, "2024-05-02 10:00:00")}, "1,2,9"));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        w->server.on(
            "getConversationMessages",
            TestResponse::ok({{"conversationList", threadObj(2, 22, "2024-05-02 10:00:00", 12, {message(200, 22, "Hi")})}}));
        QCOMPARE(w->loadThread(2), CommunicationEvent::GET_CONVERSATION_COMPLETE);
        const QList<int> held = w->heldIds();
        const int total = w->model().list.total;
        // The threads and the message ids are put into one list and compared as a whole
        // afterwards. Sorting by id keeps the comparison free of the order the database returns.
        const auto stored = classtest::rows("SELECT id, theme FROM communication ORDER BY id") +
                            classtest::rows("SELECT id FROM conversation ORDER BY id");
        // Two threads and one message. Without this check, two empty lists would compare equal at
        // the end and prove nothing.
        QCOMPARE(stored.size(), 3);

        w->server.on(what == "list" ? "searchCommunicationList" : "getcommunicationlistupdate", TestResponse::ok(reply));
        QString message;
        const QString ended = what == "list" ? w->loadPage(0, &message) : w->loadUpdate("2024-05-02 10:00:00", &message);
        QCOMPARE(ended, what == "list" ? CommunicationEvent::GET_LIST_FAILED : CommunicationEvent::GET_LIST_UPDATE_FAILED);
        QCOMPARE(message, AppConfig::sys(msgkey::sys::Text11));
        QCOMPARE(w->heldIds(), held);
        // The ids of the bad reply must not have been counted, even where they could be read, as
        // 3,4 can.
        QCOMPARE(w->model().list.total, total);
        QCOMPARE(classtest::rows("SELECT id, theme FROM communication ORDER BY id") +
                     classtest::rows("SELECT id FROM conversation ORDER BY id"),
                 stored);
        QCOMPARE(w->presenter.commandIndicators(), 0);
    }

    // An explicitly empty page is a sound answer: the class has no threads (or no more).
    void emptyPageIsSound()
    {
        w->server.queue("searchCommunicationList", page({}, ""));
        QCOMPARE(w->loadPage(), CommunicationEvent::GET_LIST_COMPLETE);
        // The model has to know that the list was loaded and is empty, which the empty list of ids
        // alone would not tell from a list that was not loaded yet.
        QVERIFY(w->model().listLoaded);
        QVERIFY(w->heldIds().isEmpty());
    }

private:
    // failuresEndWithText has a local text named message, which hides the helper function of that
    // name, so the helper is reached through this one.
    static QJsonObject message_(int id) { return message(id, 501, "m"); }
};

// The moc output is included after the class because a Q_OBJECT class in a .cpp file needs it in
// the same file, where the class is already declared.
LINTRA_TEST_MAIN(TestMessageLoads)
#include "TestMessageLoads.moc"
