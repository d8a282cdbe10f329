#include "protocol/TParameters.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"

#include <QFile>
#include <algorithm>
#include <QtEndian>

namespace orvia {

namespace {

bool sameNameAscii(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x -= 32;
        if (y >= u'a' && y <= u'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// The key a name is indexed under: sameNameAscii's names share it.
QString foldedName(const QString& name)
{
    QString key = name;
    for (QChar& c : key)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return key;
}

TFieldType typeOfValue(const Variant& v)
{
    switch (v.type()) {
    case VarType::SmallInt: return ftSmallint;
    case VarType::Integer: return ftInteger;
    case VarType::Int64: return ftLargeint;
    case VarType::Double: return ftFloat;
    case VarType::Currency: return ftBCD;
    case VarType::DateTime: return ftDateTime;
    case VarType::String: return ftString;
    case VarType::Boolean: return ftBoolean;
    default: return ftUnknown;
    }
}

bool sizedType(TFieldType t)
{
    switch (t) {
    case ftUnknown: case ftString: case ftBytes: case ftVarBytes: case ftBlob: case ftMemo: case ftFixedChar:
    case ftWideString:
        return true;
    default:
        return false;
    }
}

int32_t valueSize(const Variant& v)
{
    if (v.isNull()) return -1;
    if (v.type() == VarType::Bytes) return int32_t(v.toBytes().size());
    if (v.type() == VarType::String) {
        const qsizetype n = v.toString().size();
        return n == 0 ? -1 : int32_t(n);
    }
    return 16;
}

bool isQuote(QChar c) { return c == u'\'' || c == u'"' || c == u'`'; }
bool endsName(QChar c)
{
    return c == u' ' || c == u',' || c == u';' || c == u')' || c == u'\r' || c == u'\n';
}

} // namespace

TFieldType foldParameterType(TFieldType type)
{
    switch (type) {
    case ftCurrency: return ftFloat;
    case ftDate: case ftTime: return ftDateTime;
    case ftAutoInc: return ftInteger;
    case ftGraphic: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: return ftBlob;
    case ftCursor: case ftADT: case ftArray: case ftReference: case ftDataSet: case ftOraBlob: case ftOraClob:
    case ftTimeStamp: case ftFMTBcd:
        return ftUnknown;
    default: return type;
    }
}

void TParameter::SetValue(const Variant& value)
{
    if (value.isEmpty()) {
        Value = Variant::null();
    } else {
        if (DataType == ftUnknown) DataType = typeOfValue(value);
        if (DataType == ftBlob && value.type() == VarType::String)
            Value = Variant(value.toString().toUtf8());
        else
            Value = value;
    }
    if (sizedType(DataType)) {
        const int32_t n = valueSize(Value);
        if (Size == 0 || Size < n) Size = n;
    }
}

void TParameter::Assign(const TParameter& source)
{
    Name = source.Name;
    if (source.DataType != ftUnknown) DataType = source.DataType;
    Direction = source.Direction;
    Size = source.Size;
    Precision = source.Precision;
    NumericScale = source.NumericScale;
    Attributes = source.Attributes;
    Value = source.Value;
}

void TParameter::AssignField(const TField& field)
{
    SetDataType(field.DataType());
    Size = field.Size();
    SetValue(field.Value());
}

void TParameter::AssignTo(TField& field) const { field.SetValue(Value); }

void TParameter::LoadFromStream(QIODevice& stream, TFieldType dataType)
{
    const QByteArray bytes = stream.readAll();
    SetDataType(dataType);
    switch (dataType) {
    case ftString:
    case ftMemo:
    case ftFixedChar:
        SetValue(Variant(fromGbk(bytes, GbkInvalid::Replace)));
        break;
    case ftWideString:
    {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(bytes.constData(), text.size(), text.data());
        SetValue(Variant(text));
        break;
    }
    default:
        SetValue(Variant(bytes));
        break;
    }
}

void TParameter::LoadFromFile(const QString& fileName, TFieldType dataType)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, file.errorString()));
    LoadFromStream(file, dataType);
}

TParameter& TParameters::AddParameter()
{
    m_items.push_back(std::make_shared<TParameter>());
    return *m_items.back();
}

qsizetype TParameters::findIndex(const QString& name) const
{
    if (m_indexed > m_items.size()) {
        m_index.clear();
        m_indexed = 0;
    }
    for (; m_indexed < m_items.size(); ++m_indexed) {
        const QString key = foldedName(m_items[m_indexed]->Name);
        if (!m_index.contains(key)) m_index.insert(key, qsizetype(m_indexed));
    }
    const auto hit = m_index.constFind(foldedName(name));
    if (hit != m_index.cend() && sameNameAscii(m_items[size_t(*hit)]->Name, name)) return *hit;
    // A name given after the parameter was indexed: the list decides, and
    // the index is built again from the names as they are now.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (sameNameAscii(m_items[i]->Name, name)) {
            m_index.clear();
            m_indexed = 0;
            return qsizetype(i);
        }
    return -1;
}

