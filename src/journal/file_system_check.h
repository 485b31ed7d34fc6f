// SQLite's file locking does not hold on network file systems: two desks writing one journal
// file there corrupt it. The journal refuses such a folder and says why; the lab server is how
// a journal is shared.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace porvel {

// The file system's name when `magic` (statfs's f_type) or, for FUSE, the mount's type from
// /proc/self/mountinfo ("fuse.sshfs") is a network one; nothing for a local one.
std::optional<QString> NetworkFileSystemName(std::uint64_t magic, QStringView mountType);

// The mount type /proc/self/mountinfo gives for the mount that holds `path` (the longest mount
// point that is a prefix of it); empty when the table cannot be read.
QString MountTypeOf(const QString& path, const QString& mountInfo);

// The network file system that holds `folder`, or nothing when it is local or cannot be told.
std::optional<QString> NetworkFileSystemAt(const QString& folder);

}  // namespace porvel
