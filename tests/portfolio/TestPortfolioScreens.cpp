// The e-learning, e-portfolio and progress-report screens offscreen: the grid and the rows
// with their empty texts, the PDF in the app's PDF view (its busy indicator always comes
// down), the e-mail button against the row, the video popup's delayed build and its
// cancelling, and the thumbnails of the rows.

#include "PortfolioTestSupport.h"
#include "core/config/MessageKeys.h"
#include "portfolio/ELearningView.h"
#include "portfolio/EPortfolioView.h"
#include "portfolio/PortfolioPdf.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/ProgressReportView.h"
#include "portfolio/ThumbnailGrid.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/list/LazyLoadingList.h"
#include "viewer/PdfView.h"
#include "viewer/ViewerEvents.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace portfoliotest;

namespace {

template <class View>
struct Window {
    QWidget window;
    View* view;
    Window()
    {
        window.resize(640, 960);
        auto* box = new QVBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        view = new View;
        box->addWidget(view);
        window.show();
        view->setSelectedState(0);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

ELearningPtr learning(int id, const QString& img = {}, const QString& pdf = {})
{
    auto e = std::make_shared<ELearning>();
    e->id = id;
    e->img = img;
    e->pdf = pdf;
    e->createdDate = QStringLiteral("%1 May 2025").arg(id);
    return e;
}

EPortfolioPtr folio(int id, const QString& title, const QString& pdf = {})
{
    auto e = std::make_shared<EPortfolio>();
    e->id = id;
    e->title = title;
    e->pdf = pdf;
    e->createdDate = QStringLiteral("%1 June 2025").arg(id);
    return e;
}

ProgressReportPtr report(int id, const QString& thumbnail = {})
{
    auto r = std::make_shared<ProgressReport>();
    r->id = id;
    r->title = QStringLiteral("Report %1").arg(id);
    r->thumbnail = thumbnail;
    r->lastUpdated = QStringLiteral("2025-0%1-01 10:00:00").arg(id);
    return r;
}

}  // namespace

class TestPortfolioScreens : public QObject {
    Q_OBJECT

private slots:
    // Seven items: rows of 3, 3 and 1, the seventh at column 0 of row 2; five rows of cells
    // fill the view.
    void eLearningGrid()
    {
        Server s;
        QVERIFY(s.start());
        Window<ELearningView> w;
        QList<ELearningPtr> items;
        for (int i = 1; i <= 7; ++i) {
            auto e = learning(i);
            e->setPhoto(QImage(10, 10, QImage::Format_ARGB32));
            items << e;
        }
        w.view->eLearningList()->setELearningList(items);
        w.settle();
        GroupedGrid* grid = w.view->eLearningList()->gELearningList->grid();
        const QSize cell = grid->cellSize();
        QCOMPARE(cell.height(), grid->viewport()->height() / 5);
        QCOMPARE(grid->rowTop(6), 2 * cell.height());
        QCOMPARE(grid->cellAt(6)->geometry().left(), 0);
        QCOMPARE(grid->cellAt(5)->geometry().left(), 2 * grid->viewport()->width() / 3);
    }

    // Scrolled end to end, the grid holds the pictures of a few screens of tiles, not of every
    // item it showed; scrolled back, the tiles get their pictures again.
    void eLearningGridHoldsFewScreensOfPictures()
    {
        Server s;
        QVERIFY(s.start());
        Window<ELearningView> w;
        constexpr int kItems = 240;
        QList<ELearningPtr> items;
        for (int i = 1; i <= kItems; ++i) {
            const QString path = QStringLiteral("/l/p_elearning_%1.png").arg(i);
            s.server.serveFile(path, png(QSize(40, 30), Qt::blue), 200, "image/png");
            items << learning(i, s.url(path.mid(1)));
        }
        w.view->eLearningList()->setELearningList(items);
        ThumbnailGrid* tiles = w.view->eLearningList()->gELearningList;
        GroupedGrid* grid = tiles->grid();
        const auto shownHavePictures = [&] {
            for (int i = 0; i < kItems; ++i)
                if (ThumbnailTile* t = tiles->tileAt(i); t && t->face() != ThumbnailTile::Face::Thumbnail)
                    return false;
            return true;
        };
        QScrollBar* bar = grid->verticalScrollBar();
        for (;;) {
            QVERIFY(QTest::qWaitFor(shownHavePictures, 10000));
            if (bar->value() >= bar->maximum())
                break;
            bar->setValue(bar->value() + grid->viewport()->height());
        }
        int held = 0;
        for (const auto& e : items)
            held += e->hasPhoto() ? 1 : 0;
        const int rowsOnScreen = grid->viewport()->height() / grid->cellSize().height() + 1;
        QVERIFY2(held > 0 && held <= ThumbnailGrid::SCREENS_HELD * rowsOnScreen * grid->columns(),
                 qPrintable(QString::number(held)));
        QVERIFY(items.first()->hasPhoto() == false);
        bar->setValue(0);
        QVERIFY(QTest::qWaitFor(shownHavePictures, 10000));
        QVERIFY(items.first()->hasPhoto());
        QVERIFY(tiles->answersTaps(0));
    }

