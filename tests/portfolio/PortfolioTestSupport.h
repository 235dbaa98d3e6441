#pragma once

// What the portfolio tests share: a test server that is the app's server (so pictures may be
// fetched from it), pictures and PDFs to serve, and waits on the items' thumbnail events.

#include "core/config/AppConfig.h"
#include "doodle/DoodleTestSupport.h"
#include "core/graphics/UIAtlas.h"
#include "portfolio/Project.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

namespace portfoliotest {

inline QByteArray png(const QSize& size, const QColor& colour) { return pngOf(size, colour); }

inline QByteArray pdf()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    QPainter p(&writer);
    p.drawText(100, 100, QStringLiteral("A document"));
    p.end();
    return out.data();
}

// The server of the test, configured as the app's one.
struct Server {
    TestServer server;
    Sandbox box;
    bool start()
    {
        if (!server.start())
            return false;
        box.makeApplicationFolder(server.baseUrl());
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        return AppConfig::loadNow().ok;
    }
    QString url(const QString& path) const { return server.baseUrl() + path; }
};

// The thumbnail events an item raises.
struct Outcomes {
    QStringList types;
    QObject ctx;
    explicit Outcomes(EventDispatcher& item)
    {
        for (const QString& t : {ThumbnailEvent::COMPLETE, ThumbnailEvent::IO_ERROR})
            item.listen<ThumbnailEvent>(t, &ctx, [this](const ThumbnailEvent& e) { types << e.type(); });
    }
    bool waitForOne(int ms = 10000)
    {
        return QTest::qWaitFor([this] { return !types.isEmpty(); }, ms);
    }
};

}  // namespace portfoliotest
