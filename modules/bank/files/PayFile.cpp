/*
 * Builds the payment file in memory and only then writes it, so a row that is refused never
 * reaches the disk. For each row, build checks date and amount, derives the area code and from it
 * the payee's place, and appends the fields through appendField, which cuts and encodes them. The
 * total line is put in front at the end, when the sum is known. The functions share no changing
 * state: rows, place names and today's date all come in as arguments.
 */
#include "modules/bank/files/PayFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <QSaveFile>
#include <limits>

namespace orvia::modules::bank {

namespace {

// The largest amount of one line, 21474836.47 yuan; the total is summed in 64 bits and not held to
// it.
constexpr int64_t MaxLineFen = std::numeric_limits<int32_t>::max();
const QByteArray ClosingLine(81, '*');

// The GBK width of the character at `i` and the UTF-16 units it takes; width
// 0 marks a character GBK cannot hold.
std::pair<int, int> gbkCharacterAt(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    // A surrogate pair is reported as one character of two units, so that an error shows it whole
    // and CutToBytes never splits it.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {0, 2};
    if (c.isSurrogate())
        return {0, 1};
    return {gbkUnit(c.unicode()).count, 1};
}

[[noreturn]] void refuseCharacter(const PayFileRow& row, const char* field, const QString& character)
{
    QString shown = character;
    // A raw line break would be invisible in the message, so it is named in words.
    if (character == QLatin1String("\r") || character == QLatin1String("\n"))
        shown = QStringLiteral("换行");
    throw Exception(QStringLiteral("付款单“%1”的%2含有“%3”，不能写入支付文件！")
                        .arg(row.billNo, QString::fromUtf8(field), shown));
}

// Appends the GBK bytes of the longest leading part of `value` within
// `limit` bytes (no limit when negative), refusing what would break the
// line's fields or cannot be written in GBK.
void appendField(QByteArray& out, const QString& value, int limit, const PayFileRow& row, const char* field)
{
    // Counts GBK bytes, not characters: with a limit of 60, thirty two-byte characters fit and the
    // thirty-first ends the field. At 59 bytes a two-byte character also ends it, leaving one byte
    // unused. Text past the cut is neither written nor checked.
    int used = 0;
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = value[i].unicode();
        if (unit < 0x80) {
            if (unit == u'|' || unit == u'\r' || unit == u'\n')
                refuseCharacter(row, field, QString(QChar(unit)));
            if (limit >= 0 && used + 1 > limit)
                break;
            out.append(char(unit));
            ++used;
            continue;
        }
        const auto [width, units] = gbkCharacterAt(value, i);
        if (width == 0)
            refuseCharacter(row, field, value.mid(i, units));
        if (limit >= 0 && used + width > limit)
            break;
        const GbkUnit bytes = gbkUnit(unit);
        out.append(bytes.first);
        if (bytes.count == 2)
            out.append(bytes.second);
        used += width;
    }
    // The separator is written even after an empty value, which keeps the later fields in their
    // positions.
    out.append('|');
}

// "yyyymmdd" without going through a date format.
QByteArray dayText(const QDate& day)
{
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305; the padding matters only for years below
    // 1000.
    return QByteArray::number(day.year() * 10000 + day.month() * 100 + day.day()).rightJustified(8, '0');
}

QString purposeOf(PayFileLayout layout, const QString& gathPayTypeNo)
{
    switch (layout) {
    case PayFileLayout::Expense: return QStringLiteral("报销");
    case PayFileLayout::Wage: return QStringLiteral("工资");
    case PayFileLayout::Supplier: break;
    }
    // Only supplier files get here. A bill without a type, such as a transfer, takes the last
    // purpose.
    if (gathPayTypeNo == QLatin1String("1"))
        return QStringLiteral("货款");
    if (gathPayTypeNo == QLatin1String("2"))
        return QStringLiteral("采购款");
    return QStringLiteral("其他");
}

QString areaCodeOf(const PayFileRow& row)
{
    // A missing bank kind also compares unequal, so such a payee gets "0000" too.
    if (row.payeeBankKind != AreaCodedBankKind)
        return QStringLiteral("0000");
    return GetAreaNo(row.payeeAccounts);
}

PayeePlace placeOf(const PayFileRow& row, const QString& areaNo, const PayFilePlaces& places)
{
    // "0000" stands for no area code, so the place comes from the payee's own account record. A
    // code that is not found gives an empty province and city, which are written as empty fields.
    if (areaNo == QLatin1String("0000"))
        return places.byAccountNo.value(row.payeeAccountNo);
    return places.byAreaNo.value(areaNo);
}

int64_t checkedFen(const PayFileRow& row)
{
    if (!row.amount)
        throw Exception(QStringLiteral("付款单“%1”没有金额，不能生成支付文件！").arg(row.billNo));
    const int64_t fen = FenOf(*row.amount);
    // The bounds are those of a signed 32-bit number, both ends included.
    if (fen > MaxLineFen || fen < -MaxLineFen - 1)
        throw Exception(QStringLiteral("付款单“%1”的金额超出支付文件能写的范围！").arg(row.billNo));
    return fen;
}

QByteArray build(const std::vector<PayFileRow>& rows, PayFileLayout layout, const PayFilePlaces& places, const QDate& today)
{
    QByteArray lines;
    // A guess to save reallocations; longer lines still fit, as the array grows.
    lines.reserve(qsizetype(rows.size()) * 256);
    int64_t totalFen = 0;
    int sequence = 1;
    for (const PayFileRow& row : rows) {
        if (!row.recDt.isValid())
            throw Exception(QStringLiteral("付款单“%1”没有日期，不能生成支付文件！").arg(row.billNo));
        const int64_t fen = checkedFen(row);
        totalFen += fen;
        const QString areaNo = areaCodeOf(row);
        const PayeePlace place = placeOf(row, areaNo, places);

        lines += "RMB|";
        lines += dayText(row.recDt);
        lines += "|2|";
        // Numbers the lines from 1 in the order of the rows, so the order the caller loads them in
        // shows in the file.
        lines += QByteArray::number(sequence++);
        // Expense and wage lines carry two more empty fields here than supplier lines.
        lines += layout == PayFileLayout::Supplier ? "|" : "|||";
        appendField(lines, row.openAccountBank, 60, row, "付款银行");
        appendField(lines, row.accounts, 30, row, "付款账号");
        appendField(lines, row.comNm, 60, row, "付款单位");
        appendField(lines, row.payeeBank, 60, row, "收款银行");
        appendField(lines, place.province, 20, row, "收款省份");
        appendField(lines, place.city, 20, row, "收款城市");
        appendField(lines, areaNo, -1, row, "地区代码");
        appendField(lines, row.payeeAccounts, 30, row, "收款账号");
        appendField(lines, row.payeeName, 60, row, "收款人");
        lines += QByteArray::number(fen);
        lines += '|';
        appendField(lines, purposeOf(layout, row.gathPayTypeNo), 50, row, "用途");
        appendField(lines, row.memo, 70, row, "备注");
        lines += "\r\n";
    }
    // The first line holds the total in fen and the number of rows, so it can only be made after
    // the loop.
    QByteArray out = "RMB|" + dayText(today) + "|1|" + QByteArray::number(totalFen)
        + "|" + QByteArray::number(qlonglong(rows.size())) + "|\r\n";
    out += lines;
    out += ClosingLine;
    return out;
}

} // namespace

