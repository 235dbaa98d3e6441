#pragma once

#include "account/ScreenTestSupport.h"
#include "attachments/AttachmentTestSupport.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "support/fakes/SampleFiles.h"
#include "viewer/AttachmentView.h"
#include "viewer/ViewerTestSupport.h"

#include <QPointer>

// The viewer tests' wiring: the attachment tests' (server, signed-in teacher, model) with the
// graphics sheet and the design scale, and a main window of a phone's shape to open over.
namespace viewertest {

struct ViewerWiring : attachmenttest::Wiring {
    QWidget window;
    QString why;

    bool start()
    {
        if (!attachmenttest::Wiring::start())
            return false;
        if (!screentest::prepareScreens(&why))
            return false;
        window.resize(640, 960);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // A stored attachment of that kind whose file the test server serves.
    Attachment stored(const QString& type, const QString& name, const QByteArray& bytes, int id = 40)
    {
        server.serveFile(QStringLiteral("media/D1/") + name, bytes);
        Attachment a;
        a.id = id;
        a.type = type;
        a.url = server.baseUrl() + QStringLiteral("media/D1/") + name;
        a.name = name;
        return a;
    }
    // A new attachment of a device file.
    static Attachment local(const QString& path, int id = -1) { return Attachment::fromDeviceFile(id, QFileInfo(path)); }

    // Opens a viewer of the attachment and waits until it has shown it or failed.
    QPointer<AttachmentView> open(const Attachment& a, int total = 0)
    {
        QPointer<AttachmentView> view = new AttachmentView;
        view->setAttachment(a);
        view->setTotal(total);
        view->openOver(&window);
        return view;
    }
    static bool settled(AttachmentView* v, int ms = 15000)
    {
        return QTest::qWaitFor([v] { return v && !v->isBusy(); }, ms);
    }
};

}  // namespace viewertest
