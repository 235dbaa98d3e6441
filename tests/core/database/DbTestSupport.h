#pragma once

#include "core/database/KeyStore.h"
#include "core/database/SqlConnection.h"
#include "framework/EventDispatcher.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QHash>
#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Runs one statement and waits (event loop) for its outcome.
struct SqlOutcome {
    bool ok = false;
    SqlResult result;
    SqlError error;
};

inline SqlOutcome runSql(SqlConnection& c, const QString& sql, const QVariantMap& params = {})
{
    SqlOutcome out;
    bool done = false;
    QObject ctx;
    c.execute(
        SqlStatement(sql, params), &ctx,
        [&](const SqlResult& r) {
            out.ok = true;
            out.result = r;
            done = true;
        },
        [&](const SqlError& e) {
            out.error = e;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        out.error.text = QStringLiteral("no result in time");
    return out;
}

// Waits until every statement issued so far on `c` has run and reported.
inline void drain(SqlConnection& c) { runSql(c, QStringLiteral("SELECT 1")); }

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Damages the database file at `path` as a crash or a failing disk might: "1000" and "half"
// truncate it, "random" writes random bytes over it, "text" puts text in its place and
// "folder" a folder holding notes.txt. Gives what the file then holds (empty for a folder),
// or nothing when the damage could not be done.
inline std::optional<QByteArray> damageFile(const QString& path, const QString& damage)
{
    QByteArray bytes = fileBytes(path);
    if (damage == QLatin1String("1000"))
        bytes.truncate(1000);
    else if (damage == QLatin1String("half"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("random"))
        for (char& b : bytes)
            b = char(QRandomGenerator::global()->generate());
    else if (damage == QLatin1String("text"))
        bytes = QByteArray("teacher notes, not a database ").repeated(100);
    if (!QFile::remove(path))
        return std::nullopt;
    if (damage == QLatin1String("folder")) {
        QFile inside(QDir(path).filePath(QStringLiteral("notes.txt")));
        if (!QDir().mkpath(path) || !inside.open(QIODevice::WriteOnly) || inside.write("kept") != 4)
            return std::nullopt;
        return QByteArray();
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return std::nullopt;
    return bytes;
}

// The permission bits of a file or folder (as in 0600), or -1 when it cannot be read.
inline int unixMode(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
#else
    Q_UNUSED(path);
    return -1;
#endif
}

// Listens on `d` for an event of class E and one of `types`, runs `call`, and waits for the
// first such event; gives its type and data, or nothing when none came.
template <class E, class Fn>
std::optional<std::pair<QString, QVariant>> callAndWait(EventDispatcher& d, const QStringList& types, Fn call, int ms = 10000)
{
    std::optional<std::pair<QString, QVariant>> got;
    QObject ctx;
    for (const QString& t : types)
        d.listen<E>(t, &ctx, [&got](const E& e) {
            if (!got)
                got = std::make_pair(e.type(), e.data);
        });
    call();
    (void)QTest::qWaitFor([&] { return got.has_value(); }, ms);
    return got;
}

// A key store in memory; answers later, like the real one. `failing` answers every call with
// an error, as a device without a reachable store does; `failingWrites` refuses only writes
// (a store that can be read but not written, a locked keyring). With `holdReads` a read is
// answered only at releaseReads(), as a store that takes its time.
class MemoryKeyStore : public KeyStore {
public:
    void read(const QString& key, ReadFn done) override
    {
        ++reads;
        if (holdReads) {
            held.append({key, std::move(done)});
            return;
        }
        answer(key, std::move(done));
    }
    void releaseReads()
    {
        holdReads = false;
        for (auto& [key, done] : std::exchange(held, {}))
            answer(key, std::move(done));
    }
    void write(const QString& key, const QByteArray& value, WriteFn done) override
    {
        ++writes;
        const bool ok = !failing && !failingWrites;
        if (ok)
            values.insert(key, value);
        QTimer::singleShot(0, [=] { done(ok, ok ? QString() : QStringLiteral("no key store")); });
    }

    void remove(const QString& key, WriteFn done) override
    {
        const bool ok = !failing && !failingWrites;
        if (ok)
            values.remove(key);
        QTimer::singleShot(0, [=] { done(ok, ok ? QString() : QStringLiteral("no key store")); });
    }

    QHash<QString, QByteArray> values;
    bool failing = false;
    bool failingWrites = false;
    bool holdReads = false;
    int reads = 0;
    int writes = 0;

private:
    void answer(const QString& key, ReadFn done)
    {
        const bool fail = failing;
        const auto value = values.value(key);
        const bool found = values.contains(key);
        QTimer::singleShot(0, [=] {
            if (fail)
                done(Status::Failed, {}, QStringLiteral("no key store"));
            else
                done(found ? Status::Found : Status::NotFound, value, {});
        });
    }

    QList<std::pair<QString, ReadFn>> held;
};
