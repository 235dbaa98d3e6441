/*
 * Builds the entry forms for feeding, notes, napping and diapering and turns what was entered into
 * a Routine. The user's input drives the widgets through signals: a chosen meal swaps rows and
 * presets the time, and typed text enables or disables the submit button through enableOk().
 * onSubmitRoutine() only reads the widgets and returns a new record, leaving the sending to
 * others. Option codes, not the translated labels, are compared and stored, so the codes must stay
 * the same across the lists, the comparisons and the saved records.
 */
#include "routinecare/RoutineCareForms.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/Manager.h"
#include "routinecare/RoutineCareEvent.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/input/CareRows.h"
#include "view/ui/custom/pickers/MyDropDownList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Returns a null text for a type that has no entry.
QString iconOf(const QString& type)
{
    static const QHash<QString, QString> icons = {{MyConstants::NOTES, QStringLiteral("Notes")},
                                                  {MyConstants::FEEDING, QStringLiteral("Feeding")},
                                                  {MyConstants::NAPPING, QStringLiteral("Nap")},
                                                  {MyConstants::DIAPERING, QStringLiteral("Diapering")}};
    return icons.value(type);
}
// Zero-padded to the second, so that cached times sort correctly as text.
QString nowTime() { return Clock::now().time().toString(QStringLiteral("HH:mm:ss")); }
}  // namespace

// ---- RoutineCareCategoryItem

RoutineCareCategoryItem::RoutineCareCategoryItem(const QString& type, QWidget* parent)
    : CareCategoryItem(type, iconOf(type), parent)
{
    setLeadingLine(type == MyConstants::NOTES);
}

// ---- RoutineCareForm

void RoutineCareForm::setBorderline(bool on)
{
    border_ = on;
    update();
}

// Draws the line along the bottom edge, beneath the child widgets. With px(2) equal to 2 and a
// height of 400, it fills rows 398 and 399. The feeding and napping layouts keep a bottom margin
// of px(4), so their rows do not cover it.
void RoutineCareForm::paintEvent(QPaintEvent*)
{
    if (!border_)
        return;
    QPainter p(this);
    p.fillRect(QRect(0, height() - Ui::px(2), width(), Ui::px(2)), Ui::colour(0xCCCCCC));
}

// Does nothing until a submit button has been set, so forms may call it at any time.
void RoutineCareForm::enableOk(bool on)
{
    if (ok_)
        ok_->setEnabled(on);
}

// ---- RoutineCareFeedingForm

std::pair<QString, QString> RoutineCareFeedingForm::presetTime(const QString& meal, int hour)
{
    if (meal == QLatin1String("lunch"))
        return {QStringLiteral("11"), QStringLiteral("00")};
    if (meal == QLatin1String("tea-break"))
        return {QStringLiteral("15"), QStringLiteral("00")};
    // Only milk depends on the hour, and 12 still counts as morning: at hour 12 the preset is
    // 11:30, at hour 13 it is 16:00. Breakfast and any unknown code fall through to 08:30 below.
    if (meal == QLatin1String("milk"))
        return hour <= 12 ? std::pair{QStringLiteral("11"), QStringLiteral("30")}
                          : std::pair{QStringLiteral("16"), QStringLiteral("00")};
    return {QStringLiteral("08"), QStringLiteral("30")};
}

