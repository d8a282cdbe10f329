/*
 * Finds customers with neither a service demand nor a visit for longer than a chosen time, and
 * shows their equipment. Query opens Customers and Units from the same customer condition; after
 * that, moving through the customers just changes the local filter on Units, through LoadUnits and
 * m_unitsOf. m_querying holds LoadUnits back while the two datasets are being opened. The service
 * history, the customer window and the export work on these open datasets, and the export lifts
 * the filter while it runs.
 */
#include "modules/projects/demands/TTDF005_5Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/content/TVQDataSetView.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/projects/common/ShownColumns.h"
#include "modules/projects/ledger/TTBD007_EquipmentServerForm.h"
#include "platform/db/Field.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEhLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::projects {

namespace {

// A closed or empty dataset gives empty text too, so callers can ask for the current row's value
// without testing first.
QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() && !rows.IsEmpty() ? rows.FindField(QLatin1String(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The text and the parameters come from one condition and must stay a pair: the command text is
// set first, then its parameters are bound, then the dataset is opened.
void openWith(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& c)
{
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetCommandText(c.Text());
    c.Bind(rows.Parameters());
    rows.Open();
}

} // namespace

TTDF005_5Form::TTDF005_5Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TDF005_5Form"));
    setWindowTitle(QStringLiteral("无报修客户查询"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("客户分类:"), ClientArea()), 0, Qt::AlignTop);
    CustomerClasses = new TSigleNaviTreeView(ClientArea());
    CustomerClasses->setObjectName(QStringLiteral("QCustClsNo"));
    CustomerClasses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CustomerClasses->SetMutilCheck(true);
    // The aliases give the tree its id, name and parent. Ordering by the path puts a class ahead
    // of those whose path extends its own.
    CustomerClasses->SetSQL(QStringLiteral("SELECT CustClsNo AS ID, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn "
                                           "FROM TAD011 ORDER BY ClsNoPath"));
    CustomerClasses->setMaximumHeight(110);
    // The tree is filled at once in the constructor, so its SQL and connection both have to be set
    // by then.
    CustomerClasses->SetConnection(&connection);
    CustomerClasses->FillTree();
    panel->addWidget(CustomerClasses, 1);
    auto* quiet = new QHBoxLayout;
    quiet->addWidget(new QLabel(QStringLiteral("无报修记录:"), ClientArea()));
    Quiet = new QSpinBox(ClientArea());
    Quiet->setObjectName(QStringLiteral("QQuiet"));
    // Zero switches the limit off, see quietCustomers.
    Quiet->setRange(0, 99999);
    quiet->addWidget(Quiet);
    QuietUnit = new QComboBox(ClientArea());
    QuietUnit->setObjectName(QStringLiteral("QQuietUnit"));
    QuietUnit->addItems({QStringLiteral("天"), QStringLiteral("年")});
    quiet->addWidget(QuietUnit);
    quiet->addWidget(new QLabel(QStringLiteral("以上"), ClientArea()));
    panel->addLayout(quiet);
    panel->addStretch();
    column->addLayout(panel);
    CustomerCount = new QLabel(QStringLiteral("客户数:"), ClientArea());
    CustomerCount->setObjectName(QStringLiteral("labCustomerCount"));
    column->addWidget(CustomerCount);
    // The customers' grid comes first and the units' below it. The units' grid is remembered
    // because the link, the column choice and the export need it.
    for (TADODataSet* rows : {&Customers, &Units}) {
        auto* grid = new TDBGrid(ClientArea());
        grid->SetReadOnly(true);
        grid->SetDataSet(rows);
        column->addWidget(grid);
        if (rows == &Units) m_unitGrid = grid;
    }
    m_unitGrid->setObjectName(QStringLiteral("GridUnits"));
    Customers.AfterOpen.add([](TDataSet& rows) { ShowOnlyColumns(rows, {{"CAUnitNm", "客户"}, {"NUM", "设备数量"}}); });
    Units.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"ClsNamePath", "区域"},
                               {"CUnitNm", "客户"},
                               {"PrdNm", "设备"},
                               {"PrdListNo", "序列号"},
                               {"CAUnitNm", "供应商"},
                               {"CustDeptName", "使用部门"},
                               {"Name", "使用人员"},
                               {"TELNo", "联系电话"},
                               {"ServerNum", "服务次数"},
                               {"BuyGroup", "购买批次"},
                               {"GuaranteeStartDt", "保修开始日期"},
                               {"GuaranteeCourse", "保修截止日期"},
                               {"SquareManTypeName", "供应商类型"},
                               {"StockDt", "购买日期"}});
    });
    // The units of every listed customer are read once; the list shows the current one's.
    Units.OnFilterRecord.add([this](TDataSet& rows, bool& accept) { accept = textOf(rows, "UserNo") == m_unitsOf; });
    // Opening a dataset moves its cursor too; LoadUnits ignores such calls while a query runs.
    Customers.AfterScroll.add([this](TDataSet&) { LoadUnits(); });
    // The service count leads to the unit's history.
    auto* links = new TGridEhLink(m_unitGrid);
    links->SetLinkFields(QStringLiteral("ServerNum"));
    links->Mode = 2;
    links->LinkColor = Qt::red;
    // A click on another column does nothing; the field name is compared without regard to case.
    m_unitGrid->OnCellClick = [this](TColumn& clicked) {
        if (clicked.FieldName().compare(u"ServerNum", Qt::CaseInsensitive) == 0) ShowServices();
    };
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { Query(); });
    BtnCustomerInfo = AddButton(QStringLiteral("btnCustomerInfo"), QStringLiteral("客户信息"));
    // Nothing is listed yet, so this button and the export stay off until a query finds a
    // customer.
    BtnCustomerInfo->setEnabled(false);
    connect(BtnCustomerInfo, &QPushButton::clicked, this, [this] { ShowCustomerInfo(); });
    connect(AddButton(QStringLiteral("btnColumns"), QStringLiteral("显示列")), &QPushButton::clicked, this, [this] { ChooseUnitColumns(); });
    BtnExport = AddButton(QStringLiteral("btnExport"), QStringLiteral("导出"));
    BtnExport->setEnabled(false);
    // The export covers the units of all listed customers, not just those of the current one on
    // screen.
    connect(BtnExport, &QPushButton::clicked, this, [this] { everyListedUnit([this] { ExportGridWithSaveDlg(*m_unitGrid, windowTitle()); }); });
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize(QPoint(900, 640));
}

