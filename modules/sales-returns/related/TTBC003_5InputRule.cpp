/*
 * Keeps an inter-company sales return and its mirror bill in TBC001 and TBC002 in step through the
 * hooks of the base rule. The hooks before a post claim or give back quantities on the source bill
 * and, on a change, first undo the mirror's stock. The hooks after it write the mirror from the
 * return's current data and book its stock. m_pairedNo carries the mirror's number between these
 * steps, so it has to be looked up or newly drawn before the mirror is booked, rewritten or
 * deleted. Once the base has saved, the states are copied over from the stored return.
 */
#include "modules/sales-returns/related/TTBC003_5InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <set>

namespace orvia::modules::sales_returns {

namespace {

// The source kind for which BeforeSave names TBC004 in its field check and writeBackSourceBill
// sets that table as the source. Both compare against the trimmed field value.
const QString LinkedSale = QStringLiteral("TBC003_3");

// The columns the paired master takes from the return as they are.
const char* const CopiedMaster[] = {"OperationDt", "BlDt", "DeptNo", "EmpNo", "RecManNo", "BlProcStateNo", "BlActStateNo",
                                    "ContractNo", "Memo", "Batch"};
// The columns a paired line takes from its return line.
const char* const CopiedLine[] = {"RowNo", "RowMark", "PrdWithinNo", "MainMeasUnitNo", "Num", "Price", "TxSum", "Taxrate", "UnTxSum", "Tax"};

} // namespace

const QString& TTBC003_5InputRule::Kind()
{
    // Built on the first call, so the constructor and static callers get a finished string, and
    // the returned reference stays valid afterwards.
    static const QString kind = QStringLiteral("TBC003_5");
    return kind;
}

const QString& TTBC003_5InputRule::PairedKind()
{
    static const QString kind = QStringLiteral("TBC001_4");
    return kind;
}

TTBC003_5InputRule::TTBC003_5InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
    // The same code is written as a literal into SquareManTypeNo by both statements in
    // writePairedBill, so a change here has to be made there too.
    SettlesWith = QStringLiteral("GS");
}

