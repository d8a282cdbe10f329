#include "modules/sales/dialogs/TTBB001RelationForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "modules/sales/common/SalesGridParts.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::sales {

const TRelationVariant& TTBB001RelationForm::Deliveries()
{
    static const TRelationVariant v{"TTBB001_TBC003RelationForm", "查询待归集的销货单", "选择待归集的销货单", "请输入销货单查询条件：",
                                    "TBC003", "SELECT BlNo, PrdNm, MainMeasUnitName, Num, Price, TxSum, UnTxSum, Tax, AddupTurnNum FROM VBC004", "VBC004",
                                    true};
    return v;
}

const TRelationVariant& TTBB001RelationForm::ServiceIncome()
{
    static const TRelationVariant v{"TTBB001_TBC003_4RelationForm", "查询待归集的服务收入单", "选择待归集的服务收入单",
                                    "请输入服务收入单查询条件：", "TBC003_4",
                                    "SELECT BlNo, ServiceChargeName, MainMeasUnitName, Num, Price, TxSum, UnTxSum, Tax FROM VBC027", "VBC027", false};
    return v;
}

TTBB001RelationForm::TTBB001RelationForm(const TRelationVariant& variant, TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_variant(variant), m_connection(connection)
{
    setObjectName(QString::fromLatin1(variant.className));
    setWindowTitle(QString::fromUtf8(variant.queryTitle));
    LabelCaption()->setText(QString::fromUtf8(variant.hint));
    resize(760, 480);
    auto* box = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    dtFrom = new QDateEdit(ClientArea());
    dtTo = new QDateEdit(ClientArea());
    for (QDateEdit* d : {dtFrom, dtTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    const QDate today = BusinessClock::currentDate();
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    ContractNo = new QLineEdit(ClientArea());
    cbbcust = new TvqLookUpComboBox2(ClientArea());
    cbbcust->setObjectName(QStringLiteral("cbbcust"));
    cbbcust->setDispatchCode(QStringLiteral("TAF071_2"));
    cbbcust->setEnabled(false);
    conditions->addRow(QStringLiteral("客户:"), cbbcust);
    conditions->addRow(QStringLiteral("业务日期:"), dtFrom);
    conditions->addRow(QStringLiteral("至"), dtTo);
    conditions->addRow(QStringLiteral("合同号:"), ContractNo);
    box->addLayout(conditions);
    LabelCount = new QLabel(QStringLiteral("单据记录数：0"), ClientArea());
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    box->addWidget(LabelCount);
    // The candidates above, the current one's lines below.
    const auto grid = [&](TADODataSet& ds, const char* name) {
        auto* src = new TDataSource(this);
        src->setDataSet(&ds);
        auto* g = new TDBGrid(ClientArea());
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSource(src);
        g->SetReadOnly(true);
        box->addWidget(g, 1);
        return g;
    };
    m_candidates = grid(Candidates, "gridMaster");
    m_lines = grid(Lines, "gridDetail");
    Candidates.AfterScroll.add([this](TDataSet&) { loadLines(); });
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { RefreshCandidates(); });
    connect(AddButton(QStringLiteral("btnImport"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { LinkCurrentBill(); });
}

void TTBB001RelationForm::SetOrder(const QString& billNo, const QString& customer, const QString& company)
{
    m_order = billNo.trimmed();
    m_customer = customer.trimmed();
    m_company = company.trimmed();
    cbbcust->SetValue(m_customer);
}

void TTBB001RelationForm::FormShow()
{
    TvqDialog::FormShow();
    setWindowTitle(QString::fromUtf8(m_variant.title));
    m_shown = true;
    hideLineKey();
}

void TTBB001RelationForm::hideLineKey()
{
    // Every line shown is of the current candidate.
    if (m_shown && m_variant.lineKeyHidden && Lines.Active())
        if (TColumn* key = m_lines->Columns().FindColumnByField(QStringLiteral("BlNo"))) key->SetVisible(false);
}

bool TTBB001RelationForm::RefreshCandidates()
{
    if (dtFrom->date() > dtTo->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Not linked yet, approved, of the order's settling party and company; the typed values are parameters.
    QString sql = QStringLiteral(
        "SELECT B.BlNo, B.OperationDt, D.DeptNm, E.EmpNm, U.CAUnitNm, B.ContractNo FROM TBC003 B "
        "LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo "
        "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo "
        "WHERE (B.ShiftToBN IS NULL OR B.ShiftToBN = '') AND B.BlProcStateNo = 'REA' AND B.BlKindNo = :Kind "
        "AND B.CAUnitNo = :Customer AND B.ComNo = :Company AND B.OperationDt >= :DateFrom AND B.OperationDt < :DateTo");
    const QString contract = ContractNo->text().trimmed();
    if (!contract.isEmpty()) sql += QStringLiteral(" AND B.ContractNo = :Contract");
    Candidates.Close();
    Candidates.SetConnection(&m_connection);
    Candidates.SetCommandText(sql + QStringLiteral(" ORDER BY B.BlNo"));
    Candidates.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(QString::fromLatin1(m_variant.billKind)));
    Candidates.Parameters().ParamByName(QStringLiteral("Customer")).SetValue(Variant(m_customer));
    Candidates.Parameters().ParamByName(QStringLiteral("Company")).SetValue(Variant(m_company));
    Candidates.Parameters().ParamByName(QStringLiteral("DateFrom")).SetValue(Variant(DateTime::fromQDate(dtFrom->date())));
    Candidates.Parameters().ParamByName(QStringLiteral("DateTo")).SetValue(Variant(DateTime::fromQDate(dtTo->date().addDays(1))));
    if (!contract.isEmpty()) Candidates.Parameters().ParamByName(QStringLiteral("Contract")).SetValue(Variant(contract));
    try {
        const WaitBoxScope wait(QStringLiteral("正在刷新,请稍侯......"));
        Candidates.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    LabelCount->setText(QStringLiteral("单据记录数：%1").arg(Candidates.RecordCount()));
    LayOutColumns(*m_candidates, {{"BlNo", "单据号码", 110}, {"OperationDt", "业务日期", 90}, {"DeptNm", "部门", 100},
                                  {"EmpNm", "业务员", 80}, {"CAUnitNm", "客户", 140}, {"ContractNo", "合同号", 100}});
    loadLines();
    return true;
}

void TTBB001RelationForm::loadLines()
{
    const bool any = Candidates.Active() && !Candidates.IsEmpty();
    Lines.Close();
    Lines.SetConnection(&m_connection);
    Lines.SetCommandText(QString::fromLatin1(m_variant.lineSql) + QStringLiteral(" WHERE BlKindNo = :Kind AND BlNo = :BlNo"));
    Lines.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(QString::fromLatin1(m_variant.billKind)));
    Lines.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(
        Variant(any ? Candidates.FieldByName(QStringLiteral("BlNo")).AsString() : QString()));
    Lines.Open();
    SetDisplayLabels(Lines, QString::fromLatin1(m_variant.lineLabels));
    hideLineKey();
}

void TTBB001RelationForm::LinkCurrentBill()
{
    if (!Candidates.Active() || Candidates.IsEmpty()) return;
    const QString bill = Candidates.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (bill.isEmpty()) return;
    try {
        bills::callProcedure(m_connection, QStringLiteral("LinkBillToSalesOrder;1"),
                             {{QStringLiteral("@OrderNo"), Variant(m_order)},
                              {QStringLiteral("@BlKindNo"), Variant(QString::fromLatin1(m_variant.billKind))},
                              {QStringLiteral("@BlNo"), Variant(bill)}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    MessageBox(this, QStringLiteral("保存成功"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    // The linked bill is no candidate any more; with none left the dialog is done.
    if (RefreshCandidates() && Candidates.IsEmpty()) setModalResult(mrCancel);
}

} // namespace orvia::modules::sales
