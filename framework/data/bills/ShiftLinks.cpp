/*
 * Keeps the link rows between a bill and the source rows it was made from, and moves the source
 * rows' carried quantities with them. The callers build a list of links, from the bill's rows or
 * from their own data, and rewriteLinks compares it with the stored links, replaces them and sends
 * the differences to the server. BatchShiftToWriteBack must read the links before it merges the
 * rows, since merging drops the source fields. MarkSourceRowsShifted works the other way round and
 * writes a bill's key into the bills and rows it is matched with by product.
 */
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
        // Taken-back and new quantities that cancel out leave the source total as it was, so the
        // borrowing rows already agree with it.
        if (delta == 0) continue;
        // The same source key is bound three times under different names: once for each of the two
        // subqueries (suffix 1 and 2) and once for the WHERE clause (suffix 3).
        const SqlArgs key{{QStringLiteral("K1"), std::get<0>(row)}, {QStringLiteral("N1"), std::get<1>(row)},
                          {QStringLiteral("M1"), std::get<2>(row)}, {QStringLiteral("K2"), std::get<0>(row)},
                          {QStringLiteral("N2"), std::get<1>(row)}, {QStringLiteral("M2"), std::get<2>(row)},
                          {QStringLiteral("K3"), std::get<0>(row)}, {QStringLiteral("N3"), std::get<1>(row)},
                          {QStringLiteral("M3"), std::get<2>(row)}};
        const QString table = identifier(source.sourceTable);
        // The total is read back from the source row instead of adding the change to the borrowing
        // row, so this has to run after the source rows have been moved. The amount is the
        // borrowing row's own price times that total; a null price gives 0.
        execute(connection,
                QStringLiteral("UPDATE TBC006 SET AddupTurnNum = %1, AddupTurnTxSum = COALESCE(Price, 0) * %2 "
                               "WHERE ShiftToBN = :N3 AND ShiftToBlRowMark = :M3 AND ShiftToBlkindNo = :K3")
                    .arg(total.arg(table, QStringLiteral("1")), total.arg(table, QStringLiteral("2"))),
                key);
    }
}

// LinksOnly rewrites the link rows and leaves the source rows' totals alone, for bills whose
// write-back moves them; moving them here too would count the quantity twice.
enum class Carry { Quantities, LinksOnly };

struct Link {
    SourceRow source;
    double num = 0;
    Variant billRowMark; // the bill row that holds it, where the link table keeps one
};

// The bill's links in the link table: its number, and its kind where the table names kinds.
QString billCondition(const ShiftLinkTable& t, SqlArgs& args, const BillKey& bill)
{
    QString where = identifier(t.billNoField) + QStringLiteral(" = :BlNo");
    args.push_back({QStringLiteral("BlNo"), bill.no});
    // Without a kind column the table serves a single bill kind. A bill of another kind is
    // refused, because the condition would then rest on the number alone and could match, and
    // later delete, the links of a different bill with the same number.
    if (!t.billKindField.isEmpty()) {
        where += QStringLiteral(" AND ") + identifier(t.billKindField) + QStringLiteral(" = :Kind");
        args.push_back({QStringLiteral("Kind"), bill.kind});
    } else if (bill.kind.toString().trimmed() != t.billKind) {
        throw EDatabaseError(QStringLiteral("单据种类“%1”的来源不记在“%2”中。").arg(bill.kind.toString(), t.table));
    }
    return where;
}

