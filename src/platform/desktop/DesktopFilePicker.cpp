#include "platform/desktop/DesktopFilePicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

namespace {
// Opens the dialog and answers once: the chosen file, or a cancel when it closes without one.
bool run(QFileDialog* dialog, QObject* context, FilePicker::Done done)
{
    QPointer<QObject> guard(context);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [guard, done, answered](const QString& file) {
        if (*answered)
            return;
        *answered = true;
        if (guard)
            done({FilePicker::Outcome::Chosen, file, QString()});
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [guard, done, answered](int) {
        if (*answered)
            return;
        *answered = true;
        if (guard)
            done({FilePicker::Outcome::Cancelled, QString(), QString()});
    });
    dialog->open();
    return true;
}
}  // namespace

QString DesktopFilePicker::nameFilter(const QString& filterName, const QString& patterns)
{
    const QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return filterName + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString DesktopFilePicker::mimeFilter(const QString& title, const QString& mimeType)
{
    QStringList globs;
    const QMimeDatabase db;
    if (mimeType.endsWith(QLatin1String("/*"))) {
        const QString family = mimeType.chopped(1);  // "image/"
        for (const QMimeType& t : db.allMimeTypes())
            if (t.name().startsWith(family))
                globs += t.globPatterns();
    } else {
        globs = db.mimeTypeForName(mimeType).globPatterns();
    }
    globs.removeDuplicates();
    globs.sort();
    if (globs.isEmpty())
        globs << QStringLiteral("*");
    return title + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString DesktopFilePicker::startFolder(const QString& mimeType)
{
    QStandardPaths::StandardLocation place = QStandardPaths::DocumentsLocation;
    if (mimeType.startsWith(QLatin1String("image/")))
        place = QStandardPaths::PicturesLocation;
    else if (mimeType.startsWith(QLatin1String("video/")))
        place = QStandardPaths::MoviesLocation;
    else if (mimeType.startsWith(QLatin1String("audio/")))
        place = QStandardPaths::MusicLocation;
    const QString folder = QStandardPaths::writableLocation(place);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

bool DesktopFilePicker::chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), title, startFolder(mimeType), mimeFilter(title, mimeType));
    return run(dialog, context, std::move(done));
}

bool DesktopFilePicker::browse(QObject* context, const QString& title, const QString& filterName,
                               const QString& patterns, Done done)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), title, QString(), nameFilter(filterName, patterns));
    return run(dialog, context, std::move(done));
}

bool DesktopFilePicker::readOsVersion(QObject* context, std::function<void(const QString& version)> answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(QSysInfo::productVersion()); });
    return true;
}
