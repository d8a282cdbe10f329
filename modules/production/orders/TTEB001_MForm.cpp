#include "modules/production/orders/TTEB001_MForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/production/common/ListParameters.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTEB001_MForm::TTEB001_MForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB001_MForm"));
    setWindowTitle(QStringLiteral("物料浏览窗"));
    LabelCaption()->setText(QStringLiteral("物料浏览窗"));
    const std::pair<const char*, const char*> columns[] = {{"PrdNo", "物料编号"},  {"PrdNm", "物料名称"},   {"TolDdNum", "需求数量"},
                                                           {"DepotNum", "库存数量"}, {"LeadNum", "已领数量"}, {"UnLeadNum", "未领数量"},
                                                           {"TolUnEnough", "缺料数量"}};
    Materials.FieldDefs().Add(field("PrdNo"), ftWideString, 20);
    Materials.FieldDefs().Add(field("PrdNm"), ftWideString, 200);
    for (const char* quantity : {"TolDdNum", "DepotNum", "LeadNum", "UnLeadNum", "TolUnEnough"}) Materials.FieldDefs().Add(field(quantity), ftBCD);
    Materials.CreateDataSet();
    for (const auto& [name, label] : columns) Materials.FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* quantity : {"TolDdNum", "DepotNum", "LeadNum", "UnLeadNum", "TolUnEnough"})
        Materials.FieldByName(field(quantity)).SetDisplayFormat(QStringLiteral("#0.0000"));
    m_source.setDataSet(&Materials);

    auto* box = new QVBoxLayout(ClientArea());
    auto* conditions = new QFormLayout;
    m_depots = new TvqLookUpComboBox2(ClientArea());
    m_depots->setObjectName(QStringLiteral("Depot"));
    m_depots->setDispatchCode(field("TAF062"));
    conditions->addRow(QStringLiteral("仓库:"), m_depots);
    auto* states = new QHBoxLayout;
    AllRows = new QRadioButton(QStringLiteral("全部"), ClientArea());
    ShortRows = new QRadioButton(QStringLiteral("缺料"), ClientArea());
    EnoughRows = new QRadioButton(QStringLiteral("足料"), ClientArea());
    AllRows->setChecked(true);
    for (QRadioButton* state : {AllRows, ShortRows, EnoughRows}) {
        states->addWidget(state);
        connect(state, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Refresh();
        });
    }
    conditions->addRow(QStringLiteral("物料状态:"), states);
    box->addLayout(conditions);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("MDBGridEh"));
    m_grid->SetDataSource(&m_source);
    m_grid->SetReadOnly(true);
    box->addWidget(m_grid);
    connect(AddButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新")), &QPushButton::clicked, this, [this] { Refresh(); });
}

Currency TTEB001_MForm::Shortage(Currency stock, Currency open) { return std::min(Currency(), std::max(stock, Currency()) - open); }

QString TTEB001_MForm::SetBills(const QStringList& billNos, int sourceKind)
{
    m_bills = billNos;
    m_kind = sourceKind;
    m_company.clear();
    if (billNos.isEmpty()) return QStringLiteral("请选择单据！");
    bills::SqlArgs args;
    const QString in = ListParameters(billNos, "B", args);
    const QString sql = sourceKind == Orders
                            ? QStringLiteral("SELECT DISTINCT ComNo FROM TEB001 WHERE BlNo IN (%1)").arg(in)
                            : QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(S.ComNo, ''), O.ComNo) FROM TEB003 S LEFT OUTER JOIN TEB001 O ON "
                                             "O.BlNo = S.ShiftToBlNo WHERE S.BlNo IN (%1)")
                                  .arg(in);
    auto companies = bills::openRows(DataModule()->DBConn, sql, args);
    if (companies->RecordCount() != 1) return QStringLiteral("所选单据不属于同一个公司，不能一起处理！");
    m_company = companies->Fields(0).AsString().trimmed();
    return {};
}

void TTEB001_MForm::Refresh()
{
    while (!Materials.IsEmpty()) {
        Materials.First();
        Materials.Delete();
    }
    if (m_company.isEmpty()) return;
    TADOConnection& conn = DataModule()->DBConn;
    bills::SqlArgs args;
    const QString in = ListParameters(m_bills, "B", args);
    // What the bills' material lists need, one grouped read.
    const QString needs =
        m_kind == Orders
            ? QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.Num) AS Num FROM TEB007 M LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in)
            : QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.SingleRationNum * S.Num) AS Num FROM TEB003 S INNER JOIN "
                             "TEB007 M ON M.BlNo = S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE S.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in);
    auto needed = bills::openRows(conn, needs, args);
    // The stock of the company's counted depots, each material once over its depots.
    bills::SqlArgs stockArgs{{field("Com"), Variant(m_company)}};
    QString depotTerm;
    if (const QString chosen = TQueryConditionBuilder::ControlValue(*m_depots); !chosen.isEmpty())
        depotTerm = QStringLiteral(" AND DepotNo IN (%1)").arg(ListParameters(chosen.split(u',', Qt::SkipEmptyParts), "D", stockArgs));
    auto stock = bills::openRows(conn,
                                 QStringLiteral("SELECT PrdWithinNo, SUM(SepDepotStNum) FROM TBC017 WHERE ComNo = :Com%1 GROUP BY PrdWithinNo").arg(depotTerm),
                                 stockArgs);
    QHash<QString, Currency> held;
    for (stock->First(); !stock->Eof(); stock->Next()) held.insert(stock->Fields(0).AsString().trimmed(), QuantityOf(stock->Fields(1)));
    // What the issues drawn for the bills' scheduling bills took, net of what came back.
    bills::SqlArgs issueArgs;
    const QString drawnFor = ListParameters(m_bills, "I", issueArgs);
    auto issues = bills::openRows(
        conn,
        QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo "
                       "AND L.BlNo = H.BlNo JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003' "
                       "AND %1 IN (%2) GROUP BY L.PrdWithinNo")
            .arg(m_kind == Orders ? QStringLiteral("S.ArrangeProType = 0 AND S.ShiftToBlNo") : QStringLiteral("S.BlNo"), drawnFor),
        issueArgs);
    QHash<QString, Currency> drawn;
    for (issues->First(); !issues->Eof(); issues->Next()) drawn.insert(issues->Fields(0).AsString().trimmed(), QuantityOf(issues->Fields(1)));
    for (needed->First(); !needed->Eof(); needed->Next()) {
        const QString material = needed->Fields(0).AsString().trimmed();
        const Currency need = QuantityOf(needed->Fields(2));
        const Currency issued = drawn.value(material);
        const Currency open = need - issued;
        const Currency inStock = held.value(material);
        const Currency shortage = Shortage(inStock, open);
        if ((ShortRows->isChecked() && shortage == Currency()) || (EnoughRows->isChecked() && shortage != Currency())) continue;
        Materials.Append();
        Materials.FieldByName(field("PrdNo")).SetValue(material);
        Materials.FieldByName(field("PrdNm")).SetValue(needed->Fields(1).Value());
        Materials.FieldByName(field("TolDdNum")).SetValue(Variant(need));
        Materials.FieldByName(field("DepotNum")).SetValue(Variant(inStock));
        Materials.FieldByName(field("LeadNum")).SetValue(Variant(issued));
        Materials.FieldByName(field("UnLeadNum")).SetValue(Variant(open));
        Materials.FieldByName(field("TolUnEnough")).SetValue(Variant(shortage));
        Materials.Post();
    }
    Materials.First();
}

} // namespace orvia::modules::production
