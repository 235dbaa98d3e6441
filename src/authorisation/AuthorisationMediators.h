#pragma once

#include "framework/Mediator.h"

class AuthorisationChildSelection;
class AuthorisationList;
class AuthorisationModel;
class AuthorisationView;
class ClassModel;

// The module screen: starts in the child selection, passes full-photo requests to the bus,
// and after a class switch goes back to a fresh child selection.
class AuthorisationMediator : public Mediator {
    Q_OBJECT
public:
    AuthorisationMediator(AuthorisationView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    ClassModel& classModel_;
};

// The child selection, at each entry: the class's roster (asked for when not loaded; after
// a class switch while it shows, asked for again); a picked child becomes the class's current
// child and opens the list.
class AuthorisationChildSelectionMediator : public Mediator {
    Q_OBJECT
public:
    AuthorisationChildSelectionMediator(AuthorisationChildSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void fill();
    // The busy indicator and a roster request for the selected class, whose ending this
    // state waits for.
    void loadRoster();
    AuthorisationView* screen() const;

    ClassModel& classModel_;
    AuthorisationModel& model_;
    bool loading_ = false;
};

// The list state, at each entry: the held list of the current child, or a load of it; a tap
// on a row opens the details. Endings of loads for another child, or after the state was
// left, change nothing on screen.
class AuthorisationListMediator : public Mediator {
    Q_OBJECT
public:
    AuthorisationListMediator(AuthorisationList* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AuthorisationView* screen() const;

    ClassModel& classModel_;
    AuthorisationModel& model_;
    int childId_ = 0;
};
