/*
 * Two pick-list windows put customers under credit control and take them off it. The base relation
 * form runs the lists and collects the chosen keys in AddedKeys; the overrides here supply its
 * SQL, the class condition of the tree and the name filter. On OK, ActOkExecute asks about very
 * large saves, calls the virtual SaveRelation and closes. The granting window then offers a grid
 * dialog for credit lines, while the cancelling window first asks about pending deliveries and
 * keeps the answer for its own SaveRelation. GrantCredit runs the granting save from a comma list
 * without showing the form.
 */
#include "modules/customers/credit/TSetCustCredFrom.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/credit/TTAF217_3Form.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

TSetCustCredFrom::TSetCustCredFrom(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("SetCustCredFrom"));
    setWindowTitle(QStringLiteral("设置授信客户窗"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    top->addWidget(new QLabel(QStringLiteral("名称:"), RelatTopPanel));
    FQNm = new QLineEdit(RelatTopPanel);
    FQNm->setObjectName(QStringLiteral("FQNm"));
    top->addWidget(FQNm);
    top->addStretch();
    connect(FQNm, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
    for (TAction* hidden : {ActEdit, ActUnEdit, ActClose}) hidden->setVisible(false);
}

// The tree is built only while FTreeView is null, so a repeated call does not add a second one.
// Without a data module there is no tree, and GetRelationWhere falls back to 1=1.
void TSetCustCredFrom::FormCreate()
{
    // The tree first: the lists open under its (empty) condition.
    if (DataModule() && !FTreeView) {
        QWidget* left = findChild<QWidget*>(QStringLiteral("MainLeftPanel"));
        auto* layout = qobject_cast<QVBoxLayout*>(left->layout());
        auto* title = new QLabel(QStringLiteral("客户分类导航"), left);
        title->setObjectName(QStringLiteral("TreeTitle"));
        layout->insertWidget(0, title);
        FTreeView = new TClassCheckTree(DataModule()->DBConn, TClassVariant::Customers, left);
        FTreeView->setObjectName(QStringLiteral("FTreeView"));
        layout->insertWidget(1, FTreeView, 1);
        // The checks change the condition that GetRelationWhere answers, so the candidates are
        // refreshed first and the name filter is applied to them afterwards.
        connect(FTreeView, &TClassCheckTree::ChecksChanged, this, [this] {
            RefreshCandidates();
            FilterCandidates(true);
        });
    }
    TStandRelatFrom::FormCreate();
    // Repeated after the base FormCreate, so the three actions end up hidden whatever the base did
    // with them.
    for (TAction* hidden : {ActEdit, ActUnEdit, ActClose}) hidden->setVisible(false);
}

// Grouping gives one row per customer: two lines with 100 and 50 used show 150. The outer join
// keeps customers without a line, whose sums COALESCE turns into 0. The flag is coalesced too,
// because a null would satisfy neither the =0 nor the =1 condition of the lists. creditOnly
// narrows the customers in WHERE, before the grouping.
QString TSetCustCredFrom::customerSource(bool creditOnly)
{
    return QStringLiteral("SELECT COALESCE(U.IfCredStandingContl, 0) AS IfCredStandingContl, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, "
                          "CAST(SUM(COALESCE(L.AlUseSum, 0)) AS MONEY) AS AlUseSum, CAST(SUM(COALESCE(L.UnUseSum, 0)) AS MONEY) AS UnUseSum "
                          "FROM TAF071 U LEFT OUTER JOIN VAF217 L ON L.CustNo = U.CAUnitNo "
                          "WHERE U.CAUnitTypeNo <> 2 AND U.StopUseState = 1%1 "
                          "GROUP BY U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, U.IfCredStandingContl")
        .arg(creditOnly ? QStringLiteral(" AND U.IfCredStandingContl = 1") : QString());
}

QString TSetCustCredFrom::GetSourceSQL() { return customerSource(false); }

// The brackets hold the class condition together when GetCandidateWhere puts it behind an AND,
// even if it contains an OR.
QString TSetCustCredFrom::GetRelationWhere()
{
    if (!FTreeView) return QStringLiteral("1=1");
    // The class keys are written as quoted literals: the list's text is one statement without parameters.
    return QStringLiteral("(") + FTreeView->Condition(QStringLiteral("CAUnitNo")).LiteralText() + u')';
}

// The trimmed text is looked for in the code or the name: typing ab gives CAUnitCode like '%ab%'
// OR CAUnitNm like '%ab%'. Blank text answers an empty filter.
QString TSetCustCredFrom::GetCandidateFilter()
{
    const QString t = FQNm->text().trimmed();
    if (t.isEmpty()) return {};
    const QString pattern = sql::quotedLiteral(u'%' + t + u'%');
    return QStringLiteral("CAUnitCode like %1 OR CAUnitNm like %1").arg(pattern);
}

void TSetCustCredFrom::ShowRecordCount(TDataSet& dataSet)
{
    TStandRelatFrom::ShowRecordCount(dataSet);
    if (&dataSet == &AllDataSet) {
        for (const char* used : {"AlUseSum", "UnUseSum"})
            if (TField* f = AllDataSet.FindField(QLatin1String(used))) f->SetVisible(false);
    }
    // The counts are kept up to date, not shown.
    AllLabel->setText(m_allCaption + QString::number(AllDataSet.Active() ? AllDataSet.RecordCount() : 0));
    // A closed list counts as 0, so an inactive dataset is not asked for its record count.
    SelLabel->setText(m_selCaption + QString::number(SelDataSet.Active() ? SelDataSet.RecordCount() : 0));
    AllLabel->hide();
    SelLabel->hide();
}

// The two key lists are measured against LargeSaveRows separately, not by their sum. No is the
// default button, and answering it closes the window with nothing saved.
void TSetCustCredFrom::ActOkExecute()
{
    if ((AddedKeys.size() > LargeSaveRows || RemovedKeys.size() > LargeSaveRows) &&
        MessageBox(this, QStringLiteral("已选数据的记录数大于500，有可能导致保存失败，是否继续？"), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        close();
        return;
    }
    // The keys are cleared only after a successful save. The window closes in both cases, as
    // SaveRelation has already shown the failure.
    if (SaveRelation()) clearKeyLists();
    close();
}

// Writes only AddedKeys; RemovedKeys plays no part in a grant. True means that the grant was
// written, whatever happens in the grid dialog afterwards. SetCustNos is emptied first and filled
// only when that dialog was accepted, so callers can tell whether credit lines were entered.
bool TSetCustCredFrom::SaveRelation()
{
    SetCustNos.clear();
    const QStringList added = PlainKeys(AddedKeys);
    try {
        // The cursor object lives only inside the try block, so it is destroyed before either
        // message box opens.
        WaitCursor wait;
        grantCredit(DataModule()->DBConn, added);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("设置失败!") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示！"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (MessageBox(this, QStringLiteral("设置成功!是否为所设置的授信客户增加信誉金？"), QStringLiteral("提示！"), MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        TTAF217_3Form grid(*this);
        grid.CustNoList = added;
        grid.LoadRows();
        const int result = RunGridDialog ? RunGridDialog(grid) : grid.exec();
        // Either sign of acceptance counts: the value the runner returned, or the result the
        // dialog itself holds.
        if (result == QDialog::Accepted || grid.result() == QDialog::Accepted) SetCustNos = added;
    }
    return true;
}

// Fills AddedKeys directly instead of through the lists and then shares SaveRelation with the
// form. LoginID 1 skips the rights test, and a missing Permission object counts as having no
// right.
bool TSetCustCredFrom::GrantCredit(const QString& customers)
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    // The message for an operator without the right to grant; the grant itself is checked by the server.
    if (dm->LoginInfo.LoginID != 1 && (!dm->Permission || !dm->Permission->RightsOn(CreditObject)->hasRight(201))) {
        MessageBox(this, GetPhrase(1127), GetPhrase(7008) + QStringLiteral("(1127)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Keys left from an earlier use would be granted along with the new ones.
    RemovedKeys.clear();
    AddedKeys.clear();
    // Empty parts are skipped and a repeated customer is taken once: "7,8,,7" leaves the keys of 7
    // and 8. The keys get the quoted form that PlainKeys undoes in SaveRelation.
    for (const QString& c : customers.split(u',', Qt::SkipEmptyParts))
        if (const QString key = QuotedKey(Variant(sql::literalText(c.trimmed()))); !AddedKeys.contains(key)) AddedKeys << key;
    return SaveRelation();
}

TReSetCustCredFrom::TReSetCustCredFrom(QWidget* parent) : TSetCustCredFrom(parent)
{
    setObjectName(QStringLiteral("ReSetCustCredFrom"));
    setWindowTitle(QStringLiteral("取消授信客户窗"));
}

// The captions are set before the base FormCreate because the lists open in there, and
// ShowRecordCount puts the captions in front of the counts.
void TReSetCustCredFrom::FormCreate()
{
    m_allCaption = GetPhrase(8160);
    m_selCaption = GetPhrase(8161);
    TSetCustCredFrom::FormCreate();
}

// The earlier answer is reset first, so it cannot carry over to a new choice of customers. With
// nothing pending the method answers true while m_pushPending stays false, and SaveRelation then
// passes on no deliveries.
bool TReSetCustCredFrom::confirmPending()
{
    m_pushPending = false;
    Pending = pendingCreditDeliveries(DataModule()->DBConn, PlainKeys(AddedKeys));
    if (Pending.empty()) return true;
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PendingBillsDialog"));
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(500, 350));
    auto* layout = new QVBoxLayout(dialog.pnlMain);
    layout->addWidget(new QLabel(QStringLiteral("    存在未失信审批的销货单，是否继续？"), dialog.pnlMain));
    TClientDataSet rows;
    for (const char* f : {"BlKindNo", "CAUnitNo", "CAUnitNm", "BlNo"}) rows.FieldDefs().Add(QLatin1String(f), ftString, 500);
    rows.CreateDataSet();
    // Rows are appended in the order of Pending, so grid row n is Pending[n]. The cell callback
    // below relies on that match.
    for (const PendingDelivery& d : Pending) {
        rows.Append();
        rows.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(d.kind));
        rows.FieldByName(QStringLiteral("CAUnitNo")).SetValue(Variant(d.unit));
        rows.FieldByName(QStringLiteral("CAUnitNm")).SetValue(Variant(d.unitName));
        rows.FieldByName(QStringLiteral("BlNo")).SetValue(Variant(d.billNo));
        rows.Post();
    }
    rows.First();
    SetDisplayLabels(rows, QStringLiteral("VBC003"));
    rows.FieldByName(QStringLiteral("BlKindNo")).SetVisible(false);
    rows.FieldByName(QStringLiteral("CAUnitNo")).SetVisible(false);
    TDataSource source;
    source.setDataSet(&rows);
    auto* grid = new TDBGrid(dialog.pnlMain);
    grid->setObjectName(QStringLiteral("GridEmp"));
    grid->SetReadOnly(true);
    grid->SetDataSource(&source);
    // Consecutive deliveries of one customer stand as one group: the name once, no line inside the group.
    grid->OnGetCellParams = [this](TCellParams& cell) {
        // For the names A, A, B, row 0 shows A without a line, row 1 is blank with a line, and row
        // 2 shows B with a line. Rows outside the vector are left as they are.
        if (!cell.column || cell.column->FieldName() != u"CAUnitNm" || cell.row < 0 || cell.row >= int(Pending.size())) return;
        const QString& name = Pending[size_t(cell.row)].unitName;
        if (cell.row > 0 && Pending[size_t(cell.row) - 1].unitName == name) cell.text.clear();
        cell.BottomLine = cell.row + 1 >= int(Pending.size()) || Pending[size_t(cell.row) + 1].unitName != name;
    };
    layout->addWidget(grid, 1);
    dialog.pnlMain->show();
    m_pushPending = AnsweredYes(dialog, RunPendingDialog);
    return m_pushPending;
}

void TReSetCustCredFrom::ActOkExecute()
{
    // Declined, nothing is saved and the form stays open.
    if (!confirmPending()) return;
    // The base calls the virtual SaveRelation, which reads Pending and m_pushPending, so
    // confirmPending has to come first.
    TSetCustCredFrom::ActOkExecute();
}

// Replaces the granting save entirely, so no credit lines are offered afterwards. The pending
// deliveries are handed over only when the operator confirmed them; otherwise cancelCredit gets an
// empty list.
bool TReSetCustCredFrom::SaveRelation()
{
    TvqDM* dm = DataModule();
    try {
        WaitCursor wait;
        cancelCredit(dm->DBConn, PlainKeys(AddedKeys), m_pushPending ? Pending : std::vector<PendingDelivery>{}, dm->LoginInfo.HandlerNo,
                     dm->GetSysNoOfObject(CreditObject));
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("取消授信客户失败！") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                   GetPhrase(7008) + QStringLiteral("(7309)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::customers
