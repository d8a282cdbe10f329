#include "protocol/PackText.h"
#include "protocol/TParameters.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FloatFormat.h"

#include <algorithm>
#include <charconv>

namespace orvia {

namespace {

enum class TextKind { String, Integer, Boolean, Float, Date, Other };

TextKind kindOf(TFieldType t)
{
    switch (t) {
    case ftString: case ftWideString: return TextKind::String;
    case ftSmallint: case ftInteger: case ftAutoInc: case ftLargeint: return TextKind::Integer;
    case ftBoolean: return TextKind::Boolean;
    case ftFloat: case ftCurrency: case ftBCD: return TextKind::Float;
    case ftDate: case ftTime: case ftDateTime: return TextKind::Date;
    default: return TextKind::Other;
    }
}

int32_t parseInt32(QStringView text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数").arg(text));
    return v;
}

double parseFloat(const QString& text)
{
    bool ok = false;
    const double v = parseGeneralFloat(text, &ok);
    if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的浮点数").arg(text));
    return v;
}

bool printableAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

[[noreturn]] void badList(const QString& why)
{
    throw EFormatError(QStringLiteral("参数列表文本格式错误：%1").arg(why));
}

} // namespace

QString VarToPackText(TFieldType dataType, const Variant& value)
{
    if (value.isNull()) return QString::fromUtf16(PackNullText);
    if (value.isUnassigned()) return QString::fromUtf16(PackUnassignedText);
    if (value.type() == VarType::Bytes) {
        const QByteArray bytes = value.toBytes();
        if (!printableAscii(bytes))
            return QString::fromUtf16(PackBytesPrefix) + QString::fromLatin1(bytes.toBase64());
    }
    switch (kindOf(dataType)) {
    case TextKind::Integer:
    case TextKind::Boolean: return QString::number(value.toInt());
    case TextKind::Float: return formatGeneralFloat(value.toDouble());
    case TextKind::Date: return formatGeneralFloat(value.toDateTime().serial());
    case TextKind::String:
    case TextKind::Other: return value.toString();
    }
    return value.toString();
}

Variant VarFromPackText(TFieldType dataType, const QString& text)
{
    if (text == QStringView(PackNullText)) return Variant::null();
    if (text == QStringView(PackUnassignedText)) return Variant();
    if (text.startsWith(QStringView(PackBytesPrefix))) {
        const auto decoded = QByteArray::fromBase64Encoding(
            text.mid(qsizetype(std::char_traits<char16_t>::length(PackBytesPrefix))).toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) throw EConvertError(QStringLiteral("参数的字节值不是有效的base64文本"));
        return Variant(*decoded);
    }
    const TextKind kind = kindOf(dataType);
    if (kind == TextKind::String || kind == TextKind::Other) return Variant(text);
    if (text.isEmpty()) return Variant::null();
    switch (kind) {
    case TextKind::Integer: return Variant(parseInt32(text));
    case TextKind::Boolean: return Variant((parseInt32(text) & 0xFF) != 0);
    case TextKind::Float: return Variant(parseFloat(text));
    case TextKind::Date: return Variant(DateTime(parseFloat(text)));
    default: break;
    }
    return Variant(text);
}

QString ParamsToPackText(const TParameters& params)
{
    // Each parameter's five items, quoted as an item of the whole list:
    // written straight into the one text, without lists of items.
    QString out, entry;
    for (int i = 0; i < params.Count(); ++i) {
        const TParameter& p = params.Items(i);
        entry.clear();
        appendCommaItem(entry, p.Name);
        for (const int n : {int(p.DataType), int(p.Direction), int(p.Size)}) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            entry += u',';
            entry += QLatin1StringView(digits, end - digits);
        }
        entry += u',';
        appendCommaItem(entry, VarToPackText(p.DataType, p.Value));
        if (i > 0) out += u',';
        appendCommaItem(out, entry);
    }
    return out;
}

void ParamsFromPackText(const QString& text, TParameters& params)
{
    params.Clear();
    CommaTextReader list(text);
    QStringView entry;
    for (int i = 0; list.next(entry); ++i) {
        CommaTextReader reader(entry);
        // Copies: an item may live in the reader's buffer, which the next one reuses.
        QString items[5];
        int count = 0;
        for (QStringView item; reader.next(item); ++count)
            if (count < 5) items[count] = item.toString();
        if (count != 5)
            badList(QStringLiteral("第%1个参数有%2项，应为5项").arg(i + 1).arg(count));
        const int type = parseInt32(items[1]);
        if (type < 0 || type >= FieldTypeCount)
            badList(QStringLiteral("第%1个参数的数据类型%2无效").arg(i + 1).arg(type));
        const int direction = parseInt32(items[2]);
        if (direction < pdUnknown || direction > pdReturnValue)
            badList(QStringLiteral("第%1个参数的方向%2无效").arg(i + 1).arg(direction));
        const int32_t size = parseInt32(items[3]);
        const Variant value = VarFromPackText(TFieldType(type), items[4]);
        params.CreateParameter(items[0], TFieldType(type), TParameterDirection(direction), size, value);
    }
}

} // namespace orvia
