#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// How the system hands the app a link (an invocation whose reason is the opening of a URL,
// with its arguments). An invocation that comes before anyone listens (the link that started
// the app, one that came before sign-in) is kept, the latest only, and delivered to the first
// handler set.
class InvocationService {
public:
    using Handler = std::function<void(const QStringList& arguments)>;

    virtual ~InvocationService() = default;

    // The handler lives as long as `context`; a later handler replaces it.
    void setHandler(QObject* context, Handler handler);
    void invoke(const QStringList& arguments);
    bool hasPending() const { return pending_.has_value(); }

private:
    QPointer<QObject> context_;
    Handler handler_;
    std::optional<QStringList> pending_;
};
