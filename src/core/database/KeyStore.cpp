#include "core/database/KeyStore.h"

#include "core/database/SecretTransport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMap>
#include <QTimer>

#include <functional>

namespace {

const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceIface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionIface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemIface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kPromptIface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kSessionIface = QStringLiteral("org.freedesktop.Secret.Session");
const QString kAlgorithm = QStringLiteral("dh-ietf1024-sha256-aes128-cbc-pkcs7");
const QString kNoPath = QStringLiteral("/");
// The layout of the entries earlier versions of the app wrote, which the key store still holds.
const QString kSchema = QStringLiteral("org.qt.keychain");
// A session whose shared secret came out short is replaced; more than this many is no chance.
constexpr int kSessionTries = 4;

using StringMap = QMap<QString, QString>;
using PathList = QList<QDBusObjectPath>;

// A secret as the Secret Service sends it: (oayays).
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

}  // namespace

Q_DECLARE_METATYPE(Secret)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const Secret& s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, Secret& s)
{
    a.beginStructure();
    a >> s.session >> s.parameters >> s.value >> s.contentType;
    a.endStructure();
    return a;
}

void registerTypes()
{
    static const bool once = [] {
        qDBusRegisterMetaType<Secret>();
        qDBusRegisterMetaType<StringMap>();
        return true;
    }();
    Q_UNUSED(once);
}

}  // namespace

// One read, write or removal: a chain of asynchronous calls that ends exactly once and then
// deletes itself. Every call has the settings' bounded wait, and a prompt the user answers has
// its own.
class SecretServiceJob : public QObject {
    Q_OBJECT

public:
    using Next = std::function<void(const QDBusMessage& reply)>;
    using Failure = std::function<void(const QString& error)>;

    SecretServiceJob(const SystemKeyStore::Settings& settings, Failure onFailure)
        : settings_(settings), onFailure_(std::move(onFailure)), bus_(QDBusConnection::sessionBus())
    {
        registerTypes();
    }

    ~SecretServiceJob() override { closeSession(); }

    bool connected(QString* why) const
    {
        if (bus_.isConnected())
            return true;
        *why = QStringLiteral("no session bus: ") + bus_.lastError().message();
        return false;
    }