void TTDF005_5Form::ChooseUnitColumns()
{
    TDialogFilterColumn chooser(this);
    chooser.LoadFromGridEh(*m_unitGrid);
    // RunColumns, when set, takes the place of the modal dialog. Any result but mrOk leaves both
    // the grid and its saved layout as they were.
    if ((RunColumns ? RunColumns(chooser) : chooser.ShowModal()) != mrOk) return;
    chooser.ApplyToGridEh(*m_unitGrid);
    SaveGridIndividuation(m_unitGrid);
}

// As a child widget the customer window would otherwise be deleted by the base class's destructor,
// which runs after this form's own members are gone. Deleting a null pointer, when the window was
// never opened, does nothing.
TTDF005_5Form::~TTDF005_5Form()
{
    // The customer view reads the datasets this form owns: it goes first.
    delete m_info;
}

// Appends a complete SELECT without an ORDER BY, so it can stand alone for the customers and as a
// subquery for their units. With a demand 40 days ago and a visit 12 days ago DIFFDAY is 12; with
// one of them missing it is the other, with both missing it is null. The inner join leaves out
// customers without a ledger registration, and NUM does not count units whose serial number is
// null.
void TTDF005_5Form::quietCustomers(TSqlCondition& c) const
{
    // A year counts as 365 days, so 2 years are 730. The largest entry, 99999 years, gives
    // 36499635 and still fits an int.
    const int days = Quiet->value() * (QuietUnit->currentIndex() == 1 ? 365 : 1);
    // The server's day, so that a wrong clock on the workstation does not shift the result.
    // DATEDIFF counts changes of day: a demand entered late yesterday evening is already 1 day
    // old.
    const Variant today(DateTime::fromQDate(GetServerDateTime(&m_connection).date()));
    // The days since the latest demand and since the latest visit; the customer's the smaller of the two.
    // Each customer's units, latest demand and latest visit grouped once, not looked up per customer.
    c.sql(QStringLiteral("SELECT Y.CustNo, Y.CAUnitNm, Y.NUM, Y.DIFFDAY FROM (SELECT X.CustNo, X.CAUnitNm, X.NUM, "
                         "CASE WHEN X.DemandDays IS NULL THEN X.VisitDays WHEN X.VisitDays IS NULL OR X.DemandDays < X.VisitDays "
                         "THEN X.DemandDays ELSE X.VisitDays END AS DIFFDAY FROM ("
                         "SELECT U.CAUnitNo AS CustNo, U.CAUnitNm, N.NUM, DATEDIFF(day, D.LastDt, "))
        .value(today)
        .sql(QStringLiteral(") AS DemandDays, DATEDIFF(day, V.LastDt, "))
        .value(today)
        .sql(QStringLiteral(") AS VisitDays FROM TAF071 U "
                            "INNER JOIN (SELECT R.UserNo, COUNT(S.PrdListNo) AS NUM FROM TBD007 R LEFT OUTER JOIN TBD009 S "
                            "ON S.EquipmentRegNo = R.EquipmentRegNo GROUP BY R.UserNo) N ON N.UserNo = U.CAUnitNo "
                            "LEFT OUTER JOIN (SELECT ExteriorUnitNo, MAX(PutInDt) AS LastDt FROM TDF005 GROUP BY ExteriorUnitNo) D "
                            "ON D.ExteriorUnitNo = U.CAUnitNo "
                            "LEFT OUTER JOIN (SELECT CustNo, MAX(ResponseDt) AS LastDt FROM TBD004 GROUP BY CustNo) V ON V.CustNo = U.CAUnitNo "
                            "WHERE 1 = 1"));
    if (!CustomerClasses->GetValues().isEmpty()) {
        const TSqlCondition ticked = CustomerClasses->GetCondition(QStringLiteral("L.CustClsNo"), QStringLiteral("CustClsNo"),
                                                                   QStringLiteral("ClsNoPath"), QStringLiteral("TAD011"));
        // IN instead of a join, so a customer in several ticked classes is listed once. The ticked
        // classes' text is added together with its own parameters, between the two pieces of SQL
        // that enclose it.
        c.sql(QStringLiteral(" AND U.CAUnitNo IN (SELECT L.CustNo FROM TAD010 L WHERE L.CustNo IS NOT NULL AND "));
        c.statement(ticked.Text(), ticked.Params());
        c.sql(QStringLiteral(")"));
    }
    c.sql(QStringLiteral(") X) Y"));
    // Strictly more than the limit: with 30 days, a customer at 30 is left out and one at 31 is
    // listed. A null DIFFDAY, no demand and no visit at all, counts as quiet. The test stands
    // outside because a WHERE cannot use an alias of its own SELECT.
    if (days > 0) c.sql(QStringLiteral(" WHERE Y.DIFFDAY IS NULL OR Y.DIFFDAY > ")).value(Variant(days));
}

