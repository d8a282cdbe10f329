/*
 * Shows the service demands of ledger units with the work records of the current one below.
 * ShowEquipment keeps the opening condition, loads the list through loadServices and then fills
 * the system number box from the rows found. Choosing in that box runs loadServices again, which
 * queries the rows, fills in takers and grades and ends with LoadWorks. Scrolling reaches
 * LoadWorks through a short timer, and m_filling holds both back while the code itself walks the
 * rows.
 */
#include "modules/projects/ledger/TTBD007_EquipmentServerForm.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/projects/common/ShownColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {


// Per demand, its texts joined by ";" in the order read.
QHash<QString, QString> joinedByDemand(TADOConnection& connection, const QString& select, const QStringList& demands)
{
    // The select passed in must name its source X with a ProjNo, return ProjNo first, a sort key
    // second and the text as Txt, and end in WHERE, since the list of demands is appended straight
    // to it.
    QHash<QString, QString> out;
    if (demands.isEmpty()) return out;
    TSqlCondition c;
    c.sql(select);
    c.inList(QStringLiteral("X.ProjNo"), demands);
    c.sql(QStringLiteral(" ORDER BY 1, 2"));
    bills::SqlArgs args(c.Params().begin(), c.Params().end());
    auto rows = bills::openRows(connection, c.Text(), args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Indexing creates the entry even when the text turns out empty, so a demand with rows but
        // no text is contained in the result with an empty string.
        QString& joined = out[textOf(*rows, "ProjNo")];
        const QString text = textOf(*rows, "Txt");
        // Whole entries are compared, not parts of them: with "Lin;Wang" joined so far, a second
        // "Wang" is skipped but "Li" is still added.
        if (text.isEmpty() || joined.split(u';').contains(text)) continue;
        joined += (joined.isEmpty() ? QString() : QStringLiteral(";")) + text;
    }
    return out;
}

} // namespace

TTBD007_EquipmentServerForm::TTBD007_EquipmentServerForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBD007_EquipmentServerForm"));
    setWindowTitle(QStringLiteral("服务记录"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    // Disabled lookups: they turn a code into its name for the header and take no input.
    const auto shown = [&](const char* name, const char* dispatch) {
        auto* box = new TvqLookUpComboBox2(ClientArea());
        box->setObjectName(QLatin1String(name));
        box->setDispatchCode(QLatin1String(dispatch));
        box->setEnabled(false);
        return box;
    };
    Customer = shown("QCustomer", "TAF071_2");
    head->addRow(QStringLiteral("客户:"), Customer);
    EquipmentType = shown("QEquipmentNo", "TAF067_TBB012");
    head->addRow(QStringLiteral("设备名称:"), EquipmentType);
    SystemNumbers = new QComboBox(ClientArea());
    SystemNumbers->setObjectName(QStringLiteral("EquipmentSysNo"));
    head->addRow(QStringLiteral("设备系统号:"), SystemNumbers);
    column->addLayout(head);
    // Both grids are read only and share the height 3 to 2, services over works.
    for (TADODataSet* rows : {&Services, &Works}) {
        auto* grid = new TDBGrid(ClientArea());
        grid->SetReadOnly(true);
        grid->SetDataSet(rows);
        column->addWidget(grid, rows == &Services ? 3 : 2);
    }
    Services.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"ProjNo", "服务需求号"}, {"TakeOnManNm", "维护人"}, {"WellName", "维护评价"}, {"FailDescr", "故障描述"},
                        {"PrdListNo", "设备序列号"}, {"StartDt", "开始日期"}, {"EndDt", "结束日期"}, {"RegManNm", "登记人"},
                        {"RegTime", "登记时间"}, {"BlProcStateName", "单据状态"}, {"Memo", "备注"}});
    });
    Works.AfterOpen.add([](TDataSet& rows) { ShowOnlyColumns(rows, {{"PerformDeptNm", "执行部门"}, {"PerformManNm", "执行人"}, {"WorkDescr", "工作内容"}}); });
    // Each scroll restarts the single-shot timer, so running through ten rows quickly costs one
    // read of work records, 50 ms after the last move.
    m_worksPause = new QTimer(this);
    m_worksPause->setSingleShot(true);
    m_worksPause->setInterval(50);
    connect(m_worksPause, &QTimer::timeout, this, [this] { LoadWorks(); });
    Services.AfterScroll.add([this](TDataSet&) {
        if (!m_filling) m_worksPause->start();
    });
    Services.AfterOpen.add([](TDataSet& rows) {
        if (TField* at = rows.FindField(QStringLiteral("RegTime"))) at->SetDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
    });
    // The grades and takers are filled in on the rows read, not written anywhere.
    Services.SetLockType(ltBatchOptimistic);
    // The activated signal comes only from a choice by the user, so clearing and refilling the box
    // in ShowEquipment does not start another load.
    QObject::connect(SystemNumbers, &QComboBox::activated, this, [this](int) {
        const QString chosen = SystemNumbers->currentData().toString();
        // "全部": the opening condition again; a number: that unit alone.
        if (chosen == u"-1") loadServices(m_customer, m_systemNo);
        else loadServices(QString(), chosen);
    });
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize(QPoint(760, 520));
}

