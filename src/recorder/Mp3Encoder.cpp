#include "recorder/Mp3Encoder.h"

#include <QPointer>
#include <QThread>
#include <QtEndian>

#include "core/util/SystemLibrary.h"

#include <lame/lame.h>

#include <memory>
#include <vector>

namespace {
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// libmp3lame, opened when a recording is first encoded.
struct Lame {
    decltype(&lame_init) init = nullptr;
    decltype(&lame_close) close = nullptr;
    decltype(&lame_set_in_samplerate) setInSamplerate = nullptr;
    decltype(&lame_set_out_samplerate) setOutSamplerate = nullptr;
    decltype(&lame_set_num_channels) setNumChannels = nullptr;
    decltype(&lame_set_mode) setMode = nullptr;
    decltype(&lame_set_brate) setBrate = nullptr;
    decltype(&lame_set_quality) setQuality = nullptr;
    decltype(&lame_set_bWriteVbrTag) setWriteVbrTag = nullptr;
    decltype(&lame_init_params) initParams = nullptr;
    decltype(&lame_encode_buffer) encodeBuffer = nullptr;
    decltype(&lame_encode_buffer_interleaved) encodeBufferInterleaved = nullptr;
    decltype(&lame_encode_flush) encodeFlush = nullptr;
    decltype(&lame_get_lametag_frame) getLametagFrame = nullptr;
};

const Lame* lame()
{
    static const Lame* const loaded = SystemLibrary::open<Lame>(
        QStringLiteral("mp3lame"), QStringLiteral("0"), QStringLiteral("Mp3Encoder"), [](SystemLibrary& l, Lame& m) {
            l.bind(m.init, "lame_init");
            l.bind(m.close, "lame_close");
            l.bind(m.setInSamplerate, "lame_set_in_samplerate");
            l.bind(m.setOutSamplerate, "lame_set_out_samplerate");
            l.bind(m.setNumChannels, "lame_set_num_channels");
            l.bind(m.setMode, "lame_set_mode");
            l.bind(m.setBrate, "lame_set_brate");
            l.bind(m.setQuality, "lame_set_quality");
            l.bind(m.setWriteVbrTag, "lame_set_bWriteVbrTag");
            l.bind(m.initParams, "lame_init_params");
            l.bind(m.encodeBuffer, "lame_encode_buffer");
            l.bind(m.encodeBufferInterleaved, "lame_encode_buffer_interleaved");
            l.bind(m.encodeFlush, "lame_encode_flush");
            l.bind(m.getLametagFrame, "lame_get_lametag_frame");
        });
    return loaded;
}
}  // namespace

Mp3Encoder::Mp3Encoder(QObject* parent) : QObject(parent) {}

Mp3Encoder::~Mp3Encoder()
{
    cancel_ = true;
    join();
}

void Mp3Encoder::join()
{
    if (!thread_)
        return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

Mp3Encoder::WavInfo Mp3Encoder::readWav(const QByteArray& wav)
{
    auto no = [](const char* why) { return WavInfo{std::nullopt, QString::fromLatin1(why)}; };
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return no("not a WAV file");
    Pcm pcm;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = u32(wav, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > wav.size())
                return no("the WAV format chunk is cut short");
            if (u16(wav, body) != 1 || u16(wav, body + 14) != 16)
                return no("the WAV file is not 16-bit PCM");
            pcm.channels = u16(wav, body + 2);
            pcm.rate = int(u32(wav, body + 4));
            if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate < 8000 || pcm.rate > 48000)
                return no("the WAV file's channels or rate cannot be encoded");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return no("the WAV file has no format before its samples");
            pcm.dataOffset = body;
            pcm.dataBytes = std::min<qsizetype>(size, wav.size() - body);
            if (pcm.dataBytes < 2 * pcm.channels)
                return no("No audio data");
            return {pcm, {}};
        }
        at = body + size + (size & 1);
    }
    return no("the WAV file has no samples");
}

Mp3Encoder::Start Mp3Encoder::start(QByteArray wav)
{
    if (thread_)
        return {false, QStringLiteral("an encoding is under way")};
    const WavInfo info = readWav(wav);
    if (!info.pcm)
        return {false, info.error};
    const Pcm pcm = *info.pcm;
    cancel_ = false;
    // The worker reports through queued calls on this object: dropped when it is gone.
    auto report = [this](auto fn) { QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection); };
    thread_ = QThread::create([this, report, pcm, wav = std::move(wav)] {
        const Lame* m = lame();
        std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(m ? m->init() : nullptr, m ? m->close : nullptr);
        if (!gf)
            return report([this] {
                join();
                emit failed(QStringLiteral("The MP3 encoder could not be started"));
            });
        m->setInSamplerate(gf.get(), pcm.rate);
        m->setOutSamplerate(gf.get(), pcm.rate);
        m->setNumChannels(gf.get(), pcm.channels);
        m->setMode(gf.get(), pcm.channels == 1 ? MONO : JOINT_STEREO);
        m->setBrate(gf.get(), BIT_RATE_KBPS);
        m->setQuality(gf.get(), 5);
        m->setWriteVbrTag(gf.get(), 1);
        if (m->initParams(gf.get()) < 0)
            return report([this] {
                join();
                emit failed(QStringLiteral("The MP3 encoder refused its settings"));
            });

        const auto* samples = reinterpret_cast<const qint16*>(wav.constData() + pcm.dataOffset);
        const qsizetype frames = pcm.dataBytes / (2 * pcm.channels);
        const qsizetype step = pcm.rate;  // one second per step
        QByteArray mp3;
        std::vector<unsigned char> out(size_t(1.25 * double(step) + 7200));
        std::vector<short> left, right;
        int lastPercent = -1;
        for (qsizetype done = 0; done < frames; done += step) {
            if (cancel_)
                return;
            const qsizetype n = std::min(step, frames - done);
            int written;
            if (pcm.channels == 1) {
                left.assign(samples + done, samples + done + n);
                written = m->encodeBuffer(gf.get(), left.data(), nullptr, int(n), out.data(), int(out.size()));
            } else {
                written = m->encodeBufferInterleaved(gf.get(), const_cast<short*>(samples + 2 * done), int(n), out.data(),
                                                     int(out.size()));
            }
            if (written < 0)
                return report([this, written] {
                    join();
                    emit failed(QStringLiteral("The MP3 encoder failed (%1)").arg(written));
                });
            mp3.append(reinterpret_cast<const char*>(out.data()), written);
            const int percent = int((done + n) * 100 / frames);
            if (percent != lastPercent) {
                lastPercent = percent;
                report([this, percent] { emit progress(percent, 100); });
            }
        }
        const int tail = m->encodeFlush(gf.get(), out.data(), int(out.size()));
        if (tail < 0)
            return report([this] {
                join();
                emit failed(QStringLiteral("The MP3 encoder could not finish"));
            });
        mp3.append(reinterpret_cast<const char*>(out.data()), tail);
        // The first frame was left blank for the tag that tells decoders the exact length.
        const size_t tagSize = m->getLametagFrame(gf.get(), out.data(), out.size());
        if (tagSize > 0 && tagSize <= size_t(mp3.size()))
            std::memcpy(mp3.data(), out.data(), tagSize);
        report([this, mp3 = std::move(mp3)] {
            join();
            emit finished(mp3);
        });
    });
    thread_->start();
    return {true, {}};
}