void TTDF005_5Form::Query()
{
    WaitBoxScope box(GetPhrase(8026));
    WaitCursor wait;
    // Opening Customers moves its cursor and would call LoadUnits while Units still holds the rows
    // of the previous query.
    m_querying = true;
    // Clears the flag if one of the datasets fails to open; otherwise LoadUnits would stay blocked
    // for good.
    auto done = qScopeGuard([this] { m_querying = false; });
    TSqlCondition customers;
    quietCustomers(customers);
    // The order is added here and not in quietCustomers, because SQL Server refuses an ORDER BY
    // inside a plain subquery.
    customers.sql(QStringLiteral(" ORDER BY Y.CAUnitNm"));
    openWith(Customers, m_connection, customers);
    // The units of the listed customers: their ledger rows with who uses them and how often they were serviced.
    TSqlCondition units;
    // One row per unit: the class path and the service count are subqueries, so several classes or
    // services do not multiply the rows. MIN settles on one path when a customer has several. In
    // this result CUnitNm is the customer and CAUnitNm the supplier. TELNo is the office number,
    // or the mobile one when that is empty, and BuyGroup joins registration and line: R7 and mark
    // 2 give "R7/2".
    units.sql(QStringLiteral(
        "SELECT R.UserNo, L.EquipmentNo, S.EquipmentSysNo, "
        "(SELECT MIN(K.ClsNamePath) FROM TAD010 LK INNER JOIN TAD011 K ON K.CustClsNo = LK.CustClsNo "
        "WHERE LK.CustNo = R.UserNo AND K.ClsNoPath LIKE '/1/%') AS ClsNamePath, "
        "CASE WHEN COALESCE(U.CAUnitTypeNo, 0) <> 2 THEN U.CAUnitNm END AS CUnitNm, P.PrdNm, S.PrdListNo, SP.SquareManName AS CAUnitNm, "
        "CD.CustDeptName, CM.Name, CASE WHEN COALESCE(CM.OfficeTELNo, '') = '' THEN CM.MobileNo ELSE CM.OfficeTELNo END AS TELNo, "
        "(SELECT COUNT(*) FROM TAD020 A WHERE A.EquipmentSysNo = S.EquipmentSysNo) AS ServerNum, "
        "R.EquipmentRegNo + '/' + CAST(L.RowMark AS VARCHAR(10)) AS BuyGroup, L.GuaranteeStartDt, L.GuaranteeCourse, "
        "T.SQUAREMANTYPENAME AS SquareManTypeName, L.StockDt "
        "FROM TBD009 S INNER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark "
        "INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
        "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo "
        "LEFT OUTER JOIN VAF120 SP ON SP.SquareManNo = R.SplNo AND SP.SquareManTypeNo = R.SplTypeNo "
        "LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = R.SplTypeNo "
        "LEFT OUTER JOIN TAD003 CD ON CD.CustDeptNo = S.UsedDept LEFT OUTER JOIN TAD007 CM ON CM.CustManNo = S.UsedMan "
        "WHERE R.UserNo IN (SELECT Q.CustNo FROM ("));
    // The same condition again as a subquery, so the units belong to the customers just listed
    // without their numbers being passed one by one.
    quietCustomers(units);
    units.sql(QStringLiteral(") Q) ORDER BY P.PrdNm, S.PrdListNo, S.EquipmentSysNo"));
    openWith(Units, m_connection, units);
    // The flag has to be down before LoadUnits is called below, so the guard is dismissed and its
    // work done here.
    done.dismiss();
    m_querying = false;
    const int found = Customers.RecordCount();
    CustomerCount->setText(GetPhrase(10045) + u':' + QString::number(found) + GetPhrase(7350));
    BtnExport->setEnabled(found > 0);
    BtnCustomerInfo->setEnabled(found > 0);
    // A value no customer is expected to have. Without it LoadUnits could find the same customer
    // as before the query and return without filtering the new rows; an empty text would look the
    // same as an empty customer list.
    m_unitsOf = QStringLiteral("-");
    Customers.First();
    // Called directly as well, in case the move to the first row raised no scroll event. If it
    // did, this call finds the same customer and returns.
    LoadUnits();
}