QString CutToBytes(const QString& text, int limit)
{
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        auto [width, units] = gbkCharacterAt(text, i);
        // Unlike appendField, this does not refuse a character GBK cannot hold; it counts two
        // bytes and goes on.
        if (width == 0)
            width = 2;
        if (used + width > limit)
            break;
        used += width;
        i += units;
    }
    return text.left(i);
}

QString GetAreaNo(const QString& accountNumber)
{
    // For example "6222001234567890123" gives "1234", as mid counts from 0. The same digits with
    // one missing would give "6222".
    if (accountNumber.size() == 19
        && (accountNumber.startsWith(QLatin1String("95588")) || accountNumber.startsWith(QLatin1String("6222"))))
        return accountNumber.mid(6, 4);
    return accountNumber.left(4);
}

int64_t FenOf(Currency amount)
{
    // With a Scale of 10000, PerFen is 100: 12350 is 123 fen and a rest of 50, a tie on an odd
    // number, so 124; 12250 stays 122. Division truncates toward zero, so the correction steps
    // away from zero, and -12350 gives -124.
    constexpr int64_t PerFen = Currency::Scale / 100;
    const int64_t scaled = amount.scaled();
    int64_t fen = scaled / PerFen;
    const int64_t rest = scaled % PerFen; // same sign as scaled
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > PerFen || (twice == PerFen && fen % 2 != 0))
        fen += scaled < 0 ? -1 : 1;
    return fen;
}

QByteArray BuildPayFileText(const std::vector<PayFileRow>& rows, PayFileLayout layout, const PayFilePlaces& places,
                            const QDate& today)
{
    return build(rows, layout, places, today);
}

QByteArray BuildWagePayFileText(const std::vector<PayFileRow>& rows, const PayFilePlaces& places, const QDate& today)
{
    return build(rows, PayFileLayout::Wage, places, today);
}

int CheckPayFileBankKinds(const std::vector<PayFileRow>& rows)
{
    // The paying bank is judged by the first row alone, and an account without a bank kind counts
    // as another bank.
    if (rows.empty() || rows.front().payingBankKind != AreaCodedBankKind) return 1;
    for (const PayFileRow& r : rows)
        if (!r.payeeBankKind) return 2;
    return 3;
}

QString PayFileExtension(PayFileLayout layout)
{
    return layout == PayFileLayout::Supplier ? QStringLiteral(".bpt") : QStringLiteral(".bxt");
}

QString SuggestedPayFileName(const QString& accountName, const QString& batch, PayFileLayout layout)
{
    const QString label = layout == PayFileLayout::Supplier ? QStringLiteral("(汇款)") : QStringLiteral("(企业财务室)");
    return accountName + label + batch + PayFileExtension(layout);
}

void WritePayFileAtomically(const QString& path, const QByteArray& content)
{
    // Until commit succeeds the bytes sit in a temporary file, which QSaveFile discards when it is
    // destroyed uncommitted.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("不能写入文件“%1”：%2").arg(path, file.errorString()));
    if (file.write(content) != content.size()) {
        // The reason is taken first because cancelWriting sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EWriteError(QStringLiteral("不能写入文件“%1”：%2").arg(path, reason));
    }
    if (!file.commit())
        throw EWriteError(QStringLiteral("不能写入文件“%1”：%2").arg(path, file.errorString()));
}

void WritePayFile(const QString& path, const std::vector<PayFileRow>& rows, PayFileLayout layout, const PayFilePlaces& places,
                  const QDate& today)
{
    // The argument is built before the call opens anything, so an exception from build comes
    // before any file is touched.
    WritePayFileAtomically(path, build(rows, layout, places, today));
}

} // namespace orvia::modules::bank