    // The call's reply must have `signature`; anything else fails the job.
    void call(const QString& path, const QString& iface, const QString& method, const QVariantList& args,
              const QString& signature, Next next)
    {
        if (done_)
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(settings_.busName, path, iface, method);
        message.setArguments(args);
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, settings_.callWaitMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, method, signature, next = std::move(next)](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (done_)
                        return;
                    const QDBusMessage reply = w->reply();
                    if (reply.type() == QDBusMessage::ErrorMessage)
                        return fail(method + QStringLiteral(": ") + reply.errorName() + QStringLiteral(" ") +
                                    reply.errorMessage().left(200));
                    if (reply.signature() != signature)
                        return fail(method + QStringLiteral(": an answer of the form ") + reply.signature().left(40) +
                                    QStringLiteral(", not ") + signature);
                    next(reply);
                });
    }

    // A session with the transport agreed, then `next`.
    void openSession(std::function<void()> next, int tries = 0)
    {
        transport_ = SecretTransport::create();
        if (!transport_)
            return failLater(QStringLiteral("the key store's session cannot be encrypted (libgcrypt)"));
        const QVariant input = QVariant::fromValue(QDBusVariant(transport_->publicKey()));
        call(kServicePath, kServiceIface, QStringLiteral("OpenSession"), {kAlgorithm, input}, QStringLiteral("vo"),
             [this, tries, next = std::move(next)](const QDBusMessage& reply) {
                 session_ = reply.arguments().at(1).value<QDBusObjectPath>();
                 const QVariant output = reply.arguments().at(0).value<QDBusVariant>().variant();
                 if (output.metaType() != QMetaType::fromType<QByteArray>())
                     return fail(QStringLiteral("OpenSession: the key store's public value is missing"));
                 if (transport_->agree(output.toByteArray()))
                     return next();
                 closeSession();
                 if (tries + 1 >= kSessionTries)
                     return fail(QStringLiteral("OpenSession: no usable shared key"));
                 openSession(next, tries + 1);
             });
    }

    // The entries with `attributes`, open and locked.
    void search(const QVariant& attributes, std::function<void(const PathList& unlocked, const PathList& locked)> next)
    {
        call(kServicePath, kServiceIface, QStringLiteral("SearchItems"), {attributes}, QStringLiteral("aoao"),
             [next = std::move(next)](const QDBusMessage& reply) {
                 next(qdbus_cast<PathList>(reply.arguments().at(0)), qdbus_cast<PathList>(reply.arguments().at(1)));
             });
    }

    // Unlocks `items` (asking the user when the store wants it), then `next` with those now open.
    void unlock(const PathList& items, std::function<void(const PathList& unlocked)> next)
    {
        call(kServicePath, kServiceIface, QStringLiteral("Unlock"), {QVariant::fromValue(items)}, QStringLiteral("aoo"),
             [this, next = std::move(next)](const QDBusMessage& reply) {
                 const PathList unlocked = qdbus_cast<PathList>(reply.arguments().at(0));
                 const QString prompt = reply.arguments().at(1).value<QDBusObjectPath>().path();
                 if (prompt == kNoPath)
                     return next(unlocked);
                 runPrompt(prompt, [this, next](const QDBusVariant& result) {
                     // The items now open, as "ao"; anything else is no answer.
                     const QVariant v = result.variant();
                     if (v.metaType() == QMetaType::fromType<PathList>())
                         return next(v.value<PathList>());
                     if (v.metaType() == QMetaType::fromType<QDBusArgument>()) {
                         const QDBusArgument arg = v.value<QDBusArgument>();
                         if (arg.currentSignature() == QLatin1String("ao"))
                             return next(qdbus_cast<PathList>(arg));
                     }
                     fail(QStringLiteral("Unlock: the prompt answered in another form"));
                 });
             });
    }

    // Shows the store's prompt and waits, boundedly, for its answer; dismissed fails the job.
    void runPrompt(const QString& prompt, std::function<void(const QDBusVariant& result)> next)
    {
        promptPath_ = prompt;
        promptNext_ = std::move(next);
        if (!bus_.connect(settings_.busName, prompt, kPromptIface, QStringLiteral("Completed"), this,
                          SLOT(promptCompleted(bool, QDBusVariant))))
            return fail(QStringLiteral("Prompt: its answer cannot be awaited"));
        // One prompt at a time, each with its own wait.
        if (!promptWait_) {
            promptWait_ = new QTimer(this);
            promptWait_->setSingleShot(true);
            connect(promptWait_, &QTimer::timeout, this, [this] {
                bus_.asyncCall(
                    QDBusMessage::createMethodCall(settings_.busName, promptPath_, kPromptIface, QStringLiteral("Dismiss")));
                fail(QStringLiteral("Prompt: no answer in time"));
            });
        }
        promptWait_->start(settings_.promptWaitMs);
        call(prompt, kPromptIface, QStringLiteral("Prompt"), {QString()}, QString(), [](const QDBusMessage&) {});
    }

    QDBusObjectPath session() const { return session_; }
    const SecretTransport& transport() const { return *transport_; }

    // Ends the job with `result`, once; later endings do nothing.
    void succeed(const std::function<void()>& result)
    {
        if (done_)
            return;
        done_ = true;
        result();
        deleteLater();
    }

    // From inside the store's call: answered later, as every other answer is.
    void failLater(const QString& error)
    {
        QTimer::singleShot(0, this, [this, error] { fail(error); });
    }

    void fail(const QString& error)
    {
        if (done_)
            return;
        done_ = true;
        onFailure_(error);
        deleteLater();
    }

