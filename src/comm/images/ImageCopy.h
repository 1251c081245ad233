#pragma once
// The copies that every image codec leaves under the application folder: what an encoder produced
// goes to "Downloaded", what a decoder received to "Uploaded". The copies hold panel passwords and
// telephone numbers, so they are readable by their owner only (0600).
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace qorv {

enum class TImageCopyFolder { Downloaded, Uploaded };

// "<AppFolder>Downloaded/<FileName>" or "<AppFolder>Uploaded/<FileName>".
QString ImageCopyPath(TImageCopyFolder Folder, const QString &FileName);

// Replaces the copy FileName (names keep their letter case) with Bytes through the atomic writer,
// creating the folder when it is missing. qorv::Exception "Cannot create file "<path>". <reason>"
// when the folder or the file cannot be made.
void WriteImageCopy(TImageCopyFolder Folder, const QString &FileName, const QByteArray &Bytes);

// An encoder's end: the record at the stream's position, then its copy in "Downloaded".
void PutEncodedImage(QIODevice &Stream, const QByteArray &Record, const QString &FileName);
// A decoder's start: up to Size bytes from the stream's position into a zero-padded record, copied
// to "Uploaded" before anything uses it.
QByteArray TakeReceivedImage(QIODevice &Stream, int Size, const QString &FileName);

} // namespace qorv
