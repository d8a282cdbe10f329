/*
 * Settles the rebate lines of a return against those of the bill it came from; both kinds of bill
 * keep them in the same table, told apart by kind and number. One function writes the amounts
 * back, one finds a line that takes too much, one tells whether rebates remain once all goods are
 * back, and one fills in that remainder. Since the source's running totals already contain what
 * this return stored earlier, the checks take that part out before counting the current rows.
 */
#include "modules/stock-receipts/common/ReturnRebates.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::stock_receipts {

namespace {

// A null amount counts as zero, which also covers a SUM over no rows.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// The gate for every public function here: the return must name a source bill of the side's kind,
// with a number.
bool ofSource(const TReturnRebateSide& side, TDataSet& master)
{
    return master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == side.sourceKind &&
           !master.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty();
}

bills::SqlArgs ownBill(TDataSet& master)
{
    return {{QStringLiteral("Kind"), master.FieldByName(QStringLiteral("BlKindNo")).Value()},
            {QStringLiteral("No"), master.FieldByName(QStringLiteral("BlNo")).Value()}};
}

// Uses the same parameter names as ownBill, so one query text can serve either bill.
bills::SqlArgs sourceBill(const TReturnRebateSide& side, TDataSet& master)
{
    return {{QStringLiteral("Kind"), side.sourceKind}, {QStringLiteral("No"), master.FieldByName(QStringLiteral("ShiftToBN")).Value()}};
}

Currency sumOf(TDataSet& rows, const char* field)
{
    Currency total;
    TDataSet each;
    // Walking a clone leaves the caller's current row where it is.
    each.Clone(rows);
    for (each.First(); !each.Eof(); each.Next()) total += moneyOf(each.FieldByName(QString::fromLatin1(field)));
    return total;
}

} // namespace

void WriteBackReturnRebates(const TReturnRebateSide& side, TCustomADODataSet& master, TDataSet& rebates)
{
    if (!ofSource(side, master) || !rebates.Active()) return;
    bills::TBillWriteBack back(side.sourceKind, &master, &rebates);
    // Detail and source are the same table because rebate lines of both bills live there. TxSum
    // stands in for the quantity as well as the limit, so the write-back counts money in
    // AddupUntreadSum.
    back.DetailTable = side.rebateTable;
    back.SourceTable = side.rebateTable;
    back.NumField = QStringLiteral("TxSum");
    back.AddupNumField = QStringLiteral("AddupUntreadSum");
    back.LimitField = QStringLiteral("TxSum");
    back.WriteBack();
}

// Gives the position of the first offending line, counted from 1, or 0 when none takes too much.
int FirstRebateAboveSource(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    if (!ofSource(side, master) || !rebates.Active()) return 0;
    // The source's rebate lines, each by its own mark: a hand-added line of the return may carry any
    // mark of its own, so only a line's source mark finds its source.
    std::map<int, std::pair<Currency, Currency>> source;
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT RowMark, TxSum, AddupUntreadSum FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No")
                                    .arg(side.rebateTable),
                                sourceBill(side, master));
    for (rows->First(); !rows->Eof(); rows->Next())
        source[rows->Fields(0).AsInteger()] = {moneyOf(rows->Fields(1)), moneyOf(rows->Fields(2))};
    // What each line of the return gave back when last stored.
    std::map<int, Currency> stored;
    auto own = bills::openRows(connection,
                               QStringLiteral("SELECT ID, TxSum FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(side.rebateTable),
                               ownBill(master));
    for (own->First(); !own->Eof(); own->Next()) stored[own->Fields(0).AsInteger()] = moneyOf(own->Fields(1));
    TDataSet lines;
    lines.Clone(rebates);
    int at = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ++at;
        const TField& mark = lines.FieldByName(QStringLiteral("ShiftToBlRowMark"));
        // Lines without a source mark, or with one the source does not have, have nothing to be
        // measured against and pass.
        if (mark.IsNull()) continue;
        const auto s = source.find(mark.AsInteger());
        if (s == source.end()) continue;
        const TField& id = lines.FieldByName(QStringLiteral("ID"));
        // A line not stored yet has no ID and gave back nothing before; an ID missing from the map
        // gives zero as well.
        const Currency before = id.IsNull() ? Currency() : stored[id.AsInteger()];
        if (s->second.second - before + moneyOf(lines.FieldByName(QStringLiteral("TxSum"))) > s->second.first) return at;
    }
    return 0;
}