private slots:
    void promptCompleted(bool dismissed, const QDBusVariant& result)
    {
        bus_.disconnect(settings_.busName, promptPath_, kPromptIface, QStringLiteral("Completed"), this,
                        SLOT(promptCompleted(bool, QDBusVariant)));
        promptPath_.clear();
        if (promptWait_)
            promptWait_->stop();
        if (dismissed)
            return fail(QStringLiteral("the key store's prompt was dismissed"));
        if (!done_ && promptNext_)
            promptNext_(result);
    }

private:
    void closeSession()
    {
        if (session_.path().isEmpty() || session_.path() == kNoPath)
            return;
        bus_.asyncCall(
            QDBusMessage::createMethodCall(settings_.busName, session_.path(), kSessionIface, QStringLiteral("Close")));
        session_ = QDBusObjectPath();
    }

    SystemKeyStore::Settings settings_;
    Failure onFailure_;
    QDBusConnection bus_;
    std::unique_ptr<SecretTransport> transport_;
    QDBusObjectPath session_;
    QString promptPath_;
    std::function<void(const QDBusVariant&)> promptNext_;
    QTimer* promptWait_ = nullptr;
    bool done_ = false;
};

namespace {

QVariant attributesOf(const QString& service, const QString& key, bool forWriting)
{
    StringMap a{{QStringLiteral("server"), service}, {QStringLiteral("user"), key}, {QStringLiteral("xdg:schema"), kSchema}};
    if (forWriting)
        a.insert(QStringLiteral("type"), QStringLiteral("base64"));
    return QVariant::fromValue(a);
}

// The job, or null after `failed` has been told why there is none.
SecretServiceJob* newJob(const SystemKeyStore::Settings& settings, SecretServiceJob::Failure failed)
{
    auto* job = new SecretServiceJob(settings, failed);
    QString why;
    if (job->connected(&why))
        return job;
    delete job;
    // Answered later, as every other answer is, never inside the call.
    QTimer::singleShot(0, [failed = std::move(failed), why] { failed(why); });
    return nullptr;
}

}  // namespace

SystemKeyStore::SystemKeyStore(QString service, Settings settings) : service_(std::move(service)), settings_(std::move(settings))
{
}

void SystemKeyStore::read(const QString& key, ReadFn done)
{
    auto* job = newJob(settings_, [done](const QString& error) { done(Status::Failed, QByteArray(), error); });
    if (!job)
        return;
    const QString service = service_;
    job->openSession([job, service, key, done] {
        job->search(attributesOf(service, key, false), [job, done](const PathList& unlocked, const PathList& locked) {
            const auto fetch = [job, done](const PathList& open) {
                if (open.isEmpty())
                    return job->fail(QStringLiteral("the key store stayed locked"));
                job->call(open.first().path(), kItemIface, QStringLiteral("GetSecret"), {QVariant::fromValue(job->session())},
                          QStringLiteral("(oayays)"), [job, done](const QDBusMessage& r) {
                              const Secret s = qdbus_cast<Secret>(r.arguments().at(0));
                              std::optional<QByteArray> text = job->transport().open(s.parameters, s.value);
                              if (!text)
                                  return job->fail(QStringLiteral("GetSecret: the secret does not decrypt"));
                              const auto decoded = QByteArray::fromBase64Encoding(*text, QByteArray::AbortOnBase64DecodingErrors);
                              text->fill('\0');
                              if (!decoded)
                                  return job->fail(QStringLiteral("GetSecret: the secret is not Base64 text"));
                              job->succeed([done, value = *decoded] { done(Status::Found, value, QString()); });
                          });
            };
            if (!unlocked.isEmpty())
                return fetch(unlocked);
            if (locked.isEmpty())
                return job->succeed([done] { done(Status::NotFound, QByteArray(), QString()); });
            job->unlock(locked, fetch);
        });
    });
}

