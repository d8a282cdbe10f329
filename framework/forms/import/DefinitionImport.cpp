#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/import/ImportValues.h"

#include "database/schema/Schema.h"
#include "database/schema/SchemaCatalogue.h"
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
#include <optional>

namespace orvia {

namespace {

const schema::SchemaCatalogue& catalogue() { return importCatalogue(); }

QString saveError(const QString& text) { return QStringLiteral("不能保存数据：\r\n") + text; }
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A row of the table being imported: its values by column (upper-case key,
// the column's own spelling kept), and its place in the tree.
struct NewRow {
    std::map<QString, std::pair<QString, Variant>> values;
    QString number, name, code, parentName;
    bool dropped = false;
    void set(const QString& field, const Variant& v) { values[field.toUpper()] = {field, v}; }
    Variant get(const QString& field) const
    {
        const auto it = values.find(field.toUpper());
        return it == values.end() ? Variant() : it->second.second;
    }
};

struct TreeRow {
    QString number, noPath, path, parent;
};

} // namespace

bool TImportColumnDef::Checks(char digit) const
{
    // "1,2" lists digits between commas; a list without commas ("12") is read digit by digit.
    if (CheckUpType.contains(u','))
        return CheckUpType.split(u',').contains(QString(QLatin1Char(digit)));
    return CheckUpType.contains(QLatin1Char(digit));
}

TDefinitionImport::TDefinitionImport(TADOConnection& connection) : m_connection(connection)
{
    FunctionInUse = [this](const QString& no) { return IsFunctionInUse(no, &m_connection); };
    Ask = [](const QString& text) {
        return messageBox(nullptr, text, captionHint(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
}

void TDefinitionImport::checkName(const QString& table, const QString& column) const
{
    if (!catalogue().hasTable(table))
        throw EImportError(QStringLiteral("导入定义中的表 %1 不存在。").arg(table));
    if (!column.isEmpty() && !catalogue().columnKind(table, column))
        throw EImportError(QStringLiteral("导入定义中的列 %1.%2 不存在。").arg(table, column));
}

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
        if (!c.RelTable.isEmpty()) {
            checkName(c.RelTable, c.RelField);
            checkName(c.RelTable, c.RelGetField);
        }
        Columns.push_back(c);
    }
    if (MainTableName.isEmpty() && !Tables.empty())
        MainTableName = Tables.front().Table;
}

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

const TImportTableDef* TDefinitionImport::tableDef(const QString& table) const
{
    for (const TImportTableDef& t : Tables)
        if (t.Table.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool TDefinitionImport::columnActive(const TImportColumnDef& c) const
{
    if (c.ContlFunction.isEmpty()) return true;
    auto it = m_functions.find(c.ContlFunction);
    if (it == m_functions.end()) it = m_functions.insert(c.ContlFunction, FunctionInUse(c.ContlFunction));
    return *it;
}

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
            if (!TemplateFields.contains(part)) {
                TemplateFields << part;
                if (!c.FieldExp.isEmpty()) Notes << QStringLiteral(" ") + part + QStringLiteral("：") + c.FieldExp << QString();
                if (c.Checks('1')) RequiredColumns << part;
            }
            if (c.Common && !CommonColumns.contains(part)) CommonColumns << part;
        }
    }
}

void TDefinitionImport::BuildTemplate()
{
    TemplateFields.clear();
    RequiredColumns.clear();
    CommonColumns.clear();
    Notes = QStringList{QString()};
    QStringList visited;
    for (auto t = Tables.rbegin(); t != Tables.rend(); ++t) addTemplateColumns(t->Table, visited);
}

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

QString TDefinitionImport::excelValue(const TImportSheet& sheet, const QStringList& row, const QString& titles,
                                      const QStringList& pathColumns) const
{
    QString out;
    for (const QString& part : titles.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (CommonColumns.contains(part) && !CommonValues.value(part).isEmpty()) {
            out += CommonValues.value(part);
            continue;
        }
        const int col = sheet.Column(part);
        if (col < 0) return {};
        QString cell = row.value(col).trimmed();
        if (pathColumns.contains(part) && cell.contains(u'/')) cell = cell.section(u'/', -1);
        out += cell;
    }
    return out;
}

void TDefinitionImport::addRequiredColumns(const QString& table, bool mainRules, QStringList& visited, QStringList& out) const
{
    const TImportTableDef* def = tableDef(table);
    const QString codeField = def ? def->CodeField : QString();
    for (const TImportColumnDef& c : Columns) {
        if (c.Table.compare(table, Qt::CaseInsensitive) != 0 || !columnActive(c)) continue;
        if (mainRules && c.CheckUpType.trimmed().isEmpty()) continue;
        if (!c.RelTable.isEmpty() && c.RelTable.compare(table, Qt::CaseInsensitive) != 0 && tableDef(c.RelTable)) {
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

bool TDefinitionImport::Save(const TImportSheet& input)
{
    Added.clear();
    TImportSheet sheet = input;
    DeleteBlankRows(sheet);
    if (sheet.Rows.empty()) throw EImportError(QStringLiteral("没有数据，保存失败"));
    auto inSheet = [&](const QString& part) { return sheet.Column(part) >= 0 || CommonColumns.contains(part); };

    // Required columns of the main table.
    for (const TImportColumnDef& c : Columns)
        if (c.Table.compare(MainTableName, Qt::CaseInsensitive) == 0 && c.Checks('1') && columnActive(c))
            for (const QString& part : c.Parts())
                if (!CommonColumns.contains(part) && sheet.Column(part) < 0)
                    throw EImportError(QStringLiteral("无法导入数据：\r\n") + quoted(part) + QStringLiteral(" 列不存在!"));

    // The lookups: one read per related table and column pair, and what the
    // rows of this import add to them.
    QHash<QString, QHash<QString, Variant>> lookups;
    auto lookupKey = [](const QString& t, const QString& f, const QString& g) { return (t + u'.' + f + u'.' + g).toUpper(); };
    auto lookup = [&](const TImportColumnDef& c) -> QHash<QString, Variant>& {
        const QString key = lookupKey(c.RelTable, c.RelField, c.RelGetField);
        auto it = lookups.find(key);
        if (it != lookups.end()) return *it;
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
    auto relatedTree = [&](const TImportColumnDef& c) -> const std::optional<RelatedTree>& {
        const QString key = (c.RelTable + u'.' + c.RelGetField).toUpper();
        auto it = trees.find(key);
        if (it != trees.end()) return *it;
        std::optional<RelatedTree>& tree = trees[key];
        auto def = bills::openRows(m_connection, QStringLiteral("SELECT ParentNoField FROM TAS145 WHERE DataTableName = :T"),
                                   {{QStringLiteral("T"), Variant(c.RelTable)}});
        const QString parentField = def->IsEmpty() ? QString() : def->Fields(0).AsString().trimmed();
        if (parentField.isEmpty()) return tree;
        checkName(c.RelTable, parentField);
        tree.emplace();
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT %1, %2 FROM %3").arg(c.RelGetField, parentField, c.RelTable));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString k = rows->Fields(0).AsString().trimmed(), up = rows->Fields(1).AsString().trimmed();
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
    auto checkLeaf = [&](const QString& table, const TImportColumnDef& c, const QString& value) {
        if (c.RelTable.isEmpty()) return;
        const std::optional<RelatedTree>& tree = relatedTree(c);
        if (!tree) return;
        if (tree->parents.contains(value)) throw EImportError(saveError(quoted(c.ExcelColName) + QStringLiteral("存在子节点!")));
        const QString column = catalogue().columnKind(table, c.RelGetField) ? c.RelGetField : c.Field;
        QSet<QString>& held = usedIn(table, column);
        QSet<QString> seen;
        for (QString up = tree->parentOf.value(value); !up.isEmpty() && !seen.contains(up); up = tree->parentOf.value(up)) {
            seen.insert(up);
            if (held.contains(up)) throw EImportError(saveError(QStringLiteral("上级") + quoted(c.ExcelColName) + QStringLiteral("已经被使用!")));
        }
        held.insert(value);
    };

    struct TablePlan {
        const TImportTableDef* def = nullptr;
        std::vector<NewRow> rows;
    };
    std::vector<TablePlan> plans;
    QStringList report;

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
        if (!nameSpec.isEmpty()) {
            bool present = true;
            for (const QString& part : nameSpec.split(u'+', Qt::SkipEmptyParts)) present = present && inSheet(part);
            if (!present) continue; // the sheet does not feed this table
        }
        QStringList pathColumns;
        if (t.TableType == 2) pathColumns << codeSpec.split(u'+', Qt::SkipEmptyParts) << nameSpec.split(u'+', Qt::SkipEmptyParts);
        const bool main = t.Table.compare(MainTableName, Qt::CaseInsensitive) == 0;
        const QString keyField = t.NoField.isEmpty() ? QStringLiteral("ID") : t.NoField;

        // The table as it is: names, codes and the values of unique columns.
        QHash<QString, QString> existingNames; // name -> number
        QSet<QString> existingCodes;
        QHash<QString, QSet<QString>> uniqueValues; // field (upper) -> values
        QHash<QString, TreeRow> tree;               // number -> paths
        {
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
                if (name && !existingNames.contains(name->AsString().trimmed())) existingNames.insert(name->AsString().trimmed(), number);
                if (code && !code->IsNull()) existingCodes.insert(code->AsString().trimmed());
                for (const auto& [f, field] : unique) uniqueValues[f].insert(field->AsString().trimmed());
                if (!t.Flat())
                    tree.insert(number, {number, noPath ? noPath->AsString() : QString(), path ? path->AsString() : QString(),
                                         parent ? parent->AsString() : QString()});
            }
        }

        TablePlan plan{&t, {}};
        QSet<QString> seenNames;
        for (const QStringList& row : sheet.Rows) {
            NewRow nr;
            auto columnValue = [&](const TImportColumnDef& c) -> QString {
                const QString v = excelValue(sheet, row, c.ExcelColName, pathColumns);
                if (c.RelTable.isEmpty() || v.isEmpty()) return v;
                return lookup(c).value(v).toString();
            };
            auto setValues = [&](bool skipKeys) {
                for (const TImportColumnDef* c : cols) {
                    if (skipKeys && (c->Field.compare(t.NameField, Qt::CaseInsensitive) == 0
                                     || c->Field.compare(t.CodeField, Qt::CaseInsensitive) == 0
                                     || c->Field.compare(t.ParentNoField, Qt::CaseInsensitive) == 0))
                        continue;
                    const QString v = columnValue(*c);
                    if (c->Checks('1') && TemplateFields.contains(c->ExcelColName) && v.isEmpty())
                        throw EImportError(saveError(c->ExcelColName + QStringLiteral("为空!")));
                    if (v.isEmpty()) continue;
                    Variant typed;
                    if (!importValue(v, *catalogue().columnKind(t.Table, c->Field), typed))
                        throw EImportError(saveError(quoted(c->ExcelColName) + QStringLiteral("数据格式不正确!")));
                    if (c->Checks('3')) checkLeaf(t.Table, *c, v);
                    if (c->Checks('2')) {
                        QSet<QString>& seen = uniqueValues[c->Field.toUpper()];
                        if (seen.contains(v))
                            throw EImportError(saveError(c->ExcelColName + u'\'' + v + QStringLiteral("'重复!")));
                        seen.insert(v);
                    }
                    nr.set(c->Field, typed);
                }
            };
            if (t.Flat()) {
                if (!nameSpec.isEmpty()) {
                    const QString name = excelValue(sheet, row, nameSpec, pathColumns);
                    if (name.isEmpty()) {
                        if (main) throw EImportError(nameSpec + QStringLiteral("为空!"));
                        continue;
                    }
                    const TImportColumnDef* nameCol = nullptr;
                    for (const TImportColumnDef* c : cols)
                        if (c->Field.compare(t.NameField, Qt::CaseInsensitive) == 0) nameCol = c;
                    if (nameCol && nameCol->Checks('2') && (existingNames.contains(name) || seenNames.contains(name))) {
                        if (main) throw EImportError(nameSpec + u'\'' + name + QStringLiteral("'重复!"));
                        continue;
                    }
                    seenNames.insert(name);
                    nr.name = name;
                }
                setValues(false);
            } else {
                QString rawName;
                for (const QString& part : nameSpec.split(u'+', Qt::SkipEmptyParts))
                    rawName += CommonValues.value(part).isEmpty() ? row.value(sheet.Column(part)).trimmed() : CommonValues.value(part);
                const QStringList names = rawName.split(u'/', Qt::SkipEmptyParts);
                if (names.isEmpty()) continue;
                nr.name = names.last().trimmed();
                if (existingNames.contains(nr.name) || seenNames.contains(nr.name)) {
                    if (seenNames.contains(nr.name)) {
                        nr.dropped = true; // listed below as a duplicate
                        plan.rows.push_back(nr);
                    }
                    continue;
                }
                seenNames.insert(nr.name);
                nr.code = codeSpec.isEmpty() ? QString() : excelValue(sheet, row, codeSpec, pathColumns);
                if (!parentSpec.isEmpty()) nr.parentName = excelValue(sheet, row, parentSpec, {});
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
            QHash<QString, int> codeCount;
            for (const NewRow& r : plan.rows)
                if (!r.dropped && !r.code.isEmpty()) ++codeCount[r.code];
            for (NewRow& r : plan.rows) {
                if (r.dropped) {
                    if (!dupNames.contains(r.name)) dupNames << r.name;
                    continue;
                }
                if (!t.CodeField.isEmpty() && r.code.isEmpty()) r.dropped = true;
                else if (!r.code.isEmpty() && (existingCodes.contains(r.code) || codeCount.value(r.code) > 1)) {
                    r.dropped = true;
                    if (!dupCodes.contains(r.code)) dupCodes << r.code;
                }
            }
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
            std::erase_if(plan.rows, [](const NewRow& r) { return r.dropped; });
            if (!dupNames.isEmpty()) report << QStringLiteral("以下基础名称存在重复记录:") + dupNames.join(u',');
            if (!dupCodes.isEmpty()) report << QStringLiteral("以下助记码存在重复记录:") + dupCodes.join(u',');
            if (!orphans.isEmpty()) report << QStringLiteral("以下记录的上级不存在:") + orphans.join(u',');
        }

        // Numbers for the new rows, then their keys and tree places.
        if (!t.NoField.isEmpty() && !plan.rows.empty()) {
            TBillNumber numbers(&m_connection, t.Table, 2);
            const std::vector<Variant> drawn = numbers.DrawSequence(int(plan.rows.size()));
            for (size_t i = 0; i < plan.rows.size(); ++i) {
                plan.rows[i].number = drawn[i].toString();
                plan.rows[i].set(t.NoField, drawn[i]);
            }
        }
        if (!t.Flat()) {
            QHash<QString, QString> numberOfName = existingNames;
            for (const NewRow& r : plan.rows) numberOfName.insert(r.name, r.number);
            for (NewRow& r : plan.rows) {
                const QString parent = r.parentName.isEmpty() ? QString() : numberOfName.value(r.parentName);
                tree.insert(r.number, {r.number, {}, {}, parent});
                if (!t.ParentNoField.isEmpty()) r.set(t.ParentNoField, parent.isEmpty() ? Variant::null() : Variant(parent));
                if (!t.NameField.isEmpty()) r.set(t.NameField, r.name);
                if (!t.CodeField.isEmpty()) r.set(t.CodeField, r.code);
                if (!t.StartField.isEmpty()) r.set(t.StartField, true);
            }
            // Paths parents first: a root is "/number/" and "/name/".
            QHash<QString, QString> nameOfNumber;
            for (auto it = existingNames.begin(); it != existingNames.end(); ++it) nameOfNumber.insert(it.value(), it.key());
            for (const NewRow& r : plan.rows) nameOfNumber.insert(r.number, r.name);
            std::function<std::pair<QString, QString>(const QString&, int)> pathsOf = [&](const QString& number, int depth) {
                auto it = tree.find(number);
                if (number.isEmpty() || it == tree.end() || depth > 64) return std::pair{QStringLiteral("/"), QStringLiteral("/")};
                if (!it->noPath.isEmpty()) return std::pair{it->noPath, it->path};
                const auto [pn, pp] = pathsOf(it->parent, depth + 1);
                it = tree.find(number);
                it->noPath = pn + number + u'/';
                it->path = pp + nameOfNumber.value(number) + u'/';
                return std::pair{it->noPath, it->path};
            };
            for (NewRow& r : plan.rows) {
                const auto [noPath, path] = pathsOf(r.number, 0);
                if (!t.NoPath.isEmpty()) r.set(t.NoPath, noPath);
                if (!t.Path.isEmpty()) r.set(t.Path, path);
            }
        }
        const bool stamped = (t.Table.compare(QLatin1String("TAF071"), Qt::CaseInsensitive) == 0
                              || t.Table.compare(QLatin1String("TAF074"), Qt::CaseInsensitive) == 0
                              || t.Table.compare(QLatin1String("TAF182"), Qt::CaseInsensitive) == 0)
                             && catalogue().columnKind(t.Table, QStringLiteral("Start1Dt"));
        for (NewRow& r : plan.rows) {
            if (stamped) r.set(QStringLiteral("Start1Dt"), BusinessClock::now());
            // Later tables of the object look the new rows up.
            for (const TImportColumnDef& c : Columns)
                if (c.RelTable.compare(t.Table, Qt::CaseInsensitive) == 0) {
                    const Variant k = r.get(c.RelField);
                    if (!k.isEmpty()) lookup(c).insert(k.toString().trimmed(), r.get(c.RelGetField));
                }
        }
        plans.push_back(std::move(plan));
    }

    if (!report.isEmpty() && !Ask(report.join(QStringLiteral("\n\r")) + QStringLiteral("\n\r") + QStringLiteral("是否继续导入？")))
        return false;

    TADOTransaction tx(m_connection);
    for (const TablePlan& p : plans) {
        for (const NewRow& r : p.rows) {
            QStringList names, marks;
            bills::SqlArgs args;
            for (const auto& [upper, value] : r.values) {
                names << value.first;
                marks << QStringLiteral(":p%1").arg(args.size());
                args.push_back({QStringLiteral("p%1").arg(args.size()), value.second});
            }
            if (names.isEmpty()) continue;
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(p.def->Table, names.join(u','), marks.join(u',')), args);
        }
        Added[p.def->Table] += int(p.rows.size());
    }
    tx.commit();
    return true;
}

} // namespace orvia