void TTBD007_EquipmentServerForm::ShowEquipment(const QString& equipmentType, const QString& customer, const Units& units)
{
    // Kept so that "全部" can repeat the opening condition. The customer shown in the header is a
    // separate argument and does not filter.
    m_customer = units.customer.trimmed();
    m_systemNo = units.systemNo.trimmed();
    Customer->SetValue(customer.trimmed());
    EquipmentType->SetValue(equipmentType.trimmed());
    WaitCursor wait;
    loadServices(m_customer, m_systemNo);
    // Built from the opening load only. A later choice of one number leaves the box as it is, so
    // the other numbers stay available.
    SystemNumbers->clear();
    SystemNumbers->addItem(QStringLiteral("All 全部"), QStringLiteral("-1"));
    QStringList numbers;
    for (Services.First(); !Services.Eof(); Services.Next())
        if (const QString no = textOf(Services, "EquipmentSysNo"); !numbers.contains(no)) numbers << no;
    numbers.sort();
    for (const QString& no : numbers) SystemNumbers->addItem(no + u' ' + no, no);
    SystemNumbers->setCurrentIndex(0);
    // Collecting the numbers left the cursor at the end; back on the first row it agrees with the
    // work records loadServices has read.
    Services.First();
}

void TTBD007_EquipmentServerForm::loadServices(const QString& customer, const QString& systemNo)
{
    TSqlCondition c;
    // TakeOnManNm and WellName are selected as typed nulls to give the rows two text columns,
    // filled further down. The joins to TBD008 and TBD007 are outer, so a unit without them still
    // appears unless a customer is asked for.
    c.sql(QStringLiteral("SELECT DISTINCT A.ProjNo, A.EquipmentSysNo, A.FailDescr, S.PrdListNo, V.StartDt, V.EndDt, V.RegManNm, V.RegTime, "
                         "V.BlProcStateName, V.BlActStateName, V.Memo, CAST(NULL AS VARCHAR(500)) AS TakeOnManNm, "
                         "CAST(NULL AS VARCHAR(500)) AS WellName FROM TAD020 A "
                         "INNER JOIN TBD009 S ON S.EquipmentSysNo = A.EquipmentSysNo "
                         "LEFT OUTER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark "
                         "LEFT OUTER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                         "INNER JOIN VDF005 V ON V.ProjNo = A.ProjNo AND V.ProjTypeNo IN ('B', 'D') WHERE 1 = 1"));
    if (!customer.isEmpty()) c.sql(QStringLiteral(" AND R.UserNo = ")).value(Variant(customer));
    if (!systemNo.isEmpty()) c.sql(QStringLiteral(" AND S.EquipmentSysNo = ")).value(Variant(systemNo));
    // With neither a customer nor a system number the list stays empty instead of showing the
    // demands of all units.
    if (customer.isEmpty() && systemNo.isEmpty()) c.sql(QStringLiteral(" AND 1 = 0"));
    c.sql(QStringLiteral(" ORDER BY A.ProjNo, A.EquipmentSysNo, A.FailDescr"));
    // The guard resets the flag if a query throws; left set, it would stop LoadWorks and the
    // scroll timer for good.
    m_filling = true;
    auto done = qScopeGuard([this] { m_filling = false; });
    Services.Close();
    Services.SetConnection(&m_connection);
    Services.SetCommandText(c.Text());
    for (const auto& [name, value] : c.Params()) Services.Parameters().ParamByName(name).SetValue(value);
    Services.Open();
    // Who took on each demand's tasks, and the grades its customer gave: one read each for the list.
    QStringList demands;
    // A demand that names several units has several rows, so its number is collected once for the
    // two reads below.
    for (Services.First(); !Services.Eof(); Services.Next())
        if (const QString no = textOf(Services, "ProjNo"); !demands.contains(no)) demands << no;
    // TaskNo is the sort key here, so the takers' names follow the order of the tasks.
    const QHash<QString, QString> takers = joinedByDemand(
        m_connection, QStringLiteral("SELECT X.ProjNo, X.TaskNo AS Sn, E.EmpNm AS Txt FROM TDF003 X INNER JOIN TAF074 E ON E.EmpNo = X.TakeOnManNo WHERE "),
        demands);
    const QHash<QString, QString> grades =
        joinedByDemand(m_connection,
                       QStringLiteral("SELECT X.ProjNo, X.WellKindNo AS Sn, W.WellName AS Txt FROM (SELECT ServiceDemandBN AS ProjNo, WellKindNo, WellNo "
                                      "FROM TAD043) X INNER JOIN TAD024 W ON W.WellNo = X.WellNo WHERE "),
                       demands);
    // Rows of the same demand all get the same joined texts; a demand with no entry gets null.
    for (Services.First(); !Services.Eof(); Services.Next()) {
        const QString no = textOf(Services, "ProjNo");
        Services.Edit();
        Services.FieldByName(QStringLiteral("TakeOnManNm")).SetValue(takers.contains(no) ? Variant(takers[no]) : Variant::null());
        Services.FieldByName(QStringLiteral("WellName")).SetValue(grades.contains(no) ? Variant(grades[no]) : Variant::null());
        Services.Post();
    }
    // The flag has to be cleared by hand before LoadWorks, which returns at once while it is set;
    // the guard would clear it only at the end of the method.
    done.dismiss();
    m_filling = false;
    Services.First();
    LoadWorks();
}

void TTBD007_EquipmentServerForm::LoadWorks()
{
    const QString demand = Services.Active() && !Services.IsEmpty() ? textOf(Services, "ProjNo") : QString();
    // Repeated calls for the same demand cost nothing, as when the timer fires after loadServices
    // has already read the works. A changed demand, or works not yet open, goes on to the query.
    if (m_filling || (Works.Active() && demand == m_worksDemand)) return;
    m_worksDemand = demand;
    Works.Close();
    Works.SetConnection(&m_connection);
    Works.SetCommandText(QStringLiteral("SELECT * FROM VDF006 WHERE ProjNo = :No ORDER BY ID"));
    // Without a current service the query still runs, bound to "-9999" rather than to an empty
    // text, so the works of the previous demand leave the grid.
    Works.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(demand.isEmpty() ? QStringLiteral("-9999") : demand));
    Works.Open();
}

} // namespace orvia::modules::projects
