/*
 * Offers contracts for choosing and returns the bill number of the one picked. SelectContract
 * prepares the dialog, opens the list and runs it; later searches go through Query, which turns
 * the controls into a condition and passes it to OpenResult. That method wraps the source SELECT
 * and adds the fixed terms, so state, rights and the caller's own condition hold for every search.
 * Heirs can replace the source or the fixed terms and keep the rest.
 */
#include "modules/contracts/pickers/TTBC046QueryDialog.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/picking/TContractLinesDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::contracts {

namespace {

const purchasing::TPickQueryNames Names{"QContractNo", "QEndorseDtFrom", "QEndorseDtTo", "QComNo", "QOperationDeptNo", "QOperationEmpNo",
                                        "QOperationTypeNo", "合同号:", "签订日期:", "业务部门:", "业务人员:", "TAF074"};

// Every contract with its parties' names and what the payments linked to its plan rows settled of it.
const char* const BuiltIn =
    "SELECT B.ID, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsName, B.ComNm, B.OperationDeptNm, B.OperationEmpNm, B.CAUnitNm, "
    "B.ContractSum, COALESCE(P.PaySum, 0) AS PaySum, COALESCE(B.ContractSum, 0) - COALESCE(P.PaySum, 0) AS UnPaySum, B.EndorseAddress, "
    "B.EndorseDt, B.InureDt, B.EndDt, B.ContractTypeName, B.ExteriorUnitNo, B.ComNo, B.BlKindNo, B.OperationEmpNo, B.OperationDeptNo, "
    "B.BlProcStateNo, B.BlActStateNo, B.ContractClsNo, B.ContractTypeNo FROM VBC046_Base B "
    "LEFT OUTER JOIN (SELECT L.ContractNo, SUM(COALESCE(P.SquareSum, 0)) AS PaySum FROM TCB019 L "
    "LEFT OUTER JOIN TCB002 P ON P.PayBN = L.PayBN WHERE L.PayBN IS NOT NULL GROUP BY L.ContractNo) P ON P.ContractNo = B.ContractNo";

} // namespace

TTBC046QueryDialog::TTBC046QueryDialog(QWidget* parent)
    : TvqQueryDialog(parent), ExtraCondition(QStringLiteral("HtX")), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TBC046QueryDialog"));
    setWindowTitle(QStringLiteral("合同号选择窗"));
    DataSetResult.SetLockType(ltBatchOptimistic);
    QContractName = purchasing::AddTextRow(*Conditions.left, QStringLiteral("合同名称:"), QStringLiteral("QContractName"));
    QContractClsNo = purchasing::AddLookupRow(*Conditions.right, QStringLiteral("合同类别:"), QStringLiteral("QContractClsNo"), QStringLiteral("TBC044"));
    QContractTypeNo = purchasing::AddLookupRow(*Conditions.right, QStringLiteral("合同形式:"), QStringLiteral("QContractTypeNo"), QStringLiteral("TBC045"));
    QExteriorUnitNo = purchasing::AddLookupRow(*Conditions.right, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    // A contract has no business type.
    Conditions.right->setRowVisible(Conditions.operType, false);
    SetResultDataSet(&DataSetResult);
    new TGridColumnAutoFit(gridResult);
    m_openLink = DataSetResult.AfterOpen.connect([this](TDataSet&) {
        SetDisplayLabels(DataSetResult, QStringLiteral("VBC046"));
        // FindField is tested here and below because a caller's SELECT may lack some of these
        // columns.
        for (const char* day : {"EndorseDt", "InureDt", "EndDt"})
            if (TField* f = DataSetResult.FindField(QString::fromLatin1(day))) f->SetDisplayFormat(QStringLiteral("YYYY-MM-DD"));
        for (const char* read : {"PaySum", "UnPaySum"})
            if (TField* f = DataSetResult.FindField(QString::fromLatin1(read))) f->SetReadOnly(true);
    });
    connect(gridResult, &TDBGrid::doubleClicked, this, [this] { ChooseOk(); });
}

TTBC046QueryDialog::~TTBC046QueryDialog() = default;

// Two kinds A and B give "((BlKindNo = 'A' AND ...) OR (BlKindNo = 'B' AND ...))". The outer
// brackets keep the ORs together when the text is joined to other terms. At least one kind is
// needed, as an empty list would give "()", which is not valid SQL.
QString ContractRightsCondition(const QStringList& kinds, TvqDM* dm)
{
    // Each kind's contracts as far as the operator may see that kind's bills.
    QStringList parts;
    for (const QString& kind : kinds)
        parts << QStringLiteral("(BlKindNo = '%1' AND %2)")
                     .arg(kind, BuildPopeWhere(kind, 202, QStringLiteral("ComFNm=ComNo;DeptFNm=OperationDeptNo;EmpFNm=OperationEmpNo"), 0, dm));
    return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + u')';
}

