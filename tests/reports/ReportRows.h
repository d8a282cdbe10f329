#pragma once
// Result rows for report tests: a client dataset made from a column list
// ("Cust:s,Amount:m,Qty:i") and rows of values, with the "ID" (1 to n) and
// "RcdFlg" (100) columns every report result carries.

#include "framework/reports/ReportData.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace orvia::testing {

inline std::unique_ptr<TClientDataSet> reportRows(const QString& columns, const std::vector<std::vector<Variant>>& rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    for (const QString& column : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = column.section(QLatin1Char(':'), 0, 0);
        const QString kind = column.section(QLatin1Char(':'), 1, 1);
        const TFieldType type = kind == QLatin1String("i")   ? ftInteger
                                : kind == QLatin1String("m") ? ftCurrency
                                : kind == QLatin1String("f") ? ftFloat
                                : kind == QLatin1String("d") ? ftDateTime
                                                             : ftString;
        ds->FieldDefs().Add(name, type, type == ftString ? 20 : 0);
    }
    ds->CreateDataSet();
    int id = 0;
    for (const auto& row : rows) {
        std::vector<Variant> values{++id, 100};
        values.insert(values.end(), row.begin(), row.end());
        ds->AppendRecord(values);
    }
    ds->First();
    return ds;
}

// A report data over the rows, grouped and built.
struct BuiltReport {
    std::unique_ptr<TClientDataSet> rows;
    TAggregateList aggregates;
    std::unique_ptr<TReportData> data;

    void build(const QString& groupFields)
    {
        data = std::make_unique<TReportData>(rows.get());
        data->GroupFields = groupFields;
        data->Aggregates = &aggregates;
        data->BuildTree(rows->RecordCount() + 1);
    }
    TGroupNode& root() const { return *data->GetRoot(); }
    // The child group of a node by its value text.
    static TGroupNode& group(TGroupNode& parent, const QString& key) { return *parent.ChildIndex.Find(key); }
};

inline QStringList childTexts(const TRecordNode& node, TDataSet* rows = nullptr, const QString& field = {})
{
    QStringList out;
    for (int i = 0; i < node.ChildCount(); ++i) {
        TRecordNode* c = node.Child(i);
        if (TGroupNode* g = c->AsGroup()) {
            out << TGroupNode::KeyText(g->Value);
        } else {
            rows->GotoBookmark(c->Bookmark);
            out << rows->FieldByName(field).AsString();
        }
    }
    return out;
}

} // namespace orvia::testing
