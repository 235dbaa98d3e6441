/*
 * Implements the entry forms for notes, meals, milk, water, naps, baths and diaper changes on one
 * base, plus the small input widgets and the texture picker they use. The base stacks the entry
 * area, a rule and the day's records, and filters those records by category; subclasses put their
 * widgets into rows(), some also into side(), and read them back in onSubmitInfantCare(). User
 * edits reach the form as changed() signals that switch OK or swap fields, while photo and texture
 * taps leave as bubbling events. Values set by code raise no changed(), so methods that set them
 * do the follow-up themselves. User, day and number of children must be set before setItems(),
 * which uses them.
 */
#include "infantcare/DropDownAreaGroup.h"
#include "infantcare/InfantCareAmountContainer.h"
#include "infantcare/InfantCareBathContainer.h"
#include "infantcare/InfantCareFeedingContainer.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareMLGroup.h"
#include "infantcare/InfantCareNotesContainer.h"
#include "infantcare/InfantCarePeePoopContainer.h"
#include "infantcare/InfantCareSleepContainer.h"
#include "infantcare/PoopSelectionPopup.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareLists.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"
#include "view/ui/custom/pickers/MyDropDownList.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

const QString PoopTypeEvent::SELECT_POOP = QStringLiteral("selectPoop");

namespace {
QString ui(UiKey key) { return AppConfig::ui(key); }
// 24-hour time with leading zeros, so five past nine in the morning gives "09:05:00".
QString nowTime() { return Clock::now().time().toString(QStringLiteral("HH:mm:ss")); }
QString menuWeekToday() { return careMenuWeek(Clock::now().date().day()); }
}  // namespace

// ---- DropDownAreaGroup

DropDownAreaGroup::DropDownAreaGroup(const QString& label, const QVariantList& options, QWidget* parent) : QWidget(parent)
{
    list_ = careDropDown(nullptr);
    list_->setDataProvider(options);
    careRow(label, list_, this);
    setFixedHeight(Ui::px(60));
    // activated() fires for a user's pick, even of the option already chosen, and not for an index
    // set by code. Resets therefore stay silent, and a handler of changed() must cope with an
    // unchanged code.
    connect(list_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { emit changed(); });
}

QVariantMap DropDownAreaGroup::selectedItem() const { return list_->selectedItem().toMap(); }
QString DropDownAreaGroup::code() const { return careCode(list_); }
void DropDownAreaGroup::setSelectedIndex(int index) { list_->setSelectedIndex(index); }
void DropDownAreaGroup::selectCode(const QString& code) { selectCareCode(list_, code); }

// ---- InfantCareMLGroup

InfantCareMLGroup::InfantCareMLGroup(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* field = new QWidget;
    auto* box = new QHBoxLayout(field);
    box->setContentsMargins(0, 0, 0, 0);
    input_ = new QLineEdit(field);
    input_->setFont(Ui::font(30));
    // The hint only asks an on-screen keyboard for number keys; the validator on the next line is
    // what refuses other characters. Its pattern also matches no text at all, so the field can be
    // emptied again.
    input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    input_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), input_));
    box->addWidget(input_, 90);
    QLabel* unit = Ui::plainLabel(ui(msgkey::ui::Label116), field);
    unit->setFont(Ui::font(25));
    box->addWidget(unit, 10);
    careRow(label, field, this);
    setFixedHeight(Ui::px(60));
    // textEdited() skips setText(), so a form that clears this field has to update its OK button
    // itself.
    connect(input_, &QLineEdit::textEdited, this, [this] { emit changed(); });
}

QString InfantCareMLGroup::text() const
{
    // Replaces a null string by an empty one that is not null, for callers that tell the two apart
    // with isNull().
    const QString t = input_->text();
    return t.isNull() ? QString(QLatin1String("")) : t;
}

void InfantCareMLGroup::setText(const QString& text) { input_->setText(text); }

// ---- InfantCareForm

