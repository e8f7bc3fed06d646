/*
 * Turns contract picture files into the bytes stored for them, and stored bytes back into images,
 * choosing BMP or JPEG by the PictureKind of the name (kind 1 is BMP, kind 2 is JPEG, kind 3 is
 * never decoded). pictureFileBytes checks the file's size, decodes it, re-encodes it through
 * encodePicture and then checks the re-encoded size against kMaxPictureBytes too. Stored bytes are
 * therefore a new encoding of the decoded picture, not a copy of the file.
 */
#include "contracts/PictureCodec.h"

#include "app/PubHelpers.h"
#include "contracts/DetailStore.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace DetailStore {

namespace {

// The program's own words for a picture it cannot decode (the decoder's reason is English).
QString unreadablePicture(const QString& fileName)
{
    return QStringLiteral("读取文件：") + fileName + QStringLiteral("时发生错误！\r") +
           QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！");
}

}  // namespace

QByteArray pictureFileBytes(const QString& filePath, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    if (error) error->clear();
    // Any kind other than 1 or 2 gives null bytes and leaves *error cleared.
    const int kind = PictureKind(filePath);
    if (kind != 1 && kind != 2) return {};
    const QFileInfo info(filePath);
    // The limit is reported in whole megabytes by integer division of kMaxPictureBytes by 1024 ×
    // 1024.
    if (info.size() > kMaxPictureBytes)
        return fail(QStringLiteral("图片文件“%1”超过 %2 MB，不能保存！")
                        .arg(info.fileName())
                        .arg(kMaxPictureBytes / (1024 * 1024)));
    QImageReader reader(filePath, kind == 1 ? "bmp" : "jpeg");
    const QImage picture = reader.read();
    if (picture.isNull()) return fail(unreadablePicture(info.fileName()));
    const QByteArray bytes = encodePicture(picture, filePath);
    // A JPEG re-encoded as a bitmap-sized blob must not slip past the limit either.
    if (bytes.size() > kMaxPictureBytes)
        return fail(QStringLiteral("图片文件“%1”超过 %2 MB，不能保存！")
                        .arg(info.fileName())
                        .arg(kMaxPictureBytes / (1024 * 1024)));
    return bytes;
}

QImage decodePicture(const QByteArray& bytes, const QString& name, QString* error)
{
    if (error) error->clear();
    const int kind = PictureKind(name);
    if (kind == 3) return {};
    QImage picture;
    // Empty bytes are not decoded, so they give a null image and, when asked for, the unreadable
    // message. Every kind except 2 and 3 is read as BMP.
    if (!bytes.isEmpty()) picture.loadFromData(bytes, kind == 2 ? "JPEG" : "BMP");
    if (picture.isNull() && error) *error = unreadablePicture(name);
    return picture;
}

QByteArray encodePicture(const QImage& picture, const QString& name)
{
    const int kind = PictureKind(name);
    if ((kind != 1 && kind != 2) || picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is saved into the byte array through a buffer. A failed save returns null rather
    // than partial bytes.
    if (!picture.save(&buffer, kind == 1 ? "BMP" : "JPEG")) return {};
    return bytes;
}

}  // namespace DetailStore
