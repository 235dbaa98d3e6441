#pragma once

// The floor of the cache benchmarks: one SQLite file through the C API, with the app's own
// schema statements.

#include "core/database/DBConnection.h"

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QVariantList>

#include <vector>

class RawDb {
public:
    // The file with the app's statements of its schema that name `table` (its table and
    // its indexes).
    RawDb(const QString& path, const QString& table)
    {
        ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
        const QString named = QLatin1Char(' ') + table + QStringLiteral(" (");
        for (const QString& sql : DBConnection::schema())
            if (sql.contains(named))
                ok_ = ok_ && exec(sql.toUtf8().constData());
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    bool ok() const { return ok_; }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // One statement with these values bound, its rows stepped through; false when it failed.
    bool run(const QByteArray& sql, const QVariantList& values, int* rows = nullptr)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            return false;
        const bool done = step(s, values, rows);
        sqlite3_finalize(s);
        return done;
    }

    // A statement prepared once and run many times, as the app's own batches run theirs.
    class Prepared {
    public:
        Prepared(RawDb& db, const QByteArray& sql) { sqlite3_prepare_v2(db.db_, sql.constData(), -1, &s_, nullptr); }
        ~Prepared() { sqlite3_finalize(s_); }
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        bool ok() const { return s_ != nullptr; }
        bool run(const QVariantList& values, int* rows = nullptr)
        {
            if (!s_)
                return false;
            const bool done = step(s_, values, rows);
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
            return done;
        }

    private:
        sqlite3_stmt* s_ = nullptr;
    };

private:
    // Binds the values, steps through the rows (reading each column); true when it finished.
    static bool step(sqlite3_stmt* s, const QVariantList& values, int* rows)
    {
        std::vector<QByteArray> texts;
        texts.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            if (v.isNull())
                sqlite3_bind_null(s, i + 1);
            else if (v.typeId() == QMetaType::QString) {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(s, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            } else
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
        }
        int n = 0;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                sqlite3_column_value(s, c);
            ++n;
        }
        if (rows)
            *rows = n;
        return rc == SQLITE_DONE;
    }

    sqlite3* db_ = nullptr;
    bool ok_ = false;
};