InfantCareForm::InfantCareForm(QString category, QWidget* parent) : QWidget(parent), category_(std::move(category))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    entry_ = new QWidget(this);
    auto* split = new QHBoxLayout(entry_);
    split->setContentsMargins(0, Ui::px(10), 0, Ui::px(10));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(Ui::px(8));
    side_ = new QVBoxLayout;
    split->addLayout(rows_, 90);
    split->addLayout(side_, 10);
    box->addWidget(entry_);
    rule_ = new QWidget(this);
    rule_->setFixedHeight(Ui::px(2));
    rule_->setStyleSheet(QStringLiteral("background: #CCCCCC;"));
    box->addWidget(rule_);
    list_ = new InfantCareListContainer(this);
    box->addWidget(list_);
    // Takes up the spare height at the bottom, so the rule and the list move up when the entry
    // area is hidden.
    box->addStretch(1);
}

void InfantCareForm::setShares(int rows, int side)
{
    // Relies on the constructor having given entry_ a QHBoxLayout with the rows at index 0 and the
    // side column at index 1. The numbers are stretch factors: 85 and 15 share the width 85 to 15.
    auto* split = static_cast<QHBoxLayout*>(entry_->layout());
    split->setStretch(0, rows);
    split->setStretch(1, side);
}

// Hides the whole entry area on other days while the rule and the list stay. The notes form
// extends this to create and delete its text box.
void InfantCareForm::setIsToday(bool on)
{
    isToday_ = on;
    entryShown_ = on;
    entry_->setVisible(on);
}

void InfantCareForm::setItems(const std::optional<QList<InfantCare>>& items)
{
    // A virtual call, so the notes form also builds or drops its text box here. On today a note
    // being typed survives a refresh, because build() returns early when the box exists.
    setIsToday(isToday_);
    // User and day go to the list before the records do, so they are in place when its setItems()
    // runs.
    list_->userId = userId_;
    list_->isToday = isToday_;
    // Stays empty both for a null `items` and when no record has this category. The check below
    // looks at the unfiltered records: with two children and a single milk record, the bath form
    // still calls the list's setItems() with nothing in it, whereas with no records at all the
    // list is cleared.
    QList<InfantCare> mine;
    if (items)
        for (const InfantCare& r : *items)
            if (r.category == category_)
                mine << r;
    // Several children and nothing saved yet: nothing below the rule, not even the empty line.
    if (children_ > 1 && (!items || items->isEmpty())) {
        list_->clearLists();
        return;
    }
    list_->setItems(mine);
}

void InfantCareForm::setSubmitButton(QAbstractButton* button)
{
    // Only the pointer is kept; the button belongs to the screen and must outlive its use here.
    // The overrides call this first and then judge their own fields, as the button is disabled on
    // the way.
    ok_ = button;
    enableOk(false);
}

void InfantCareForm::enableOk(bool on)
{
    // Forms call this from resets and edits whether or not they were given a button, so without
    // one it does nothing.
    if (ok_)
        ok_->setEnabled(on);
}

void InfantCareForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitted_)
        return;
    // Set at the first showing so that later ones skip the loop, which reaches the time pickers at
    // any depth below the form. A picker added after that would not be fitted here.
    fitted_ = true;
    for (CustomTimePicker* picker : findChildren<CustomTimePicker*>())
        picker->updateContainerHeight();
}

QToolButton* InfantCareForm::makePhotoButton()
{
    auto* button = new QToolButton(entry_);
    button->setAutoRaise(true);
    button->setIconSize(QSize(Ui::px(56), Ui::px(56)));
    // The photo is looked up at the moment of the click through the virtual imageFile(), so one
    // connection serves both meanings and needs no change when a photo is attached or removed.
    connect(button, &QToolButton::clicked, this, [this] {
        EventDispatcher::bubble(
            this, InfantCareEvent(imageFile().isEmpty() ? InfantCareEvent::CAPTURE_PHOTO : InfantCareEvent::VIEW_CAPTURED_PHOTO));
    });
    return button;
}

void InfantCareForm::showPhoto(QToolButton* button, const QString& file)
{
    // The diaper form has no photo button while "pee" is chosen and passes null then. The file
    // name is only tested for being empty; the icon is one of two fixed pictures, not the photo
    // itself.
    if (button)
        button->setIcon(
            QIcon(Assets::bitmap(file.isEmpty() ? QStringLiteral("Capture_photo_attachment") : QStringLiteral("Gallery_logo"))));
}

// ---- InfantCareNotesContainer

