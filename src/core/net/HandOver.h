#pragma once

#include <any>
#include <memory>
#include <optional>
#include <utility>

// What a reply reader makes that belongs to the UI thread (QObjects, pictures) travels from
// the reader to the command in a shared holder: the command takes it out on its own thread,
// so that the copy of the read that is let go of on a reply reader holds none of it (the
// models may have dropped the records by then). The reader returns HandOver::of(made); the
// command's onAPIResult takes it with HandOver::take<T>(readOfReply()), once.
namespace HandOver {

template <class T>
std::any of(T made)
{
    return std::make_shared<std::optional<T>>(std::move(made));
}

// What was handed over, taken out; nothing when the read holds none (the reply came another
// way, or it was taken already).
template <class T>
std::optional<T> take(const std::any& read)
{
    const auto* held = std::any_cast<std::shared_ptr<std::optional<T>>>(&read);
    if (!held || !*held)
        return std::nullopt;
    return std::exchange(**held, std::nullopt);
}

}  // namespace HandOver
