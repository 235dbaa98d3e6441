#pragma once

#include "attachments/AttachmentModel.h"
#include "attachments/rows/VideoPipeline.h"
#include "classes/ClassTestSupport.h"
#include "support/ServerUploads.h"

#include <QDir>
#include <QFile>

// The wiring of the attachment and upload tests: the class tests' wiring with a signed-in
// teacher of centre "D1", the attachment model, and the test server taking uploads.
namespace attachmenttest {

struct Wiring : classtest::Wiring {
    std::unique_ptr<TestUploads> uploads;

    bool start()
    {
        if (!classtest::Wiring::start())
            return false;
        const QJsonObject app = classtest::teacherApp({});
        teachers().init(app[QStringLiteral("user")].toObject(), {}, {});
        teachers().teacher->centre->dcodeId = QStringLiteral("D1");
        injector().singleton<AttachmentModel>();
        uploads = std::make_unique<TestUploads>(server);
        return true;
    }
    AttachmentModel& attachments() { return injector().get<AttachmentModel>(); }
};

// The wiring of the attachment rows: their video way probes the server every 5 ms.
struct RowWiring : Wiring {
    RowWiring() { VideoPipeline::setGateIntervalMs(5); }
    ~RowWiring() { VideoPipeline::setGateIntervalMs(0); }
};

// A file of that name and content in the sandbox's home.
inline QString deviceFile(const QString& name, const QByteArray& bytes)
{
    const QString dir = QDir::home().filePath(QStringLiteral("picked"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

}  // namespace attachmenttest