InfantCareNotesContainer::InfantCareNotesContainer(QWidget* parent) : InfantCareForm(MyConstants::NOTES_INFANT, parent)
{
    setShares(100, 0);
    build();
}

void InfantCareNotesContainer::build()
{
    // Runs again at each setIsToday(true), also by way of setItems(); an existing box must keep
    // its text and its single connection.
    if (text_)
        return;
    text_ = new QPlainTextEdit(entry());
    text_->setFont(Ui::font(25));
    text_->setFixedHeight(Ui::px(300));
    rows()->setContentsMargins(Ui::px(30), 0, Ui::px(30), 0);
    rows()->addWidget(text_);
    // Unlike the amount fields' signal, textChanged() also fires for changes made by code, so
    // clearing a written note passes through this rule too.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { enableOk(!Manager::isTextEmpty(text_->toPlainText())); });
    text_->setFocus();
}

void InfantCareNotesContainer::setIsToday(bool on)
{
    InfantCareForm::setIsToday(on);
    if (on)
        return build();
    // Taken away with the entry form: the next showing starts empty.
    delete std::exchange(text_, nullptr);
    // With the text box gone no textChanged() can switch OK off any more, so it is done here.
    enableOk(false);
}

void InfantCareNotesContainer::setSubmitButton(QAbstractButton* button)
{
    InfantCareForm::setSubmitButton(button);
    // The base has just disabled the button; a note written before the button was handed over
    // enables it again.
    if (text_)
        enableOk(!Manager::isTextEmpty(text_->toPlainText()));
}

void InfantCareNotesContainer::resetFormData()
{
    // There is no text box on days other than today.
    if (text_)
        text_->clear();
    enableOk(false);
}

InfantCare InfantCareNotesContainer::onSubmitInfantCare() const
{
    InfantCare r;
    r.remarks = text_ ? text_->toPlainText() : QString(QLatin1String(""));
    if (r.remarks.isNull())
        r.remarks = QString(QLatin1String(""));
    // A note has no time entry, so it gets the moment the record is made. The text above goes in
    // as typed, without trimming.
    r.time = nowTime();
    return r;
}

// ---- InfantCareFeedingContainer

InfantCareFeedingContainer::InfantCareFeedingContainer(QWidget* parent) : InfantCareForm(MyConstants::FEEDING_INFANT, parent)
{
    setShares(85, 15);
    // The keys and the codes are listed in step, here and in the lists below: the third meal, M5,
    // belongs to "snack". Adding or moving an option means changing both lists.
    menu = new DropDownAreaGroup(
        ui(msgkey::ui::Label165),
        careOptions(AppConfig::menu(), {msgkey::menu::Menu1, msgkey::menu::Menu2, msgkey::menu::Menu3, msgkey::menu::Menu4},
                    {"week1", "week2", "week3", "week4"}),
        entry());
    meal = new DropDownAreaGroup(ui(msgkey::ui::Label166),
                                 careOptions(AppConfig::meals(), {msgkey::meals::M1, msgkey::meals::M2, msgkey::meals::M5},
                                             {"breakfast", "lunch", "snack"}),
                                 entry());
    consumption = new DropDownAreaGroup(
        ui(msgkey::ui::Label113),
        careOptions(AppConfig::consumption(), {msgkey::consumption::C3, msgkey::consumption::C4, msgkey::consumption::C5},
                    {"all", "most", "some"}),
        entry());
    time = new RoutineCareTimeGroup(QString(), entry());
    remarks = new RoutineCareRemarksGroup(entry());
    // The element type is spelled out because the five pointers have different types and a bare
    // brace list could not be deduced. The order is the order of the rows on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{menu, meal, consumption, time, remarks})
        rows()->addWidget(w);
    // The menu row takes 60 and the gap below it 8, together 68, so a start at 75 puts the button
    // beside the meal row.
    side()->addSpacing(Ui::px(75));
    photoButton = makePhotoButton();
    side()->addWidget(photoButton, 0, Qt::AlignHCenter);
    side()->addStretch(1);
    time->setTimePickerCurrentData();
    // Must come after the photo button is made: the reset goes through setImageFile(), which
    // passes photoButton on, and that pointer has no value before.
    resetFormData();
}