    void eLearningEmpty()
    {
        Server s;
        QVERIFY(s.start());
        Window<ELearningView> w;
        w.view->eLearningList()->setELearningList(std::nullopt);
        QCOMPARE(w.view->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text75));
    }

    // A tapped tile raises PREVIEW with its item; the host opens it and the PDF shows in the
    // PDF view, the busy indicator down; a PDF that cannot be fetched says so, also down.
    void eLearningPreview_data()
    {
        QTest::addColumn<bool>("served");
        QTest::newRow("shown") << true;
        QTest::newRow("not fetched") << false;
    }
    void eLearningPreview()
    {
        QFETCH(bool, served);
        Server s;
        QVERIFY(s.start());
        if (served)
            s.server.serveFile("/doc.pdf", pdf(), 200, "application/pdf");
        Window<ELearningView> w;
        auto item = learning(1, {}, s.url("doc.pdf"));
        w.view->eLearningList()->setELearningList(QList<ELearningPtr>{item});
        w.settle();
        ELearningPtr asked;
        QObject ctx;
        EventDispatcher::of(w.view)->listen<ELearningEvent>(ELearningEvent::PREVIEW, &ctx, [&](const ELearningEvent& e) {
            asked = e.item;
            w.view->setSelectedElearning(e.item);
            w.view->setSelectedState(ELearningView::PREVIEW_STATE);
        });
        w.view->eLearningList()->gELearningList->tap(0);
        QCOMPARE(asked, item);
        QVERIFY(w.view->statusSpinner());
        QTRY_VERIFY_WITH_TIMEOUT(!w.view->eLearningPreview()->document()->isOpening(), 15000);
        QVERIFY(!w.view->statusSpinner());
        if (served) {
            QVERIFY(!w.view->resultLabel());
            QCOMPARE(w.view->eLearningPreview()->document()->view()->pageCount(), 1);
        } else {
            QCOMPARE(w.view->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text11));
        }
        // Back releases the document; the tapped tile answers again.
        w.view->onPreviousState();
        w.settle();
        QCOMPARE(w.view->selectedState(), ELearningView::LIST_STATE);
        QVERIFY(!w.view->eLearningPreview()->eLearning());
        QVERIFY(w.view->eLearningList()->gELearningList->answersTaps(0));
    }

    // Leaving the preview while the PDF is still on its way takes the indicator down too.
    void eLearningBackWhileLoading()
    {
        Server s;
        QVERIFY(s.start());
        TestResponse slow;
        slow.body = pdf();
        slow.contentType = "application/pdf";
        slow.delayMs = 2000;
        s.server.serveFile("/slow.pdf", slow);
        Window<ELearningView> w;
        w.view->eLearningList()->setELearningList(QList<ELearningPtr>{learning(1, {}, s.url("slow.pdf"))});
        w.view->setSelectedElearning(w.view->eLearningList()->eLearningList()[0]);
        w.view->setSelectedState(ELearningView::PREVIEW_STATE);
        QVERIFY(w.view->statusSpinner());
        w.view->onPreviousState();
        QVERIFY(!w.view->statusSpinner());
        QVERIFY(!w.view->eLearningPreview()->document()->isOpening());
    }