// Throws when both company fields hold the same value after trimming: "01 " against "01" is
// refused. An empty selling company passes here, because the required-field check in BeforeSave is
// the one that names it.
void TTBC003_5InputRule::checkCompanies()
{
    TADODataSet& master = Master();
    // Values still being typed are posted into the record first, so the comparison sees what will
    // be saved.
    if (master.State() == dsEdit || master.State() == dsInsert) master.Post();
    const QString selling = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (!selling.isEmpty() && selling == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(QStringLiteral("\"销货公司\"不能与\"进货公司\"相同!"));
}

void TTBC003_5InputRule::BeforeSave()
{
    // Runs ahead of the delete exit, so the company check applies to deletions as well.
    checkCompanies();
    // A bill on its way out need not have its fields filled in.
    if (SaveMode == SaveModes::Delete) return;
    const bool ofSale = Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == LinkedSale;
    CheckBillFields(QStringLiteral("BlNo,ComNo,DeptNo,EmpNo,CAUnitNo,DepotNo,OperationDt,OperationTypeNo,InDepotNo,RecManNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true,
                    ofSale ? QStringLiteral("TBC004") : QString());
}

// Copies both states from the stored return with one UPDATE. K1 to K3 carry the same kind and N1
// to N3 the same number, each place in the statement having its own parameter. The return must
// still be stored: without its row the sub-selects give NULL and the mirror's states would be
// emptied. With no mirror the statement matches no row and changes nothing.
void TTBC003_5InputRule::SyncPairedBillState(TADOConnection& connection, const QString& returnNo)
{
    // By the paired bill's own kind and its source's: a receipt of another kind naming the same number stays as it is.
    bills::execute(connection,
                   QStringLiteral("UPDATE TBC001 SET BlProcStateNo = (SELECT R.BlProcStateNo FROM TBC003 R WHERE R.BlKindNo = :K1 AND "
                                  "R.BlNo = :N1), BlActStateNo = (SELECT R.BlActStateNo FROM TBC003 R WHERE R.BlKindNo = :K2 AND R.BlNo = :N2) "
                                  "WHERE BlKindNo = :Paired AND ShiftToBlKindNo = :K3 AND ShiftToBN = :N3"),
                   {{QStringLiteral("K1"), Kind()}, {QStringLiteral("N1"), Variant(returnNo)}, {QStringLiteral("K2"), Kind()},
                    {QStringLiteral("N2"), Variant(returnNo)}, {QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("K3"), Kind()},
                    {QStringLiteral("N3"), Variant(returnNo)}});
}

void TTBC003_5InputRule::AppendSave()
{
    // The base saves first, because the sync reads the states from the TBC003 row and not from the
    // dataset.
    TReceiptBillRule::AppendSave();
    SyncPairedBillState(*Connection(), Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
}

void TTBC003_5InputRule::EditSave()
{
    // Same order as for a new return. writePairedBill has already copied the states the dataset
    // held during the save; the sync then replaces them with the stored ones.
    TReceiptBillRule::EditSave();
    SyncPairedBillState(*Connection(), Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
}

// Applies the return's lines to the bill they came from. It is called before the post on append
// and edit, and after the lines are removed on delete, so one routine serves the three cases.
void TTBC003_5InputRule::writeBackSourceBill()
{
    TADODataSet& master = Master();
    // A return typed in without a source has nothing to write back to.
    if (master.FieldByName(QStringLiteral("ShiftToBN")).IsNull() || master.FieldByName(QStringLiteral("ShiftToBlKindNo")).IsNull()) return;
    bills::TBillWriteBack back(master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), &master, &Lines());
    back.DetailTable = QStringLiteral("TBC004");
    // For other source kinds SourceTable stays as TBillWriteBack set it, and the test before
    // WriteBack skips the step when that left it empty.
    if (master.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == LinkedSale) back.SourceTable = QStringLiteral("TBC004");
    back.LimitField = QStringLiteral("Num");
    if (!back.SourceTable.isEmpty()) back.WriteBack();
}

// Finds the mirror by its link to this return, not by a remembered number. An empty result tells
// BeforeEditPost there is no stock to undo, AfterEditPost to create a mirror, and BeforeDeleteBill
// that it is finished.
QString TTBC003_5InputRule::pairedNo() const
{
    auto row = bills::openRows(*Connection(),
                               QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = :Paired AND ShiftToBlKindNo = :Kind AND ShiftToBN = :No"),
                               {{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("Kind"), Kind()},
                                {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

// Books the mirror's stock with operType 1 and takes it back with 2. The minimum stock mark is 0
// when taking back and null when booking. m_pairedNo must be set and the mirror's rows must be
// stored, as the procedure is given only kind and number.
void TTBC003_5InputRule::bookPairedBill(int operType)
{
    // The paired bill's stock moves in an operation on the paired bill, within the return's save (under
    // the return's object and right); then the save goes on in the return's own operation.
    const int handle = SaveHandle(SaveMode);
    const QString returnNo = Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    OpenOperation(*Connection(), TOperation::OfBill(PairedKind(), handle, {m_pairedNo}));
    // Inside the save's batch: a refusal of the stock fails the whole save.
    bills::callProcedure(*Connection(), QStringLiteral("Time_calculate;1"),
                         {{QStringLiteral("@BlKindNo"), PairedKind()},
                          {QStringLiteral("@BlNo"), Variant(m_pairedNo)},
                          {QStringLiteral("@OperType"), operType},
                          {QStringLiteral("@CheckMinStockMark"), operType == 2 ? Variant(0) : Variant::null()}});
    // Reopens the return's operation, since the steps that follow, such as CalcForAppend, belong
    // to the return again.
    OpenOperation(*Connection(), TOperation::OfBill(Kind(), handle, {returnNo}));
}

// Writes master and lines of the mirror from the return. With isNew a number is drawn and kept in
// m_pairedNo; otherwise m_pairedNo must already hold the number that BeforeEditPost found.
void TTBC003_5InputRule::writePairedBill(bool isNew)
{
    TADODataSet& master = Master();
    const auto m = [&](const char* field) { return master.FieldByName(QString::fromLatin1(field)).Value(); };
    if (isNew) {
        Variant number;
        TBillNumber(Connection(), PairedKind(), 0).GetSaveBillNo(1, number);
        m_pairedNo = number.toStringOr(QString()).trimmed();
    }
    // The buying company returns to the selling one, out of the buying depot.
    bills::SqlArgs head{{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("No"), Variant(m_pairedNo)},
                        {QStringLiteral("ComNo"), m("CAUnitNo")},     {QStringLiteral("CAUnitNo"), m("ComNo")},
                        {QStringLiteral("DepotNo"), m("InDepotNo")},   {QStringLiteral("Source"), Kind()},
                        {QStringLiteral("SourceNo"), m("BlNo")}};
    // The parameters are named after their columns, so the column lists and the placeholders below
    // come from the same array. For OperationDt and BlDt the insert gets "OperationDt, BlDt" and
    // ":OperationDt, :BlDt".
    for (const char* field : CopiedMaster) head.push_back({QString::fromLatin1(field), m(field)});
    QStringList copied;
    for (const char* field : CopiedMaster) copied << QString::fromLatin1(field);
    if (isNew) {
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, SquareManTypeNo, ShiftToBlKindNo, "
                                      "ShiftToBN, %1) VALUES (:Paired, :No, :ComNo, :CAUnitNo, :DepotNo, 'GS', :Source, :SourceNo, :%2)")
                           .arg(copied.join(QStringLiteral(", ")), copied.join(QStringLiteral(", :"))),
                       head);
    } else {
        QStringList sets;
        // Both places of %1 are filled with the same name, so Memo gives "Memo = :Memo".
        for (const QString& f : copied) sets << QStringLiteral("%1 = :%1").arg(f);
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TBC001 SET ComNo = :ComNo, CAUnitNo = :CAUnitNo, DepotNo = :DepotNo, SquareManTypeNo = 'GS', %1 "
                                      "WHERE BlKindNo = :Paired AND BlNo = :No AND ShiftToBlKindNo = :Source AND ShiftToBN = :SourceNo")
                           .arg(sets.join(QStringLiteral(", "))),
                       head);
    }
    // The lines by row mark: kept ones rewritten (what later bills took of them stays), new ones added, gone ones deleted.
    std::set<int> stored;
    if (!isNew) {
        auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark FROM TBC002 WHERE BlKindNo = :Paired AND BlNo = :No"),
                                    {{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("No"), Variant(m_pairedNo)}});
        // For a new mirror the set stays empty, which sends each line to the insert branch.
        for (rows->First(); !rows->Eof(); rows->Next()) stored.insert(rows->Fields(0).AsInteger());
    }
    std::set<int> current;
    TDataSet lines;
    // The walk uses a clone, so the current row of the rule's own lines does not move.
    lines.Clone(Lines());
    QStringList lineColumns;
    for (const char* field : CopiedLine) lineColumns << QString::fromLatin1(field);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const int mark = lines.FieldByName(QStringLiteral("RowMark")).AsInteger();
        current.insert(mark);
        // Mark and RowMark carry the same number: Mark fills the link back to the return line,
        // RowMark is the mirror line's own key. The mirror's InGoodsCost is the return line's
        // UnTxSum.
        bills::SqlArgs row{{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("No"), Variant(m_pairedNo)},
                           {QStringLiteral("Source"), Kind()},          {QStringLiteral("SourceNo"), m("BlNo")},
                           {QStringLiteral("Mark"), Variant(mark)},     {QStringLiteral("Cost"), lines.FieldByName(QStringLiteral("UnTxSum")).Value()}};
        for (const char* field : CopiedLine) row.push_back({QString::fromLatin1(field), lines.FieldByName(QString::fromLatin1(field)).Value()});
        if (stored.count(mark)) {
            QStringList sets;
            // RowMark finds the row in the WHERE clause, so it is left out of the assignments.
            for (const QString& f : lineColumns)
                if (f != u"RowMark") sets << QStringLiteral("%1 = :%1").arg(f);
            bills::execute(*Connection(),
                           QStringLiteral("UPDATE TBC002 SET %1, InGoodsCost = :Cost, ShiftToBlKindNo = :Source, ShiftToBN = :SourceNo, ShiftToBlRowMark = :Mark "
                                          "WHERE BlKindNo = :Paired AND "
                                          "BlNo = :No AND RowMark = :RowMark")
                               .arg(sets.join(QStringLiteral(", "))),
                           row);
        } else {
            // AddupOutInNum starts at 0 here and is absent from the update above, which is how a
            // kept line holds on to its running figure.
            bills::execute(*Connection(),
                           QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark, InGoodsCost, "
                                          "AddupOutInNum, %1) VALUES (:Paired, :No, :Source, :SourceNo, :Mark, :Cost, 0, :%2)")
                               .arg(lineColumns.join(QStringLiteral(", ")), lineColumns.join(QStringLiteral(", :"))),
                           row);
        }
    }
    for (int mark : stored)
        if (!current.count(mark))
            bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC002 WHERE BlKindNo = :Paired AND BlNo = :No AND RowMark = :Mark"),
                           {{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("No"), Variant(m_pairedNo)},
                            {QStringLiteral("Mark"), Variant(mark)}});
}

