#pragma once

#include "framework/Mediator.h"
#include "core/config/MessageKeys.h"
#include "modules/ModuleListMediator.h"
#include "noticeboard/Noticeboard.h"
#include "noticeboard/NoticeboardEvent.h"

#include <QObject>
#include <QPointer>

#include <memory>

class FileLoader;
class NoticeList;
class NoticePreview;
class NoticeboardModel;
class NoticeboardView;

// The screen's mediator: opens on the list; a class switch (DataEvent::REFRESH) clears the
// list, shows it and loads the new class's whole board.
class NoticeboardMediator : public Mediator {
    Q_OBJECT
public:
    NoticeboardMediator(NoticeboardView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
};

// The list panel's mediator, made each time the list comes on screen: the held board at once
// and the changes since its newest notice, or, holding none, the whole board under the busy
// indicator; every ending fills the rows by the category filter (the strip built from the
// categories present); a tapped notice is opened (NoticeOpening).
class NoticeListMediator : public ModuleListMediator<NoticeboardModel, NoticeboardEvent, Noticeboard> {
    Q_OBJECT
public:
    NoticeListMediator(NoticeList* view, Injector& injector);
    void onRegister() override;

private:
    NoticeList* panel() const;
    void applyFilter();
};

// The opening of one notice, owned by the screen (it outlives the list's mediator): the PDF
// fetched local-first under the busy indicator (Text62), then shown in the preview; only once
// its pages show is the notice marked read, in memory, in its row and in the class's inbox row,
// and the class's count goes to the home tile. A PDF that cannot be fetched says so
// (Text63), one that cannot be shown too (Text60); either way the notice stays unread. A new
// opening replaces one still under way, and a class switch ends it.
class NoticeOpening : public QObject {
    Q_OBJECT
public:
    static void open(Injector& injector, NoticeboardView& screen, const Noticeboard& notice);
    // Ends the opening under way on the screen, if any (its busy indicator down), marking nothing.
    static void cancel(NoticeboardView& screen);

private:
    NoticeOpening(Injector& injector, NoticeboardView& screen, const Noticeboard& notice);
    void start();
    void show(const QString& path);
    void markRead();
    void fail(SysKey textKey);

    Injector& injector_;
    QPointer<NoticeboardView> screen_;
    const Noticeboard notice_;
    FileLoader* loader_ = nullptr;
};