// True only if both hold: this save brings the last goods back, and rebate money is still left
// over.
bool NeedsRemainingRebates(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& lines,
                           TDataSet& rebates)
{
    if (!ofSource(side, master)) return false;
    // Quantities of the goods lines of a bill.
    const auto pairOf = [&](const QString& text, const bills::SqlArgs& args) {
        auto row = bills::openRows(connection, text.arg(side.goodsTable), args);
        // Columns are read by position, so every query passed in needs two; null sums become 0.
        return std::pair{row->Fields(0).Value().toDoubleOr(0.0), row->Fields(1).Value().toDoubleOr(0.0)};
    };
    // (a) with this save the source's goods are all back.
    const auto [received, returned] =
        pairOf(QStringLiteral("SELECT SUM(Num) AS Num, SUM(AddupTurnNum) AS Turned FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No"),
               sourceBill(side, master));
    // What this return stored earlier is already part of the source's turned total. The constant 0
    // just fills the second column.
    const double storedNum =
        pairOf(QStringLiteral("SELECT SUM(Num) AS Num, 0 AS NoSum FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No"), ownBill(master)).first;
    double nowNum = 0;
    {
        TDataSet each;
        each.Clone(lines);
        for (each.First(); !each.Eof(); each.Next()) nowNum += each.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
    }
    // With 10 received and 8 returned, 3 of them stored by this return, rows of 5 now give 8 - 3 +
    // 5 = 10 and go on to (b); rows of 4 give 9 and end here. The small margin absorbs rounding in
    // the doubles.
    if (received > returned - storedNum + nowNum + 1e-9) return false;
    // (b) its rebates are not all given back.
    auto spent = bills::openRows(connection,
                                 QStringLiteral("SELECT SUM(TxSum) AS TxSum, SUM(AddupUntreadSum) AS Back FROM %1 WHERE BlKindNo = :Kind "
                                                "AND BlNo = :No")
                                     .arg(side.rebateTable),
                                 sourceBill(side, master));
    auto storedBack = bills::openRows(
        connection, QStringLiteral("SELECT SUM(TxSum) AS TxSum FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(side.rebateTable),
        ownBill(master));
    // Rebates of 100 with 70 given back, 20 of that by this return, and 30 in the current rows
    // leave 100 - 70 + 20 - 30 = 20. A closed rebate set counts as no current rows.
    const Currency left = moneyOf(spent->Fields(0)) - moneyOf(spent->Fields(1)) + moneyOf(storedBack->Fields(0)) -
                          (rebates.Active() ? sumOf(rebates, "TxSum") : Currency());
    return left != Currency();
}

void FillRemainingRebates(const TReturnRebateSide& side, TADOConnection& connection, TDataSet& master, TDataSet& rebates)
{
    if (!rebates.Active() || !ofSource(side, master)) return;
    bills::SqlArgs args = sourceBill(side, master);
    args.push_back({QStringLiteral("OwnKind"), master.FieldByName(QStringLiteral("BlKindNo")).Value()});
    args.push_back({QStringLiteral("OwnNo"), master.FieldByName(QStringLiteral("BlNo")).Value()});
    // What is left of each source rebate line, counting what this return gave back when last stored.
    auto left = bills::openRows(
        connection,
        QStringLiteral("SELECT S.BlKindNo, S.BlNo, S.RowMark, S.BrdClsNo, S.Taxrate, S.TxSum - ISNULL(S.AddupUntreadSum, 0) + "
                       "ISNULL(O.TxSum, 0) AS LeftSum FROM %1 S LEFT OUTER JOIN (SELECT ShiftToBlRowMark, SUM(TxSum) AS TxSum "
                       "FROM %1 WHERE BlKindNo = :OwnKind AND BlNo = :OwnNo GROUP BY ShiftToBlRowMark) O ON O.ShiftToBlRowMark = "
                       "S.RowMark WHERE S.BlKindNo = :Kind AND S.BlNo = :No ORDER BY S.RowNo")
            .arg(side.rebateTable),
        args);
    // The subquery groups this return's lines by source mark, so each source line appears once
    // even if several lines point to it.
    for (left->First(); !left->Eof(); left->Next()) {
        const Currency rest = moneyOf(left->FieldByName(QStringLiteral("LeftSum")));
        // A source line with nothing left adds no row and leaves any existing one untouched.
        if (rest <= Currency()) continue;
        const int mark = left->FieldByName(QStringLiteral("RowMark")).AsInteger();
        bool found = false;
        for (rebates.First(); !rebates.Eof(); rebates.Next()) {
            const TField& m = rebates.FieldByName(QStringLiteral("ShiftToBlRowMark"));
            if (!m.IsNull() && m.AsInteger() == mark) {
                found = true;
                // Leaving the loop here keeps the cursor on the matching row, which the Edit below
                // depends on.
                break;
            }
        }
        if (found) {
            rebates.Edit();
        } else {
            rebates.Append();
            rebates.FieldByName(QStringLiteral("BrdClsNo")).SetValue(left->FieldByName(QStringLiteral("BrdClsNo")).Value());
            rebates.FieldByName(QStringLiteral("Taxrate")).SetValue(left->FieldByName(QStringLiteral("Taxrate")).Value());
            rebates.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(left->FieldByName(QStringLiteral("BlKindNo")).Value());
            rebates.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(left->FieldByName(QStringLiteral("BlNo")).Value());
            // The source mark lets a later fill find this row again, and lets
            // FirstRebateAboveSource check it.
            rebates.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(Variant(mark));
        }
        // Replaces the amount instead of adding to it, because LeftSum already includes what was
        // stored: 100 - 70 + 20 gives 50 for the whole line.
        rebates.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(rest));
        rebates.Post();
    }
}

} // namespace orvia::modules::stock_receipts
