/*
 * Turns what a dataset holds for a field into typed values and text, and turns typed text back
 * into a value. Typed reads first ask the dataset for the column and row behind the field; when it
 * gives none, as during an edit or for a field without a column, they go through the slower
 * Value(). Text is built in one of two ways that must agree: readColumnText writes straight from
 * column storage, and FormatValue works from a Variant and also applies display formats. Writes
 * end in SetValue, which leaves the storing to the dataset. The fields keep no value of their own
 * here.
 */
#include "platform/db/Field.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FloatFormat.h"
#include "platform/db/DataSet.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace orvia {

TField::TField(const QString& name, TFieldType type, int size, TFieldKind kind)
    : m_name(name), m_type(type), m_size(size), m_kind(kind)
{
}

// A width set explicitly wins, zero included; a negative m_displayWidth means none was set, and
// the type then decides. A text field without a positive size gets 20.
int TField::DisplayWidth() const
{
    if (m_displayWidth >= 0)
        return m_displayWidth;
    switch (m_type) {
    case ftString: case ftWideString: case ftFixedChar: return m_size > 0 ? m_size : 20;
    case ftGuid: return 38;
    case ftSmallint: case ftWord: return 6;
    case ftBoolean: return 5;
    case ftLargeint: return 15;
    case ftDate: case ftTime: return 10;
    case ftDateTime: case ftTimeStamp: return 18;
    default: return 10;
    }
}

int TField::Index() const
{
    if (!m_dataSet)
        return -1;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i)
        if (&m_dataSet->Fields(i) == this)
            return i;
    return -1;
}

void TField::SetIndex(int index)
{
    if (!m_dataSet)
        return;
    auto& list = m_dataSet->m_fields;
    int from = Index();
    // An index out of range is pulled to the nearest end instead of raising.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from < 0 || from == index)
        return;
    auto item = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal, so the field ends up exactly there: moving A
    // to 2 in A,B,C,D leaves B,C,D and then gives B,C,A,D.
    list.insert(list.begin() + index, std::move(item));
}

bool TField::IsNull() const
{
    if (!m_dataSet)
        return true;
    uint32_t row;
    // directColumn answers only when the value can come from the recordset. In edit or insert it
    // gives null, so the edit buffer is consulted through Value() and unposted changes are seen.
    if (const Column* c = m_dataSet->directColumn(*this, row))
        return c->isNull(row);
    return Value().isEmpty();
}

Variant TField::Value() const { return m_dataSet ? m_dataSet->fieldValue(*this) : Variant::null(); }

// Reading a field that belongs to no dataset gives null, but writing to one raises, so that a
// value is not lost silently.
void TField::SetValue(const Variant& v)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("字段“%1”不属于任何数据集").arg(m_name));
    m_dataSet->setFieldValue(*this, v);
}

// The order of the tests matters: null first, then the characters in m_room, then text still lying
// in the column, and last the string the general way made. A null field gives a null QString.
QString TField::AsString() const
{
    TFieldText text;
    ReadText(text);
    if (text.m_null)
        return QString();
    if (text.IsAscii())
        return QString::fromLatin1(text.m_room, text.m_length);
    return text.m_stored ? text.m_stored->textAt(text.m_storedRow) : std::move(text.m_owned);
}

// The view owns nothing, so it must not outlive this object or a change to the text behind it.
// Text held in m_room is not covered; test IsAscii() first, as AsString does.
QStringView TFieldText::Text() const { return m_stored ? m_stored->textView(m_storedRow) : QStringView(m_owned); }

// Resets the marks of the last read but leaves m_roomDateLength alone, because readColumnText uses
// it to recognise a repeated date when the caller passes the same object again.
void TField::ReadText(TFieldText& text) const
{
    text.m_length = -1;
    text.m_stored = nullptr;
    text.m_null = false;
    if (m_dataSet) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row); c && readColumnText(*c, row, text))
            return;
    }
    text.m_owned = defaultText(false);
    // A null string alone does not prove a null field, so IsNull() confirms it, and is asked only
    // in that case.
    text.m_null = text.m_owned.isNull() && IsNull();
}