// A positive delta carries more from the source row, a negative one takes back. The row is
// addressed by kind, number and mark, and its own Num is passed as the limit for AddupTurnNum.
void shiftQuantity(TADOConnection& connection, const ShiftSource& source, const SourceRow& row, double delta)
{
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

// Replaces the links of the bill by `links`; with Carry::Quantities also
// moves each source row's carried quantity by its change.
void rewriteLinks(TADOConnection& connection, const BillKey& bill, const ShiftSource& source, const std::vector<Link>& links,
                  Carry carry)
{
    const ShiftLinkTable& t = *source.links;
    SqlArgs billArgs;
    const QString where = billCondition(t, billArgs, bill);
    const QString table = identifier(t.table);
    // Net change per source row: stored links count negative, new ones positive. With 10 stored
    // from row A and new links of 4 from A and 6 from B, A gets -6 and B gets +6; an unchanged row
    // comes to 0 and is not sent.
    std::map<SourceRow, double> change;
    // A NULL stands in for a missing kind column, so that the fields read below keep their
    // positions 0 to 3.
    const QString kindColumn = t.sourceKindField.isEmpty() ? QStringLiteral("NULL") : identifier(t.sourceKindField);
    auto stored = openRows(connection,
                           QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6")
                               .arg(kindColumn, identifier(t.sourceNoField), identifier(t.sourceRowMarkField),
                                    identifier(t.numField), table, where),
                           billArgs);
    // The kind for stored links that carry none. It is part of the map key, so new links to the
    // same source row must use the same text; otherwise the old and new quantities would land
    // under two keys and not offset each other.
    const QString fixedKind = t.sourceKindField.isEmpty() ? t.sourceKind : source.sourceKind;
    for (stored->First(); !stored->Eof(); stored->Next()) {
        const QString kind = stored->Fields(0).IsNull() ? fixedKind : stored->Fields(0).AsString();
        change[{kind, stored->Fields(1).AsString(), stored->Fields(2).Value().toInt()}] -=
            stored->Fields(3).Value().toDoubleOr(0.0);
    }
    // Several links to one source row add up here and are sent as one change, while each still
    // gets its own link row.
    for (const Link& link : links) change[link.source] += link.num;

    // A bill with one link per row keeps only its links: the carried quantity
    // of its source rows is its write-back's to move, not this routine's.
    const bool carries = carry == Carry::Quantities;
    // Takings back first, while the old links still name the sources, so that a
    // row moved between sources never trips the limit on the way.
    if (carries)
        for (const auto& [row, delta] : change)
            if (delta < 0) shiftQuantity(connection, source, row, delta);

    // The same condition and arguments as the read above, so exactly the links counted as taken
    // back are removed.
    execute(connection, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), billArgs);
    QStringList columns{t.billNoField, t.sourceNoField, t.sourceRowMarkField, t.numField};
    QStringList values{QStringLiteral(":BlNo"), QStringLiteral(":SNo"), QStringLiteral(":SMark"), QStringLiteral(":Num")};
    // Optional columns join the statement only where the link table has them. The parameter names
    // given here must match those bound for each link below.
    for (const auto& [column, value] : {std::pair{&t.billKindField, "Kind"}, std::pair{&t.sourceKindField, "SKind"},
                                        std::pair{&t.billRowMarkField, "Mark"}})
        if (!column->isEmpty()) {
            columns << *column;
            values << u':' + QString::fromLatin1(value);
        }
    for (QString& c : columns) c = identifier(c);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), values.join(u", "));
    for (const Link& link : links) {
        SqlArgs args{{QStringLiteral("BlNo"), bill.no},
                     {QStringLiteral("SNo"), std::get<1>(link.source)},
                     {QStringLiteral("SMark"), std::get<2>(link.source)},
                     {QStringLiteral("Num"), link.num}};
        if (!t.billKindField.isEmpty()) args.push_back({QStringLiteral("Kind"), bill.kind});
        if (!t.sourceKindField.isEmpty()) args.push_back({QStringLiteral("SKind"), std::get<0>(link.source)});
        if (!t.billRowMarkField.isEmpty()) args.push_back({QStringLiteral("Mark"), link.billRowMark});
        execute(connection, insert, args);
    }
    if (!carries) return;
    // Increases come last, when all takings back have freed their quantity. No transaction is
    // begun in this routine, so if the server refuses one, the links already replaced are undone
    // only by a transaction the caller holds.
    for (const auto& [row, delta] : change)
        if (delta > 0) shiftQuantity(connection, source, row, delta);
    // Only this bill kind has borrowing rows to follow. Both passes are done by now, so the totals
    // copied from the source rows are final.
    if (bill.kind.toString() == QLatin1String("TBC009_6")) mirrorIntoBorrowings(connection, source, change);
}

