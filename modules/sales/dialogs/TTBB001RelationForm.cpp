/*
 * Finds the bills that can be tied to a sales order and links them one at a time. A
 * TRelationVariant supplies what differs between deliveries and service income: titles, bill kind,
 * line query and line fields. SetOrder must come before the list is read, because GetWhereParams
 * filters by the order's customer and company. After a successful read, Query and
 * RefreshCandidates both call HideMarkColumns, which clears the marks so that the lower list
 * follows the current bill. LinkCurrentBill has the server make the link, reads the list again and
 * closes the dialog once no candidate is left.
 */
#include "modules/sales/dialogs/TTBB001RelationForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/import/ImportRows.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString MarkField = QStringLiteral("MasterMark");
const QString DaysReversed = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");

// Hides a column of a list, in its dataset and in the grid showing it.
void hideColumn(TDataSet& dataSet, TDBGrid& grid, const QString& field)
{
    // The dataset field and the grid column are looked up separately, and whichever is absent is
    // passed over.
    if (TField* f = dataSet.FindField(field)) f->SetVisible(false);
    if (TColumn* c = grid.Columns().FindColumnByField(field)) c->SetVisible(false);
}

} // namespace

const TRelationVariant& TTBB001RelationForm::Deliveries()
{
    // Built on the first call and kept until the program ends, so a reference to it stays valid
    // for a form.
    static const TRelationVariant v{"TTBB001_TBC003RelationForm", "查询待归集的销货单", "选择待归集的销货单", "请输入销货单查询条件：",
                                    "TBC003",
                                    "SELECT BlKindNo, BlNo, RowMark, PrdNm, MainMeasUnitName, Num, Price, TxSum, UnTxSum, Tax, AddupTurnNum FROM VBC004",
                                    "VBC004", "BlNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,UnTxSum,Tax,AddupTurnNum", true};
    return v;
}

const TRelationVariant& TTBB001RelationForm::ServiceIncome()
{
    // The closing false keeps the bill number visible in the service lines; for the goods lines
    // RebuildDetailCopy hides it.
    static const TRelationVariant v{"TTBB001_TBC003_4RelationForm", "查询待归集的服务收入单", "选择待归集的服务收入单",
                                    "请输入服务收入单查询条件：", "TBC003_4",
                                    "SELECT BlKindNo, BlNo, RowMark, ServiceChargeName, MainMeasUnitName, Num, Price, TxSum, UnTxSum, Tax FROM VBC027",
                                    "VBC027", "BlNo,ServiceChargeName,MainMeasUnitName,Num,Price,TxSum,UnTxSum,Tax", false};
    return v;
}

TTBB001RelationForm::TTBB001RelationForm(const TRelationVariant& variant, TADOConnection& connection, QWidget* parent)
    : TvqImportMoreDialog(parent), m_variant(variant)
{
    setObjectName(QString::fromLatin1(variant.className));
    setWindowTitle(QString::fromUtf8(variant.queryTitle));
    resize(760, 480);
    // Every sales bill of the kind with its names; the condition picks the candidates.
    MasterSQL = QStringLiteral(
        "SELECT B.BlKindNo, B.BlNo, B.OperationDt, B.ComNo, B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm, B.CAUnitNo, "
        "P.SquareManName AS CAUnitNm, B.ContractNo, B.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName, B.ShiftToBN, "
        "B.BlProcStateNo FROM TBC003 B LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.ShiftToBlKindNo "
        "LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo "
        "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = B.SquareManTypeNo AND P.SquareManNo = B.CAUnitNo");
    // Only these columns are shown. The query also selects ShiftToBN, BlProcStateNo and ComNo,
    // which GetWhereParams names without an alias, so they have to stay in its select list.
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo");
    DetailSQL = QString::fromLatin1(variant.lineSql);
    DetailFields = QString::fromLatin1(variant.lineFields);
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC003");
    DetailLabelTable = QString::fromLatin1(variant.lineLabels);
    PopupCaption = windowTitle();
    ResultPageControl->setTabText(0, QStringLiteral("单据记录数：0"));

    auto* box = new QVBoxLayout(panCondition);
    auto* hint = new QLabel(QString::fromUtf8(variant.hint), panCondition);
    hint->setObjectName(QStringLiteral("LabelHint"));
    box->addWidget(hint);
    auto* rows = new QFormLayout;
    box->addLayout(rows);
    cbbcust = new TvqLookUpComboBox2(panCondition);
    cbbcust->setObjectName(QStringLiteral("cbbcust"));
    cbbcust->setDispatchCode(QStringLiteral("TAF071_2"));
    // For display only: SetOrder fills it, and the condition reads m_customer and not this box.
    cbbcust->setEnabled(false);
    rows->addRow(QStringLiteral("客户:"), cbbcust);
    dtFrom = new TDateEdit(panCondition);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo = new TDateEdit(panCondition);
    dtTo->setObjectName(QStringLiteral("dtTo"));
    const QDate today = BusinessClock::currentDate();
    // The range starts as the month to date: on 17 May it runs from 1 to 17 May.
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    auto* days = new QHBoxLayout;
    days->addWidget(dtFrom);
    days->addWidget(new QLabel(QStringLiteral("至"), panCondition));
    days->addWidget(dtTo);
    rows->addRow(QStringLiteral("业务日期:"), days);
    ContractNo = new QLineEdit(panCondition);
    ContractNo->setObjectName(QStringLiteral("ContractNo"));
    rows->addRow(QStringLiteral("合同号:"), ContractNo);
    panTop->setFixedHeight(150);

    // The connection is set before PrepareImport, and both come after the queries, field lists and
    // condition controls, so that the preparation finds them in place.
    SetConnection(&connection);
    PrepareImport();
}

