#include "modules/projects/demands/TFaultEquipmentDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/projects/common/ShownColumns.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TFaultEquipmentDialog::TFaultEquipmentDialog(TADOConnection& connection, const QString& projNo, const QString& customer, const QStringList& units,
                                             QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_projNo(projNo.trimmed()), m_units(units)
{
    setObjectName(QStringLiteral("FaultEquipmentDialog"));
    setWindowTitle(QStringLiteral("选择故障设备"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* filters = new QFormLayout;
    Customer = new TvqLookUpComboBox2(ClientArea());
    Customer->setObjectName(QStringLiteral("QCustomer"));
    Customer->setDispatchCode(QStringLiteral("TAF071"));
    if (!customer.trimmed().isEmpty()) Customer->SetValue(customer.trimmed());
    filters->addRow(QStringLiteral("客户:"), Customer);
    Serial = new QLineEdit(ClientArea());
    Serial->setObjectName(QStringLiteral("QSerial"));
    filters->addRow(QStringLiteral("序列号:"), Serial);
    column->addLayout(filters);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridCandidates"));
    m_grid->SetDataSet(&Candidates);
    column->addWidget(m_grid);
    // The marks are typed here; nothing of the candidates is written back.
    Candidates.SetLockType(ltBatchOptimistic);
    Candidates.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"Checked", "勾选"}, {"EquipmentNm", "设备类别"}, {"PrdNm", "设备名称"}, {"EquipmentListNo", "序列号"},
                               {"EquipmentSysNo", "设备系统号"}, {"UserNm", "客户"}, {"GuaranteeStartDt", "保修开始日期"},
                               {"GuaranteeCourse", "保修结束日期"}});
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetReadOnly(true);
        if (TField* mark = rows.FindField(QStringLiteral("Checked"))) mark->SetReadOnly(false);
    });
    QObject::connect(Serial, &QLineEdit::editingFinished, this, [this] { LoadCandidates(); });
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { LoadCandidates(); });
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    SetModalSize(QPoint(800, 600));
    LoadCandidates();
}

void TFaultEquipmentDialog::LoadCandidates()
{
    const QString customer = Customer->Value().trimmed();
    const QString serial = Serial->text().trimmed();
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT 0 AS Checked, S.EquipmentSysNo, S.PrdListNo AS EquipmentListNo, L.EquipmentNo, K.ClsName AS EquipmentNm, "
                         "P.PrdNm, R.UserNo, U.CAUnitNm AS UserNm, S.UsedDept, S.UsedMan, L.GuaranteeStartDt, L.GuaranteeCourse, K.NoPath AS ClsNoPath "
                         "FROM TBD009 S INNER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark "
                         "INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo "
                         "LEFT OUTER JOIN TAF067 K ON K.ClsNo = L.EquipmentNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                         "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo WHERE ("));
    c.inList(QStringLiteral("S.EquipmentSysNo"), m_units);
    // Without a customer or serial text only the record's own units.
    if (!customer.isEmpty() || !serial.isEmpty()) {
        c.sql(QStringLiteral(" OR (COALESCE(S.StopUseState, 1) = 1"));
        if (!customer.isEmpty()) c.sql(QStringLiteral(" AND R.UserNo = ")).value(Variant(customer));
        purchasing::AddContainsTerm(c, QStringLiteral("S.PrdListNo"), serial);
        c.sql(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TAD020 A INNER JOIN TDF005 D ON D.ProjNo = A.ProjNo "
                             "WHERE A.EquipmentSysNo = S.EquipmentSysNo AND D.BlProcStateNo = 'REA' AND D.ProjNo <> "))
            .value(Variant(m_projNo))
            .sql(QStringLiteral("))"));
    }
    c.sql(QStringLiteral(") ORDER BY K.ClsName, S.PrdListNo, S.EquipmentSysNo"));
    Candidates.Close();
    Candidates.SetConnection(&m_connection);
    Candidates.SetCommandText(c.Text());
    for (const auto& [name, value] : c.Params()) Candidates.Parameters().ParamByName(name).SetValue(value);
    Candidates.Open();
    for (const QString& unit : m_units) Check(unit);
    Candidates.First();
}

bool TFaultEquipmentDialog::Check(const QString& systemNo, bool checked)
{
    if (!Candidates.Active() || !Candidates.Locate(QStringLiteral("EquipmentSysNo"), Variant(systemNo.trimmed()))) return false;
    Candidates.Edit();
    Candidates.FieldByName(QStringLiteral("Checked")).SetValue(Variant(checked ? 1 : 0));
    Candidates.Post();
    return true;
}

void TFaultEquipmentDialog::Confirm()
{
    std::vector<Unit> chosen;
    if (Candidates.Active()) {
        if (Candidates.State() != dsBrowse) Candidates.Post();
        for (Candidates.First(); !Candidates.Eof(); Candidates.Next()) {
            const TField& mark = Candidates.FieldByName(QStringLiteral("Checked"));
            if (mark.IsNull() || mark.AsInteger() == 0) continue;
            chosen.push_back({textOf(Candidates, "EquipmentSysNo"), textOf(Candidates, "EquipmentNo"), textOf(Candidates, "PrdNm"),
                              textOf(Candidates, "EquipmentListNo"), textOf(Candidates, "UserNo"), textOf(Candidates, "UsedDept"),
                              textOf(Candidates, "UsedMan")});
        }
    }
    for (const Unit& unit : chosen)
        if (unit.customer != chosen.front().customer) {
            ShowMessage(QStringLiteral("只能选择同一客户的设备！"));
            return;
        }
    Selected = std::move(chosen);
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
