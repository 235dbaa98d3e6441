#include "account/ProfileView.h"

#include "account/KeyboardLift.h"
#include "account/ProfileWidgets.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "framework/EventDispatcher.h"
#include "platform/DeviceServices.h"
#include "picking/PhotoBrowser.h"
#include "platform/PictureSource.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "view/ui/custom/bars/ModuleHeader.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QComboBox>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr quint32 kGround = 0xF2F2F2;
}

// ---- ProfileView

ProfileView::ProfileView(QWidget* parent) : ViewBase(parent)
{
    setObjectName(QStringLiteral("ProfileView"));
    headerBar_ = addModuleHeader(this, QStringLiteral("account"));
    mainGroup_ = new QWidget;
    mainContentLayout()->addWidget(mainGroup_, 1);
}

void ProfileView::setSelectedState(int state)
{
    ViewBase::setSelectedState(state);
    if (state == INFO_STATE && !profileInfo_)
        profileInfo_ = new ProfileInfoView(this);
    if (state == EDIT_STATE && !profileEdit_)
        profileEdit_ = new ProfileEditView(this);
    updateStates(mainGroup_);
}

// ---- ProfileStatePanel

ProfileStatePanel::ProfileStatePanel(ProfileView* parent, int stateIndex) : ViewPanel(parent, parent->mainGroup(), stateIndex)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(this);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    column->setAutoFillBackground(true);
    Ui::setBackground(column, kGround);
    content_ = new QVBoxLayout(column);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    scroller_->setWidget(column);
    Ui::enableKineticScrolling(scroller_);
    outer->addWidget(scroller_);
}

// ---- ProfileInfoView

ProfileInfoView::ProfileInfoView(ProfileView* parent) : ProfileStatePanel(parent, ProfileView::INFO_STATE)
{
    auto* top = new QVBoxLayout;
    const int m = Ui::px(20);
    top->setContentsMargins(m, m, m, m);
    top->setSpacing(m);
    language_ = new LanguageOptions(AppConfig::selectedLanguage(), this);
    top->addWidget(language_, 0, Qt::AlignRight);
    photoName_ = new PhotoDisplayname(this);
    top->addWidget(photoName_);
    content()->addLayout(top);

    mobile_ = new BarGroupedInfo(AppConfig::ui(msgkey::ui::Label178), {}, this);
    mobile_->setContentGap(20);
    email_ = new BarGroupedInfo(AppConfig::ui(msgkey::ui::Label56), {}, this);
    classes_ = new BarGroupedInfo(AppConfig::ui(msgkey::ui::Label57), {}, this);
    content()->addWidget(mobile_);
    content()->addWidget(email_);
    content()->addWidget(classes_);
    version_ =
        new LabelBar(QStringLiteral("v") + QCoreApplication::applicationVersion(), QStringLiteral("right"), true, 20, this);
    content()->addWidget(version_);
    content()->addStretch(1);

    auto* screen = parent;
    connect(language_, &LanguageOptions::started, this,
            [screen] { screen->showSpinner(AppConfig::sys(msgkey::sys::Text30), true); });
    connect(language_, &LanguageOptions::finished, this, [this, screen](bool ok) {
        screen->removeSpinner();
        if (ok) {
            languageChanged();
            if (ProfileEditView* edit = screen->profileEdit())
                edit->languageChanged();
        } else {
            // The texts stay those of the language before.
            auto* popup = new MessagePopUp(MessagePopUpType::OK);
            popup->setMessage(AppConfig::sys(msgkey::sys::Text31));
            popup->open(this, true);
        }
    });
}

void ProfileInfoView::createHeader()
{
    parentView()->addMainMenuButton();
    if (!edit_) {
        edit_ = new ImageButton(QStringLiteral("Edit_up"));
        connect(edit_, &QAbstractButton::clicked, this,
                [this] { EventDispatcher::bubble(this, ProfileEvent(ProfileEvent::EDIT, {}, {}, {}, false, 0, true)); });
    }
    parentView()->setActionContent({edit_});
}

void ProfileInfoView::setProfile(const Profile& p)
{
    codeText_ = p.countryCode == QLatin1String("0") || p.countryCode.isEmpty()
                    ? QString()
                    : QStringLiteral("+") + p.countryCode + QStringLiteral("  ");
    number_ = p.mobile;
    emailText_ = p.email;
    photoName_->setPhoto(p.photo);
    photoName_->setDisplayname(p.name);
    showMobile();
    email_->setContents({emailText_});
}

void ProfileInfoView::showMobile() { mobile_->setDualContent({codeText_, number_}); }

void ProfileInfoView::setClasses(const QList<TeacherClassPtr>& classes)
{
    QStringList names;
    for (const TeacherClassPtr& c : classes)
        if (c)
            names << c->name;
    classes_->setContents(names);
}

void ProfileInfoView::languageChanged()
{
    if (auto* screen = qobject_cast<ProfileView*>(parentView()))
        screen->headerBar()->setTitle(AppConfig::ui(msgkey::ui::Label26));
    mobile_->setTitle(AppConfig::ui(msgkey::ui::Label178));
    email_->setTitle(AppConfig::ui(msgkey::ui::Label56));
    classes_->setTitle(AppConfig::ui(msgkey::ui::Label57));
    showMobile();
    email_->setContents({emailText_});
}

// ---- ProfileEditView

