#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>

class MediatorMap;

// A popup container: opened over an owner (in the owner's window), modal or not, and closed
// with close(). Modal popups lie on a dimmed layer that takes every tap outside them. On
// closing the popup emits closed() and deletes itself (later), so keep it in a QPointer.
// Every open popup is in one registry, in the order they opened, whoever opened them: the
// back key closes the topmost one of its window (topmostOpen) and does nothing else.
class PopUpBase : public QWidget {
    Q_OBJECT
public:
    explicit PopUpBase(QWidget* parent = nullptr);
    ~PopUpBase() override;

    // mediators: when given, the popup's mediator (if its class is mapped) lives while it is open.
    void open(QWidget* owner, bool modal = true, MediatorMap* mediators = nullptr);
    bool isOpen() const { return open_; }
    bool isModal() const { return modal_; }

    // The popup opened last of those still open in window, or null.
    static PopUpBase* topmostOpen(const QWidget* window);
    // Every open popup, first opened first.
    static QList<PopUpBase*> openPopups();

signals:
    void closed();

protected:
    // Sizes and places the popup in its parent; called on opening and when the parent resizes.
    virtual void place();
    void centreInParent();
    // Takes the whole parent; without one, the size of the window it is shown in.
    void fillParent();
    // Gives the popup's one answer: stops listening to the answering buttons, raises a
    // MessagePopUpEvent of that type on the popup (the opener sees it while the popup is
    // still open) and closes. Later calls do nothing.
    void answer(const QString& type, std::initializer_list<QObject*> answeringButtons);
    bool hasAnswered() const { return answered_; }
    // The answer a close without one gives (the back key, the owner closing it): a
    // question's refusal, an information's acknowledgement. None by default.
    void setAnswerOnClose(const QString& type) { answerOnClose_ = type; }
    // As high as the layout wants now (after size changes made during placing).
    void fitHeightToContent();
    // The whole window the popup is shown in.
    QSize stageSize() const;

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> blocker_;
    QPointer<QWidget> window_;
    MediatorMap* mediators_ = nullptr;
    QString answerOnClose_;
    bool open_ = false;
    bool modal_ = true;
    bool answered_ = false;
};
