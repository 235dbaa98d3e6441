// The module screens (and the portfolio screens of the player host) at a resize: each panel,
// built at one screen scale and then taken to another as the main screen does at a resize,
// has the sizes of the same panel built at the new scale.

#include "announcements/AnnouncementDetails.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogList.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleList.h"
#include "gallery/GalleryDetails.h"
#include "gallery/GalleryEdit.h"
#include "gallery/GalleryList.h"
#include "infantcare/InfantCareView.h"
#include "modules/ModuleScreen.h"
#include "mvtr/MVTRView.h"
#include "phonics/PhonicsView.h"
#include "portfolio/ELearningView.h"
#include "portfolio/EPortfolioView.h"
#include "portfolio/EProjectList.h"
#include "portfolio/EProjectsView.h"
#include "routinecare/RoutineCareView.h"
#include "support/Sandbox.h"
#include "support/ScaleChecks.h"
#include "support/SuiteMain.h"

#include <QtTest>

#include <cmath>
#include <functional>

using PanelMaker = std::function<ViewPanel*(ModuleScreen*, QWidget*)>;
// Lets a test row hold a maker as a column value, so that addColumn and QFETCH can carry it. It
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(PanelMaker)

namespace {
// Sets the scale as a window size against the 960 x 640 base: 0.5 gives 480 x 320 and 1.2 gives
// 1152 x 768. Rounding instead of truncating keeps a product just under a whole number from losing
// a pixel.
void setScale(double scale) { ScreenManager::init(int(std::lround(960 * scale)), int(std::lround(640 * scale)), 960, 640); }

// Turns a panel type into a value, so one table can list panels of different classes. Each call
// makes a new panel, so P needs a constructor taking the screen, the group and an int.
template <class P>
PanelMaker maker()
{
    return [](ModuleScreen* screen, QWidget* group) -> ViewPanel* { return new P(screen, group, 1); };
}

// A panel on a screen of its own.
struct Built {
    // Owns the screen, which makes Built move-only. The panel is a plain pointer that nothing here
    // deletes, made for this screen's main group: use it only while the screen is held.
    std::unique_ptr<ModuleScreen> screen;
    ViewPanel* panel = nullptr;
};
// Builds at whatever scale is set at the time, so setScale has to come first.
Built build(const PanelMaker& make)
{
    Built b;
    b.screen = std::make_unique<ModuleScreen>(QStringLiteral("events"));
    b.screen->resize(b.screen->sizeHint());
    b.panel = make(b.screen.get(), b.screen->mainGroup());
    // The screen is never shown here, so the style is applied explicitly before sizes are read.
    b.panel->ensurePolished();
    return b;
}
}  // namespace

class TestScreenScales : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow().ok);
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
    }
    // The scale is shared by the whole process; this runs after each row, also a failed one, so no
    // row leaves its scale behind.
    void cleanup() { setScale(1.0); }

    void panelsTakeTheNewScale_data()
    {
        QTest::addColumn<PanelMaker>("make");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        const QList<QPair<const char*, PanelMaker>> panels = {
            {"event list", maker<ScheduleList>()},
            {"event details", maker<ScheduleDetails>()},
            {"daily log list", maker<DailyLogList>()},
            {"daily log message", maker<DailyLogMessage>()},
            {"routine care day", maker<RoutineCareManageView>()},
            {"infant care day", maker<InfantCareManageView>()},
            {"gallery grid", maker<GalleryList>()},
            {"gallery details", maker<GalleryDetails>()},
            {"gallery editor", maker<GalleryEdit>()},
            {"phonics sheet", maker<PhonicsSelection>()},
            {"mvtr sheet", maker<MVTRSelection>()},
            {"mvtr speech rating", maker<MVTRSpeech>()},
            {"phonics review", maker<PhonicsReview>()},
            {"mvtr review", maker<MVTRReview>()},
            {"announcement details", maker<AnnouncementDetails>()},
            {"e-learning list", maker<ELearningList>()},
            {"e-portfolio list", maker<EPortfolioList>()},
            {"e-project list", maker<EProjectList>()},
            {"e-project types", maker<EProjectTypeSelection>()},
        };
        for (const auto& [name, make] : panels) {
            // Two rows per panel, since shrinking and growing round differently.
            QTest::addRow("%s, smaller", name) << make << 1.0 << 0.5;
            QTest::addRow("%s, larger", name) << make << 0.5 << 1.2;
        }
    }
    void panelsTakeTheNewScale()
    {
        QFETCH(PanelMaker, make);
        QFETCH(double, from);
        QFETCH(double, to);
        setScale(from);
        Built rescaled = build(make);
        // Taken before the scale changes, because rescale() works on this same panel.
        const QList<ScaleChecks::Size> before = ScaleChecks::sizesOf(rescaled.panel);
        setScale(to);
        rescaled.panel->rescale();
        // Lets posted layout work finish before measuring.
        QCoreApplication::processEvents();
        Built fresh = build(make);
        QCoreApplication::processEvents();
        // The tolerance allows for half a pixel of rounding at the old scale, magnified by the
        // change, plus half a pixel at the new one. From 1.0 to 0.5 that is 0.25 + 0.5, rounded up
        // to 1; from 0.5 to 1.2 it is 1.2 + 0.5, rounded up to 2.
        const QString diff = ScaleChecks::differences(ScaleChecks::sizesOf(rescaled.panel), ScaleChecks::sizesOf(fresh.panel),
                                                      int(std::ceil(0.5 * to / from + 0.5)));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The panel has sizes of the scale: left as built, it would not pass.
        QVERIFY(!ScaleChecks::differences(before, ScaleChecks::sizesOf(fresh.panel), 1).isEmpty());
    }
};

LINTRA_TEST_MAIN(TestScreenScales)
#include "TestScreenScales.moc"
