#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Letting go of a large set of records without holding the UI thread: freeing ten thousand
// records with their texts takes milliseconds, which a frame does not have.
namespace LetGo {

namespace detail {
void onWorker(std::shared_ptr<void> doomed);
void stepwise(std::function<bool()> dropSome);
}  // namespace detail

// Plain values (no QObject, no picture: nothing that belongs to a thread) are dropped on a
// worker; what is still referenced elsewhere only loses this reference. Without a running
// application (a tool, or once it is quitting) they are dropped here.
template <class T>
void offThread(T doomed)
{
    detail::onWorker(std::make_shared<T>(std::move(doomed)));
}

// Records that belong to the UI thread (QObjects, pictures) are dropped there, `perTurn` at a
// time on each turn of its event loop; what is left when the application object goes is
// dropped with it. A short list, or one that still shares its records with another list
// (dropping it frees nothing), goes at once.
template <class T>
void inSlices(QList<T> doomed, qsizetype perTurn = 250)
{
    if (doomed.size() <= perTurn || !doomed.isDetached())
        return;
    auto held = std::make_shared<QList<T>>(std::move(doomed));
    detail::stepwise([held, perTurn] {
        const qsizetype n = std::min(perTurn, held->size());
        held->remove(held->size() - n, n);
        return !held->isEmpty();
    });
}

}  // namespace LetGo
