#pragma once
// Archives made by the tests with libzip, hostile ones included: entry names are stored exactly as
// given, and an entry may claim to be a link or a device.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <zip.h>

#include <vector>

namespace qorv::test {

struct ZipEntry
{
    QByteArray Name;
    QByteArray Data;
    unsigned Mode = S_IFREG | 0644; // a folder: S_IFDIR | 0755 and a Name ending with "/"
};

// Writes the entries into a new archive at Path; false when libzip refuses.
inline bool MakeZip(const QString &Path, const std::vector<ZipEntry> &Entries, const QByteArray &Comment = {})
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &entry : Entries) {
        zip_int64_t index = -1;
        if ((entry.Mode & S_IFMT) == S_IFDIR) {
            index = zip_dir_add(archive, entry.Name.constData(), ZIP_FL_ENC_RAW);
        } else {
            // libzip copies the bytes only at close: keep a copy alive with the source.
            zip_source_t *source = zip_source_buffer(archive, entry.Data.constData(), zip_uint64_t(entry.Data.size()), 0);
            index = source ? zip_file_add(archive, entry.Name.constData(), source, ZIP_FL_ENC_RAW) : -1;
            if (index < 0 && source)
                zip_source_free(source);
        }
        if (index < 0 || zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                          zip_uint32_t(entry.Mode) << 16) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    if (!Comment.isEmpty())
        zip_set_archive_comment(archive, Comment.constData(), zip_uint16_t(Comment.size()));
    return zip_close(archive) == 0;
}

// The entry names of an archive in stored order; {"<unreadable>"} when it does not open as a
// consistent archive.
inline QStringList ZipNames(const QString &Path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(Path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return {QStringLiteral("<unreadable>")};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
    zip_discard(archive);
    return names;
}

} // namespace qorv::test
