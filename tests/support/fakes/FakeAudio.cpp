#include "support/fakes/FakeAudio.h"

#include <QTimer>

void FakeMicrophone::requestPermission(std::function<void(bool granted)> answer)
{
    ++requests;
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        granted = grantOnRequest;
        answer(grantOnRequest);
    });
}

void FakeMicrophone::start(int sampleRate)
{
    ++starts;
    rate = sampleRate;
    if (!failOnStart.isEmpty())
        return emit failed(failOnStart);
    running = true;
}

void FakeMicrophone::stop()
{
    ++stops;
    running = false;
}

bool FakeMicrophone::feed(const QList<float>& block)
{
    if (!running)
        return false;
    emit samplesReady(block);
    return true;
}

void FakeMicrophone::breakDown(const QString& why)
{
    running = false;
    emit failed(why);
}

void FakeSoundPlayer::play()
{
    ++plays;
    playing = true;
}

void FakeSoundPlayer::stop()
{
    ++stops;
    playing = false;
}

void FakeSoundPlayer::reachEnd()
{
    playing = false;
    emit ended();
}
