#include "platform/desktop/DesktopFilePicker.h"

#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QMimeDatabase>
#include <QPointer>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

namespace {
// Qt's file dialog keeps the folders it was in (its history, the last one) in Qt's own settings
// file, by default in the user's configuration folder and readable by others. It is kept in
// the app's private settings folder instead, owner-only. (QSettings replaces the file through
// a new one that takes the mode of the file it replaces, so the file is made first.)
void keepDialogSettingsPrivate()
{
    const QString folder = QDir(Paths::applicationStorage()).filePath(QStringLiteral("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    if (!PrivateFiles::makeFolder(Paths::applicationStorage()) || !PrivateFiles::makeFolder(folder) ||
        !PrivateFiles::makeFile(QDir(folder).filePath(QStringLiteral("QtProject.conf"))))
        LogManager::log(QStringLiteral("DesktopFilePicker: the dialog's settings cannot be made private"));
}

// The app's window the dialog opens over: the asking widget's, else the active one.
QWidget* hostWindow(QObject* context)
{
    if (auto* widget = qobject_cast<QWidget*>(context))
        return widget->window();
    return QApplication::activeWindow();
}

// Opens the dialog and answers once: the chosen file (or files), or a cancel when it closes
// without one.
bool run(QFileDialog* dialog, QObject* context, FilePicker::Done done, bool several = false)
{
    QPointer<QObject> guard(context);
    DesktopFilePicker::fitToWindow(dialog, dialog->parentWidget());
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [guard, done, answered](const QStringList& files) {
        if (*answered || files.isEmpty())
            return;
        *answered = true;
        if (guard)
            done({FilePicker::Outcome::Chosen, files.first(), QString(), files});
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [guard, done, answered](int) {
        if (*answered)
            return;
        *answered = true;
        if (guard)
            done({FilePicker::Outcome::Cancelled, QString(), QString(), {}});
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

QString DesktopFilePicker::startFolder(const QString& mimeType)
{
    QStandardPaths::StandardLocation place = QStandardPaths::DocumentsLocation;
    if (mimeType.startsWith(QLatin1String("image/")))
        place = QStandardPaths::PicturesLocation;
    else if (mimeType.startsWith(QLatin1String("video/")))
        place = QStandardPaths::MoviesLocation;
    else if (mimeType.startsWith(QLatin1String("audio/")))
        place = QStandardPaths::MusicLocation;
    // A user folder the system has not made yet is made, as a desktop's first login would.
    const QString folder = QStandardPaths::writableLocation(place);
    return !folder.isEmpty() && QDir().mkpath(folder) ? folder : QDir::homePath();
}

QString DesktopFilePicker::startFolderForPatterns(const QString& patterns)
{
    const QMimeDatabase db;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QMimeType type =
                db.mimeTypeForFile(QStringLiteral("a") + p.mid(p.lastIndexOf(QLatin1Char('.'))), QMimeDatabase::MatchExtension);
            !type.isDefault())
            return startFolder(type.name());
    return startFolder(QString());
}

void DesktopFilePicker::fitToWindow(QFileDialog* dialog, const QWidget* window)
{
    // Qt's own dialog, so that it can take the phone-sized window's size (a system dialog
    // would open at its own, wider than the window).
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (!window)
        return;
    dialog->setMinimumSize(0, 0);
    dialog->resize(window->size());
    dialog->move(window->frameGeometry().topLeft());
}

QString DesktopFilePicker::mimeFilter(const QString& title, const QString& mimeType)
{
    const QMimeDatabase db;
    QStringList patterns;
    // Qt's own MIME filters know no wildcard: "video/*" would offer every file.
    if (mimeType.endsWith(QLatin1String("/*"))) {
        const QString family = mimeType.chopped(1);
        for (const QMimeType& type : db.allMimeTypes())
            if (type.name().startsWith(family))
                patterns << type.globPatterns();
    } else if (const QMimeType type = db.mimeTypeForName(mimeType); type.isValid()) {
        patterns = type.globPatterns();
    }
    patterns.removeDuplicates();
    patterns.sort();
    return patterns.isEmpty() ? QString() : title + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool DesktopFilePicker::chooseByMime(QObject* context, const QString& mimeType, const QString& title, Done done)
{
    keepDialogSettingsPrivate();
    auto* dialog = new QFileDialog(hostWindow(context), title, startFolder(mimeType), mimeFilter(title, mimeType));
    return run(dialog, context, std::move(done));
}

bool DesktopFilePicker::browse(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                               Done done)
{
    keepDialogSettingsPrivate();
    auto* dialog =
        new QFileDialog(hostWindow(context), title, startFolderForPatterns(patterns), nameFilter(filterName, patterns));
    return run(dialog, context, std::move(done));
}

bool DesktopFilePicker::browseSeveral(QObject* context, const QString& title, const QString& filterName, const QString& patterns,
                                      Done done)
{
    keepDialogSettingsPrivate();
    auto* dialog =
        new QFileDialog(hostWindow(context), title, startFolder(QStringLiteral("image/*")), nameFilter(filterName, patterns));
    return run(dialog, context, std::move(done), true);
}

bool DesktopFilePicker::readOsVersion(QObject* context, std::function<void(const QString& version)> answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(QSysInfo::productVersion()); });
    return true;
}
