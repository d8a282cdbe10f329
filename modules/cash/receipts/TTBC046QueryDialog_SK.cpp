/*
 * Lets the user choose a sales contract, and one of its instalments where it has them, for a
 * receipt to be booked against. Execute() lists contracts with an amount still open, and each move
 * in that list makes openStages() read the instalments of the current contract. OK and a double
 * click on an instalment both go through Confirm(), which closes the dialog only if checkChoice()
 * agrees; Execute() then copies the chosen rows into `choice`. Both queries leave out the receipt
 * held in m_except, so it must be set before either runs.
 */
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Hides every field and shows the named ones again under their captions; names the dataset lacks
// are skipped. Hidden fields can still be read by name, as Execute() does with ComNo and RowMark.
void label(TDataSet& ds, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
    for (const auto& [name, text] : shown)
        if (TField* f = ds.FindField(field(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(text));
        }
}

} // namespace

// Both pointers are handed back through the reference parameters, but the boxes belong to the
// returned strip and live no longer than it.
QWidget* FixedPartyStrip(QWidget* parent, TvqLookUpComboBox2*& company, TvqLookUpComboBox2*& unit)
{
    auto* strip = new QWidget(parent);
    auto* fixed = new QHBoxLayout(strip);
    fixed->setContentsMargins(0, 0, 0, 0);
    const auto shown = [strip, fixed](const char* caption, const char* name, const char* code) {
        fixed->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        auto* combo = new TvqLookUpComboBox2(strip);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        combo->setDisplayNullText(QString());
        // Disabled, so the values can only be set by code.
        combo->setEnabled(false);
        fixed->addWidget(combo, 1);
        return combo;
    };
    company = shown("公司:", "FixedComNo", "VAF120_GS");
    unit = shown("往来单位:", "FixedUnitNo", "TAF071_5");
    return strip;
}

TTBC046QueryDialog_SK::TTBC046QueryDialog_SK(TADOConnection& connection, QWidget* owner) : TvqDialog(owner), m_connection(connection)
{
    setObjectName(QStringLiteral("TBC046QueryDialog_SK"));
    setWindowTitle(QStringLiteral("选择合同"));
    LabelCaption()->setText(QStringLiteral("选择合同"));
    auto* rows = new QVBoxLayout(ClientArea());
    // The company and payer the receipt fixed, shown and not changed.
    QWidget* strip = FixedPartyStrip(ClientArea(), FixedComNo, FixedUnitNo);
    rows->addWidget(strip);
    m_filterPanel = new QWidget(ClientArea());
    m_filterPanel->setObjectName(QStringLiteral("PanelFilterFields"));
    rows->addWidget(m_filterPanel);
    m_gridResult = new TDBGrid(ClientArea());
    m_gridResult->setObjectName(QStringLiteral("GridResult"));
    m_sourceResult = new TDataSource(this);
    m_sourceResult->setDataSet(&DataSetResult);
    m_sourceResult->AutoEdit = false;
    m_gridResult->SetDataSource(m_sourceResult);
    rows->addWidget(m_gridResult, 3);
    auto* pages = new QTabWidget(ClientArea());
    m_gridDetail = new TDBGrid(pages);
    m_gridDetail->setObjectName(QStringLiteral("GridDetail"));
    m_sourceDetail = new TDataSource(this);
    m_sourceDetail->setDataSet(&DataSetDetail);
    m_sourceDetail->AutoEdit = false;
    m_gridDetail->SetDataSource(m_sourceDetail);
    pages->addTab(m_gridDetail, QStringLiteral("分期记录"));
    rows->addWidget(pages, 2);
    DataSetResult.SetConnection(&connection);
    DataSetDetail.SetConnection(&connection);
    // The instalments follow the contract list through this hook, whichever way the current row
    // moves.
    DataSetResult.AfterScroll.add([this](TDataSet&) { openStages(); });
    connect(AddButton(QStringLiteral("btnFilter"), QStringLiteral("过滤")), &QPushButton::clicked, this, [this] {
        // The filter bar does not exist until the first Execute(), hence the test. The panel is
        // reloaded only when the settings dialog reports success.
        if (m_filterBar && m_filterBar->ShowFilterSetDialog()) LoadContainerUI(m_filterPanel);
    });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(m_gridDetail, &QAbstractItemView::doubleClicked, this, [this] { Confirm(); });
    resize(760, 480);
}

