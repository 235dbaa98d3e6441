#include "recorder/RecordAudioView.h"

#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "platform/DeviceServices.h"
#include "platform/Microphone.h"
#include "platform/SoundPlayer.h"
#include "recorder/RecorderEvent.h"
#include "recorder/VoiceRecorder.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString RecorderEvent::name() const { return QFileInfo(file).fileName(); }

namespace {
ButtonIcon* imageButton(const char* name, QWidget* parent)
{
    return new ButtonIcon(Assets::button(QString::fromLatin1(name), ScreenManager::scale()), parent);
}

void onTap(ButtonIcon* b, QObject* ctx, std::function<void()> fn)
{
    if (b->icon())
        QObject::connect(b->icon(), &QAbstractButton::clicked, ctx, std::move(fn));
}
}  // namespace

RecordAudioView::RecordAudioView(QWidget* parent) : PopUpBase(parent)
{
    recorder_ = new VoiceRecorder(DeviceServices::get<Microphone>(), DeviceServices::get<SoundPlayer>(),
                                  Paths::applicationStorage(), this);
    Ui::setBackground(this, BACKGROUND);
    auto* column = new QVBoxLayout(this);
    const int m = Ui::px(20);
    column->setContentsMargins(m, m, m, m);
    close_ = imageButton("Close", this);
    column->addWidget(close_, 0, Qt::AlignRight | Qt::AlignTop);
    column->addStretch(1);
    status_ = Ui::plainLabel({}, this);
    status_->setFont(Ui::font(28));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    Ui::setTextColour(status_, 0xFFFFFF);
    column->addWidget(status_);
    column->addSpacing(Ui::px(30));
    auto* row = new QHBoxLayout;
    row->setSpacing(Ui::px(30));
    row->addStretch(1);
    record_ = imageButton("Record_button", this);
    pause_ = imageButton("Pause_button", this);
    stop_ = imageButton("Stop_button", this);
    play_ = imageButton("Play_button", this);
    attach_ = imageButton("Attach", this);
    for (ButtonIcon* b : {record_, pause_, stop_, play_, attach_})
        row->addWidget(b);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    onTap(record_, this, [this] { recorder_->record(); });
    onTap(pause_, this, [this] { recorder_->pause(); });
    onTap(stop_, this, [this] { recorder_->stop(); });
    onTap(play_, this, [this] { recorder_->play(); });
    onTap(attach_, this, [this] { recorder_->attach(); });
    onTap(close_, this, [this] { recorder_->close(); });
    connect(recorder_, &VoiceRecorder::changed, this, &RecordAudioView::refresh);
    connect(recorder_, &VoiceRecorder::attached, this, [this](const QString& path) {
        EventDispatcher::of(this)->dispatch(RecorderEvent(RecorderEvent::ATTACH_RECORDED_AUDIO, path));
    });
    connect(recorder_, &VoiceRecorder::closed, this, [this] {
        if (isOpen())
            close();
    });
    refresh();
}

RecordAudioView::~RecordAudioView() = default;

void RecordAudioView::refresh()
{
    status_->setText(recorder_->statusText());
    record_->setEnabled(recorder_->recordEnabled());
    pause_->setEnabled(recorder_->pauseEnabled());
    stop_->setEnabled(recorder_->stopEnabled());
    play_->setEnabled(recorder_->playEnabled());
    attach_->setEnabled(recorder_->attachEnabled());
}

void RecordAudioView::place()
{
    // Over the whole app.
    setGeometry(QRect(QPoint(0, 0), stageSize()));
}

void RecordAudioView::closeEvent(QCloseEvent* e)
{
    // Closed any way (Close, Attach, the back key): the microphone is let go.
    recorder_->blockSignals(true);
    recorder_->close();
    recorder_->blockSignals(false);
    PopUpBase::closeEvent(e);
}
