#include "platform/desktop/DesktopDevices.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/desktop/MediaModuleLoader.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

void DesktopPhone::call(const QString& number) { QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number)); }

void DesktopPhone::sendTextMessage(const QString& number, const QString& body)
{
    QUrl url(QStringLiteral("sms:") + number);
    if (!body.isEmpty()) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("body"), body);
        url.setQuery(q);
    }
    QDesktopServices::openUrl(url);
}

bool DesktopPictureSource::hasCamera() const
{
    const MediaModule* m = loadMediaModule().module;
    return m && m->hasCamera();
}

void DesktopPictureSource::takePicture(QObject* context, Answer answer)
{
    QPointer<QObject> guard(context);
    const MediaModule* m = loadMediaModule().module;
    if (!m) {
        QTimer::singleShot(0, [guard, answer] {
            if (guard)
                answer(std::nullopt);
        });
        return;
    }
    auto* dialog = new QDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(AppConfig::ui(msgkey::ui::Label150));
    auto* column = new QVBoxLayout(dialog);
    auto* view = new QLabel(dialog);
    view->setMinimumSize(480, 360);
    view->setAlignment(Qt::AlignCenter);
    column->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* take = buttons->addButton(AppConfig::ui(msgkey::ui::Label150), QDialogButtonBox::AcceptRole);
    buttons->addButton(AppConfig::ui(msgkey::ui::Label123), QDialogButtonBox::RejectRole);
    take->setEnabled(false);
    column->addWidget(buttons);
    QObject* camera = m->newCamera();
    camera->setParent(dialog);
    // One answer: the captured picture, or none when the window closes without one or fails.
    auto answered = std::make_shared<bool>(false);
    auto reply = [guard, answer, answered, dialog](std::optional<QImage> picture) {
        if (*answered)
            return;
        *answered = true;
        if (guard)
            answer(std::move(picture));
        dialog->close();
    };
    QObject::connect(camera, SIGNAL(frameReady(QImage)), new CameraFrameShow(view, take), SLOT(show(QImage)));
    auto* replies = new CameraReply(dialog, reply);
    QObject::connect(camera, SIGNAL(captured(QImage)), replies, SLOT(captured(QImage)));
    QObject::connect(camera, SIGNAL(failed(QString)), replies, SLOT(failed(QString)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [camera] { QMetaObject::invokeMethod(camera, "capture"); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [reply] { reply(std::nullopt); });
    QObject::connect(dialog, &QDialog::finished, dialog, [reply, camera](int) {
        QMetaObject::invokeMethod(camera, "stop");
        reply(std::nullopt);
    });
    QMetaObject::invokeMethod(camera, "start");
    dialog->open();
}

void DesktopPictureSource::choosePicture(QObject* context, Answer answer)
{
    QPointer<QObject> guard(context);
    auto* dialog = new QFileDialog(QApplication::activeWindow(), QString(), QString(),
                                   QStringLiteral("Pictures (*.jpg *.jpeg *.gif *.png)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One answer: a picked file that decodes, or none.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [guard, answer, answered](const QString& file) {
        *answered = true;
        QImage picture(file);
        if (guard)
            answer(picture.isNull() ? std::nullopt : std::optional<QImage>(picture));
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [guard, answer, answered](int) {
        if (!*answered && guard)
            answer(std::nullopt);
        *answered = true;
    });
    dialog->open();
}

void CameraReply::failed(const QString& error)
{
    LogManager::log(QStringLiteral("the camera failed: ") + LogManager::shorten(error));
    reply_(std::nullopt);
}
