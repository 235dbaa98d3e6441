/*
 * Plays a script through the frame source interface, one step per event loop turn. The factory set
 * by the constructor gives each new source its own copy of a script and a pointer back to the
 * shared counters. Sources must not outlive the FakeVideoPlayers object, since open and close
 * write through that pointer.
 */
#include "support/fakes/FakeVideoFrameSource.h"

#include <QTimer>

namespace {

class FakeVideoFrameSource : public VideoFrameSource {
public:
    FakeVideoFrameSource(FakeVideoPlayers* owner, FakeVideoPlayers::Script script) : owner_(owner), script_(std::move(script)) {}

    void open(const QUrl& url) override
    {
        owner_->opened.append(url);
        open_ = true;
        QTimer::singleShot(0, this, [this] { step(0); });
    }
    void close() override
    {
        if (open_)
            ++owner_->closed;
        open_ = false;
    }

private:
    void step(int i)
    {
        if (!open_)
            return;
        if (script_.notFound) {
            emit failed(QStringLiteral("Stream not found"));
            return;
        }
        if (i == 0 && script_.metadata.isValid())
            emit metadataReady(script_.metadata);
        // A slot run by metadataReady may have closed the source.
        if (!open_)
            return;
        // With nullFrames 2 and three frames, steps 0 and 1 send null images, 2 to 4 the pictures,
        // and 5 ends the chain.
        if (i < script_.nullFrames)
            emit frameReady(QImage());
        else if (i - script_.nullFrames < script_.frames.size())
            emit frameReady(script_.frames.at(i - script_.nullFrames));
        else
            return;
        QTimer::singleShot(0, this, [this, i] { step(i + 1); });
    }

    FakeVideoPlayers* owner_;
    FakeVideoPlayers::Script script_;
    bool open_ = false;
};

}

FakeVideoPlayers::FakeVideoPlayers()
{
    DeviceServices::setVideoFrameSourceFactory([this]() -> std::unique_ptr<VideoFrameSource> {
        const Script s = scripts.isEmpty() ? Script{} : scripts.at(std::min<qsizetype>(made, scripts.size() - 1));
        ++made;
        return std::make_unique<FakeVideoFrameSource>(this, s);
    });
}

FakeVideoPlayers::~FakeVideoPlayers() { DeviceServices::setVideoFrameSourceFactory(nullptr); }
