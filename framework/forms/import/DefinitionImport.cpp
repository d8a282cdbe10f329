/*
 * Turns a spreadsheet into new rows of several related database tables, guided by definitions kept
 * in TAS144, TAS145 and TAS146. Load reads those definitions and checks their names,
 * SetColumnCaptions may then retitle columns, and BuildTemplate derives the titles, required
 * titles and common titles, some of which Save reads again. Save first plans the tables in memory
 * in their listed order, feeding the new rows of one table into the lookups of the tables after
 * it. It then asks about left-out records if there are any, and writes the plans in one
 * transaction. Bad input is reported by throwing EImportError, while a refused question makes Save
 * return false.
 */
#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/import/ImportValues.h"

#include "database/schema/Schema.h"
#include "database/schema/SchemaCatalogue.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDateTime>
#include <QSet>
#include <map>
#include <memory>
#include <optional>

namespace orvia {

namespace {

const schema::SchemaCatalogue& catalogue() { return importCatalogue(); }

QString saveError(const QString& text) { return QStringLiteral("不能保存数据：\r\n") + text; }
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The columns the new rows of a table may fill, each once whatever its case,
// in the order first named; a row holds its values by these places.
class RowLayout {
public:
    // Returns the place of a field and appends the field if it is new. The key is the upper-cased
    // name, so "Name" and then "NAME" both give 0, and names() keeps the spelling that came first.
    // Places are never renumbered, so values already stored in rows stay under the right column
    // when the layout grows.
    int slot(const QString& field)
    {
        const QString key = field.toUpper();
        if (const auto it = m_slots.constFind(key); it != m_slots.constEnd()) return *it;
        m_names << field;
        m_slots.insert(key, int(m_names.size() - 1));
        return int(m_names.size() - 1);
    }
    // Unlike slot, this never adds a column: an unknown field gives -1, which NewRow::get answers
    // with an unassigned value.
    int find(const QString& field) const { return m_slots.value(field.toUpper(), -1); }
    const QStringList& names() const { return m_names; }

private:
    QHash<QString, int> m_slots;
    QStringList m_names;
};

// A row of the table being imported: its values by place (unassigned where
// the row sets nothing, so the column keeps its default), and its place in
// the tree.
struct NewRow {
    std::vector<Variant> values;
    QString number, name, code, parentName;
    bool dropped = false;
    // A negative slot is ignored, so callers can pass the slot of a column the table does not
    // define without testing it. An unassigned value is stored as null, because unassigned is the
    // mark for "leave this column out of the INSERT" and a value that was set must not vanish that
    // way. Places skipped by the resize stay unassigned.
    void set(int slot, const Variant& v)
    {
        if (slot < 0) return;
        if (size_t(slot) >= values.size()) values.resize(size_t(slot) + 1);
        values[size_t(slot)] = v.isUnassigned() ? Variant::null() : v;
    }
    Variant get(int slot) const { return slot >= 0 && size_t(slot) < values.size() ? values[size_t(slot)] : Variant(); }
};

// Where a value comes from in each row: the cells of its titles one after
// the other (a chosen common value in place of a title's cell; of a "/"
// path, its last name). A title the sheet lacks gives no value at all.
struct CellSource {
    // One title of a "+" list. lastOfPath matters for cells alone; a fixed common value is used
    // whole, even if it contains "/".
    struct Part {
        int column = -1; // -1: the fixed text
        QString fixed;
        bool lastOfPath = false;
    };
    std::vector<Part> parts;
    // One absent title makes the whole value empty, so "A+B" without a column B yields nothing
    // rather than half a value.
    bool missing = false;

    // Builds the text for one sheet row. Cells are trimmed, and a row shorter than the column
    // index counts as having an empty cell. With lastOfPath, "Metal/Steel" gives "Steel", and a
    // cell ending in "/" gives an empty text.
    QString value(const QStringList& row) const
    {
        if (missing) return {};
        QString out;
        for (const Part& p : parts) {
            if (p.column < 0) {
                out += p.fixed;
                continue;
            }
            QString cell = row.value(p.column).trimmed();
            if (p.lastOfPath && cell.contains(u'/')) cell = cell.section(u'/', -1);
            if (parts.size() == 1) return cell;
            out += cell;
        }
        return out;
    }
};

// Where the value of the titles comes from in each row of the sheet.
CellSource cellSource(const TImportSheet& sheet, const QString& titles, const QStringList& pathColumns,
                      const QStringList& commonColumns, const QHash<QString, QString>& commonValues)
{
    CellSource source;
    for (const QString& part : titles.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        CellSource::Part p;
        if (commonColumns.contains(part) && !commonValues.value(part).isEmpty()) {
            p.fixed = commonValues.value(part);
        } else {
            p.column = sheet.Column(part);
            if (p.column < 0) source.missing = true;
            p.lastOfPath = pathColumns.contains(part);
        }
        source.parts.push_back(std::move(p));
    }
    return source;
}

// The inserts of a table's new rows: one command for each set of columns
// the rows fill, its text parsed once and its values set for each row.
class RowInserts {
public:
    // The connection is kept by reference and has to outlive this object. The column list must be
    // the finished layout, since the places in a row index into it.
    RowInserts(TADOConnection& connection, const QString& table, const QStringList& columns)
        : m_connection(connection), m_table(table), m_columns(columns)
    {
    }
    // The mask has one character per place, '1' where the row has a value. With columns A, B, C
    // and values for A and C it is "101", and the command becomes INSERT INTO T (A,C) VALUES
    // (:p0,:p1). Columns left out are not sent as null, so the database default applies to them.
    void add(const NewRow& row)
    {
        QByteArray mask(row.values.size(), '0');
        for (size_t i = 0; i < row.values.size(); ++i)
            if (!row.values[i].isUnassigned()) mask[qsizetype(i)] = '1';
        // A row without a single value has no column list to build an INSERT from and is passed
        // over.
        if (!mask.contains('1')) return;
        std::unique_ptr<TADOCommand>& command = m_commands[mask];
        if (!command) {
            QStringList names, marks;
            for (qsizetype i = 0; i < mask.size(); ++i)
                if (mask[i] == '1') {
                    // The mark is numbered before the name is appended, so the first parameter is
                    // :p0 and the numbers follow the column order.
                    marks << QStringLiteral(":p%1").arg(names.size());
                    names << m_columns[i];
                }
            command = std::make_unique<TADOCommand>();
            command->SetConnection(&m_connection);
            command->SetCommandText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u',')));
        }
        // Each row's values as a fresh parameter takes them: type and size from the value.
        TParameters& params = command->Parameters();
        // k counts only the assigned values, in the same order in which the marks were written, so
        // the k-th value meets its own column. Both loops must skip exactly the same places.
        int k = 0;
        for (size_t i = 0; i < row.values.size(); ++i) {
            if (row.values[i].isUnassigned()) continue;
            TParameter& p = params.Items(k++);
            p.DataType = ftUnknown;
            p.Size = 0;
            p.SetValue(row.values[i]);
        }
        command->Execute();
    }