void TTBB001RelationForm::FormCreate()
{
    // The base class goes first, as the disconnect below can only remove a connection that has
    // already been made.
    TvqImportMoreDialog::FormCreate();
    // A double click does not link: only "确定" does.
    disconnect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TvqImportDialog::Import);
}

// Customer and company narrow the candidates, while the order number is used only when a bill is
// linked. All three are trimmed here, because they go into the condition and the procedure call as
// they are kept.
void TTBB001RelationForm::SetOrder(const QString& billNo, const QString& customer, const QString& company)
{
    m_order = billNo.trimmed();
    m_customer = customer.trimmed();
    m_company = company.trimmed();
    cbbcust->SetValue(m_customer);
}

void TTBB001RelationForm::FormShow()
{
    TvqImportMoreDialog::FormShow();
    // Replaces the query title of the constructor, which lives on in PopupCaption.
    setWindowTitle(QString::fromUtf8(m_variant.title));
    HideMarkColumns();
}

bool TTBB001RelationForm::daysReversed() const
{
    // An empty end cannot be reversed, and two equal days make a valid range of one day.
    return !dtFrom->isEmpty() && !dtTo->isEmpty() && dtFrom->date() > dtTo->date();
}

TSqlCondition TTBB001RelationForm::GetWhereParams()
{
    // RefreshCandidates makes the same check beforehand, to show its message without a wait box;
    // this one guards the other ways into the condition.
    if (daysReversed()) throw Exception(DaysReversed);
    // Of the kind, approved, linked to nothing yet, of the order's settling party and company.
    TSqlCondition c(QStringLiteral("LnkC"));
    // A bill counts as unlinked whether ShiftToBN is null or an empty string.
    c.sql(QStringLiteral("1=1 and (ShiftToBN is Null or ShiftToBN='') and BlProcStateNo = 'REA' and BlKindNo="))
        .value(QString::fromLatin1(m_variant.billKind));
    // These two terms are added even for empty values, which would then be compared as empty
    // strings; the dates and the contract number drop out when empty.
    c.sql(QStringLiteral(" and CAUnitNo=")).value(m_customer).sql(QStringLiteral(" and ComNo=")).value(m_company);
    if (!dtFrom->isEmpty()) c.sql(QStringLiteral(" and OperationDt>=")).value(DateTime::fromQDate(dtFrom->date()));
    // The day after the last one is the excluded bound: for 31 March, bills of any time on that
    // day are still found.
    if (!dtTo->isEmpty()) c.sql(QStringLiteral(" and OperationDt<")).value(DateTime::fromQDate(dtTo->date().addDays(1)));
    // The contract number has to match as a whole, not just in part.
    if (const QString contract = ContractNo->text().trimmed(); !contract.isEmpty())
        c.sql(QStringLiteral(" and ContractNo=")).value(contract);
    return c;
}

