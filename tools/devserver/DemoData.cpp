/*
 * Answers a client app's requests from fixture files and from state kept in memory. load() reads
 * the fixtures and must succeed before answer() and file() are used; it also fills the module
 * objects (attendance, news, messages and others) and draws the pictures. answer() offers a
 * request to one module after another and to this class's own actions until one replies with a
 * JSON object. Replies name pictures by addresses that mediaUrl() builds, and file() maps the path
 * of such an address back to bytes. Saving the profile changes user_, username_, password_ and
 * media_, so later logins and replies follow it.
 */
#include "DemoData.h"

#include "DemoDoodles.h"
#include "DemoPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTransform>

namespace {

// The object a fixture file holds, or why it holds none.
struct FixtureRead {
    // Meaningful while failure is unset. A file holding {} gives an empty object and no failure,
    // so emptiness here is no sign of an error.
    QJsonObject object;
    std::optional<QString> failure;
};

// Opens, reads and parses in one go, and reports the path with the reason so that load() can pass
// the text on unchanged.
FixtureRead readObject(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot read %1: %2").arg(path, f.errorString())};
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // Covers two cases: text that does not parse gives a null document, and valid JSON of another
    // kind, such as [1, 2], parses but holds no object. In the second case the parser has no error
    // to report, so the words "not a JSON object" carry the reason.
    if (!doc.isObject())
        return {{}, QStringLiteral("%1 is not a JSON object: %2").arg(path, pe.errorString())};
    return {doc.object(), std::nullopt};
}

// Builds a refusal as an ordinary reply: the result code tells the outcome and the reason explains
// it. A result of -1 is the default.
QJsonObject failure(const QString& reason, int result = -1)
{
    return QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("reason"), reason}};
}

// Takes the reply's fields by value and adds the result to that copy. A "result" key already in
// extra is overwritten with 1.
QJsonObject success(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}

