#include "framework/forms/import/ImportRows.h"

#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::import {

QStringList splitList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts))
        if (const QString t = item.trimmed(); !t.isEmpty()) out << t;
    return out;
}

TSqlCondition noRows()
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=2"));
    return c;
}

bool isAmountType(TFieldType type) { return type == ftCurrency || type == ftBCD || type == ftFMTBcd; }

void assignLiftingReadOnly(TField& field, const Variant& value)
{
    struct Restore {
        TField& f;
        bool readOnly;
        ~Restore() { f.SetReadOnly(readOnly); }
    } restore{field, field.ReadOnly()};
    field.SetReadOnly(false);
    field.SetValue(value);
}

FilterLifted::FilterLifted(TDataSet& dataSet) : m_dataSet(dataSet), m_filtered(dataSet.Filtered())
{
    if (m_filtered) m_dataSet.SetFiltered(false);
}

FilterLifted::~FilterLifted()
{
    if (m_filtered && m_dataSet.Active()) m_dataSet.SetFiltered(true);
}

namespace {

QString structureOf(const TDataSet& dataSet)
{
    QStringList parts;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        if (f.FieldKind() != fkData) continue;
        parts << QStringLiteral("%1:%2:%3").arg(f.FieldName()).arg(int(f.DataType())).arg(f.Size());
    }
    return parts.join(u';');
}

} // namespace

void buildCheckedCopy(TDataSet& source, TDataSet& copy, QString& structure)
{
    const QString now = structureOf(source);
    const QString filter = copy.Filter();
    const bool filtered = copy.Filtered();
    copy.Close();
    if (now != structure || copy.FieldDefs().empty()) {
        copy.FieldDefs().Clear();
        copy.FieldDefs().Add(QStringLiteral("check"), ftBoolean);
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& f = source.Fields(i);
            if (f.FieldKind() != fkData) continue;
            copy.FieldDefs().Add(f.FieldName(), f.DataType() == ftUnknown ? ftWideString : f.DataType(), f.Size());
        }
        structure = now;
    }
    copy.CreateDataSet();
    ControlsDisabled off(copy);
    std::vector<std::pair<TField*, TField*>> pairs;
    for (int i = 0; i < source.FieldCount(); ++i)
        if (TField* target = copy.FindField(source.Fields(i).FieldName()); target && source.Fields(i).FieldKind() == fkData)
            pairs.emplace_back(&source.Fields(i), target);
    TField& check = copy.FieldByName(QStringLiteral("check"));
    if (source.Active()) {
        ControlsDisabled sourceOff(source);
        for (source.First(); !source.Eof(); source.Next()) {
            copy.Append();
            check.SetValue(false);
            for (const auto& [from, to] : pairs) to->SetValue(from->Value());
            copy.Post();
        }
        source.First();
    }
    copy.SetFilter(filter);
    copy.SetFiltered(filtered);
    copy.First();
}

void takeLabels(const TDataSet& source, TDataSet& copy)
{
    for (int i = 0; i < source.FieldCount(); ++i)
        if (TField* f = copy.FindField(source.Fields(i).FieldName())) f->SetDisplayLabel(source.Fields(i).DisplayLabel());
    if (TField* check = copy.FindField(QStringLiteral("check"))) check->SetDisplayLabel(QStringLiteral("勾选"));
}

TargetUndo::TargetUndo(TDataSet& master, const QStringList& masterFields, TDataSet& detail)
    : m_master(master), m_detail(detail), m_masterBrowsing(master.State() == dsBrowse)
{
    for (const QString& name : masterFields)
        if (TField* f = master.FindField(name)) m_values.emplace_back(f, f->Value());
}

TargetUndo::~TargetUndo()
{
    if (m_committed) return;
    // Undoing must not throw out of the unwinding: each step is on its own.
    try {
        if (m_detail.State() == dsInsert || m_detail.State() == dsEdit) m_detail.Cancel();
        std::sort(m_rows.begin(), m_rows.end(), [](const TBookmark& a, const TBookmark& b) { return a.row > b.row; });
        for (const TBookmark& row : m_rows)
            if (m_detail.BookmarkValid(row)) {
                m_detail.GotoBookmark(row);
                m_detail.Delete();
            }
    } catch (...) {
    }
    try {
        if (m_masterBrowsing) {
            if (m_master.State() != dsBrowse) m_master.Cancel();
        } else {
            for (const auto& [field, value] : m_values) assignLiftingReadOnly(*field, value);
        }
    } catch (...) {
    }
}

} // namespace orvia::import
