/*
 * Replaces codes by names at display time only, leaving the stored field values as they are.
 * ShowNames picks the fields to translate, gets one code-to-name map per field name from the cache
 * and hooks it to the field's text event. The hooks share ownership of their maps, so Forget
 * empties the cache while hooks already laid go on working with the old names until the next
 * ShowNames.
 */
#include "framework/forms/customreports/TCodeNames.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// The select must deliver the code first and the name second, because namesOf reads the columns by
// position.
struct CodeSource {
    const char* field;
    const char* select; // code, name
};

// The codes the account set names, each with the table that keeps its names.
const CodeSource CodeSources[] = {
    {"PrdWithinNo", "SELECT PrdWithinNo, PrdNm FROM TAF068"},
    {"CAUnitNo", "SELECT CAUnitNo, CAUnitNm FROM TAF071"},
    {"ComNo", "SELECT ComNo, ComNm FROM TAF022"},
    {"DeptNo", "SELECT DeptNo, DeptNm FROM TAF066"},
    {"EmpNo", "SELECT EmpNo, EmpNm FROM TAF074"},
    {"DepotNo", "SELECT DepotNo, DepotName FROM TAF062"},
};

const CodeSource* sourceOf(const QString& fieldName)
{
    for (const CodeSource& s : CodeSources)
        if (fieldName.compare(QLatin1String(s.field), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

} // namespace

bool TCodeNames::NamesField(const QString& fieldName, const QString& caption)
{
    const QString shown = caption.trimmed();
    return sourceOf(fieldName) && !shown.endsWith(QStringLiteral("编号")) && !shown.endsWith(QStringLiteral("编码"));
}

// The field must have an entry in CodeSources, since the result of sourceOf is used unchecked;
// ShowNames ensures this by asking NamesField first. The lower-case key lets DeptNo and DEPTNO
// share one map.
TCodeNames::Names TCodeNames::namesOf(TADOConnection& connection, const QString& fieldName)
{
    const QString key = fieldName.toLower();
    if (auto found = m_names.find(key); found != m_names.end()) return found->second;
    auto names = std::make_shared<QHash<QString, QString>>();
    TADOQuery rows;
    rows.SetConnection(&connection);
    rows.SetSQL(QString::fromLatin1(sourceOf(fieldName)->select));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        names->insert(rows.Fields(0).AsString().trimmed(), rows.Fields(1).AsString().trimmed());
    m_names[key] = names;
    return names;
}

void TCodeNames::ShowNames(TADOConnection& connection, TDataSet& dataSet)
{
    // Hooks are kept per dataset address. Clearing them first keeps a repeated call from
    // translating the same field twice.
    auto& hooks = m_hooks[&dataSet];
    hooks.clear();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& field = dataSet.Fields(i);
        if (!NamesField(field.FieldName(), field.DisplayLabel())) continue;
        hooks.push_back(field.OnGetText.connect([names = namesOf(connection, field.FieldName())](TField& f, QString& text, bool displayText) {
            // Text asked for other than for display, such as for editing, keeps the code, and a
            // null field keeps its own text.
            if (!displayText || f.IsNull()) return;
            // A code the table no longer holds shows as it is.
            if (auto name = names->constFind(f.AsString().trimmed()); name != names->constEnd()) text = *name;
        }));
    }
}

} // namespace orvia