// Reads a number with blanks around it allowed. Text that is not a whole number, such as "12a",
// counts as 0, as does an empty field, so callers cannot tell these from a real 0.
int intField(const HttpRequest& r, const QString& name)
{
    bool ok = false;
    const int v = r.field(name).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Only plain file names may name a served file.
bool isPlainFileName(const QString& name)
{
    // A separator of either kind or a dot name could point outside the one flat folder that
    // addresses describe. Both load() and file() use this test, so a name refused for serving is
    // not drawn either.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

// Returns the reason for the first failure, or nothing on success. The order matters: classes_ is
// filled first because the rosters, child names and care lists are built from it. classes_ is
// appended to and not cleared, so a second call would add the classes again.
std::optional<QString> DemoData::load(const QString& folder)
{
    const QDir dir(folder);
    QJsonObject account, classes, inbox;
    // Three files go into locals that are taken apart below; version.json goes straight into its
    // member, which latestVersion() reads as it stands.
    const std::pair<const char*, QJsonObject*> files[] = {
        {"account.json", &account}, {"classes.json", &classes}, {"inbox.json", &inbox}, {"version.json", &version_}};
    for (const auto& [name, object] : files) {
        FixtureRead read = readObject(dir.filePath(QString::fromLatin1(name)));
        if (read.failure)
            return read.failure;
        *object = std::move(read.object);
    }

    const QJsonObject signIn = account.value(QStringLiteral("signIn")).toObject();
    username_ = signIn.value(QStringLiteral("username")).toString();
    password_ = signIn.value(QStringLiteral("password")).toString();
    // Missing keys, or no signIn object at all, come out as empty strings and end here too. With
    // an empty pair, login() would match blank fields.
    if (username_.isEmpty() || password_.isEmpty()) {
        return QStringLiteral("account.json: signIn needs a username and a password");
    }
    user_ = account.value(QStringLiteral("user")).toObject();
    distribution_ = account.value(QStringLiteral("distribution")).toObject();
    centre_ = account.value(QStringLiteral("centre")).toObject();
    for (const QJsonValue& c : classes.value(QStringLiteral("classes")).toArray())
        classes_.append(c.toObject());
    inboxByClass_ = inbox.value(QStringLiteral("byClass")).toObject();
    QList<DemoAttendance::Class> rosters;
    // Attendance gets its own copy of each class roster, with the photo's bare file name and not
    // an address.
    for (const QJsonObject& c : classes_) {
        DemoAttendance::Class roster{c.value(QStringLiteral("id")).toInt(), {}};
        for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
            roster.children.append({child[QStringLiteral("childId")].toInt(), child[QStringLiteral("childName")].toString(),
                                    child[QStringLiteral("photo")].toString()});
        rosters.append(roster);
    }
    if (auto failed = attendance_.load(folder, rosters))
        return failed;
    announcements_.setFixtures(folder);
    phonics_.setFixtures(folder);
    portfolio_.setFixtures(folder);
    if (auto failed = news_.load(folder))
        return failed;
    if (auto failed = messages_.load(folder))
        return failed;
    if (auto failed = notices_.load(folder))
        return failed;
    QList<int> classIds;
    for (const QJsonObject& c : classes_)
        classIds << c.value(QStringLiteral("id")).toInt();
    gallery_.load(classIds, [this](int classId) { return rosterNames(classId); });
    // Keyed by child id, so a child listed in two classes appears once, under the name from the
    // later class.
    QHash<int, QString> childNames;
    for (const QJsonObject& c : classes_)
        for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
            childNames.insert(child[QStringLiteral("childId")].toInt(), child[QStringLiteral("childName")].toString());
    dailyLog_.seed(childNames);

    // Every picture the fixtures name is drawn once, with the owner's initials.
    auto addPicture = [this](const QString& file, const QString& label) {
        // An empty name fails this test, so a child without a photo simply gets no picture.
        if (isPlainFileName(file))
            media_.insert(file, DemoPictures::portrait(file, label));
    };
    addPicture(user_.value(QStringLiteral("image")).toString(), user_.value(QStringLiteral("name")).toString());
    addPicture(centre_.value(QStringLiteral("logo")).toString(), centre_.value(QStringLiteral("name")).toString());
    for (const QJsonObject& c : classes_) {
        addPicture(c.value(QStringLiteral("icon")).toString(), c.value(QStringLiteral("name")).toString());
        for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
            addPicture(child[QStringLiteral("photo")].toString(), child[QStringLiteral("childName")].toString());
    }
    for (const QString& file : messages_.attachmentFiles())
        addPicture(file, QStringLiteral("Letter"));
    for (const QString& file : DemoRoutineCare::pictures())
        addPicture(file, QStringLiteral("Lunch"));
    for (const QString& file : DemoInfantCare::pictures())
        addPicture(file, QStringLiteral("Meal"));
    for (const auto& [file, name] : DemoDailyLog::pictures())
        addPicture(file, name);
    QList<std::pair<int, QString>> routineChildren;
    // The flag has to be the JSON string "1". A number 1 or true reads as an empty string here,
    // and the class would be left out of the routine care list.
    for (const QJsonObject& c : classes_)
        if (c.value(QStringLiteral("isRoutineCareEnabled")).toString() == QLatin1String("1"))
            for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
                routineChildren.append({child[QStringLiteral("childId")].toInt(), child[QStringLiteral("childName")].toString()});
    routineCare_.seed(user_.value(QStringLiteral("id")).toInt(), user_.value(QStringLiteral("name")).toString(), routineChildren);
    QList<std::pair<int, QString>> infants;
    // Same string test as for routine care, made separately, so a class with both flags puts its
    // children in both lists.
    for (const QJsonObject& c : classes_)
        if (c.value(QStringLiteral("isInfantCareEnabled")).toString() == QLatin1String("1"))
            for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
                infants.append({child[QStringLiteral("childId")].toInt(), child[QStringLiteral("childName")].toString()});
    infantCare_.seed(user_.value(QStringLiteral("id")).toInt(), user_.value(QStringLiteral("name")).toString(), infants);
    // Comes last and hands over addPicture, so pictures the account part names land in media_ as
    // well. Its outcome is the outcome of the whole load.
    return account_.load(folder, addPicture);
}

// Gives id and name pairs in fixture order, or an empty list for an unknown class.
QList<QPair<int, QString>> DemoData::rosterNames(int classId) const
{
    QList<QPair<int, QString>> out;
    for (const QJsonObject& c : classes_)
        if (c.value(QStringLiteral("id")).toInt() == classId)
            for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
                out.append({child[QStringLiteral("childId")].toInt(), child[QStringLiteral("childName")].toString()});
    return out;
}

// The child must be in the given class: a child id that exists in another class gives nothing. The
// photo is returned as a bare file name.
std::optional<DemoMessages::Child> DemoData::childOf(int classId, int childId) const
{
    for (const QJsonObject& c : classes_) {
        if (c.value(QStringLiteral("id")).toInt() != classId)
            continue;
        for (const QJsonValue& child : c.value(QStringLiteral("children")).toArray())
            if (child[QStringLiteral("childId")].toInt() == childId)
                return DemoMessages::Child{childId, child[QStringLiteral("childName")].toString(),
                                           child[QStringLiteral("photo")].toString()};
    }
    return std::nullopt;
}

// uploads_ and attendance_ each have a setting of their own, so both must be told along with
// deduplicate_; change the setting through here to keep the three in step.
void DemoData::setDeduplicate(bool on)
{
    deduplicate_ = on;
    uploads_.setDeduplicate(on);
    attendance_.setDeduplicate(on);
}

// Each module returns nothing for a request it does not take, and the first that returns a reply
// ends the search. The order therefore decides who answers if two would take the same action; a
// new module placed earlier goes ahead of those below it.
QJsonObject DemoData::answer(const HttpRequest& r)
{
    const QString action = r.action();
    // Uploads get the address prefix as text instead of a function. It is built from the same
    // pieces as mediaUrl(), so the two must change together.
    if (auto upload =
            uploads_.answer(r, origin_ + MEDIA_PATH + centre_.value(QStringLiteral("dcode_id")).toString() + QLatin1Char('/')))
        return *upload;
    if (auto news = news_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *news;
    if (auto events = events_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *events;
    if (auto written = newsWriting_.answer(
            r, [this](int classId) { return rosterIds(classId); }, [this](const QString& file) { return mediaUrl(file); }))
        return *written;
    if (auto a = announcements_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *a;
    if (auto messages = messages_.answer(
            r, [this](int classId, int childId) { return childOf(classId, childId); },
            [this](const QString& file) { return mediaUrl(file); }))
        return *messages;
    if (auto logs = dailyLog_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *logs;
    if (auto notices = notices_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *notices;
    if (auto routine = routineCare_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *routine;
    if (auto infant = infantCare_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *infant;
    if (auto phonics = phonics_.answer(
            r, [this](int classId) { return rosterNames(classId); }, [this](const QString& file) { return mediaUrl(file); }))
        return *phonics;
    if (auto mvtr = mvtr_.answer(
            r, [this](int classId) { return rosterNames(classId); }, [this](const QString& file) { return mediaUrl(file); }))
        return *mvtr;
    if (auto gallery = gallery_.answer(
            r, [this](const QString& file) { return mediaUrl(file); }, uploads_.registry()))
        return *gallery;
    if (auto portfolio = portfolio_.answer(r, origin_))
        return *portfolio;
    // From here on, action names are compared exactly, letter case included. Attendance and
    // account requests are offered between and after these, once the earlier names have been ruled
    // out.
    if (action == QLatin1String("login"))
        return login(r);
    if (action == QLatin1String("getAllUserClasses"))
        return classList(r);
    if (action == QLatin1String("getAllChildByClass"))
        return roster(r);
    if (action == QLatin1String("getInbox"))
        return inbox(r);
    if (action == QLatin1String("getNotificationForSpecificModule"))
        return moduleNotifications(r);
    if (action == QLatin1String("getapplatestversion"))
        return latestVersion(r);
    if (action == QLatin1String("saveTeacherProfile"))
        return saveProfile(r);
    if (auto a = attendance_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *a;
    if (action == QLatin1String("resetPwd"))
        return resetPassword(r);
    if (action == QLatin1String("logoutDevice"))
        return success();
    if (auto a = account_.answer(r, [this](const QString& file) { return mediaUrl(file); }))
        return *a;
    // An action nobody took still gets a JSON reply with result -1, so the caller can show the
    // reason.
    return failure(QStringLiteral("This demo server does not offer that request."));
}

// Finds the bytes for a request path, or nothing if no source has them. Doodles and portfolio
// items are asked first with the full path, because they are looked up before the centre's media
// folder is required.
std::optional<QByteArray> DemoData::file(const QString& path) const
{
    if (auto work = DemoDoodles::file(path, origin_))
        return work;
    if (auto item = portfolio_.file(path))
        return item;
    // The same folder that mediaUrl() writes, without the origin, since path holds no host part.
    // If the two differ, pictures named in replies are not found.
    const QString prefix = MEDIA_PATH + centre_.value(QStringLiteral("dcode_id")).toString() + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QString name = path.mid(prefix.size());
    // What follows the prefix must be a single name: "a.png" passes, while "sub/a.png" and an
    // empty rest are refused.
    if (!isPlainFileName(name))
        return std::nullopt;
    // The sources share one set of names, so a name present in two is served from the one asked
    // first: uploads, announcements, notices, phonics, gallery, then media_, and news last.
    if (auto video = uploads_.file(name))
        return video;
    if (auto a = announcements_.file(name))
        return a;
    if (auto notice = notices_.file(name))
        return notice;
    if (auto sound = phonics_.file(name))
        return sound;
    if (auto picture = gallery_.file(name))
        return picture;
    if (!media_.contains(name))
        return news_.file(name);
    return media_.value(name);
}

// An empty name stays empty; otherwise the reply would hold the address of the bare folder, which
// file() refuses.
QString DemoData::mediaUrl(const QString& file) const
{
    if (file.isEmpty())
        return QString();
    return origin_ + MEDIA_PATH + centre_.value(QStringLiteral("dcode_id")).toString() + QLatin1Char('/') + file;
}

// Works on a copy. user_ must keep the bare file name, because an address stored there would get
// the prefix a second time on the next call.
QJsonObject DemoData::teacherUser() const
{
    QJsonObject u = user_;
    u.insert(QStringLiteral("image"), mediaUrl(user_.value(QStringLiteral("image")).toString()));
    return u;
}

QJsonArray DemoData::classInfo() const
{
    QJsonArray list;
    for (const QJsonObject& c : classes_) {
        QJsonObject o;
        // Values are copied as the fixture has them. A key the fixture lacks stays absent from the
        // reply, since inserting an undefined JSON value adds nothing.
        for (const char* key : {"id", "name", "isRoutineCareEnabled", "isInfantCareEnabled", "isPhonicsEnabled", "isMVTREnabled"})
            o.insert(QLatin1String(key), c.value(QLatin1String(key)));
        o.insert(QStringLiteral("iconPath"), mediaUrl(c.value(QStringLiteral("icon")).toString()));
        list.append(o);
    }
    return list;
}

// Returns a pointer into classes_, or null for an unknown id. It is valid as long as classes_ is
// not changed, so use it within the request and do not store it.
const QJsonObject* DemoData::findClass(int classId) const
{
    for (const QJsonObject& c : classes_)
        if (c.value(QStringLiteral("id")).toInt() == classId)
            return &c;
    return nullptr;
}

// Checks against username_ and password_, which start from the fixture and follow saveProfile().
// The logo is turned into an address in a copy, so centre_ keeps its file name.
QJsonObject DemoData::login(const HttpRequest& r)
{
    // The user name is the e-mail address: letter case does not matter; the password does.
    if (r.field(QStringLiteral("username")).compare(username_, Qt::CaseInsensitive) != 0 ||
        r.field(QStringLiteral("password")) != password_)
        return failure(QStringLiteral("Invalid user name or password."));
    QJsonObject centre = centre_;
    centre.insert(QStringLiteral("logo"), mediaUrl(centre_.value(QStringLiteral("logo")).toString()));
    const QJsonObject app{{QStringLiteral("user"), teacherUser()},
                          {QStringLiteral("distribution"), distribution_},
                          {QStringLiteral("centre"), centre},
                          {QStringLiteral("classInfo"), classInfo()}};
    return success({{QStringLiteral("teacherApp"), app}});
}

// Gives the same class list as login(), but for the signed-in teacher's id alone; a missing or
// malformed id is read as 0 and compared like any other.
QJsonObject DemoData::classList(const HttpRequest& r)
{
    if (intField(r, QStringLiteral("teacherId")) != user_.value(QStringLiteral("id")).toInt())
        return failure(QStringLiteral("Unknown teacher."));
    return success({{QStringLiteral("classInfo"), classInfo()}});
}

// Renames the fixture's "photo" to "img" and turns it into an address; a child without a photo
// gets an empty string.
QJsonObject DemoData::roster(const HttpRequest& r)
{
    const QJsonObject* cls = findClass(intField(r, QStringLiteral("classId")));
    if (!cls)
        return failure(QStringLiteral("Class not found."));
    QJsonArray list;
    for (const QJsonValue& v : cls->value(QStringLiteral("children")).toArray()) {
        const QJsonObject c = v.toObject();
        list.append(QJsonObject{{QStringLiteral("childId"), c.value(QStringLiteral("childId"))},
                                {QStringLiteral("childName"), c.value(QStringLiteral("childName"))},
                                {QStringLiteral("img"), mediaUrl(c.value(QStringLiteral("photo")).toString())}});
    }
    return success({{QStringLiteral("childList"), list}});
}

// Builds one module's list for one class. Attendance and the two care modules are computed on each
// call from their current state, so they reflect changes made since load(); the others come from
// the fixture.
QJsonArray DemoData::moduleList(const QJsonObject& cls, const QString& module) const
{
    const int classId = cls.value(QStringLiteral("id")).toInt();
    if (module == QLatin1String("attendance")) {
        QJsonArray list;
        for (const QJsonValue& v : cls.value(QStringLiteral("children")).toArray()) {
            const int child = v[QStringLiteral("childId")].toInt();
            // The class id is wrapped in bars, so class 12 gives "|12|".
            list.append(QJsonObject{{QStringLiteral("childId"), child},
                                    {QStringLiteral("classIds"), QStringLiteral("|%1|").arg(classId)},
                                    {QStringLiteral("mode"), attendance_.mode(child)},
                                    {QStringLiteral("lastUpdated"), QString()}});
        }
        return list;
    }
    if (module == QLatin1String("routineCare"))
        return routineCare_.inbox(rosterIds(classId));
    if (module == QLatin1String("infantCare"))
        return infantCare_.inbox(rosterIds(classId));
    // The fixture is keyed by the class id as text, then by module: class 12 and "classNews" reads
    // byClass, "12", "classNews". A missing step gives an empty list, so an unknown module is no
    // error.
    return inboxByClass_.value(QString::number(classId)).toObject().value(module).toArray();
}

// Puts a key for each module in the reply, with an empty list where there is nothing, so the reply
// has the same shape for each class.
QJsonObject DemoData::inbox(const HttpRequest& r)
{
    const QJsonObject* cls = findClass(intField(r, QStringLiteral("classId")));
    if (!cls)
        return failure(QStringLiteral("Class not found."));
    QJsonObject notification;
    for (const char* module :
         {"attendance", "announcement", "classNews", "event", "communication", "noticeBoard", "infantCare", "routineCare"})
        notification.insert(QLatin1String(module), moduleList(*cls, QLatin1String(module)));
    return success({{QStringLiteral("notification"), notification}});
}

// Asks for one module across several classes, where inbox() takes one class and the fixed set of
// modules.
QJsonObject DemoData::moduleNotifications(const HttpRequest& r)
{
    const QString module = r.field(QStringLiteral("module"));
    // The field holds a JSON array of objects, such as [{"id": 12}, {"id": 15}]. Text that does
    // not parse is not an array and is refused below; an empty array is accepted and gives an
    // empty classList.
    const QJsonDocument ids = QJsonDocument::fromJson(r.field(QStringLiteral("classIds")).toUtf8());
    if (module.isEmpty() || !ids.isArray())
        return failure(QStringLiteral("A module and a list of classes are needed."));
    QJsonArray classList;
    for (const QJsonValue& v : ids.array()) {
        // An entry that is no object, or has no numeric id, reads as 0. Ids without a class are
        // skipped instead of failing the request, so the reply can be shorter than the list asked
        // for.
        const int id = v[QStringLiteral("id")].toInt();
        if (const QJsonObject* cls = findClass(id))
            classList.append(QJsonObject{{QStringLiteral("classId"), id}, {QStringLiteral("data"), moduleList(*cls, module)}});
    }
    return success({{QStringLiteral("classList"), classList}});
}

QJsonObject DemoData::latestVersion(const HttpRequest&)
{
    return success({{QStringLiteral("version"), version_.value(QStringLiteral("version"))},
                    {QStringLiteral("url"), version_.value(QStringLiteral("url"))}});
}

// Checks the teacher and the needed fields before changing anything, so a refused request leaves
// the profile as it was. The text fields are stored first; the photo is optional and handled after
// them.
QJsonObject DemoData::saveProfile(const HttpRequest& r)
{
    if (intField(r, QStringLiteral("teacherId")) != user_.value(QStringLiteral("id")).toInt())
        return failure(QStringLiteral("Unknown teacher."));
    const QString name = r.field(QStringLiteral("name")).trimmed();
    const QString email = r.field(QStringLiteral("email")).trimmed();
    if (name.isEmpty() || email.isEmpty())
        return failure(QStringLiteral("Name and e-mail address are needed."));
    user_.insert(QStringLiteral("name"), name);
    user_.insert(QStringLiteral("email_account"), email);
    user_.insert(QStringLiteral("mobile"), r.field(QStringLiteral("mobile")));
    user_.insert(QStringLiteral("country_code"), r.field(QStringLiteral("countryCode")));
    // The e-mail address doubles as the user name, so the next login() and resetPassword() expect
    // the new one.
    username_ = email;
    // A blank new password means no change.
    if (!r.field(QStringLiteral("newpass")).isEmpty())
        password_ = r.field(QStringLiteral("newpass"));

    QJsonObject reply;
    QImage photo;
    // Doubles as the test for a new photo: an empty field or data that is no image fails to load.
    // The old photo then stays, and the reply carries no imgUrl while still reporting success.
    if (photo.loadFromData(QByteArray::fromBase64(r.field(QStringLiteral("img")).toLatin1()))) {
        const int turn = intField(r, QStringLiteral("rotation"));
        // Full turns are skipped: 0, 360 and -360 leave a remainder of 0, while 450 leaves 90 and
        // is rotated. Positive angles turn clockwise, and a missing rotation reads as 0.
        if (turn % 360 != 0)
            photo = photo.transformed(QTransform().rotate(turn));
        // The buffer writes into this array, so whatever format came in, the stored bytes are PNG
        // and fit the file name's ending.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        // The counter gives each saved photo a new name: for teacher 7 with the counter reaching
        // 3, teacher_7_3.png. The address changes with it, so a client that caches by address
        // loads the new picture.
        const QString file =
            QStringLiteral("teacher_%1_%2.png").arg(user_.value(QStringLiteral("id")).toInt()).arg(++photoSaves_);
        media_.insert(file, png);
        // Stored as a bare name for teacherUser(), while the reply gets the full address.
        user_.insert(QStringLiteral("image"), file);
        reply.insert(QStringLiteral("imgUrl"), mediaUrl(file));
    }
    return success(reply);
}

// An address that does not match gives result 0 with no reason, unlike the -1 of failure(). A
// match just reports success; password_ is untouched, so the current password keeps working.
QJsonObject DemoData::resetPassword(const HttpRequest& r)
{
    if (r.field(QStringLiteral("email")).trimmed().compare(username_, Qt::CaseInsensitive) != 0)
        return QJsonObject{{QStringLiteral("result"), 0}};
    return success();
}

// Gives an empty list for an unknown class, so callers need no check of their own.
QList<int> DemoData::rosterIds(int classId) const
{
    QList<int> ids;
    if (const QJsonObject* cls = findClass(classId))
        for (const QJsonValue& v : cls->value(QStringLiteral("children")).toArray())
            ids << v[QStringLiteral("childId")].toInt();
    return ids;
}
