/*
 * Tests SystemKeyStore and SecretTransport at three levels. The key agreement and sealing tests
 * run in memory between two transports, and the entry layout test compares what the store writes
 * with what raw D-Bus calls see in the real service. The remaining tests point the store at
 * FakeService, which owns a bus name and a connection of its own and, depending on its Mode,
 * withholds or distorts its answers. The fake lives in the test's thread and answers from its
 * event loop, so requests to it have to be awaited with the loop running, as readKey and change
 * do.
 */
#include "core/database/KeyStore.h"
#include "core/database/SecretTransport.h"
#include "support/SuiteMain.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <optional>

namespace {

using StringMap = QMap<QString, QString>;

// Name, path and interface of the service as the freedesktop standard defines them. callService
// uses kBus for the real service; FakeService shares the path but registers under a name of its
// own.
const QString kBus = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kService = QStringLiteral("org.freedesktop.Secret.Service");

// What a callback reported, for reads and for changes alike: a read fills status and value, a
// write or removal fills ok, and both fill error. count goes up with each callback, so a request
// answered twice shows as 2.
struct Answer {
    int count = 0;
    // Starts as Failed, so a read that was never answered cannot pass for Found or NotFound;
    // count, still 0, tells it from a reported failure.
    KeyStore::Status status = KeyStore::Status::Failed;
    bool ok = false;
    QByteArray value;
    QString error;
};

// Waits for the first answer, then a little more, so that a second answer would be seen.
bool waitOnce(const Answer& a, int ms = 15000)
{
    // qWaitFor runs the event loop while it polls. With no answer within ms the result is false at
    // once, without the extra 50 ms.
    if (!QTest::qWaitFor([&] { return a.count > 0; }, ms))
        return false;
    QTest::qWait(50);
    return a.count == 1;
}

// Turns the asynchronous read into a plain return value: the callback fills the local answer while
// waitOnce runs the loop.
Answer readKey(KeyStore& store, const QString& key)
{
    Answer a;
    store.read(key, [&a](KeyStore::Status s, const QByteArray& v, const QString& e) {
        ++a.count;
        a.status = s;
        a.value = v;
        a.error = e;
    });
    // The result is not needed here, because count is part of the returned answer and the tests
    // compare it themselves.
    [[maybe_unused]] const bool once = waitOnce(a);
    return a;
}

// The same for write and remove. The caller passes a function that gets the completion callback
// and hands it to the store, so one helper serves both operations: start receives d and calls, for
// example, store.remove(name, d).
Answer change(const std::function<void(KeyStore::WriteFn)>& start)
{
    Answer a;
    start([&a](bool ok, const QString& e) {
        ++a.count;
        a.ok = ok;
        a.error = e;
    });
    [[maybe_unused]] const bool once = waitOnce(a);
    return a;
}

// Blocks for up to 10 seconds without running the test's event loop. It is addressed to kBus, the
// real service; FakeService could not answer such a call, as its slots need that loop.
QDBusMessage callService(const QString& path, const QString& iface, const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kBus, path, iface, method);
    m.setArguments(args);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, 10000);
}

// Reads a property through the standard Properties interface, where Get takes the interface and
// the property name as two strings.
QVariant dbusProperty(const QString& path, const QString& iface, const QString& name)
{
    const QDBusMessage r =
        callService(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {iface, name});
    // Get wraps its result in a D-Bus variant, so there is one layer to take off. value(0) gives
    // an invalid QVariant for a reply without arguments, where at(0) would be out of range.
    return r.arguments().value(0).value<QDBusVariant>().variant();
}

// SearchItems answers with two lists, open entries first and locked ones second. Just the first is
// read here, so a locked entry would not be counted.
QList<QDBusObjectPath> search(const StringMap& attributes)
{
    const QDBusMessage r = callService(kServicePath, kService, QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)});
    return qdbus_cast<QList<QDBusObjectPath>>(r.arguments().value(0));
}

// The map arrives still marshalled inside the variant, as a QDBusArgument, and qdbus_cast unpacks
// it into a StringMap.
StringMap itemAttributes(const QString& item)
{
    const QVariant v = dbusProperty(item, QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Attributes"));
    return qdbus_cast<StringMap>(v.value<QDBusArgument>());
}

// An entry of the fake service. It counts its deletions, so a test can tell a removal that was
// carried out from one that was merely reported.
class FakeItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Item")

public:
    int deleted = 0;
    bool asks = false;  // each deletion shows a prompt

public slots:
    // The returned path tells the caller whether a prompt has to be confirmed: "/" means none is
    // needed, "/prompt/1" names the prompt object. The deletion is counted in either case, before
    // any prompt is answered.
    QDBusObjectPath Delete()
    {
        ++deleted;
        return QDBusObjectPath(asks ? "/prompt/1" : "/");
    }
};