const QString& TTBC046QueryDialog::rightsCondition()
{
    // The optional tells "not read yet" from "read and empty", so an empty result is not fetched
    // again. The data module must be set before the first call, because its answer is kept for the
    // dialog's life.
    if (!m_rights)
        m_rights = ContractRightsCondition({QStringLiteral("TBC046_1"), QStringLiteral("TBC046_2"), QStringLiteral("TBC046_3")}, DataModule());
    return *m_rights;
}

TSqlCondition TTBC046QueryDialog::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("HtQ"));
    // Keeps the condition from being empty when no control is filled in; OpenResult puts it
    // between brackets, and "AND ()" would not parse.
    c.sql(QStringLiteral("1=1"));
    // m_blNo is null in this class; an heir with a bill-number control sets it.
    purchasing::AddContractTerms(c, Conditions, {QContractName, QContractClsNo, QContractTypeNo, QExteriorUnitNo, m_blNo},
                                 DataModule() ? &DataModule()->DBConn : nullptr);
    return c;
}

void TTBC046QueryDialog::OpenResult(const TSqlCondition& condition)
{
    if (!DataModule()) return;
    const TSqlCondition source = SourceSql();
    TSqlCondition c(QStringLiteral("HtW"));
    // The source becomes a derived table so that the terms can name its computed columns, such as
    // UnPaySum, which a WHERE beside the SELECT itself could not. A caller's SELECT must therefore
    // supply the columns used in the fixed terms, and ContractNo for the sorting.
    c.sql(QStringLiteral("SELECT * FROM (")).statement(source.Text(), source.Params()).sql(QStringLiteral(") TEMPTBC046 WHERE 1=1"));
    AddFixedTerms(c);
    // The brackets keep an OR inside the condition from letting in rows that the fixed terms shut
    // out.
    c.sql(QStringLiteral(" AND (")).statement(condition.Text(), condition.Params()).sql(QStringLiteral(") ORDER BY ContractNo"));
    DataSetResult.Close();
    OpenSqlCondition(DataSetResult, DataModule()->DBConn, c);
    ShowRecordCount();
}

TSqlCondition TTBC046QueryDialog::SourceSql() const
{
    // A CallerSql of blanks counts as none. In the built-in SELECT a contract of 1000 with 300
    // settled has PaySum 300 and UnPaySum 700; missing sums count as 0, so a contract without
    // payments stays in with its full sum unpaid.
    return TSqlCondition(QStringLiteral("HtS")).sql(CallerSql.trimmed().isEmpty() ? QString::fromLatin1(BuiltIn) : CallerSql);
}

void TTBC046QueryDialog::AddFixedTerms(TSqlCondition& c)
{
    c.sql(QStringLiteral(" AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active'"));
    // A contract of 1000 with 1000 settled has 0 left and drops out, as does one without a
    // contract sum.
    if (OnlyUnpaid) c.sql(QStringLiteral(" AND UnPaySum > 0"));
    if (const QString& rights = rightsCondition(); !rights.trimmed().isEmpty()) c.sql(QStringLiteral(" AND (") + rights + u')');
    if (!ExtraCondition.isEmpty()) c.sql(QStringLiteral(" AND (")).statement(ExtraCondition.Text(), ExtraCondition.Params()).sql(QStringLiteral(")"));
}

void TTBC046QueryDialog::Query()
{
    // The list is open before the dialog shows; the show's own query would
    // only put the condition pop-up in the user's way, and its cancel would
    // close the picker.
    if (InFirstQuery()) return;
    if (ShowConditionDialog() == 3) {
        // With no list open yet, the impossible condition 1=2 opens one without rows, so the grid
        // still gets its columns. A list already open keeps its rows.
        if (!DataSetResult.Active()) {
            OpenResult(TSqlCondition().sql(QStringLiteral("1=2")));
            GridPageControl->setTabText(0, QStringLiteral("单据记录数：0"));
        }
        return;
    }
    WaitBoxScope wait(QStringLiteral("正在查询,请稍侯......"));
    OpenResult(GetWhereParams());
}

QString TTBC046QueryDialog::GetBlNo() const
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return {};
    return DataSetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
}

std::optional<QString> SelectContract(TvqDM& dm, QWidget* owner, const QString& callerSql, const TSqlCondition& extraCondition,
                                      const std::function<int(TTBC046QueryDialog&)>& run)
{
    TTBC046QueryDialog dialog(owner);
    // The order matters: OpenResult does nothing without a data module and reads CallerSql and
    // ExtraCondition, so all three are set before it. The list is opened here because Query
    // returns at once during the dialog's first showing.
    dialog.setDataModule(&dm);
    dialog.Initialize();
    dialog.CallerSql = callerSql;
    dialog.ExtraCondition = extraCondition;
    dialog.OpenResult(dialog.GetWhereParams());
    // A given run stands in for ShowModal and must return mrOk for the choice to count.
    if ((run ? run(dialog) : dialog.ShowModal()) != mrOk) return std::nullopt;
    const QString no = dialog.GetBlNo();
    // OK on an empty list gives no bill number and is treated like a cancel.
    if (no.isEmpty()) return std::nullopt;
    return no;
}

} // namespace orvia::modules::contracts