// Child widgets are deleted by the base destructor, after this class's own members are gone. The
// filter bar, which was given the result grid, and the grids' links to the data sources must
// therefore be undone here.
TTBC046QueryDialog_SK::~TTBC046QueryDialog_SK()
{
    m_filterBar.reset();
    m_gridResult->SetDataSource(nullptr);
    m_gridDetail->SetDataSource(nullptr);
}

// `choice` is both input and output: its company, unit, contract and row mark narrow the list and
// place the cursor, and it is written only after OK. On a false return the caller's values are
// unchanged.
bool TTBC046QueryDialog_SK::Execute(const QString& exceptReceipt, Choice& choice, const std::function<int(TTBC046QueryDialog_SK&)>& run)
{
    m_except = exceptReceipt.trimmed();
    // The inner query works out what is still open per contract, and the outer one can then filter
    // on that alias. For a contract of 1000 with receipts of 300 and 200, changing the second
    // receipt leaves it out, so 300 counts as received and 700 as open. Contracts qualify through
    // their class's GathBill mark or their own GathPlan, and must be in state REA, active and more
    // than zero open.
    DataSetResult.Close();
    // The receipt's company and payer fix the list; their codes are values.
    QString text = QStringLiteral(
        "SELECT * FROM (SELECT B.ID, B.BlKindNo, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsName, B.OperationDeptNm, B.OperationEmpNm, "
        "B.CAUnitNm, B.ComNm, B.ContractSum, COALESCE(G.GathSum, 0) AS GathSum, COALESCE(B.ContractSum, 0) - COALESCE(G.GathSum, 0) AS UnGathSum, "
        "COALESCE(I.MakeOutSum, 0) AS MakeOutSum, COALESCE(B.ContractSum, 0) - COALESCE(I.MakeOutSum, 0) AS UnMakeOutSum, "
        "B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.ContractTypeName, B.ExteriorUnitNo, B.ComNo, B.OperationEmpNo, B.OperationDeptNo, "
        "B.BlProcStateNo, B.BlActStateNo, B.ContractClsNo, B.ContractTypeNo, B.GathPlan, COALESCE(K.GathBill, 0) AS GathBill FROM VBC046_Base B "
        "LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = B.ContractClsNo "
        // Invoiced: the sales invoices verified under the contract.
        "LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(COALESCE(MakeOutSum, 0)) AS MakeOutSum FROM VBB004_1 GROUP BY BlKindNo, BlNo) I "
        "ON I.BlKindNo = B.BlKindNo AND I.BlNo = B.BlNo "
        "LEFT OUTER JOIN (SELECT ContractNo, SUM(COALESCE(SquareSum, 0)) AS GathSum FROM TCB001 WHERE COALESCE(ContractNo, '') <> '' AND "
        "GathBN <> :Except GROUP BY ContractNo) G ON G.ContractNo = B.ContractNo "
        "WHERE B.BlKindNo = 'TBC046_3' AND (COALESCE(K.GathBill, 0) = 1 OR B.GathPlan = 1)) T "
        "WHERE BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND UnGathSum > 0");
    // Only the contracts the operator may see of the sales contracts.
    text += QStringLiteral(" AND ") +
            BuildPopeWhere(QStringLiteral("TBC046_3"), 202, QStringLiteral("ComFNm=ComNo;DeptFNm=OperationDeptNo;EmpFNm=OperationEmpNo"));
    // The company and unit terms appear only when given, and the same tests below decide whether
    // their parameters are set. Text and parameters have to change together.
    if (!choice.comNo.trimmed().isEmpty()) text += QStringLiteral(" AND ComNo = :Com");
    if (!choice.unitNo.trimmed().isEmpty()) text += QStringLiteral(" AND ExteriorUnitNo = :Unit");
    text += QStringLiteral(" ORDER BY BlNo");
    DataSetResult.SetCommandText(text);
    DataSetResult.Parameters().ParamByName(field("Except")).SetValue(Variant(m_except));
    if (!choice.comNo.trimmed().isEmpty()) DataSetResult.Parameters().ParamByName(field("Com")).SetValue(Variant(choice.comNo.trimmed()));
    if (!choice.unitNo.trimmed().isEmpty()) DataSetResult.Parameters().ParamByName(field("Unit")).SetValue(Variant(choice.unitNo.trimmed()));
    DataSetResult.Open();
    label(DataSetResult, {{"BlNo", "合同编码"}, {"ContractNo", "合同号"}, {"ContractName", "合同名称"}, {"ContractClsName", "合同类别"},
                          {"CAUnitNm", "客户"}, {"ComNm", "公司"}, {"ContractSum", "合同金额"}, {"GathSum", "已收金额"},
                          {"UnGathSum", "未收金额"}, {"MakeOutSum", "已开票金额"}, {"UnMakeOutSum", "未开票金额"}, {"EndorseDt", "签约日期"},
                          {"EndDt", "结束日期"}});
    m_gridResult->Columns().RebuildFromFields(DataSetResult);
    FixedComNo->SetValue(choice.comNo.trimmed());
    FixedUnitNo->SetValue(choice.unitNo.trimmed());
    // Built once, on the first run, when the result grid already has its columns; later runs keep
    // the same bar.
    if (!m_filterBar) {
        TvqDM* dm = TvqDM::Instance();
        m_filterBar = std::make_unique<TFilterBuilder>(QString::number(dm ? dm->LoginInfo.LoginID : 0), &m_connection, m_gridResult,
                                                       objectName());
        // Until the operator chooses his own, the bar narrows by the contract's number, name, class and customer.
        if (m_filterBar->FieldList().trimmed().isEmpty()) m_filterBar->SetFields(QStringLiteral("ContractNo,ContractName,ContractClsName,CAUnitNm"));
        m_filterBar->BuildOnPanel(m_filterPanel, 0);
    }
    DataSetResult.SetFiltered(true);
    if (!choice.contractNo.trimmed().isEmpty()) DataSetResult.Locate(field("ContractNo"), Variant(choice.contractNo.trimmed()));
    // Called directly because the cursor may not have moved: no contract was passed, it was not
    // found, or it was already current. The instalments must be open before the next line can look
    // for a row mark.
    openStages();
    // Row marks above zero name an instalment; the -1 that Execute() returns for a contract
    // without instalments is skipped.
    if (choice.rowMark > 0 && DataSetDetail.Active()) DataSetDetail.Locate(field("RowMark"), Variant(choice.rowMark));
    // A given `run` stands in for the modal loop and has to answer mrOk to the same effect. The
    // list is checked again because the reads below need a current row.
    if ((run ? run(*this) : ShowModal()) != mrOk || DataSetResult.IsEmpty()) return false;
    const auto value = [this](const char* f) { return DataSetResult.FieldByName(field(f)).AsString().trimmed(); };
    choice.comNo = value("ComNo");
    choice.unitNo = value("ExteriorUnitNo");
    choice.contractNo = value("ContractNo");
    choice.blNo = value("BlNo");
    // With instalments the current one decides the open amount, otherwise the contract does. For a
    // contract with 700 open whose chosen instalment of 400 has received 100, the result is 300
    // with that row's mark; without instalments it is 700 with mark -1.
    const bool planned = DataSetDetail.Active() && !DataSetDetail.IsEmpty();
    const TDataSet& from = planned ? static_cast<const TDataSet&>(DataSetDetail) : DataSetResult;
    // Both queries name the open amount UnGathSum, which lets one lookup serve either dataset.
    const TField& open = from.FieldByName(field("UnGathSum"));
    choice.open = open.IsNull() ? Currency() : open.AsCurrency();
    choice.rowMark = planned ? DataSetDetail.FieldByName(field("RowMark")).AsInteger() : -1;
    return true;
}