// Gives the column and sets the row for an index of the dataset's order, or raises when the field
// cannot be read that way or the index is out of range. The message counts from 1, so index 0 is
// reported as row 1.
const Column& TField::columnAt(int index, uint32_t& row) const
{
    const Column* c = m_dataSet ? m_dataSet->columnAt(*this, index, row) : nullptr;
    if (!c)
        throw EDatabaseError(QStringLiteral("字段“%1”不能按行号读取第 %2 行").arg(m_name).arg(index + 1));
    return *c;
}

// Writes only into the caller's text object, so threads that read at the same time each need one
// of their own.
void TField::ReadTextAt(int index, TFieldText& text) const
{
    uint32_t row;
    const Column& c = columnAt(index, row);
    text.m_length = -1;
    text.m_stored = nullptr;
    text.m_null = false;
    if (readColumnText(c, row, text))
        return;
    // The general way, from the value the row holds (Value() at the cursor).
    text.m_owned = FormatValue(c.get(row), m_type, QString());
    text.m_null = text.m_owned.isNull() && c.isNull(row);
}

Variant TField::ValueAt(int index) const
{
    uint32_t row;
    // The call to columnAt is sequenced before the argument of get, so row is already set when it
    // is read.
    return columnAt(index, row).get(row);
}

// Returns false, with no text given, for whatever it does not cover, such as booleans, scaled
// numbers and fields of type date or time only; the caller then formats the value itself. A new
// case here must write exactly what FormatValue writes with an empty format.
bool TField::readColumnText(const Column& c, uint32_t row, TFieldText& text) const
{
    // Texts, whole numbers, floats and date-times straight from the column, as the general way writes them.
    const StorageKind kind = c.kind();
    if (kind == StorageKind::Text || (kind == StorageKind::Int && c.type() != ftBoolean) || kind == StorageKind::Real) {
        if (c.isNull(row)) {
            text.m_null = true;
            text.setAscii(0);
            return true;
        }
    }
    if (kind == StorageKind::Text) {
        text.m_stored = &c;
        text.m_storedRow = row;
        return true;
    }
    if (kind == StorageKind::Int && c.type() != ftBoolean) {
        // The number is about to overwrite m_room, so the date text remembered there no longer
        // counts.
        text.m_roomDateLength = -1;
        const int64_t n = c.intAt(row);
        // Narrows to the width of the column type before printing: 70000 in a smallint column
        // shows as 4464, while a largeint keeps all 64 bits.
        const int64_t shown = c.type() == ftSmallint ? int64_t(int16_t(n)) : c.type() == ftLargeint ? n : int64_t(int(n));
        text.setAscii(int(std::to_chars(text.m_room, text.m_room + sizeof text.m_room, shown).ptr - text.m_room));
        return true;
    }
    if (kind == StorageKind::Real && c.type() == ftFloat && m_type == ftFloat) {
        text.m_roomDateLength = -1;
        text.setAscii(formatGeneralFloat(c.realAt(row), text.m_room));
        return true;
    }
    if (kind == StorageKind::Real && c.type() != ftFloat && (m_type == ftDateTime || m_type == ftTimeStamp)) {
        const double serial = c.realAt(row);
        // Neighbouring rows often hold the same date, and m_room still has its text, so only the
        // length is set again. Comparing bits rather than values keeps 0.0 and -0.0 apart and lets
        // a NaN match itself.
        if (text.m_roomDateLength >= 0 && std::bit_cast<uint64_t>(serial) == std::bit_cast<uint64_t>(text.m_roomDate)) {
            text.setAscii(text.m_roomDateLength);
            return true;
        }
        // Forgotten before writing, since a failed writeText may leave m_room half changed. A
        // negative result falls through to the general way.
        text.m_roomDateLength = -1;
        if (const int n = DateTime(serial).writeText(text.m_room); n >= 0) {
            text.m_roomDate = serial;
            text.m_roomDateLength = n;
            text.setAscii(n);
            return true;
        }
    }
    return false;
}

