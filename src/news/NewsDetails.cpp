/*
 * Shows one news item and offers the actions that fit its state. setNews is the centre: it keeps
 * the item, clears all that was shown and fills the panel again, stopping after the header when
 * the item's text has not arrived yet. The action buttons come from createHeader and may not exist
 * when an item is set, so the code that touches them checks first. Taps on them are raised as
 * events on the panel itself, carrying the held item.
 */
#include "news/NewsDetails.h"

#include "modules/DetailsBody.h"

#include "core/config/AppConfig.h"
#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Manager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "modules/ModuleScreen.h"
#include "news/NewsEvent.h"
#include "news/NewsStates.h"
#include "news/SharedClassPopup.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

NewsDetails::NewsDetails(ViewBase* view, QWidget* group, int state) : DetailsPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(0);
    subHeader_ = new SubHeaderBar(InboxType::NEWS);
    headRow->addWidget(subHeader_, 1);
    sharedButton_ = new ImageButton(QStringLiteral("ShareWithParent"));
    sharedButton_->hide();
    headRow->addWidget(sharedButton_);
    connect(sharedButton_, &QAbstractButton::clicked, this, &NewsDetails::openSharedClasses);
    box->addWidget(head);

    // The banner slot sits between header and body; setNews fills it only for an item waiting for
    // vetting, and clearContent empties it.
    banner_ = new VettingBannerSlot(0xC3C3C3);
    box->addWidget(banner_);

    body_ = new DetailsBody;
    box->addWidget(body_, 1);
}

void NewsDetails::rescale()
{
    body_->rescale();
    // Passes a copy because setNews assigns its argument to news_; the argument must not be a
    // reference to that same member.
    if (news_)
        setNews(std::optional<News>(news_));
}

void NewsDetails::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] {
        // The popup is closed before the state changes, so it does not stay over the next panel.
        closeSharedClasses();
        parentView()->onPreviousState();
    });
    // The buttons are made on the first call and handed to the action bar again on later ones, so
    // their click handlers are connected once. They start hidden and disabled until setNews has an
    // item with its text.
    if (!editButton_) {
        editButton_ = new ImageButton(QStringLiteral("Edit_up"));
        reminderButton_ = new ImageButton(QStringLiteral("Reminder_up"));
        for (ImageButton* b : {editButton_, reminderButton_}) {
            b->hide();
            b->setEnabled(false);
        }
        connect(editButton_, &QAbstractButton::clicked, this, [this] {
            if (!news_)
                return;
            // The composer comes on screen, then loads the item.
            if (auto* screen = qobject_cast<ModuleScreen*>(parentView()))
                screen->setSelectedState(NewsStates::MESSAGE);
            EventDispatcher::of(this)->dispatch(NewsEvent(NewsEvent::EDIT_NEWS, news_));
        });
        connect(reminderButton_, &QAbstractButton::clicked, this, [this] {
            if (news_)
                EventDispatcher::of(this)->dispatch(NewsEvent(NewsEvent::REMIND_NEWS, news_));
        });
    }
    screen->setActionContent({editButton_, reminderButton_});
    screen->removeResultLabel();
}

// Resets what is shown but leaves news_ alone: setNews has already stored the new item when it
// calls this.
void NewsDetails::clearContent()
{
    subHeader_->clear();
    sharedButton_->hide();
    body_->clear();
    banner_->clear();
    // Both pointers are null until createHeader has run.
    for (ImageButton* b : {editButton_, reminderButton_})
        if (b) {
            b->setEnabled(false);
            b->hide();
        }
}

bool NewsDetails::reminderAhead(const News& news) const
{
    if (Manager::isTextEmpty(news.cutOffDate))
        return false;
    const auto left = DateTimeManager::timeDifference(news.cutOffDate);
    // The days count must be at least 1: a difference with days 0 offers no reminder, and neither
    // does a cut-off date that gives no difference.
    return left && left->days > 0;
}

// Can run twice for one item, first with the header data alone and again once the details are
// loaded; each run starts from an empty panel, so nothing is shown double.
void NewsDetails::setNews(const std::optional<News>& news)
{
    news_ = news;
    clearContent();
    if (!news)
        return;
    if (news->approve == News::WAITING)
        banner_->showBanner(AppConfig::ui(msgkey::ui::Label102));
    const QString title = StringManager::removeMultipleSingleQoutes(news->title);
    subHeader_->setTitle(title);
    subHeader_->setIsEditable(news->isDraft());
    subHeader_->setDate(news->newsDate);
    sharedButton_->setVisible(!news->classList.isEmpty());
    // Without its text the item shows only title, date, banner and shared-classes button. Edit and
    // Reminder stay hidden, as clearContent left them, so an item cannot be edited before its body
    // is there.
    if (!news->hasContent())
        return;

    if (editButton_) {
        // Anything up to WAITING, drafts included, is still editable. Reminder needs the opposite,
        // so the two are never visible together.
        const bool edit = news->approve <= News::WAITING;
        editButton_->setVisible(edit);
        editButton_->setEnabled(edit);
        reminderButton_->setVisible(!edit && reminderAhead(*news));
        reminderButton_->setEnabled(!edit);
    }
    body_->showBody(news->content, title, news->attachments);
    // Must follow showBody, since the body was cleared above and the option belongs to the item
    // just shown.
    if (news->acknowledgementType.asksAcknowledgement())
        body_->showOption(news->acknowledgementType.id, AppConfig::ui(msgkey::ui::Label20), news->cutOffDate);
}

void NewsDetails::openSharedClasses()
{
    // popup_ is a QPointer and turns null when the popup is destroyed, so a second tap does
    // nothing while one exists and a later tap can open a new one.
    if (!news_ || popup_)
        return;
    auto* screen = qobject_cast<ModuleScreen*>(parentView());
    // Uses the screen's main area when the parent is a ModuleScreen, else the whole parent view.
    QWidget* area = screen ? screen->mainGroup() : parentView();
    QStringList names;
    for (const TeacherClassPtr& c : news_->classList)
        names << c->name;
    popup_ = new SharedClassPopup;
    popup_->setArea(area, 5);
    popup_->setValues(names, 10, 2);
    popup_->open(area, false);
}

void NewsDetails::closeSharedClasses()
{
    if (popup_)
        popup_->close();
}

void NewsDetails::hideEvent(QHideEvent* event)
{
    // The popup opens over the screen's area and not inside this panel, so hiding the panel alone
    // would not take it away.
    closeSharedClasses();
    ViewPanel::hideEvent(event);
}
