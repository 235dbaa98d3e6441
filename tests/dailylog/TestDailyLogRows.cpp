// The rows of the daily-log list on their own: which buttons a log's row offers (delete only
// for the teacher's own log of today without another teacher's update, add-update for a
// published log, edit for a draft and for a draft update) and what they send, the text cut
// at 100 characters with its more mark, and the posted date in Chinese in the device's zone.

#include "core/config/AppConfig.h"
#include "dailylog/DailyLogItem.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <ctime>

namespace {
constexpr int ME = 501;
constexpr int OTHER = 502;
const QDate TODAY(2024, 6, 12);

// What a row shows, without the break chances a long word gets.
QString shownText(const QLabel* label) { return label->text().remove(QChar(0x200B)); }

DailyLog logOf(int writer, int dayOffset, bool published, const QList<int>& updateWriters = {})
{
    DailyLog log;
    log.id = 40;
    log.teacherId = writer;
    log.teacherName = writer == ME ? "Ms Tan" : "Mr Lee";
    log.date = TODAY.addDays(dayOffset).toString("yyyy-MM-dd");
    log.isPublished = published;
    log.content = "Sand pit";
    log.datetime = log.date + " 09:00:00";
    int id = 90;
    for (int w : updateWriters) {
        DailyLogUpdate u;
        u.id = id++;
        u.teacherId = w;
        u.content = QStringLiteral("Update %1").arg(u.id);
        u.isPublished = true;
        log.updates.append(u);
    }
    return log;
}

struct Row {
    DailyLogItem item;
    QList<std::tuple<DailyLogItem::Action, DailyLog, int>> sent;
    explicit Row(const DailyLog& log)
    {
        item.setTeacherId(ME);
        item.setToday(TODAY);
        item.onAction = [this](DailyLogItem::Action a, const DailyLog& l, int position) { sent.append({a, l, position}); };
        item.setLog(log);
        item.resize(900, item.sizeHint().height());
        item.show();
    }
};
}  // namespace

class TestDailyLogRows : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> sandbox_;

