#pragma once

#include <QString>

// SQLite's file locking is not reliable on network file systems; the embedded database
// must live on a local disk.
namespace NetworkFileSystem {

// True when a file system of this type (statfs magic number, and the mount table's type
// name such as "nfs4" or "fuse.sshfs") is a network file system.
bool isNetworkType(unsigned long magic, const QString& typeName);

// True when the directory holding path lies on a network file system; when so,
// *typeName receives the file system's type.
bool isOnNetwork(const QString& path, QString* typeName = nullptr);

// What the program and the installer say when the embedded database file lies on a
// network file system of this type.
QString refusal(const QString& typeName);

}  // namespace NetworkFileSystem
