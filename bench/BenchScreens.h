#pragma once

// The offscreen application a screen benchmark runs in (folders in a sandbox, the screen's
// size, the configuration and the graphics sheet, and the cache database where asked), and a
// module's screens on a navigator.

#include "BenchCache.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "support/Sandbox.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

class ScreenBenchApp {
public:
    enum Cache { WithoutCache, WithCache };

    ScreenBenchApp(int& argc, char** argv) : app_(argc, argv) {}

    // False (and a line saying so) when something the screens need could not be loaded.
    bool load(Cache cache)
    {
        ScreenManager::init(960, 640, 960, 640);
        if (!AppConfig::loadNow() || !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME)) {
            std::printf("cannot load the configuration or the graphics sheet\n");
            return false;
        }
        if (cache == WithCache && !openCache()) {
            std::printf("cannot open the cache database\n");
            return false;
        }
        return true;
    }

private:
    // Made before the application object: the platform is chosen when that is made.
    struct OffscreenSandbox : Sandbox {
        OffscreenSandbox()
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            makeApplicationFolder();
        }
    };

    OffscreenSandbox sandbox_;
    QApplication app_;
};

// A navigator over an empty first screen, with the models every module screen reads and the
// module's own model; `map` maps the module's screens to their mediators.
template <class Model>
struct ModuleBenchScreens {
    AppContext context;
    std::unique_ptr<ViewNavigator> nav;

    explicit ModuleBenchScreens(const std::function<void(AppContext&)>& map)
    {
        Injector& in = context.injector();
        in.singleton<TeacherModel>();
        in.singleton<ClassModel>();
        in.singleton<InboxModel>();
        in.singleton<Model>();
        map(context);
        nav = std::make_unique<ViewNavigator>(context.mediators());
        nav->resize(ScreenManager::px(640), ScreenManager::px(960));
        nav->setFirstView(new View);
        nav->show();
        QCoreApplication::processEvents();
    }
    Model& model() { return context.injector().get<Model>(); }
    ClassModel& classes() { return context.injector().get<ClassModel>(); }

    // Pushes a new `Screen` over the held list `held` and returns the ms until `firstRow` of it
    // was laid out; the screen is gone again after.
    template <class Screen, class Rec>
    double openListMs(const QList<Rec>& held, const std::function<QWidget*(Screen*)>& firstRow)
    {
        model().list.items = held;
        model().list.items.detach();  // the model's own list, as in the app
        model().list.total = int(held.size());
        const auto start = std::chrono::steady_clock::now();
        auto* screen = new Screen;
        nav->pushView(screen);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(firstRow(screen));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        nav->popView();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    }
};
