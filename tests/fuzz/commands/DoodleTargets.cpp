// The doodle, canvas and story works' XML, as a server (or anyone on the way) may send it.

#include "fuzz/commands/DoodleTargets.h"

#include "doodle/OrvuCanvasPlay.h"
#include "doodle/OrvuStoryPlay.h"
#include "doodle/DoodleServices.h"
#include "doodle/ScribbetContent.h"
#include "players/Spinner.h"

#include <QGraphicsScene>

namespace DoodleTargets {
namespace {

// Serves the input as the work and fails every other file, all when told.
class Files : public doodle::ContentFetcher {
public:
    explicit Files(QByteArray work) : work_(std::move(work)) {}
    // Dropping the handle cancels the fetch. The flag is shared with the queued entry, so settle
    // can still read it after the handle is gone.
    struct Handle : doodle::Fetch {
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
        ~Handle() override { cancel(); }
        void cancel() override { *live = false; }
    };
    // Only queues the request and never calls done itself, so the caller holds its handle before
    // an answer can arrive.
    std::unique_ptr<doodle::Fetch> get(const QString& url, qsizetype, Done done) override
    {
        auto h = std::make_unique<Handle>();
        pending_.push_back({h->live, url, std::move(done)});
        return h;
    }
    void settle()
    {
        // An answer may ask for more files, so the queue is worked in rounds: the work itself in
        // the first, the files it names in the next. The limit of 64 ends the run even if each
        // answer leads to a new request; what is still queued then stays unanswered.
        for (int rounds = 0; rounds < 64 && !pending_.empty(); ++rounds) {
            // The batch is moved out first, because done may call get and grow pending_ while the
            // loop runs. Each live flag is read just before its callback, so an answer can still
            // cancel a later entry of the same batch.
            auto now = std::move(pending_);
            pending_.clear();
            for (auto& p : now)
                if (*p.live)
                    p.url == QLatin1String("http://works.test/work.xml") ? p.done(work_, {})
                                                                         : p.done(std::nullopt, QStringLiteral("none"));
        }
    }

private:
    struct Pending {
        std::shared_ptr<bool> live;
        QString url;
        Done done;
    };
    QByteArray work_;
    std::vector<Pending> pending_;
};

// Installs the fetcher for one run and undoes it on every way out. The global setting points at
// files, so this object must be declared after it: it is then destroyed first, while files still
// exists.
struct Services {
    explicit Services(Files& files) { doodle::Services::setFetcher(&files); }
    ~Services()
    {
        orvuDoodlePlay::ScribbetLoader::clean();
        doodle::Services::reset();
    }
};

}  // namespace

QString doodleWork(const QByteArray& input)
{
    Files files(input);
    Services services(files);
    orvuDoodlePlay::ScribbetLoader::init();
    orvuDoodlePlay::ScribbetContent content(nullptr, QStringLiteral("http://works.test/work.xml"),
                                            QStringLiteral("http://works.test/"), QStringLiteral("eblog"));
    // Counts completions and failures together, since a page load has to end exactly once,
    // whichever way it ends.
    int results = 0;
    QGraphicsItem* shown = nullptr;
    QObject ctx;
    for (const QString& t : {orvuDoodlePlay::ScribbetContentEvent::COMPLETE, orvuDoodlePlay::ScribbetContentEvent::FAILED})
        content.listen<orvuDoodlePlay::ScribbetContentEvent>(t, &ctx, [&](const orvuDoodlePlay::ScribbetContentEvent& e) {
            ++results;
            shown = e.contents;
        });
    content.init();
    // Nothing is answered until here, so both listeners are in place before the first result.
    files.settle();
    if (results != 1)
        return QStringLiteral("page 0 ended %1 times").arg(results);
    if (!shown)
        return QStringLiteral("a result without contents");
    orvuDoodlePlay::ScribbetContent::renderPicture(shown, QSizeF(64, 40));
    // Pages count from 0: with three pages, page 2 is loaded next. The counter runs on from the
    // first page and must reach 2; the message takes that first result off again, so a total of 1
    // reads as 0 times.
    if (content.totalPages() > 1) {
        content.loadPage(content.totalPages() - 1);
        files.settle();
        if (results != 2)
            return QStringLiteral("the last page ended %1 times").arg(results - 1);
    }
    content.clean();
    return {};
}

QString canvasStoryWork(const QByteArray& input)
{
    Files files(input);
    Services services(files);
    QGraphicsScene scene;
    auto* canvas = new OrvuCanvasPlay(QStringLiteral("http://works.test/work.xml"), QStringLiteral("http://works.test/"));
    auto* story = new OrvuStoryPlay(QStringLiteral("http://works.test/work.xml"), QStringLiteral("http://works.test/"));
    scene.addItem(canvas);
    scene.addItem(story);
    // Both players ask for the same address, and each request is queued and answered on its own.
    files.settle();
    // Every file but the work fails: the canvas has no picture, so its spinner must be down.
    if (canvas->spinner())
        return QStringLiteral("the canvas spinner is still up");
    // removeItem hands ownership back to the caller, hence the deletes below. On the early return
    // above the items are still in the scene, which deletes them itself; it is declared last of
    // the three locals, so that happens while the fetcher is still installed.
    scene.removeItem(canvas);
    scene.removeItem(story);
    delete canvas;
    delete story;
    return {};
}

}  // namespace DoodleTargets
