/*
 * Checks an out-account bill before it is saved and clears its detail rows when it is deleted.
 * BeforeSave walks the rows the form has filled, stops the save by throwing at the first bad one,
 * then completes the head and hands over to the base class. BeforeDeleteBill works the other way
 * round: the base class acts first, then the rows go by bill number.
 */
#include "modules/ledger/outaccount/TTCC012Rules.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::ledger {

namespace {

const QString Counter = QStringLiteral("TCC012");

} // namespace

// Only the bill kind differs from form to form: TCC012 and TCC012_2 write to the same tables and
// draw numbers from the same key. The forms' bills are told apart by OutAccountTypeNo, which
// BeforeSave sets.
TBillFormDescriptor TTCC012Rule::Descriptor(const QString& blKindNo)
{
    TBillFormDescriptor d;
    d.BillKind = blKindNo;
    d.SequenceKey = Counter; // one counter for the three forms
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("OutAccountNo");
    d.Master = {QStringLiteral("TCC012"), {}, QStringLiteral("OutAccountNo,OutAccountTypeNo,ComNo,OutAccountDt,RecDt,RecManNo")};
    d.Detail = {QStringLiteral("TCC013"), {},
                QStringLiteral("OutAccountNo,RowNo,RowMark,BlNo,BlKindNo,SaleSum,SquareManTypeNo,SquareManNo,OperationDt,DeptNo,OperationEmpNo,Tax"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCC012")};
    return d;
}

TTCC012Rule::TTCC012Rule(TADOConnection& connection, const QString& typeNo, const QString& blKindNo, TADODataSet* master,
                         TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, Descriptor(blKindNo), master, detail, list), m_typeNo(typeNo)
{
}

void TTCC012Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Append) {
        if (SaveMode == SaveModes::Modify) throw EDatabaseError(QStringLiteral("出帐记录不能修改，只能删除后重新出帐。"));
        TDescribedRule::BeforeSave();
        return;
    }
    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    // A row still being edited is posted first, so that the clone below sees its final values.
    if (rows.State() != dsBrowse) rows.Post();
    // The gathered bills, each once; a blank row left by the form is no bill.
    TDataSet clone;
    clone.Clone(rows);
    QSet<QString> seen;
    int gathered = 0;
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString kind = clone.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
        const QString no = clone.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        if (kind.isEmpty() && no.isEmpty()) continue;
        if (kind.isEmpty() || no.isEmpty()) throw EDatabaseError(QStringLiteral("出帐明细的单据种类和单据号不能为空！"));
        // Kinds are compared without regard to case: tbc003_2 and TBC003_2 with the same number
        // give one key and are refused. The number itself is compared as written.
        const QString key = kind.toUpper() + u'|' + no;
        if (seen.contains(key)) throw EDatabaseError(QStringLiteral("单据%1在本次出帐中重复！").arg(no));
        seen.insert(key);
        ++gathered;
        // The lookup has no filter on type or company, so a bill gathered through one form is
        // refused in the others too.
        auto other = bills::openRows(*Connection(), QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                     {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)}});
        if (!other->IsEmpty())
            throw EDatabaseError(QStringLiteral("单据%1已出账（出账号：%2）").arg(no, other->Fields(0).AsString().trimmed()));
    }
    if (gathered == 0) throw EDatabaseError(QStringLiteral("没有勾选相应单据，不能出账！"));
    TADODataSet& head = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (head.State() == dsBrowse) head.Edit();
    if (head.FieldByName(QStringLiteral("ComNo")).AsString().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请选择公司。"));
    head.FieldByName(QStringLiteral("OutAccountTypeNo")).SetValue(Variant(m_typeNo));
    head.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(DateTime::fromQDate(GetServerDateTime(Connection()).date())));
    head.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(OperatorNo));
    // An open out-account day falls back to the maker's day, so RecDt must be set before this
    // line.
    if (head.FieldByName(QStringLiteral("OutAccountDt")).IsNull())
        head.FieldByName(QStringLiteral("OutAccountDt")).SetValue(head.FieldByName(QStringLiteral("RecDt")).Value());
    head.Post();
    TDescribedRule::BeforeSave();
}

void TTCC012Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // Without a bill number no row is deleted.
    const Variant no = GetBillNo();
    if (!no.isEmpty() && !no.isNull())
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC013 WHERE OutAccountNo = :No"), {{QStringLiteral("No"), no}});
}

} // namespace orvia::modules::ledger
