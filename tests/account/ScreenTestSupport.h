#pragma once

// Shared by the screen tests of the account and the authorised persons: the design scale,
// the fonts and the graphics sheet as the app has them, the language switch, taps and shots.

#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Assets.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace screentest {

inline bool prepareScreens(QString* why)
{
    ScreenManager::init(960, 640, 960, 640);
    TextManager::loadFonts();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    const LoadResult sheet = UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
    if (!sheet) {
        *why = sheet.reason;
        return false;
    }
    Assets::setProvider([](const QString& name, double scale) {
        const auto sprite = UIAtlas::assetBase().getAsset(name, scale);
        return sprite ? sprite->pixmap() : QPixmap();
    });
    return true;
}

inline bool setLanguage(const QString& language)
{
    if (AppConfig::selectedLanguage() == language)
        return true;
    bool done = false;
    QObject ctx;
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &ctx,
                                                        [&](const AppConfigEvent&) { done = true; });
    AppConfig::changeLanguage(language);
    return QTest::qWaitFor([&] { return done; }, 5000);
}

// One row per language, for the pictures of a screen in both.
inline void languageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE;
    QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE;
}

inline void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

inline void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(field, text);
}

// The window's picture, saved under build/test-output.
inline bool shoot(QWidget* window, const QString& file)
{
    QApplication::processEvents();
    return window->grab().toImage().save(QDir(testOutputFolder()).filePath(file));
}

}  // namespace screentest