// The prompt object of the fake service. It decides nothing itself: Prompt() passes the request on
// through prompted, and the handler in FakeService chooses the answer by mode.
class FakePrompt : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")

public:
    int dismissed = 0;

public slots:
    // prompted stays inside the process, since the object is exported with its slots alone. The
    // Completed signal seen on the bus is built and sent by FakeService.
    void Prompt(const QString&) { emit prompted(); }
    void Dismiss() { ++dismissed; }

signals:
    void prompted();
};

// A stand-in Secret Service on a connection of its own, for what the real one never does: it
// answers nothing, or answers in another form; or it has an open entry and a locked one whose
// unlock prompt is dismissed, answered with nothing open, in another form, or never.
class FakeService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

public:
    // Silent and WrongShape act on the first call a request makes. The Locked modes let
    // SearchItems and Unlock succeed and differ in how the prompt ends. SlowDeletePrompts has no
    // locked entry and shows a prompt for each deletion instead.
    enum class Mode {
        Silent,
        WrongShape,
        LockedThenDismissed,
        LockedThenNoAnswer,
        LockedThenNoneOpen,
        LockedThenOpened,
        LockedThenOtherForm,
        SlowDeletePrompts
    };

    // The random part keeps the name unique on a shared bus. The "s" before it matters because a
    // part of a bus name may not begin with a digit, which a UUID in hexadecimal can do. The
    // connection is opened under the same string, apart from sessionBus(), so store and fake talk
    // over the bus like two programs.
    explicit FakeService(Mode mode)
        : mode_(mode), name_(QStringLiteral("org.lintra.test.secrets.s") + QUuid::createUuid().toString(QUuid::Id128)),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_))
    {
        items_[0].asks = items_[1].asks = mode == Mode::SlowDeletePrompts;
        // The name is taken last, so whoever finds it on the bus finds the objects already there.
        // The first failed step stops the chain and leaves registered_ false, which the tests
        // check before they use the fake.
        registered_ = bus_.registerObject(kServicePath, this, QDBusConnection::ExportAllSlots) &&
                      bus_.registerObject(QStringLiteral("/prompt/1"), &prompt_, QDBusConnection::ExportAllSlots) &&
                      bus_.registerObject(QStringLiteral("/item/1"), &items_[0], QDBusConnection::ExportAllSlots) &&
                      bus_.registerObject(QStringLiteral("/item/2"), &items_[1], QDBusConnection::ExportAllSlots) &&
                      bus_.registerService(name_);
        // Runs when the store calls Prompt() and answers with Completed, whose arguments are a
        // dismissed flag and a variant holding the result. For an unlock that result is the list
        // of entries opened.
        connect(&prompt_, &FakePrompt::prompted, this, [this] {
            QDBusMessage s = QDBusMessage::createSignal(
                QStringLiteral("/prompt/1"), QStringLiteral("org.freedesktop.Secret.Prompt"), QStringLiteral("Completed"));
            // /item/1 is the entry SearchItems reports as locked, so naming it here means the
            // unlock has worked.
            const QList<QDBusObjectPath> none, opened{QDBusObjectPath("/item/1")};
            switch (mode_) {
            case Mode::LockedThenDismissed:
                s << true << QVariant::fromValue(QDBusVariant(QVariant::fromValue(none)));
                break;
            // Differs from a dismissed prompt in the flag alone: the prompt was completed, yet the
            // list of opened entries is empty.
            case Mode::LockedThenNoneOpen:
                s << false << QVariant::fromValue(QDBusVariant(QVariant::fromValue(none)));
                break;
            // The path comes as a plain string where a list of object paths belongs, so the store
            // has to check the type inside the variant and not just the flag.
            case Mode::LockedThenOtherForm:
                s << false << QVariant::fromValue(QDBusVariant(QStringLiteral("/item/1")));
                break;
            case Mode::LockedThenOpened:
                s << false << QVariant::fromValue(QDBusVariant(QVariant::fromValue(opened)));
                break;
            case Mode::SlowDeletePrompts:
                // Each answered within the wait, the two together not.
                s << false << QVariant::fromValue(QDBusVariant(QString()));
                // 250 ms is within the 400 ms set as promptWaitMs in fakeSettings, while two
                // prompts in a row take 500 ms. A store that used one wait for the whole removal
                // would fail here. With this as context, the timer does nothing once the fake is
                // gone.
                QTimer::singleShot(250, this, [this, s] { bus_.send(s); });
                return;
            default:
                return;  // never answered
            }
            bus_.send(s);
        });
    }
    // Qt keeps a named connection until it is disconnected by name, even when the QDBusConnection
    // object is destroyed, so both the bus name and the connection are given up here.
    ~FakeService() override
    {
        bus_.unregisterService(name_);
        QDBusConnection::disconnectFromBus(name_);
    }

    bool registered() const { return registered_; }
    QString name() const { return name_; }
    int dismissed() const { return prompt_.dismissed; }
    int deleted() const { return items_[0].deleted + items_[1].deleted; }

