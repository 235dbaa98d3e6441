#pragma once

#include "authorisation/Authorisation.h"
#include "classes/Child.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <optional>

class ChildInfoSubHeader;
class ChildItem;
class ChildSelection;
class HeaderBar;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The authorised-persons module: pick a child, see the child's persons by priority, open one.
// Read only; the persons can be texted and called.
class AuthorisationView : public ViewBase {
    Q_OBJECT
public:
    static constexpr int LIST_STATE = 0;
    static constexpr int DETAILS_STATE = 2;
    static constexpr int CHILD_SELECTION_STATE = 3;

    explicit AuthorisationView(QWidget* parent = nullptr);
    void setSelectedState(int state) override;

    QWidget* mainGroup() const { return mainGroup_; }
    class AuthorisationChildSelection* childSelection() const { return childSelection_; }
    class AuthorisationList* list() const { return list_; }
    class AuthorisationDetails* details() const { return details_; }
    HeaderBar* headerBar() const { return headerBar_; }

private:
    HeaderBar* headerBar_;
    QWidget* mainGroup_;
    AuthorisationChildSelection* childSelection_ = nullptr;
    AuthorisationList* list_ = nullptr;
    AuthorisationDetails* details_ = nullptr;
};

// The children of the class, three tiles to a row; a tap raises ClassEvent::CHILD_SELECTED,
// bubbling, with the child.
class AuthorisationChildSelection : public ViewPanel {
    Q_OBJECT
public:
    explicit AuthorisationChildSelection(AuthorisationView* parent);
    void createHeader() override;
    void setChildren(const ChildList& children);
    void clear();
    ChildSelection* grid() const { return grid_; }
    QList<ChildItem*> tiles() const;

private:
    ChildSelection* grid_;
};

// One authorised person: photo, relation and name, the number as shown, and the text-message
// and call buttons. A tap elsewhere raises AuthorisationEvent::VIEW_CONTACT, bubbling.
class AuthorisationItem : public QWidget {
    Q_OBJECT
public:
    explicit AuthorisationItem(AuthorisationPtr contact, QWidget* parent = nullptr);
    const AuthorisationPtr& contact() const { return contact_; }
    QAbstractButton* smsButton() const { return sms_; }
    QAbstractButton* callButton() const { return call_; }
    QLabel* firstLine() const { return first_; }
    QLabel* secondLine() const { return second_; }
    QLabel* photoBox() const { return photo_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    AuthorisationPtr contact_;
    QLabel* photo_;
    QLabel* first_;
    QLabel* second_;
    QAbstractButton* sms_;
    QAbstractButton* call_;
};

// The list state: the child's header, the note box and the rows.
class AuthorisationList : public ViewPanel {
    Q_OBJECT
public:
    explicit AuthorisationList(AuthorisationView* parent);
    void createHeader() override;
    void setChild(const ChildPtr& child);
    void clearRows();
    // Rows in the given order; none (null or empty) shows the empty-list text instead.
    void setContacts(const std::optional<AuthorisationContacts>& contacts);
    QList<AuthorisationItem*> rows() const { return rows_; }
    QWidget* noteBox() const { return note_; }
    ChildInfoSubHeader* childHeader() const { return header_; }

private:
    ChildInfoSubHeader* header_;
    QWidget* note_;
    QVBoxLayout* column_;
    QList<AuthorisationItem*> rows_;
};

// One person's details: photo, name, relation, number and priority; never the identity number.
class AuthorisationDetails : public ViewPanel {
    Q_OBJECT
public:
    explicit AuthorisationDetails(AuthorisationView* parent);
    void createHeader() override;
    void show(const ChildPtr& child, const AuthorisationPtr& contact);
    QStringList shownTexts() const;
    QLabel* photo() const { return photo_; }
    ChildInfoSubHeader* childHeader() const { return header_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChildInfoSubHeader* header_;
    QLabel* photo_;
    QVBoxLayout* values_;
    AuthorisationPtr contact_;
};
