#include "platform/desktop/DesktopDevices.h"

#include <QApplication>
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

void DesktopPictureSource::takePicture(QObject* context, Answer answer) { choosePicture(context, std::move(answer)); }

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
