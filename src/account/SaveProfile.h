#pragma once

#include "classes/ProfileEvent.h"
#include "core/net/CustomCommand.h"

class LoginModel;
class TeacherModel;

// Sends the account edit form's values (ProfileEvent::SAVE) once, under the modal busy
// indicator. Only an accepted save changes the teacher record, its cache row and the stored
// credentials; a refused or failed one leaves all three as they were. Ends with SAVE_DONE,
// or SAVE_FAILED with the text to show.
class SaveProfile : public CustomCommand {
    Q_OBJECT
public:
    SaveProfile(const ProfileEvent& event, Injector& injector);

    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void loadNewPhoto(const QString& url);
    void storeAndFinish();

    const ProfileChanges changes_;
    TeacherModel& teacherModel_;
    LoginModel& loginModel_;
    bool finished_ = false;
};
