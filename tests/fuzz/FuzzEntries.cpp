#include "fuzz/FuzzEntries.h"

#include "fuzz/CommandHarness.h"

#include "animation/Clip.h"
#include "animation/SwfHeader.h"
#include "animation/SwfReader.h"
#include "core/config/AppConfig.h"
#include "attachments/ImageManager.h"
#include "core/files/BmpReader.h"
#include "core/files/FileManager.h"
#include "core/net/CustomCommand.h"
#include "core/net/ReplyFields.h"
#include "core/util/Paths.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace fuzz {
namespace {

// Every checked reading of one value; what they promise holds for any value.
QString checkNumbers(const QJsonValue& v)
{
    const auto wide = ReplyFields::int64(v);
    const auto narrow = ReplyFields::integer(v);
    const auto id = ReplyFields::id(v);
    if (narrow && (!wide || *wide != *narrow))
        return QStringLiteral("integer() read %1 where int64() read otherwise").arg(*narrow);
    if (wide && !narrow && *wide >= std::numeric_limits<int>::min() && *wide <= std::numeric_limits<int>::max())
        return QStringLiteral("integer() refused %1, within the int range").arg(*wide);
    if (id && (*id < 1 || !narrow || *narrow != *id))
        return QStringLiteral("id() read %1").arg(*id);
    if (wide && v.isDouble() && double(*wide) != v.toDouble())
        return QStringLiteral("int64() read %1 from the number %2").arg(*wide).arg(v.toDouble());
    return {};
}

QString checkContainer(const QJsonObject& o, int depth)
{
    const QStringList keys = o.keys();
    for (const QString& key : keys) {
        const QJsonValue v = o.value(key);
        if (QString f = checkNumbers(v); !f.isEmpty())
            return key + QStringLiteral(": ") + f;
        const auto obj = ReplyFields::object(o, key);
        const auto list = ReplyFields::list(o, key);
        const auto optional = ReplyFields::optionalList(o, key);
        if (obj.has_value() != v.isObject() || list.has_value() != v.isArray())
            return key + QStringLiteral(": object() or list() disagrees with the value's type");
        if (optional.has_value() != (v.isArray() || v.isNull()))
            return key + QStringLiteral(": optionalList() disagrees with the value's type");
        if (list) {
            const QList<QJsonObject> entries = ReplyFields::entriesWithIds(*list, {key, QStringLiteral("id")}, QStringLiteral("fuzz"));
            if (entries.size() > list->size())
                return key + QStringLiteral(": more entries with ids than entries");
            for (const QJsonValue& item : *list) {
                if (QString f = checkNumbers(item); !f.isEmpty())
                    return key + QStringLiteral("[]: ") + f;
                if (item.isObject() && depth < 8)
                    if (QString f = checkContainer(item.toObject(), depth + 1); !f.isEmpty())
                        return f;
            }
        }
        if (obj && depth < 8)
            if (QString f = checkContainer(*obj, depth + 1); !f.isEmpty())
                return f;
    }
    (void)ReplyFields::lists(o, keys);
    return {};
}

// The request base's reading of reply bytes: unwrap, result, every field through ReplyFields.
QString reply(const QByteArray& input)
{
    const CustomCommand::Unwrapped u = CustomCommand::unwrap(input);
    if (u.talvenor.has_value() == !u.problem.isEmpty())
        return QStringLiteral("unwrap() gave both or neither of an object and a problem");
    if (!u.talvenor)
        return {};
    const int result = CustomCommand::resultOf(*u.talvenor);
    if (result != ReplyFields::integer(u.talvenor->value(QStringLiteral("result"))).value_or(0))
        return QStringLiteral("resultOf() is not the checked integer of result");
    return checkContainer(*u.talvenor, 0);
}

// A folder of its own for the configuration files, with the shipped ones in it.
QString configFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

QString loadConfig(const QString& replaced, const QByteArray& input)
{
    const QDir app(configFolder());
    app.mkpath(QStringLiteral("config"));
    const QString src = QStringLiteral(LINTRA_SOURCE_DIR "/config/");
    for (const QString& f : {QStringLiteral("Application.xml"), QStringLiteral("config/Message_ENG.xml"),
                             QStringLiteral("config/Message_CHI.xml")}) {
        QFile out(app.filePath(f));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + out.fileName();
        if (f == replaced) {
            out.write(input);
        } else {
            QFile in(src + QFileInfo(f).fileName());
            if (!in.open(QIODevice::ReadOnly))
                return QStringLiteral("cannot read ") + in.fileName();
            out.write(in.readAll());
        }
    }
    Paths::setApplicationFolder(app.path());
    CommandHarness::configChanged();
    AppConfig::reset();
    const bool loaded = AppConfig::loadNow().ok;
    if (loaded != AppConfig::isLoaded())
        return QStringLiteral("loadNow() and isLoaded() disagree");
    if (!loaded)
        return {};
    // What the app reads right after a load.
    (void)AppConfig::requestURL();
    (void)AppConfig::language();
    (void)AppConfig::sys(QStringLiteral("Text1"));
    (void)AppConfig::ui(QStringLiteral("Text1"));
    for (const char* name : {"sysMsg", "uiMsg", "visualCheck", "meals", "menu", "dailyLog"})
        (void)AppConfig::list(QLatin1String(name));
    return {};
}

QString applicationXml(const QByteArray& input) { return loadConfig(QStringLiteral("Application.xml"), input); }
QString messageFile(const QByteArray& input) { return loadConfig(QStringLiteral("config/Message_ENG.xml"), input); }

QString bmp(const QByteArray& input)
{
    const BmpReader::Result r = BmpReader::read(input);
    if (r.outcome == BmpReader::Outcome::Read && r.picture.isNull())
        return QStringLiteral("read, but no picture");
    if (r.outcome == BmpReader::Outcome::Damaged && r.error.isEmpty())
        return QStringLiteral("damaged, but no reason");
    if (r.outcome == BmpReader::Outcome::Read) {
        // Every pixel is there to be read.
        const QImage& p = r.picture;
        volatile QRgb sink = 0;
        for (int y = 0; y < p.height(); y += std::max(1, p.height() / 16))
            for (int x = 0; x < p.width(); x += std::max(1, p.width() / 16))
                sink = sink ^ p.pixel(x, y);
    }
    return {};
}

// The EXIF orientation of any bytes: a value by its rule, tags exactly when there was a block,
// and the upright redraw of a small picture keeps its pixels' count.
QString exif(const QByteArray& input)
{
    const ImageOrientation o = ImageManager::getImageOrientation(input);
    if ((o.value == ImageOrientation::NO_EXIF) == o.tags.has_value())
        return QStringLiteral("tags and the no-EXIF value disagree");
    if (o.tags && o.tags->orientation && *o.tags->orientation != o.value)
        return QStringLiteral("the value is not the tag's");
    if (o.tags) {
        QImage small(3, 2, QImage::Format_RGB32);
        small.fill(Qt::red);
        const QImage up = ImageManager::getEyeOrientedBitmap(small, *o.tags);
        if (up.width() * up.height() != 6)
            return QStringLiteral("the redraw changed the number of pixels");
    }
    return {};
}

// The base name of an outside name never leaves the folder it is put in.
QString safeName(const QByteArray& input)
{
    static const QString folder = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/lintra-fuzz-folder");
    for (const QString& outside : {QString::fromUtf8(input), QString::fromLatin1(input)}) {
        for (const QString& name : {FileManager::safeFileName(outside), FileManager::localFileName(outside)}) {
            if (name.isEmpty())
                continue;
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
                return QStringLiteral("a separator or NUL is left in ") + name;
            if (name == QStringLiteral(".") || name == QStringLiteral(".."))
                return QStringLiteral("the name is ") + name;
            const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
            if (QFileInfo(path).absolutePath() != folder)
                return QStringLiteral("%1 leaves the folder as %2").arg(name, path);
        }
    }
    return {};
}

// An animation file: read as it comes and after the header rewrite; whatever reads is drawn
// frame by frame.
QString animation(const QByteArray& input)
{
    const anim::Rewritten rewritten = anim::rewriteHeader(input);
    if (!rewritten.bytes && rewritten.reason.isEmpty())
        return QStringLiteral("rewrite refused without a reason");
    for (const QByteArray* file : {&input, rewritten.bytes ? &*rewritten.bytes : nullptr}) {
        if (!file)
            continue;
        const anim::ReadResult r = anim::readMovie(*file);
        if (!r) {
            if (r.reason.isEmpty())
                return QStringLiteral("refused without a reason");
            continue;
        }
        QGraphicsScene scene;
        auto* clip = new anim::Clip(r.movie);
        scene.addItem(clip);
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        const int frames = std::min(clip->totalFrames(), 16);
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            image.fill(Qt::white);
            QPainter painter(&image);
            scene.render(&painter, QRectF(0, 0, 32, 32), r.movie->frameRect.isValid() ? r.movie->frameRect : QRectF(0, 0, 32, 32));
        }
        clip->gotoAndStop(1);  // back, as a looping clip goes
    }
    return {};
}