void InfantCareFeedingContainer::setImageFile(const QString& file)
{
    // An empty name means no photo and brings back the capture icon and the capture click.
    imageFile_ = file;
    showPhoto(photoButton, file);
}

void InfantCareFeedingContainer::resetFormData()
{
    // The menu returns to the week worked out from today's day of the month, while the two lists
    // below return to their first option. The chosen time is left as it is.
    menu->selectCode(menuWeekToday());
    meal->setSelectedIndex(0);
    consumption->setSelectedIndex(0);
    remarks->clearRemarks();
    setImageFile({});
}

InfantCare InfantCareFeedingContainer::onSubmitInfantCare() const
{
    InfantCare r;
    r.menu = menu->code();
    r.meal = meal->code();
    r.consumption = consumption->code();
    r.time = time->selectedTime();
    r.remarks = remarks->getRemarks();
    // Without a photo the record's imageFile keeps its initial state instead of receiving an empty
    // name.
    if (!imageFile_.isEmpty())
        r.imageFile = imageFile_;
    return r;
}

// ---- InfantCareAmountContainer

InfantCareAmountContainer::InfantCareAmountContainer(bool milk, QWidget* parent)
    : InfantCareForm(milk ? MyConstants::MILK_INFANT : MyConstants::WATER_INFANT, parent)
{
    setShares(90, 10);
    time = new RoutineCareTimeGroup(QString(), entry());
    rows()->addWidget(time);
    // For water milkType stays null, and that null is how the reset and the submit tell the two
    // forms apart later.
    if (milk) {
        milkType =
            new DropDownAreaGroup(ui(msgkey::ui::Label167),
                                  careOptions(AppConfig::milk(), {msgkey::milk::Milk1, msgkey::milk::Milk2, msgkey::milk::Milk3},
                                              {"breastMilk", "formulaMilk", "freshMilk"}),
                                  entry());
        rows()->addWidget(milkType);
    }
    given = new InfantCareMLGroup(ui(msgkey::ui::Label168), entry());
    consumed = new InfantCareMLGroup(ui(msgkey::ui::Label169), entry());
    remarks = new RoutineCareRemarksGroup(entry());
    rows()->addWidget(given);
    rows()->addWidget(consumed);
    rows()->addWidget(remarks);
    connect(given, &InfantCareMLGroup::changed, this, [this] { updateOk(); });
    connect(consumed, &InfantCareMLGroup::changed, this, [this] { updateOk(); });
    time->setTimePickerCurrentData();
}

void InfantCareAmountContainer::updateOk()
{
    // Both amounts are needed: "120" given with nothing consumed keeps OK off, and emptying either
    // field again switches it off.
    enableOk(!Manager::isTextEmpty(given->text()) && !Manager::isTextEmpty(consumed->text()));
}

void InfantCareAmountContainer::setSubmitButton(QAbstractButton* button)
{
    InfantCareForm::setSubmitButton(button);
    // Undoes the base's disabling when both amounts were already filled in.
    updateOk();
}

void InfantCareAmountContainer::resetFormData()
{
    if (milkType)
        milkType->setSelectedIndex(0);
    given->setText({});
    consumed->setText({});
    remarks->clearRemarks();
    // setText() raises no changed(), so updateOk() does not run for the emptied fields and OK has
    // to be switched off here. The time stays as chosen.
    enableOk(false);
}

InfantCare InfantCareAmountContainer::onSubmitInfantCare() const
{
    InfantCare r;
    r.time = time->selectedTime();
    if (milkType)
        r.type = milkType->code();
    // Amounts travel as the text typed; nothing here turns them into numbers.
    r.amountGiven = given->text();
    r.amountConsumed = consumed->text();
    r.remarks = remarks->getRemarks();
    return r;
}

// ---- InfantCareSleepContainer

InfantCareSleepContainer::InfantCareSleepContainer(QWidget* parent) : InfantCareForm(MyConstants::SLEEP_INFANT, parent)
{
    setShares(90, 10);
    from = new RoutineCareTimeGroup(ui(msgkey::ui::Label174), entry());
    to =
        new RoutineCareTimeGroup(ui(msgkey::ui::careTimeTo), entry());  // not the messages' "To": in Chinese that reads "send to"
    remarks = new RoutineCareRemarksGroup(entry());
    rows()->addWidget(from);
    rows()->addWidget(to);
    rows()->addWidget(remarks);
    from->setTimePickerCurrentData();
    to->setTimePickerCurrentData();
}

