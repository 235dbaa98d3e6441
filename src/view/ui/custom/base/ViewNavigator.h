#pragma once

#include "framework/ScreenHost.h"

class View;

// A stack of views, the top one shown. Pushing makes the view's mediator, popping removes it
// and deletes the view. The first view stays at the bottom.
class ViewNavigator : public ScreenHost {
    Q_OBJECT
public:
    explicit ViewNavigator(MediatorMap& mediators, QWidget* parent = nullptr);
    ~ViewNavigator() override;

    void setFirstView(View* view);  // replaces the whole stack
    void pushView(View* view);
    void popView();  // never pops the first view
    void popToFirstView();

    View* activeView() const;
    View* firstView() const;
    int length() const { return count(); }
    MediatorMap& mediators() const { return mediators_; }

private:
    MediatorMap& mediators_;
};
