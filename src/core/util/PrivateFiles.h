#pragma once

#include <QFileDevice>
#include <QString>

// Folders and files that hold the teacher's data (databases, settings) are readable by this
// user only: folders 0700, files 0600, on platforms that have such modes. Elsewhere the
// platform's own protection of the application's storage stands.
namespace PrivateFiles {

// The modes of the user's own folders and files: every other file that holds the teacher's
// data is created with these too.
inline constexpr QFileDevice::Permissions FOLDER_MODE = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
inline constexpr QFileDevice::Permissions FILE_MODE =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Creates `folder` with its missing parents and makes it owner-only; an existing folder is
// made owner-only too, so that one left by an earlier version is closed. False when the
// folder cannot be made.
bool makeFolder(const QString& folder);

// Makes the file owner-only, creating it empty when it is missing (its folder must exist).
// False when it can neither be made nor closed.
bool makeFile(const QString& path);

}  // namespace PrivateFiles
