#pragma once

#include <QByteArray>
#include <QString>

// One harness for every command's reply handling: the input is the body of the server's
// answer to the command's request (from the loopback test server, so the whole request path
// reads it), and the command must end with exactly one completion or failure event and no
// busy indicator left up. Each entry returns why it did not, empty when it did.
namespace CommandHarness {

QString login(const QByteArray& reply);
QString versionCheck(const QByteArray& reply);
QString getNotifications(const QByteArray& reply);
QString getClassNotification(const QByteArray& reply);
QString getAllChildByClass(const QByteArray& reply);
QString getClassesListUpdate(const QByteArray& reply);
QString getStudentList(const QByteArray& reply);
QString getNewsList(const QByteArray& reply);
QString getNewsListUpdate(const QByteArray& reply);
QString getNoticeboard(const QByteArray& reply);
QString getNews(const QByteArray& reply);

// Another target pointed the configuration elsewhere: the next command input loads the
// harness's own again.
void configChanged();
// Before the application object goes: the server, the window and the reachability fake.
void tearDown();

}  // namespace CommandHarness