// The links of the bill's rows. Where the link table keeps the bill's row, a
// link names the row its product is merged into: the first row of the product.
std::vector<Link> linksOfRows(TDataSet& detail, const ShiftSource& source, bool rowKinds)
{
    std::vector<Link> links;
    std::map<QString, Variant> firstMark;
    const bool marks = !source.links->billRowMarkField.isEmpty();
    for (detail.First(); !detail.Eof(); detail.Next()) {
        // With rowKinds a row may name its own source kind, which lets one bill draw on sources of
        // several kinds; a missing field or a null falls back to the source's kind.
        TField* kindField = rowKinds ? detail.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
        const QString kind = kindField && !kindField->IsNull() ? kindField->AsString() : source.sourceKind;
        Link link{{kind, detail.FieldByName(source.sourceNoField).AsString(), detail.FieldByName(source.rowMarkField).Value().toInt()},
                  detail.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0),
                  {}};
        // try_emplace keeps the mark stored first for a product. Rows with marks 1, 2, 3 and
        // products P, Q, P give links with marks 1, 2, 1, so the third link names the row that
        // remains when the products are merged.
        if (marks)
            link.billRowMark = firstMark.try_emplace(detail.FieldByName(QStringLiteral("PrdWithinNo")).AsString(),
                                                     detail.FieldByName(QStringLiteral("RowMark")).Value())
                                   .first->second;
        links.push_back(std::move(link));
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
    // Taken from the unmerged rows, which still name their source rows one by one.
    rewriteLinks(connection, bill, source, linksOfRows(detail, source, true), Carry::Quantities);
    // A merged row can come from several source rows, so the two fields naming a single one are
    // not carried over; the link table holds that relation from here on.
    MergeRowsByProduct(detail, fieldList, {source.sourceNoField, source.rowMarkField}, source.summedFields);
    execute(connection, QStringLiteral("DELETE FROM %1 WHERE BlNo = :BlNo AND BlKindNo = :Kind").arg(identifier(detailTable)),
            {{QStringLiteral("BlNo"), bill.no}, {QStringLiteral("Kind"), bill.kind}});
}

// For callers that have worked out their links themselves. The list is the complete new state: a
// stored link that is not in it is taken back, and an empty list removes them all.
void WriteShiftLinks(TADOConnection& connection, const Variant& billKind, const Variant& billNo, const ShiftSource& source,
                     const std::vector<ShiftLink>& links)
{
    std::vector<Link> rows;
    rows.reserve(links.size());
    for (const ShiftLink& l : links) rows.push_back({{l.sourceKind, l.sourceNo, l.sourceRowMark}, l.num, l.billRowMark});
    rewriteLinks(connection, BillKey{billKind, billNo}, source, rows, Carry::Quantities);
}

void SyncShiftLinks(TCustomADODataSet& master, TDataSet& detail, const ShiftSource& source, const QString& billNoField,
                    const QString& billKindField)
{
    const BillKey bill{master.FieldByName(billKindField).Value(), master.FieldByName(billNoField).Value()};
    // The rows' own kind field is not consulted, as all rows come from one source bill of the
    // source's kind.
    rewriteLinks(connectionOf(master), bill, source, linksOfRows(detail, source, false), Carry::LinksOnly);
}