RoutineCareFeedingForm::RoutineCareFeedingForm(QWidget* parent) : RoutineCareForm(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, Ui::px(4));
    auto* column = new QVBoxLayout;
    column->setSpacing(Ui::px(6));
    outer->addLayout(column, 90);

    menuList = careDropDown(nullptr);
    menuList->setDataProvider(careOptions(AppConfig::menu(),
                                          {msgkey::menu::Menu1, msgkey::menu::Menu2, msgkey::menu::Menu3, msgkey::menu::Menu4},
                                          {"week1", "week2", "week3", "week4"}));
    column->addWidget(careRow(AppConfig::ui(msgkey::ui::Label165), menuList, new QWidget(this)));
    mealList = careDropDown(nullptr);
    // These codes are what meal() returns. "milk", "lunch" and "tea-break" are compared by
    // spelling in presetTime, updateOk and mealClosed, so a code changed here must be changed
    // there too.
    mealList->setDataProvider(careOptions(AppConfig::meals(),
                                          {msgkey::meals::M1, msgkey::meals::M2, msgkey::meals::M3, msgkey::meals::M4},
                                          {"breakfast", "lunch", "tea-break", "milk"}));
    column->addWidget(careRow(AppConfig::ui(msgkey::ui::Label112), mealList, new QWidget(this)));
    consumptionList = careDropDown(nullptr);
    consumptionList->setDataProvider(careOptions(AppConfig::consumption(), {msgkey::consumption::C1, msgkey::consumption::C2},
                                                 {"partially consumed", "fully consumed"}));
    // This row and the millilitre row below carry the same label, because they are two ways to
    // enter one value; mealClosed shows one and hides the other.
    consumptionRow_ = careRow(AppConfig::ui(msgkey::ui::Label113), consumptionList, new QWidget(this));
    column->addWidget(consumptionRow_);
    auto* ml = new QWidget;
    auto* mlBox = new QHBoxLayout(ml);
    mlBox->setContentsMargins(0, 0, 0, 0);
    millilitres = new QLineEdit(ml);
    millilitres->setFont(Ui::font(30));
    // Accepts digits and dots, and also no text, so the field can be emptied while typing. Whether
    // an amount is there at all is checked in updateOk.
    millilitres->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), millilitres));
    mlBox->addWidget(millilitres, 1);
    QLabel* unit = Ui::plainLabel(AppConfig::ui(msgkey::ui::Label116), ml);
    unit->setFont(Ui::font(25));
    mlBox->addWidget(unit);
    millilitreRow_ = careRow(AppConfig::ui(msgkey::ui::Label113), ml, new QWidget(this));
    column->addWidget(millilitreRow_);
    timeGroup = new RoutineCareTimeGroup(AppConfig::ui(msgkey::ui::Label114), this);
    column->addWidget(timeGroup);
    remarksGroup = new RoutineCareRemarksGroup(this);
    column->addWidget(remarksGroup);

    auto* photoColumn = new QVBoxLayout;
    photoColumn->addSpacing(Ui::px(70));
    auto* photo = new QToolButton(this);
    photo->setAutoRaise(true);
    photo->setIconSize(QSize(Ui::px(56), Ui::px(56)));
    photoButton = photo;
    photoColumn->addWidget(photo, 0, Qt::AlignHCenter);
    photoColumn->addStretch(1);
    outer->addLayout(photoColumn, 10);
    // The file is looked at on each click, so one connection serves both cases: no photo yet asks
    // to capture one, otherwise the existing one is viewed.
    connect(photo, &QToolButton::clicked, this, [this] {
        EventDispatcher::bubble(this, RoutineCareEvent(imageFile_.isEmpty() ? RoutineCareEvent::CAPTURE_PHOTO
                                                                            : RoutineCareEvent::VIEW_CAPTURED_PHOTO));
    });
    // QComboBox sends activated when the user picks an item, not when code changes the selection.
    // resetFormData therefore has to set the rows and the time itself.
    connect(mealList, QOverload<int>::of(&QComboBox::activated), this, [this](int) { mealClosed(); });
    connect(millilitres, &QLineEdit::textChanged, this, [this] { updateOk(); });

    selectCareCode(menuList, defaultMenu(Clock::now().date().day()));
    millilitreRow_->hide();
    setImageFile({});
}

QString RoutineCareFeedingForm::meal() const { return careCode(mealList); }

void RoutineCareFeedingForm::updateOk()
{
    // Milk needs an amount before it can be submitted; the other meals have a consumption picked
    // from a list.
    enableOk(meal() != QLatin1String("milk") || !Manager::isTextEmpty(millilitres->text()));
}

// Picking a meal also moves the time wheels to that meal's preset, replacing a time the user had
// already set.
void RoutineCareFeedingForm::mealClosed()
{
    const bool milk = meal() == QLatin1String("milk");
    consumptionRow_->setVisible(!milk);
    millilitreRow_->setVisible(milk);
    setTimePickerData();
    updateOk();
}

void RoutineCareFeedingForm::setTimePickerData()
{
    const auto [hour, minute] = presetTime(meal(), Clock::now().time().hour());
    timeGroup->setTimePickerCurrentData(hour, minute);
}

void RoutineCareFeedingForm::setImageFile(const QString& file)
{
    imageFile_ = file;
    // The cast holds because the constructor stores a QToolButton in photoButton. It must do so
    // before its own call to this method.
    static_cast<QToolButton*>(photoButton)
        ->setIcon(
            QIcon(Assets::bitmap(file.isEmpty() ? QStringLiteral("Capture_photo_attachment") : QStringLiteral("Gallery_logo"))));
}

void RoutineCareFeedingForm::resetFormData()
{
    selectCareCode(mealList, QStringLiteral("breakfast"));
    selectCareCode(consumptionList, QStringLiteral("partially consumed"));
    millilitres->clear();
    remarksGroup->clearRemarks();
    consumptionRow_->show();
    millilitreRow_->hide();
    setTimePickerData();
    setImageFile({});
    selectCareCode(menuList, defaultMenu(Clock::now().date().day()));
}

Routine RoutineCareFeedingForm::onSubmitRoutine() const
{
    Routine r;
    r.type = MyConstants::FEEDING;
    r.menu = careCode(menuList);
    r.meals = meal();
    // One field carries either kind of answer: the typed millilitres for milk, such as 120, or the
    // chosen code for the other meals.
    r.consumption = r.meals == QLatin1String("milk") ? millilitres->text() : careCode(consumptionList);
    // A null text would count as unset and be cached as NULL; an empty one says that the field
    // applies but holds nothing.
    if (r.consumption.isNull())
        r.consumption = QString(QLatin1String(""));
    r.time = timeGroup->selectedTime();
    r.remarks = remarksGroup->getRemarks();
    // The file name travels with the record, but SubmitRoutineCare::fields sends imageId and not
    // this name.
    r.imageFile = imageFile_;
    return r;
}

