// Drawing a compiled animation offscreen: 200 shapes moving over 60 frames through the clip
// layer (display list, scene, render), against QPainter drawing the same paths directly.
// Interleaved runs; the summary gives the time of a frame on each side (min and median), their
// ratio, and the frames per second that follow.
#include "BenchStats.h"

#include "animation/Clip.h"
#include "animation/SwfReader.h"
#include "support/SwfFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kShapes = 200;
constexpr int kFrames = 60;

// The same shapes and placements, read once, drawn by hand.
struct DirectFrames {
    explicit DirectFrames(const anim::Movie& m)
    {
        std::map<int, QTransform> placed;
        for (const anim::Frame& f : m.root.frames) {
            for (const anim::Placement& p : f.changes)
                if (p.matrix)
                    placed[p.depth] = *p.matrix;
            frames.push_back(placed);
        }
        for (int id = 1; id <= kShapes; ++id)
            shapes.push_back(&std::get<anim::Shape>(*m.character(id)));
    }
    void draw(QPainter& painter, int frame) const
    {
        for (const auto& [depth, matrix] : frames[frame]) {
            const anim::Shape& s = *shapes[depth - 1];
            painter.setTransform(matrix);
            for (const anim::ShapePath& p : s.paths) {
                if (p.line)
                    painter.strokePath(
                        p.path, QPen(s.lines[p.style].color, s.lines[p.style].width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                else
                    painter.fillPath(p.path, s.fills[p.style].color);
            }
        }
    }
    std::vector<std::map<int, QTransform>> frames;
    std::vector<const anim::Shape*> shapes;
};

void BM_ClipFramesPerSecond(benchmark::State& state)
{
    const anim::ReadResult read = anim::readMovie(swfw::manyShapes(kShapes, kFrames));
    if (!read) {
        state.SkipWithError(read.reason.toStdString().c_str());
        return;
    }
    const QRectF stage = read.movie->frameRect;
    QImage image(stage.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QGraphicsScene scene;
    auto* clip = new anim::Clip(read.movie);
    scene.addItem(clip);
    const DirectFrames direct(*read.movie);
    {
        // Both sides draw the same picture.
        clip->gotoAndStop(30);
        image.fill(Qt::white);
        QPainter a(&image);
        a.setRenderHint(QPainter::Antialiasing);
        scene.render(&a, QRectF(QPointF(0, 0), stage.size()), stage);
        a.end();
        QImage other(image.size(), image.format());
        other.fill(Qt::white);
        QPainter b(&other);
        b.setRenderHint(QPainter::Antialiasing);
        direct.draw(b, 29);
        b.end();
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        state.counters["pixels_differing"] = differing;
    }
    // Time a frame takes on each side, the sides taking turns going first so that neither
    // always runs on a warmer cache; fps follow from the times.
    auto clipFrameMs = [&] {
        QElapsedTimer t;
        t.start();
        for (int f = 1; f <= kFrames; ++f) {
            clip->gotoAndStop(f);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, QRectF(QPointF(0, 0), stage.size()), stage);
        }
        return t.nsecsElapsed() / 1e6 / kFrames;
    };
    auto painterFrameMs = [&] {
        QElapsedTimer t;
        t.start();
        for (int f = 0; f < kFrames; ++f) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // As the scene's render does: it clips to its target, which the raster engine
            // draws faster than an unclipped image.
            painter.setClipRect(QRectF(QPointF(0, 0), stage.size()));
            direct.draw(painter, f);
        }
        return t.nsecsElapsed() / 1e6 / kFrames;
    };
    Samples clipMs, painterMs;
    bool clipFirst = true;
    for (auto _ : state) {
        if (clipFirst) {
            clipMs.add(clipFrameMs());
            painterMs.add(painterFrameMs());
        } else {
            painterMs.add(painterFrameMs());
            clipMs.add(clipFrameMs());
        }
        clipFirst = !clipFirst;
    }
    const std::string line = compare(state, "200 shapes, 60 frames", "frame", "ms", "clip", clipMs, "painter", painterMs);
    auto fps = [](double ms) { return ms > 0 ? 1000 / ms : 0; };
    state.counters["fps_clip_best"] = fps(clipMs.min());
    state.counters["fps_clip_median"] = fps(clipMs.median());
    state.counters["fps_painter_best"] = fps(painterMs.min());
    state.counters["fps_painter_median"] = fps(painterMs.median());
    char tail[160];
    std::snprintf(tail, sizeof tail, " | fps clip best %.0f median %.0f, painter best %.0f median %.0f", fps(clipMs.min()),
                  fps(clipMs.median()), fps(painterMs.min()), fps(painterMs.median()));
    state.SetLabel(line + tail);
}
BENCHMARK(BM_ClipFramesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
