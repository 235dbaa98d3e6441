/*
 * Pins down the names an upload carries from the device to the server: a device path, a module and
 * a time in milliseconds become name_module_seconds.extension, and FileManager has to get the
 * module back out of that. Further tables check the name a file is registered under and the
 * category number of a module. Each slot ending in _data fills the rows, and QtTest runs the slot
 * of the same name once per row.
 */
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"
#include "upload/UploadNames.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
// 2 March 2026 09:15:00 at +08:00.
const qint64 MARCH_2 = QDateTime(QDate(2026, 3, 2), QTime(9, 15), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}  // namespace

class TestUploadNames : public QObject {
    Q_OBJECT
private slots:
    void serverNames_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("expected");
        // The name ends at its first dot and the extension starts at its last, so .final is
        // dropped; the comma and the blank after it become an underscore each, hence trip__day.
        QTest::newRow("blanks, comma, several dots") << "Class trip, day 1.final.JPG"
                                                     << "gallery" << MARCH_2 << "Class_trip__day_1_gallery_1772414100.JPG";
        QTest::newRow("plain") << "IMG_0042.jpg"
                               << "message" << MARCH_2 << "IMG_0042_message_1772414100.jpg";
        // The fourteen characters between the letters a to o, the tab included, become one
        // underscore each.
        QTest::newRow("every unsafe character")
            << "a~b%c&d\\e;f:g\"h'i,j<k>l?m#n\to.png"
            << "dailylog" << MARCH_2 << "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_dailylog_1772414100.png";
        QTest::newRow("path: only the last part") << "/home/t/Pictures/IMG 0001.HEIC"
                                                  << "classNews" << MARCH_2 << "IMG_0001_classNews_1772414100.HEIC";
        // 1772414100500 ms goes up to 1772414101 s; one millisecond less stays at 1772414100.
        QTest::newRow("rounded to the nearest second") << "a.jpg"
                                                       << "gallery" << MARCH_2 + 500 << "a_gallery_1772414101.jpg";
        QTest::newRow("below half a second") << "a.jpg"
                                             << "gallery" << MARCH_2 + 499 << "a_gallery_1772414100.jpg";
        QTest::newRow("no extension") << "README"
                                      << "message" << MARCH_2 << "README_message_1772414100";
    }
    void serverNames()
    {
        QFETCH(QString, device);
        QFETCH(QString, mode);
        QFETCH(qint64, ms);
        QFETCH(QString, expected);
        // The module is compared in lower case below: classNews comes back as classnews.
        const QString name = UploadNames::serverFileName(device, mode, ms);
        QCOMPARE(name, expected);
        // The module reads back from the end, whatever the name holds of its own.
        QCOMPARE(FileManager::getModuleName(name), mode.toLower());
    }

    // Two files of the same name in the same second never get the same server name.
    void uniqueInTheSameSecond()
    {
        // The folders differ but are not part of the name, so nothing in the arguments keeps the
        // three results apart.
        const QString a = UploadNames::uniqueServerFileName(QStringLiteral("/one/IMG_1.jpg"), QStringLiteral("message"), MARCH_2);
        const QString b = UploadNames::uniqueServerFileName(QStringLiteral("/two/IMG_1.jpg"), QStringLiteral("message"), MARCH_2);
        const QString c =
            UploadNames::uniqueServerFileName(QStringLiteral("/three/IMG_1.jpg"), QStringLiteral("message"), MARCH_2);
        QCOMPARE(a, QStringLiteral("IMG_1_message_1772414100.jpg"));
        QVERIFY(a != b && b != c && a != c);
        for (const QString& n : {a, b, c})
            QCOMPARE(FileManager::getModuleName(n), QStringLiteral("message"));
    }

    void registeredNames_data()
    {
        QTest::addColumn<QString>("uploaded");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QString>("registered");
        QTest::newRow("HEIC accepted") << "IMG_0001_classNews_1772414100.HEIC" << true << "IMG_0001_classNews_1772414100.jpg";
        QTest::newRow("heic lower case") << "photo_gallery_1.heic" << true << "photo_gallery_1.jpg";
        // The extension changes when it is HEIC, in upper or lower case, and the flag is true;
        // here the flag is false.
        QTest::newRow("HEIC without data stays") << "photo_gallery_1.HEIC" << false << "photo_gallery_1.HEIC";
        QTest::newRow("jpg unchanged") << "a_message_1.jpg" << true << "a_message_1.jpg";
    }
    void registeredNames()
    {
        QFETCH(QString, uploaded);
        QFETCH(bool, converted);
        // QTEST compares with the current row's column of that name, so it needs no QFETCH.
        QTEST(UploadNames::registeredName(uploaded, converted), "registered");
    }

    void categories_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("category");
        QTest::newRow("gallery") << "gallery" << 5;
        QTest::newRow("classNews") << "classNews" << 2;
        QTest::newRow("message") << "message" << 6;
        QTest::newRow("infantcare") << "infantcare" << 10;
        QTest::newRow("routinecare") << "routinecare" << 11;
        QTest::newRow("dailylog") << "dailylog" << 12;
        // A mode without a category gives 0.
        QTest::newRow("unknown") << "event" << 0;
    }
    void categories()
    {
        QFETCH(QString, mode);
        QTEST(UploadNames::category(mode), "category");
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included here.
LINTRA_TEST_MAIN(TestUploadNames)
#include "TestUploadNames.moc"
