/*
 * Lays out real widgets on white host screens, saves each as a PNG and checks it by counting
 * pixels inside a widget's own area. For each data row, gallery() first sets the scale and the
 * size tag, then runs its blocks in turn. A block builds its host, shows it, lets pending events
 * run so that layout and geometry are settled, and hands it to save(), which returns the image
 * that the checks measure. The blocks share nothing but the scale and the size tag; each host
 * frees its widgets at the end of its block.
 */
#include "WidgetFixtures.h"
#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/list/LazyLoadingList.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"
#include "view/ui/custom/pickers/SpinnerListRenderer.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

// Renders the rich text display, the content input, the lazy-loading list and the pickers at
// the design scale and at a 1080 x 1920 phone's, into PNGs to look at.
using WidgetFixtures::areaOf;
using WidgetFixtures::countColour;
using WidgetFixtures::drawnOver;
using WidgetFixtures::near;

class TestTextInputListGallery : public QObject {
    Q_OBJECT
    Sandbox box_;
    // Width and height of the running data row, such as 640x960. gallery() sets it before the
    // first save(), because it goes into the file names and keeps the two rows from overwriting
    // each other's pictures.
    QString size_;

    // Leaves the picture to look at; the caller checks what it shows.
    QImage save(QWidget* w, const QString& name, const QSize& expected)
    {
        // grab() renders the widget with its children and gives device pixels, so comparing with a
        // size in widget units holds at a device pixel ratio of 1.
        const QImage image = w->grab().toImage();
        const QString path = QDir(testOutputFolder()).filePath(QStringLiteral("widgets2_%1_%2.png").arg(name, size_));
        // A wrong size short-circuits the test, so no file is written then. qFail() records the
        // failure without leaving the slot, and the caller still gets the image; QVERIFY would not
        // compile here, since it returns without a value.
        if (image.size() != expected || !image.save(path))
            QTest::qFail(qPrintable(QStringLiteral("wrong size or not saved: ") + path), __FILE__, __LINE__);
        return image;
    }

    // The host has no parent and is owned by the returned pointer. Widgets put into its layout
    // become its children and are deleted with it, which is why the blocks can use plain new. The
    // white ground is what the pixel checks compare against.
    static std::unique_ptr<QWidget> screen(int w, int h)
    {
        auto s = std::make_unique<QWidget>();
        s->setAutoFillBackground(true);
        QPalette p = s->palette();
        p.setColor(QPalette::Window, Qt::white);
        s->setPalette(p);
        s->resize(w, h);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        TextManager::loadFonts();
    }