int TField::AsInteger() const
{
    // A largeint skips the short way because the plain cast to int would cut 4294967297 down to 1;
    // the Variant does that conversion instead.
    if (m_dataSet && m_type != ftLargeint) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row); c && c->kind() == StorageKind::Int)
            return c->isNull(row) ? 0 : int(c->intAt(row));
    }
    Variant v = Value();
    return v.isEmpty() ? 0 : v.toInt();
}

int64_t TField::AsLargeInt() const
{
    if (m_dataSet) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row); c && c->kind() == StorageKind::Int)
            return c->isNull(row) ? 0 : c->intAt(row);
    }
    Variant v = Value();
    return v.isEmpty() ? 0 : v.toInt64();
}

double TField::AsFloat() const
{
    if (m_dataSet) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row)) {
            if (c->isNull(row))
                return 0;
            if (c->kind() == StorageKind::Real)
                return c->realAt(row);
            // Scaled columns hold whole numbers of 1/Currency::Scale, so the division restores the
            // fraction.
            if (c->kind() == StorageKind::Scaled)
                return double(c->intAt(row)) / Currency::Scale;
        }
    }
    Variant v = Value();
    return v.isEmpty() ? 0 : v.toDouble();
}

Currency TField::AsCurrency() const
{
    if (m_dataSet) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row); c && c->kind() == StorageKind::Scaled)
            return c->isNull(row) ? Currency() : Currency::fromScaled(c->intAt(row));
    }
    Variant v = Value();
    return v.isEmpty() ? Currency() : v.toCurrency();
}

DateTime TField::AsDateTime() const
{
    if (m_dataSet) {
        uint32_t row;
        if (const Column* c = m_dataSet->directColumn(*this, row); c && c->kind() == StorageKind::Real)
            return c->isNull(row) ? DateTime() : DateTime(c->realAt(row));
    }
    Variant v = Value();
    return v.isEmpty() ? DateTime() : v.toDateTime();
}

bool TField::AsBoolean() const
{
    Variant v = Value();
    return v.isEmpty() ? false : v.toBool();
}

QByteArray TField::AsBytes() const
{
    Variant v = Value();
    return v.isEmpty() ? QByteArray() : v.toBytes();
}

// Gives the value the recordset keeps as the original one of the current row. Null comes back for
// a field without a column, a closed dataset, a row being inserted and when there is no current
// row.
Variant TField::OldValue() const
{
    if (!m_dataSet || m_column < 0 || !m_dataSet->Active() || m_dataSet->State() == dsInsert)
        return Variant::null();
    TBookmark bm = m_dataSet->GetBookmark();
    if (!bm)
        return Variant::null();
    return m_dataSet->GetRecordset()->originalValue(uint32_t(bm.row), m_column);
}

namespace {

QString timeText(const DateTime& d)
{
    return d.time().toString(QStringLiteral("HH:mm:ss"));
}

// The system's own date format ("yyyy-mm-dd hh:nn:ss") to a Qt one.
QString qtDateFormat(const QString& f)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        QChar c = f[i].toLower();
        int j = i;
        while (j < f.size() && f[j].toLower() == c)
            ++j;
        int n = j - i;
        if (c == u'"' || c == u'\'') {
            // Quoted text is copied as a literal in Qt's single quotes. Without a closing quote it
            // runs to the end of the format, and i then passes the end and stops the loop.
            int end = f.indexOf(f[i], i + 1);
            if (end < 0)
                end = f.size();
            out += u'\'' + f.mid(i + 1, end - i - 1) + u'\'';
            i = end + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'm':
            // An m means minutes after an hour and months elsewhere: "hh:mm" gives "HH:mm".
            // Separators leave afterHour as it is, but any letter other than h or m clears it.
            out += afterHour ? (n == 1 ? QStringLiteral("m") : QStringLiteral("mm")) : QString(n, u'M');
            break;
        case 'd': out += QString(std::min(n, 4), u'd'); break;
        case 'h': out += n == 1 ? QStringLiteral("H") : QStringLiteral("HH"); break;
        case 'n': out += n == 1 ? QStringLiteral("m") : QStringLiteral("mm"); break;
        case 's': out += n == 1 ? QStringLiteral("s") : QStringLiteral("ss"); break;
        case 'z': out += QStringLiteral("zzz"); break;
        default: out += f.mid(i, n); break;
        }
        if (c == u'h')
            afterHour = true;
        else if (c.isLetter() && c != u'm')
            afterHour = false;
        i = j;
    }
    return out;
}