TParameter& TParameters::CreateParameter(const QString& name, TFieldType dataType, TParameterDirection direction,
                                         int32_t size, const Variant& value)
{
    TParameter& p = AddParameter();
    p.Name = name;
    p.SetDataType(dataType);
    p.Direction = direction;
    p.Size = size;
    if (value.isUnassigned())
        p.Value = value;
    else
        p.SetValue(value);
    return p;
}

const TParameter& TParameters::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_items[size_t(index)];
}

TParameter& TParameters::Items(int index)
{
    refreshWhenEmpty();
    return const_cast<TParameter&>(static_cast<const TParameters*>(this)->Items(index));
}

const TParameter* TParameters::FindParam(const QString& name) const
{
    const qsizetype i = findIndex(name);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

TParameter* TParameters::FindParam(const QString& name)
{
    return const_cast<TParameter*>(static_cast<const TParameters*>(this)->FindParam(name));
}

TParameter& TParameters::ParamByName(const QString& name)
{
    refreshWhenEmpty();
    if (TParameter* p = FindParam(name)) return *p;
    const QString text = QStringLiteral("Parameter '%1' not found").arg(name);
    throw EDatabaseError(m_ownerName.isEmpty() ? text : m_ownerName + QStringLiteral(": ") + text);
}

Variant TParameters::ParamValue(const QString& name) { return ParamByName(name).Value; }

std::vector<Variant> TParameters::ParamValues(const QString& names)
{
    std::vector<Variant> out;
    for (const QString& n : names.split(u';')) out.push_back(ParamByName(n.trimmed()).Value);
    return out;
}

void TParameters::AssignValues(const TParameters& source)
{
    for (const auto& s : source.m_items)
        if (TParameter* p = FindParam(s->Name)) p->Assign(*s);
}

void TParameters::Assign(const TParameters& source)
{
    if (&source == this) return;
    std::vector<std::shared_ptr<TParameter>> copies;
    copies.reserve(source.m_items.size());
    QHash<const TParameter*, size_t> firstPlace; // a parameter standing at several places is copied once
    for (size_t i = 0; i < source.m_items.size(); ++i) {
        const auto place = firstPlace.constFind(source.m_items[i].get());
        if (place != firstPlace.cend()) {
            copies.push_back(copies[*place]);
            continue;
        }
        firstPlace.insert(source.m_items[i].get(), i);
        auto copy = std::make_shared<TParameter>();
        copy->Assign(*source.m_items[i]);
        copies.push_back(std::move(copy));
    }
    m_items = std::move(copies);
    m_index.clear();
    m_indexed = 0;
}

bool TParameters::Refresh() { return m_refresh ? m_refresh(*this) : true; }

void TParameters::refreshWhenEmpty()
{
    if (m_items.empty() && m_refresh) m_refresh(*this);
}

QStringList parameterNamesOf(const QString& sql, QString* parsed)
{
    QStringList names;
    QString out;
    out.reserve(sql.size());
    QChar quote;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
            continue;
        }
        if (isQuote(c)) {
            quote = c;
            out += c;
            continue;
        }
        if (c != u':') {
            out += c;
            continue;
        }
        if (i + 1 < n && sql[i + 1] == u':') { // "::" is one ":"
            out += u':';
            ++i;
            continue;
        }
        // A name, possibly written in quotes right after the colon.
        qsizetype j = i + 1;
        QString name;
        if (j < n && isQuote(sql[j])) {
            const QChar q = sql[j];
            qsizetype k = j + 1;
            while (k < n && sql[k] != q) ++k;
            name = sql.mid(j + 1, k - j - 1);
            j = k < n ? k + 1 : k;
        } else {
            while (j < n && !endsName(sql[j])) ++j;
            name = sql.mid(i + 1, j - i - 1);
        }
        if (name.isEmpty()) { // a lone colon stays as it is
            out += c;
            continue;
        }
        names << name;
        out += u'?';
        i = j - 1;
    }
    if (parsed) *parsed = out;
    return names;
}

QString TParameters::ParseSQL(const QString& sql, bool create)
{
    QString parsed;
    const QStringList names = parameterNamesOf(sql, &parsed);
    if (create) {
        Clear();
        QHash<QString, size_t> firstPlace; // the places of one name share its first parameter
        for (const QString& name : names) {
            const QString key = foldedName(name);
            const auto place = firstPlace.constFind(key);
            if (place != firstPlace.cend()) {
                m_items.push_back(m_items[*place]);
                continue;
            }
            firstPlace.insert(key, m_items.size());
            CreateParameter(name, ftUnknown, pdInput, 0, Variant());
        }
    }
    return parsed;
}

} // namespace orvia
