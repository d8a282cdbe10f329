/*
 * Lets the user number a given set of pieces in a grid and writes the result on confirmation. The
 * caller hands over the system numbers with SetSysNoList before showing the dialog, because
 * showing it triggers Load, which reads the pieces and the numbers to compare with. Edits are held
 * in the Pieces list, each post passes the duplicate check, and confirm hands the list to
 * SaveEquipmentPieceInfo.
 */
#include "modules/assets/equipment/TSetEquipmentNoFm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/assets/equipment/TTCD003_1KForm.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace orvia::modules::assets {

TSetEquipmentNoFm::TSetEquipmentNoFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetEquipmentNoFm"));
    setWindowTitle(QStringLiteral("设备编码设置"));
    auto* column = new QVBoxLayout(ClientArea());
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("gridListNum"));
    Grid->SetDataSet(&Pieces);
    column->addWidget(Grid, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确认"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    QObject::connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this,
                     [this] { setModalResult(mrCancel); });
    SetModalSize(QPoint(520, 360));
    Pieces.BeforePost.add([this](TDataSet& rows) { m_numbers.Check(this, rows); });
}

void TSetEquipmentNoFm::SetSysNoList(const QString& sysNos)
{
    m_sysNos.clear();
    // Blank entries are dropped: "5, ,7" gives 5 and 7.
    for (const QString& s : sysNos.split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) m_sysNos << s.trimmed();
    Pieces.Close();
}

void TSetEquipmentNoFm::showEvent(QShowEvent* event)
{
    TvqDialog::showEvent(event);
    Load();
}

void TSetEquipmentNoFm::Load()
{
    TvqDM* dm = DataModule();
    // With no pieces to show the dataset stays closed and the grid has no rows.
    if (!dm || m_sysNos.isEmpty()) return;
    Pieces.Close();
    // The numbers stay in the list until "确认" writes them.
    Pieces.SetLockType(ltBatchOptimistic);
    Pieces.SetConnection(&dm->DBConn);
    TSqlCondition q;
    q.sql(QStringLiteral("SELECT * FROM VCD009 WHERE ")).inList(QStringLiteral("SysNo"), m_sysNos);
    OpenSqlCondition(Pieces, dm->DBConn, q.sql(QStringLiteral(" ORDER BY SysNo")));
    // Everything is hidden first, so a column added to the view does not turn up in the grid.
    for (int i = 0; i < Pieces.FieldCount(); ++i) Pieces.Fields(i).SetVisible(false);
    int at = 0;
    for (const auto& [name, caption, editable] :
         {std::tuple{"SysNo", "系统号", false}, {"EquipmentNo", "设备编号", true}, {"EquipmentCfgMessage", "配置信息", false}})
        if (TField* f = Pieces.FindField(QLatin1String(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
            f->SetReadOnly(!editable);
            // The position advances just for fields that were found, so a missing one leaves no
            // gap.
            f->SetIndex(at++);
        }
    m_numbers.Load(dm->DBConn, QString(), true, Pieces);
}

void TSetEquipmentNoFm::confirm()
{
    try {
        // A row still being edited is posted inside this call, so a failure of that post lands in
        // the same box.
        SaveEquipmentPieceInfo(Pieces);
    } catch (const std::exception& e) {
        // The caller reads its list again whatever was written.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // The result is mrOk after a failure too; the caller cannot take it as proof that the numbers
    // were written.
    setModalResult(mrOk);
}

} // namespace orvia::modules::assets
