#pragma once

// The messages screen on a navigator above a home view, with the app's mediators, for the
// offscreen tests and the pictures.

#include "MessageTestSupport.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageComposer.h"
#include "messages/MessageConversations.h"
#include "messages/MessageList.h"
#include "messages/MessagePanels.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <QDir>
#include <QTest>

namespace msgtest {

struct ScreenWiring : MessageWiring {
    std::unique_ptr<ViewNavigator> nav;
    View* home = nullptr;

    bool start(int roleId = 1)
    {
        ScreenManager::init(960, 640, 960, 640);
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        if (!MessageWiring::start(12, 501, roleId))
            return false;
        nav = std::make_unique<ViewNavigator>(context.mediators());
        navigator = nav.get();
        nav->resize(640, 960);
        home = new View;
        nav->setFirstView(home);
        nav->show();
        return true;
    }
    ~ScreenWiring()
    {
        navigator = nullptr;
        nav.reset();
    }

    CommunicationsView* screen() const { return qobject_cast<CommunicationsView*>(nav->activeView()); }
    MessageListPanel* list() const { return screen() ? screen()->messageList() : nullptr; }
    MessageConversations* thread() const { return screen() ? screen()->conversations() : nullptr; }
    MessageComposer* composer() const { return screen() ? screen()->composer() : nullptr; }

    // Waits for one event of the types on the bus after `act`; its type, or why not.
    QString after(const std::function<void()>& act, const QStringList& types)
    {
        EndsOnce<CommunicationEvent> ends(bus(), types, {});
        act();
        if (!ends.wait(20000))
            return ends.why();
        QCoreApplication::processEvents();
        return ends.ending().type();
    }
    QString open()
    {
        return after([this] { nav->pushView(new CommunicationsView); },
                     {CommunicationEvent::GET_LIST_COMPLETE, CommunicationEvent::GET_LIST_FAILED});
    }
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (int i = 0; i < list()->rowCount(); ++i)
            ids << list()->recordAt(i).id;
        return ids;
    }
    void tapRow(int index)
    {
        list()->rowList()->scrollToIndex(index);
        QWidget* row = list()->rowList()->rowWidgetAt(index);
        QVERIFY(row);
        QTest::mouseClick(list()->rowList()->viewport(), Qt::LeftButton, {}, row->geometry().center());
    }
    void roster(const QJsonArray& children)
    {
        server.on("getAllChildByClass", TestResponse::ok({{"childList", children}}));
    }
    bool shoot(const QString& file)
    {
        QCoreApplication::processEvents();
        return nav->window()->grab().toImage().save(QDir(testOutputFolder()).filePath(file));
    }
};

}  // namespace msgtest
