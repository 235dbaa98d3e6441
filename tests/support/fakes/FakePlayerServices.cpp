#include "support/fakes/FakePlayerServices.h"

#include <QTimer>

#include <algorithm>

struct FakeContentFetcher::Held {
    Request request;
    orvu::FetchDone done;
    bool cancelled = false;
};

namespace {

class HeldFetch : public orvu::Fetch {
public:
    explicit HeldFetch(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~HeldFetch() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

}  // namespace

std::unique_ptr<orvu::Fetch> FakeContentFetcher::get(const QString& url, qsizetype, orvu::FetchDone done)
{
    return start({url, QStringLiteral("GET"), {}, {}, 0}, std::move(done));
}

std::unique_ptr<orvu::Fetch> FakeContentFetcher::postForm(const QString& url, const QString& field, const QByteArray& value,
                                                          int timeoutMs, qsizetype, orvu::FetchDone done)
{
    return start({url, QStringLiteral("POST"), field, value, timeoutMs}, std::move(done));
}

std::unique_ptr<orvu::Fetch> FakeContentFetcher::start(Request r, orvu::FetchDone done)
{
    requests << r;
    auto held = std::make_shared<Held>(Held{std::move(r), std::move(done)});
    held_.push_back(held);
    if (!hold) {
        std::weak_ptr<Held> weak = held;
        QTimer::singleShot(0, [this, weak] {
            if (auto h = weak.lock())
                answer(h);
        });
    }
    return std::make_unique<HeldFetch>([held] { held->cancelled = true; });
}

void FakeContentFetcher::answer(const std::shared_ptr<Held>& held)
{
    held_.erase(std::remove(held_.begin(), held_.end(), held), held_.end());
    if (held->cancelled)
        return;
    const QString url = held->request.url;
    // Like the network's: nothing but http(s) is fetched.
    if (!orvu::isWebAddress(url)) {
        held->done(std::nullopt, QStringLiteral("only http and https addresses are fetched"));
        return;
    }
    if (failuresBefore.value(url) > 0) {
        failuresBefore[url] -= 1;
        held->done(std::nullopt, QStringLiteral("failed on purpose"));
        return;
    }
    if (!bodies.contains(url)) {
        held->done(std::nullopt, QStringLiteral("not found"));
        return;
    }
    held->done(bodies.value(url), {});
}

int FakeContentFetcher::pending() const
{
    return int(std::count_if(held_.begin(), held_.end(), [](const auto& h) { return !h->cancelled; }));
}

void FakeContentFetcher::settleAll()
{
    const std::vector<std::shared_ptr<Held>> now = held_;
    for (const auto& h : now)
        answer(h);
}

int FakeContentFetcher::count(const QString& url) const
{
    return int(std::count_if(requests.begin(), requests.end(), [&](const Request& r) { return r.url == url; }));
}

struct FakePlayerClock::Call {
    qint64 due;
    quint64 seq;
    std::function<void()> fn;
    bool cancelled = false;
};

namespace {

class FakeCall : public orvu::ClockCall {
public:
    explicit FakeCall(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~FakeCall() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

}  // namespace

std::unique_ptr<orvu::ClockCall> FakePlayerClock::at(qint64 dueMs, std::function<void()> fn)
{
    auto call = std::make_shared<Call>(Call{dueMs, seq_++, std::move(fn)});
    calls_.push_back(call);
    return std::make_unique<FakeCall>([call] { call->cancelled = true; });
}

void FakePlayerClock::advance(qint64 ms)
{
    const qint64 end = now_ + ms;
    for (;;) {
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }), calls_.end());
        auto next = std::min_element(calls_.begin(), calls_.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        if (next == calls_.end() || (*next)->due > end)
            break;
        auto call = *next;
        calls_.erase(next);
        now_ = std::max(now_, call->due);
        call->cancelled = true;
        call->fn();
    }
    now_ = end;
}

int FakePlayerClock::pendingCalls() const
{
    return int(std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled; }));
}

void FakePlayerSound::load(const QUrl& u)
{
    url = u;
    ++loads;
    // Answered after the call, like a real load.
    QTimer::singleShot(0, this, [this] {
        if (owner)
            owner->answer(this);
    });
}

void FakePlayerSounds::answer(FakePlayerSound* s)
{
    const QString u = s->url.toString();
    if (failing.contains(u)) {
        s->failLoad(QStringLiteral("no such sound"));
    } else if (failuresBefore.value(u) > 0) {
        failuresBefore[u] -= 1;
        s->failLoad(QStringLiteral("failed on purpose"));
    } else if (autoLoad) {
        s->finishLoad();
    }
}

void FakePlayerSound::loadData(const QByteArray& bytes) { data = bytes; }

void FakePlayerSound::play(qint64 startMs)
{
    playing = true;
    ++plays;
    lastStart = startMs;
    if (clock)
        playTimes << clock->nowMs();
}

void FakePlayerSound::stop()
{
    if (playing)
        ++stops;
    playing = false;
}

void FakePlayerSound::reachEnd()
{
    if (!playing)
        return;
    playing = false;
    emit ended();
}

std::unique_ptr<orvu::PlayerSound> FakePlayerSounds::create()
{
    auto sound = std::make_unique<FakePlayerSound>();
    sound->clock = clock;
    sound->owner = this;
    made << sound.get();
    return sound;
}

QList<FakePlayerSound*> FakePlayerSounds::of(const QString& url) const
{
    QList<FakePlayerSound*> out;
    for (const auto& s : made)
        if (s && s->url.toString() == url)
            out << s;
    return out;
}

QList<FakePlayerSound*> FakePlayerSounds::live() const
{
    QList<FakePlayerSound*> out;
    for (const auto& s : made)
        if (s)
            out << s;
    return out;
}

void FakePlayerVideo::load(const QUrl& u)
{
    url = u;
    QTimer::singleShot(0, this, [this] {
        if (failing)
            emit failed(QStringLiteral("no such video"));
        else
            emit loaded();
    });
}

std::unique_ptr<orvu::PlayerVideo> FakePlayerVideos::create(QGraphicsItem*, const QRectF& box, bool stretch)
{
    auto v = std::make_unique<FakePlayerVideo>();
    v->box = box;
    v->stretch = stretch;
    made << v.get();
    auto* raw = v.get();
    QTimer::singleShot(0, raw, [this, raw] { raw->failing = failing.contains(raw->url.toString()); });
    return v;
}
