#pragma once

#include <QWidget>

class ActionBar;
class MediatorMap;
class ViewNavigator;

// A screen of the view navigator: an action bar above a content area. The action bar can be
// hidden and shown again.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);

    ActionBar* actionBar() const { return actionBar_; }
    QWidget* contentArea() const { return content_; }
    bool actionBarVisible() const { return actionBarVisible_; }
    void setActionBarVisible(bool visible);

    void setNavigationContent(const QList<QWidget*>& elements);
    void setTitleContent(QWidget* element);
    void setActionContent(const QList<QWidget*>& elements);
    QList<QWidget*> actionContent() const;

    // The navigator that shows this view, if any.
    ViewNavigator* navigator() const;

protected:
    friend class ViewNavigator;
    // The navigator has just made (or removed) this view's mediator; views with parts that
    // have mediators of their own make or remove those here.
    virtual void addedToNavigator(MediatorMap&) {}
    virtual void removedFromNavigator(MediatorMap&) {}

private:
    ActionBar* actionBar_;
    QWidget* content_;
    bool actionBarVisible_ = true;
};