void TTDF005_5Form::LoadUnits()
{
    if (m_querying || !Units.Active()) return;
    const QString no = textOf(Customers, "CustNo");
    // The number alone is not enough to skip the work: after an export the filter is off and has
    // to be set again even for the same customer.
    if (Units.Filtered() && no == m_unitsOf) return;
    m_unitsOf = no;
    refilterUnits();
    // An open customer window follows the list; a closed one is not brought up by scrolling.
    if (m_info && m_info->isVisible()) ShowCustomerInfo();
}

// The filter reads m_unitsOf, and the dataset cannot know that it changed. Switching the filter
// off and on makes it test the rows again.
void TTDF005_5Form::refilterUnits()
{
    Units.SetFiltered(false);
    Units.SetFiltered(true);
}

void TTDF005_5Form::ShowServices()
{
    if (!Units.Active() || Units.IsEmpty()) return;
    const TField* count = Units.FindField(QStringLiteral("ServerNum"));
    // A unit without services has no history to show, so a click on its zero opens nothing.
    if (!count || count->AsInteger() <= 0) return;
    // The window is made at the first use and then kept; ShowEquipment gives it the unit of the
    // current row each time.
    if (!m_services) {
        m_services = new TTBD007_EquipmentServerForm(m_connection, this);
        // Kept for the next unit, it is a window of its own, never part of this one.
        m_services->setWindowFlags(Qt::Window);
        m_services->setDataModule(DataModule());
        m_services->setWindowTitle(GetPhrase(6033));
    }
    const QString customer = textOf(Units, "UserNo");
    m_services->ShowEquipment(textOf(Units, "EquipmentNo"), customer, {customer, textOf(Units, "EquipmentSysNo")});
    // RunServices, when set, takes the place of the modal window.
    if (RunServices) RunServices(*m_services);
    else m_services->ShowModal();
}