    void gallery_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("640x960") << 640 << 960;
        QTest::newRow("1080x1920") << 1080 << 1920;
    }
    // Runs once for each row of gallery_data(). A failed QVERIFY returns from the slot, so the
    // remaining blocks are skipped for that size only.
    void gallery()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // Both pairs go in as height, then width. This must come before any px() call: for the
        // 1080 pixel screen the factor is 1080 / 640 = 1.6875, which makes px(640) the full 1080.
        ScreenManager::init(height, width, 960, 640);
        size_ = QStringLiteral("%1x%2").arg(width).arg(height);
        const int w = ScreenManager::px(640);

        {  // rich text of a news item
            auto s = screen(w, ScreenManager::px(700));
            auto* layout = new QVBoxLayout(s.get());
            layout->setContentsMargins(0, 0, 0, 0);
            auto* text = new TextDisplay(ScreenManager::px(24), true, ScreenManager::px(10));
            // The sample mixes CRLF and LF line ends, starred words, lines starting with #, a web
            // and a mail address, literal angle brackets and Chinese characters, so one picture
            // shows them all.
            text->setText(
                QStringLiteral("Dear parents,\r\n*Sports Day* is on 5th April 2021 at the hall.\n"
                               "#Bring a water bottle\n#Wear *comfortable* shoes\n"
                               "Photos: www.example.com/sports. Questions: office@school.sg\n"
                               "Typed markup stays text: <b>not bold</b> & <i>not italic</i>\n"
                               "It''s going to be fun! 家长们好，运动会见。"));
            text->addCalendarLink(QStringLiteral("Sports Day"));
            layout->addWidget(text);
            layout->addStretch();
            s->show();
            QCoreApplication::processEvents();
            const QImage shown = save(s.get(), QStringLiteral("textdisplay"), QSize(w, ScreenManager::px(700)));
            QVERIFY(drawnOver(shown, areaOf(s.get(), text), Qt::white) > 2000);  // seven lines of text and the link
        }
        {  // content input: typing, then as a picture under a popup
            auto s = screen(w, ScreenManager::px(500));
            auto* layout = new QVBoxLayout(s.get());
            layout->setContentsMargins(0, 0, 0, 0);
            auto* title = new QLabel(QStringLiteral("New class news"));
            title->setFont(QFont(TextManager::YAHEI_BOLD, ScreenManager::px(28)));
            title->setFixedHeight(ScreenManager::px(80));
            layout->addWidget(title);
            auto* input = new ContentInput(TextManager::getTextFormat(Qt::black, ScreenManager::px(28)));
            input->setStyleSheet(QStringLiteral("ContentInput { background: #F2F2F2; }"));
            // A custom QWidget subclass does not paint its style sheet background by itself; this
            // attribute makes Qt draw it.
            input->setAttribute(Qt::WA_StyledBackground);
            input->setText(QStringLiteral("Today we planted seeds in the garden.\nEvery child watered a pot."));
            layout->addWidget(input, 1);
            s->show();
            QCoreApplication::processEvents();
            QVERIFY(input->editor());
            const QImage editing = save(s.get(), QStringLiteral("contentinput_editing"), QSize(w, ScreenManager::px(500)));
            const QRect inputArea = areaOf(s.get(), input);
            QVERIFY(drawnOver(editing, inputArea, Qt::white) > 300);  // the two typed lines (the frame is near white)
            QVERIFY(drawnOver(editing, areaOf(s.get(), title), Qt::white) > 300);
            // A child of the host but not in its layout, so the geometry set by hand stays. It
            // spans 200 to 320 design units down, clear of the 80 unit title, and leaves a strip
            // of the input visible above it for the last check.
            auto* popup = new QLabel(QStringLiteral("popup"), s.get());
            popup->setGeometry(ScreenManager::px(120), ScreenManager::px(200), ScreenManager::px(400), ScreenManager::px(120));
            popup->setAlignment(Qt::AlignCenter);
            popup->setStyleSheet(QStringLiteral("background: #333333; color: white;"));
            popup->show();
            // Polls with the event loop running, since the change from live editor to picture need
            // not be done when show() returns.
            QTRY_VERIFY(input->snapshot());
            const QImage covered = save(s.get(), QStringLiteral("contentinput_picture"), QSize(w, ScreenManager::px(500)));
            const QRect popupArea = areaOf(s.get(), popup);
            // Three pixels in from the left edge at mid-height misses the centred word, so the
            // pixel is plain popup background.
            QVERIFY(near(covered.pixelColor(popupArea.left() + 3, popupArea.center().y()), Ui::colour(0x333333)));
            // Above the popup the text still shows, now as the input's picture.
            const QRect above(inputArea.left(), inputArea.top(), inputArea.width(), popupArea.top() - inputArea.top());
            QVERIFY(drawnOver(covered, above, Qt::white) > 300);
        }
        {  // lazy-loading list, scrolled into the middle of 10,000 rows
            auto s = screen(w, ScreenManager::px(960));
            auto* layout = new QVBoxLayout(s.get());
            layout->setContentsMargins(0, 0, 0, 0);
            auto* list = new LazyLoadingList;
            QVariantList items;
            // Each label carries its row number, which lets the check below tell that the widget
            // of row 5001 really holds item 5001.
            for (int i = 0; i < 10000; ++i)
                items.append(QVariantMap{
                    {QStringLiteral("label"),
                     QStringLiteral("Class news item %1 - a long title that does not fit on one line of the row").arg(i)}});
            list->addItems(items);
            layout->addWidget(list);
            s->show();
            QCoreApplication::processEvents();
            list->scrollToIndex(5000);
            // Half a row further, so that the picture is also taken at an offset between two row
            // positions.
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->rowHeight() / 2);
            const QImage rows = save(s.get(), QStringLiteral("lazylist"), QSize(w, ScreenManager::px(960)));
            auto* row = qobject_cast<QLabel*>(list->rowWidgetAt(5001));
            QVERIFY(row);
            QVERIFY(row->text().startsWith(QStringLiteral("Class news item 5001 - a long")));
            // The label given to the list has no ellipsis, so one at the end proves the text was
            // shortened.
            QVERIFY(row->text().endsWith(QChar(0x2026)));  // cut with an ellipsis
            QVERIFY(drawnOver(rows, areaOf(s.get(), row), Qt::white) > 200);
        }
        {  // drop-down (closed and open) and the number wheel
            auto s = screen(w, ScreenManager::px(600));
            auto* layout = new QVBoxLayout(s.get());
            auto* dropDown = new MyDropDownList;
            QVariantList entries;
            for (const char* label : {"All categories", "Art and craft", "Outdoor play", "Music and movement", "Cooking",
                                      "Festivals", "Field trips", "Science corner", "Story time", "Sports"})
                entries.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)}});
            dropDown->setDataProvider(entries);
            layout->addWidget(dropDown);
            auto* row = new QHBoxLayout;
            auto* words = new NumberSelectionGroup(QStringLiteral("Words to review"), {5, 10, 15, 20, 25});
            auto* sounds = new NumberSelectionGroup(QStringLiteral("Sounds to review"), {5, 10, 15, 20, 25});
            // Only this wheel gets an explicit choice, index 2 or the value 15. The other keeps
            // its initial selection, and the colour checks expect a highlighted entry in both.
            sounds->setSelectedIndex(2);
            row->addWidget(words);
            row->addWidget(sounds);
            layout->addLayout(row, 1);
            s->show();
            QCoreApplication::processEvents();
            const QImage closed = save(s.get(), QStringLiteral("pickers"), QSize(w, ScreenManager::px(600)));
            QVERIFY(drawnOver(closed, areaOf(s.get(), dropDown), Qt::white) > 300);
            QVERIFY(countColour(closed, areaOf(s.get(), sounds), SpinnerListRenderer::SELECTED_COLOUR) > 20);
            QVERIFY(countColour(closed, areaOf(s.get(), words), SpinnerListRenderer::SELECTED_COLOUR) > 20);
            dropDown->showPopup();
            // The open list sits in a window of its own, so a grab of the host would not contain
            // it. Its own size is passed as the expected one.
            QWidget* popup = dropDown->view()->window();
            QTRY_VERIFY(popup->isVisible());
            const QImage open = save(popup, QStringLiteral("dropdown_open"), popup->size());
            QVERIFY(drawnOver(open, open.rect(), Qt::white) > 1000);  // the entries
            dropDown->hidePopup();
        }
    }
};

LINTRA_TEST_MAIN(TestTextInputListGallery)
#include "TestTextInputListGallery.moc"
