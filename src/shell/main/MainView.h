#pragma once

#include <QWidget>

class ClassFooterView;
class MediatorMap;
class ViewNavigator;

// The signed-in screen: the navigator of the home and module screens above the class footer.
class MainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int FOOTER_HEIGHT = 75;  // design px

    explicit MainView(MediatorMap& mediators, QWidget* parent = nullptr);

    ViewNavigator* viewNav() const { return viewNav_; }
    // The footer's area; the class footer fills it.
    QWidget* classFooter() const { return classFooter_; }
    ClassFooterView* footerView() const { return footerView_; }
    void showClassFooter();
    void hideClassFooter();
    bool isClassFooterShown() const;

    // The screen scale changed: the footer takes its new height, the screens' panels their
    // sizes (ViewPanel::rescale), and rescaled() asks the mediator to build the home screen
    // again.
    void rescale();

signals:
    void rescaled();

private:
    ViewNavigator* viewNav_;
    QWidget* classFooter_;
    ClassFooterView* footerView_;
};
