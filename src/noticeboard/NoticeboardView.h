#pragma once

#include "modules/ModuleScreen.h"
#include "modules/PagedListPanel.h"
#include "noticeboard/Noticeboard.h"

#include <QPointer>

#include <functional>
#include <optional>

class HeaderSelection;
class InboxContentBase;
class PdfView;

// The notice board screen's states.
struct NoticeboardStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST = 0,
        PREVIEW = 1,  // the opened notice's PDF
    };
};

// The list panel (state 0): the notices of the selected category, newest first, under a strip
// of the categories present (the names of each filling; hidden while none is held). Raises
// NoticeboardEvent on itself: OPEN with
// a tapped row's notice, FILTER_LIST when a strip item is chosen (filter() the category id as
// text, "0" for all).
class NoticeList : public PagedListPanel<Noticeboard> {
    Q_OBJECT
public:
    NoticeList(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    // The strip's names, kept for its first building.
    void initHeaderSelection(const QStringList& names) { names_ = names; }
    // Sets the category shown ("0": all): the strip takes the names kept and selects its item.
    // A tap on a strip item sets its category and raises FILTER_LIST.
    void setFilter(const QString& filter);
    const QString& filter() const { return filter_; }
    HeaderSelection* strip() const { return strip_; }
    // The row of a notice on screen, else null.
    InboxContentBase* rowOf(int noticeId);
    // A notice's row (and its record) shown read.
    void markRowRead(int noticeId);

protected:
    bool mayShow(const Noticeboard& n) const override;
    QString searchText(const Noticeboard& n) const override { return n.title; }
    QString sortKey(const Noticeboard& n) const override;
    QString emptyText() const override;
    QString noMatchText() const override;
    void onRowTapped(const Noticeboard& n, int index) override;
    void onPageAsked(int, int) override {}  // the board comes whole

private:
    QStringList names_;
    QString filter_ = QStringLiteral("0");
    HeaderSelection* strip_ = nullptr;
};

// The preview panel (state 1): the opened notice's PDF in the app's PDF view, behind the back
// button. open() ends once, with the `opened` callback's true when the pages show, false when
// the file cannot be opened.
class NoticePreview : public ViewPanel {
    Q_OBJECT
public:
    NoticePreview(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void open(const QString& path, std::function<void(bool opened)> opened);
    PdfView* pdfView() const { return pdf_; }

private:
    PdfView* pdf_ = nullptr;
};

// The notice board screen: the list and the preview of the selected class's notices.
class NoticeboardView : public ModuleScreen {
    Q_OBJECT
public:
    explicit NoticeboardView(QWidget* parent = nullptr);
    NoticeList* noticeList() const { return panel<NoticeList>(NoticeboardStates::LIST); }
    NoticePreview* noticePreview() const { return panel<NoticePreview>(NoticeboardStates::PREVIEW); }
};