// |d| with exactly `decimals` places, halves rounded away from zero on the
// value's shortest decimal form (so 0.125 gives 0.13 and 1.005 gives 1.01).
QString roundedDecimal(double d, int decimals)
{
    // Fifteen significant digits hide the binary error: 1.005 is stored slightly below that, yet
    // prints as "1.005" and so rounds up.
    QString t = QString::number(d, 'g', 15);
    // Very large or small values print with an exponent, which cannot be split at the dot. The
    // fixed form is already rounded to the wanted places, so no digit is left over to round up.
    if (t.contains(u'e') || t.contains(u'E'))
        t = QString::number(d, 'f', decimals);
    qsizetype dot = t.indexOf(u'.');
    QString ip = dot < 0 ? t : t.left(dot);
    QString fp = dot < 0 ? QString() : t.mid(dot + 1);
    bool up = fp.size() > decimals && fp[decimals] >= u'5';
    fp = fp.left(decimals).leftJustified(decimals, u'0');
    QString all = ip + fp;
    // Carries through the nines: 9.995 to two places gives the digits 999, then 000, and the 1 put
    // in front makes 10.00. A minus sign would break this, so the caller passes the absolute
    // value.
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
    }
    // The dot is written even with no decimals ("13."), because formatNumber splits at it.
    return all.left(all.size() - decimals) + u'.' + all.right(decimals);
}

