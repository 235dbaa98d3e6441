#include "checklists/ChecklistCommand.h"

#include "checklists/SentChecklistDBManager.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

#include <memory>

ChecklistCommand::ChecklistCommand(Injector& injector, QString module, QString action, QString doneType, QString failedType,
                                   SysKey failureKey)
    : CustomCommand(injector), classes_(injector.get<ClassModel>()), teachers_(injector.get<TeacherModel>()),
      module_(std::move(module)), action_(std::move(action)), doneType_(std::move(doneType)), failedType_(std::move(failedType)),
      failureKey_(failureKey)
{
}

void ChecklistCommand::execute()
{
    classId_ = classes_.selectedClass ? classes_.selectedClass->id : 0;
    generation_ = modelGeneration();
    child_ = classes_.selectedClass ? classes_.selectedClass->child : ChildPtr();
    noteSelection();
    FormFields fields;
    fields.set(QStringLiteral("action"), action_);
    if (classId_ == 0 || !prepare(fields)) {
        LogManager::log(module_ + QStringLiteral(": ") + action_ +
                        QStringLiteral(" has no class, child or checklist to ask for"));
        failed(AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    if (!retry_)
        changesData = true;
    if (!scoreSaves_) {
        send(fields);
        return;
    }
    if (!scoreSaves_->begin(scoreSlot_, scoreValue_)) {
        // The screens refuse a second score of a slot while one runs; never two on the wire.
        scoreSaves_ = nullptr;
        LogManager::log(module_ + QStringLiteral(": ") + action_ + QStringLiteral(" refused: a save of the same score runs"));
        failed(AppConfig::sys(failureKey_));
        return;
    }
    ScoreJob job;
    job.teacherId = teachers_.teacher ? teachers_.teacher->id : 0;
    job.slot = scoreSlot_;
    job.score = scoreValue_;
    scoreSaves_->keep(job, this, [this, fields](qint64 key) {
        if (key <= 0) {
            failed(AppConfig::sys(failureKey_));
            return;
        }
        scoreKey_ = key;
        send(fields);
    });
}

void ChecklistCommand::send(const FormFields& fields) { processAPI(AppConfig::requestURL(), fields, retry_); }

void ChecklistCommand::scoreSave(ChecklistScoreSaves& saves, const ScoreSlot& slot, int score)
{
    scoreSaves_ = &saves;
    scoreSlot_ = slot;
    scoreValue_ = score;
}

void ChecklistCommand::scoreEnded(bool saved)
{
    if (!scoreSaves_)
        return;
    scoreSaves_->end(scoreSlot_);
    if (saved && answered_)
        scoreSaves_->drop(scoreKey_, this);
}

bool ChecklistCommand::current() const
{
    const int nowClass = classes_.selectedClass ? classes_.selectedClass->id : 0;
    return generation_ == modelGeneration() && classId_ == nowClass;
}

void ChecklistCommand::onAPIResult(const QJsonObject& reply)
{
    answered_ = resultOf(reply) == SUCCESS;
    if (!answered_) {
        failed(ReplyFields::reason(reply, AppConfig::sys(failureKey_)));
        return;
    }
    if (!current()) {
        // Asked for a class no longer shown: nothing of it is kept.
        done();
        return;
    }
    handle(reply);
}

void ChecklistCommand::onAPIFailed(bool isConnected, const QString&)
{
    failed(isConnected ? AppConfig::sys(failureKey_) : NO_CONNECTION_MESSAGE);
}

void ChecklistCommand::done()
{
    if (std::exchange(ended_, true))
        return;
    scoreEnded(true);
    answer(doneType_, QString(), generation_);
}

void ChecklistCommand::failed(const QString& message)
{
    if (std::exchange(ended_, true))
        return;
    scoreEnded(false);
    answer(failedType_, message, generation_);
}

void ChecklistCommand::malformed(const QString& why)
{
    LogManager::log(module_ + QStringLiteral(": ") + action_ + QStringLiteral(": ") + why);
    failed(AppConfig::sys(msgkey::sys::Text11));
}

void ChecklistCommand::storeAndRead(std::function<void()> writes, std::function<void(std::function<void(bool)>)> readBack,
                                    std::function<void()> restore)
{
    auto readOk = std::make_shared<bool>(false);
    DBConnection::conn().transaction(
        this,
        [writes, readBack, readOk] {
            writes();
            readBack([readOk](bool ok) { *readOk = ok; });
        },
        [this, readOk, restore] {
            if (*readOk) {
                done();
                if (auto then = std::exchange(onStored_, {}))
                    then();
                return;
            }
            restore();
            failed(AppConfig::sys(msgkey::sys::Text11));
        },
        [this, restore](const SqlError& e) {
            LogManager::log(module_ + QStringLiteral(": ") + action_ + QStringLiteral(" could not be stored: ") + e.text);
            restore();
            failed(AppConfig::sys(msgkey::sys::Text11));
        });
}

QString ChecklistCommand::commentTime()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yy HH:mm"));
}

bool ChecklistCommand::commentFields(FormFields& f, const ChecklistComment* c, int checklistId)
{
    if (!child_ || !c || checklistId == 0)
        return false;
    f.set(QStringLiteral("childId"), child_->id);
    f.set(QStringLiteral("checkListId"), checklistId);
    f.set(QStringLiteral("teacherId"), teachers_.teacher ? teachers_.teacher->id : 0);
    f.set(QStringLiteral("comment"), c->comment);
    f.set(QStringLiteral("commentId"), c->id);
    return true;
}

void ChecklistCommand::commentSaved(const QJsonObject& reply, ChecklistComment& sent, ChecklistComments& held,
                                    bool heldAreTheChecklists)
{
    if (!ChecklistCommentList::recordSaved(held, sent, reply, child_->id, teachers_.teacher ? teachers_.teacher->name : QString(),
                                           heldAreTheChecklists)) {
        malformed(QStringLiteral("no comment id"));
        return;
    }
    done();
}

bool ChecklistCommand::deleteFields(FormFields& f, const ChecklistComment* c)
{
    if (!c || c->id <= 0)
        return false;
    f.set(QStringLiteral("commentId"), c->id);
    return true;
}

void ChecklistCommand::commentDeleted(const ChecklistComment& comment, ChecklistComments& held)
{
    ChecklistCommentList::remove(held, comment.id);
    done();
}

bool ChecklistCommand::sendFields(FormFields& f, int checklistId)
{
    if (!child_ || checklistId == 0)
        return false;
    const Teacher* t = teachers_.teacher.get();
    f.set(QStringLiteral("classId"), classId_);
    f.set(QStringLiteral("dcodeId"), t && t->centre ? t->centre->dcodeId : QString());
    f.set(QStringLiteral("childId"), child_->id);
    f.set(QStringLiteral("checkListId"), checklistId);
    return true;
}

void ChecklistCommand::reportSent(const QJsonObject& reply, const QString& type, int checklistId,
                                  std::optional<SentChecklists>& list)
{
    const SentChecklist sent = SentChecklist::fromSendReply(reply, type, child_->id, checklistId);
    if (sent.id <= 0) {
        malformed(QStringLiteral("no sent report id"));
        return;
    }
    if (!list)
        list = SentChecklists();
    SentChecklistDBManager::saveSentInfo(SentReports::record(*list, sent), classId_);
    done();
}

bool ChecklistCommand::treeFields(FormFields& f)
{
    f.set(QStringLiteral("classId"), classId_);
    f.set(QStringLiteral("teacherId"), teachers_.teacher ? teachers_.teacher->id : 0);
    return true;
}

void ChecklistCommand::storeList(const QJsonObject& reply, const char* key, std::function<void(const QJsonArray&)> writes,
                                 std::function<void(std::function<void(bool)>)> readBack, std::function<void()> restore,
                                 bool absentIsEmpty)
{
    QJsonValue list = reply.value(QLatin1String(key));
    if (absentIsEmpty && (list.isUndefined() || list.isNull()))
        list = QJsonArray();
    if (!list.isArray()) {
        malformed(QStringLiteral("no %1 list").arg(QLatin1String(key)));
        return;
    }
    storeAndRead([writes, list] { writes(list.toArray()); }, std::move(readBack), std::move(restore));
}

bool ChecklistCommand::classDataFields(FormFields& f, int checklistId)
{
    if (checklistId == 0)
        return false;
    f.set(QStringLiteral("classId"), classId_);
    f.set(QStringLiteral("checkListId"), checklistId);
    return true;
}

bool ChecklistCommand::listsOrAbsent(const QJsonObject& reply, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QJsonValue v = reply.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isArray()) {
            malformed(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
            return false;
        }
    }
    return true;
}
