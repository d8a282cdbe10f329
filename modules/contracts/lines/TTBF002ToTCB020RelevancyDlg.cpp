/*
 * Lists the payment applications linked to chosen stages of one contract and lets the user open or
 * delete them. LoadApplications stores the contract and the row marks, and reload queries with
 * them, both at the start and after each deletion. Opening and deleting are handed to the TCB020
 * form by bill number, so the dialog itself changes no table.
 */
#include "modules/contracts/lines/TTBF002ToTCB020RelevancyDlg.h"

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

TTBF002ToTCB020RelevancyDlg::TTBF002ToTCB020RelevancyDlg(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBF002ToTCB020RelevancyDlg"));
    setWindowTitle(QStringLiteral("付款分期关联付款申请单"));
    resize(720, 360);
    auto* box = new QVBoxLayout(this);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    ActDelete = actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除"));
    ActDelete->OnExecute = [this](TAction*) { DeleteApplication(); };
    ActClose = actions->addAction(QStringLiteral("ActClose"), QStringLiteral("退出"));
    ActClose->OnExecute = [this](TAction*) { reject(); };
    bar->addAction(ActDelete);
    bar->addAction(ActClose);
    box->addWidget(bar);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("GridResult"));
    m_grid->SetDataSet(&DataSetTCB019);
    box->addWidget(m_grid);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!DataSetTCB019.Active() || DataSetTCB019.IsEmpty()) return;
        const QString no = DataSetTCB019.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        if (!no.isEmpty()) OpenBill(QStringLiteral("TCB020"), no, QStringLiteral("BlNo"));
    });
}

bool TTBF002ToTCB020RelevancyDlg::LoadApplications(const QString& contractBlNo, const QList<int>& rowMarks)
{
    // Kept as members because reload repeats the same query after a deletion, when the caller's
    // arguments are gone.
    m_contract = contractBlNo;
    m_marks = rowMarks;
    if (reload()) return true;
    messageBox(parentWidget(), QStringLiteral("无关联单据"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTBF002ToTCB020RelevancyDlg::DeleteApplication()
{
    if (!DataSetTCB019.Active() || DataSetTCB019.IsEmpty()) return;
    const QString no = DataSetTCB019.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // When the form reports no deletion, OnDeleted is not called and the list stays as it was.
    if (!DeleteBillThroughForm(QStringLiteral("TCB020"), QStringLiteral("BlNo"), no, this, prepareApplyForm)) return;
    if (OnDeleted) OnDeleted();
    // The result is ignored on purpose of staying open: once the last application is gone the grid
    // is empty and "删除" disabled, without the "无关联单据" message that LoadApplications gives.
    reload();
}

bool TTBF002ToTCB020RelevancyDlg::reload()
{
    // With no marks the list becomes IN (-1) further down, so the statement never carries an empty
    // list.
    QStringList marks;
    for (int m : m_marks) marks << QString::number(m);
    TSqlCondition c;
    // TCB019 holds a row per linked stage, so an application covering marks 3 and 5 would come out
    // of the join twice; DISTINCT shows it once. Links that already have a PayBN are left out.
    c.sql(QStringLiteral("SELECT DISTINCT V.BlNo, V.DeptNm, V.EmpNm, V.SquareManName, V.PayDt, V.ComNm, V.ApplyPaySum, V.SquareSum AS PaySum, "
                         "V.UnSquareSum AS UnPaySum FROM TCB019 L INNER JOIN VCB020 V ON V.BlNo = L.PayApplyNo "
                         "WHERE L.PayApplyNo IS NOT NULL AND L.PayBN IS NULL AND L.RowTableName = 'TBF002' AND V.ContractBN = "))
        .value(Variant(m_contract))
        .sql(QStringLiteral(" AND L.RowMark IN "))
        .valueList(marks.isEmpty() ? QStringList{QStringLiteral("-1")} : marks);
    DataSetTCB019.Close();
    OpenSqlCondition(DataSetTCB019, m_connection, c);
    // Set before the early return, so that an empty result disables the button too.
    ActDelete->setEnabled(!DataSetTCB019.IsEmpty());
    if (DataSetTCB019.IsEmpty()) return false;
    const std::pair<const char*, const char*> labels[] = {{"BlNo", "申请单号"},   {"DeptNm", "部门"},       {"EmpNm", "业务员"},
                                                          {"SquareManName", "收款单位"}, {"PayDt", "付款日期"}, {"ComNm", "公司"},
                                                          {"ApplyPaySum", "申请金额"}, {"PaySum", "已付金额"}, {"UnPaySum", "未付金额"}};
    for (const auto& [name, label] : labels)
        if (TField* f = DataSetTCB019.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(label));
    return true;
}

} // namespace orvia::modules::contracts
