#pragma once

// The loopback test server on a thread of its own, so that answering the app's requests
// takes nothing from the UI thread being measured.

#include "support/LoopbackServer.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class ThreadedServer {
public:
    // `setUp` runs on the server's thread once it listens (serveFile and the like).
    explicit ThreadedServer(const std::function<void(TestServer&)>& setUp = {})
    {
        thread_.start();
        anchor_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &anchor_,
            [this, &setUp] {
                server_ = std::make_unique<TestServer>();
                server_->start();
                if (setUp)
                    setUp(*server_);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ThreadedServer()
    {
        QMetaObject::invokeMethod(
            &anchor_, [this] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    ThreadedServer(const ThreadedServer&) = delete;
    ThreadedServer& operator=(const ThreadedServer&) = delete;

    QString baseUrl() const { return server_->baseUrl(); }
    // Runs `fn` on the server's thread and waits for it.
    void run(const std::function<void(TestServer&)>& fn)
    {
        QMetaObject::invokeMethod(
            &anchor_, [this, &fn] { fn(*server_); }, Qt::BlockingQueuedConnection);
    }

private:
    QThread thread_;
    QObject anchor_;
    std::unique_ptr<TestServer> server_;
};
