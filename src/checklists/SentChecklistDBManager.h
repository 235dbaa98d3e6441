#pragma once

#include "checklists/SentChecklist.h"

#include <QObject>

#include <functional>
#include <optional>

// The sent reports of both checklist modules in table sent_pdf. Writes are issued at once on
// the cache connection (inside the caller's transaction when one is open) and report nothing
// themselves; each read answers its own callback, once: the rows, or none when it failed.
class SentChecklistDBManager {
public:
    // Keeps only the rows of these records (whatever their type, class or checklist; no
    // records deletes every row), then writes each under the class.
    static void saveSummary(const SentChecklists& records, int classId, QObject* context = nullptr);
    static void saveSentInfo(const SentChecklist& record, int classId, QObject* context = nullptr);
    // The records of the checklist, class and type by id ascending.
    static void getSummary(int checklistId, int classId, const QString& type, QObject* context,
                           std::function<void(std::optional<SentChecklists>)> done);
};
