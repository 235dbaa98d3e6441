/*
 * Builds an inbox model in memory, feeds it a text of module codes and four switches through init,
 * and checks which tiles result and how their unread state changes. The tests are data-driven for
 * the tile list and plain for the rest; each one makes its own model, so no state passes between
 * them. Within a test the order matters: init creates the list, updates change its tiles, and
 * clean drops it.
 */
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "support/SuiteMain.h"

#include <QtTest>

class TestInboxModel : public QObject {
    Q_OBJECT

    static QStringList types(const InboxModel& m)
    {
        QStringList out;
        // A null list gives an empty result, so a caller cannot tell the two apart here.
        if (m.inboxList())
            for (const InboxPtr& i : *m.inboxList())
                out << i->type;
        return out;
    }

private slots:
    void tilesFollowCodesAndSwitches_data()
    {
        // Each row streams its values in this column order, and the four adjacent bools reach init
        // in the same order, so a swapped pair would still compile.
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("routineCare");
        QTest::addColumn<bool>("infantCare");
        QTest::addColumn<bool>("phonics");
        QTest::addColumn<bool>("mvtr");
        QTest::addColumn<QStringList>("expected");

        // Eleven codes give ten tiles: IC and RC add nothing while their switches are off, and
        // account comes last without any code.
        QTest::newRow("every code, switches off")
            << "AT,AN,CN,MG,EV,NB,GL,AL,IC,RC,DL" << false << false << false << false
            << QStringList{"attendance",  "announcement", "classNews",         "communication", "event",
                           "noticeBoard", "gallery",      "authorisationList", "dailyLog",      "account"};
        // The comparison covers order too: infantCare stands before routineCare, and the code-less
        // phonics and mvtr come before dailyLog.
        QTest::newRow("every code, switches on")
            << "AT,AN,CN,MG,EV,NB,GL,AL,IC,RC,DL" << true << true << true << true
            << QStringList{"attendance",  "announcement", "classNews",         "communication", "event",
                           "noticeBoard", "gallery",      "authorisationList", "infantCare",    "routineCare",
                           "phonics",     "mvtr",         "dailyLog",          "account"};
        QTest::newRow("no codes, phonics and mvtr")
            << "" << false << false << true << true << QStringList{"phonics", "mvtr", "account"};
        // The two care tiles need both the code and the switch, unlike phonics and mvtr, which
        // need only the switch.
        QTest::newRow("switch without its code")
            << "AT" << true << true << false << false << QStringList{"attendance", "account"};
        // A plain substring test: the letters may stand anywhere, also inside other text.
        QTest::newRow("codes run together") << "XXGLATyy" << false << false << false << false
                                            << QStringList{"attendance", "gallery", "account"};
        QTest::newRow("codes are case-sensitive") << "at,gl" << false << false << false << false << QStringList{"account"};
    }
    void tilesFollowCodesAndSwitches()
    {
        QFETCH(QString, modules);
        QFETCH(bool, routineCare);
        QFETCH(bool, infantCare);
        QFETCH(bool, phonics);
        QFETCH(bool, mvtr);
        QFETCH(QStringList, expected);
        InboxModel m;
        m.init(modules, routineCare, infantCare, phonics, mvtr);
        QCOMPARE(types(m), expected);
        // A failed QCOMPARE leaves the function, and every row expects at least account, so a null
        // list never reaches this dereference.
        for (const InboxPtr& i : *m.inboxList()) {
            QCOMPARE(i->unread, 0);
            QVERIFY(!i->isNew);
            QVERIFY(i->status.isNull());
        }
    }

    void initReplacesTheListObject()
    {
        InboxModel m;
        m.init("CN", false, false, false, false);
        const InboxList before = m.inboxList();
        // Set after the handle was taken, so reading 4 through it shows that an update changes the
        // tile in place.
        m.updateUnreadInbox(InboxType::NEWS, 4);
        m.init("CN", false, false, false, false);
        QVERIFY(m.inboxList() != before);
        QCOMPARE(before->at(0)->unread, 4);  // a screen holding the old list still shows it
        QCOMPARE(m.getInbox(InboxType::NEWS)->unread, 0);
    }

    void updateUnreadInbox()
    {
        InboxModel m;
        m.init("CN,AN", false, false, false, false);
        m.updateUnreadInbox(InboxType::NEWS, 5);
        QCOMPARE(m.getInbox(InboxType::NEWS)->unread, 5);
        m.updateUnreadInbox(InboxType::NEWS, 0, true, true);  // increment ignores the count
        QCOMPARE(m.getInbox(InboxType::NEWS)->unread, 6);
        m.updateUnreadInbox(InboxType::GALLERY, 3);  // no gallery tile: nothing changes
        QVERIFY(!m.getInbox(InboxType::GALLERY));
        // News holds 5 + 1 = 6 and the announcement tile 0; the 3 sent to the absent gallery tile
        // is not added.
        QCOMPARE(m.totalUnread(), 6);
        m.updateNewItemInbox(InboxType::ANNOUNCEMENT, true);
        QVERIFY(m.getInbox(InboxType::ANNOUNCEMENT)->isNew);
    }

    void cleanEmptiesAndUpdatesAfterwardsDoNothing()
    {
        InboxModel m;
        m.init("CN", false, false, false, false);
        // Gives clean a selection to reset, so the null check below has something to prove.
        m.selectedInboxType = InboxType::NEWS;
        m.clean();
        QVERIFY(!m.inboxList());
        QVERIFY(m.selectedInboxType.isNull());
        // The list is null from here on, so both updates, the lookup and the total must cope
        // without one.
        m.updateUnreadInbox(InboxType::NEWS, 2);
        m.updateNewItemInbox(InboxType::NEWS, true);
        QVERIFY(!m.getInbox(InboxType::NEWS));
        QCOMPARE(m.totalUnread(), 0);
    }
};

LINTRA_TEST_MAIN(TestInboxModel)
#include "TestInboxModel.moc"
