#pragma once

#include <QString>

// The two archive procedures of the update code (libzip). Archives are encrypted with
// AES-256 under the installation's archive password, which is never logged or shown.
namespace vmz::shell {

// Makes `archive` new (an existing file is replaced) from every file of `sourceFolder` and
// its subfolders, named by their paths relative to it. Returns 1 when the archive was
// written, 0 when it failed (unreadable file, disk full), -1 when no encrypted archive can
// be made: no password set, AES-256 not available, or the archive file cannot be created.
int zipfiles(const QString &archive, const QString &sourceFolder);

// Unpacks `archive` into `targetFolder` (created when missing) keeping its folder structure;
// entries are decrypted with the archive password. An entry whose name would leave the
// folder (an absolute path, "..", a drive) is not unpacked. Returns 1 when every entry was
// unpacked, 0 when one failed (wrong password, damaged entry, unsafe name), -1 when the
// archive cannot be opened.
int unzipfiles(const QString &archive, const QString &targetFolder);

}  // namespace vmz::shell