void TTBC003_5InputRule::deletePairedBill()
{
    // Both deletes go by m_pairedNo. The stock has to be taken back before this, while the rows
    // still exist.
    const bills::SqlArgs bill{{QStringLiteral("Paired"), PairedKind()}, {QStringLiteral("No"), Variant(m_pairedNo)}};
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC002 WHERE BlKindNo = :Paired AND BlNo = :No"), bill);
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC001 WHERE BlKindNo = :Paired AND BlNo = :No"), bill);
}

void TTBC003_5InputRule::BeforeAppendPost()
{
    // Comes before the mirror is written, so if the write-back throws, no number has been drawn
    // for a mirror yet.
    writeBackSourceBill();
}

void TTBC003_5InputRule::AfterAppendPost()
{
    // The rows are written before they are booked, because the booking procedure finds the mirror
    // by its number. The return's own stock follows last.
    writePairedBill(true);
    bookPairedBill(1);
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC003_5InputRule::BeforeEditPost()
{
    writeBackSourceBill();
    // The false call before the post and the true call in AfterEditPost form a pair around the
    // change; keep both.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
    // Looked up anew on each change, so a number left from an earlier save is not reused. The old
    // stock is undone here, before AfterEditPost rewrites the lines it was booked from.
    m_pairedNo = pairedNo();
    if (!m_pairedNo.isEmpty()) bookPairedBill(2);
}

void TTBC003_5InputRule::AfterEditPost()
{
    // An empty number means no mirror was found before the post, so one is created now; otherwise
    // the existing one is rewritten under its number.
    writePairedBill(m_pairedNo.isEmpty());
    bookPairedBill(1);
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC003_5InputRule::BeforeDeleteBill()
{
    // Without lines the write-back takes the whole stored return back out of the linked sale.
    removeAllLines();
    writeBackSourceBill();
    TReceiptBillRule::BeforeDeleteBill();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    // Looked up while the mirror is still stored. Its stock is taken back first and its rows go
    // last, since the booking needs them.
    m_pairedNo = pairedNo();
    if (m_pairedNo.isEmpty()) return;
    bookPairedBill(2);
    deletePairedBill();
}

} // namespace orvia::modules::sales_returns
