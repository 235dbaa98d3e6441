#pragma once

#include "account/ProfileSaveRule.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherClass.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QPointer>

class BarGroupedEntry;
class BarGroupedInfo;
class BarGroupedMobileInputWithCountryCode;
class HeaderBar;
class LanguageOptions;
class LabelBar;
class PhotoDisplayname;
class ProfileEditView;
class ProfileInfoView;
class PhotoBrowser;
class QScrollArea;
class QVBoxLayout;

// The account screen: the information state and, after the password prompt, the edit form.
// Its mediator is ProfileMediator.
class ProfileView : public ViewBase {
    Q_OBJECT
public:
    static constexpr int INFO_STATE = 0;
    static constexpr int EDIT_STATE = 1;

    explicit ProfileView(QWidget* parent = nullptr);

    void setSelectedState(int state) override;

    HeaderBar* headerBar() const { return headerBar_; }
    QWidget* mainGroup() const { return mainGroup_; }
    ProfileInfoView* profileInfo() const { return profileInfo_; }
    ProfileEditView* profileEdit() const { return profileEdit_; }

private:
    HeaderBar* headerBar_;
    QWidget* mainGroup_;
    ProfileInfoView* profileInfo_ = nullptr;
    ProfileEditView* profileEdit_ = nullptr;
};

// A state of the account screen: a vertical scroller over a column on a light grey ground.
class ProfileStatePanel : public ViewPanel {
    Q_OBJECT
public:
    ProfileStatePanel(ProfileView* parent, int stateIndex);
    QVBoxLayout* content() const { return content_; }
    QScrollArea* scroller() const { return scroller_; }

private:
    QScrollArea* scroller_;
    QVBoxLayout* content_;
};

// The information state: language choice, photo and name, mobile, e-mail, classes, version.
// Its edit button raises ProfileEvent::EDIT, bubbling.
class ProfileInfoView : public ProfileStatePanel {
    Q_OBJECT
public:
    explicit ProfileInfoView(ProfileView* parent);

    void createHeader() override;
    void setProfile(const Profile& profile);
    void setClasses(const QList<TeacherClassPtr>& classes);
    void languageChanged();

    LanguageOptions* languageOptions() const { return language_; }
    PhotoDisplayname* photoName() const { return photoName_; }
    BarGroupedInfo* mobileBlock() const { return mobile_; }
    BarGroupedInfo* emailBlock() const { return email_; }
    BarGroupedInfo* classesBlock() const { return classes_; }
    ImageButton* editButton() const { return edit_; }

private:
    void showMobile();

    LanguageOptions* language_;
    PhotoDisplayname* photoName_;
    BarGroupedInfo* mobile_;
    BarGroupedInfo* email_;
    BarGroupedInfo* classes_;
    LabelBar* version_;
    QPointer<ImageButton> edit_;
    QString codeText_;
    QString number_;
    QString emailText_;
};

// The edit form. Filled from the teacher record, it never writes into it: Save raises
// ProfileEvent::SAVE, bubbling, with the form's values as ProfileChanges.
class ProfileEditView : public ProfileStatePanel {
    Q_OBJECT
public:
    explicit ProfileEditView(ProfileView* parent);

    void createHeader() override;
    void setProfile(const Profile& profile);
    void languageChanged();
    // The full-size popup closed at this turn: a new turn enables Save, and the picker shows it.
    void photoTurnedTo(int degrees);
    ProfileChanges values() const;

    PhotoBrowser* photoBrowser() const { return photo_; }
    SaveButton* btnSave() const { return save_; }
    ImageButton* cameraButton() const { return camera_; }
    BarGroupedEntry* nameEntry() const { return name_; }
    BarGroupedEntry* emailEntry() const { return email_; }
    BarGroupedEntry* passwordEntry() const { return password_; }
    BarGroupedMobileInputWithCountryCode* mobileEntry() const { return mobile_; }

private:
    void apply(ProfileSaveRule::Change change);
    void takePhoto();
    ProfileSaveRule::Values ruleValues() const;

    int teacherId_ = 0;
    PhotoBrowser* photo_;
    ImageButton* camera_;
    BarGroupedEntry* name_;
    BarGroupedMobileInputWithCountryCode* mobile_;
    BarGroupedEntry* email_;
    BarGroupedEntry* password_;
    QPointer<SaveButton> save_;
};