public slots:
    // The empty list makes answer() send a NotSupported error in the modes that get past Silent
    // and WrongShape. Removal does not depend on a session there, as the removal test shows.
    void OpenSession(const QString&, const QDBusVariant&, const QDBusMessage& message) { answer(message, {}); }
    void SearchItems(const QMap<QString, QString>&, const QDBusMessage& message)
    {
        // Both entries are open and none is locked, so the removal goes to the deletions without
        // an unlock prompt in between.
        if (mode_ == Mode::SlowDeletePrompts)
            return answer(message,
                          {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/item/1"), QDBusObjectPath("/item/2")}),
                           QVariant::fromValue(QList<QDBusObjectPath>())});
        // One open entry, /item/2, and one locked, /item/1. With both present a test can see that
        // a failed unlock spares the open one too.
        answer(message, {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/item/2")}),
                         QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/item/1")})});
    }
    // Nothing is opened right away. The empty list together with a prompt path tells the caller
    // that the prompt has to be run first.
    void Unlock(const QList<QDBusObjectPath>&, const QDBusMessage& message)
    {
        answer(message, {QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QDBusObjectPath("/prompt/1"))});
    }
    void ReadAlias(const QString&, const QDBusMessage& message) { answer(message, {}); }

private:
    // The way out for each D-Bus slot of the service, so Silent and WrongShape apply to all of
    // them. In the other modes an empty args stands for a call that the test does not support.
    void answer(const QDBusMessage& message, const QVariantList& args)
    {
        // Without this Qt would send a reply of its own when the slot returns, and Silent would
        // not be silent. From here on the reply, if there is one, goes out through bus_.
        message.setDelayedReply(true);
        switch (mode_) {
        case Mode::Silent:
            return;  // never answered
        case Mode::WrongShape:
            bus_.send(message.createReply(QStringLiteral("no such thing here")));
            return;
        default:
            if (args.isEmpty())
                bus_.send(message.createErrorReply(QDBusError::NotSupported, QStringLiteral("not in this test")));
            else
                bus_.send(message.createReply(args));
        }
    }

    Mode mode_;
    // Has to stay declared before bus_: members are initialised in this order, and bus_ is opened
    // with name_.
    QString name_;
    QDBusConnection bus_;
    FakePrompt prompt_;
    FakeItem items_[2];
    bool registered_ = false;
};

}  // namespace

class TestSecretService : public QObject {
    Q_OBJECT

private slots:
    // QtDBus can marshal a QMap of strings to strings only after its type is registered, and
    // search() as well as the attributes of CreateItem pass one.
    void initTestCase() { qDBusRegisterMetaType<StringMap>(); }

    // RFC 5869, test case 3 (SHA-256, no salt, no info): the first 32 bytes of its OKM.
    void hkdfMatchesTheStandardsVector()
    {
        QCOMPARE(SecretTransport::hkdfSha256(QByteArray(22, '\x0b'), 32).toHex(),
                 QByteArray("8d1c9ddb00041a44e04a0325c612a203b8a11f5c5ee1879ec3454e5f3c738d2d"));
        // A shorter key is the beginning of the longer one. 32 bytes are one SHA-256 block and the
        // most this function gives; asked for 33 it returns nothing instead of a shortened key.
        QCOMPARE(SecretTransport::hkdfSha256(QByteArray(22, '\x0b'), 16).toHex(), QByteArray("8d1c9ddb00041a44e04a0325c612a203"));
        QVERIFY(SecretTransport::hkdfSha256(QByteArray(22, '\x0b'), 33).isEmpty());
    }

