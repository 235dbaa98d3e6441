#include "attendance/screens/DeleteLogPopUp.h"

#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "attendance/screens/AttendanceParts.h"
#include "attendance/screens/AttendanceRules.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QVBoxLayout>

DeleteLogPopUp::DeleteLogPopUp(QWidget* parent) : PopUpBase(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = new PopUpTitleBar(this);
    title_->setTitle(AppConfig::ui(msgkey::ui::Label89));
    SpriteButton* close = title_->addCloseImage();
    column->addWidget(title_);
    auto* body = new QVBoxLayout;
    const int m = Ui::px(20);
    body->setContentsMargins(m, m, m, m);
    body->setSpacing(m);
    message_ = new PopUpMessage(24, this);
    body->addWidget(message_);
    confirm_ = Assets::button(QStringLiteral("OK"), 1.0, this);
    if (!confirm_)
        confirm_ = new SpriteButton(QPixmap(), QPixmap(), this);
    body->addWidget(confirm_, 0, Qt::AlignHCenter);
    column->addLayout(body);
    new PopUpBorder(this);
    if (close)
        connect(close, &QAbstractButton::clicked, this, [this] { PopUpBase::close(); });
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        if (confirmed_)
            return;
        confirmed_ = true;
        AttendanceParts::raise(
            this, AttendanceEvent::withLog(
                      owner_ ? AttendanceEvent::PROCESS_DELETE_LOG : AttendanceEvent::PROCESS_TEMP_DELETE_LOG, log_));
    });
}

void DeleteLogPopUp::setLog(const AttendanceLog& log, bool isOwner)
{
    log_ = log;
    owner_ = isOwner;
    message_->setText(AttendanceRules::deleteQuestion(log));
    if (isOpen())
        place();
}

QString DeleteLogPopUp::question() const { return message_->text(); }

SpriteButton* DeleteLogPopUp::closeButton() const { return title_->closeImage(); }

void DeleteLogPopUp::place()
{
    if (!parentWidget())
        return;
    const int w = qMin(Ui::px(550), stageSize().width());
    setFixedWidth(w);
    message_->fitTo(w - 2 * Ui::px(20));
    fitHeightToContent();
    centreInParent();
}

// ---- AttendanceDeletePrompt

AttendanceDeletePrompt::AttendanceDeletePrompt(Injector& injector, QWidget* owner, QObject* parent)
    : QObject(parent), injector_(injector), owner_(owner)
{
    using E = AttendanceEvent;
    for (const QString& type : {E::DELETE_LOG, E::TEMP_DELETE_LOG})
        injector_.get<EventBus>().listen<E>(type, this, [this](const E& e) {
            if (!e.logItem || popup_)
                return;
            const AttendanceLog log = *e.logItem;
            if (log.logid > 0 || log.id <= 0) {
                open(log);
                return;
            }
            QPointer<AttendanceDeletePrompt> self(this);
            injector_.get<AttendanceModel>().getLogItemInfo(log.id, [self](std::optional<AttendanceLog> current) {
                if (self && current)
                    self->open(*current);
            });
        });
}

void AttendanceDeletePrompt::open(const AttendanceLog& log)
{
    if (popup_ || !owner_)
        return;
    const TeacherPtr teacher = injector_.get<TeacherModel>().teacher;
    auto* popup = new DeleteLogPopUp;
    popup->setLog(log, teacher && log.teacherId == teacher->id);
    popup_ = popup;
    using E = AttendanceEvent;
    for (const QString& type : {E::PROCESS_DELETE_LOG, E::PROCESS_TEMP_DELETE_LOG})
        EventDispatcher::of(popup)->listen<E>(type, this, [this, popup](const E& e) {
            popup->close();
            injector_.get<EventBus>().dispatch(e.clone());
        });
    popup->open(owner_, true);
}
