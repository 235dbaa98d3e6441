#pragma once

#include <QString>

// What synchronous work with a reason worth showing came to: done, or failed with the reason.
struct LoadResult {
    bool ok = false;
    QString reason;  // why it failed; empty when ok

    explicit operator bool() const { return ok; }

    static LoadResult done() { return {true, QString()}; }
    static LoadResult failed(const QString& why) { return {false, why}; }
};
