#pragma once

#include <QLatin1String>
#include <QString>

// The name of one text in one list of the message file. The code names texts only by the
// constants of core/config/MessageKeys.h, which the build makes from config/Message_ENG.xml,
// so a key the file lacks does not compile, and a key of one list cannot be read from another.
// A name that comes from outside (a server's code) is read by text: MessageList::text.
template <class List>
class MessageKey {
public:
    // The empty key: no text (a field that names none).
    constexpr MessageKey() noexcept = default;
    constexpr explicit MessageKey(QLatin1String name) noexcept : name_(name) {}

    constexpr QLatin1String name() const noexcept { return name_; }
    constexpr bool isEmpty() const noexcept { return name_.isEmpty(); }
    QString toString() const { return QString(name_); }
    // The element of the list in the message file ("sysMsg").
    static QString list() { return List::element(); }

    friend constexpr bool operator==(MessageKey a, MessageKey b) noexcept { return a.name_ == b.name_; }
    friend constexpr bool operator!=(MessageKey a, MessageKey b) noexcept { return !(a == b); }

private:
    QLatin1String name_;
};