// "#,##0.00", "0.##", "¥#,##0.00": the first section; literal text before and after.
QString formatNumber(const Variant& v, const QString& format)
{
    // "positive;negative": a negative value uses the second section, without a sign of its own.
    bool valueNegative = v.type() == VarType::Currency ? v.toCurrency().scaled() < 0 : v.toDouble() < 0;
    QString negativeSection = format.section(u';', 1, 1);
    bool negative = valueNegative && !negativeSection.isEmpty();
    // With "#,##0.00;(#,##0.00)", -1234.5 gives "(1,234.50)". If the second section is missing or
    // empty, the first one is used and a minus is added below.
    QString f = negative ? negativeSection : format.section(u';', 0, 0);
    int first = -1, last = -1;
    for (int i = 0; i < f.size(); ++i)
        if (f[i] == u'#' || f[i] == u'0' || f[i] == u',' || f[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    // A section without any digit placeholder is shown as plain text, whatever the value.
    if (first < 0)
        return f;
    QString prefix = f.left(first), suffix = f.mid(last + 1), pattern = f.mid(first, last - first + 1);
    int dot = pattern.indexOf(u'.');
    QString intPart = dot < 0 ? pattern : pattern.left(dot);
    QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    // Zeros in the fraction are places that must be shown, and the whole length is the most that
    // may be: "0.0#" shows one or two.
    int minDec = int(fracPart.count(u'0')), maxDec = int(fracPart.size());
    bool thousands = intPart.contains(u',');
    int minInt = int(intPart.count(u'0'));

    QString digits;
    bool isNeg = false;
    if (v.type() == VarType::Currency) {
        Currency c = v.toCurrency().rounded(std::min(maxDec, 4));
        isNeg = c.scaled() < 0;
        int64_t s = c.scaled() < 0 ? -c.scaled() : c.scaled();
        digits = QString::number(s / Currency::Scale);
        // Padding to four digits keeps the leading zeros of the fraction: a remainder of 500 must
        // read "0500", not "500".
        QString frac = QStringLiteral("%1").arg(s % Currency::Scale, 4, 10, QLatin1Char('0'));
        frac = frac.left(maxDec).leftJustified(maxDec, u'0');
        digits += u'.' + frac;
    } else {
        double d = v.toDouble();
        isNeg = d < 0;
        digits = roundedDecimal(std::fabs(d), maxDec);
    }
    int p = int(digits.indexOf(u'.'));
    QString ip = digits.left(p), fp = digits.mid(p + 1);
    // Drops optional zeros only: under "0.##", 1.50 becomes 1.5, and 2.00 loses its whole fraction
    // and with it the dot.
    while (fp.size() > minDec && fp.endsWith(u'0'))
        fp.chop(1);
    // Under "#.##", 0.5 shows as ".5"; a plain zero would leave nothing at all, so the body falls
    // back to "0" below.
    if (ip == QStringLiteral("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (thousands)
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, u',');
    QString body = fp.isEmpty() ? ip : ip + u'.' + fp;
    if (body.isEmpty())
        body = QStringLiteral("0");
    // A value that rounds to zero loses its sign, so -0.001 under "0.00" shows "0.00" and not
    // "-0.00".
    bool allZero = !std::any_of(body.begin(), body.end(), [](QChar ch) { return ch.isDigit() && ch != u'0'; });
    if (isNeg && !allZero && !negative)
        body.prepend(u'-');
    return prefix + body + suffix;
}

} // namespace

// An empty value gives a null QString, which the text readers above rely on to tell null from
// text. The format counts for dates and numbers only; booleans and texts ignore it.
QString TField::FormatValue(const Variant& v, TFieldType type, const QString& format)
{
    if (v.isEmpty())
        return QString();
    if (isDateTimeType(type)) {
        DateTime d = v.toDateTime();
        if (!format.isEmpty())
            return d.toQDateTime().toString(qtDateFormat(format));
        if (type == ftDate)
            return d.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (type == ftTime)
            return timeText(d);
        return d.toString();
    }
    if (!format.isEmpty()) {
        switch (storageKind(type)) {
        case StorageKind::Int:
            if (type != ftBoolean)
                return formatNumber(v, format);
            break;
        case StorageKind::Scaled: case StorageKind::Real: return formatNumber(v, format);
        default: break;
        }
    }
    return v.toString();
}

QString TField::defaultText(bool display) const
{
    Variant v = Value();
    return FormatValue(v, m_type, display ? m_displayFormat : QString());
}

QString TField::Text() const
{
    QString text = defaultText(false);
    // The default text is ready before the handler is called, and the last argument tells it
    // whether the text is for display (DisplayText) or not (here).
    if (!OnGetText.empty())
        OnGetText(const_cast<TField&>(*this), text, false);
    return text;
}

QString TField::DisplayText() const
{
    QString text = defaultText(true);
    if (!OnGetText.empty())
        OnGetText(const_cast<TField&>(*this), text, true);
    return text;
}

// An OnSetText handler replaces the whole conversion, so storing the value is then up to the
// handler.
void TField::SetText(const QString& text)
{
    if (!OnSetText.empty()) {
        OnSetText(*this, text);
        return;
    }
    // Text fields come before the blank test, so spaces are kept and an empty entry is stored as
    // text. For other types a blank entry means null.
    if (storageKind(m_type) == StorageKind::Text) {
        SetValue(Variant(text));
        return;
    }
    if (text.trimmed().isEmpty()) {
        SetValue(Variant::null());
        return;
    }
    if (isDateTimeType(m_type)) {
        DateTime d;
        // Raises before anything is stored, so a wrong date leaves the field's value as it was.
        if (!DateTime::tryParse(text.trimmed(), d))
            throw EConvertError(QStringLiteral("“%1”不是有效的日期").arg(text));
        SetValue(Variant(d));
        return;
    }
    SetValue(Variant(text.trimmed()));
}

} // namespace orvia
