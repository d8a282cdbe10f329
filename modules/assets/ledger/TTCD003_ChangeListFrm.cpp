/*
 * Shows the change bills of a set of units, one tab per kind of bill. The Kinds table drives both
 * halves: the constructor makes a grid, source and dataset for each entry, and LoadRecords fills
 * the tab at an index from the entry at the same index, so the two must keep the same order.
 * LoadRecords closes and queries every dataset anew, so it can be called again for other units.
 */
#include "modules/assets/ledger/TTCD003_ChangeListFrm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

// The view and master names go straight into the SQL text; the master is joined on BlNo to supply
// ChangeDt.
struct Kind {
    const char* caption;
    const char* view;
    const char* master;
    const char* shown; // the columns shown, in order
};
constexpr Kind Kinds[] = {
    {"原值调整", "VCD011_01", "TCD010", "BlNo,BankrollSysNo,BankrollName,IncreasePrimalValue,ChangeDt,Memo"},
    {"累计折旧调整", "VCD013_01", "TCD012", "BlNo,BankrollSysNo,BankrollName,IncreaseDepreci,ChangeDt,Memo"},
    {"资产处置", "VCD015", "TCD014", "BlNo,BankrollSysNo,BankrollName,Netvalue,Banlance,TransactSum,ChangeDt,Memo"},
    {"折旧参数调整", "VCD017_02", "TCD016", "BlNo,BankrollSysNo,BankrollName,UsedYear,RemainderRate,DepreciMeans,ChangeDt"}};

} // namespace

// Held by pointer in m_tabs, so the address of rows given to the source stays valid while the list
// grows.
struct TTCD003_ChangeListFrm::Tab {
    TADODataSet rows;
    TDataSource* source = nullptr;
    TDBGrid* grid = nullptr;
};

TTCD003_ChangeListFrm::TTCD003_ChangeListFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD003_ChangeListFrm"));
    setWindowTitle(QStringLiteral("资产变动记录"));
    resize(820, 460);
    auto* box = new QVBoxLayout(ClientArea());
    tbcNavigation = new QTabWidget(ClientArea());
    tbcNavigation->setObjectName(QStringLiteral("tbcNavigation"));
    box->addWidget(tbcNavigation, 1);
    for (const Kind& k : Kinds) {
        auto tab = std::make_unique<Tab>();
        tab->grid = new TDBGrid(tbcNavigation);
        tab->grid->setObjectName(QStringLiteral("gridView"));
        tab->grid->SetReadOnly(true);
        tab->source = new TDataSource(this);
        tab->source->setDataSet(&tab->rows);
        tab->grid->SetDataSource(tab->source);
        tbcNavigation->addTab(tab->grid, QString::fromUtf8(k.caption));
        m_tabs.push_back(std::move(tab));
    }
    btnCancel()->setText(QStringLiteral("退出"));
}

// Defined here because destroying the tabs needs the complete Tab type.
TTCD003_ChangeListFrm::~TTCD003_ChangeListFrm() = default;

// An index outside the tabs, negative ones included, throws through at().
TADODataSet& TTCD003_ChangeListFrm::Records(int tab) const { return m_tabs.at(size_t(tab))->rows; }

bool TTCD003_ChangeListFrm::LoadRecords(const QStringList& sysNos)
{
    // False here means nothing was read, which the caller can't tell from units without changes.
    if (!DataModule()) return false;
    bool any = false;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const Kind& k = Kinds[i];
        TADODataSet& rows = m_tabs[i]->rows;
        rows.Close();
        rows.SetConnection(&DataModule()->DBConn);
        QStringList marks;
        // One parameter per unit: three units give :S0,:S1,:S2, and the binding loop below must
        // build the same names. With no units the list becomes IN (NULL), which is valid SQL and
        // matches no row.
        for (int n = 0; n < sysNos.size(); ++n) marks << QStringLiteral(":S%1").arg(n);
        rows.SetCommandText(QStringLiteral("SELECT V.*, M.ChangeDt FROM %1 V INNER JOIN %2 M ON M.BlNo = V.BlNo WHERE V.BankrollSysNo IN (%3) "
                                           "ORDER BY M.ChangeDt, V.BlNo, V.RowNo")
                                .arg(QLatin1String(k.view), QLatin1String(k.master), marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u',')));
        for (int n = 0; n < sysNos.size(); ++n) rows.Parameters().ParamByName(QStringLiteral("S%1").arg(n)).SetValue(sysNos[n]);
        rows.Open();
        const QStringList shown = QString::fromLatin1(k.shown).split(u',');
        // Columns not listed are only hidden and stay readable in the dataset. Visibility and
        // label are set before the grid rebuilds its columns from the fields.
        for (int f = 0; f < rows.FieldCount(); ++f) rows.Fields(f).SetVisible(shown.contains(rows.Fields(f).FieldName(), Qt::CaseInsensitive));
        if (TField* day = rows.FindField(QStringLiteral("ChangeDt"))) day->SetDisplayLabel(QStringLiteral("变动日期"));
        m_tabs[i]->grid->Columns().RebuildFromFields(rows);
        any = any || !rows.IsEmpty();
    }
    return any;
}

} // namespace orvia::modules::assets
