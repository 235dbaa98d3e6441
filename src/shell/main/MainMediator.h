#pragma once

#include "shell/main/MainMediatorBase.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QRectF>

#include <functional>

class AttendanceSync;
class ClassModel;
struct ClassChoice;
#include "classes/TeacherClass.h"
#include "classview/ClassSelectionPopup.h"
class MainView;
class TeacherModel;
class MainUploadPrompt;
class UploadDriver;

// The teacher app's main-screen mediator: registers the shell's listeners on the main screen,
// the bus and the application, and shows the home screen as the navigator's first view.
class MainMediator : public MainMediatorBase {
    Q_OBJECT
public:
    MainMediator(MainView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

    int currentClassId() const { return currentClassId_; }
    int currentTeacherId() const { return currentTeacherId_; }

    // Where the class popup goes in a main screen of width x height pixels, for n classes:
    // the full width, tiles a third of it square, as many rows as the classes need or as fit
    // in the height less 170, its bottom on the class footer.
    static QRectF classPopupGeometry(double width, double height, int classes, double scale);
    ClassSelectionPopup* classPopup() const { return classPopup_; }

    // Push notifications and links.
    void initPushNotification();
    // The tags of the signed-in teacher: centreId and teacherId, as texts.
    static QMap<QString, QString> initTags(Injector& injector);
    static void setTags(Injector& injector);
    // Presents the notification that waited for the class-list refresh, if one did.
    void triggerNotif();
    void onForeGroundNotification(const QString& text, const QJsonObject& payload);
    void onResumedFromNotification(const QJsonObject& payload);
    // True when a module entered an opener for the source; else logs why nothing opens.
    bool canOpen(const QString& source);
    // The class the item needs open, by its module's rule, against the teacher's classes now.
    ClassChoice classFor(const QString& source, const QJsonObject& payload);
    // An invocation's arguments: the first is the link.
    void onInvoke(const QStringList& arguments);

private:
    void onShowClassFooter();
    void onHideClassFooter();
    void onRefresh();
    void initClassSelection();
    void updateClassSelection();
    void onClassListUpdated();
    // A job's outcome told in a popup over the main screen; `closed` runs once, at its close.
    static void informOver(MainView* main, const QString& title, const QString& text, std::function<void()> closed);
    void onRescaled();
    // The class change of an opener: every model emptied, the class selected, new tiles, the
    // footer updated; the open screen is not reloaded.
    void switchClassForOpener(const TeacherClassPtr& target);
    // `redraw`: the home screen redraws its tiles at once.
    void updateHomeTile(const QString& source, const QJsonObject& payload, bool redraw = true);

    ClassModel& classModel_;
    TeacherModel& teacherModel_;
    int currentClassId_ = 0;
    int currentTeacherId_ = 0;
    QPointer<ClassSelectionPopup> classPopup_;
    AttendanceSync* attendanceSync_ = nullptr;
    UploadDriver* uploadDriver_ = nullptr;
    MainUploadPrompt* uploadPrompt_ = nullptr;
    QPointer<class NewMessagePopUp> notificationPopup_;  // the one in use; closed with the main screen
};