void SystemKeyStore::write(const QString& key, const QByteArray& value, WriteFn done)
{
    auto* job = newJob(settings_, [done](const QString& error) { done(false, error); });
    if (!job)
        return;
    const QString service = service_;
    job->openSession([job, service, key, value, done] {
        const auto store = [job, service, key, value, done](const QString& collection) {
            job->unlock({QDBusObjectPath(collection)}, [job, service, key, value, done, collection](const PathList& open) {
                if (open.isEmpty())
                    return job->fail(QStringLiteral("the key store stayed locked"));
                QByteArray text = value.toBase64();
                const std::optional<SecretTransport::Sealed> sealed = job->transport().seal(text);
                text.fill('\0');
                if (!sealed)
                    return job->fail(QStringLiteral("CreateItem: the secret cannot be encrypted"));
                const Secret secret{job->session(), sealed->iv, sealed->value, QStringLiteral("text/plain")};
                const QVariantMap properties{
                    {QStringLiteral("org.freedesktop.Secret.Item.Label"), service},
                    {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), attributesOf(service, key, true)}};
                job->call(collection, kCollectionIface, QStringLiteral("CreateItem"),
                          {properties, QVariant::fromValue(secret), true}, QStringLiteral("oo"),
                          [job, done](const QDBusMessage& reply) {
                              const QString prompt = reply.arguments().at(1).value<QDBusObjectPath>().path();
                              if (prompt == kNoPath)
                                  return job->succeed([done] { done(true, QString()); });
                              job->runPrompt(
                                  prompt, [job, done](const QDBusVariant&) { job->succeed([done] { done(true, QString()); }); });
                          });
            });
        };
        job->call(kServicePath, kServiceIface, QStringLiteral("ReadAlias"), {QStringLiteral("default")}, QStringLiteral("o"),
                  [job, store](const QDBusMessage& reply) {
                      const QString collection = reply.arguments().at(0).value<QDBusObjectPath>().path();
                      if (collection != kNoPath)
                          return store(collection);
                      // No default collection yet: the store makes one, asking the user for its password.
                      const QVariantMap properties{
                          {QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Login")}};
                      job->call(kServicePath, kServiceIface, QStringLiteral("CreateCollection"),
                                {properties, QStringLiteral("default")}, QStringLiteral("oo"),
                                [job, store](const QDBusMessage& r) {
                                    const QString made = r.arguments().at(0).value<QDBusObjectPath>().path();
                                    const QString prompt = r.arguments().at(1).value<QDBusObjectPath>().path();
                                    if (made != kNoPath)
                                        return store(made);
                                    job->runPrompt(prompt, [job, store](const QDBusVariant& result) {
                                        const QString path = result.variant().value<QDBusObjectPath>().path();
                                        if (path.isEmpty() || path == kNoPath)
                                            return job->fail(QStringLiteral("CreateCollection: no collection made"));
                                        store(path);
                                    });
                                });
                  });
    });
}

namespace {

// One entry after another; a missing entry counts as deleted.
void deleteItems(SecretServiceJob* job, PathList items, const KeyStore::WriteFn& done)
{
    if (items.isEmpty())
        return job->succeed([done] { done(true, QString()); });
    const QString item = items.takeFirst().path();
    job->call(item, kItemIface, QStringLiteral("Delete"), {}, QStringLiteral("o"), [job, items, done](const QDBusMessage& reply) {
        const QString prompt = reply.arguments().at(0).value<QDBusObjectPath>().path();
        if (prompt == kNoPath)
            return deleteItems(job, items, done);
        job->runPrompt(prompt, [job, items, done](const QDBusVariant&) { deleteItems(job, items, done); });
    });
}

}  // namespace

void SystemKeyStore::remove(const QString& key, WriteFn done)
{
    auto* job = newJob(settings_, [done](const QString& error) { done(false, error); });
    if (!job)
        return;
    job->search(attributesOf(service_, key, false), [job, done](const PathList& unlocked, const PathList& locked) {
        if (locked.isEmpty())
            return deleteItems(job, unlocked, done);
        // All or nothing: an entry left locked would outlive a removal reported done.
        job->unlock(locked, [job, unlocked, locked, done](const PathList& opened) {
            for (const QDBusObjectPath& item : locked)
                if (!opened.contains(item))
                    return job->fail(QStringLiteral("the key store stayed locked"));
            deleteItems(job, unlocked + locked, done);
        });
    });
}

#include "KeyStore.moc"
