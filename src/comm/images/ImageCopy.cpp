/*
 * Keeps a disk copy of panel images as they pass through a codec. Encoders hand over a finished
 * record, which goes to the stream first and then to disk; decoders get their record back once its
 * copy is on disk. Both paths end in WriteImageCopy, where a failed copy throws, so a decoder
 * whose copy fails receives no record.
 */
#include "comm/images/ImageCopy.h"

#include "comm/images/ImageBytes.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"

#include <QDir>
#include <QFileDevice>

namespace qorv {

namespace {

QString FolderName(TImageCopyFolder Folder)
{
    return Folder == TImageCopyFolder::Downloaded ? QStringLiteral("Downloaded") : QStringLiteral("Uploaded");
}

} // namespace

QString ImageCopyPath(TImageCopyFolder Folder, const QString &FileName)
{
    return AppFolder + FolderName(Folder) + QLatin1Char('/') + FileName;
}

void WriteImageCopy(TImageCopyFolder Folder, const QString &FileName, const QByteArray &Bytes)
{
    const QString path = ImageCopyPath(Folder, FileName);
    // Stays the reported reason when mkpath fails, because && then skips the writer that is handed
    // &reason.
    QString reason = QStringLiteral("The folder cannot be created");
    const bool written =
        QDir().mkpath(AppFolder + FolderName(Folder))
        && WriteFileAtomically(
            path,
            [&Bytes](QIODevice &out) {
                // The new file is made owner-only before any byte reaches it.
                auto &file = static_cast<QFileDevice &>(out);
                // A write shorter than Bytes counts as a failure too.
                return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                       && out.write(Bytes) == Bytes.size();
            },
            &reason);
    if (!written)
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

void PutEncodedImage(QIODevice &Stream, const QByteArray &Record, const QString &FileName)
{
    Stream.write(Record);
    WriteImageCopy(TImageCopyFolder::Downloaded, FileName, Record);
}

QByteArray TakeReceivedImage(QIODevice &Stream, int Size, const QString &FileName)
{
    const QByteArray record = ReadRecord(Stream, Size);
    WriteImageCopy(TImageCopyFolder::Uploaded, FileName, record);
    return record;
}

} // namespace qorv
