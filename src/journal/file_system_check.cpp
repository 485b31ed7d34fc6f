#include "file_system_check.h"

#include <QFile>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace porvel {

namespace {

// statfs f_type values of the network file systems (linux/magic.h and the file systems' own).
constexpr std::uint64_t kNfsMagic = 0x6969;
constexpr std::uint64_t kSmbMagic = 0x517B;
constexpr std::uint64_t kCifsMagic = 0xFF534D42;
constexpr std::uint64_t kSmb2Magic = 0xFE534D42;
constexpr std::uint64_t kV9fsMagic = 0x01021997;
constexpr std::uint64_t kCephMagic = 0x00C36400;
constexpr std::uint64_t kAfsMagic = 0x5346414F;
constexpr std::uint64_t kKafsMagic = 0x6B414653;
constexpr std::uint64_t kFuseMagic = 0x65735546;

struct NamedMagic {
    std::uint64_t magic;
    const char* name;
};
constexpr NamedMagic kNetworkMagics[] = {
    {kNfsMagic, "NFS"}, {kSmbMagic, "SMB"},   {kCifsMagic, "CIFS"}, {kSmb2Magic, "SMB2"},
    {kV9fsMagic, "9p"}, {kCephMagic, "Ceph"}, {kAfsMagic, "AFS"},   {kKafsMagic, "AFS"},
};

// FUSE file systems that reach over the network; local ones (an archive mount, a
// decrypted folder) are fine.
constexpr const char* kNetworkFuseTypes[] = {
    "sshfs", "s3fs", "gcsfuse", "rclone", "davfs", "glusterfs", "cephfs", "smbnetfs", "curlftpfs",
};

// Mount info escapes blanks and backslashes in paths as octal ("\040").
QString Unescape(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool IsUnder(const QString& path, const QString& mountPoint) {
    if (mountPoint == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    return path == mountPoint ||
           (path.startsWith(mountPoint) && path.at(mountPoint.size()) == QLatin1Char('/'));
}

}  // namespace

std::optional<QString> NetworkFileSystemName(std::uint64_t magic, QStringView mountType) {
    for (const auto& known : kNetworkMagics) {
        if (known.magic == magic) return QString::fromLatin1(known.name);
    }
    // A FUSE mount is named "fuse.<program>" (or "fuseblk"); only its program tells.
    if (magic == kFuseMagic || mountType.startsWith(QLatin1String("fuse."))) {
        const QStringView program =
            mountType.startsWith(QLatin1String("fuse.")) ? mountType.mid(5) : QStringView();
        for (const char* type : kNetworkFuseTypes) {
            if (program == QLatin1String(type)) return mountType.toString();
        }
    }
    return std::nullopt;
}

QString MountTypeOf(const QString& path, const QString& mountInfo) {
    QString bestPoint;
    QString bestType;
    const auto lines = QStringView(mountInfo).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QStringView line : lines) {
        // "36 35 98:0 /mnt1 /mnt/point rw,noatime master:1 - ext3 /dev/root rw"
        const auto fields = line.split(QLatin1Char(' '));
        if (fields.size() < 5) continue;
        const qsizetype dash = fields.indexOf(QLatin1String("-"));
        if (dash < 0 || dash + 1 >= fields.size()) continue;
        const QString point = Unescape(fields[4]);
        if (!IsUnder(path, point) || point.size() < bestPoint.size()) continue;
        bestPoint = point;
        bestType = fields[dash + 1].toString();
    }
    return bestType;
}

std::optional<QString> NetworkFileSystemAt(const QString& folder) {
#ifdef Q_OS_LINUX
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0) return std::nullopt;
    QString mountType;
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (mounts.open(QIODevice::ReadOnly)) {
        mountType = MountTypeOf(folder, QString::fromUtf8(mounts.readAll()));
    }
    return NetworkFileSystemName(static_cast<std::uint32_t>(info.f_type), mountType);
#else
    Q_UNUSED(folder);
    return std::nullopt;
#endif
}

}  // namespace porvel
