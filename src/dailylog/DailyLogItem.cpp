/*
 * Draws one daily log as a list row and reports presses on its buttons through onAction. Setting a
 * log throws the old content away and builds a new body from a kept copy: type and people, text,
 * attachments, poster line, then the updates of a published log. The teacher's id and the day
 * decide colour and Delete button while building, so they have to be set beforehand. Long texts
 * start shortened, and an event filter on their labels swaps in the full text on a tap, after
 * which the row asks to be measured again.
 */
#include "dailylog/DailyLogItem.h"

#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "classes/PhotoWait.h"
#include "classes/Profile.h"
#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/MeasuredLabel.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Counted in QString characters and shared by the log's text and its updates: 100 are shown whole,
// 101 are cut.
constexpr int SHORT_LENGTH = 100;
constexpr quint32 OWN_COLOUR = 0xFEF9DC;
constexpr quint32 UPDATE_COLOUR = 0xFCF7EB;

QString ui(UiKey key) { return AppConfig::ui(key); }

// Wrapped server text in a label that keeps its measured heights: the list measures a row at
// its width, then lays it out, and each pass would otherwise lay every text out again.
QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* l = new MeasuredLabel(parent);
    OutsideText::wrap(l, text);
    return l;
}

// The type's picture at the row's size, scaled once per picture and size rather than per row.
QPixmap typePicture(int type)
{
    const int side = Ui::px(80);
    // The size is part of the key, so a change of scale makes a new picture instead of finding one
    // of the wrong size.
    const QString key = QStringLiteral("dailyLogType:") + DailyLogLook::typeIcon(type) + QLatin1Char('@') + QString::number(side);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = Assets::bitmap(DailyLogLook::typeIcon(type)).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture that could not be made is not cached, so the next row of that type tries again.
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}

QLabel* line(const QString& caption, const QString& value, QWidget* parent)
{
    auto* l = new MeasuredLabel(parent);
    // Rich text is needed for the bold caption, which is why both parts are escaped below: a name
    // holding a < shows as typed and does not become markup.
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    // Server names go in as text only.
    l->setText(QStringLiteral("<b>%1:</b> %2").arg(caption.toHtmlEscaped(), OutsideText::shown(value).toHtmlEscaped()));
    return l;
}