void MarkSourceRowsShifted(TDataSet& rows, TDataSet& targets, const QString& targetMasterTable,
                           const QStringList& targetKeyFields, const QStringList& linkFields,
                           const QStringList& rowFields, const QString& targetRowTable, TADOConnection& connection)
{
    // The statements below index up to the third key field and the fourth link and row field;
    // shorter lists would be read past their end.
    if (targetKeyFields.size() < 3 || linkFields.size() < 4 || rowFields.size() < 4)
        throw EDatabaseError(QStringLiteral("标记来源单据时字段不足"));
    // The results are dropped: the call serves to check each name before the first update, since
    // the names go into the SQL text as they are while the values are bound.
    for (const QStringList* names : {&targetKeyFields, &linkFields, &rowFields})
        for (const QString& n : *names) identifier(n);
    if (rows.IsEmpty() || targets.IsEmpty()) return;
    // Kind and number are read once, from the row the dataset stands on, so all of its rows must
    // belong to one bill.
    const Variant kind = rows.FieldByName(rowFields[0]).Value();
    const Variant number = rows.FieldByName(rowFields[1]).Value();
    targets.First();
    // Taken from the first target row and used for every master update, so the targets must share
    // one kind. Their numbers may differ.
    const Variant targetKind = targets.FieldByName(targetKeyFields[0]).Value();
    QStringList numbers;
    for (; !targets.Eof(); targets.Next()) {
        const QString n = targets.FieldByName(targetKeyFields[1]).AsString();
        // The targets hold a line per row, so a bill's number repeats; each master is updated
        // once.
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
        // Every target row of the product receives the mark. If two rows of the bill hold the same
        // product, with marks 1 and 4, the later update wins and the target rows end with 4.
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

// Works in two passes: the rows are first gathered in memory by product, then the dataset is
// emptied and refilled from what was gathered. Fields that are not summed keep the value of the
// product's first row.
void MergeRowsByProduct(TDataSet& detail, const QStringList& fieldList, const QStringList& dropFields,
                        const QStringList& summedFields)
{
    // Each name is added once per occurrence in this list, so summedFields must not repeat one of
    // the four fixed names, or later rows would count twice.
    const QStringList added = QStringList{"Num", "TxSum", "UnTxSum", "Tax"} + summedFields;
    struct Merged {
        std::map<QString, Variant> values;
        bool merged = false; // took at least one more row
    };
    std::vector<Merged> merged;
    // Holds positions in the vector, not pointers, because the vector moves its elements as it
    // grows. The vector itself keeps the products in the order they first appear.
    std::map<QString, size_t> byProduct;
    for (detail.First(); !detail.Eof(); detail.Next()) {
        const QString product = detail.FieldByName(QStringLiteral("PrdWithinNo")).AsString();
        auto it = byProduct.find(product);
        if (it == byProduct.end()) {
            Merged m;
            // Fields the dataset lacks are skipped. A summed field that is not in fieldList is not
            // gathered, and so not summed either.
            for (const QString& f : fieldList)
                if (TField* field = detail.FindField(f)) m.values[f] = field->Value();
            // Nulls in summed fields become 0 from the first row on, even for a product with a
            // single row.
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
    // Every row goes and the merged ones come back: what the dataset and its controls do after a single row's
    // delete or change (numbering the rows again, summing them, fitting the grid) would run over all rows for
    // each one. The sums stay what they were.
    detail.DisableControls();
    // Each row's calculated fields are worked out once, as it is posted, not after every value written.
    struct Enable {
        // Restores the calculated-field setting and then the controls on every way out, including
        // an exception while rows are deleted or posted. The old setting is captured before it is
        // switched off below.
        TDataSet& d;
        bool autoCalc;
        ~Enable()
        {
            d.SetAutoCalcFields(autoCalc);
            d.EnableControls();
        }
    } enable{detail, detail.AutoCalcFields()};
    detail.SetAutoCalcFields(false);
    auto quietPost = detail.AfterPost.suspend();
    auto quietScroll = detail.AfterScroll.suspend();
    {
        // Suspended only for the emptying; the post and scroll handlers stay suspended for the
        // refilling as well.
        auto quietDelete = detail.AfterDelete.suspend();
        while (detail.RecordCount() > 0) {
            detail.First();
            detail.Delete();
        }
    }
    for (Merged& m : merged) {
        // fieldList must contain "Num": a missing entry reads as 0, and every product would be
        // dropped after the rows are already gone. Quantities of 5 and -5 also drop the product,
        // whatever its amounts add up to.
        const double num = m.values["Num"].toDoubleOr(0.0);
        if (num == 0) continue; // nothing left of the product, and no price to divide out
        detail.Append();
        // This writes the first row's price, which is replaced below for a row that took others.
        // Quantities 2 at 10 and 3 at 12 give Num 5 and TxSum 56, so the price becomes 11.2 and
        // still agrees with the amount.
        for (const auto& [f, v] : m.values)
            if (!dropFields.contains(f)) detail.FieldByName(f).SetValue(v);
        // A row that merged with nothing keeps the price it was entered with.
        if (m.merged && m.values.count("Price") && m.values.count("TxSum"))
            detail.FieldByName(QStringLiteral("Price")).SetValue(m.values["TxSum"].toDoubleOr(0.0) / num);
        detail.Post();
    }
    // The dataset is left unfiltered, whatever its filter state was on entry.
    detail.SetFiltered(false);
}

} // namespace orvia::bills
