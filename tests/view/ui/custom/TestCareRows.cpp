// The care forms' rows: the time row's label (the time text by default), its preset, its
// reading and its changes; the remarks row's text, never null.

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "support/TestMain.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"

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
        QCOMPARE(standard.label()->text(), AppConfig::ui(QStringLiteral("Label114")));
        RoutineCareTimeGroup end(AppConfig::ui(QStringLiteral("Label38")));
        QCOMPARE(end.label()->text(), AppConfig::ui(QStringLiteral("Label38")));
        end.setTimePickerCurrentData(QStringLiteral("07"), QStringLiteral("05"));
        QCOMPARE(end.hourAndMinutes(), QStringLiteral("07:05"));
        QVERIFY(QRegularExpression(QStringLiteral("^07:05:[0-5][0-9]$")).match(end.selectedTime()).hasMatch());
        QVERIFY(!end.timeChanged());
        end.setTimePickerCurrentData(QStringLiteral("00"), QStringLiteral("00"));
        QCOMPARE(end.hourAndMinutes(), QStringLiteral("00:00"));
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
};

LINTRA_TEST_MAIN(TestCareRows)
#include "TestCareRows.moc"
