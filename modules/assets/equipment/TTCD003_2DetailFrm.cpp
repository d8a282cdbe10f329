/*
 * Shows the rows behind one equipment count in a read-only grid. The caller sets the kind, the
 * codes, the companies and the data module, then calls LoadDetail before showing the dialog.
 * LoadDetail reads the procedure's result into Rows, captions the known columns and ends in
 * applyDisposedFilter. The tick box reaches that same method, and the filter handler connected in
 * the constructor decides row by row.
 */
#include "modules/assets/equipment/TTCD003_2DetailFrm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

// Compares without regard to case, so "Num" finds "NUM"; a kind outside the table gets the general
// caption.
QString captionOf(const QString& kind)
{
    static const std::pair<const char*, const char*> captions[] = {{"NUM", "登记设备明细"},   {"GETNUM", "已领设备明细"},
                                                                   {"UNRETURNNUM", "未领设备明细"}, {"GETCOUNT", "设备领用记录"},
                                                                   {"RETURNCOUNT", "设备还入记录"}};
    for (const auto& [k, caption] : captions)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QString::fromUtf8(caption);
    return QStringLiteral("设备明细");
}

// Hides all fields first, so a column the server adds stays out of sight until it is listed here.
// Listed names missing from the rows are skipped, which lets one table serve every kind.
void label(TDataSet& rows)
{
    static const std::pair<const char*, const char*> labels[] = {
        {"EquipmentSysNo2", "设备系统号"}, {"EquipmentListNo", "设备编号"}, {"EquipmentName", "设备名称"},  {"Type", "型号"},
        {"EquipmentCfgMessage", "配置信息"}, {"UsedStateStr", "使用人"},     {"EquipmentComNm", "登记公司"}, {"BlNo", "单据号码"},
        {"OperationDt", "日期"},           {"EquipmentSysNo", "设备系统号"}, {"EquipmentNo", "设备编号"},   {"ComNm", "公司"},
        {"DeptNm", "部门"},                {"OperationEmpNm", "员工"},       {"RecManNm", "制单人"},        {"Memo", "备注"}};
    // EquipmentSysNo2 marks a piece list. There EquipmentSysNo and EquipmentNo stay hidden, since
    // EquipmentSysNo2 and EquipmentListNo carry the same captions.
    const bool pieces = rows.FindField(QStringLiteral("EquipmentSysNo2"));
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    for (const auto& [name, caption] : labels)
        if (TField* f = rows.FindField(QString::fromLatin1(name))) {
            // A piece list shows the number with its disposal mark.
            if (pieces && f->FieldName() == u"EquipmentSysNo") continue;
            if (pieces && f->FieldName() == u"EquipmentNo") continue;
            f->SetDisplayLabel(QString::fromUtf8(caption));
            f->SetVisible(true);
        }
}

} // namespace

TTCD003_2DetailFrm::TTCD003_2DetailFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD003_2DetailFrm"));
    setWindowTitle(QStringLiteral("设备明细"));
    resize(900, 500);
    auto* box = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    chkDisposed = new QCheckBox(QStringLiteral("含已处置"), ClientArea());
    chkDisposed->setObjectName(QStringLiteral("chkDisposed"));
    chkDisposed->setChecked(true);
    LabCount = new QLabel(ClientArea());
    LabCount->setObjectName(QStringLiteral("LabCount"));
    bar->addWidget(chkDisposed);
    bar->addStretch(1);
    bar->addWidget(LabCount);
    box->addLayout(bar);
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("GridDetail"));
    Grid->SetReadOnly(true);
    Grid->SetRowSelect(true);
    m_source = new TDataSource(this);
    m_source->setDataSet(&Rows);
    Grid->SetDataSource(m_source);
    box->addWidget(Grid, 1);
    connect(chkDisposed, &QCheckBox::toggled, this, [this] { applyDisposedFilter(); });
    // A row passes if it has no disposal number, if the box is ticked, or if the box is hidden.
    // isHidden is used because it reports an explicit hide only: before the dialog is on screen
    // isVisible would be false even for a box meant to be shown.
    m_filter = Rows.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        const TField* disposal = rows.FindField(QStringLiteral("BankrollTransactNo"));
        accept = !disposal || disposal->AsString().trimmed().isEmpty() || chkDisposed->isChecked() || chkDisposed->isHidden();
    });
}

void TTCD003_2DetailFrm::LoadDetail()
{
    TADOStoredProc read;
    read.SetConnection(&DataModule()->DBConn);
    read.SetProcedureName(QStringLiteral("RCD003_07;1"));
    read.Parameters().ParamByName(QStringLiteral("@ComNos")).SetValue(ComNoList.join(u','));
    read.Parameters().ParamByName(QStringLiteral("@Codes")).SetValue(EquipmentNoList.join(u','));
    read.Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(DetailKind);
    // Opened before Rows is closed, so a read that fails throws while the earlier rows are still
    // in place.
    read.Open();
    Rows.Close();
    Rows.SetFiltered(false);
    Rows.OpenOnRecordset(read.RecordsetPtr());
    label(Rows);
    setWindowTitle(captionOf(DetailKind));
    // Has to precede applyDisposedFilter, because the filter handler asks whether the box is
    // hidden.
    chkDisposed->setVisible(DetailKind.compare(QLatin1String("NUM"), Qt::CaseInsensitive) == 0);
    applyDisposedFilter();
}

void TTCD003_2DetailFrm::applyDisposedFilter()
{
    // The box can be toggled before anything was loaded.
    if (!Rows.Active()) return;
    // Switching the filter off and on makes the dataset ask the handler again; a changed tick
    // alone would not reach it.
    Rows.SetFiltered(false);
    Rows.SetFiltered(true);
    Rows.First();
    LabCount->setText(QStringLiteral("记录数：%1").arg(Rows.RecordCount()));
}

} // namespace orvia::modules::assets
