/*
 * Turns the content of a print cell into printed text. FormatCellText tries the content as a
 * number first, then as a date, then the separate date value, and falls back to the content
 * unchanged; the capital-words format hands the number to CapitalAmountWords. That function works
 * on the decimal digits of the amount in fen, group by group. Two field helpers choose the name
 * field behind a reference and tell numeric fields from others.
 */
#include "framework/print/CellText.h"

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"

#include <cmath>

namespace orvia::print {

namespace {

const QString digits[] = {QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"), QStringLiteral("叁"), QStringLiteral("肆"),
                          QStringLiteral("伍"), QStringLiteral("陆"), QStringLiteral("柒"), QStringLiteral("捌"), QStringLiteral("玖")};

QString digitOf(QChar c) { return digits[c.unicode() - u'0']; }

// The unit of a place counted from the right of the whole-fen digits.
QString unitOf(int place)
{
    // The place counts the two fen and jiao digits too, so the yuan digit is place 3. In 1234.56
    // the digits are 123456, and the leading 1 has place 6, 仟.
    switch (place) {
    case 3: return QStringLiteral("元");
    case 4: case 8: case 12: return QStringLiteral("拾");
    case 5: case 9: case 13: return QStringLiteral("佰");
    case 6: case 10: case 14: return QStringLiteral("仟");
    case 7: return QStringLiteral("万");
    case 11: return QStringLiteral("亿");
    default: return {};
    }
}

// A zero jiao is spoken and a zero fen closes the amount: "05" gives 零角伍分, "50" gives 伍角整.
QString jiaoFen(QChar jiao, QChar fen)
{
    QString out = jiao == u'0' ? QStringLiteral("零角") : digitOf(jiao) + QStringLiteral("角");
    out += fen == u'0' ? QStringLiteral("整") : digitOf(fen) + QStringLiteral("分");
    return out;
}

} // namespace

QString CapitalAmountWords(double amount)
{
    const QString sign = amount < 0 ? QStringLiteral("负") : QString();
    // Rounded to whole fen without a decimal point; the last two characters are jiao and fen, and
    // a value below 0.10 yields one character.
    const QString s = QString::asprintf("%.0f", std::fabs(amount) * 100);
    const int len = int(s.size());
    if (len == 1) return sign + digitOf(s[0]) + QStringLiteral("分");
    if (len == 2) return sign + jiaoFen(s[0], s[1]);
    QString out;
    if (len <= 14) {
        const QString whole = s.left(len - 2);
        const int n = int(whole.size());
        // Groups from the left: the yi group (the rest), the wan group, the yuan group.
        struct Group {
            int from, to; // indexes in `whole`
            QString end;
        };
        // Cut from the right in fours. For nine whole digits wanFrom is 1 and yuanFrom is 5; for
        // up to four digits the first two groups are empty and skipped.
        const int yuanFrom = std::max(0, n - 4), wanFrom = std::max(0, n - 8);
        const Group groups[] = {{0, wanFrom, QStringLiteral("亿")}, {wanFrom, yuanFrom, QStringLiteral("万")}, {yuanFrom, n, QStringLiteral("元")}};
        for (const Group& g : groups) {
            if (g.from >= g.to) continue;
            bool anyDigit = false;
            int i = g.from;
            while (i < g.to) {
                if (whole[i] != u'0') {
                    out += digitOf(whole[i]) + unitOf(len - i);
                    anyDigit = true;
                    ++i;
                    continue;
                }
                int j = i;
                while (j < g.to && whole[j] == u'0') ++j;
                if (j == g.to) { // only zeros remain
                    // The last nonzero digit was not at the group's end, so the group's unit is
                    // still due: 20 becomes 贰拾 and then 元. A wan group of zeros alone adds
                    // nothing, so 100000000 reads 壹亿元整.
                    if (anyDigit || g.end != QStringLiteral("万")) out += g.end;
                    break;
                }
                // One 零 stands for a run of zeros before a digit: 1005 gives 壹仟零伍元整, and 10005
                // gives 壹万零伍元整 because the yuan group starts with zeros.
                if (anyDigit || &g != &groups[0]) out += QStringLiteral("零");
                i = j;
            }
        }
    }
    const QChar jiao = s[len - 2], fen = s[len - 1];
    if (jiao == u'0' && fen == u'0') return sign + out + QStringLiteral("整");
    return sign + out + jiaoFen(jiao, fen);
}

QString FormatCellText(const QString& content, const QString& format, const QString& valueText)
{
    bool isNumber = false;
    double number = content.trimmed().toDouble(&isNumber);
    if (isNumber && !content.trimmed().isEmpty()) {
        QString f = format.trimmed();
        if (f.startsWith(u'-')) {
            number = -number;
            f = f.mid(1).trimmed();
        }
        if (f == QStringLiteral("大写金额")) return CapitalAmountWords(number);
        if (f == QStringLiteral("文本")) return content;
        // A bare "%" appends the sign to the number as it is; a longer format ending in "%" gets
        // the number times 100 below.
        if (format == QStringLiteral("%")) return TField::FormatValue(Variant(number), ftFloat, QStringLiteral("#,##0.00")) + u'%';
        if (!f.isEmpty() && f.endsWith(u'%')) return TField::FormatValue(Variant(number * 100), ftFloat, f);
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3.
        if (f.isEmpty()) return QString::number(number, 'g', 15);
        return TField::FormatValue(Variant(number), ftFloat, f);
    }
    DateTime when;
    if (DateTime::tryParse(content.trimmed(), when)) return TField::FormatValue(Variant(when), ftDateTime, format);
    if (!valueText.isEmpty() && DateTime::tryParse(valueText.trimmed(), when)) return TField::FormatValue(Variant(when), ftDateTime, format);
    return content;
}

// The last two characters are cut off whatever they are, and the first candidate the dataset has
// wins.
QString NameFieldOf(const TDataSet& dataSet, const QString& reference)
{
    if (reference.size() >= 2) {
        const QString stem = reference.left(reference.size() - 2);
        const QString names[] = {stem + QStringLiteral("Name"), stem + QStringLiteral("Nm"), reference + QStringLiteral("Name")};
        for (const QString& name : names)
            if (dataSet.FindField(name)) return name;
    }
    return reference;
}

bool IsNumericField(const TField& field)
{
    const TFieldType t = field.DataType();
    if (t == ftBoolean || isDateTimeType(t)) return false;
    const StorageKind k = storageKind(t);
    return k == StorageKind::Int || k == StorageKind::Scaled || k == StorageKind::Real;
}

} // namespace orvia::print