    void twoSidesAgreeAndSealOpens_data()
    {
        QTest::addColumn<int>("length");
        // Lengths on both sides of the 16-byte block: empty, one short of a block, a full block,
        // one over, and 44 for several blocks.
        for (int n : {0, 1, 15, 16, 17, 44})
            QTest::addRow("%d bytes", n) << n;
    }
    void twoSidesAgreeAndSealOpens()
    {
        QFETCH(int, length);
        // Declared outside the loop because the pair that agreed is used below. Were all eight
        // tries refused, seal() would give nothing and the test would fail there.
        std::unique_ptr<SecretTransport> a, b;
        // A short shared secret is refused on both sides alike; new pairs are made, as the app does.
        for (int tries = 0; tries < 8; ++tries) {
            a = SecretTransport::create();
            b = SecretTransport::create();
            QVERIFY(a && b);
            QCOMPARE(a->publicKey().size(), 128);
            QCOMPARE(b->publicKey().size(), 128);
            const bool ab = a->agree(b->publicKey());
            QCOMPARE(b->agree(a->publicKey()), ab);
            if (ab)
                break;
        }
        QByteArray plain(length, '\0');
        for (int i = 0; i < length; ++i)
            plain[i] = char('A' + i % 26);
        const auto sealed = a->seal(plain);
        QVERIFY(sealed);
        QCOMPARE(sealed->iv.size(), 16);
        // Padding is added even to a full block: 0 and 15 bytes give 16, 16 and 17 give 32, and 44
        // gives 48.
        QCOMPARE(sealed->value.size(), (length / 16 + 1) * 16);
        // Not in clear. A text shorter than 8 bytes can stand in 16 random bytes by chance (a
        // single byte 1 time in 16), so only longer ones are looked for.
        QVERIFY(length < 8 || !sealed->value.contains(plain.left(16)));
        QCOMPARE(b->open(sealed->iv, sealed->value), std::optional<QByteArray>(plain));
        // Anything else does not open: another IV shifts the padding check or the text.
        QByteArray badValue = sealed->value;
        // Three malformed inputs: a value that is no whole number of blocks, an IV of 15 bytes,
        // and an empty value, which even an empty text does not produce.
        badValue.chop(1);
        QVERIFY(!b->open(sealed->iv, badValue));
        QVERIFY(!b->open(sealed->iv.left(15), sealed->value));
        QVERIFY(!b->open(sealed->iv, QByteArray()));
        // A third side, another key: the padding check refuses it nearly always.
        auto c = SecretTransport::create();
        QVERIFY(c);
        if (c->agree(a->publicKey())) {
            const auto wrong = c->open(sealed->iv, sealed->value);
            QVERIFY(!wrong || *wrong != plain);
        }
    }

    void peerValuesOutsideTheGroupAreRefused_data()
    {
        QTest::addColumn<QByteArray>("peer");
        const QByteArray p = SecretTransport::prime();
        QByteArray pMinus1 = p;
        // p is an odd prime, so its last byte is not zero and lowering that byte alone gives p - 1
        // without a borrow.
        pMinus1[pMinus1.size() - 1] = char(pMinus1.back() - 1);
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("0") << QByteArray(1, '\0');
        QTest::addRow("1") << QByteArray(1, '\x01');
        QTest::addRow("p - 1") << pMinus1;
        QTest::addRow("p") << p;
        // 129 bytes, one more than a public value has, so the length is tested along with the size
        // of the number.
        QTest::addRow("above p") << QByteArray(129, '\xff');
    }
    void peerValuesOutsideTheGroupAreRefused()
    {
        QFETCH(QByteArray, peer);
        auto t = SecretTransport::create();
        QVERIFY(t);
        QVERIFY(!t->agree(peer));
        // A refused peer leaves the transport without a key, and sealing then gives nothing.
        QVERIFY(!t->seal("x"));
    }