    // Three items: numbered 1 to 3, rows 1 and 3 darker; the e-mail button only with a PDF;
    // apostrophe runs collapsed; the row raises PREVIEW, its button EMAIL.
    void ePortfolioRows()
    {
        Server s;
        QVERIFY(s.start());
        Window<EPortfolioView> w;
        EPortfolioList* list = w.view->ePortfolioList();
        list->setEPortfolios(QList<EPortfolioPtr>{folio(1, "Amy''s song", "x.pdf"), folio(2, "'''Sea'''"), folio(3, "Sports")});
        w.settle();
        PortfolioRow* r1 = list->rows->rowAt(0);
        PortfolioRow* r2 = list->rows->rowAt(1);
        PortfolioRow* r3 = list->rows->rowAt(2);
        QVERIFY(r1 && r2 && r3);
        QCOMPARE(r1->no, 1);
        QCOMPARE(r3->no, 3);
        QVERIFY(r1->isDark() && !r2->isDark() && r3->isDark());
        QCOMPARE(r1->titleLabelWidget()->text(), QStringLiteral("Amy's song"));
        QCOMPARE(r2->titleLabelWidget()->text(), QStringLiteral("'Sea'"));
        QVERIFY(!r1->emailButton()->isHidden());
        QVERIFY(r2->emailButton()->isHidden());
        QStringList raised;
        QObject ctx;
        for (const QString& t : {EPortfolioEvent::PREVIEW, EPortfolioEvent::EMAIL})
            EventDispatcher::of(list)->listen<EPortfolioEvent>(
                t, &ctx, [&](const EPortfolioEvent& e) { raised << e.type() + QLatin1Char(' ') + QString::number(e.item->id); });
        QTest::mouseClick(r1->emailButton(), Qt::LeftButton);
        QTest::mouseClick(list->rows->list()->viewport(), Qt::LeftButton, {}, r2->geometry().center());
        QCOMPARE(raised, (QStringList{EPortfolioEvent::EMAIL + " 1", EPortfolioEvent::PREVIEW + " 2"}));
        QCOMPARE(list->selectedItem()->id, 2);
        list->setEPortfolios(std::nullopt);
        QCOMPARE(w.view->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text76));
    }

    // The video popup builds its content 2000 ms after it shows; its buttons wait disabled
    // for the video, which the save and (with a PDF) the PDF button then follow; closed
    // before it is built it builds nothing and leaves no spinner.
    void videoPopup()
    {
        Server s;
        QVERIFY(s.start());
        s.server.serveFile("/v.mp4", QByteArray("not really a video"), 200, "video/mp4");
        QWidget owner;
        owner.resize(960, 640);
        owner.show();
        auto item = folio(1, "Sea", s.url("x.pdf"));
        item->url = s.url("v.mp4");
        QPointer<EPortfolioPreview> popup = new EPortfolioPreview;
        popup->setEPortfolio(item);
        popup->open(&owner);
        QVERIFY(popup->hasStageSpinner());
        QTest::qWait(EPortfolioPreview::BUILD_DELAY_MS - 500);
        QVERIFY(!popup->isBuilt());
        QTRY_VERIFY_WITH_TIMEOUT(popup->isBuilt(), 2000);
        QVERIFY(!popup->hasStageSpinner());
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isFetchingVideo(), 10000);
        QVERIFY(!popup->isBusy());
        QVERIFY(popup->saveButton()->buttonIcon()->enabled());
        QVERIFY(popup->pdfButton()->buttonIcon()->enabled());
        // The PDF is the host's to fetch: the button waits until it is told.
        int asked = 0;
        QObject ctx;
        EventDispatcher::of(popup)->listen<EPortfolioEvent>(EPortfolioEvent::DOWNLOAD_PDF, &ctx,
                                                            [&](const EPortfolioEvent&) { ++asked; });
        emit popup->pdfButton()->clicked();
        QCOMPARE(asked, 1);
        QVERIFY(!popup->pdfButton()->buttonIcon()->enabled());
        popup->onPDFDonwloaded();
        QVERIFY(popup->pdfButton()->buttonIcon()->enabled());
        int removed = 0;
        EventDispatcher::of(popup)->listen<VideoViewEvent>(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW, &ctx,
                                                           [&](const VideoViewEvent&) { ++removed; });
        popup->onClosePopup();
        QCOMPARE(removed, 1);
        QVERIFY(!popup->videoView());
        QTRY_VERIFY(!popup);
    }

    void videoPopupClosedEarly()
    {
        Server s;
        QVERIFY(s.start());
        QWidget owner;
        owner.resize(960, 640);
        owner.show();
        auto item = folio(1, "Sea");
        item->url = s.url("v.mp4");
        QPointer<EPortfolioPreview> popup = new EPortfolioPreview;
        popup->setEPortfolio(item);
        popup->open(&owner);
        QTest::qWait(1000);
        popup->onClosePopup();  // the back key
        QVERIFY(!popup || !popup->hasStageSpinner());
        QTest::qWait(EPortfolioPreview::BUILD_DELAY_MS);
        QVERIFY(!popup || !popup->isBuilt());
        QCOMPARE(s.server.hits("/v.mp4"), 0);
    }

    // A video that cannot be fetched: the indicator goes, both buttons stay disabled.
    void videoPopupFailure()
    {
        Server s;
        QVERIFY(s.start());
        QWidget owner;
        owner.resize(960, 640);
        owner.show();
        auto item = folio(1, "Sea", "x.pdf");
        item->url = s.url("missing.mp4");
        QPointer<EPortfolioPreview> popup = new EPortfolioPreview;
        popup->setEPortfolio(item);
        popup->open(&owner);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isBuilt() && !popup->isFetchingVideo(), 12000);
        QVERIFY(!popup->isBusy());
        QVERIFY(!popup->saveButton()->buttonIcon()->enabled());
        QVERIFY(!popup->pdfButton()->buttonIcon()->enabled());
        popup->onClosePopup();
    }

    // The PDF popup shows the PDF in the PDF view.
    void pdfPopup()
    {
        Server s;
        QVERIFY(s.start());
        s.server.serveFile("/f.pdf", pdf(), 200, "application/pdf");
        QWidget owner;
        owner.resize(640, 960);
        owner.show();
        QPointer<EPortfolioPDFPreview> popup = new EPortfolioPDFPreview;
        popup->setPdf(s.url("f.pdf"));
        popup->open(&owner);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isShown(), 15000);
        QCOMPARE(popup->document()->view()->pageCount(), 1);
        emit popup->closeButton()->clicked();
        QTRY_VERIFY(!popup);
    }

    // Every report row has its e-mail button; the row raises OPEN, the button EMAIL; a
    // report without a thumbnail starts no load, one with a thumbnail shows it.
    void progressReports()
    {
        Server s;
        QVERIFY(s.start());
        s.server.serveFile("/t1.png", png(QSize(30, 20), Qt::green), 200, "image/png");
        Window<ProgressReportView> w;
        ProgressReportList* list = w.view->reportList();
        auto withPicture = report(1, s.url("t1.png"));
        auto without = report(2);
        list->setReports(QList<ProgressReportPtr>{withPicture, without, report(3)});
        w.settle();
        QVERIFY(withPicture->isLoading());
        QVERIFY(!without->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(list->rows->rowAt(0)->hasPhoto(), 10000);
        QVERIFY(!list->rows->rowAt(1)->hasPhoto());
        for (int i = 0; i < 3; ++i)
            QVERIFY(!list->rows->rowAt(i)->emailButton()->isHidden());
        QVERIFY(list->rows->rowAt(0)->isDark() && list->rows->rowAt(2)->isDark());
        QStringList raised;
        QObject ctx;
        for (const QString& t : {ProgressReportEvent::OPEN, ProgressReportEvent::EMAIL})
            EventDispatcher::of(list)->listen<ProgressReportEvent>(t, &ctx, [&](const ProgressReportEvent& e) {
                raised << e.type() + QLatin1Char(' ') + QString::number(e.report->id);
            });
        QTest::mouseClick(list->rows->rowAt(2)->emailButton(), Qt::LeftButton);
        QTest::mouseClick(list->rows->list()->viewport(), Qt::LeftButton, {}, list->rows->rowAt(1)->geometry().center());
        QCOMPARE(raised, (QStringList{ProgressReportEvent::EMAIL + " 3", ProgressReportEvent::OPEN + " 2"}));
        list->setReports(QList<ProgressReportPtr>{});
        QCOMPARE(w.view->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text80));
    }
};

LINTRA_TEST_MAIN(TestPortfolioScreens)
#include "TestPortfolioScreens.moc"