QApplication* ownApp = nullptr;  // made by setUp()

struct Named {
    const char* name;
    Entry entry;
};

const Named kTargets[] = {
    {"reply", reply},
    {"appconfig_application", applicationXml},
    {"appconfig_messages", messageFile},
    {"bmp", bmp},
    {"exif", exif},
    {"animation", animation},
    {"safe_name", safeName},
    {"command_login", CommandHarness::login},
    {"command_version_check", CommandHarness::versionCheck},
    {"command_get_notifications", CommandHarness::getNotifications},
    {"command_get_class_notification", CommandHarness::getClassNotification},
    {"command_get_all_child_by_class", CommandHarness::getAllChildByClass},
    {"command_get_classes_list_update", CommandHarness::getClassesListUpdate},
    {"command_get_student_list", CommandHarness::getStudentList},
    {"command_get_news_list", CommandHarness::getNewsList},
    {"command_get_news_list_update", CommandHarness::getNewsListUpdate},
    {"command_get_news", CommandHarness::getNews},
};

}  // namespace

QStringList targetNames()
{
    QStringList out;
    for (const Named& t : kTargets)
        out << QLatin1String(t.name);
    return out;
}

Entry entry(const QString& name)
{
    for (const Named& t : kTargets)
        if (name == QLatin1String(t.name))
            return t.entry;
    return nullptr;
}

void setUp()
{
    static std::unique_ptr<Sandbox> sandbox;
    if (sandbox)
        return;
    sandbox = std::make_unique<Sandbox>();
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "lintra-fuzz";
        static char* argv[] = {name, nullptr};
        ownApp = new QApplication(argc, argv);
    }
}

void tearDown()
{
    CommandHarness::tearDown();
    delete ownApp;
    ownApp = nullptr;
}

}  // namespace fuzz
