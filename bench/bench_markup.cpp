// Markup rules of the rich text display on a 50 KB post: the whole chain and each rule, on an
// ordinary post and on a crafted one that makes naive patterns backtrack.
#include "core/util/TextManager.h"

#include <benchmark/benchmark.h>

namespace {

QString ordinaryPost()
{
    const QString paragraph = QStringLiteral(
        "Dear parents,\r\n"
        "# Our *excursion* to the zoo is on Monday 5th April 2021, please reply by 3/4/21.\r\n"
        "# Bring a *water bottle* and a hat; details at www.lintra-school.example/trips/zoo.\r\n"
        "Questions? Mail teacher.amy@lintra-school.example or see https://lintra.example/faq?id=12&lang=en.\r\n"
        "It''s going to be fun! The next one is April 26 2021 (to be confirmed).\r\n\r\n");
    QString post;
    while (post.size() < 50 * 1024)
        post += paragraph;
    return post;
}

QString craftedPost()
{
    // Long runs that never complete a match: an unclosed bold run, a domain without a
    // top-level part, blanks that never reach a year.
    return QStringLiteral("*") + QString(16 * 1024, QLatin1Char('a')) + QStringLiteral("\n") +
           QString(8 * 1024, QLatin1Char('b')) + QStringLiteral("@") + QStringLiteral("c.").repeated(4 * 1024) +
           QStringLiteral("\nApril 6") + QString(16 * 1024, QLatin1Char(' ')) + QStringLiteral("x");
}

void BM_MarkupChain(benchmark::State& state)
{
    const QString post = ordinaryPost();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextManager::markup(post));
    state.SetBytesProcessed(state.iterations() * post.size() * 2);
}
BENCHMARK(BM_MarkupChain)->Unit(benchmark::kMillisecond);

void BM_AddAnchors(benchmark::State& state)
{
    const QString post = TextManager::replaceGenericTags(ordinaryPost());
    for (auto _ : state)
        benchmark::DoNotOptimize(TextManager::addAnchors(post));
}
BENCHMARK(BM_AddAnchors)->Unit(benchmark::kMillisecond);

void BM_AddBoldTexts(benchmark::State& state)
{
    const QString post = ordinaryPost();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextManager::addBoldTexts(post));
}
BENCHMARK(BM_AddBoldTexts)->Unit(benchmark::kMillisecond);

void BM_GetDateStrings(benchmark::State& state)
{
    const QString post = TextManager::markup(ordinaryPost());
    for (auto _ : state)
        benchmark::DoNotOptimize(TextManager::getDateStrings(post));
}
BENCHMARK(BM_GetDateStrings)->Unit(benchmark::kMillisecond);

void BM_CraftedPost(benchmark::State& state)
{
    const QString post = craftedPost();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextManager::markup(post));
        benchmark::DoNotOptimize(TextManager::getDateStrings(post));
    }
}
BENCHMARK(BM_CraftedPost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