void TTDF005_5Form::ShowCustomerInfo()
{
    if (!Customers.Active() || Customers.IsEmpty()) return;
    // Built once and reused. The AfterOpen handlers are added in here for the same reason: added
    // at each call they would pile up.
    if (!m_info) {
        m_info = new TvqBaseCustDialog(this);
        m_info->setObjectName(QStringLiteral("CustomerInfoDialog"));
        m_info->setWindowTitle(GetPhrase(10046));
        m_info->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        m_info->btnYes->hide();
        m_info->ContinueBox->hide();
        m_info->btnCancel()->setText(GetPhrase(7));
        m_info->BitBtn1->setText(GetPhrase(7));
        auto* column = new QVBoxLayout(m_info->pnlMain);
        m_infoView = new TVQDataSetView(m_info->pnlMain);
        column->addWidget(m_infoView);
        m_info->pnlMain->show();
        m_infoView->AddDataSet(Addresses, GetPhrase(6031));
        m_infoView->AddDataSet(Departments, GetPhrase(6030));
        m_infoView->AddDataSet(Persons, GetPhrase(6032));
        Addresses.AfterOpen.add([](TDataSet& rows) {
            ShowOnlyColumns(rows, {{"ExteriorUnitNm", "单位"}, {"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"}, {"AddressMark", "标记"}});
        });
        Departments.AfterOpen.add([](TDataSet& rows) {
            ShowOnlyColumns(rows, {{"CustDeptName", "部门"}, {"ExteriorUnitAddress", "地址"}, {"TELNo", "电话"}, {"RegManName", "登记人"},
                                   {"StateName", "状态"}});
        });
        // Posted changes stay in the recordset until a batch update sends them, and none is sent
        // here. The birthdays filled in below therefore never reach the database.
        Persons.SetLockType(ltBatchOptimistic);
        Persons.AfterOpen.add([](TDataSet& rows) {
            ShowOnlyColumns(rows, {{"Name", "姓名"},          {"SexMarkNm", "性别"},     {"CustDeptName", "部门"},   {"CustManDuty", "职务"},
                                   {"CustManPartName", "角色"}, {"OfficeTELNo", "办公电话"}, {"FamilyTELNo", "家庭电话"}, {"MobileNo", "手机"},
                                   {"ElectMailBox", "电子邮件"}, {"IDCardNo", "身份证号"},  {"Birthday", "生日"},       {"RegManName", "登记人"},
                                   {"ManageManName", "负责人"}, {"ReceiveMark", "收货收票"}, {"StateName", "状态"}});
        });
    }
    // Somewhat smaller than this form but at least 200 by 150: a form of 900 by 640 gives 850 by
    // 590.
    const QSize own = size();
    m_info->resize(std::max(200, own.width() - 50), std::max(150, own.height() - 50));
    // The customer of the current unit row, else the listed customer.
    QString customer = textOf(Units, "UserNo");
    if (customer.isEmpty()) customer = textOf(Customers, "CustNo");
    // The customer number is bound right after the text, so each SELECT passed in has to end with
    // its open comparison.
    const auto read = [&](TADODataSet& rows, const QString& select) {
        TSqlCondition c;
        c.sql(select).value(Variant(customer));
        openWith(rows, m_connection, c);
    };
    m_infoView->BeginUpdate();
    read(Addresses, QStringLiteral("SELECT ExteriorUnitNm, ExteriorUnitAddress, MailNo, CASE WHEN IfReceiveGoodsAddress = 1 AND IfReceiveInvAddress = 1 "
                                   "THEN '(收货、收票)' WHEN IfReceiveGoodsAddress = 1 THEN '(收货)' WHEN IfReceiveInvAddress = 1 THEN '(收票)' "
                                   "ELSE '' END AS AddressMark FROM VBD030 WHERE ExteriorUnitNo = "));
    read(Departments, QStringLiteral("SELECT CustDeptName, ExteriorUnitAddress, TELNo, RegManName, "
                                     "CASE WHEN StopUseState = 1 THEN '启用' ELSE '停用' END AS StateName FROM VAD003 WHERE CustNo = "));
    // The null cast to VARCHAR reserves a text column named Birthday, which the loop below fills
    // from BirthDt.
    read(Persons, QStringLiteral("SELECT Name, SexMarkNm, CustDeptName, CustManDuty, CustManPartName, OfficeTELNo, FamilyTELNo, MobileNo, "
                                 "ElectMailBox, IDCardNo, BirthDt, CAST(NULL AS VARCHAR(20)) AS Birthday, RegManName, ManageManName, "
                                 "CASE WHEN IfReceiveGoodsMan = 1 AND IfReceiveInvMan = 1 THEN '(收货、收票)' WHEN IfReceiveGoodsMan = 1 "
                                 "THEN '(收货)' WHEN IfReceiveInvMan = 1 THEN '(收票)' ELSE '' END AS ReceiveMark, "
                                 "CASE WHEN StopUseState = 1 THEN '启用' ELSE '停用' END AS StateName FROM VAD007 WHERE CustNo = "));
    // A birthday shows its month and day only.
    if (TField* born = Persons.FindField(QStringLiteral("Birthday"))) {
        // A birth date of 5 March becomes "3月5日"; a person without one keeps a null. The loop ends
        // past the last row, hence the return to the first.
        for (Persons.First(); !Persons.Eof(); Persons.Next()) {
            const TField& at = Persons.FieldByName(QStringLiteral("BirthDt"));
            if (at.IsNull()) continue;
            const QDate day = at.AsDateTime().date();
            Persons.Edit();
            born->SetValue(Variant(QStringLiteral("%1月%2日").arg(day.month()).arg(day.day())));
            Persons.Post();
        }
        Persons.First();
    }
    m_infoView->SetTitle(textOf(Customers, "CAUnitNm"));
    m_infoView->EndUpdate();
    m_info->ShowAsWindow();
}

// Writes the same rows as the export button, but to a file name given by the caller and without
// the save dialog.
void TTDF005_5Form::ExportUnits(const QString& fileName)
{
    everyListedUnit([&] { WriteGridToSylk(*m_unitGrid, fileName, -1); });
}

void TTDF005_5Form::everyListedUnit(const std::function<void()>& run)
{
    // The key is cleared and the filter lifted so that run sees the units of all listed customers.
    // The guard calls LoadUnits on the way out, also when run throws, and so brings back the view
    // of the current customer.
    m_unitsOf.clear();
    Units.SetFiltered(false);
    auto back = qScopeGuard([this] { LoadUnits(); });
    run();
}

} // namespace orvia::modules::projects
