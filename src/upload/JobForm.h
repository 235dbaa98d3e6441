#pragma once

#include "attachments/Attachment.h"
#include "upload/BackgroundProcessModel.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

// The form in which an item job is kept on the device (StoredJob::body): what it was queued
// with and how far its files got, so that a later run takes it up where it stopped. The item
// itself is the module's to write and read (UploadHandOff::storedItem, restoreItem).
namespace JobForm {

// Every field the upload and the save read, and whether the file is still on the device.
QJsonObject attachment(const Attachment& a);
// A stored one keeps only server addresses and names that pass Attachment's checks.
Attachment attachment(const QJsonObject& o);
QJsonArray attachments(const QList<Attachment>& list);
QList<Attachment> attachments(const QJsonArray& list);

// The job's vars, context, flags and list, with `item` (the module's form of its data).
QJsonObject job(const BackgroundProcess& job, const QJsonObject& item);
// A new job of `mode` from that form, its data not set (the module reads item(form)).
BackgroundProcessPtr job(const QString& mode, const QJsonObject& form);
QJsonObject item(const QJsonObject& form);

}  // namespace JobForm
