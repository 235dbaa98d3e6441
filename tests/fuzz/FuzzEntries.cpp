/*
 * Holds the fuzz targets: functions that pass raw bytes to one reader of the application and
 * return an empty text when the expected rules held, or else a description of the broken one. An
 * input that the reader refuses is usually a normal ending; the checks are about what it accepts
 * and about refusals that give no reason. kTargets joins these functions with those of the
 * command, doodle and portfolio harnesses, and targetNames() and entry() give access to them by
 * name. setUp() has to run before a target, and tearDown() after the last one.
 */
#include "fuzz/FuzzEntries.h"

#include "fuzz/CommandHarness.h"
#include "fuzz/commands/DoodleTargets.h"
#include "fuzz/commands/PortfolioTargets.h"

#include "animation/Clip.h"
#include "animation/SwfHeader.h"
#include "animation/SwfReader.h"
#include "core/config/AppConfig.h"
#include "attachments/ImageManager.h"
#include "core/files/BmpReader.h"
#include "core/files/FileManager.h"
#include "core/net/CustomCommand.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Paths.h"
#include "core/util/TextManager.h"
#include "platform/desktop/DesktopPushService.h"
#include "platform/desktop/SingleInstance.h"
#include "push/PushPayload.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace fuzz {
namespace {

// Every checked reading of one value; what they promise holds for any value.
QString checkNumbers(const QJsonValue& v)
{
    // The three readings are expected to nest: what id() takes integer() takes with the same
    // value, and what integer() takes int64() takes too.
    const auto wide = ReplyFields::int64(v);
    const auto narrow = ReplyFields::integer(v);
    const auto id = ReplyFields::id(v);
    if (narrow && (!wide || *wide != *narrow))
        return QStringLiteral("integer() read %1 where int64() read otherwise").arg(*narrow);
    // The reverse direction: integer() may refuse only what an int cannot hold. 3000000000 may be
    // read by int64() alone, while 7 must be read by both.
    if (wide && !narrow && *wide >= std::numeric_limits<int>::min() && *wide <= std::numeric_limits<int>::max())
        return QStringLiteral("integer() refused %1, within the int range").arg(*wide);
    // An id is at least 1, so 0 and negative numbers must be refused even though integer() may
    // read them.
    if (id && (*id < 1 || !narrow || *narrow != *id))
        return QStringLiteral("id() read %1").arg(*id);
    // Catches rounding: if 5.5 were read as 5, the two doubles would differ. Only JSON numbers are
    // compared here, not numbers written as text.
    if (wide && v.isDouble() && double(*wide) != v.toDouble())
        return QStringLiteral("int64() read %1 from the number %2").arg(*wide).arg(v.toDouble());
    return {};
}

// Walks a JSON object and checks every value in it against what ReplyFields says about it. A
// failure is reported with the innermost key only, not with the path to it.
QString checkContainer(const QJsonObject& o, int depth)
{
    // Kept in a variable because the whole list is needed once more after the loop, for lists().
    const QStringList keys = o.keys();
    for (const QString& key : keys) {
        const QJsonValue v = o.value(key);
        if (QString f = checkNumbers(v); !f.isEmpty())
            return key + QStringLiteral(": ") + f;
        const auto obj = ReplyFields::object(o, key);
        const auto list = ReplyFields::list(o, key);
        const auto optional = ReplyFields::optionalList(o, key);
        // The key is known to exist, so each reader must give a value exactly when the JSON type
        // fits.
        if (obj.has_value() != v.isObject() || list.has_value() != v.isArray())
            return key + QStringLiteral(": object() or list() disagrees with the value's type");
        // optionalList() differs from list() in one case: a null counts as a valid answer for it.
        if (optional.has_value() != (v.isArray() || v.isNull()))
            return key + QStringLiteral(": optionalList() disagrees with the value's type");
        if (list) {
            // The reader may drop entries but not add any, so the count can only stay or shrink.
            const QList<QJsonObject> entries =
                ReplyFields::entriesWithIds(*list, {key, QStringLiteral("id")}, QStringLiteral("fuzz"));
            if (entries.size() > list->size())
                return key + QStringLiteral(": more entries with ids than entries");
            for (const QJsonValue& item : *list) {
                if (QString f = checkNumbers(item); !f.isEmpty())
                    return key + QStringLiteral("[]: ") + f;
                // Objects inside the list are entered, while a list directly inside a list is
                // checked only as a value. The depth limit lets objects at depths 0 to 8 be
                // checked, nine levels, which bounds the recursion for deeply nested input.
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
    // Both sides are booleans, so equality means that an object came with a problem or that
    // neither was given.
    if (u.talvenor.has_value() == !u.problem.isEmpty())
        return QStringLiteral("unwrap() gave both or neither of an object and a problem");
    // Refused bytes with a reason are a correct ending; there is nothing more to read.
    if (!u.talvenor)
        return {};
    const int result = CustomCommand::resultOf(*u.talvenor);
    // A result that is missing or is not an integer must come out as 0, the same default as used
    // here.
    if (result != ReplyFields::integer(u.talvenor->value(QStringLiteral("result"))).value_or(0))
        return QStringLiteral("resultOf() is not the checked integer of result");
    return checkContainer(*u.talvenor, 0);
}

// A folder of its own for the configuration files, with the shipped ones in it.
QString configFolder()
{
    // One folder for the whole process, removed when the static object is destroyed at exit.
    // loadConfig() writes its files anew for each input.
    static QTemporaryDir dir;
    return dir.path();
}

// Puts the input in place of one configuration file, copies the others from the source tree and
// loads the set. `replaced` has to be one of the three relative names below, or the input is not
// used at all.
QString loadConfig(const QString& replaced, const QByteArray& input)
{
    const QDir app(configFolder());
    // The message files lie in this subfolder, and QFile does not create folders.
    app.mkpath(QStringLiteral("config"));
    const QString src = QStringLiteral(LINTRA_SOURCE_DIR "/config/");
    // All three are written on every call, so an input that an earlier call put in place of
    // another file does not stay behind.
    for (const QString& f : {QStringLiteral("Application.xml"), QStringLiteral("config/Message_ENG.xml"),
                             QStringLiteral("config/Message_CHI.xml")}) {
        // Local to the loop body, so each file is closed and its data written out before the
        // configuration is loaded.
        QFile out(app.filePath(f));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + out.fileName();
        if (f == replaced) {
            out.write(input);
        } else {
            // In the source tree all three lie side by side, so only the file name is used:
            // config/Message_ENG.xml and Application.xml both come from the one config folder.
            QFile in(src + QFileInfo(f).fileName());
            if (!in.open(QIODevice::ReadOnly))
                return QStringLiteral("cannot read ") + in.fileName();
            out.write(in.readAll());
        }
    }
    Paths::setApplicationFolder(app.path());
    // The application folder now points here, so the command harness has to load its own
    // configuration before its next run.
    CommandHarness::configChanged();
    // Drops what an earlier input loaded, so that isLoaded() below speaks about this load.
    AppConfig::reset();
    const bool loaded = AppConfig::loadNow().ok;
    if (loaded != AppConfig::isLoaded())
        return QStringLiteral("loadNow() and isLoaded() disagree");
    // A refused configuration is a correct ending, and the values below are read only after a
    // successful load.
    if (!loaded)
        return {};
    // What the app reads right after a load.
    (void)AppConfig::requestURL();
    (void)AppConfig::language();
    (void)AppConfig::sys(msgkey::sys::Text1);
    // A name the list lacks: the missing-key path is read too.
    (void)AppConfig::uiMsg().text(QStringLiteral("Text1"));
    // The results are thrown away; the point is that reading each list from an accepted file
    // completes.
    for (const char* name : {"sysMsg", "uiMsg", "visualCheck", "meals", "menu", "dailyLog"})
        (void)AppConfig::list(QLatin1String(name));
    return {};
}

// Each of these two targets varies one file while the others stay as shipped, so a refusal comes
// from the input.
QString applicationXml(const QByteArray& input) { return loadConfig(QStringLiteral("Application.xml"), input); }
QString messageFile(const QByteArray& input) { return loadConfig(QStringLiteral("config/Message_ENG.xml"), input); }

QString bmp(const QByteArray& input)
{
    const BmpReader::Result r = BmpReader::read(input);
    // An outcome and its content must fit: a picture that was read is not null, and a damaged one
    // comes with a reason.
    if (r.outcome == BmpReader::Outcome::Read && r.picture.isNull())
        return QStringLiteral("read, but no picture");
    if (r.outcome == BmpReader::Outcome::Damaged && r.error.isEmpty())
        return QStringLiteral("damaged, but no reason");
    if (r.outcome == BmpReader::Outcome::Read) {
        // Every pixel is there to be read.
        const QImage& p = r.picture;
        // volatile keeps the compiler from dropping the pixel reads, whose result is not used
        // otherwise.
        volatile QRgb sink = 0;
        // Samples a grid so that a large picture stays cheap. A height of 100 gives a step of 6
        // and the rows 0, 6, up to 96; below 32 the step is 1 and every row is read. The same
        // holds for the columns, so at most 31 by 31 pixels are read.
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
    // Equality is the error: either the no-EXIF value came with tags, or another value came
    // without them.
    if ((o.value == ImageOrientation::NO_EXIF) == o.tags.has_value())
        return QStringLiteral("tags and the no-EXIF value disagree");
    // A block may lack the orientation tag; then there is nothing to compare the value with.
    if (o.tags && o.tags->orientation && *o.tags->orientation != o.value)
        return QStringLiteral("the value is not the tag's");
    if (o.tags) {
        // The sides differ on purpose for the check: a quarter turn makes 3 by 2 into 2 by 3, and
        // both have 6 pixels. The fill is needed because a new QImage holds uninitialised pixels.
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
    // Only used for path arithmetic; the folder is not created. It is cleaned first so that it has
    // the same form as the path compared with it below.
    static const QString folder = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/lintra-fuzz-folder");
    // Latin-1 turns every byte into its own character, while invalid UTF-8 turns into replacement
    // characters. Trying both lets the bytes from 0x80 up reach the reader as distinct characters
    // too.
    for (const QString& outside : {QString::fromUtf8(input), QString::fromLatin1(input)}) {
        for (const QString& name : {FileManager::safeFileName(outside), FileManager::localFileName(outside)}) {
            // An empty name means that the outside name was refused, so there is no path to check.
            if (name.isEmpty())
                continue;
            // The backslash is refused on every platform, not only where it separates folders.
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
                return QStringLiteral("a separator or NUL is left in ") + name;
            // These two hold no separator and pass the test above, yet they stand for the folder
            // itself and its parent.
            if (name == QStringLiteral(".") || name == QStringLiteral(".."))
                return QStringLiteral("the name is ") + name;
            // Resolves the name as a path would be. For a name x the parent must be exactly the
            // folder, so a name that steps up or down a level is caught whatever it looks like.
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
    // The original bytes are tried even when the rewrite refused them; the second pointer is null
    // in that case and is skipped.
    for (const QByteArray* file : {&input, rewritten.bytes ? &*rewritten.bytes : nullptr}) {
        if (!file)
            continue;
        const anim::ReadResult r = anim::readMovie(*file);
        if (!r) {
            if (r.reason.isEmpty())
                return QStringLiteral("refused without a reason");
            // A refusal with a reason ends this file only; the other one is still tried.
            continue;
        }
        // A new scene for each file. It takes ownership of the clip through addItem() and deletes
        // it at the end of the loop body.
        QGraphicsScene scene;
        auto* clip = new anim::Clip(r.movie);
        scene.addItem(clip);
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        // A file can claim any number of frames, so at most 16 are drawn. Frames count from 1, and
        // a clip with none skips the loop.
        const int frames = std::min(clip->totalFrames(), 16);
        for (int f = 1; f <= frames; ++f) {
            clip->gotoAndStop(f);
            image.fill(Qt::white);
            // Made inside the loop so that it is finished before the next frame fills the image
            // again.
            QPainter painter(&image);
            // The movie's own frame is scaled into the image. A frame without a valid size is
            // replaced by the 32 by 32 square, so there is still a source area to draw.
            scene.render(&painter, QRectF(0, 0, 32, 32),
                         r.movie->frameRect.isValid() ? r.movie->frameRect : QRectF(0, 0, 32, 32));
        }
        clip->gotoAndStop(1);  // back, as a looping clip goes
    }
    return {};
}

// A push poll answer: taken whole or not at all, each notification as it was sent; the payload
// of each is read as the openers read it.
QString pushPoll(const QByteArray& input)
{
    const auto pushes = DesktopPushService::parsePoll(input);
    // Refused as a whole, which is allowed for any input.
    if (!pushes)
        return {};
    // Parses the input a second time, independently of the poll reader, as the reference for the
    // comparison. A missing list becomes an empty array, so then no notification may have been
    // taken.
    const QJsonArray sent = QJsonDocument::fromJson(input).object().value(QStringLiteral("notifications")).toArray();
    if (pushes->size() != sent.size())
        return QStringLiteral("%1 notifications taken from %2").arg(pushes->size()).arg(sent.size());
    for (qsizetype i = 0; i < pushes->size(); ++i) {
        const ReceivedPush& p = pushes->at(i);
        const QJsonObject o = sent.at(i).toObject();
        // A missing text reads as empty and missing data as an empty object, and the reader has to
        // come to the same values.
        if (p.text != o.value(QStringLiteral("text")).toString() || p.data != o.value(QStringLiteral("data")).toObject())
            return QStringLiteral("notification %1 is not the one sent").arg(i);
        if (p.appActive)
            return QStringLiteral("a polled notification counts as opened in the app");
        // A payload may have a problem, which is then its reason not to be opened. Without one,
        // its source has to be known.
        const QString problem = PushPayload::problem(p.data);
        if (problem.isEmpty() && !PushPayload::source(p.data))
            return QStringLiteral("a payload without a known source can be opened");
    }
    return {};
}

// A payload as a notification brings it: every reading of its values keeps its promise, and
// a payload without a problem has a known source.
QString pushPayload(const QByteArray& input)
{
    // Bytes that are not JSON, or JSON that is not an object, are no payload and end the check
    // here.
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    if (!doc.isObject())
        return {};
    const QJsonObject payload = doc.object();
    if (PushPayload::problem(payload).isEmpty() && !PushPayload::source(payload))
        return QStringLiteral("a payload without a known source can be opened");
    // Every value is tried as an id and as a list of class ids, whatever its key, so the readers
    // also meet values that were not meant for them.
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        const QJsonValue v = it.value();
        if (const auto n = PushPayload::id(v)) {
            if (*n < 1)
                return it.key() + QStringLiteral(": an id below 1");
            // A number is compared as a double, so 12.5 read as 12 is caught. A text is converted
            // strictly: "12" gives 12, but "12a" gives 0, so an id taken from it is reported.
            // Other types have an empty text and give 0 as well.
            if (v.isDouble() ? v.toDouble() != *n : v.toString().toLongLong() != *n)
                return it.key() + QStringLiteral(": the id %1 is not the value").arg(*n);
        }
        // Either nothing is returned or a list with at least one id, all of them 1 or more.
        if (const auto ids = PushPayload::classIds(v)) {
            if (ids->isEmpty())
                return it.key() + QStringLiteral(": no class ids");
            for (int id : *ids)
                if (id < 1)
                    return it.key() + QStringLiteral(": a class id below 1");
        }
    }
    // Every combination of values is tried as year, month and day, whatever the keys are called: 3
    // keys make 9 pairs and 27 triples, so the work grows with the cube of the number of keys.
    const QStringList keys = payload.keys();
    for (const QString& y : keys)
        for (const QString& m : keys) {
            // For 2024 and 2 the only right answer is the 29th; an invalid date or an earlier day
            // of the month is reported.
            const auto last = PushPayload::lastDayOfMonth(payload.value(y), payload.value(m));
            if (last && (!last->isValid() || last->day() != last->daysInMonth()))
                return QStringLiteral("%1/%2: not the last day of a month").arg(y, m);
            for (const QString& d : keys) {
                // A day may be taken only when the month is taken too, and it must stay in that
                // month: 2024, 2 and 30 must not roll over into March.
                const auto day = PushPayload::day(payload.value(y), payload.value(m), payload.value(d));
                if (day && (!day->isValid() || !last || day->year() != last->year() || day->month() != last->month()))
                    return QStringLiteral("%1/%2/%3: a day outside its month").arg(y, m, d);
            }
        }
    return {};
}

// A link as the system hands it over: taken only when it is one of this app's, short, plain
// and with a payload that can be opened; otherwise with a reason.
QString deepLink(const QByteArray& input)
{
    // Stands for the configured domain; a link has to name exactly this one to be taken.
    static const QString domain = QStringLiteral("lintra.test");
    for (const QString& link : {QString::fromUtf8(input), QString::fromLatin1(input)}) {
        const DeepLink::Parsed p = DeepLink::parse(link, domain);
        // The parser must give one of the two: a payload, or the reason why there is none.
        if (p.payload.has_value() == !p.failure.isEmpty())
            return QStringLiteral("both or neither of a payload and a failure");
        if (!p.payload)
            continue;
        // The question mark belongs to the prefix, so a domain that merely begins with the
        // expected one does not match. The length is counted in UTF-16 units, as QString does.
        if (!link.startsWith(DeepLink::SCHEME + domain + QLatin1Char('?')) || link.size() > DeepLink::MAX_LENGTH)
            return QStringLiteral("a link taken that is not this app's or too long");
        // Covers control characters such as NUL and newline, and invisible format characters such
        // as those that change the writing direction.
        for (const QChar c : link)
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                return QStringLiteral("a link with a control character taken");
        // Values of a link are flat: neither an object nor a list may come out of it.
        for (const QJsonValue& v : *p.payload)
            if (v.isObject() || v.isArray())
                return QStringLiteral("a nested payload taken");
        if (const QString why = PushPayload::problem(*p.payload); !why.isEmpty())
            return QStringLiteral("a payload taken that cannot be opened: ") + why;
    }
    return {};
}

// What a hand-over decodes to when it is read without trusting its counts: the list, or
// nothing when the bytes are not one.
std::optional<QStringList> handOverOf(const QByteArray& bytes)
{
    QDataStream in(bytes);
    // The stream holds a 4-byte count and then the texts. 12 bytes leave 8 after the count, so a
    // count above 2 cannot be true and is refused before the loop. With fewer than 4 bytes the
    // status test fails first, so the subtraction does not go below zero.
    quint32 count = 0;
    in >> count;
    // Every text takes at least its 4-byte length.
    if (in.status() != QDataStream::Ok || count > quint32((bytes.size() - 4) / 4))
        return std::nullopt;
    QStringList out;
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        in >> text;
        // A text whose length reaches past the end sets the status, and the whole list is given up
        // instead of a part being returned.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        out << text;
    }
    // Bytes after the last text are not looked at, so they do not make the list invalid.
    return out;
}

// Makes one connection, writes the bytes and closes it. The result is false only when no
// connection came about.
bool sendOverSocket(const QString& name, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // The waits in this function are blocking calls of the socket and do not run the caller's
    // event loop.
    if (!socket.waitForConnected(SingleInstance::WAIT_MS))
        return false;
    socket.write(bytes);
    socket.flush();
    // Closing waits for data still to be written, so the connection can remain open for a moment
    // after this call; the wait below is only for that case.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(SingleInstance::WAIT_MS);
    return true;
}

// Bytes on the single-instance socket, read by the running app's own listener: it hands over
// exactly the list a start would have sent, or nothing. A known hand-over after the input
// marks when the app has read both (the input's own answer may come on either side of it).
QString singleInstance(const QByteArray& input)
{
    // The process id keeps several fuzz processes on one machine from using each other's socket.
    static const QString name = QStringLiteral("lintra-fuzz-%1").arg(QCoreApplication::applicationPid());
    static const QStringList marker{QStringLiteral("lintra-fuzz-marker")};
    // Static because the listener and its connection outlive one call: the slot below writes here
    // for every input of the process.
    static QList<QStringList> received;
    static SingleInstance* running = nullptr;
    // The listener is made with the first input and reused. Its parent is the application object,
    // which deletes it in the end.
    if (!running) {
        running = new SingleInstance(name, QCoreApplication::instance());
        if (!running->listen())
            return QStringLiteral("the socket cannot be made");
        QObject::connect(running, &SingleInstance::argumentsReceived, running,
                         [](const QStringList& arguments) { received.append(arguments); });
    }
    // Removes whatever came in after the previous call, so that it is not counted for this input.
    received.clear();
    if (!sendOverSocket(name, input))
        return QStringLiteral("the running app does not answer");
    QByteArray markerBytes;
    {
        // The inner block ends the stream before the bytes are sent.
        QDataStream out(&markerBytes, QIODevice::WriteOnly);
        out << marker;
    }
    if (!sendOverSocket(name, markerBytes))
        return QStringLiteral("the running app does not answer after the input");
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected after the recording slot, and Qt calls slots in the order of connection, so the
    // marker is already in `received` when the loop quits. Other lists do not end the wait.
    const auto check = QObject::connect(running, &SingleInstance::argumentsReceived, &loop, [&loop](const QStringList& a) {
        if (a == marker)
            loop.quit();
    });
    // Ends the loop if the marker does not come; the test after the loop then reports it.
    limit.start(4 * SingleInstance::WAIT_MS);
    // The loop would otherwise wait until the limit for a marker that has already arrived.
    if (!received.contains(marker))
        loop.exec();
    QObject::disconnect(check);
    // Gives an answer to the input that comes after the marker its chance to be recorded.
    QCoreApplication::processEvents();
    // processEvents() alone does not always carry out deferred deletes, so they are sent
    // explicitly and objects do not pile up over many inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!received.contains(marker))
        return QStringLiteral("the hand-over after the input never arrived");
    // Takes out one marker only. If the input was itself a valid marker hand-over, the second one
    // stays and is compared with the input like any other list.
    received.removeOne(marker);
    // Above the size limit nothing is expected, even if the bytes would decode to a list.
    const auto expected = input.size() <= SingleInstance::MAX_BYTES ? handOverOf(input) : std::nullopt;
    if (received.size() > 1)
        return QStringLiteral("one input handed over %1 times").arg(received.size());
    // Silence is accepted for any input; a list that does arrive must be the one the bytes decode
    // to.
    if (!received.isEmpty() && (!expected || received.first() != *expected))
        return QStringLiteral("handed over a list the bytes do not hold");
    // Four zero bytes decode to a list without texts, which would pass the comparison above but
    // must not be handed over.
    if (!received.isEmpty() && received.first().isEmpty())
        return QStringLiteral("handed over an empty list");
    return {};
}

// A teacher's or the centre's text through the display markup: no markup of the text's own
// survives, and every link the chain writes opens a web or mail address only (a scheme in any
// case, as addresses are written).
QString markup(const QByteArray& input)
{
    // Lists every tag the output may contain. Only the http and https schemes match in any case,
    // mailto just in lower case, and an address must not hold a quote or an angle bracket that
    // could end the attribute early.
    static const QRegularExpression tag(
        QStringLiteral("(?:</font>|</b>|</a>|<b>|<font face=\"Microsoft YaHei(?: Bold)?\">|<font color=\"#0000dd\">"
                       "|<a href=\"(?:(?i:https?)://|mailto:)[^\"<>]*\">)"));
    for (const QString& text : {QString::fromUtf8(input), QString::fromLatin1(input)}) {
        const QString out = TextManager::markup(text);
        // Every < in the output has to begin one of the listed tags. A text containing <i> would
        // be reported if it came through unchanged, as no alternative matches it.
        for (qsizetype at = out.indexOf(QLatin1Char('<')); at >= 0; at = out.indexOf(QLatin1Char('<'), at + 1)) {
            // Matched in place: a cut copy could end inside a surrogate pair, which no pattern matches.
            if (!tag.match(out, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch())
                return QStringLiteral("markup not written by the chain: ") + out.mid(at, 60);
        }
        // This step by itself must leave no < behind, whereas the full chain above adds tags of
        // its own.
        if (TextManager::replaceGenericTags(text).contains(QLatin1Char('<')))
            return QStringLiteral("a tag of the text is left");
    }
    return {};
}

// Dates from server texts and dates found in teachers' texts: what one reader takes the
// others agree on, and a date read is the date written.
QString dates(const QByteArray& input)
{
    for (const QString& text : {QString::fromUtf8(input), QString::fromLatin1(input)}) {
        const QDateTime d = DateTimeManager::setDate(text);
        const auto day = DateTimeManager::readDate(text);
        // Both readers must accept or refuse the same texts; only then is it meaningful to compare
        // their days.
        if (d.isValid() != day.has_value())
            return QStringLiteral("setDate() and readDate() disagree");
        if (d.isValid()) {
            if (*day != d.date())
                return QStringLiteral("readDate() is not the day of setDate()");
            // The zone's offset is taken for this very moment, as it can differ from one date to
            // another.
            if (d.offsetFromUtc() != DateTimeManager::serverZone().offsetFromUtc(d))
                return QStringLiteral("a date read outside the server's zone");
            // The pattern stops at whole seconds, so the round trip also shows that no fraction of
            // a second was read.
            const QString written = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (DateTimeManager::setDate(written) != d)
                return QStringLiteral("the date written again reads otherwise: ") + written;
            // A text counted as an empty date must not give a valid one as well.
            if (DateTimeManager::isEmptyDate(text))
                return QStringLiteral("an empty date reads as a date");
            if (!DateTimeManager::timeDifference(text))
                return QStringLiteral("a date without a time difference");
        }
        // Tried on every text, also on one that setDate() refused. The first test catches infinity
        // and NaN, the second a fraction such as 1.5.
        if (const auto diff = DateTimeManager::timeDifference(text, true))
            for (double v : {diff->seconds, diff->minutes, diff->hours, diff->days})
                if (!std::isfinite(v) || v != std::trunc(v))
                    return QStringLiteral("a time difference that is not a whole number");
        for (const FoundDate& f : TextManager::getDateStrings(text)) {
            // The title is expected to be a literal piece of the text, not a rewritten form of it.
            if (!text.contains(f.title))
                return QStringLiteral("a date found that is not in the text: ") + f.title;
            static const QRegularExpression two(QStringLiteral("^[0-9]{2}$"));
            // Checks the form only: 05 passes and 5 does not, while the range of the numbers is
            // not tested here.
            if (!two.match(f.date).hasMatch() || !two.match(f.month).hasMatch())
                return QStringLiteral("a day or month that is not two digits: %1 %2").arg(f.date, f.month);
        }
    }
    return {};
}

// Stays null when the application object already existed, so tearDown() deletes only one that was
// made here.
QApplication* ownApp = nullptr;  // made by setUp()

// One row of the target table: the name a target is asked for by, and the function to run.
struct Named {
    const char* name;
    Entry entry;
};

// A target can be reached only through a row here. Names must be unique, since entry() returns the
// first match, and targetNames() lists them in this order.
const Named kTargets[] = {
    {"reply", reply},
    {"appconfig_application", applicationXml},
    {"appconfig_messages", messageFile},
    {"bmp", bmp},
    {"exif", exif},
    {"animation", animation},
    {"doodle_work", DoodleTargets::doodleWork},
    {"canvas_story_work", DoodleTargets::canvasStoryWork},
    {"portfolio_reply", PortfolioTargets::portfolioReply},
    {"safe_name", safeName},
    {"push_poll", pushPoll},
    {"push_payload", pushPayload},
    {"deep_link", deepLink},
    {"single_instance", singleInstance},
    {"markup", markup},
    {"dates", dates},
    {"work_theme_book", CommandHarness::themeBookWork},
    {"work_zpk", CommandHarness::zpkWork},
    {"work_music", CommandHarness::musicWork},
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
    {"command_get_attendances", CommandHarness::getAttendances},
    {"command_get_attendance_record", CommandHarness::getAttendanceRecord},
    {"command_save_attendance_log_items", CommandHarness::saveAttendanceLogItems},
    {"command_delete_server_log", CommandHarness::deleteServerLog},
    {"command_reset_password", CommandHarness::resetPassword},
    {"command_save_profile", CommandHarness::saveProfile},
    {"command_logout_base", CommandHarness::logout},
    {"command_get_acknowledgements_status", CommandHarness::getAcknowledgementsStatus},
    {"command_send_reminder", CommandHarness::sendReminder},
    {"command_get_viewed_date_info", CommandHarness::getViewedDateInfo},
    {"command_get_templates", CommandHarness::getTemplates},
    {"command_set_event_like_status", CommandHarness::setEventLikeStatus},
    {"command_submit_share_info", CommandHarness::submitShareInfo},
    {"command_get_authorisation_list", CommandHarness::getAuthorisationList},
    {"command_save_news", CommandHarness::saveNews},
    {"command_delete_class_news", CommandHarness::deleteClassNews},
    {"command_get_acknowledgement_options", CommandHarness::getAcknowledgementOptions},
    {"command_upload_attachment", CommandHarness::uploadAttachment},
    {"command_delete_stored_attachment", CommandHarness::deleteStoredAttachment},
    {"command_rotate_attachment", CommandHarness::rotateAttachment},
    {"command_send_message", CommandHarness::sendMessage},
    {"command_delete_conversation_message", CommandHarness::deleteConversationMessage},
    {"command_get_conversation", CommandHarness::getConversation},
    {"command_get_communications", CommandHarness::getCommunications},
    {"command_get_communications_update", CommandHarness::getCommunicationsUpdate},
    {"command_get_announcements", CommandHarness::getAnnouncements},
    {"command_get_announcements_update", CommandHarness::getAnnouncementsUpdate},
    {"command_get_announcement", CommandHarness::getAnnouncement},
    {"command_get_schedules", CommandHarness::getSchedules},
    {"command_get_schedules_update", CommandHarness::getSchedulesUpdate},
    {"command_get_schedule", CommandHarness::getSchedule},
    {"command_get_infant_care", CommandHarness::getInfantCare},
    {"command_get_infant_care_notes", CommandHarness::getInfantCareNotes},
    {"command_get_infant_care_class_notes", CommandHarness::getInfantCareClassNotes},
    {"command_submit_infant_care", CommandHarness::submitInfantCare},
    {"command_delete_infant_care", CommandHarness::deleteInfantCare},
    {"command_get_routine_care", CommandHarness::getRoutineCare},
    {"command_get_routine_care_notes", CommandHarness::getRoutineCareNotes},
    {"command_get_routine_care_class_notes", CommandHarness::getRoutineCareClassNotes},
    {"command_submit_routine_care", CommandHarness::submitRoutineCare},
    {"command_delete_routine_care", CommandHarness::deleteRoutineCare},
    {"command_get_noticeboard", CommandHarness::getNoticeboard},
    {"command_get_noticeboard_update", CommandHarness::getNoticeboardUpdate},
    {"command_get_daily_log_types", CommandHarness::getDailyLogTypeListsAndTeachers},
    {"command_get_daily_log_lists", CommandHarness::getDailyLogLists},
    {"command_get_daily_log_lists_update", CommandHarness::getDailyLogListsUpdate},
    {"command_save_daily_log", CommandHarness::saveDailyLog},
    {"command_delete_daily_log", CommandHarness::deleteDailyLog},
    {"command_delete_daily_log_attachment", CommandHarness::deleteDailyLogAttachment},
    {"command_get_phonics_checklists", CommandHarness::getPhonicsCheckLists},
    {"command_get_phonics_class_data", CommandHarness::getPhonicsClassData},
    {"command_get_phonics_statistics", CommandHarness::getPhonicsStatistics},
    {"command_get_phonics_child_statistics", CommandHarness::getPhonicsChildStatistics},
    {"command_get_phonics_review", CommandHarness::getPhonicsReview},
    {"command_save_phonics_score", CommandHarness::savePhonicsScore},
    {"command_save_phonics_comment", CommandHarness::savePhonicsComment},
    {"command_delete_phonics_comment", CommandHarness::deletePhonicsComment},
    {"command_send_phonics_pdf", CommandHarness::sendPhonicsPdf},
    {"command_get_mvtr_checklists", CommandHarness::getMvtrCheckLists},
    {"command_get_mvtr_class_data", CommandHarness::getMvtrClassData},
    {"command_save_mvtr_score", CommandHarness::saveMvtrScore},
    {"command_get_mvtr_statistics", CommandHarness::getMvtrStatistics},
    {"command_get_mvtr_child_statistics", CommandHarness::getMvtrChildStatistics},
    {"command_get_mvtr_review", CommandHarness::getMvtrReview},
    {"command_save_mvtr_comment", CommandHarness::saveMvtrComment},
    {"command_delete_mvtr_comment", CommandHarness::deleteMvtrComment},
    {"command_send_mvtr_pdf", CommandHarness::sendMvtrPdf},
    {"command_get_gallery", CommandHarness::getGallery},
    {"command_get_gallery_update", CommandHarness::getGalleryUpdate},
    {"command_update_gallery", CommandHarness::updateGallery},
    {"command_delete_gallery", CommandHarness::deleteGallery},
    {"command_approve_media", CommandHarness::approveMedia},
    {"command_update_rotation", CommandHarness::updateRotation},
    {"upload_background", CommandHarness::backgroundUpload},
    {"upload_video_pipeline", CommandHarness::videoPipeline},
};

}  // namespace

QStringList targetNames()
{
    QStringList out;
    for (const Named& t : kTargets)
        out << QLatin1String(t.name);
    return out;
}

// Compares the whole name, case included, and returns null for an unknown one, so the caller has
// to test the result before calling it.
Entry entry(const QString& name)
{
    for (const Named& t : kTargets)
        if (name == QLatin1String(t.name))
            return t.entry;
    return nullptr;
}

void setUp()
{
    // Also marks that the setup is done: a second call returns at once. The sandbox is not
    // released by tearDown() but lasts until the process ends.
    static std::unique_ptr<Sandbox> sandbox;
    if (sandbox)
        return;
    sandbox = std::make_unique<Sandbox>();
    // A host program may bring its own application object, and Qt allows only one.
    if (!QCoreApplication::instance()) {
        // Has to be set before the application is constructed, which is when Qt chooses its
        // platform plugin. The offscreen one needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must not be locals of the call.
        static int argc = 1;
        static char name[] = "lintra-fuzz";
        static char* argv[] = {name, nullptr};
        ownApp = new QApplication(argc, argv);
    }
}

void tearDown()
{
    // The harness holds a window, and widgets have to be destroyed before the application object.
    CommandHarness::tearDown();
    // Deleting null does nothing, which covers an application owned by the host.
    delete ownApp;
    ownApp = nullptr;
}

}  // namespace fuzz
