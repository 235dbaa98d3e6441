#pragma once

// The care modules' test wiring (routine care, infant care): the module entered as the app
// enters it, a teacher, a selected class with a roster of four children, the choice of
// children, and a request raised with its one ending awaited.

#include "core/config/AppConfig.h"
#include "core/database/DbTestSupport.h"
#include "modules/RecordTable.h"
#include "support/modules/ModuleWiring.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QJsonArray>
#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(TestResponse)

namespace moduletest {

// The ids of a held list, in its order (none when it is not held).
template <class Rec>
QList<int> idsOf(const std::optional<QList<Rec>>& list)
{
    QList<int> out;
    if (list)
        for (const Rec& r : *list)
            out << r.id;
    return out;
}
// The ids of a care table's rows, lowest first.
inline QList<int> storedIds(const QString& table)
{
    QList<int> out;
    for (const QVariantMap& r : classtest::rows(QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(table)))
        out << r.value("id").toInt();
    return out;
}
// A record unread by the class, as the inbox load writes it.
inline void unreadRow(const QString& src, int id, int classId, const QString& lastUpdated)
{
    runSql(DBConnection::conn(), QStringLiteral("INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) "
                                                "VALUES ('%1', %2, %3, '%4', 1)")
                                     .arg(src)
                                     .arg(id)
                                     .arg(classId)
                                     .arg(lastUpdated));
}

// The failure table every care request shares, one block of rows per action, columns action,
// reply, reachable, trigger (the statement a trigger makes fail) and text (the message, a
// sysMsg key when it starts with "Text"). Each request fails on a refusal (with its reason, or
// Text11), a dropped connection (Text11, or Text1 when unreachable), silence and a reply that
// is not JSON; a list request and the save also on `key` of the wrong shape and on a failed
// insert of a good reply (`goodList`, `goodSave`); the delete on a failed delete.
struct CareActions {
    QStringList reads;  // the day, the notes, the class notes
    QString save;
    QString remove;
    QString listKey;
    QString saveKey;
    QStringList failed;  // each action's failure type, in the same order
    QStringList all() const { return reads + QStringList{save, remove}; }
};
inline void careFailureRows(const CareActions& a, const TestResponse& goodList, const TestResponse& goodSave)
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<TestResponse>("reply");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("text");
    for (const QString& action : a.all()) {
        const QByteArray n = action.toUtf8();
        QTest::newRow(n + " refused") << action << TestResponse::failure("Closed") << true << ""
                                      << "Closed";
        QTest::newRow(n + " refused without reason")
            << action << TestResponse::failure("") << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow(n + " transport") << action << TestResponse::dropConnection() << true << ""
                                        << msgkey::sys::Text11.toString();
        QTest::newRow(n + " unreachable") << action << TestResponse::dropConnection() << false << ""
                                          << msgkey::sys::Text1.toString();
        QTest::newRow(n + " silent") << action << TestResponse::silence() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow(n + " not JSON") << action << TestResponse::notJson() << true << "" << msgkey::sys::Text11.toString();
        if (action != a.remove) {
            const bool save = action == a.save;
            QTest::newRow(n + " wrong shape") << action << TestResponse::ok({{save ? a.saveKey : a.listKey, "x"}}) << true << ""
                                              << msgkey::sys::Text11.toString();
            QTest::newRow(n + " write fails")
                << action << (save ? goodSave : goodList) << true << "INSERT" << msgkey::sys::Text11.toString();
        } else {
            QTest::newRow(n + " write fails")
                << action << TestResponse::ok() << true << "DELETE" << msgkey::sys::Text11.toString();
        }
    }
}
// While it lives, the statement `trigger` ("INSERT", "DELETE"; none when empty) fails on `table`.
struct FailingWrites {
    FailingWrites(const QString& table, const QString& trigger)
    {
        if (!trigger.isEmpty())
            runSql(DBConnection::conn(), QStringLiteral("CREATE TRIGGER no_writes BEFORE %1 ON %2 BEGIN SELECT "
                                                        "RAISE(ABORT, 'full'); END")
                                             .arg(trigger, table));
    }
    ~FailingWrites() { runSql(DBConnection::conn(), QStringLiteral("DROP TRIGGER IF EXISTS no_writes")); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

// One row of careFailureRows on a care module's wiring (loadDay, loadNotes, loadClassNotes,
// submit, remove): with `held` in the model's day (`day`), notes and marks, and its row in
// `table` (made by `insertRow`), the request ends once, with its failure type and the row's
// text (the class notes end without one); nothing held or stored changes, and a save is
// never sent twice.
template <class Wiring, class Rec>
void careFailureEndsOnce(Wiring& w, const CareActions& a, const Rec& held, std::optional<QList<Rec>>& day, int childId,
                         const QString& table, const QString& insertRow)
{
    QFETCH(QString, action);
    QFETCH(TestResponse, reply);
    QFETCH(bool, reachable);
    QFETCH(QString, trigger);
    QFETCH(QString, text);
    if (text.startsWith("Text"))
        text = AppConfig::sysMsg().text(text);
    IdleLimitForTest idle(300);
    w.choose({childId});
    day = QList<Rec>{held};
    w.model().notes = QList<Rec>{held};
    w.model().unreadNotes = QList<Rec>{held};
    runSql(DBConnection::conn(), insertRow);
    const FailingWrites failing(table, trigger);
    w.monitor.setAvailable(reachable);
    w.server.on(action, reply);
    QString message;
    const qsizetype at = a.all().indexOf(action);
    QVERIFY(at >= 0);
    const QString ending = at == 0   ? w.loadDay(&message)
                           : at == 1 ? w.loadNotes(&message)
                           : at == 2 ? w.loadClassNotes()
                           : at == 3 ? w.submit(held, {childId}, &message)
                                     : w.remove(held, &message);
    QCOMPARE(ending, a.failed.at(at));
    if (at != 2)
        QCOMPARE(message, text);
    QCOMPARE(idsOf(day), QList<int>{held.id});
    QCOMPARE(idsOf(w.model().notes), QList<int>{held.id});
    QCOMPARE(idsOf(w.model().unreadNotes), QList<int>{held.id});
    QCOMPARE(storedIds(table), QList<int>{held.id});
    if (action == a.save)
        QVERIFY(w.server.requests(action).size() <= 1);
}

// Event: built as Event(type, std::optional<Rec>, QVariantMap vars); Model: `selectedChildRecipients`.
template <class Event, class Model, class Rec>
struct CareWiring : ModuleWiring<Event, Model> {
    // `tile`: the inbox code the class enables ("RC" or "IC").
    bool startCare(const ModuleSetup& setup, const std::function<void()>& wire, const QList<std::pair<int, QString>>& roster,
                   int classId)
    {
        if (!this->startModule(setup, wire, classId, 501, 1))
            return false;
        const bool routine = setup.inboxCode == QLatin1String("RC");
        this->inbox().init(setup.inboxCode, routine, !routine, false, false);
        ChildList children;
        for (const auto& [id, name] : roster) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = name;
            children << c;
        }
        this->classes().selectedClass->children = children;
        return true;
    }
    ChildPtr child(int id)
    {
        for (const ChildPtr& c : *this->classes().selectedClass->children)
            if (c->id == id)
                return c;
        return nullptr;
    }
    void choose(const QList<int>& ids)
    {
        ChildList list;
        for (int id : ids)
            list << child(id);
        this->model().selectedChildRecipients = list;
    }
    QString ask(const QString& type, const QStringList& done, const QStringList& failed, QString* message = nullptr,
                std::optional<Rec> r = std::nullopt, QVariantMap vars = {})
    {
        return this->run(Event(type, std::move(r), std::move(vars)), done, failed, message);
    }
    // A save as the queue hands it over: the record for the children of its job.
    QString save(const QString& type, const QString& done, const QString& failed, const Rec& r, const QList<int>& childIds,
                 QString* message, int classId)
    {
        QVariantList ids;
        for (int id : childIds)
            ids << id;
        return ask(type, {done}, {failed}, message, r, {{"childIds", ids}, {"classId", classId}, {"jobId", "1"}});
    }
};

// A care module's screen (Base: its CareWiring) with the upload queues its saves go through.
template <class Base>
struct CareScreenWiring : ScreenWiring<Base> {
    bool start()
    {
        return this->startScreen([&] {
            if (!Base::start())
                return false;
            this->injector().template singleton<BackgroundProcessModel>();
            return true;
        });
    }
};

// A row's delete on a care screen: the button asks first, and the confirmation's close box
// sends nothing; pressed again, the confirmation's OK sends `action` (answered by `reply`).
// The type of the ending among `endings`, or what went otherwise.
template <class Screen>
QString deleteAfterConfirming(Screen& w, ButtonIcon* del, const QString& action, const TestResponse& reply,
                              const QStringList& endings)
{
    if (!del)
        return QStringLiteral("no delete button");
    del->icon()->click();
    if (!w.nav->window()->template findChild<MessagePopUp*>())
        return QStringLiteral("no confirmation");
    w.nav->window()->template findChild<MessagePopUp*>()->closeImage()->click();
    QCoreApplication::processEvents();
    if (!w.server.requests(action).isEmpty())
        return QStringLiteral("sent when closed");
    w.server.on(action, reply);
    del->icon()->click();
    QTest::qWait(1);
    MessagePopUp* popup = nullptr;
    for (MessagePopUp* p : w.nav->window()->template findChildren<MessagePopUp*>())
        if (p->isVisible())
            popup = p;
    if (!popup)
        return QStringLiteral("no confirmation the second time");
    return w.after([&] { popup->okButton()->icon()->click(); }, endings);
}

// A care table's row as its declaration writes it, held to the row a job keeps (Rec::toRow):
// each declared column is one of the table's, each stored value is the kept one, `doubled` (a text
// with an apostrophe) is stored doubled, `unset` (a null text) as NULL and `empty` (an empty
// text) as an empty text. Empty when it is so; else what differs.
template <class Rec>
QString storedRowDiffers(const RecordTable<Rec>& table, const Rec& record, const QString& doubled, const QString& unset,
                         const QString& empty)
{
    drain(DBConnection::conn());
    QStringList schema;
    for (const QVariantMap& c : classtest::rows(QStringLiteral("PRAGMA table_info(%1)").arg(table.table)))
        schema << c.value("name").toString();
    for (const QString& c : table.names(ColumnUse::All))
        if (!schema.contains(c))
            return QStringLiteral("declared %1, not in the table").arg(c);
    const QList<QVariantMap> rows =
        classtest::rows(QStringLiteral("SELECT * FROM %1 WHERE id = %2").arg(table.table).arg(record.id));
    if (rows.size() != 1)
        return QStringLiteral("%1 rows").arg(rows.size());
    const QVariantMap kept = record.toRow();
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
        const QVariant stored = rows.first().value(it.key());
        if (it.value().isNull() != stored.isNull() || (!stored.isNull() && stored.toString() != it.value().toString()))
            return QStringLiteral("%1: stored %2, kept %3").arg(it.key(), stored.toString(), it.value().toString());
    }
    if (!rows.first().value(doubled).toString().contains(QStringLiteral("''")))
        return doubled + QStringLiteral(" not doubled");
    if (!rows.first().value(unset).isNull())
        return unset + QStringLiteral(" not NULL");
    if (rows.first().value(empty).isNull() || !rows.first().value(empty).toString().isEmpty())
        return empty + QStringLiteral(" not an empty text");
    return {};
}

}  // namespace moduletest