void TTBB001RelationForm::Query()
{
    // Reversed days or a failed read end here with a message, and the marks and columns are left
    // as they are.
    try {
        TvqImportMoreDialog::Query();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    HideMarkColumns();
}

bool TTBB001RelationForm::RefreshCandidates()
{
    if (daysReversed()) {
        MessageBox(this, DaysReversed, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        // The scope ends when the try block is left, also by an exception, so the wait is over
        // before the catch shows its message.
        const WaitBoxScope wait(QStringLiteral("正在刷新,请稍侯......"));
        const TSqlCondition condition = GetWhereParams();
        // The condition is put in parentheses, so that the rights are joined to it as a whole.
        TSqlCondition where(QStringLiteral("LnkQ"));
        where.sql(QStringLiteral("(")).statement(condition.Text(), condition.Params()).sql(QStringLiteral(") AND "));
        const TSqlCondition& rights = BuildRightsCondition();
        where.statement(rights.Text(), rights.Params());
        // Read directly and not through Query, which only shows a failure; here the return value
        // tells the caller whether the list is up to date.
        ReadList(ImportMaster, m_masterReader, where, BlNoField);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ShowRecordCount();
    HideMarkColumns();
    return true;
}

void TTBB001RelationForm::HideMarkColumns()
{
    if (!ImportMasterEx.Active()) return;
    hideColumn(ImportMasterEx, *DBGridEh1, MarkField);
    // The list opens with its first bill marked: unmarked, so that the lines below are the current bill's.
    if (MarkedCount() > 0) {
        // Remembered by its key, because the loops below move the cursor. An empty list has no
        // current bill and leaves this null.
        const Variant current = ImportMasterEx.IsEmpty() ? Variant() : ImportMasterEx.FieldByName(BlNoField).Value();
        // The marked bills are collected first and toggled afterwards, so that no row changes
        // while the list is being walked.
        QStringList marked;
        import::forEachRow(ImportMasterEx, [&] {
            if (ImportMasterEx.FieldByName(MarkField).AsBoolean()) marked << ImportMasterEx.FieldByName(BlNoField).AsString();
        });
        // ToggleCurrentMark works on the current row, so each bill has to be located first; one
        // that is not found is passed over.
        for (const QString& bill : marked)
            if (ImportMasterEx.Locate(BlNoField, Variant(bill))) ToggleCurrentMark();
        if (!current.isNull()) ImportMasterEx.Locate(BlNoField, current);
    }
    // Also needed when nothing was marked, so that the lines below are loaded for the current
    // bill.
    LoadMarkedDetails();
}

void TTBB001RelationForm::RebuildDetailCopy()
{
    // The base class makes the copy first; hiding comes after it and is repeated with each
    // rebuild.
    TvqImportMoreDialog::RebuildDetailCopy();
    // Every line of the current bill goes with it: no ticks; the goods lines need not repeat its number.
    hideColumn(ImportDetailEx, *DBGridEh2, QStringLiteral("check"));
    if (m_variant.lineKeyHidden) hideColumn(ImportDetailEx, *DBGridEh2, BlNoField);
}

void TTBB001RelationForm::LinkCurrentBill()
{
    // With a closed or empty list there is no bill to link, and the call ends without a message.
    if (!ImportMasterEx.Active() || ImportMasterEx.IsEmpty()) return;
    const QString bill = ImportMasterEx.FieldByName(BlNoField).AsString().trimmed();
    if (bill.isEmpty()) return;
    try {
        // The server makes the link from the order number and the bill's kind and number. A
        // refusal arrives as an exception, is shown, and leaves list and dialog as they were.
        bills::callProcedure(*DataConnection(), QStringLiteral("LinkBillToSalesOrder;1"),
                             {{QStringLiteral("@OrderNo"), Variant(m_order)},
                              {QStringLiteral("@BlKindNo"), Variant(QString::fromLatin1(m_variant.billKind))},
                              {QStringLiteral("@BlNo"), Variant(bill)}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Told before the list is read again, since the link stands even if that read fails.
    // RefreshCandidates then returns false and the dialog stays open; it closes only when a
    // successful read finds no bill. With two candidates, the first link leaves one and the second
    // closes the dialog.
    MessageBox(this, QStringLiteral("保存成功"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    // The linked bill is no candidate any more; with none left the dialog is done.
    if (RefreshCandidates() && ImportMasterEx.IsEmpty()) setModalResult(mrCancel);
}

} // namespace orvia::modules::sales