// Reads the instalments of the current contract with what each has received: one of 400 with a
// linked receipt of 100 shows 300 open. Receipts are linked by contract number and row mark, while
// the plan rows know only the bill number, so the join to TBC046 supplies the contract number. The
// outer joins keep rows that have no receipt or no auditor yet.
void TTBC046QueryDialog_SK::openStages()
{
    DataSetDetail.Close();
    const QString contract = DataSetResult.Active() && !DataSetResult.IsEmpty() ? DataSetResult.FieldByName(field("BlNo")).AsString().trimmed() : QString();
    // The dataset stays closed here, so an empty contract list never shows the instalments of the
    // contract before.
    if (contract.isEmpty()) return;
    // What each plan row received: the receipts linked to it, not the payment applications, the receipt being changed left out.
    DataSetDetail.SetCommandText(QStringLiteral(
        "SELECT P.ID, P.BlKindNo, P.BlNo, P.RowNo, P.RowMark, P.GathPayFundType, P.GathPayFundDt, P.Sum, COALESCE(S.GathSum, 0) AS GathSum, "
        "COALESCE(P.Sum, 0) - COALESCE(S.GathSum, 0) AS UnGathSum, P.AuditManNo, A.EmpNm AS AuditManNm, P.AuditState, P.AuditTime, "
        "CASE WHEN COALESCE(P.AuditState, 0) = 0 THEN '未审定' ELSE '已审定' END AS AuditStateNm FROM TBF001 P "
        "INNER JOIN TBC046 C ON C.BlKindNo = P.BlKindNo AND C.BlNo = P.BlNo LEFT OUTER JOIN TAF074 A ON A.EmpNo = P.AuditManNo "
        "LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(R.SquareSum, 0)) AS GathSum FROM TCB019 L INNER JOIN TCB001 R ON "
        "R.GathBN = L.PayBN WHERE L.PayApplyNo IS NULL AND COALESCE(L.RowTableName, 'TBF001') = 'TBF001' AND L.PayBN <> :Except GROUP BY L.ContractNo, L.RowMark) S ON S.ContractNo = C.ContractNo "
        "AND S.RowMark = P.RowMark WHERE P.BlKindNo = 'TBC046_3' AND P.BlNo = :No ORDER BY P.RowMark"));
    // The same exception as in the contract list, so that both grids leave out the receipt being
    // changed.
    DataSetDetail.Parameters().ParamByName(field("Except")).SetValue(Variant(m_except));
    DataSetDetail.Parameters().ParamByName(field("No")).SetValue(Variant(contract));
    DataSetDetail.Open();
    label(DataSetDetail, {{"RowNo", "行号"}, {"GathPayFundType", "收款类型"}, {"GathPayFundDt", "收款日期"}, {"Sum", "金额"},
                          {"GathSum", "已收金额"}, {"UnGathSum", "剩余金额"}, {"AuditStateNm", "审定状态"}});
    m_gridDetail->Columns().RebuildFromFields(DataSetDetail);
}