private slots:
    void initTestCase()
    {
        // The message files of both languages.
        sandbox_ = std::make_unique<Sandbox>();
        sandbox_->makeApplicationFolder();
        const LoadResult read = AppConfig::loadNow();
        QVERIFY2(read, qPrintable(read.reason));
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QVERIFY(!AppConfig::ui(msgkey::ui::Label180).isEmpty());
    }
    // Each button by its rule; a draft shows no updates, a published log all of them.
    void buttons_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("published");
        QTest::addColumn<QList<int>>("updateWriters");
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("addsUpdate");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<int>("updateRows");
        QTest::newRow("own log of today, no updates") << ME << 0 << true << QList<int>{} << true << true << false << 0;
        QTest::newRow("own log of today, own updates") << ME << 0 << true << QList<int>{ME, ME} << true << true << false << 2;
        QTest::newRow("own log of today, another's update")
            << ME << 0 << true << QList<int>{ME, OTHER} << false << true << false << 2;
        QTest::newRow("own log of today, an update of no known writer")
            << ME << 0 << true << QList<int>{0} << false << true << false << 1;
        QTest::newRow("own log of yesterday") << ME << -1 << true << QList<int>{} << false << true << false << 0;
        QTest::newRow("own log of tomorrow") << ME << 1 << true << QList<int>{} << false << true << false << 0;
        QTest::newRow("another's log of today") << OTHER << 0 << true << QList<int>{} << false << true << false << 0;
        QTest::newRow("another's log of today, own update")
            << OTHER << 0 << true << QList<int>{ME} << false << true << false << 1;
        QTest::newRow("own draft of today with an own update")
            << ME << 0 << false << QList<int>{ME} << true << false << true << 0;
        QTest::newRow("own draft of today, another's update")
            << ME << 0 << false << QList<int>{OTHER} << false << false << true << 0;
        QTest::newRow("another's draft of yesterday") << OTHER << -1 << false << QList<int>{} << false << false << true << 0;
    }
    void buttons()
    {
        QFETCH(int, writer);
        QFETCH(int, dayOffset);
        QFETCH(bool, published);
        QFETCH(QList<int>, updateWriters);
        QFETCH(bool, deletes);
        QFETCH(bool, addsUpdate);
        QFETCH(bool, edits);
        QFETCH(int, updateRows);
        const DailyLog log = logOf(writer, dayOffset, published, updateWriters);
        QCOMPARE(DailyLogItem::mayDelete(log, ME, TODAY), deletes);
        Row row(log);
        QCOMPARE(row.item.deleteButton() != nullptr, deletes);
        QCOMPARE(row.item.updateButton() != nullptr, addsUpdate);
        QCOMPARE(row.item.editButton() != nullptr, edits);
        QCOMPARE(row.item.updateRows(), updateRows);
        // Each button sends its own action with the log.
        if (deletes)
            row.item.deleteButton()->click();
        if (edits)
            row.item.editButton()->click();
        QList<DailyLogItem::Action> expected;
        if (deletes)
            expected << DailyLogItem::Action::Delete;
        if (edits)
            expected << DailyLogItem::Action::Edit;
        QCOMPARE(int(row.sent.size()), int(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(std::get<0>(row.sent.at(i)), expected.at(i));
            QCOMPARE(std::get<1>(row.sent.at(i)).id, log.id);
            QCOMPARE(std::get<2>(row.sent.at(i)), 0);
        }
    }

    // Add update sends the new update's position, the log holding it empty at the end; a
    // draft update's edit sends its position in the list, not its id.
    void updatePositions_data()
    {
        QTest::addColumn<int>("updates");
        QTest::newRow("no updates") << 0;
        QTest::newRow("three updates") << 3;
    }
    void updatePositions()
    {
        QFETCH(int, updates);
        DailyLog log = logOf(OTHER, -1, true, QList<int>(updates, OTHER));
        if (updates > 1)
            log.updates[1].isPublished = false;
        Row row(log);
        row.item.updateButton()->click();
        QCOMPARE(row.sent.size(), 1);
        const auto [action, sentLog, position] = row.sent.first();
        QCOMPARE(action, DailyLogItem::Action::NewUpdate);
        QCOMPARE(position, updates);
        QCOMPARE(int(sentLog.updates.size()), updates + 1);
        QCOMPARE(sentLog.updates.last(), DailyLogUpdate());
        QCOMPARE(int(row.item.dailyLog().updates.size()), updates);  // the row's own log is unchanged

        const QList<ImageButton*> editUpdate = row.item.findChildren<ImageButton*>("editUpdate");
        QCOMPARE(int(editUpdate.size()), updates > 1 ? 1 : 0);
        if (editUpdate.isEmpty())
            return;
        editUpdate.first()->click();
        QCOMPARE(std::get<0>(row.sent.last()), DailyLogItem::Action::EditUpdate);
        QCOMPARE(std::get<2>(row.sent.last()), 1);
        QCOMPARE(std::get<1>(row.sent.last()).updates.size(), updates);
    }

    // A text of up to 100 characters shows whole and ignores taps; a longer one shows its first
    // 100 and the more mark, and a tap shows it all. An update's longer text ends in "..."
    // with the more mark on a line of its own, which goes when tapped.
    void longTexts_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("100 characters") << 100;
        QTest::newRow("101 characters") << 101;
        QTest::newRow("a thousand") << 1000;
    }
    void longTexts()
    {
        QFETCH(int, length);
        QString text;
        for (int i = 0; text.size() < length; ++i)
            text += QStringLiteral("word%1 ").arg(i % 10);
        text.truncate(length);
        const QString more = "[..." + AppConfig::ui(msgkey::ui::Label180) + "]";
        DailyLog log = logOf(ME, 0, true, {OTHER});
        log.content = text;
        log.updates[0].content = text;
        Row row(log);
        QLabel* content = row.item.contentLabel();
        const bool cut = length > 100;
        QCOMPARE(shownText(content), cut ? text.left(100) + more : text);
        QTest::mouseClick(content, Qt::LeftButton);
        QCOMPARE(shownText(content), text);
        QTest::mouseClick(content, Qt::LeftButton);  // later taps change nothing
        QCOMPARE(shownText(content), text);

        QLabel* updateText = nullptr;
        QPointer<QLabel> moreLine;
        for (QLabel* l : row.item.findChildren<QLabel*>()) {
            if (l == content)
                continue;
            if (shownText(l).startsWith(text.left(20)))
                updateText = l;
            else if (l->text() == more)
                moreLine = l;
        }
        QVERIFY(updateText);
        QCOMPARE(shownText(updateText), cut ? text.left(100) + "..." : text);
        QCOMPARE(moreLine != nullptr, cut);
        if (!moreLine)
            return;
        QTest::mouseClick(moreLine, Qt::LeftButton);
        QCOMPARE(shownText(updateText), text);
        QTRY_VERIFY(!moreLine);  // the line is gone
    }

    // An update stands in a box of its fill with a black line around it, its text on the
    // fill; the box is drawn the same in a row of the list and alone.
    void updateBox()
    {
        Row row(logOf(ME, 0, true, {OTHER}));
        auto* box = row.item.findChild<QWidget*>("updateFrame");
        QVERIFY(box);
        QVERIFY(box->height() > 4);
        const QImage shot = box->grab().toImage();
        const int midY = shot.height() / 2;
        QCOMPARE(shot.pixelColor(0, midY), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(shot.width() - 1, midY), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(shot.width() / 2, 0), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() - 1), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(2, 2), QColor(0xFC, 0xF7, 0xEB));
        QCOMPARE(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(0xFC, 0xF7, 0xEB));
        // No line around the text inside: the row of pixels just inside the box is fill
        // except where letters are.
        int black = 0;
        for (int x = 1; x < shot.width() - 1; ++x)
            if (shot.pixelColor(x, 1) == QColor(Qt::black))
                ++black;
        QCOMPARE(black, 0);
    }

    // The posted date: in Chinese the server's time (GMT+08:00) shown in the device's zone,
    // day before month before year; in English the server's own text, which is on the server's
    // clock, so a device on another clock shows the moment on its own.
    void postedDate_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("shown");
        const QString zh = AppConfig::CHINESE_LANGUAGE;
        const QString en = AppConfig::ENGLISH_LANGUAGE;
        QTest::newRow("Chinese, in the server's zone") << QByteArray("Asia/Singapore") << zh << "2024-03-05 14:07:00"
                                                       << "(5日3月24年 14:07)";
        QTest::newRow("Chinese, year end") << QByteArray("Asia/Singapore") << zh << "2024-12-31 23:30:00"
                                           << "(31日12月24年 23:30)";
        QTest::newRow("Chinese, on a device in UTC") << QByteArray("UTC") << zh << "2024-12-31 23:30:00"
                                                     << "(31日12月24年 15:30)";
        QTest::newRow("Chinese, the day before in New York") << QByteArray("America/New_York") << zh << "2024-01-01 08:15:00"
                                                             << "(31日12月23年 19:15)";
        QTest::newRow("English, in the server's zone: its text") << QByteArray("Asia/Singapore") << en << "2024-12-31 23:30:00"
                                                                 << "(31-Dec-24 11:30 PM)";
        QTest::newRow("English, on a device in UTC") << QByteArray("UTC") << en << "2024-12-31 23:30:00"
                                                     << "(31-Dec-24 15:30)";
        QTest::newRow("English, in New York") << QByteArray("America/New_York") << en << "2024-01-01 08:15:00"
                                              << "(31-Dec-23 19:15)";
    }
    void postedDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, language);
        QFETCH(QString, posted);
        QFETCH(QString, shown);
        const QByteArray before = qgetenv("TZ");
        const auto restore = qScopeGuard([before] {
            qputenv("TZ", before);
            tzset();
            AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        });
        qputenv("TZ", zone);
        tzset();
        AppConfig::changeLanguage(language);
        QCOMPARE(DailyLogLook::dateText(posted, "31-Dec-24 11:30 PM"), shown);
        // The row's poster line and an update's writer line show the same.
        DailyLog log = logOf(ME, 0, true, {OTHER});
        log.datetime = posted;
        log.datetimeFormatted = "31-Dec-24 11:30 PM";
        log.updates[0].datetime = posted;
        log.updates[0].datetimeFormatted = "31-Dec-24 11:30 PM";
        Row row(log);
        int lines = 0;
        for (QLabel* l : row.item.findChildren<QLabel*>())
            if (l->text().contains(shown.toHtmlEscaped()))
                ++lines;
        QCOMPARE(lines, 2);
    }
};

LINTRA_TEST_MAIN(TestDailyLogRows)
#include "TestDailyLogRows.moc"
