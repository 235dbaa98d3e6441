// The attachment requests' reply handling: an uploaded file's registration, a stored file's
// deletion and a video's turn.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "attachments/AttachmentCommands.h"
#include "attachments/AttachmentModel.h"
#include "attachments/CommMediaEvent.h"
#include "attachments/UploadAttachment.h"

namespace CommandHarness {
namespace {
// Builds the file that the deletion and rotation targets act on. The id is fixed and the caller
// gives type and address, so those two are all that differs between the targets.
Attachment stored(const QString& type, const QString& url)
{
    Attachment a;
    a.id = 4402;
    a.type = type;
    a.url = url;
    return a;
}
}  // namespace

QString uploadAttachment(const QByteArray& reply)
{
    using E = CommMediaEvent;
    return feed<E, UploadAttachment>({QStringLiteral("uploadAttachment"),
                                      {E::PROCESS_UPLOAD_DONE},
                                      {E::PROCESS_UPLOAD_FAILED},
                                      [](AppContext& context) {
                                          signedIn(context);
                                          Attachment media;
                                          // The type comes from the application's own helper, not
                                          // from a literal, so this target follows along if the
                                          // naming of types changes.
                                          media.type = Attachment::typeOfNewFile(QStringLiteral("park.jpg"));
                                          media.file = QStringLiteral("/tmp/park.jpg");
                                          // The two names differ on purpose of use: fileName has a
                                          // number in front (1700000000_park.jpg) while fileTitle
                                          // is the plain park.jpg, the same name the type was
                                          // taken from.
                                          const QJsonObject vars{
                                              {QStringLiteral("fileName"), QStringLiteral("1700000000_park.jpg")},
                                              {QStringLiteral("fileTitle"), QStringLiteral("park.jpg")},
                                              {QStringLiteral("category"), 2}};
                                          return E(E::PROCESS_UPLOAD, media, vars, {}, 0, 12, QStringLiteral("Send"));
                                      }},
                                     reply);
}

// A class news file on even input lengths, a message's file on odd ones.
QString deleteStoredAttachment(const QByteArray& reply)
{
    using E = AttachmentEvent;
    // A lambda that makes the setup lambda: event(type) returns what feed is given. The inner one
    // captures type by value, because the parameter is a reference and must not be relied on once
    // the outer call has returned.
    const auto event = [](const QString& type) {
        return [type](AppContext& context) {
            signedIn(context);
            return E(type, stored(Attachment::typeOfNewFile(QStringLiteral("a.jpg")), QStringLiteral("http://127.0.0.1/a.jpg")));
        };
    };
    // The length picks the command, so no byte of the reply is used up for the choice and the
    // whole input is still the reply. 7 bytes give 7 % 2 = 1 and this branch; 8 bytes, or an empty
    // reply, give 0 and fall through to the other command.
    if (reply.size() % 2)
        return feed<E, DeleteCommunicationAttachment>({QStringLiteral("deleteCommunicationAttachment"),
                                                       {E::DELETE_COMMUNICATION_ATTACHMENT_DONE},
                                                       {E::DELETE_COMMUNICATION_ATTACHMENT_FAILED},
                                                       event(E::DELETE_COMMUNICATION_ATTACHMENT)},
                                                      reply);
    // The same setup lambda serves here with another event type, so both deletions start from an
    // identical stored file.
    return feed<E, DeleteAttachment>({QStringLiteral("deleteFileAttachment"),
                                      {E::DELETE_ATTACHMENT_ON_SERVER_DONE},
                                      {E::DELETE_ATTACHMENT_ON_SERVER_FAILED},
                                      event(E::DELETE_ATTACHMENT_ON_SERVER)},
                                     reply);
}

QString rotateAttachment(const QByteArray& reply)
{
    using E = AttachmentEvent;
    return feed<E, RotateAttachment>({QStringLiteral("rotateAttachment"),
                                      {E::ROTATE_ATTACHMENT_SUCCESS},
                                      {E::ROTATE_ATTACHMENT_FAILED},
                                      [](AppContext& context) {
                                          signedIn(context);
                                          // The starting event carries no attachment, so the video
                                          // has to be the model's selected one before the event is
                                          // returned. Its type and its address both come from an
                                          // .mp4 name and must stay in agreement.
                                          context.injector().get<AttachmentModel>().selectedAttachment =
                                              stored(Attachment::typeOfNewFile(QStringLiteral("a.mp4")),
                                                     QStringLiteral("http://127.0.0.1/files/1700000000_walk.mp4"));
                                          return E(E::ROTATE_ATTACHMENT);
                                      }},
                                     reply);
}

}  // namespace CommandHarness
