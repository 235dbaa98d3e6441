#pragma once

#include "core/net/CustomCommand.h"
#include "core/config/MessageKeys.h"
#include "gallery/GalleryEvent.h"

class GalleryModel;

// The commands on chosen gallery items. Each is sent once (they change data), ends with
// exactly one success or failure event on the bus, and changes the model only on success:
// the screens hand in an edited copy of the item, so a refused or lost request leaves the
// held items as they were. A failure carries `message`: the server's reason, or the
// command's fallback text when connected, else the no-connection text; and the item asked
// for, so the screen can show it again as it was.
class GalleryItemCommand : public CustomCommand {
    Q_OBJECT
protected:
    GalleryItemCommand(const GalleryEvent& asked, Injector& injector, QString failedType, SysKey fallbackKey);

    void onAPIFailed(bool isConnected, const QString& message) override;
    // True (and failed with the reason) when the reply refuses.
    bool refused(const QJsonObject& reply);
    void fail(const QString& message);
    void succeed(const QString& type);
    int teacherId();

    GalleryModel& model_;
    const GalleryEvent asked_;

private:
    const QString failedType_;
    const SysKey fallbackKey_;
};

// EDIT, "updateGallery": the caption, tags and sharing of the event's record. A record with
// `ids` edits several items (each item of the list named there takes the record's caption
// and tags, each tag with its own sharing flag); one without edits that one item, whose
// held copy (and the open item) becomes the record, keeping its approval when the reply
// names none. EDIT_DONE with the record; EDIT_FAILED (Text25).
class UpdateGallery : public GalleryItemCommand {
    Q_OBJECT
public:
    UpdateGallery(const GalleryEvent& event, Injector& injector);
    void execute() override;

    // The form of an edit.
    static FormFields fields(const Media& record, int teacherId, const QString& monthYear);

protected:
    void onAPIResult(const QJsonObject& reply) override;
};

// DELETE, "deleteGallery": the model's toDeleteList. On success every named id leaves the
// held list and its row leaves the cache, also an id the list no longer holds. The delete
// list itself is the screens' to empty. DELETE_DONE; DELETE_FAILED (Text27).
class DeleteGallery : public GalleryItemCommand {
    Q_OBJECT
public:
    DeleteGallery(const GalleryEvent& event, Injector& injector);
    void execute() override;

    // [{"id":..}, ...] of the ids in order, or "null" for none.
    static QString idsText(const QList<int>& ids);

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    QList<int> ids_;
};

// APPROVE_MEDIA, "approveMedia": the open item (or the event's). On success it and its held
// copy are approved. APPROVE_MEDIA_SUCCESS; APPROVE_MEDIA_FAILED (Text25).
class ApproveMedia : public GalleryItemCommand {
    Q_OBJECT
public:
    ApproveMedia(const GalleryEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    int itemId_ = 0;
};

// ROTATE, "updateRotation": the event's item with its new rotation. On success the open item
// and its held copy take the rotation and the device copies of its thumbnail and file go, so
// that the next showing fetches the turned files. ROTATE_DONE with the item; ROTATE_FAILED
// (Text25).
class UpdateRotation : public GalleryItemCommand {
    Q_OBJECT
public:
    UpdateRotation(const GalleryEvent& event, Injector& injector);
    void execute() override;

    // 90 degrees further; 360 is 0.
    static int turned(int rotation) { return (rotation + 90) % 360; }

protected:
    void onAPIResult(const QJsonObject& reply) override;
};
