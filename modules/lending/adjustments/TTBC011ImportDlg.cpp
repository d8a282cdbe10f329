/*
 * Sets up an import dialog around the shared purchase condition panel, adds a depot lookup tied to
 * the chosen companies, and starts the period at this month once the form is created. The panel's
 * controls reach the base dialog through RegisterQueryControls.
 */
#include "modules/lending/adjustments/TTBC011ImportDlg.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <QFormLayout>

namespace orvia::modules::lending {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据编号:", "业务日期:", "部门:", "业务员:", "TAF074"};

} // namespace

TTBC011ImportDlg::TTBC011ImportDlg(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TTBC011ImportDlg"));
    setWindowTitle(QStringLiteral("数据导入"));
    MasterFields = QStringLiteral("BlNo,OperationDt,empnm,RecManName");
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    // Both the depot lookup and the company control are passed by reference, so this has to follow
    // AddLookupRow.
    OfferChosenCompaniesDepots(*QDepotNo, *Conditions.company);
}

void TTBC011ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    // Without a data module the panel gets a null connection.
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC011'"));
}

void TTBC011ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

} // namespace orvia::modules::lending
