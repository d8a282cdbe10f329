/*
 * Turns the text that describes tables and views into Table, Column and Index objects and finds
 * them by name without regard to case. Both parse functions feed read, which goes line by line: a
 * table or view line opens a block, and the lines after it add owners, indexes, columns or a
 * view's select. Once a part's lines are read, its tables are checked as a whole and get the
 * unique indexes their keys call for. A line that breaks the format throws EFormatError, so parse
 * returns a complete schema or none. accountSet and system each keep their parsed result.
 */
#include "database/schema/Schema.h"
#include "database/schema/SchemaText.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QRegularExpression>
#include <QSet>

namespace orvia::schema {

ValueKind Column::kind() const
{
    switch (type) {
    case ColumnType::Identity: case ColumnType::Int: case ColumnType::BigInt: case ColumnType::SmallInt:
        return ValueKind::Integer;
    case ColumnType::Bit: return ValueKind::Bit;
    case ColumnType::Money: return ValueKind::Money;
    case ColumnType::Decimal: case ColumnType::Float: return ValueKind::Numeric;
    case ColumnType::DateTime: return ValueKind::DateTime;
    case ColumnType::Text: case ColumnType::Memo: return ValueKind::Text;
    case ColumnType::Binary: return ValueKind::Binary;
    }
    return ValueKind::Text;
}

TFieldType Column::fieldType() const
{
    switch (type) {
    case ColumnType::Identity: case ColumnType::Int: return ftInteger;
    case ColumnType::BigInt: return ftLargeint;
    case ColumnType::SmallInt: case ColumnType::Bit: return ftSmallint;
    case ColumnType::Money: return ftCurrency;
    // The scale alone decides: decimal(18,4) is ftBCD, decimal(18,6) is ftFMTBcd.
    case ColumnType::Decimal: return scale <= 4 ? ftBCD : ftFMTBcd;
    case ColumnType::Float: return ftFloat;
    case ColumnType::DateTime: return ftDateTime;
    case ColumnType::Text: return ftString;
    case ColumnType::Memo: return ftMemo;
    case ColumnType::Binary: return ftBlob;
    }
    return ftUnknown;
}

// The pointer leads into the table's own columns, so it must not be kept while columns are still
// being added.
const Column* Table::column(const QString& n) const
{
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Goes by the type and the name's ending: a text column CustName or CustNm counts, an int column
// of the same name does not.
bool Column::isName() const
{
    return (type == ColumnType::Text || type == ColumnType::Memo)
           && (name.endsWith(QLatin1String("Name"), Qt::CaseInsensitive) || name.endsWith(QLatin1String("Nm"), Qt::CaseInsensitive));
}

const Column* Table::identity() const
{
    for (const Column& c : columns)
        if (c.type == ColumnType::Identity) return &c;
    return nullptr;
}

QStringList Table::keyColumns() const
{
    // Keeps the order in which the columns are declared, which becomes the column order and the
    // name of the unique index made in read.
    QStringList out;
    for (const Column& c : columns)
        if (c.key) out << c.name;
    return out;
}

const Table* Schema::table(const QString& name) const
{
    // The map holds lower-case names and positions in m_tables, not pointers, so it stays right
    // when the vector grows and moves its tables.
    auto it = m_byName.constFind(name.toLower());
    return it == m_byName.cend() ? nullptr : &m_tables[*it];
}

namespace {

// Faults name the part (module code) the line is in, when the text came in parts.
[[noreturn]] void fault(const QString& part, int line, const QString& what)
{
    // A line number of 0 is passed for faults that concern a whole table and are found after its
    // lines are read.
    throw EFormatError(QStringLiteral("表结构描述%1第%2行：%3").arg(part).arg(line).arg(what));
}

// A name the DDL and the translated statements both write bare: a plain identifier
// that no backend reserves (a reserved one would have to be quoted everywhere).
bool isName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch() && sql::sqlIdentifier(s, sql::SqlDialect::PostgreSQL) == s
        && sql::sqlIdentifier(s, sql::SqlDialect::SQLite) == s;
}

Column parseColumn(const QString& part, const QString& line, int lineNo)
{
    // The groups are 1 name, 2 type, 3 text size, 4 and 5 decimal size and scale, 6 the flags as
    // one run, 7 the caption. The line Price decimal(18,4) not null default 0 "Unit price" gives
    // size 18, scale 4, notNull, defaultValue 0 and the caption Unit price. A text without a size
    // does not match.
    static const QRegularExpression re(QStringLiteral(
        "^(\\w+)\\s+(identity|int|bigint|smallint|bit|money|float|datetime|memo|binary|text\\((\\d+)\\)|decimal\\((\\d+),(\\d+)\\))"
        "((?:\\s+(?:key|not null|default\\s+(?:'(?:[^']|'')*'|-?[0-9.]+)))*)(?:\\s+\"([^\"]+)\")?\\s*$"));
    const auto m = re.match(line);
    if (!m.hasMatch()) fault(part, lineNo, QStringLiteral("无法识别的列：%1").arg(line));
    Column c;
    c.name = m.captured(1);
    if (!isName(c.name)) fault(part, lineNo, QStringLiteral("列名无效或是保留字：%1").arg(c.name));
    const QString type = m.captured(2);
    if (type == QLatin1String("identity")) c.type = ColumnType::Identity;
    else if (type == QLatin1String("int")) c.type = ColumnType::Int;
    else if (type == QLatin1String("bigint")) c.type = ColumnType::BigInt;
    else if (type == QLatin1String("smallint")) c.type = ColumnType::SmallInt;
    else if (type == QLatin1String("bit")) c.type = ColumnType::Bit;
    else if (type == QLatin1String("money")) c.type = ColumnType::Money;
    else if (type == QLatin1String("float")) c.type = ColumnType::Float;
    else if (type == QLatin1String("datetime")) c.type = ColumnType::DateTime;
    else if (type == QLatin1String("memo")) c.type = ColumnType::Memo;
    else if (type == QLatin1String("binary")) c.type = ColumnType::Binary;
    else if (type.startsWith(QLatin1String("text"))) { c.type = ColumnType::Text; c.size = m.captured(3).toInt(); }
    else { c.type = ColumnType::Decimal; c.size = m.captured(4).toInt(); c.scale = m.captured(5).toInt(); }
    const QString flags = m.captured(6);
    static const QRegularExpression flag(QStringLiteral("key|not null|default\\s+('(?:[^']|'')*'|-?[0-9.]+)"));
    // Takes the flags one by one from the left. A quoted default is consumed whole, so the word
    // key inside it sets no flag. The default keeps its quotes: default 'A' is stored as 'A',
    // ready to be told from a number. If default is given twice, the last one stands.
    for (auto it = flag.globalMatch(flags); it.hasNext();) {
        const auto f = it.next();
        if (f.captured(0) == QLatin1String("key")) c.key = c.notNull = true;
        else if (f.captured(0) == QLatin1String("not null")) c.notNull = true;
        else c.defaultValue = f.captured(1);
    }
    c.caption = m.captured(7).trimmed();
    if (c.type == ColumnType::Identity) c.notNull = true;
    // The default is compared as text, so 1.0 or a quoted '1' is refused too.
    if (c.type == ColumnType::Bit && !c.defaultValue.isEmpty() && c.defaultValue != QLatin1String("0")
        && c.defaultValue != QLatin1String("1"))
        fault(part, lineNo, QStringLiteral("位标志的默认值只能是0或1：%1").arg(c.name));
    return c;
}

} // namespace

Schema Schema::parse(const QString& text)
{
    Schema s;
    s.read(QString(), text);
    return s;
}

Schema Schema::parse(const std::vector<SchemaPart>& parts)
{
    // The parts go into one schema, so a table declared in two of them is caught as a duplicate.
    // Line numbers start again at 1 in each part, which is why a fault carries the part's code.
    Schema s;
    for (const SchemaPart& p : parts) s.read(p.code, QString::fromUtf8(p.text));
    return s;
}

namespace {

int objectNumber(const QString& part, int lineNo, const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Zero, negative and empty numbers are refused, so an owner list ending in a comma fails here.
    if (!ok || n <= 0) fault(part, lineNo, QStringLiteral("对象号无效：%1").arg(text.trimmed()));
    return n;
}

// The lines that say who writes a table: "owner N[, M]", "writer N[/H] why",
// "shared why", "detail of T". A column is never named by these lower-case words.
bool readsOwnerLine(const QString& part, int lineNo, const QString& line, Table& table)
{
    // The first word decides. "writer 120/3 keeps totals" gives objectNo 120, handleNo 3 and the
    // reason "keeps totals"; without "/3", handleNo is left at its default. False means the line
    // is something else and read goes on to try it as an index or a column.
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
    if (word == QLatin1String("owner")) {
        if (table.isView()) fault(part, lineNo, QStringLiteral("视图不能有所属对象"));
        for (const QString& n : rest.split(QLatin1Char(','))) table.owners.push_back(objectNumber(part, lineNo, n));
        return true;
    }
    if (word == QLatin1String("writer")) {
        const QString who = rest.section(QLatin1Char(' '), 0, 0);
        TableWriter w;
        w.objectNo = objectNumber(part, lineNo, who.section(QLatin1Char('/'), 0, 0));
        if (who.contains(QLatin1Char('/'))) w.handleNo = objectNumber(part, lineNo, who.section(QLatin1Char('/'), 1));
        w.why = rest.section(QLatin1Char(' '), 1).trimmed();
        if (w.why.isEmpty()) fault(part, lineNo, QStringLiteral("写入者须说明原因"));
        table.writers.push_back(w);
        return true;
    }
    if (word == QLatin1String("detail") && rest.startsWith(QLatin1String("of "))) {
        table.detailOf = rest.mid(3).trimmed();
        if (!isName(table.detailOf)) fault(part, lineNo, QStringLiteral("主表名无效：%1").arg(table.detailOf));
        return true;
    }
    if (word == QLatin1String("shared")) {
        if (rest.isEmpty()) fault(part, lineNo, QStringLiteral("共用的表须说明原因"));
        table.sharedWhy = rest;
        return true;
    }
    return false;
}

} // namespace

void Schema::read(const QString& part, const QString& text)
{
    Schema& s = *this;
    // Tables of earlier parts lie before this position and are not checked or given key indexes a
    // second time.
    const size_t first = m_tables.size();
    Table* current = nullptr;
    bool inSelect = false; // the lines of a view's select
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Tested on the raw line, so a block must start at the left margin. Such a line is also
        // the only thing that ends a view's select.
        const bool startsBlock = line.startsWith(QLatin1String("table ")) || line.startsWith(QLatin1String("view "));
        if (inSelect && !startsBlock) {
            // Select lines are taken before the # cut below, so a # in them is kept as SQL.
            if (!line.trimmed().isEmpty()) current->viewSql += line.trimmed() + QLatin1Char('\n');
            continue;
        }
        inSelect = false;
        // The cut ignores quotes, so neither a default nor a caption can hold a #.
        if (qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (startsBlock) {
            const bool view = line.startsWith(QLatin1String("view "));
            const QString rest = line.mid(view ? 5 : 6).trimmed();
            const QString name = rest.section(QLatin1Char(' '), 0, 0);
            if (!isName(name)) fault(part, lineNo, QStringLiteral("表名无效或是保留字：%1").arg(name));
            if (s.m_byName.contains(name.toLower())) fault(part, lineNo, QStringLiteral("表重复：%1").arg(name));
            // The size before push_back is the new table's position. The push may move the
            // vector's contents, so current has to be set again after it.
            s.m_byName.insert(name.toLower(), int(s.m_tables.size()));
            s.m_tables.push_back(Table{name, rest.section(QLatin1Char(' '), 1).trimmed(), {}, {}, {}, view});
            current = &s.m_tables.back();
            continue;
        }
        if (!current) fault(part, lineNo, QStringLiteral("列不属于任何表"));
        if (line == QLatin1String("as")) {
            if (!current->isView()) fault(part, lineNo, QStringLiteral("只有视图才有查询"));
            inSelect = true;
            continue;
        }
        if (readsOwnerLine(part, lineNo, line, *current)) continue;
        if (line.startsWith(QLatin1String("index ")) || line.startsWith(QLatin1String("unique ")) || line.startsWith(QLatin1String("hash "))) {
            if (current->isView()) fault(part, lineNo, QStringLiteral("视图不能有索引"));
            Index ix;
            ix.unique = line.startsWith(QLatin1String("unique "));
            ix.hash = line.startsWith(QLatin1String("hash "));
            // On TBD006, "unique CustNo, No where No > 0" gives the columns CustNo and No, the
            // condition "No > 0" and the name IX_TBD006_CustNo_No. The columns must be declared
            // above the index line; their declared spelling is used, whatever case the line has.
            QString listedColumns = line.section(QLatin1Char(' '), 1);
            if (const qsizetype at = listedColumns.indexOf(QLatin1String(" where "), 0, Qt::CaseInsensitive); at >= 0) {
                ix.where = listedColumns.mid(at + 7).trimmed();
                listedColumns = listedColumns.left(at);
                if (ix.where.isEmpty()) fault(part, lineNo, QStringLiteral("索引条件为空"));
            }
            for (const QString& listed : listedColumns.split(QLatin1Char(','))) {
                const Column* c = current->column(listed.trimmed());
                if (!c) fault(part, lineNo, QStringLiteral("索引列不存在：%1").arg(listed.trimmed()));
                ix.columns << c->name;
            }
            if (ix.hash && (ix.columns.size() != 1 || !ix.where.isEmpty()))
                fault(part, lineNo, QStringLiteral("散列索引只能有一列且不能有条件"));
            // The name leaves out the condition as well, so two indexes of the same columns in the
            // same order collide even when their conditions differ.
            ix.name = QStringLiteral("IX_%1_%2").arg(current->name, ix.columns.join(QLatin1Char('_')));
            // The installer makes an index only when its name is missing: a second one of the same
            // columns (a unique one beside a plain one) would never be made.
            for (const Index& other : current->indexes)
                if (other.name.compare(ix.name, Qt::CaseInsensitive) == 0) fault(part, lineNo, QStringLiteral("索引重复：%1").arg(ix.name));
            current->indexes.push_back(ix);
            continue;
        }
        Column c = parseColumn(part, line, lineNo);
        if (current->column(c.name)) fault(part, lineNo, QStringLiteral("列重复：%1").arg(c.name));
        if (c.type == ColumnType::Identity && current->identity()) fault(part, lineNo, QStringLiteral("一个表只能有一个自增列"));
        current->columns.push_back(c);
    }
    // Key columns beside an identity become a unique index: the identity is the row key.
    for (size_t i = first; i < m_tables.size(); ++i) {
        // These checks wait until here because a table's lines may come in mixed order. A view
        // needs its columns declared as well as its select.
        Table& t = m_tables[i];
        if (t.columns.empty()) fault(part, 0, QStringLiteral("表%1没有列").arg(t.name));
        t.viewSql = t.viewSql.trimmed();
        if (t.isView() && t.viewSql.isEmpty()) fault(part, 0, QStringLiteral("视图%1没有查询").arg(t.name));
        if (t.isView() && (t.identity() || !t.keyColumns().isEmpty()))
            fault(part, 0, QStringLiteral("视图%1不能有键或自增列").arg(t.name));
        if (t.isView()) continue;
        // A table T with an identity and the keys A and B gets the unique index UK_T_A_B. Without
        // an identity the key columns are the row key themselves and no index is added.
        const QStringList keys = t.keyColumns();
        if (t.identity() && !keys.isEmpty())
            t.indexes.push_back(Index{keys, true, false, QStringLiteral("UK_%1_%2").arg(t.name, keys.join(QLatin1Char('_')))});
    }
}

const Schema& Schema::accountSet()
{
    // Parsed on the first call and shared from then on. If parsing throws, the static stays unset
    // and the next call parses again.
    static const Schema s = parse(accountSetParts());
    return s;
}

const Schema& Schema::system()
{
    // Kept apart from the account set's schema, so a table name may occur in both without counting
    // as a duplicate.
    static const Schema s = parse(systemParts());
    return s;
}

} // namespace orvia::schema
