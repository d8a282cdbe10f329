#include "modules/stock-receipts/borrowing/TTBC005_2Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/borrowing/TTBC005Form.h"
#include "modules/stock-receipts/borrowing/TTBC005_2ImportDlg.h"
#include "modules/stock-receipts/borrowing/TTBC005_2InputRule.h"
#include "modules/stock-receipts/common/LinkedRows.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>
#include <QScopedValueRollback>


namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC005_2");

// Each link of the return with its borrow-in line and the return's own stored line of that product.
const QString SplitRows = QStringLiteral(
    "SELECT K.BlKindNo, K.BlNo, B.RowNo, B.RowMark, B.PrdWithinNo, B.MainMeasUnitNo, B.AssistMeasUnitNo, B.AssistNum, B.Price, "
    "B.Taxrate, K.ShiftToBlKindNo, K.ShiftToNum AS Num, K.ShiftToBlNo AS ShiftToBN, K.ShiftToBlRowMark, O.AddupOutInNum, "
    "O.BorrowCost FROM TBC039 K INNER JOIN TBC006 B ON B.BlKindNo = K.ShiftToBlKindNo AND B.BlNo = K.ShiftToBlNo AND "
    "B.RowMark = K.ShiftToBlRowMark INNER JOIN TBC006 O ON O.BlKindNo = K.BlKindNo AND O.BlNo = K.BlNo AND "
    "O.PrdWithinNo = B.PrdWithinNo WHERE K.BlKindNo = :Kind AND K.BlNo = :No ORDER BY K.ID");

} // namespace

TBillFormDescriptor TTBC005_2Form::Describe()
{
    TBillFormDescriptor d = TTBC005Form::DescribeBorrowBill(Kind);
    d.Master.FieldList += QStringLiteral(",PutInMark,PutInManNo,PutInDt");
    // Per row its share of what the depot shipped of the stored line, and the line's cost beside it.
    d.Detail.SelectSQL = QStringLiteral("SELECT L.*, L.AddupOutInNum AS AddupOutInNum2, L.BorrowCost AS BorrowCost2 FROM TBC006 L");
    d.Detail.FieldList += QStringLiteral(",AddupOutInNum");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"AddupTurnNum" || c.Field == u"AddupOutInNum"; });
    d.DetailColumns.push_back({QStringLiteral("AddupOutInNum2"), 80, TCellEditorKind::Auto, true});
    d.DetailColumns.push_back({QStringLiteral("BorrowCost2"), 90, TCellEditorKind::Auto, true});
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo"),
                              QStringLiteral("edtBatch")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("REFERRED"), kept + QStringList{QStringLiteral("edtOperationDt")}},
                       {QStringLiteral("IMPORT"), kept + QStringList{QStringLiteral("cmbDepotNo"), QStringLiteral("edtOperationDt"),
                                                                     QStringLiteral("gridDetail.Num")}},
                       {QStringLiteral("EXAMINEREA"), kept}};
    return d;
}

TTBC005_2Form::TTBC005_2Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("借入还出单"), parent)
{
    setObjectName(QStringLiteral("TBC005_2Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    AddQueryStateBox(QStringLiteral("出库状态:"), QStringLiteral("QOutDepotState"), QStringLiteral("OutDepotStateNo"),
                     {QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("QExamineState"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    TAction* fromBorrowIns = NewMenuActionList()->addAction(QStringLiteral("FromTBC005"), QStringLiteral("从借入单转入"));
    fromBorrowIns->OnExecute = [this](TAction*) { AppendFromBorrowIns(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromBorrowIns);
    // A return is never entered empty: the toolbar's append picks borrow-in lines.
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    if (TAction* append = Action(QStringLiteral("actAppendButton")))
        append->OnExecute = [this](TAction*) { AppendFromBorrowIns(); };
    AddReferActions(QStringLiteral("ActRefer"), QStringLiteral("提交出货"), QStringLiteral("ActUnRefer"), QStringLiteral("取消提交出货"));
}

TTBC005_2Form::~TTBC005_2Form() = default;

std::unique_ptr<TRule> TTBC005_2Form::CreateRule()
{
    auto rule = std::make_unique<TTBC005_2InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    return rule;
}

void TTBC005_2Form::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
}

void TTBC005_2Form::AppendFromBorrowIns()
{
    if (!DataModule()) return;
    TTBC005_2ImportDlg& dialog = purchasing::KeepDialog(m_picker, *this);
    m_imported = true;
    if (!AppendThroughPicker(
            dialog,
            [this, &dialog] {
                dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
                dialog.PrepareImport();
            },
            runPickDialog)) {
        m_imported = false;
        return;
    }
    lockImported();
    datasetDetail.First();
    RefreshTotals();
    refreshStock(false);
}

void TTBC005_2Form::SetFormState(uint8_t state)
{
    const uint8_t was = m_shownState;
    m_shownState = state;
    TReceiptBillForm::SetFormState(state);
    if (state == FormStates::Edit && was == FormStates::Browse && !m_splitting) splitRowsByBorrowIns();
    // Posted or cancelled: the next bill starts without the import.
    if (state == FormStates::Browse) m_imported = false;
}

void TTBC005_2Form::AppendDetailUpdate(TAction* action)
{
    TReceiptBillForm::AppendDetailUpdate(action);
    // The rows of an imported return are the borrow-in lines it gives back: none is added by hand.
    if (m_imported) action->setEnabled(false);
}

void TTBC005_2Form::splitRowsByBorrowIns()
{
    if (!DataModule() || datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TBC005") return;
    const QScopedValueRollback<bool> splitting(m_splitting, true);
    m_imported = true;
    auto split = bills::openRows(DataModule()->DBConn, SplitRows,
                                 {{QStringLiteral("Kind"), Kind},
                                  {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
    SplitRowsByLinks(datasetDetail, *split, Descriptor().Detail.FieldList.split(u',', Qt::SkipEmptyParts),
                     QStringLiteral("AddupOutInNum2"), QStringLiteral("BorrowCost2"), QStringLiteral("BorrowCost"));
    lockImported();
    RefreshTotals();
}

void TTBC005_2Form::productChanged(TField& product)
{
    refreshStock(!product.AsString().trimmed().isEmpty());
}

void TTBC005_2Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    refreshStock(entering());
}

bool TTBC005_2Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    return true;
}

void TTBC005_2Form::addSourceNoTerm(TSqlCondition& condition, const QString& typed) const
{
    // A return keeps its borrow-ins in its links.
    if (typed.trimmed().isEmpty()) return;
    condition.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC039 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(" AND "));
    purchasing::AddLikeTerm(condition, QStringLiteral("ShiftToBlNo"), typed);
    condition.sql(QStringLiteral(")"));
}

} // namespace orvia::modules::stock_receipts