// Judges the current rows of both grids and explains a refusal, except for an empty contract list,
// which is turned down without a message.
bool TTBC046QueryDialog_SK::checkChoice()
{
    const auto refuse = [this](const char* text) {
        MessageBox(this, QString::fromUtf8(text), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return false;
    // Once a contract has instalments, the current one must be approved and have something open;
    // the contract's own figures are not consulted.
    if (DataSetDetail.Active() && !DataSetDetail.IsEmpty()) {
        if (DataSetDetail.FieldByName(field("AuditState")).AsInteger() == 0) return refuse("不能选择未审定的分期记录！");
        const TField& open = DataSetDetail.FieldByName(field("UnGathSum"));
        // Zero and below are both refused, so an instalment of 400 that received 450, with -50
        // open, cannot be chosen either.
        if (open.IsNull() || open.AsCurrency() <= Currency()) return refuse("不能选择剩余金额为0的分期记录！");
        return true;
    }
    // Reached only without instalment rows. A contract marked as having a plan is refused then,
    // while one with GathPlan 0 may be chosen as a whole.
    if (DataSetResult.FieldByName(field("GathPlan")).AsInteger() != 0) return refuse("不能选择无分期的合同！");
    return true;
}

// After a refusal no modal result is set, so the dialog stays open for another choice.
void TTBC046QueryDialog_SK::Confirm()
{
    if (checkChoice()) setModalResult(mrOk);
}

} // namespace orvia::modules::cash