    // The real store: the entry has the layout earlier versions wrote, and one written in that
    // layout (Base64 text, handed over plainly as a test may) is read.
    void entriesKeepTheEarlierLayout()
    {
        requireRealStore();
        // A fresh service name for each run keeps the searches below free of entries from earlier
        // runs or from the user's own store.
        const QString service = QStringLiteral("LintraTeacherTest-") + QUuid::createUuid().toString(QUuid::Id128);
        SystemKeyStore store(service);
        const QByteArray key = QByteArray::fromHex("00ff10203040506070808090a0b0c0d0e0f00112233445566778899aabbccddee");
        QVERIFY(change([&](KeyStore::WriteFn d) { store.write(QStringLiteral("credentialKey"), key, d); }).ok);
        const auto items = search({{QStringLiteral("server"), service}});
        QCOMPARE(items.size(), 1);
        const StringMap expected{{QStringLiteral("server"), service},
                                 {QStringLiteral("user"), QStringLiteral("credentialKey")},
                                 {QStringLiteral("type"), QStringLiteral("base64")},
                                 {QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")}};
        // The whole map is compared, so an attribute added to an entry fails the test just as a
        // missing or changed one does.
        QCOMPARE(itemAttributes(items.first().path()), expected);
        QCOMPARE(
            dbusProperty(items.first().path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("Label")).toString(),
            service);
        // Written again: replaced, not added.
        QVERIFY(change([&](KeyStore::WriteFn d) { store.write(QStringLiteral("credentialKey"), key, d); }).ok);
        QCOMPARE(search({{QStringLiteral("server"), service}}).size(), 1);

        // An entry as an earlier version left it, under another key name.
        const QDBusMessage opened = callService(kServicePath, kService, QStringLiteral("OpenSession"),
                                                {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        // Checked before the arguments are read: an error reply has no second argument, and at(1)
        // would be out of range.
        QCOMPARE(opened.type(), QDBusMessage::ReplyMessage);
        const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();
        // The secret structure of the standard, in its fixed order: session path, parameters,
        // value, content type. The parameters are empty because a plain session encrypts nothing.
        QDBusArgument secret;
        secret.beginStructure();
        secret << session << QByteArray() << key.toBase64() << QStringLiteral("text/plain");
        secret.endStructure();
        // Just the user attribute differs, so this entry shares the server name with the first
        // one, and the last search covers both.
        StringMap attributes = expected;
        attributes.insert(QStringLiteral("user"), QStringLiteral("olderKey"));
        const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Item.Label"), service},
                                     {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(attributes)}};
        // The final argument, true, asks the service to replace an entry with the same attributes.
        const QDBusMessage made = callService(QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                              QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("CreateItem"),
                                              {properties, QVariant::fromValue(secret), true});
        QCOMPARE(made.type(), QDBusMessage::ReplyMessage);
        Answer older = readKey(store, QStringLiteral("olderKey"));
        QCOMPARE(older.count, 1);
        QCOMPARE(older.status, KeyStore::Status::Found);
        QCOMPARE(older.value, key);

        // Removed: both gone, and removing again still counts as removed.
        for (const QString& name : {QStringLiteral("credentialKey"), QStringLiteral("olderKey")}) {
            QVERIFY(change([&](KeyStore::WriteFn d) { store.remove(name, d); }).ok);
            QCOMPARE(readKey(store, name).status, KeyStore::Status::NotFound);
        }
        QVERIFY(search({{QStringLiteral("server"), service}}).isEmpty());
        QVERIFY(change([&](KeyStore::WriteFn d) { store.remove(QStringLiteral("credentialKey"), d); }).ok);
    }

    // A store that never answers or answers in another form: each request ends once, as
    // Failed, within its bounded wait.
    void requestsThatGetNoUsableAnswerEndOnceAsFailed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        // The reasons are compared as beginnings of the error text, after the name of the call
        // that failed. "s" is the D-Bus signature of a string, which is what WrongShape sends.
        QTest::addRow("no answer") << int(FakeService::Mode::Silent) << QStringLiteral(": org.freedesktop.DBus.Error.NoReply");
        QTest::addRow("wrong form") << int(FakeService::Mode::WrongShape) << QStringLiteral(": an answer of the form s, not ");
    }
    void requestsThatGetNoUsableAnswerEndOnceAsFailed()
    {
        QFETCH(int, mode);
        QFETCH(QString, reason);
        requireBus();
        FakeService fake{FakeService::Mode(mode)};
        QVERIFY(fake.registered());
        SystemKeyStore store(QStringLiteral("LintraTeacherFake"), fakeSettings(fake));
        QElapsedTimer clock;
        clock.start();
        const Answer removed = change([&](KeyStore::WriteFn d) { store.remove(QStringLiteral("k"), d); });
        QCOMPARE(removed.count, 1);
        QVERIFY(!removed.ok);
        // A removal begins with SearchItems, whereas read and write begin with OpenSession; the
        // error names the call at which the request ended.
        QVERIFY2(removed.error.startsWith(QStringLiteral("SearchItems") + reason), qPrintable(removed.error));
        const Answer read = readKey(store, QStringLiteral("k"));
        QCOMPARE(read.count, 1);
        QCOMPARE(read.status, KeyStore::Status::Failed);
        QVERIFY2(read.error.startsWith(QStringLiteral("OpenSession") + reason), qPrintable(read.error));
        const Answer written = change([&](KeyStore::WriteFn d) { store.write(QStringLiteral("k"), "v", d); });
        QCOMPARE(written.count, 1);
        QVERIFY(!written.ok);
        QVERIFY2(written.error.startsWith(QStringLiteral("OpenSession") + reason), qPrintable(written.error));
        // With one wait of 400 ms for each of the three requests, Silent takes between one and two
        // seconds. The limit leaves room for a slow machine but catches a wait left at a much
        // longer setting.
        QVERIFY(clock.elapsed() < 10000);
    }

    // Removing an open entry and a locked one: the store's unlock prompt decides. Only when it
    // opens the locked entry are both deleted; otherwise the removal fails and deletes nothing.
    // Prompts one after another each have the whole wait.
    void removalWaitsForTheUnlockPrompt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("deleted");
        QTest::addRow("opened") << int(FakeService::Mode::LockedThenOpened) << QString() << 2;
        QTest::addRow("dismissed") << int(FakeService::Mode::LockedThenDismissed)
                                   << QStringLiteral("the key store's prompt was dismissed") << 0;
        QTest::addRow("none opened") << int(FakeService::Mode::LockedThenNoneOpen)
                                     << QStringLiteral("the key store stayed locked") << 0;
        QTest::addRow("other form") << int(FakeService::Mode::LockedThenOtherForm)
                                    << QStringLiteral("Unlock: the prompt answered in another form") << 0;
        QTest::addRow("unanswered") << int(FakeService::Mode::LockedThenNoAnswer) << QStringLiteral("Prompt: no answer in time")
                                    << 0;
        QTest::addRow("a prompt per deletion") << int(FakeService::Mode::SlowDeletePrompts) << QString() << 2;
    }
    void removalWaitsForTheUnlockPrompt()
    {
        QFETCH(int, mode);
        QFETCH(QString, reason);
        QFETCH(int, deleted);
        requireBus();
        FakeService fake{FakeService::Mode(mode)};
        QVERIFY(fake.registered());
        SystemKeyStore store(QStringLiteral("LintraTeacherFake"), fakeSettings(fake));
        const Answer removed = change([&](KeyStore::WriteFn d) { store.remove(QStringLiteral("k"), d); });
        QCOMPARE(removed.count, 1);
        // An empty reason stands for success, so the same column gives both the expected flag and
        // the expected text.
        QCOMPARE(removed.ok, reason.isEmpty());
        QCOMPARE(removed.error, reason);
        QCOMPARE(fake.deleted(), deleted);
        // Once its wait is over the store dismisses the prompt it leaves behind. That call reaches
        // the fake through the event loop and may come after the removal's report, hence the
        // retry.
        if (FakeService::Mode(mode) == FakeService::Mode::LockedThenNoAnswer)
            QTRY_COMPARE(fake.dismissed(), 1);
    }

private:
    // Directs a store at the fake's own bus name, so these tests leave a real key store on the
    // same bus alone.
    static SystemKeyStore::Settings fakeSettings(const FakeService& fake)
    {
        SystemKeyStore::Settings settings;
        settings.busName = fake.name();
        // Short, so that unanswered requests end quickly. promptWaitMs has to stay between 250 and
        // 500 for the mode with slow prompts to mean anything.
        settings.callWaitMs = 400;
        settings.promptWaitMs = 400;
        return settings;
    }
    void requireBus()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run through scripts/test, which starts one with a key store");
    }
    void requireRealStore()
    {
        requireBus();
        // Asks whether the name has an owner at this moment; a service that the bus could merely
        // start on demand does not count.
        if (!QDBusConnection::sessionBus().interface()->isServiceRegistered(kBus))
            QSKIP("no Secret Service on this bus");
    }
};

LINTRA_TEST_MAIN(TestSecretService)
#include "TestSecretService.moc"
