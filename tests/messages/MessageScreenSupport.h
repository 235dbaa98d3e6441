/*
 * Opens the messages screen on the test navigator and gives tests short ways to reach its panels,
 * tap its rows and save its picture, with start called before open.
 */
#pragma once

// The messages screen on a navigator above a home view, with the app's mediators, for the
// offscreen tests and the pictures.

#include "MessageTestSupport.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageComposer.h"
#include "messages/MessageConversations.h"
#include "messages/MessageList.h"
#include "messages/MessagePanels.h"

#include <QDir>
#include <QTest>

namespace msgtest {

struct ScreenWiring : moduletest::ScreenWiring<MessageWiring> {
    bool start(int roleId = 1)
    {
        return startScreen([&] { return MessageWiring::start(12, 501, roleId); });
    }

    // Looked up on every call, so it follows navigation. It is null while another view is on top,
    // and the panel getters then return null as well.
    CommunicationsView* screen() const { return qobject_cast<CommunicationsView*>(nav->activeView()); }
    MessageListPanel* list() const { return screen() ? screen()->messageList() : nullptr; }
    MessageConversations* thread() const { return screen() ? screen()->conversations() : nullptr; }
    MessageComposer* composer() const { return screen() ? screen()->composer() : nullptr; }

    QString open()
    {
        return openScreen([] { return new CommunicationsView; });
    }
    QList<int> shownIds() const { return idsOf(list()); }
    void tapRow(int index) { tap(list(), index); }
    void roster(const QJsonArray& children) { server.on("getAllChildByClass", TestResponse::ok({{"childList", children}})); }
    bool shoot(const QString& file)
    {
        // Handles pending layout and paint events first, so the picture shows the current state;
        // false means the file was not saved.
        QCoreApplication::processEvents();
        return nav->window()->grab().toImage().save(QDir(testOutputFolder()).filePath(file));
    }
};

}  // namespace msgtest