private:
    TADOConnection& m_connection;
    const QString m_table;
    const QStringList m_columns;
    std::map<QByteArray, std::unique_ptr<TADOCommand>> m_commands;
};

// A table row as a tree node: its number, its paths by number and by name, and its parent's
// number. An empty noPath means that the path has not been worked out yet; pathsOf in Save fills
// it in.
struct TreeRow {
    QString number, noPath, path, parent;
};

} // namespace

// With commas an entry must be the digit alone: "12,3" holds check 3 but neither 1 nor 2, while
// "12" holds both 1 and 2. The digits used here are 1 for required, 2 for unique and 3 for a leaf
// of the related tree.
bool TImportColumnDef::Checks(char digit) const
{
    // "1,2" lists digits between commas; a list without commas ("12") is read digit by digit.
    if (CheckUpType.contains(u','))
        return CheckUpType.split(u',').contains(QString(QLatin1Char(digit)));
    return CheckUpType.contains(QLatin1Char(digit));
}

// Sets defaults for the two questions the import puts to its surroundings: whether a function is
// in use, and whether to go on despite left-out records. The first callable captures this, so it
// must not be called after the object is gone.
TDefinitionImport::TDefinitionImport(TADOConnection& connection) : m_connection(connection)
{
    FunctionInUse = [this](const QString& no) { return IsFunctionInUse(no, &m_connection); };
    Ask = [](const QString& text) {
        return messageBox(nullptr, text, captionHint(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
}

// Table and column names from the definitions are spliced into SQL as text, where parameters
// cannot be used, so they have to be known to the catalogue first. An empty column means that only
// the table is checked; optional settings rely on this.
void TDefinitionImport::checkName(const QString& table, const QString& column) const
{
    if (!catalogue().hasTable(table))
        throw EImportError(QStringLiteral("导入定义中的表 %1 不存在。").arg(table));
    if (!column.isEmpty() && !catalogue().columnKind(table, column))
        throw EImportError(QStringLiteral("导入定义中的列 %1.%2 不存在。").arg(table, column));
}

// Reads the tables first because the settings are then attached to the entries already in Tables.
// Both lists are rebuilt on each call, so captions set by SetColumnCaptions before a Load are
// lost. A name the catalogue lacks throws and leaves the lists partly filled.
void TDefinitionImport::Load(int objectNo)
{
    Tables.clear();
    Columns.clear();
    const bills::SqlArgs object{{QStringLiteral("No"), Variant(objectNo)}};
    auto tables = bills::openRows(m_connection,
                                  QStringLiteral("SELECT DataTableName FROM TAS144 WHERE ObjectNo = :No AND DataTableName IS NOT NULL "
                                                 "ORDER BY InSn"),
                                  object);
    for (tables->First(); !tables->Eof(); tables->Next()) {
        TImportTableDef t;
        t.Table = tables->Fields(0).AsString().trimmed();
        if (t.Table.isEmpty()) continue;
        checkName(t.Table, {});
        Tables.push_back(t);
    }
    auto settings = bills::openRows(m_connection,
                                    QStringLiteral("SELECT * FROM TAS145 WHERE DataTableName IN "
                                                   "(SELECT DataTableName FROM TAS144 WHERE ObjectNo = :No)"),
                                    object);
    // The match ignores case and does not stop at the first hit, so a table listed twice gets its
    // settings in both entries. A table without a settings row keeps the defaults of
    // TImportTableDef.
    for (settings->First(); !settings->Eof(); settings->Next()) {
        auto text = [&](const char* f) { return settings->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        for (TImportTableDef& t : Tables) {
            if (t.Table.compare(text("DataTableName"), Qt::CaseInsensitive) != 0) continue;
            t.TableType = settings->FieldByName(QStringLiteral("TableType")).Value().toIntOr(1);
            t.NoField = text("NoField");
            t.NameField = text("NameField");
            t.CodeField = text("CodeField");
            t.ParentNoField = text("ParentNoField");
            t.NoPath = text("NoPath");
            t.Path = text("Path");
            t.StartField = text("StartField");
            for (const QString& c : {t.NoField, t.NameField, t.CodeField, t.ParentNoField, t.NoPath, t.Path, t.StartField})
                checkName(t.Table, c);
        }
    }
    // ListSN and ID fix the order of Columns, and with it the order of the template titles and the
    // order in which a row's values are checked.
    auto columns = bills::openRows(m_connection,
                                   QStringLiteral("SELECT * FROM TAS146 WHERE ParalTableName IN "
                                                  "(SELECT DataTableName FROM TAS144 WHERE ObjectNo = :No) ORDER BY ListSN, ID"),
                                   object);
    for (columns->First(); !columns->Eof(); columns->Next()) {
        auto text = [&](const char* f) { return columns->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        TImportColumnDef c;
        c.Table = text("ParalTableName");
        c.Field = text("ParalField");
        // The titles in the installation's own terms.
        c.ExcelColName = ReplaceIndividuationNames(text("EXCELColName"));
        c.FieldExp = ReplaceIndividuationNames(text("FieldExp"));
        c.CheckUpType = text("CheckUpType");
        c.ContlFunction = text("ContlFunction");
        c.RelTable = text("RelevancyNoTable");
        c.RelField = text("RelevancyField");
        c.RelGetField = text("RelevancyGetDataField");
        c.Common = columns->FieldByName(QStringLiteral("CommonFieldMark")).Value().toIntOr(0) != 0;
        checkName(c.Table, c.Field);
        // Save puts these two columns into the SELECT that reads the lookup, so they are checked
        // against the related table, not against the table being filled.
        if (!c.RelTable.isEmpty()) {
            checkName(c.RelTable, c.RelField);
            checkName(c.RelTable, c.RelGetField);
        }
        Columns.push_back(c);
    }
    // A main table name that is already set is kept, also across a second Load; the first listed
    // table is only the fallback.
    if (MainTableName.isEmpty() && !Tables.empty())
        MainTableName = Tables.front().Table;
}

// Takes entries of the form "Field=Caption;Field2=Caption2". Only the first "=" separates, so a
// caption may contain another one. An entry with a blank caption is passed over and the first
// usable entry wins. Entries name no table, so a field found in several tables is retitled in all
// of them.
void TDefinitionImport::SetColumnCaptions(const QString& text)
{
    for (TImportColumnDef& c : Columns)
        for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            const QString caption = entry.mid(eq + 1).trimmed();
            if (entry.left(eq).trimmed().compare(c.Field, Qt::CaseInsensitive) == 0 && !caption.isEmpty()) {
                c.ExcelColName = caption;
                break;
            }
        }
}

// The pointer leads into Tables and is good only until that list changes. Null means the table is
// not part of the object, which callers use to tell an inner lookup from an outside one.
const TImportTableDef* TDefinitionImport::tableDef(const QString& table) const
{
    for (const TImportTableDef& t : Tables)
        if (t.Table.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// A column without a controlling function is active. Otherwise the answer is asked for once per
// function and cached; Load does not clear the cache, so a later change of the function setting
// goes unseen by this object.
bool TDefinitionImport::columnActive(const TImportColumnDef& c) const
{
    if (c.ContlFunction.isEmpty()) return true;
    auto it = m_functions.find(c.ContlFunction);
    if (it == m_functions.end()) it = m_functions.insert(c.ContlFunction, FunctionInUse(c.ContlFunction));
    return *it;
}

// Walks a table's columns in order and descends where a column looks up another table of the
// object. If A looks up B, B's titles appear at that point and the lookup column adds no title
// itself. The visited list keeps a table from being listed twice and ends the recursion when
// tables refer to each other.
void TDefinitionImport::addTemplateColumns(const QString& table, QStringList& visited)
{
    if (visited.contains(table, Qt::CaseInsensitive)) return;
    visited << table;
    for (const TImportColumnDef& c : Columns) {
        if (c.Table.compare(table, Qt::CaseInsensitive) != 0 || !columnActive(c)) continue;
        // A lookup into another table of the object takes that table's columns in here.
        if (!c.RelTable.isEmpty() && c.RelTable.compare(table, Qt::CaseInsensitive) != 0 && tableDef(c.RelTable)) {
            addTemplateColumns(c.RelTable, visited);
            continue;
        }
        for (const QString& part : c.Parts()) {
            // The note and the required mark come from the first column that brings a title. The
            // common mark is tested outside this block, so a later column with the same title can
            // still set it.
            if (!TemplateFields.contains(part)) {
                TemplateFields << part;
                if (!c.FieldExp.isEmpty()) Notes << QStringLiteral(" ") + part + QStringLiteral("：") + c.FieldExp << QString();
                if (c.Checks('1')) RequiredColumns << part;
            }
            if (c.Common && !CommonColumns.contains(part)) CommonColumns << part;
        }
    }
}

// Goes from the last table to the first, so the titles of later tables come first unless a lookup
// has already drawn a table in. Save reads TemplateFields and CommonColumns, so this has to run
// before it and again after captions change.
void TDefinitionImport::BuildTemplate()
{
    TemplateFields.clear();
    RequiredColumns.clear();
    CommonColumns.clear();
    Notes = QStringList{QString()};
    QStringList visited;
    for (auto t = Tables.rbegin(); t != Tables.rend(); ++t) addTemplateColumns(t->Table, visited);
}

// Rows whose cells are all empty, "0" or "0.00" after trimming are removed, and so is a row
// without cells. The comparison is by text: a row holding "0.0" stays.
void TDefinitionImport::DeleteBlankRows(TImportSheet& sheet)
{
    std::erase_if(sheet.Rows, [](const QStringList& row) {
        for (const QString& cell : row) {
            const QString t = cell.trimmed();
            if (!t.isEmpty() && t != QLatin1String("0") && t != QLatin1String("0.00")) return false;
        }
        return true;
    });
}

// Collects the titles a standard sheet must have. Under mainRules, columns without any check are
// skipped before their lookup is followed, so an unchecked lookup does not pull its table in, and
// the code column counts as required once it has some check. Related tables are entered without
// mainRules and give only their check 1 columns.
void TDefinitionImport::addRequiredColumns(const QString& table, bool mainRules, QStringList& visited, QStringList& out) const
{
    const TImportTableDef* def = tableDef(table);
    const QString codeField = def ? def->CodeField : QString();
    for (const TImportColumnDef& c : Columns) {
        if (c.Table.compare(table, Qt::CaseInsensitive) != 0 || !columnActive(c)) continue;
        if (mainRules && c.CheckUpType.trimmed().isEmpty()) continue;
        if (!c.RelTable.isEmpty() && c.RelTable.compare(table, Qt::CaseInsensitive) != 0 && tableDef(c.RelTable)) {
            // The table is marked before the descent, otherwise two tables looking each other up
            // would recurse without end.
            if (!visited.contains(c.RelTable, Qt::CaseInsensitive)) {
                visited << c.RelTable;
                addRequiredColumns(c.RelTable, false, visited, out);
            }
            continue;
        }
        if (c.Checks('1') || (mainRules && !codeField.isEmpty() && c.Field.compare(codeField, Qt::CaseInsensitive) == 0))
            for (const QString& part : c.Parts())
                if (!out.contains(part)) out << part;
    }
}

// Starts at the main table so that its titles and those reached through its lookups lead the list,
// then adds the tables that were not reached.
QStringList TDefinitionImport::StandardColumns() const
{
    QStringList out;
    QStringList visited{MainTableName};
    addRequiredColumns(MainTableName, true, visited, out);
    for (const TImportTableDef& t : Tables)
        if (!visited.contains(t.Table, Qt::CaseInsensitive)) {
            visited << t.Table;
            addRequiredColumns(t.Table, false, visited, out);
        }
    return out;
}

// Plans all tables before the first INSERT, so an error in the last row of the last table is
// thrown while no row has been written. Returns true after the commit and false only when the
// question about left-out records is refused.
bool TDefinitionImport::Save(const TImportSheet& input)
{
    Added.clear();
    // Worked on as a copy, because blank rows are removed and the caller's sheet must stay as it
    // was.
    TImportSheet sheet = input;
    DeleteBlankRows(sheet);
    if (sheet.Rows.empty()) throw EImportError(QStringLiteral("没有数据，保存失败"));
    // Tells whether a title can be fed at all: by a sheet column, or by being a common title
    // whether or not a value was chosen for it.
    auto inSheet = [&](const QString& part) { return sheet.Column(part) >= 0 || CommonColumns.contains(part); };

    // Required columns of the main table.
    for (const TImportColumnDef& c : Columns)
        if (c.Table.compare(MainTableName, Qt::CaseInsensitive) == 0 && c.Checks('1') && columnActive(c))
            for (const QString& part : c.Parts())
                if (!CommonColumns.contains(part) && sheet.Column(part) < 0)
                    throw EImportError(QStringLiteral("无法导入数据：\r\n") + quoted(part) + QStringLiteral(" 列不存在!"));

    // The lookups: one read per related table and column pair, and what the
    // rows of this import add to them.
    // Kept in a map: the rows hold on to the lookups they use.
    std::map<QString, QHash<QString, Variant>> lookups;
    auto lookupKey = [](const QString& t, const QString& f, const QString& g) { return (t + u'.' + f + u'.' + g).toUpper(); };
    // Reads the related table on first use and returns the same map afterwards. If a key occurs
    // more than once, the first row read wins. ColumnPlan keeps the address of the map, which
    // std::map leaves in place when further lookups are added.
    auto lookup = [&](const TImportColumnDef& c) -> QHash<QString, Variant>& {
        const QString key = lookupKey(c.RelTable, c.RelField, c.RelGetField);
        if (auto it = lookups.find(key); it != lookups.end()) return it->second;
        QHash<QString, Variant>& map = lookups[key];
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT %1, %2 FROM %3").arg(c.RelField, c.RelGetField, c.RelTable));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString k = rows->Fields(0).AsString().trimmed();
            if (!map.contains(k)) map.insert(k, rows->Fields(1).Value());
        }
        return map;
    };

    // Check 3: the chosen node of a related tree is a leaf and none of its
    // ancestors is used by a row of the table being written. Each related
    // tree and each used column is read once per run.
    struct RelatedTree {
        QHash<QString, QString> parentOf; // key -> parent key
        QSet<QString> parents;            // keys that have children
    };
    QHash<QString, std::optional<RelatedTree>> trees;
    QHash<QString, QSet<QString>> used; // "table.column" (upper) -> values held
    // An empty result means that the related table has no parent column, so check 3 does not
    // apply; that answer is cached too. The reference points into a QHash, so it must not be held
    // across a call for another tree.
    auto relatedTree = [&](const TImportColumnDef& c) -> const std::optional<RelatedTree>& {
        const QString key = (c.RelTable + u'.' + c.RelGetField).toUpper();
        auto it = trees.find(key);
        if (it != trees.end()) return *it;
        std::optional<RelatedTree>& tree = trees[key];
        // The parent column is read from TAS145 rather than from Tables, because the related table
        // need not belong to the object being imported.
        auto def = bills::openRows(m_connection, QStringLiteral("SELECT ParentNoField FROM TAS145 WHERE DataTableName = :T"),
                                   {{QStringLiteral("T"), Variant(c.RelTable)}});
        const QString parentField = def->IsEmpty() ? QString() : def->Fields(0).AsString().trimmed();
        if (parentField.isEmpty()) return tree;
        checkName(c.RelTable, parentField);
        tree.emplace();
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT %1, %2 FROM %3").arg(c.RelGetField, parentField, c.RelTable));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString k = rows->Fields(0).AsString().trimmed(), up = rows->Fields(1).AsString().trimmed();
            // Roots get no entry in parentOf, so asking for their parent gives an empty text,
            // which ends the walk in checkLeaf.
            if (!up.isEmpty()) {
                tree->parentOf.insert(k, up);
                tree->parents.insert(up);
            }
        }
        return tree;
    };
    auto usedIn = [&](const QString& table, const QString& column) -> QSet<QString>& {
        const QString key = (table + u'.' + column).toUpper();
        auto it = used.find(key);
        if (it != used.end()) return *it;
        QSet<QString>& values = used[key];
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!rows->Fields(0).IsNull()) values.insert(rows->Fields(0).AsString().trimmed());
        return values;
    };
    // The value is the one already fetched through the lookup, that is, a key of the related tree.
    // With 1 above 2 above 3, the value 2 is refused because it has a child; 3 passes that test
    // but is refused if the table already holds 2 or 1.
    auto checkLeaf = [&](const QString& table, const TImportColumnDef& c, const QString& value) {
        if (c.RelTable.isEmpty()) return;
        const std::optional<RelatedTree>& tree = relatedTree(c);
        if (!tree) return;
        if (tree->parents.contains(value)) throw EImportError(saveError(quoted(c.ExcelColName) + QStringLiteral("存在子节点!")));
        // The values in use are read from the column named like the key of the related tree if the
        // written table has one, otherwise from the import column itself.
        const QString column = catalogue().columnKind(table, c.RelGetField) ? c.RelGetField : c.Field;
        QSet<QString>& held = usedIn(table, column);
        QSet<QString> seen;
        // The seen set ends the walk if the stored parents form a loop.
        for (QString up = tree->parentOf.value(value); !up.isEmpty() && !seen.contains(up); up = tree->parentOf.value(up)) {
            seen.insert(up);
            if (held.contains(up)) throw EImportError(saveError(QStringLiteral("上级") + quoted(c.ExcelColName) + QStringLiteral("已经被使用!")));
        }
        // Adding the value lets the following rows of this import be tested against it. Only
        // ancestors are looked for, so several rows may use the same leaf.
        held.insert(value);
    };

    // What is to be written to one table. The def pointer leads into Tables, which must not change
    // during Save.
    struct TablePlan {
        const TImportTableDef* def = nullptr;
        RowLayout layout;
        std::vector<NewRow> rows;
    };
    // A column of a table with what its check of every row needs, found once.
    struct ColumnPlan {
        const TImportColumnDef* def = nullptr;
        int slot = -1;
        schema::ValueKind kind{};
        CellSource source;
        bool required = false, unique = false, leaf = false, treeKey = false;
        // Points into lookups, which is shared by all tables of the run, so keys added by an
        // earlier table are visible here.
        QHash<QString, Variant>* related = nullptr;
        // Points into the uniqueValues of the table in hand, so a ColumnPlan must not outlive that
        // pass of the loop.
        QSet<QString>* seen = nullptr;
    };
    std::vector<TablePlan> plans;
    QStringList report;

    // The order of Tables matters: a table must come before the tables that look up its new rows,
    // since its rows enter the lookups only at the end of its own pass.
    for (const TImportTableDef& t : Tables) {
        std::vector<const TImportColumnDef*> cols;
        QString nameSpec, codeSpec, parentSpec;
        for (const TImportColumnDef& c : Columns) {
            if (c.Table.compare(t.Table, Qt::CaseInsensitive) != 0 || !columnActive(c)) continue;
            cols.push_back(&c);
            if (!t.NameField.isEmpty() && c.Field.compare(t.NameField, Qt::CaseInsensitive) == 0) nameSpec = c.ExcelColName;
            if (!t.CodeField.isEmpty() && c.Field.compare(t.CodeField, Qt::CaseInsensitive) == 0) codeSpec = c.ExcelColName;
            if (!t.ParentNoField.isEmpty() && c.Field.compare(t.ParentNoField, Qt::CaseInsensitive) == 0) parentSpec = c.ExcelColName;
        }
        // A table whose name column is missing any of its titles is skipped as a whole. A table
        // without a name title is not tested and goes on.
        if (!nameSpec.isEmpty()) {
            bool present = true;
            for (const QString& part : nameSpec.split(u'+', Qt::SkipEmptyParts)) present = present && inSheet(part);
            if (!present) continue; // the sheet does not feed this table
        }
        QStringList pathColumns;
        // In a table of type 2 the code and name cells hold "/" paths, so their sources give the
        // last name only.
        if (t.TableType == 2) pathColumns << codeSpec.split(u'+', Qt::SkipEmptyParts) << nameSpec.split(u'+', Qt::SkipEmptyParts);
        const bool main = t.Table.compare(MainTableName, Qt::CaseInsensitive) == 0;
        const QString keyField = t.NoField.isEmpty() ? QStringLiteral("ID") : t.NoField;

        // The table as it is: names, codes and the values of unique columns.
        QHash<QString, QString> existingNames; // name -> number
        QSet<QString> existingCodes;
        std::map<QString, QSet<QString>> uniqueValues; // field (upper) -> values, held on to by the columns
        QHash<QString, TreeRow> tree;               // number -> paths
        {
            // The table is read in full once, so the tests for duplicates and parents below need
            // no query per row. FindField results are tested for null, so a column the table lacks
            // just leaves its set empty.
            auto rows = bills::openRows(m_connection, QStringLiteral("SELECT * FROM %1").arg(t.Table));
            TField* key = rows->FindField(keyField);
            TField* name = t.NameField.isEmpty() ? nullptr : rows->FindField(t.NameField);
            TField* code = t.CodeField.isEmpty() ? nullptr : rows->FindField(t.CodeField);
            TField* noPath = t.NoPath.isEmpty() ? nullptr : rows->FindField(t.NoPath);
            TField* path = t.Path.isEmpty() ? nullptr : rows->FindField(t.Path);
            TField* parent = t.ParentNoField.isEmpty() ? nullptr : rows->FindField(t.ParentNoField);
            std::vector<std::pair<QString, TField*>> unique;
            for (const TImportColumnDef* c : cols)
                if (c->Checks('2'))
                    if (TField* f = rows->FindField(c->Field)) unique.push_back({c->Field.toUpper(), f});
            for (rows->First(); !rows->Eof(); rows->Next()) {
                const QString number = key ? key->AsString().trimmed() : QString();
                // If the table already holds a name twice, the first row read supplies the number
                // that new children will get as their parent.
                if (name && !existingNames.contains(name->AsString().trimmed())) existingNames.insert(name->AsString().trimmed(), number);
                if (code && !code->IsNull()) existingCodes.insert(code->AsString().trimmed());
                for (const auto& [f, field] : unique) uniqueValues[f].insert(field->AsString().trimmed());
                if (!t.Flat())
                    tree.insert(number, {number, noPath ? noPath->AsString() : QString(), path ? path->AsString() : QString(),
                                         parent ? parent->AsString() : QString()});
            }
        }

        TablePlan plan{&t, {}, {}};
        // The columns' places, kinds and checks, and where their cells are.
        std::vector<ColumnPlan> columnPlans;
        for (const TImportColumnDef* c : cols) {
            ColumnPlan cp;
            cp.def = c;
            cp.slot = plan.layout.slot(c->Field);
            // Dereferenced without a test, which relies on Load having refused fields that the
            // catalogue does not know.
            cp.kind = *catalogue().columnKind(t.Table, c->Field);
            cp.source = cellSource(sheet, c->ExcelColName, pathColumns, CommonColumns, CommonValues);
            // The whole title text must itself be a template title for the test on each row to
            // apply.
            cp.required = c->Checks('1') && TemplateFields.contains(c->ExcelColName);
            cp.unique = c->Checks('2');
            cp.leaf = c->Checks('3');
            // Tree tables set their name, code and parent columns from the resolved tree places
            // further down, so setValues leaves these columns out for them.
            cp.treeKey = c->Field.compare(t.NameField, Qt::CaseInsensitive) == 0 || c->Field.compare(t.CodeField, Qt::CaseInsensitive) == 0
                         || c->Field.compare(t.ParentNoField, Qt::CaseInsensitive) == 0;
            if (!c->RelTable.isEmpty()) cp.related = &lookup(*c);
            // The set starts with the values already in the table and grows with each row, so one
            // test covers both the database and the file.
            if (cp.unique) cp.seen = &uniqueValues[c->Field.toUpper()];
            columnPlans.push_back(std::move(cp));
        }
        const TImportColumnDef* nameCol = nullptr;
        for (const TImportColumnDef* c : cols)
            if (c->Field.compare(t.NameField, Qt::CaseInsensitive) == 0) nameCol = c;
        const CellSource nameSource = cellSource(sheet, nameSpec, pathColumns, CommonColumns, CommonValues);
        const CellSource codeSource = cellSource(sheet, codeSpec, pathColumns, CommonColumns, CommonValues);
        // No path columns are passed here, so a parent cell is taken whole, even if it contains
        // "/".
        const CellSource parentSource = cellSource(sheet, parentSpec, {}, CommonColumns, CommonValues);
        // Registers the key columns in the layout even when no sheet column feeds them, since Save
        // fills them itself. A setting left empty gives -1, which NewRow::set ignores.
        auto slotOf = [&](const QString& field) { return field.isEmpty() ? -1 : plan.layout.slot(field); };
        const int noSlot = slotOf(t.NoField), parentSlot = slotOf(t.ParentNoField), nameSlot = slotOf(t.NameField),
                  codeSlot = slotOf(t.CodeField), startSlot = slotOf(t.StartField), noPathSlot = slotOf(t.NoPath), pathSlot = slotOf(t.Path);

        QSet<QString> seenNames;
        for (const QStringList& row : sheet.Rows) {
            NewRow nr;
            nr.values.reserve(size_t(plan.layout.names().size()) + 4);
            // The steps depend on their order: the cell is first replaced by its looked-up value,
            // and the tests for empty, type, leaf and uniqueness all work on that value. If
            // "Steel" maps to 12, the uniqueness test sees "12".
            auto setValues = [&](bool skipKeys) {
                for (ColumnPlan& cp : columnPlans) {
                    if (skipKeys && cp.treeKey) continue;
                    QString v = cp.source.value(row);
                    // A key the related table lacks gives an empty text. A required column then
                    // fails as empty, while an optional one is left unset and keeps the column's
                    // default.
                    if (cp.related && !v.isEmpty()) v = cp.related->value(v).toString();
                    if (cp.required && v.isEmpty())
                        throw EImportError(saveError(cp.def->ExcelColName + QStringLiteral("为空!")));
                    if (v.isEmpty()) continue;
                    Variant typed;
                    if (!importValue(v, cp.kind, typed))
                        throw EImportError(saveError(quoted(cp.def->ExcelColName) + QStringLiteral("数据格式不正确!")));
                    if (cp.leaf) checkLeaf(t.Table, *cp.def, v);
                    if (cp.unique) {
                        if (cp.seen->contains(v))
                            throw EImportError(saveError(cp.def->ExcelColName + u'\'' + v + QStringLiteral("'重复!")));
                        cp.seen->insert(v);
                    }
                    nr.set(cp.slot, typed);
                }
            };
            if (t.Flat()) {
                if (!nameSpec.isEmpty()) {
                    const QString name = nameSource.value(row);
                    // A missing name stops the import for the main table. For another table it
                    // only means that this sheet row has nothing for it.
                    if (name.isEmpty()) {
                        if (main) throw EImportError(nameSpec + QStringLiteral("为空!"));
                        continue;
                    }
                    // For tables other than the main one, a repeated name is normal: three sheet
                    // rows naming one group create it once. This has to come before setValues,
                    // whose own check 2 would throw on the second row. Without check 2 on the name
                    // column, repeats are kept as separate rows.
                    if (nameCol && nameCol->Checks('2') && (existingNames.contains(name) || seenNames.contains(name))) {
                        if (main) throw EImportError(nameSpec + u'\'' + name + QStringLiteral("'重复!"));
                        continue;
                    }
                    seenNames.insert(name);
                    nr.name = name;
                }
                setValues(false);
            } else {
                // The name is joined from the full cells here, not through nameSource, because the
                // part before the last "/" is still needed to find the parent.
                QString rawName;
                for (const QString& part : nameSpec.split(u'+', Qt::SkipEmptyParts))
                    rawName += CommonValues.value(part).isEmpty() ? row.value(sheet.Column(part)).trimmed() : CommonValues.value(part);
                const QStringList names = rawName.split(u'/', Qt::SkipEmptyParts);
                if (names.isEmpty()) continue;
                nr.name = names.last().trimmed();
                // A name the table already has is skipped silently and never enters seenNames. A
                // name repeated within the file keeps its first row; later ones are stored as
                // dropped rows just so that the report can list them.
                if (existingNames.contains(nr.name) || seenNames.contains(nr.name)) {
                    if (seenNames.contains(nr.name)) {
                        nr.dropped = true; // listed below as a duplicate
                        plan.rows.push_back(nr);
                    }
                    continue;
                }
                seenNames.insert(nr.name);
                nr.code = codeSpec.isEmpty() ? QString() : codeSource.value(row);
                // A parent column of its own takes precedence. Otherwise a type 2 path supplies
                // it: "A/B/C" gives the name "C" and the parent "B". Only that one level is used,
                // so "B" needs a row of its own or must already exist.
                if (!parentSpec.isEmpty()) nr.parentName = parentSource.value(row);
                else if (t.TableType == 2 && names.size() > 1) nr.parentName = names[names.size() - 2].trimmed();
                setValues(true);
            }
            plan.rows.push_back(std::move(nr));
        }

        if (!t.Flat()) {
            // Duplicates and orphans, over the whole file: a kept row has a
            // code (when the table has codes), a name and a code no other row
            // has, and a parent that is in the table or kept in this file.
            QStringList dupNames, dupCodes, orphans;
            // Codes are counted over the whole file before any row is judged, so if two rows share
            // the code "X1" both are dropped. Names differ: there the first row stays.
            QHash<QString, int> codeCount;
            for (const NewRow& r : plan.rows)
                if (!r.dropped && !r.code.isEmpty()) ++codeCount[r.code];
            for (NewRow& r : plan.rows) {
                if (r.dropped) {
                    if (!dupNames.contains(r.name)) dupNames << r.name;
                    continue;
                }
                // A row without a code in a table that has codes is dropped without being listed
                // as a duplicate.
                if (!t.CodeField.isEmpty() && r.code.isEmpty()) r.dropped = true;
                else if (!r.code.isEmpty() && (existingCodes.contains(r.code) || codeCount.value(r.code) > 1)) {
                    r.dropped = true;
                    if (!dupCodes.contains(r.code)) dupCodes << r.code;
                }
            }
            // Repeats until nothing changes, because dropping a row can orphan its children. If A
            // is dropped and the file has B under A and C under B, the first pass drops B and the
            // second drops C. A pass that changes something drops at least one row, so the loop
            // ends.
            for (bool changed = true; changed;) {
                changed = false;
                QSet<QString> kept;
                for (const NewRow& r : plan.rows)
                    if (!r.dropped) kept.insert(r.name);
                for (NewRow& r : plan.rows)
                    if (!r.dropped && !r.parentName.isEmpty() && !existingNames.contains(r.parentName) && !kept.contains(r.parentName)) {
                        r.dropped = true;
                        changed = true;
                        orphans << r.name + QStringLiteral("（上级：") + r.parentName + QStringLiteral("）");
                    }
            }
            // The dropped rows go only after the report has gathered their names, and before
            // numbers are drawn, so numbers are drawn for kept rows alone.
            std::erase_if(plan.rows, [](const NewRow& r) { return r.dropped; });
            if (!dupNames.isEmpty()) report << QStringLiteral("以下基础名称存在重复记录:") + dupNames.join(u',');
            if (!dupCodes.isEmpty()) report << QStringLiteral("以下助记码存在重复记录:") + dupCodes.join(u',');
            if (!orphans.isEmpty()) report << QStringLiteral("以下记录的上级不存在:") + orphans.join(u',');
        }

        // Numbers for the new rows, then their keys and tree places.
        if (!t.NoField.isEmpty() && !plan.rows.empty()) {
            // One number per kept row is drawn in a single call, and the i-th number belongs to
            // the i-th row. This happens before the transaction starts, so the numbers have
            // already been drawn if the question is refused or a write fails.
            TBillNumber numbers(&m_connection, t.Table, 2);
            const std::vector<Variant> drawn = numbers.DrawSequence(int(plan.rows.size()));
            for (size_t i = 0; i < plan.rows.size(); ++i) {
                plan.rows[i].number = drawn[i].toString();
                plan.rows[i].set(noSlot, drawn[i]);
            }
        }
        if (!t.Flat()) {
            // Joins old and new names so that a parent can be found in either. They cannot clash,
            // since rows with an existing name were skipped above.
            QHash<QString, QString> numberOfName = existingNames;
            for (const NewRow& r : plan.rows) numberOfName.insert(r.name, r.number);
            // All new rows enter the tree before any path is computed, because a child may stand
            // above its parent in the sheet. A row without a parent gets null as its parent
            // number.
            for (NewRow& r : plan.rows) {
                const QString parent = r.parentName.isEmpty() ? QString() : numberOfName.value(r.parentName);
                tree.insert(r.number, {r.number, {}, {}, parent});
                r.set(parentSlot, parent.isEmpty() ? Variant::null() : Variant(parent));
                r.set(nameSlot, r.name);
                r.set(codeSlot, r.code);
                r.set(startSlot, true);
            }
            // Paths parents first: a root is "/number/" and "/name/".
            QHash<QString, QString> nameOfNumber;
            for (auto it = existingNames.begin(); it != existingNames.end(); ++it) nameOfNumber.insert(it.value(), it.key());
            for (const NewRow& r : plan.rows) nameOfNumber.insert(r.number, r.name);
            // Builds a path from the parent's path and stores it in tree, so siblings reuse it. If
            // parent 5 has "/1/5/" and "/Metal/Steel/", a new row 9 named Rod gets "/1/5/9/" and
            // "/Metal/Steel/Rod/". It is a std::function because the lambda calls itself.
            std::function<std::pair<QString, QString>(const QString&, int)> pathsOf = [&](const QString& number, int depth) {
                auto it = tree.find(number);
                // An empty or unknown number ends the climb with "/", which makes the row below it
                // a root. The depth limit ends it when parents form a loop.
                if (number.isEmpty() || it == tree.end() || depth > 64) return std::pair{QStringLiteral("/"), QStringLiteral("/")};
                // A stored path is taken as it is. An existing row without one gets a computed
                // path in memory only; its database row is not updated.
                if (!it->noPath.isEmpty()) return std::pair{it->noPath, it->path};
                const auto [pn, pp] = pathsOf(it->parent, depth + 1);
                it = tree.find(number);
                it->noPath = pn + number + u'/';
                it->path = pp + nameOfNumber.value(number) + u'/';
                return std::pair{it->noPath, it->path};
            };
            for (NewRow& r : plan.rows) {
                const auto [noPath, path] = pathsOf(r.number, 0);
                r.set(noPathSlot, noPath);
                r.set(pathSlot, path);
            }
        }
        // Only these three tables get a time stamp, and only if the catalogue has the column. For
        // others stampSlot is -1 and the set call further down does nothing.
        const bool stamped = (t.Table.compare(QLatin1String("TAF071"), Qt::CaseInsensitive) == 0
                              || t.Table.compare(QLatin1String("TAF074"), Qt::CaseInsensitive) == 0
                              || t.Table.compare(QLatin1String("TAF182"), Qt::CaseInsensitive) == 0)
                             && catalogue().columnKind(t.Table, QStringLiteral("Start1Dt"));
        // The rows of one save are stamped with one instant.
        const int stampSlot = stamped ? plan.layout.slot(QStringLiteral("Start1Dt")) : -1;
        const Variant now = stamped ? Variant(BusinessClock::now()) : Variant();
        // Later tables of the object look the new rows up.
        struct Lookup {
            QHash<QString, Variant>* map;
            int keySlot, valueSlot;
        };
        // The places are found once per lookup, with find rather than slot, so that a lookup
        // cannot add a column to the INSERT of this table.
        std::vector<Lookup> laterLookups;
        for (const TImportColumnDef& c : Columns)
            if (!plan.rows.empty() && c.RelTable.compare(t.Table, Qt::CaseInsensitive) == 0)
                laterLookups.push_back({&lookup(c), plan.layout.find(c.RelField), plan.layout.find(c.RelGetField)});
        // Runs after the numbers are set, so a lookup from name to number gets the new one: a new
        // group "Steel" numbered 12 lets a later table turn "Steel" into 12. Rows of this same
        // table were already converted, so they cannot look each other up.
        for (NewRow& r : plan.rows) {
            r.set(stampSlot, now);
            for (const Lookup& l : laterLookups) {
                const Variant k = r.get(l.keySlot);
                if (!k.isEmpty()) l.map->insert(k.toString().trimmed(), r.get(l.valueSlot));
            }
        }
        // Moving the plan ends the use of slotOf and of the references into its layout; the pass
        // must do nothing with them afterwards.
        plans.push_back(std::move(plan));
    }

    // The user is asked only when there are duplicates or orphans to show. Refusing returns before
    // the transaction begins, so nothing is inserted, not even the rows that passed.
    if (!report.isEmpty() && !Ask(report.join(QStringLiteral("\n\r")) + QStringLiteral("\n\r") + QStringLiteral("是否继续导入？")))
        return false;

    // One transaction spans all tables, and the commit comes after the last insert. The plans are
    // written in the order they were made, so rows that others refer to go in first.
    TADOTransaction tx(m_connection);
    for (const TablePlan& p : plans) {
        // The column names are taken now that the layout is complete, including the key columns
        // and the time stamp, so the places in the rows match them.
        RowInserts inserts(m_connection, p.def->Table, p.layout.names());
        for (const NewRow& r : p.rows) inserts.add(r);
        // Added up rather than assigned, so a table that appears in two plans gets the sum of
        // both.
        Added[p.def->Table] += int(p.rows.size());
    }
    tx.commit();
    return true;
}

} // namespace orvia
