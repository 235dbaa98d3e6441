// The care forms' rows: the time row's label (the time text by default), its preset, its
// reading and its changes; the remarks row's text, never null.

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"
#include "view/ui/custom/pickers/MyDropDownList.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

class TestCareRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ScreenManager::init(960, 640, 960, 640);
        QVERIFY(AppConfig::loadNow());
    }

    void timeRow()
    {
        RoutineCareTimeGroup standard;
        QCOMPARE(standard.label()->text(), AppConfig::ui(msgkey::ui::Label114));
        RoutineCareTimeGroup end(AppConfig::ui(msgkey::ui::Label38));
        QCOMPARE(end.label()->text(), AppConfig::ui(msgkey::ui::Label38));
        end.setTimePickerCurrentData(QStringLiteral("07"), QStringLiteral("05"));
        QCOMPARE(end.hourAndMinutes(), QStringLiteral("07:05"));
        QVERIFY(QRegularExpression(QStringLiteral("^07:05:[0-5][0-9]$")).match(end.selectedTime()).hasMatch());
        QVERIFY(!end.timeChanged());
        end.setTimePickerCurrentData(QStringLiteral("00"), QStringLiteral("00"));
        QCOMPARE(end.hourAndMinutes(), QStringLiteral("00:00"));
    }

    // A care form's drop-down (its thinner frame included) shows one chevron at its right,
    // not the style's own arrow beside it: the inked runs of columns across the right end,
    // over the middle half of the height, are one.
    void dropDownShowsOneArrow_data()
    {
        QTest::addColumn<bool>("care");
        QTest::newRow("care form's") << true;
        QTest::newRow("plain") << false;
    }
    void dropDownShowsOneArrow()
    {
        QFETCH(bool, care);
        QWidget host;
        MyDropDownList* list = care ? careDropDown(&host) : new MyDropDownList(&host);
        list->setDataProvider({QVariantMap{{QStringLiteral("label"), QString()}, {QStringLiteral("data"), QStringLiteral("x")}}});
        list->setFixedWidth(ScreenManager::px(400));
        host.resize(ScreenManager::px(420), ScreenManager::px(100));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage picture = list->grab().toImage();
        const int from = picture.width() - ScreenManager::px(80);
        int runs = 0;
        bool inked = false;
        for (int x = from; x < picture.width() - 3; ++x) {
            bool column = false;
            for (int y = picture.height() / 4; y < picture.height() * 3 / 4 && !column; ++y)
                column = picture.pixelColor(x, y).lightness() < 170;
            if (column && !inked)
                ++runs;
            inked = column;
        }
        QCOMPARE(runs, 1);
    }

    void remarksRow()
    {
        RoutineCareRemarksGroup remarks;
        QVERIFY(!remarks.getRemarks().isNull());
        QCOMPARE(remarks.getRemarks(), QStringLiteral(""));
        remarks.input()->setPlainText(QStringLiteral("It's fine\nreally"));
        QCOMPARE(remarks.getRemarks(), QStringLiteral("It's fine\nreally"));
        remarks.clearRemarks();
        QCOMPARE(remarks.getRemarks(), QStringLiteral(""));
    }

    // A note's text shows as typed, markup and all, its line breaks kept.
    void noteLinkEscapesTheNote()
    {
        QWidget parent;
        QLabel* link = careNoteLink(QStringLiteral("<b>nap</b> & milk\nlater"), &parent);
        QCOMPARE(link->parent(), &parent);
        QCOMPARE(link->textFormat(), Qt::RichText);
        QVERIFY(link->text().contains(QStringLiteral("&lt;b&gt;nap&lt;/b&gt; &amp; milk<br>later")));
        QVERIFY(link->text().startsWith(QStringLiteral("<b>") + AppConfig::ui(msgkey::ui::Label179).toHtmlEscaped()));
        QVERIFY(link->text().contains(AppConfig::ui(msgkey::ui::Label180).toHtmlEscaped() + QStringLiteral("..]")));
    }

    // A row's background: yellow only for an own note, the rule at its foot either way.
    void rowBackground()
    {
        for (const bool yellow : {false, true}) {
            struct Row : QWidget {
                bool yellow = false;
                void paintEvent(QPaintEvent*) override { paintCareRow(this, yellow); }
            } row;
            row.yellow = yellow;
            row.resize(40, 20);
            const QImage image = row.grab().toImage();
            QCOMPARE(image.pixelColor(5, 5) == QColor(0xFF, 0xF9, 0xD9), yellow);
            QCOMPARE(image.pixelColor(5, image.height() - 1), QColor(0xCC, 0xCC, 0xCC));
        }
    }
};

LINTRA_TEST_MAIN(TestCareRows)
#include "TestCareRows.moc"
