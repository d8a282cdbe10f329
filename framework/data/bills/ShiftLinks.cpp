#include "framework/data/bills/ShiftLinks.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>
#include <tuple>

namespace orvia::bills {

namespace {

double numberOf(const Variant& v) { return v.isEmpty() ? 0.0 : v.toDouble(); }

using SourceRow = std::tuple<QString, QString, int>; // kind, bill, mark

struct BillKey {
    Variant kind;
    Variant no;
};

// Replaces the links of the bill by `links`, and sends the change of each source row.
void rewriteLinks(TADOConnection& connection, const BillKey& bill, const ShiftSource& source,
                  const std::vector<std::pair<SourceRow, double>>& links)
{
    std::map<SourceRow, double> change;
    auto stored = openRows(connection,
                           QStringLiteral("SELECT ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum FROM TBC039 "
                                          "WHERE BlKindNo = :Kind AND BlNo = :BlNo"),
                           {{QStringLiteral("Kind"), bill.kind}, {QStringLiteral("BlNo"), bill.no}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        const QString kind = stored->Fields(0).IsNull() ? source.sourceKind : stored->Fields(0).AsString();
        change[{kind, stored->Fields(1).AsString(), stored->Fields(2).Value().toInt()}] -=
            numberOf(stored->Fields(3).Value());
    }
    for (const auto& [row, num] : links) change[row] += num;

    execute(connection, QStringLiteral("DELETE FROM TBC039 WHERE BlKindNo = :Kind AND BlNo = :BlNo"),
            {{QStringLiteral("Kind"), bill.kind}, {QStringLiteral("BlNo"), bill.no}});
    for (const auto& [row, num] : links)
        execute(connection,
                QStringLiteral("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, "
                               "ShiftToNum) VALUES (:Kind, :BlNo, :SKind, :SNo, :SMark, :Num)"),
                {{QStringLiteral("Kind"), bill.kind},
                 {QStringLiteral("BlNo"), bill.no},
                 {QStringLiteral("SKind"), std::get<0>(row)},
                 {QStringLiteral("SNo"), std::get<1>(row)},
                 {QStringLiteral("SMark"), std::get<2>(row)},
                 {QStringLiteral("Num"), num}});
    // Takings back first, so that a row moved between sources never trips the limit on the way.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [row, delta] : change) {
            if (delta == 0 || (pass == 0) != (delta < 0)) continue;
            callProcedure(connection, QStringLiteral("ShiftQuantity;1"),
                          {{QStringLiteral("@SourceTable"), identifier(source.sourceTable)},
                           {QStringLiteral("@SourceKind"), std::get<0>(row)},
                           {QStringLiteral("@SourceNo"), std::get<1>(row)},
                           {QStringLiteral("@RowMark"), std::get<2>(row)},
                           {QStringLiteral("@AddupField"), QStringLiteral("AddupTurnNum")},
                           {QStringLiteral("@Quantity"), delta},
                           {QStringLiteral("@LimitField"), QStringLiteral("Num")},
                           {QStringLiteral("@SumField"), QStringLiteral("AddupTurnTxSum")},
                           {QStringLiteral("@PriceSum"), 1}});
        }
}

std::vector<std::pair<SourceRow, double>> linksOfRows(TDataSet& detail, const ShiftSource& source, bool rowKinds)
{
    std::vector<std::pair<SourceRow, double>> links;
    for (detail.First(); !detail.Eof(); detail.Next()) {
        TField* kindField = rowKinds ? detail.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
        const QString kind = kindField && !kindField->IsNull() ? kindField->AsString() : source.sourceKind;
        links.push_back({{kind, detail.FieldByName(source.sourceNoField).AsString(),
                          detail.FieldByName(source.rowMarkField).Value().toInt()},
                         numberOf(detail.FieldByName(QStringLiteral("Num")).Value())});
    }
    return links;
}

TADOConnection& connectionOf(TCustomADODataSet& master)
{
    if (!master.Connection()) throw EDatabaseError(QStringLiteral("单据没有连接"));
    return *master.Connection();
}

} // namespace

void BatchShiftToWriteBack(TCustomADODataSet& master, TDataSet& detail, const QString& detailTable,
                           const QStringList& fieldList, const ShiftSource& source, const QString& billKind)
{
    TADOConnection& connection = connectionOf(master);
    const BillKey bill{billKind, master.FieldByName(QStringLiteral("BlNo")).Value()};
    rewriteLinks(connection, bill, source, linksOfRows(detail, source, true));
    MergeRowsByProduct(detail, fieldList, {source.sourceNoField, source.rowMarkField});
    execute(connection, QStringLiteral("DELETE FROM %1 WHERE BlNo = :BlNo AND BlKindNo = :Kind").arg(identifier(detailTable)),
            {{QStringLiteral("BlNo"), bill.no}, {QStringLiteral("Kind"), bill.kind}});
}

void SyncShiftLinks(TCustomADODataSet& master, TDataSet& detail, const ShiftSource& source, const QString& billNoField,
                    const QString& billKindField)
{
    const BillKey bill{master.FieldByName(billKindField).Value(), master.FieldByName(billNoField).Value()};
    rewriteLinks(connectionOf(master), bill, source, linksOfRows(detail, source, false));
}

void MergeRowsByProduct(TDataSet& detail, const QStringList& fieldList, const QStringList& dropFields)
{
    static const QStringList added = {"Num", "TxSum", "UnTxSum", "Tax"};
    struct Merged {
        std::map<QString, Variant> values;
    };
    std::vector<Merged> merged;
    std::map<QString, size_t> byProduct;
    for (detail.First(); !detail.Eof(); detail.Next()) {
        const QString product = detail.FieldByName(QStringLiteral("PrdWithinNo")).AsString();
        auto it = byProduct.find(product);
        if (it == byProduct.end()) {
            Merged m;
            for (const QString& f : fieldList)
                if (TField* field = detail.FindField(f)) m.values[f] = field->Value();
            for (const QString& f : added)
                if (m.values.count(f)) m.values[f] = numberOf(m.values[f]);
            byProduct[product] = merged.size();
            merged.push_back(std::move(m));
            continue;
        }
        Merged& m = merged[it->second];
        for (const QString& f : added)
            if (m.values.count(f)) m.values[f] = numberOf(m.values[f]) + numberOf(detail.FieldByName(f).Value());
    }
    while (detail.RecordCount() > 0) {
        detail.First();
        detail.Delete();
    }
    for (Merged& m : merged) {
        const double num = numberOf(m.values["Num"]);
        if (num == 0) continue; // nothing left of the product, and no price to divide out
        detail.Append();
        for (const auto& [f, v] : m.values)
            if (!dropFields.contains(f)) detail.FieldByName(f).SetValue(v);
        if (m.values.count("Price") && m.values.count("TxSum"))
            detail.FieldByName(QStringLiteral("Price")).SetValue(numberOf(m.values["TxSum"]) / num);
        detail.Post();
    }
    detail.SetFiltered(false);
}

} // namespace orvia::bills
