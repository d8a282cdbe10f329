#include "modules/purchasing/picking/TTBC046ImportDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

const TPickQueryNames Names{"QContractNo", "QEndorseDtFrom", "QEndorseDtTo", "QComNo", "QOperationDeptNo", "QOperationEmpNo",
                            "QOperationTypeNo", "合同号:", "签订日期:", "业务部门:", "业务人员:", "TAF074"};

} // namespace

TTBC046ImportDialog::TTBC046ImportDialog(QWidget* parent) : TvqImportDialogEx(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TBC046ImportDialog"));
    setWindowTitle(QStringLiteral("选择合同进货商品明细"));
    PopupCaption = QStringLiteral("查询合同进货商品明细");
    QContractName = AddTextRow(*Conditions.left, QStringLiteral("合同名称:"), QStringLiteral("QContractName"));
    QContractTypeNo = AddLookupRow(*Conditions.right, QStringLiteral("合同形式:"), QStringLiteral("QContractTypeNo"), QStringLiteral("TBC045"));
    QExteriorUnitNo = AddLookupRow(*Conditions.right, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    // A contract has no business type.
    Conditions.right->setRowVisible(Conditions.operType, false);
    MasterSQL = QStringLiteral(
        "SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, CAUnitNm, "
        "ContractSum, StockSum, UnStockSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, ContractTypeNo, "
        "ContractTypeName, EndorseDt, ShiftState, BlProcStateNo, BlActStateNo, PrdParticular, InGoodsBill FROM VBC046_4");
    MasterFields = QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,"
                                  "ContractTypeName,ContractSum,EndorseDt,PrdParticular");
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitNm, Num, Price, TxSum, "
                               "Taxrate, UnTxSum, Tax, AddupTurnNum, UnShiftNum FROM VBC048 WHERE COALESCE(PrdWithinNo, '') <> '' AND "
                               "UnShiftNum > 0 AND COALESCE(MaterialMark, 0) = 0");
    DetailFields = QStringLiteral("PrdNm,MainMeasUnitNm,Num,AddupTurnNum,UnShiftNum");
    MasterKeyField = QStringLiteral("BlNo");
    LinkFields = QStringLiteral("BlNo");
    DetailKeyField = QStringLiteral("RowMark");
    MasterLabelTable = QStringLiteral("VBC046_4");
    DetailLabelTable = QStringLiteral("VBC048");
}

void TTBC046ImportDialog::FormCreate()
{
    TvqImportDialogEx::FormCreate();
    SetSourceBlKindNo(QStringLiteral("TBC046_1"));
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QString());
}

void TTBC046ImportDialog::RegisterQueryControls() { Conditions.RegisterWith(*this); }

void TTBC046ImportDialog::RegisterQueryFields()
{
    TvqImportDialogEx::RegisterQueryFields();
    AddQueryField(qkDept, QStringLiteral("OperationDeptNo"));
    AddQueryField(qkEmp, QStringLiteral("OperationEmpNo"));
}

QString TTBC046ImportDialog::ConditionRefusal() const
{
    return Conditions.DaysReversed() ? TPickQueryPanel::DaysReversedText() : QString();
}

int TTBC046ImportDialog::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialogEx::ShowConditionDialog(); });
}

TSqlCondition TTBC046ImportDialog::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("HtC"));
    // Approved, open contracts not wholly received, with goods lines or receipts their class allows.
    c.sql(QStringLiteral("ShiftState <> 2 AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND (PrdParticular = 1 OR InGoodsBill = 1)"));
    AddContainsTerm(c, QStringLiteral("ContractNo"), Conditions.number->text().trimmed());
    AddContainsTerm(c, QStringLiteral("ContractName"), QContractName->text().trimmed());
    AddChoiceTerm(c, QStringLiteral("ContractTypeNo"), QContractTypeNo);
    AddChoiceTerm(c, QStringLiteral("ComNo"), Conditions.company);
    AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), QExteriorUnitNo);
    if (Conditions.dept->Value() == TvqLookUpComboBox2::MultiChoiceKey) AddChoiceTerm(c, QStringLiteral("OperationDeptNo"), Conditions.dept);
    else if (DataModule()) AddDeptTreeTerm(c, QStringLiteral("OperationDeptNo"), Conditions.dept->Value(), DataModule()->DBConn);
    AddChoiceTerm(c, QStringLiteral("OperationEmpNo"), Conditions.emp);
    AddDayRangeTerm(c, QStringLiteral("EndorseDt"), Conditions.from, Conditions.to);
    return c;
}

void TTBC046ImportDialog::CheckImport()
{
    // A class without goods lines lets the contract come over as its head alone.
    if (ImportMaster.IsEmpty() || ImportMaster.FieldByName(QStringLiteral("PrdParticular")).AsBoolean()) TvqImportDialogEx::CheckImport();
}

void TTBC046ImportDialog::FilterChosenRows()
{
    m_linesChosen = false;
    import::forEachRow(ImportDetailEx, [&] {
        m_linesChosen = ImportDetailEx.FieldByName(QStringLiteral("check")).AsBoolean();
        return !m_linesChosen;
    });
    TvqImportDialogEx::FilterChosenRows();
}

} // namespace orvia::modules::purchasing