// Both times keep what was chosen; only the remarks are emptied.
void InfantCareSleepContainer::resetFormData() { remarks->clearRemarks(); }

InfantCare InfantCareSleepContainer::onSubmitInfantCare() const
{
    InfantCare r;
    // The nap's own span goes into timeFrom and timeTo, apart from `time`, which these pickers do
    // not influence.
    r.timeFrom = from->selectedTime();
    r.timeTo = to->selectedTime();
    r.time = nowTime();
    r.remarks = remarks->getRemarks();
    return r;
}

// ---- InfantCareBathContainer

InfantCareBathContainer::InfantCareBathContainer(QWidget* parent) : InfantCareForm(MyConstants::BATH_INFANT, parent)
{
    setShares(90, 10);
    time = new RoutineCareTimeGroup(QString(), entry());
    remarks = new RoutineCareRemarksGroup(entry());
    rows()->addWidget(time);
    rows()->addWidget(remarks);
    time->setTimePickerCurrentData();
}

// The bath time stays at the last choice after a save.
void InfantCareBathContainer::resetFormData() { remarks->clearRemarks(); }

InfantCare InfantCareBathContainer::onSubmitInfantCare() const
{
    InfantCare r;
    r.time = time->selectedTime();
    r.remarks = remarks->getRemarks();
    return r;
}

// ---- PoopItem

PoopItem::PoopItem(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    // This stretch and the one at the end keep picture and text together in the middle of the
    // tile.
    box->addStretch(1);
    picture_ = Ui::plainLabel({}, this);
    picture_->setAlignment(Qt::AlignCenter);
    box->addWidget(picture_);
    box->addSpacing(Ui::px(5));
    text_ = Ui::plainLabel({}, this);
    text_->setFont(Ui::font(21));
    text_->setAlignment(Qt::AlignCenter);
    box->addWidget(text_);
    box->addStretch(1);
}

void PoopItem::setData(const QString& poopType)
{
    // The code is stored even if no texture has it; picture and text then stay as they were. It is
    // what a tap reports later.
    poopType_ = poopType;
    for (const auto& t : InfantCarePeePoopContainer::textures())
        if (poopType == QLatin1String(t.pickerCode)) {
            image_ = Assets::bitmap(QLatin1String(t.image));
            text_->setText(AppConfig::text(t.key));
        }
    showImage();
}

void PoopItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tile gets its size from the popup after setData() has run, so the picture is fitted
    // anew. It is scaled from the untouched image_ and loses nothing over several resizes.
    showImage();
}

void PoopItem::showImage()
{
    if (image_.isNull())
        return;
    // 1.25 times its size, as much of it as the tile holds above the text.
    QSize size = image_.size() * 1.25;
    // A tile 200 high with a text 25 high leaves 200 - 25 - 20 = 155. A picture of 120 x 160 grows
    // to 150 x 200, which is too high, so it is fitted into a square of 155 and becomes 116 x 155.
    // If no room is left, as before the tile has its real size, the enlarged size is used
    // unchanged.
    const int room = height() - text_->sizeHint().height() - Ui::px(20);
    if (room > 0 && size.height() > room)
        size = QSize(room, room);
    picture_->setPixmap(image_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PoopItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Ui::colour(0x999999));
    // drawRect() with a thin pen draws one pixel beyond the given width and height, so without the
    // -1 the right and bottom edges would fall outside the tile.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PoopItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The release goes to the tile that was pressed even if the finger has moved away, so sliding
    // off the tile before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()))
        EventDispatcher::bubble(this, PoopTypeEvent(PoopTypeEvent::SELECT_POOP, poopType_));
}

// ---- PoopSelectionPopup

PoopSelectionPopup::PoopSelectionPopup(QWidget* parent) : PopUpBase(parent)
{
    auto* row = new QHBoxLayout(this);
    // The margin of 1 lets the popup's grey background show as a frame around the tiles.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    for (const auto& t : InfantCarePeePoopContainer::textures()) {
        auto* tile = new PoopItem(this);
        tile->setData(QLatin1String(t.pickerCode));
        row->addWidget(tile);
        tiles_ << tile;
    }
}

