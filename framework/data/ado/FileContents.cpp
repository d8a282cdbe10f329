/*
 * Reads a file whole into memory and converts its bytes to and from the value of a binary column,
 * raising an exception rather than returning part of a file.
 */
#include "framework/data/ado/FileContents.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QFileInfo>

namespace orvia {

QByteArray ReadFileToStore(const QString& path)
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(path).isFile()) throw Exception(QStringLiteral("文件“%1”不存在。").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("文件“%1”正在被使用，无法上传。").arg(shown));
    QByteArray bytes = file.readAll();
    // readAll reports no failure itself and may return fewer bytes, so both the error state and
    // the length are compared before the result is used.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        throw Exception(QStringLiteral("文件“%1”无法读取：%2").arg(shown, file.errorString()));
    return bytes;
}

Variant FileContentsValue(const QByteArray& bytes) { return Variant(bytes); }

QByteArray StoredFileContents(const Variant& value) { return value.isEmpty() ? QByteArray() : value.toBytes(); }

QByteArray StoredFileContents(const TField& field) { return StoredFileContents(field.Value()); }

} // namespace orvia
