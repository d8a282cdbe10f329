#include "modules/projects/demands/TTDF005_5Form.h"

#include "framework/data/datamodules/TServerClock.h"
#include "modules/projects/common/ShownColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia::modules::projects {

TTDF005_5Form::TTDF005_5Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TDF005_5Form"));
    setWindowTitle(QStringLiteral("无报修客户查询"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("无报修记录:"), ClientArea()));
    Quiet = new QSpinBox(ClientArea());
    Quiet->setObjectName(QStringLiteral("QQuiet"));
    Quiet->setRange(0, 99999);
    filter->addWidget(Quiet);
    QuietUnit = new QComboBox(ClientArea());
    QuietUnit->setObjectName(QStringLiteral("QQuietUnit"));
    QuietUnit->addItems({QStringLiteral("天"), QStringLiteral("年")});
    filter->addWidget(QuietUnit);
    filter->addWidget(new QLabel(QStringLiteral("以上"), ClientArea()));
    filter->addStretch();
    column->addLayout(filter);
    for (TADODataSet* rows : {&Customers, &Units}) {
        auto* grid = new TDBGrid(ClientArea());
        grid->SetReadOnly(true);
        grid->SetDataSet(rows);
        column->addWidget(grid);
    }
    Customers.AfterOpen.add([](TDataSet& rows) { ShowOnlyColumns(rows, {{"CAUnitNm", "客户"}, {"NUM", "设备数量"}}); });
    Units.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"PrdNm", "设备"}, {"PrdListNo", "序列号"}, {"ServerNum", "服务次数"}, {"BuyGroup", "购买批次"},
                        {"GuaranteeStartDt", "保修开始日期"}, {"GuaranteeCourse", "保修截止日期"}, {"StockDt", "购买日期"}});
    });
    Customers.AfterScroll.add([this](TDataSet&) { LoadUnits(); });
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { Query(); });
    connect(AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    SetModalSize(QPoint(800, 600));
}

void TTDF005_5Form::Query()
{
    WaitCursor wait;
    const int days = Quiet->value() * (QuietUnit->currentIndex() == 1 ? 365 : 1);
    const DateTime today = DateTime::fromQDate(GetServerDateTime(&m_connection).date());
    // The days since the latest demand and since the latest visit; the customer's the smaller of the two.
    // Each customer's units, latest demand and latest visit grouped once, not looked up per customer.
    const QString recent =
        QStringLiteral("SELECT U.CAUnitNo AS CustNo, U.CAUnitNm, N.NUM, DATEDIFF(day, D.LastDt, :Today1) AS DemandDays, "
                       "DATEDIFF(day, V.LastDt, :Today2) AS VisitDays FROM TAF071 U "
                       "INNER JOIN (SELECT R.UserNo, COUNT(S.PrdListNo) AS NUM FROM TBD007 R LEFT OUTER JOIN TBD009 S "
                       "ON S.EquipmentRegNo = R.EquipmentRegNo GROUP BY R.UserNo) N ON N.UserNo = U.CAUnitNo "
                       "LEFT OUTER JOIN (SELECT ExteriorUnitNo, MAX(PutInDt) AS LastDt FROM TDF005 GROUP BY ExteriorUnitNo) D "
                       "ON D.ExteriorUnitNo = U.CAUnitNo "
                       "LEFT OUTER JOIN (SELECT CustNo, MAX(ResponseDt) AS LastDt FROM TBD004 GROUP BY CustNo) V ON V.CustNo = U.CAUnitNo");
    const QString customers =
        QStringLiteral("SELECT * FROM (SELECT X.CustNo, X.CAUnitNm, X.NUM, CASE WHEN X.DemandDays IS NULL THEN X.VisitDays "
                       "WHEN X.VisitDays IS NULL OR X.DemandDays < X.VisitDays THEN X.DemandDays ELSE X.VisitDays END AS DIFFDAY FROM (") +
        recent + QStringLiteral(") X) Y WHERE :Days = 0 OR Y.DIFFDAY IS NULL OR Y.DIFFDAY > :Days2 ORDER BY Y.CAUnitNm");
    m_querying = true;
    auto done = qScopeGuard([this] { m_querying = false; });
    Customers.Close();
    Customers.SetConnection(&m_connection);
    Customers.SetCommandText(customers);
    Customers.Parameters().ParamByName(QStringLiteral("Today1")).SetValue(Variant(today));
    Customers.Parameters().ParamByName(QStringLiteral("Today2")).SetValue(Variant(today));
    Customers.Parameters().ParamByName(QStringLiteral("Days")).SetValue(Variant(days));
    Customers.Parameters().ParamByName(QStringLiteral("Days2")).SetValue(Variant(days));
    Customers.Open();
    done.dismiss();
    m_querying = false;
    m_unitsOf.clear();
    Customers.First();
    LoadUnits();
}

void TTDF005_5Form::LoadUnits()
{
    if (m_querying) return;
    const TField* customer = Customers.Active() && !Customers.IsEmpty() ? Customers.FindField(QStringLiteral("CustNo")) : nullptr;
    const QString no = customer && !customer->IsNull() ? customer->AsString().trimmed() : QString();
    if (Units.Active() && no == m_unitsOf) return;
    m_unitsOf = no;
    Units.Close();
    Units.SetConnection(&m_connection);
    Units.SetCommandText(QStringLiteral(
        "SELECT R.UserNo, L.EquipmentNo, S.EquipmentSysNo, P.PrdNm, S.PrdListNo, "
        "(SELECT COUNT(*) FROM TAD020 A WHERE A.EquipmentSysNo = S.EquipmentSysNo) AS ServerNum, "
        "R.EquipmentRegNo + '/' + CAST(L.RowMark AS VARCHAR(10)) AS BuyGroup, L.GuaranteeStartDt, L.GuaranteeCourse, L.StockDt "
        "FROM TBD009 S INNER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark "
        "INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
        "WHERE R.UserNo = :Customer ORDER BY P.PrdNm, S.PrdListNo, S.EquipmentSysNo"));
    Units.Parameters().ParamByName(QStringLiteral("Customer")).SetValue(Variant(no.isEmpty() ? QStringLiteral("-9999") : no));
    Units.Open();
}

} // namespace orvia::modules::projects
