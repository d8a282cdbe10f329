#include "framework/data/bills/ShiftLinks.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>
#include <tuple>

namespace orvia::bills {

namespace {

using SourceRow = std::tuple<QString, QString, int>; // kind, bill, mark

struct BillKey {
    Variant kind;
    Variant no;
};

// Replaces the links of the bill by `links`, and sends the change of each source row.
// The borrowing rows made from the same related-lending rows take the lending rows' new totals.
void mirrorIntoBorrowings(TADOConnection& connection, const ShiftSource& source, const std::map<SourceRow, double>& change)
{
    const QString total = QStringLiteral("(SELECT S.AddupTurnNum FROM %1 S WHERE S.BlKindNo = :K%2 AND S.BlNo = :N%2 "
                                         "AND S.RowMark = :M%2)");
    for (const auto& [row, delta] : change) {
        if (delta == 0) continue;
        const SqlArgs key{{QStringLiteral("K1"), std::get<0>(row)}, {QStringLiteral("N1"), std::get<1>(row)},
                          {QStringLiteral("M1"), std::get<2>(row)}, {QStringLiteral("K2"), std::get<0>(row)},
                          {QStringLiteral("N2"), std::get<1>(row)}, {QStringLiteral("M2"), std::get<2>(row)},
                          {QStringLiteral("K3"), std::get<0>(row)}, {QStringLiteral("N3"), std::get<1>(row)},
                          {QStringLiteral("M3"), std::get<2>(row)}};
        const QString table = identifier(source.sourceTable);
        execute(connection,
                QStringLiteral("UPDATE TBC006 SET AddupTurnNum = %1, AddupTurnTxSum = COALESCE(Price, 0) * %2 "
                               "WHERE ShiftToBN = :N3 AND ShiftToBlRowMark = :M3 AND ShiftToBlkindNo = :K3")
                    .arg(total.arg(table, QStringLiteral("1")), total.arg(table, QStringLiteral("2"))),
                key);
    }
}

enum class Carry { Quantities, LinksOnly };

// Replaces the links of the bill by `links`; with Carry::Quantities also
// moves each source row's carried quantity by its change.
void rewriteLinks(TADOConnection& connection, const BillKey& bill, const ShiftSource& source,
                  const std::vector<std::pair<SourceRow, double>>& links, Carry carry)
{
    std::map<SourceRow, double> change;
    auto stored = openRows(connection,
                           QStringLiteral("SELECT ShiftToBlKindNo, ShiftToBlNo, ShiftToBlRowMark, ShiftToNum FROM TBC039 "
                                          "WHERE BlKindNo = :Kind AND BlNo = :BlNo"),
                           {{QStringLiteral("Kind"), bill.kind}, {QStringLiteral("BlNo"), bill.no}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        const QString kind = stored->Fields(0).IsNull() ? source.sourceKind : stored->Fields(0).AsString();
        change[{kind, stored->Fields(1).AsString(), stored->Fields(2).Value().toInt()}] -=
            stored->Fields(3).Value().toDoubleOr(0.0);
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
    // A bill with one link per row keeps only its links: the carried quantity
    // of its source rows is its write-back's to move, not this routine's.
    if (carry == Carry::LinksOnly) return;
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
    if (bill.kind.toString() == QLatin1String("TBC009_6")) mirrorIntoBorrowings(connection, source, change);
}

std::vector<std::pair<SourceRow, double>> linksOfRows(TDataSet& detail, const ShiftSource& source, bool rowKinds)
{
    std::vector<std::pair<SourceRow, double>> links;
    for (detail.First(); !detail.Eof(); detail.Next()) {
        TField* kindField = rowKinds ? detail.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
        const QString kind = kindField && !kindField->IsNull() ? kindField->AsString() : source.sourceKind;
        links.push_back({{kind, detail.FieldByName(source.sourceNoField).AsString(),
                          detail.FieldByName(source.rowMarkField).Value().toInt()},
                         detail.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0)});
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
    rewriteLinks(connection, bill, source, linksOfRows(detail, source, true), Carry::Quantities);
    MergeRowsByProduct(detail, fieldList, {source.sourceNoField, source.rowMarkField});
    execute(connection, QStringLiteral("DELETE FROM %1 WHERE BlNo = :BlNo AND BlKindNo = :Kind").arg(identifier(detailTable)),
            {{QStringLiteral("BlNo"), bill.no}, {QStringLiteral("Kind"), bill.kind}});
}

void SyncShiftLinks(TCustomADODataSet& master, TDataSet& detail, const ShiftSource& source, const QString& billNoField,
                    const QString& billKindField)
{
    const BillKey bill{master.FieldByName(billKindField).Value(), master.FieldByName(billNoField).Value()};
    rewriteLinks(connectionOf(master), bill, source, linksOfRows(detail, source, false), Carry::LinksOnly);
}

void MarkSourceRowsShifted(TDataSet& rows, TDataSet& targets, const QString& targetMasterTable,
                           const QStringList& targetKeyFields, const QStringList& linkFields,
                           const QStringList& rowFields, const QString& targetRowTable, TADOConnection& connection)
{
    if (targetKeyFields.size() < 3 || linkFields.size() < 4 || rowFields.size() < 4)
        throw EDatabaseError(QStringLiteral("标记来源单据时字段不足"));
    for (const QStringList* names : {&targetKeyFields, &linkFields, &rowFields})
        for (const QString& n : *names) identifier(n);
    if (rows.IsEmpty() || targets.IsEmpty()) return;
    const Variant kind = rows.FieldByName(rowFields[0]).Value();
    const Variant number = rows.FieldByName(rowFields[1]).Value();
    targets.First();
    const Variant targetKind = targets.FieldByName(targetKeyFields[0]).Value();
    QStringList numbers;
    for (; !targets.Eof(); targets.Next()) {
        const QString n = targets.FieldByName(targetKeyFields[1]).AsString();
        if (!numbers.contains(n)) numbers << n;
    }
    for (const QString& n : numbers)
        execute(connection,
                QStringLiteral("UPDATE %1 SET %2 = :Kind, %3 = :No WHERE %4 = :TKind AND %5 = :TNo")
                    .arg(identifier(targetMasterTable), linkFields[0], linkFields[1], targetKeyFields[0],
                         targetKeyFields[1]),
                {{QStringLiteral("Kind"), kind},
                 {QStringLiteral("No"), number},
                 {QStringLiteral("TKind"), targetKind},
                 {QStringLiteral("TNo"), n}});
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString product = rows.FieldByName(rowFields[3]).AsString();
        const Variant mark = rows.FieldByName(rowFields[2]).Value();
        for (targets.First(); !targets.Eof(); targets.Next()) {
            if (targets.FieldByName(linkFields[3]).AsString() != product) continue;
            execute(connection,
                    QStringLiteral("UPDATE %1 SET %2 = :Kind, %3 = :No, %4 = :Mark WHERE %5 = :K1 AND %6 = :K2 AND %7 = :K3")
                        .arg(identifier(targetRowTable), linkFields[0], linkFields[1], linkFields[2],
                             targetKeyFields[0], targetKeyFields[1], targetKeyFields[2]),
                    {{QStringLiteral("Kind"), kind},
                     {QStringLiteral("No"), number},
                     {QStringLiteral("Mark"), mark},
                     {QStringLiteral("K1"), targets.FieldByName(targetKeyFields[0]).Value()},
                     {QStringLiteral("K2"), targets.FieldByName(targetKeyFields[1]).Value()},
                     {QStringLiteral("K3"), targets.FieldByName(targetKeyFields[2]).Value()}});
        }
    }
}

void MergeRowsByProduct(TDataSet& detail, const QStringList& fieldList, const QStringList& dropFields)
{
    static const QStringList added = {"Num", "TxSum", "UnTxSum", "Tax"};
    struct Merged {
        std::map<QString, Variant> values;
        bool merged = false; // took at least one more row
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
                if (m.values.count(f)) m.values[f] = m.values[f].toDoubleOr(0.0);
            byProduct[product] = merged.size();
            merged.push_back(std::move(m));
            continue;
        }
        Merged& m = merged[it->second];
        m.merged = true;
        for (const QString& f : added)
            if (m.values.count(f)) m.values[f] = m.values[f].toDoubleOr(0.0) + detail.FieldByName(f).Value().toDoubleOr(0.0);
    }
    while (detail.RecordCount() > 0) {
        detail.First();
        detail.Delete();
    }
    for (Merged& m : merged) {
        const double num = m.values["Num"].toDoubleOr(0.0);
        if (num == 0) continue; // nothing left of the product, and no price to divide out
        detail.Append();
        for (const auto& [f, v] : m.values)
            if (!dropFields.contains(f)) detail.FieldByName(f).SetValue(v);
        // A row that merged with nothing keeps the price it was entered with.
        if (m.merged && m.values.count("Price") && m.values.count("TxSum"))
            detail.FieldByName(QStringLiteral("Price")).SetValue(m.values["TxSum"].toDoubleOr(0.0) / num);
        detail.Post();
    }
    detail.SetFiltered(false);
}

} // namespace orvia::bills