void PoopSelectionPopup::openOver(QWidget* owner)
{
    // Comes first because parentWidget() is expected to be the dimmed layer from here on, and the
    // filter is installed on it.
    open(owner, true);
    // The dimmed layer under the popup: a tap there closes it without a choice.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

void PoopSelectionPopup::place()
{
    const QSize stage = stageSize();
    // A stage of 1280 x 800 gives tiles of 256, a popup 258 high and a top edge at (800 - 258) / 2
    // = 271. The extra 2 are the margins above and below, and the resize must precede the move,
    // which reads the new height.
    const int side = stage.width() / 5;
    resize(stage.width(), side + 2);
    move(0, (stage.height() - height()) / 2);
    for (PoopItem* tile : tiles_)
        tile->setFixedSize(side, side);
}

void PoopSelectionPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Ui::colour(0x999999));
}

bool PoopSelectionPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonRelease) {
        close();
        // The tap is used up here, so the layer itself does not handle it as well.
        return true;
    }
    return PopUpBase::eventFilter(watched, event);
}

// ---- InfantCarePeePoopContainer

const QList<InfantCarePeePoopContainer::Texture>& InfantCarePeePoopContainer::textures()
{
    // The order matters: it fills both the drop-down and the tiles, and choosePoop() uses a
    // position in this list as the drop-down's index. The first field is the code that goes into
    // the record, the third is the one the tiles report, so "lumpyPoop" is saved as "firm".
    static const QList<Texture> list = {{"firm", msgkey::texture::T1, "lumpyPoop", "Lumpy_Poop_up"},
                                        {"particle", msgkey::texture::T2, "blockPoop", "Block_Poop_up"},
                                        {"strip", msgkey::texture::T3, "stripPoop", "Strip_Poop_up"},
                                        {"soft", msgkey::texture::T4, "stretchyPoop", "Stretchy_Poop_up"},
                                        {"diarrhea", msgkey::texture::T5, "wateryPoop", "Watery_Poop_up"}};
    return list;
}

InfantCarePeePoopContainer::InfantCarePeePoopContainer(QWidget* parent) : InfantCareForm(MyConstants::PEEPOOP_INFANT, parent)
{
    type = new DropDownAreaGroup(
        ui(msgkey::ui::Label167),
        careOptions(AppConfig::diaperChange(), {msgkey::diaperChange::D1, msgkey::diaperChange::D2}, {"pee", "poop"}), entry());
    time = new RoutineCareTimeGroup(QString(), entry());
    remarks = new RoutineCareRemarksGroup(entry());
    rows()->addWidget(type);
    rows()->addWidget(time);
    rows()->addWidget(remarks);
    time->setTimePickerCurrentData();
    connect(type, &DropDownAreaGroup::changed, this, [this] { setPoop(this->type->code() == QLatin1String("poop")); });
    // Matches the type list, which starts on its first option, "pee", and sets the column shares
    // for it.
    setPoop(false);
}