// The poster's photo, loaded anew each time the row is built; an empty address or a failed load
// leaves the place empty.
QLabel* posterPhoto(const QString& url, QWidget* parent)
{
    auto* photo = new QLabel(parent);
    photo->setObjectName(QStringLiteral("posterPhoto"));
    // The size is fixed before anything is loaded, so the row's height does not change when the
    // photo arrives or fails to.
    photo->setFixedSize(Ui::px(40), Ui::px(40));
    photo->setAlignment(Qt::AlignCenter);
    if (url.isEmpty())
        return photo;
    // A record of its own per load, kept by the label until the load ends or the row goes.
    auto loader = std::make_shared<Profile>();
    loader->img = url;
    // The handlers are attached before loadPhoto is called, so a load that ends at once still
    // finds them.
    PhotoWait::whenLoadedKept(
        loader, photo,
        [photo](const Profile& p) {
            photo->setPixmap(p.photo.scaled(photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        },
        [](const QString& error) { LogManager::log(QStringLiteral("onPosterPhotoError: ") + LogManager::shorten(error)); });
    loader->loadPhoto();
    return photo;
}

// The edit button may be null. One that is given arrives without a parent and is taken over here,
// so it goes when the line goes.
QWidget* posterLine(const QString& caption, const QString& name, const QString& date, const QString& photoUrl, ImageButton* edit,
                    QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(posterPhoto(photoUrl, w));
    auto* l = line(caption, name + QLatin1Char(' ') + date, w);
    l->setFont(Ui::font(17));
    row->addWidget(l, 1);
    if (edit) {
        edit->setParent(w);
        edit->setFixedSize(Ui::px(40), Ui::px(40));
        row->addWidget(edit);
    }
    return w;
}
}  // namespace

namespace DailyLogLook {

// A negative type stands for no type and gives an empty title instead of a lookup.
QString typeTitle(int type) { return type < 0 ? QString() : AppConfig::dailyLog().at(type); }

QString typeIcon(int type)
{
    // The position in the list is the type's number, so type 3 gives Illness and the order must
    // not change. A number outside the list gives an empty name.
    static const QStringList icons{QStringLiteral("NoIncident"),
                                   QStringLiteral("Incident"),
                                   QStringLiteral("Accident"),
                                   QStringLiteral("Illness"),
                                   QStringLiteral("Leave"),
                                   QStringLiteral("Event"),
                                   QStringLiteral("Excursion"),
                                   QStringLiteral("SchoolClosure"),
                                   QStringLiteral("Visitor"),
                                   QStringLiteral("TeacherProfessionalDay"),
                                   QStringLiteral("SchoolMaintenance"),
                                   QStringLiteral("Outbreak"),
                                   QStringLiteral("Others")};
    return icons.value(type);
}

QString dateText(const QString& datetime, const QString& datetimeFormatted)
{
    // Offsets are compared at the moment of the log itself, not zone names: two zones with the
    // same offset then count as one clock, and daylight saving is taken into account. An invalid
    // date falls through to the server's own text.
    const QDateTime server = DateTimeManager::setDate(datetime);
    if (AppConfig::selectedLanguage() != AppConfig::CHINESE_LANGUAGE) {
        // The server's text is written on its clock: a device on another clock shows the
        // moment on its own, as it was picked.
        if (server.isValid() && server.toLocalTime().offsetFromUtc() != DateTimeManager::serverZone().offsetFromUtc(server))
            return QLatin1Char('(') + DateTimeManager::formatDateToString(QStringLiteral("DD-MMM-YY JJ:NN"), server) +
                   QLatin1Char(')');
        return QLatin1Char('(') + datetimeFormatted + QLatin1Char(')');
    }
    const QDateTime local = server.toLocalTime();
    if (!local.isValid())
        return QStringLiteral("()");
    // Day comes first, then month and two-digit year: 5 March 2024 at 14:07 gives (5日3月24年 14:07).
    // The last two places are filled in one call, after day and month are in.
    return QStringLiteral("(%1日%2月%3年 %4)")
        .arg(local.date().day())
        .arg(local.date().month())
        .arg(local.date().toString(QStringLiteral("yy")), local.time().toString(QStringLiteral("HH:mm")));
}

// The flag tells the caller whether there is more to open, and may be null when that is of no
// interest. A text of 130 characters comes back as its first 100 followed by the bracketed label.
QString shortText(const QString& content, bool* shortened)
{
    const bool longer = content.size() > SHORT_LENGTH;
    if (shortened)
        *shortened = longer;
    if (!longer)
        return content;
    return content.left(SHORT_LENGTH) + QStringLiteral("[...") + ui(msgkey::ui::Label180) + QLatin1Char(']');
}

}  // namespace DailyLogLook

DailyLogItem::DailyLogItem(QWidget* parent) : QWidget(parent), box_(new QVBoxLayout(this))
{
    // The row is as high as its log (the list measures it at its width), updates included.
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
}

// Three things must hold: the log is this teacher's, its date is today, and each update is this
// teacher's too. The date is compared as text, so it has to be exactly in the form 2024-03-05. A
// log without updates passes the last test.
bool DailyLogItem::mayDelete(const DailyLog& log, int teacherId, const QDate& today)
{
    if (log.teacherId != teacherId || log.date != today.toString(QStringLiteral("yyyy-MM-dd")))
        return false;
    // An update whose writer is not known (no id) may be another teacher's: it keeps the log.
    return std::all_of(log.updates.cbegin(), log.updates.cend(),
                       [teacherId](const DailyLogUpdate& u) { return u.teacherId == teacherId; });
}

void DailyLogItem::clear()
{
    // Deleting the body also deletes the labels, buttons and update rows inside it. The pointers
    // below would then dangle, so they are reset together with the count.
    delete body_;
    body_ = nullptr;
    content_ = nullptr;
    delete_ = update_ = edit_ = nullptr;
    updateRows_ = 0;
}

void DailyLogItem::setLog(const DailyLog& log)
{
    clear();
    // The copy is kept because button presses and taps come later, when the caller's log may be
    // gone.
    log_ = log;
    body_ = new QWidget(box_->parentWidget());
    body_->setAutoFillBackground(true);
    // Own logs stand out by their colour; teacherId_ is read only while building, so a later
    // change shows after the next setLog.
    Ui::setBackground(body_, log.teacherId == teacherId_ ? OWN_COLOUR : 0xFFFFFF);
    auto* col = new QVBoxLayout(body_);
    col->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), 0);

    // Type, whom it concerns, and the row's buttons.
    auto* main = new QHBoxLayout;
    auto* type = new QVBoxLayout;
    auto* icon = new QLabel(body_);
    icon->setPixmap(typePicture(log.type));
    icon->setAlignment(Qt::AlignCenter);
    type->addWidget(icon);
    auto* title = wrapped(DailyLogLook::typeTitle(log.type), body_);
    title->setAlignment(Qt::AlignCenter);
    type->addWidget(title);
    main->addLayout(type, 15);
    auto* who = new QVBoxLayout;
    who->addWidget(line(ui(msgkey::ui::Label29), log.classesName.join(QStringLiteral(", ")), body_));
    who->addWidget(line(ui(msgkey::ui::Label124), log.taggedStudents.join(QStringLiteral(", ")), body_));
    who->addWidget(line(ui(msgkey::ui::Label213), log.taggedTeachers.join(QStringLiteral(", ")), body_));
    main->addLayout(who, 70);
    auto* buttons = new QVBoxLayout;
    buttons->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // A day set on the row wins over the device's date, which is used only when none is set.
    if (mayDelete(log, teacherId_, today_.isValid() ? today_ : QDate::currentDate())) {
        delete_ = new ImageButton(QStringLiteral("Delete"), body_);
        connect(delete_, &QAbstractButton::clicked, this, [this] {
            if (onAction)
                onAction(Action::Delete, log_, 0);
        });
        buttons->addWidget(delete_);
    }
    if (log.isPublished) {
        update_ = new ImageButton(QStringLiteral("Remarks"), body_);
        connect(update_, &QAbstractButton::clicked, this, [this] {
            if (!onAction)
                return;
            // The empty update is added to a copy, so the row's own log stays as it is if the
            // writing is given up. With two updates there, the copy holds three and the position
            // passed on is 2.
            DailyLog withNew = log_;
            const int position = int(withNew.updates.size());
            withNew.updates.append(DailyLogUpdate());
            onAction(Action::NewUpdate, withNew, position);
        });
        buttons->addWidget(update_);
    }
    main->addLayout(buttons, 15);
    col->addLayout(main);

    // The text, shortened until tapped.
    bool shortened = false;
    // Only a text that was cut gets the filter, so tapping a short one does nothing.
    content_ = wrapped(DailyLogLook::shortText(log.content, &shortened), body_);
    if (shortened)
        content_->installEventFilter(this);
    col->addWidget(content_);

    if (!log.attachments.isEmpty()) {
        auto* files = new AttachmentDisplayCommonView(body_);
        files->setThumbSize(Ui::px(40));
        files->setHasBackground(false);
        files->setAttachmentList(log.attachments);
        col->addWidget(files);
    }

    // A draft gets Edit where a published log gets Remarks. The button has no parent yet:
    // posterLine places it and takes it over.
    if (!log.isPublished) {
        edit_ = new ImageButton(QStringLiteral("Edit"));
        connect(edit_, &QAbstractButton::clicked, this, [this] {
            if (onAction)
                onAction(Action::Edit, log_, 0);
        });
    }
    col->addWidget(posterLine(ui(msgkey::ui::Label214), log.teacherName,
                              DailyLogLook::dateText(log.datetime, log.datetimeFormatted), log.teacherImg, edit_, body_));

    // Updates belong to published logs; a draft shows none even if its list holds some. The index
    // goes along so that Edit can name the update it was pressed for.
    if (log.isPublished)
        for (int i = 0; i < log.updates.size(); ++i) {
            col->addWidget(updateRow(log.updates.at(i), i));
            ++updateRows_;
        }
    // The body has no bottom margin, so this black line sits right at the row's lower edge and
    // parts it from the next.
    auto* rule = new QWidget(body_);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    Ui::setBackground(rule, 0x000000);
    col->addWidget(rule);
    box_->addWidget(body_);
}

