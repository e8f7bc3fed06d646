#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The bytes of contract pictures: what is stored for a file, and how stored bytes become
// a picture again. BMP and JPEG by the name's extension (PictureKind).
namespace DetailStore {

// The bytes stored for a picture file: a BMP file re-encoded as BMP, a JPEG file as
// JPEG, anything else none (null). *error says why a file was refused (unreadable, too
// large, not a picture); the bytes are then null too.
QByteArray pictureFileBytes(const QString& filePath, QString* error);
// Decodes the stored bytes by the picture's name (F_FileName + F_FileExt). A GIF is
// not decoded (the caller shows a placeholder); a null image is returned with *error
// set when the bytes cannot be read.
QImage decodePicture(const QByteArray& bytes, const QString& name, QString* error = nullptr);
// Encodes a picture for a name by its kind: BMP or JPEG; other kinds give null.
QByteArray encodePicture(const QImage& picture, const QString& name);

}  // namespace DetailStore
