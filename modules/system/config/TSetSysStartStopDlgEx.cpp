/*
 * Lists the top-level systems of the product in use with a tick on those running, and lets the
 * super user pick one. LoadSystems fills the tree, the itemChanged handler keeps the ticks to a
 * single choice, and SaveSingleSystem hands the ticked system to SetSingleSystem. LoadSystems and
 * the handler share m_choosing, which mutes the handler while code changes the rows.
 */
#include "modules/system/config/TSetSysStartStopDlgEx.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

TSetSysStartStopDlgEx::TSetSysStartStopDlgEx(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetSysStartStopDlgEx"));
    setCaption(QStringLiteral("管理模块启用停用"));
    resize(420, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    gridSystems = new QTreeWidget(ClientArea());
    gridSystems->setObjectName(QStringLiteral("gridSystems"));
    gridSystems->setRootIsDecorated(false);
    gridSystems->setHeaderLabels({QStringLiteral("管理模块"), QStringLiteral("状态")});
    gridSystems->header()->setDefaultAlignment(Qt::AlignLeft);
    layout->addWidget(gridSystems);
    // The ticks are one choice: a tick clears the others and marks its row in use.
    connect(gridSystems, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Setting check states and texts below raises itemChanged again, so without m_choosing the
        // handler would call itself for the rows it changes. Clearing a tick passes straight
        // through, so the user can end with no row ticked.
        if (m_choosing || column != 0 || item->checkState(0) != Qt::Checked) return;
        m_choosing = true;
        for (int i = 0; i < gridSystems->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = gridSystems->topLevelItem(i);
            const bool chosen = row == item;
            row->setCheckState(0, chosen ? Qt::Checked : Qt::Unchecked);
            row->setText(1, chosen ? QStringLiteral("启用") : QString());
        }
        gridSystems->setCurrentItem(item);
        m_choosing = false;
    });
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (SaveSingleSystem()) setModalResult(mrOk);
    });
}

void TSetSysStartStopDlgEx::LoadSystems()
{
    // Filling a row raises itemChanged as well. With the handler live, each system in use would
    // untick the one before it, and the list would not show what the database holds.
    m_choosing = true;
    gridSystems->clear();
    TvqDM* dm = DataModule();
    // Any other login, or an empty product list, leaves the tree empty, and Chosen then returns an
    // empty string.
    if (dm && dm->LoginInfo.LoginID == 1 && !dm->ProductNoList.isEmpty()) {
        TADODataSet ds;
        ds.SetConnection(&dm->DBConn);
        // StopUseState is 1 for a system in use, whatever its name suggests; NULL is read as 0,
        // not in use.
        ds.SetCommandText(QStringLiteral("SELECT SysNo, SysName, ISNULL(StopUseState, 0) AS StopUseState FROM TAF201 "
                                         "WHERE IfDisplayInMenu = 1 AND ISNULL(ParentSysNo, '') = '' AND PrdNo = %1 "
                                         "ORDER BY ListSn")
                              .arg(sql::quotedLiteral(PlainProductNo(dm->ProductNoList))));
        ds.Open();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto* row = new QTreeWidgetItem(gridSystems);
            const bool inUse = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 1;
            row->setData(0, Qt::UserRole, ds.FieldByName(QStringLiteral("SysNo")).AsString().trimmed());
            row->setText(0, ds.FieldByName(QStringLiteral("SysName")).AsString());
            row->setCheckState(0, inUse ? Qt::Checked : Qt::Unchecked);
            row->setText(1, inUse ? QStringLiteral("启用") : QString());
        }
    }
    gridSystems->resizeColumnToContents(0);
    m_choosing = false;
}

QString TSetSysStartStopDlgEx::Chosen() const
{
    // Several systems may be ticked right after loading; the first in display order is then the
    // answer.
    for (int i = 0; i < gridSystems->topLevelItemCount(); ++i)
        if (gridSystems->topLevelItem(i)->checkState(0) == Qt::Checked)
            return gridSystems->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return {};
}

bool TSetSysStartStopDlgEx::SaveSingleSystem()
{
    TvqDM* dm = DataModule();
    // Outside single-system mode "确定" writes nothing.
    if (!dm || dm->ProductNoList.isEmpty() || GetSysSwitchValue(QStringLiteral("SingleSys")) != u"1") return true;
    const QString chosen = Chosen();
    // With nothing ticked there is nothing to write, and true still lets the dialog close.
    if (chosen.isEmpty()) return true;
    try {
        SetSingleSystem(dm->DBConn, chosen, dm->ProductNoList);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::system