// The position is the update's index in log_.updates and is handed back unchanged with EditUpdate.
// The widget returned is already a child of the body.
QWidget* DailyLogItem::updateRow(const DailyLogUpdate& update, int position)
{
    auto* w = new QWidget(body_);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(Ui::px(40), Ui::px(6), Ui::px(40), Ui::px(6));
    // A boxed frame drawn from the palette: a style sheet here would be parsed and polished
    // anew for every row built.
    auto* frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("updateFrame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    Ui::setBackground(frame, UPDATE_COLOUR);
    QPalette ink = frame->palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(ink);
    auto* inner = new QVBoxLayout(frame);
    // The cut is at the same 100 characters as the log's text, but here the label to tap is a
    // separate one below the text.
    const bool shortened = update.content.size() > SHORT_LENGTH;
    const QString text = shortened ? update.content.left(SHORT_LENGTH) + QStringLiteral("...") : update.content;
    auto* content = wrapped(text, frame);
    inner->addWidget(content);
    if (shortened) {
        auto* more = Ui::plainLabel(QStringLiteral("[...") + ui(msgkey::ui::Label180) + QLatin1Char(']'), frame);
        more->setAlignment(Qt::AlignRight);
        // The label carries its full text and the label to fill as properties, so one event filter
        // serves any number of updates without a field for each. Both labels are children of the
        // same frame and are deleted with it.
        more->setProperty("fullText", update.content);
        more->setProperty("shortLabel", QVariant::fromValue<QObject*>(content));
        more->installEventFilter(this);
        inner->addWidget(more);
    }
    if (!update.attachments.isEmpty()) {
        auto* files = new AttachmentDisplayCommonView(frame);
        files->setThumbSize(Ui::px(32));
        files->setDisplayedLines(true);
        files->setHasBackground(false);
        files->setAttachmentList(update.attachments);
        inner->addWidget(files);
    }
    col->addWidget(frame);
    ImageButton* edit = nullptr;
    // The state of the update counts here, not that of the log: a published log can hold an update
    // that is still a draft, and only that one gets Edit.
    if (!update.isPublished) {
        edit = new ImageButton(QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("editUpdate"));
        connect(edit, &QAbstractButton::clicked, this, [this, position] {
            if (onAction)
                onAction(Action::EditUpdate, log_, position);
        });
    }
    col->addWidget(posterLine(ui(msgkey::ui::Label215), update.teacherName,
                              DailyLogLook::dateText(update.datetime, update.datetimeFormatted), update.teacherImg, edit, w));
    return w;
}

// The whole text is longer than the short one: the list measures the row again.
void DailyLogItem::grown()
{
    // The layout keeps its computed sizes, so they are dropped first; updateGeometry then tells
    // the surrounding layout that the old size hint no longer holds.
    if (QLayout* l = layout())
        l->invalidate();
    updateGeometry();
}

bool DailyLogItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label == content_) {
            // The full text comes from log_, since the label holds only the short one. With the
            // filter removed a second tap does nothing, and the text stays open until setLog
            // builds the row anew.
            OutsideText::wrap(content_, log_.content, OutsideText::OPENED_CHARS);
            content_->removeEventFilter(this);
            grown();
            return true;
        }
        if (label && label->property("fullText").isValid()) {
            if (auto* shortLabel = qobject_cast<QLabel*>(label->property("shortLabel").value<QObject*>()))
                OutsideText::wrap(shortLabel, label->property("fullText").toString(), OutsideText::OPENED_CHARS);
            // Hidden at once, because a hidden widget takes no room in the layout when the row is
            // measured again. The deletion waits for the event loop, as this label's own event is
            // still being handled.
            label->hide();
            label->deleteLater();
            grown();
            return true;
        }
    }
    // Other events of the watched labels, such as painting and resizing, go on as usual; only a
    // release that opened a text is used up.
    return QWidget::eventFilter(watched, event);
}
