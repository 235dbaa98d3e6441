// The reply handling of the smaller item requests: template lists, likes, shares and a
// child's authorised persons.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "authorisation/AuthorisationEvent.h"
#include "authorisation/GetAuthorisationList.h"
#include "likes/LikeCommands.h"
#include "likes/ShareModel.h"
#include "templates/TemplateLoads.h"

namespace CommandHarness {
namespace {
// The picture that the like and share targets act on. Its counts start at 2 likes and 1 share,
// different from each other and from zero, so they cannot be mistaken for one another. Each call
// builds a new one.
Attachment picture()
{
    Attachment a;
    a.id = 4401;
    a.likes = 2;
    a.shares = 1;
    return a;
}
}  // namespace

// The news templates on even input lengths, the message templates on odd ones.
QString getTemplates(const QByteArray& reply)
{
    using E = TemplateEvent;
    // Both descriptions are built on each call, but their lambdas do not run by that. They leave
    // the context as it is, with no signedIn call, unlike the other targets here.
    const Run<E> news{QStringLiteral("getNewsTemplates"), {E::TEMPLATES_LOADED}, {E::TEMPLATES_NOT_LOADED}, [](AppContext&) {
                          return E(E::LOAD_NEWS_TEMPLATES);
                      }};
    // Ends with the same event types as the news run, so the two differ in action, starting event
    // and command class.
    const Run<E> messages{
        QStringLiteral("getMessageTemplate"), {E::TEMPLATES_LOADED}, {E::TEMPLATES_NOT_LOADED}, [](AppContext&) {
            return E(E::LOAD_MESSAGE_TEMPLATES);
        }};
    // The command class is a template argument, so the choice has to be made between two feed
    // calls and not just between two descriptions. Each description must stay paired with its
    // command: 3 bytes take the message templates, 4 bytes or none the news templates.
    return reply.size() % 2 ? feed<E, GetMessageTemplates>(messages, reply) : feed<E, GetNewsTemplates>(news, reply);
}

QString setEventLikeStatus(const QByteArray& reply)
{
    using E = ShareLikeMediaEvent;
    return feed<E, SetEventLikeStatus>({QStringLiteral("setEventLikeStatus"),
                                        {E::SET_EVENT_LIKE_STATUS_COMPLETE},
                                        {E::SET_EVENT_LIKE_STATUS_FAILED},
                                        [](AppContext& context) {
                                            signedIn(context);
                                            // The picture travels in the event itself, so nothing
                                            // has to be set on a model.
                                            return E(E::SET_EVENT_LIKE_STATUS, picture());
                                        }},
                                       reply);
}

QString submitShareInfo(const QByteArray& reply)
{
    using E = ShareLikeMediaEvent;
    return feed<E, SubmitShareInfo>({QStringLiteral("addShareInfo"),
                                     {E::SUBMIT_SHARE_INFO_COMPLETE},
                                     {E::SUBMIT_SHARE_INFO_FAILED},
                                     [](AppContext& context) {
                                         signedIn(context);
                                         ShareModel& share = context.injector().get<ShareModel>();
                                         // Unlike the like request, the event here carries no
                                         // picture. What is shared, by which way and of which
                                         // media type is put on the model, and all of it must be
                                         // there before the event is returned.
                                         share.mediaObj = picture();
                                         share.shareType = ShareType::WHATSAPP;
                                         share.mediaType = QStringLiteral("image");
                                         return E(E::SUBMIT_SHARE_INFO);
                                     }},
                                    reply);
}

QString getAuthorisationList(const QByteArray& reply)
{
    using E = AuthorisationEvent;
    return feed<E, GetAuthorisationList>({QStringLiteral("getAuthorisationList"),
                                          {E::GET_AUTHORISATION_LIST_DONE},
                                          {E::GET_AUTHORISATION_LIST_FAILED},
                                          [](AppContext& context) {
                                              signedIn(context);
                                              // The second argument stays empty: the request asks
                                              // for a list and brings no entry of its own.
                                              return E(E::GET_AUTHORISATION_LIST, {}, 3);
                                          }},
                                         reply);
}

}  // namespace CommandHarness