ProfileEditView::ProfileEditView(ProfileView* parent) : ProfileStatePanel(parent, ProfileView::EDIT_STATE)
{
    auto* photoRow = new QHBoxLayout;
    const int m = Ui::px(20);
    photoRow->setContentsMargins(m, m, m, m);
    photoRow->setSpacing(m);
    photo_ = new PhotoBrowser(this);
    photo_->setEditable(true);
    camera_ = new ImageButton(QStringLiteral("Capture_photo_attachment"), this);
    photoRow->addWidget(photo_);
    // On the line of the picker's folder button, which stands centred beside the photo.
    photoRow->addWidget(camera_, 0, Qt::AlignVCenter);
    photoRow->addStretch(1);
    content()->addLayout(photoRow);

    name_ = new BarGroupedEntry(AppConfig::ui(msgkey::ui::Label28), true, true, this);
    const bool pellan = Manager::isAppPellan();
    mobile_ = new BarGroupedMobileInputWithCountryCode(QStringLiteral("Teachers Mobile"), Manager::countryCodes(), pellan ? 4 : 0,
                                                       true, this);
    email_ = new BarGroupedEntry(AppConfig::ui(msgkey::ui::Label56), true, true, this);
    email_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    password_ = new BarGroupedEntry(AppConfig::ui(msgkey::ui::Label125), true, false, this);
    QLineEdit* pw = password_->input();
    pw->setEchoMode(QLineEdit::Password);
    pw->setMaxLength(ProfileSaveRule::MAX_PASSWORD);
    pw->setFont(Ui::font(33));
    pw->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"]*")), pw));
    for (QWidget* w : QList<QWidget*>{name_, mobile_, email_, password_})
        content()->addWidget(w);
    for (QLineEdit* input : {name_->input(), mobile_->input(), email_->input(), pw})
        new KeyboardLift(input);
    content()->addStretch(1);

    auto edited = [this] { apply(ProfileSaveRule::Change::Edited); };
    for (QLineEdit* input : {name_->input(), mobile_->input(), email_->input(), pw})
        connect(input, &QLineEdit::textEdited, this, edited);
    connect(mobile_->dropdown(), &QComboBox::activated, this, edited);
    connect(photo_, &PhotoBrowser::changed, this, edited);
    connect(camera_, &QAbstractButton::clicked, this, &ProfileEditView::takePhoto);
}

void ProfileEditView::takePhoto()
{
    // A tap that can lead nowhere says why.
    auto tell = [this](SysKey key) {
        auto* popup = new MessagePopUp(MessagePopUpType::OK);
        popup->setMessage(AppConfig::sys(key));
        popup->open(this, true);
    };
    PictureSource* source = DeviceServices::get<PictureSource>();
    if (!source || !source->hasCamera())
        return tell(msgkey::sys::noCamera);
    auto launch = [this, source] {
        source->takePicture(this, [this](std::optional<QImage> picture) {
            if (picture)  // cancelled or failed: nothing changes
                photo_->updatePhoto(*picture);
        });
    };
    if (source->cameraPermissionGranted()) {
        launch();
        return;
    }
    QPointer<ProfileEditView> self(this);
    source->requestCameraPermission([self, launch, tell](bool granted) {
        if (!self)
            return;
        if (granted)
            return launch();
        tell(msgkey::sys::cameraDenied);
    });
}

void ProfileEditView::createHeader()
{
    parentView()->addBackButton();
    if (!save_) {
        save_ = new SaveButton;
        connect(save_, &QAbstractButton::clicked, this, [this] {
            if (!save_->isEnabled())
                return;
            ProfileEvent e(ProfileEvent::SAVE, {}, {}, {}, false, 0, true);
            e.changes = values();
            EventDispatcher::bubble(this, e);
        });
    }
    save_->setEnabled(false);
    parentView()->setActionContent({save_});
}

void ProfileEditView::setProfile(const Profile& p)
{
    teacherId_ = p.id;
    photo_->setPhoto(p.photo);
    photo_->setImgRotation(p.rotation);
    name_->setText(p.name);
    email_->setText(p.email);
    mobile_->reset();
    mobile_->setText(p.mobile);
    mobile_->setCountryCode(p.countryCode);
    password_->reset();
    apply(ProfileSaveRule::Change::Shown);
}

ProfileChanges ProfileEditView::values() const
{
    ProfileChanges c;
    c.teacherId = teacherId_;
    c.encodedImg = photo_->encodedImg();
    c.name = name_->text();
    c.email = email_->text();
    c.newPassword = password_->text();
    c.rotation = photo_->imgRotation();
    c.mobile = mobile_->text();
    c.countryCode = mobile_->selected();
    return c;
}

ProfileSaveRule::Values ProfileEditView::ruleValues() const
{
    return {name_->text(), email_->text(), password_->text(), !photo_->empty()};
}

void ProfileEditView::apply(ProfileSaveRule::Change change)
{
    // The field that keeps Save off is framed in red while it holds text.
    const QString email = email_->text();
    const QString pw = password_->text();
    const QString bad = QStringLiteral("QLineEdit { border: 2px solid #FF0000; }");
    email_->input()->setStyleSheet(!email.isEmpty() && !Manager::isWholeEmail(email) ? bad : QString());
    password_->input()->setStyleSheet(!pw.isEmpty() && pw.size() < ProfileSaveRule::MIN_PASSWORD ? bad : QString());
    if (save_)
        save_->setEnabled(ProfileSaveRule::enabledAfter(change, ruleValues(), save_->isEnabled()));
}

void ProfileEditView::photoTurnedTo(int degrees)
{
    const bool turned = ((degrees % 360) + 360) % 360 != photo_->imgRotation();
    apply(turned ? ProfileSaveRule::Change::PhotoTurned : ProfileSaveRule::Change::PhotoKept);
    photo_->setImgRotation(degrees);
}

void ProfileEditView::languageChanged()
{
    name_->setTitle(AppConfig::ui(msgkey::ui::Label28));
    email_->setTitle(AppConfig::ui(msgkey::ui::Label56));
    password_->setTitle(AppConfig::ui(msgkey::ui::Label125));
}
