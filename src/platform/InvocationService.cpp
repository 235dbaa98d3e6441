#include "platform/InvocationService.h"

void InvocationService::setHandler(QObject* context, Handler handler)
{
    context_ = context;
    handler_ = std::move(handler);
    if (context_ && handler_ && pending_) {
        const QStringList arguments = *pending_;
        pending_.reset();
        handler_(arguments);
    }
}

void InvocationService::invoke(const QStringList& arguments)
{
    if (context_ && handler_)
        handler_(arguments);
    else
        pending_ = arguments;
}