// ---- RoutineCareNotesForm

RoutineCareNotesForm::RoutineCareNotesForm(QWidget* parent) : RoutineCareForm(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(10), Ui::px(10), Ui::px(10), Ui::px(10));
    text = new QPlainTextEdit(this);
    text->setFont(Ui::font(25));
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { border: none; border-bottom: 1px solid #CCCCCC; }"));
    box->addWidget(text);
    setFixedHeight(Ui::px(400));
    connect(text, &QPlainTextEdit::textChanged, this, [this] { enableOk(!Manager::isTextEmpty(text->toPlainText())); });
}

void RoutineCareNotesForm::setSubmitButton(QAbstractButton* button)
{
    // The base call comes first, because enableOk has no effect while no button is set. The button
    // starts disabled, as a new note has no text.
    RoutineCareForm::setSubmitButton(button);
    enableOk(false);
}

void RoutineCareNotesForm::clearText()
{
    text->clear();
    enableOk(false);
}

// Puts the cursor in the text whenever the form appears, so the user can type at once.
void RoutineCareNotesForm::showEvent(QShowEvent* event)
{
    RoutineCareForm::showEvent(event);
    text->setFocus();
}

Routine RoutineCareNotesForm::onSubmitRoutine() const
{
    Routine r;
    r.type = MyConstants::NOTES;
    r.remarks = text->toPlainText();
    // Notes have no time wheels; the time is the moment this method is called.
    r.time = nowTime();
    return r;
}

// ---- RoutineCareNappingDiaperingForm

RoutineCareNappingDiaperingForm::RoutineCareNappingDiaperingForm(const QString& type, QWidget* parent)
    : RoutineCareForm(parent), type_(type)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, Ui::px(4));
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 90);
    // The blank tenth takes the place of the feeding form's photo column, which gives the rows the
    // same share of the width in both forms.
    outer->addStretch(10);
    timeGroup = new RoutineCareTimeGroup(QString(), this);
    column->addWidget(timeGroup);
    // The end wheels and their note exist for napping alone. The other methods test these pointers
    // to tell the two uses of the class apart, so endGroup and noEndNote must be created together.
    if (type == MyConstants::NAPPING) {
        // Not the messages' "To": in Chinese that reads "send to".
        endGroup = new RoutineCareTimeGroup(AppConfig::ui(msgkey::ui::careTimeTo), this);
        column->addWidget(endGroup);
        // Under the wheels, in the row's control column (the label takes 35 of 100).
        auto* noteRow = new QHBoxLayout;
        noteRow->setContentsMargins(Ui::px(10), 0, Ui::px(10), Ui::px(5));
        noteRow->setSpacing(Ui::px(10));
        noteRow->addStretch(35);
        noEndNote = Ui::plainLabel(AppConfig::ui(msgkey::ui::careNapNoEnd), this);
        noEndNote->setFont(Ui::font(20));
        noEndNote->setWordWrap(true);
        noteRow->addWidget(noEndNote, 65);
        column->addLayout(noteRow);
        connect(endGroup, &RoutineCareTimeGroup::changed, this, &RoutineCareNappingDiaperingForm::showNoEnd);
    }
    remarksGroup = new RoutineCareRemarksGroup(this);
    column->addWidget(remarksGroup);
    // Sets the note's first state, as no change of the wheels has been signalled yet.
    showNoEnd();
}

// Resets the end wheels only; the start wheels keep the time they show. The note is refreshed
// explicitly, so it does not depend on the reset sending a change signal.
void RoutineCareNappingDiaperingForm::setTimePickerData()
{
    if (endGroup)
        endGroup->setTimePickerCurrentData(QStringLiteral("00"), QStringLiteral("00"));
    showNoEnd();
}

void RoutineCareNappingDiaperingForm::showNoEnd()
{
    // 00:00 on the end wheels means that no end was given, so midnight itself cannot be entered as
    // an end. Testing noEndNote is enough to make endGroup usable here.
    if (noEndNote)
        noEndNote->setVisible(endGroup->hourAndMinutes() == QLatin1String("00:00"));
}

void RoutineCareNappingDiaperingForm::resetFormData()
{
    remarksGroup->clearRemarks();
    setTimePickerData();
}

Routine RoutineCareNappingDiaperingForm::onSubmitRoutine() const
{
    Routine r;
    r.type = type_;
    r.meals = QString(QLatin1String(""));
    r.consumption = QString(QLatin1String(""));
    r.time = timeGroup->selectedTime();
    // End wheels at 13:45 fill timeTo; at 00:00 it stays unset, which the request sends as an
    // empty text and the cache stores as NULL.
    if (endGroup && endGroup->hourAndMinutes() != QLatin1String("00:00"))
        r.timeTo = endGroup->selectedTime();
    r.remarks = remarksGroup->getRemarks();
    return r;
}
