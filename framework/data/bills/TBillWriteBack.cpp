/*
 * Carries the change in a bill's quantities, and for some kinds its sums, over to the rows of the
 * source bill it was made from. WriteBack subtracts the rows stored in the detail table, adds the
 * rows now in the detail dataset, and passes each non-zero difference to ShiftSourceQuantity,
 * which calls a stored procedure. It therefore has to run before the detail rows are saved:
 * afterwards both sides would be equal and nothing would be shifted. The table and field names
 * must be set beforehand, and chooseFields picks the source column from the two bill kinds.
 */
#include "framework/data/bills/TBillWriteBack.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::bills {

namespace {

// Disables the controls of a dataset for as long as it lives.
class ControlsOff {
public:
    // A null dataset is accepted and ignored. The destructor turns the controls on again even when
    // an exception ends the write-back; copying is barred because a copy would enable them twice.
    explicit ControlsOff(TDataSet* ds) : m_ds(ds) { if (m_ds) m_ds->DisableControls(); }
    ~ControlsOff() { if (m_ds) m_ds->EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet* m_ds;
};

// Signed differences for one source row: negative when the bill now takes less than it did when it
// was stored.
struct Contribution {
    double num = 0;
    double sum = 0;
};

} // namespace

TBillWriteBack::TBillWriteBack(const QString& /*sourceKind*/, TCustomADODataSet* master, TDataSet* detail)
    : m_master(master), m_detail(detail)
{
}

// Returns whether sums are carried too and puts the source's quantity column into addupNum, which
// starts as AddupNumField. The first matching test wins, so the order of the tests is part of the
// rule.
bool TBillWriteBack::chooseFields(QString& addupNum)
{
    const QString s = m_master->FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString();
    const QString k = m_master->FieldByName(QStringLiteral("BlKindNo")).AsString();
    const QString& d = DetailTable;
    addupNum = AddupNumField;
    if (s == "TBC007" || s == "TBC011" || s == "TBC028" || s == "TBC028_1") return false;
    // Has to stand before the general test for TBB001 below, which would otherwise catch this
    // pair, keep the default column and ask for sums.
    if (k == "TBC003_4" && s == "TBB001") {
        addupNum = QStringLiteral("AddupTurnInNum");
        return false;
    }
    if (s == "TBB001" || s == "TBA001") return true;
    if (d == "TBC021" || d == "TBC022" || d == "TBC014" || d == "TBC016") return false;
    if (s == "TEC001" || s == "TEC001_1") {
        addupNum = k == "TEC010" ? QStringLiteral("AddupRejectNum") : QStringLiteral("AddupWithdrawalNum");
        return false;
    }
    if (s == "TBA013") return false;
    if (s == "TEC005" || s == "TEC005_1") {
        addupNum = QStringLiteral("AddupUntreadNum");
        return false;
    }
    if (k == "TBC007" && s == "TBC013") {
        addupNum = QStringLiteral("AddupTurnEligibleNum");
        return false;
    }
    return true;
}

// Table and column names travel as parameter values, most of them passed through identifier()
// first. The sum field goes as it stands, because WriteBack gives empty text there when no sums
// are carried.
void ShiftSourceQuantity(TADOConnection& connection, const SourceShift& s)
{
    callProcedure(connection, QStringLiteral("ShiftQuantity;1"),
                  {{QStringLiteral("@SourceTable"), identifier(s.table)},
                   {QStringLiteral("@SourceKind"), Variant(s.kind)},
                   {QStringLiteral("@SourceNo"), Variant(s.billNo)},
                   {QStringLiteral("@RowMark"), s.rowMark},
                   {QStringLiteral("@AddupField"), identifier(s.addupField)},
                   {QStringLiteral("@Quantity"), s.quantity},
                   {QStringLiteral("@LimitField"), s.limitField},
                   {QStringLiteral("@SumField"), s.sumField},
                   {QStringLiteral("@Sum"), s.sum},
                   {QStringLiteral("@SourceKeyField"), identifier(s.keyField)},
                   {QStringLiteral("@RowMarkField"), identifier(s.rowMarkField)},
                   {QStringLiteral("@SourceBillNoField"), identifier(s.billNoField)},
                   {QStringLiteral("@RequireRow"), s.requireRow ? 1 : 0}});
}

void TBillWriteBack::WriteBack()
{
    if (DetailTable.isEmpty() || SourceTable.isEmpty())
        throw EDatabaseError(QStringLiteral("回写来源单据时没有指定明细表或来源表"));
    TADOConnection* connection = m_master->Connection();
    if (!connection) throw EDatabaseError(QStringLiteral("回写来源单据时没有连接"));
    ControlsOff masterOff(m_master), detailOff(m_detail);

    QString addupNum;
    static const QStringList noSums = {"TBC014", "TBC016", "TBC021", "TBC022", "TBC008", "TBC012",
                                       "TEC002", "TBA002", "TEC011", "TEC006", "TCD004", "TBC027"};
    // chooseFields must stay on the left of the &&: it also fills addupNum, which is needed when
    // the table is in noSums. With the operands swapped, those tables would be left with an empty
    // column name.
    const bool sums = chooseFields(addupNum) && !noSums.contains(DetailTable);

    const Variant billNo = m_master->FieldByName(BillNoField).Value();
    const Variant kind = m_master->FieldByName(QStringLiteral("BlKindNo")).Value();
    // Per source row mark: what this bill gives now minus what it gave when last stored.
    std::map<QString, Contribution> change;

    // The key is read too, so that a table without it fails here, before anything is written.
    QString oldSql = QStringLiteral("SELECT %1, %2%3, %6 FROM %4 WHERE %5 = :BlNo")
                         .arg(identifier(SourceRowMarkField), identifier(NumField),
                              sums ? QStringLiteral(", ") + identifier(SumField) : QString(), identifier(DetailTable),
                              identifier(DetailBillNoField), identifier(DetailKeyField));
    SqlArgs args{{QStringLiteral("BlNo"), billNo}};
    // Where the detail table has a kind column, the bill number alone could also find rows of
    // another kind with the same number, and their quantities would be subtracted as well.
    if (!DetailKindField.isEmpty()) {
        oldSql += QStringLiteral(" AND %1 = :Kind").arg(identifier(DetailKindField));
        args.push_back({QStringLiteral("Kind"), kind});
    }
    auto old = openRows(*connection, oldSql, args);
    for (old->First(); !old->Eof(); old->Next()) {
        // A row without a source row mark was not taken from a source row, so it is left out here
        // and in the loop below.
        if (old->Fields(0).IsNull()) continue;
        Contribution& c = change[old->Fields(0).AsString()];
        // Fields are read by their place in the SELECT: mark, quantity, then the sum if there is
        // one. The key comes last, so adding the sum does not move the places used here.
        c.num -= old->Fields(1).Value().toDoubleOr(0.0);
        if (sums) c.sum -= old->Fields(2).Value().toDoubleOr(0.0);
    }
    // If source row 3 had 10 stored and now has 4, its change is -6. A deleted row that had 5
    // leaves -5, and a new row of 7 gives +7. The loop moves the detail dataset itself, not a
    // clone, and leaves it at its end.
    for (m_detail->First(); !m_detail->Eof(); m_detail->Next()) {
        TField& mark = m_detail->FieldByName(SourceRowMarkField);
        if (mark.IsNull()) continue;
        Contribution& c = change[mark.AsString()];
        c.num += m_detail->FieldByName(NumField).Value().toDoubleOr(0.0);
        if (sums) c.sum += m_detail->FieldByName(SumField).Value().toDoubleOr(0.0);
    }

    const Variant sourceKind = m_master->FieldByName(QStringLiteral("ShiftToBlKindNo")).Value();
    const Variant sourceNo = m_master->FieldByName(SourceNoField).Value();
    for (const auto& [mark, c] : change) {
        // Rows that share a mark are netted before this test: 2 and 3 now against 5 stored give 0,
        // and no call is made. Without sums, c.sum stays 0 and the quantity alone decides.
        if (c.num == 0 && c.sum == 0) continue;
        ShiftSourceQuantity(*connection, {.table = SourceTable, .kind = sourceKind.toStringOr(QString()),
                                          .billNo = sourceNo.toStringOr(QString()), .rowMark = mark.toInt(),
                                          .addupField = addupNum, .quantity = c.num, .limitField = LimitField,
                                          .sumField = sums ? AddupSumField : QString(), .sum = c.sum,
                                          .keyField = SourceKeyField, .rowMarkField = RowMarkField,
                                          .billNoField = SourceBillNoField, .requireRow = RequireSourceRow});
    }
}

} // namespace orvia::bills