void InfantCarePeePoopContainer::setPoop(bool poop)
{
    if (!poop) {
        // The members are nulled as the widgets go, since null is how the other methods know that
        // the poop fields are absent. Deleting a null pointer does nothing, so this branch can run
        // repeatedly.
        delete std::exchange(texture, nullptr);
        delete std::exchange(textureButton, nullptr);
        delete std::exchange(photoButton, nullptr);
        // Deleting the buttons leaves the spacers behind in the side column; unless they were
        // removed, they would add up and push the buttons lower at each return to poop. Only
        // layout items are deleted here, not widgets.
        while (QLayoutItem* item = side()->takeAt(0))
            delete item;
        setShares(90, 10);
        return;
    }
    // Picking "poop" again while it is chosen also arrives here and must not discard the chosen
    // texture.
    if (texture)
        return;
    // Built from textures() in one pass, so option i of the drop-down is entry i of that list.
    QList<QLatin1String> keys;
    QStringList codes;
    for (const Texture& t : textures()) {
        keys << t.key.name();
        codes << QLatin1String(t.code);
    }
    texture = new DropDownAreaGroup(ui(msgkey::ui::Label171), careOptions(AppConfig::texture(), keys, codes), entry());
    // Index 2 is the place after type and time and before the remarks.
    rows()->insertWidget(2, texture);
    connect(texture, &DropDownAreaGroup::changed, this, [this] { showTexture(); });
    setShares(85, 15);
    // Two rows of 60 and two gaps of 8 make 136, which brings the texture button level with the
    // texture row.
    side()->addSpacing(Ui::px(60) * 2 + Ui::px(16));
    textureButton = new QToolButton(entry());
    textureButton->setAutoRaise(true);
    textureButton->setIconSize(QSize(Ui::px(56), Ui::px(56)));
    connect(textureButton, &QToolButton::clicked, this, [this] { openPicker(); });
    side()->addWidget(textureButton, 0, Qt::AlignHCenter);
    side()->addSpacing(Ui::px(70));
    photoButton = makePhotoButton();
    side()->addWidget(photoButton, 0, Qt::AlignHCenter);
    side()->addStretch(1);
    // The new drop-down already has its first option chosen without raising changed(), so the
    // button's icon is set by hand, once the button exists.
    showTexture();
    // Switching to pee does not clear imageFile_, so a photo taken earlier gets its icon back on
    // the new button.
    showPhoto(photoButton, imageFile_);
}

void InfantCarePeePoopContainer::showTexture()
{
    // Both are null while "pee" is chosen. A code that matches no texture leaves the icon
    // unchanged.
    if (!texture || !textureButton)
        return;
    const QString code = texture->code();
    for (const Texture& t : textures())
        if (code == QLatin1String(t.code))
            textureButton->setIcon(QIcon(Assets::bitmap(QLatin1String(t.image))));
}

void InfantCarePeePoopContainer::openPicker()
{
    // Only one picker at a time: further clicks are ignored while one is open.
    if (picker_)
        return;
    picker_ = new PoopSelectionPopup;
    EventDispatcher::of(picker_)->listen<PoopTypeEvent>(PoopTypeEvent::SELECT_POOP, this, [this](const PoopTypeEvent& e) {
        choosePoop(e.poopType);
        // The pointer is copied and the member cleared before close(), because closing can run the
        // handler below, which clears the member as well.
        if (PoopSelectionPopup* open = picker_.data()) {
            picker_.clear();
            open->close();
        }
    });
    // Also covers closing without a choice; otherwise the check at the top could go on blocking a
    // new picker while the old popup object still exists.
    connect(picker_, &PopUpBase::closed, this, [this] { picker_.clear(); });
    picker_->openOver(this);
}

void InfantCarePeePoopContainer::choosePoop(const QString& pickerCode)
{
    // Without a texture list, as for pee, a choice has nowhere to go and is dropped.
    if (!texture)
        return;
    const QList<Texture>& list = textures();
    for (int i = 0; i < list.size(); ++i)
        if (pickerCode == QLatin1String(list.at(i).pickerCode)) {
            // "wateryPoop" is at position 4, so the fifth option, code "diarrhea", is selected.
            // Setting the index raises no changed(), hence the showTexture() call after it. An
            // unknown code changes nothing.
            texture->setSelectedIndex(i);
            showTexture();
        }
}

void InfantCarePeePoopContainer::setImageFile(const QString& file)
{
    imageFile_ = file;
    showPhoto(photoButton, file);
}

void InfantCarePeePoopContainer::resetFormData()
{
    type->setSelectedIndex(0);
    // Called directly because setting the type's index raises no changed(). It also removes the
    // photo button, so clearing the file name below needs no icon update.
    setPoop(false);
    remarks->clearRemarks();
    imageFile_.clear();
}

InfantCare InfantCarePeePoopContainer::onSubmitInfantCare() const
{
    InfantCare r;
    r.type = type->code();
    r.time = time->selectedTime();
    // The texture list exists only while "poop" is chosen, so a pee record gets no texture.
    if (texture)
        r.texture = texture->code();
    r.remarks = remarks->getRemarks();
    if (!imageFile_.isEmpty())
        r.imageFile = imageFile_;
    return r;
}
