#include "modules/ledger/closing/TTCC004_3ExForm.h"

#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <QPushButton>

namespace orvia::modules::ledger {

TTCC004_3ExForm::TTCC004_3ExForm(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("asset"), QStringLiteral("资产"), QStringLiteral("Bankroll"), QStringLiteral("BankrollStartAccountDt")},
                       QStringLiteral("资产结帐"), parent),
      RunDepreciation([](assets::TTCD006CostingOnMonth& d) { return d.ShowModal(); })
{
    setObjectName(QStringLiteral("TCC004_3ExForm"));
    // The tool bar reaches the two commands by these names.
    actReckon->setObjectName(QStringLiteral("actRecKon"));
    actUnReckon->setObjectName(QStringLiteral("actUnRecKon"));
}

bool TTCC004_3ExForm::BeforeClose(const QString& company, int ym)
{
    assets::TTCD006CostingOnMonth dialog(this);
    dialog.setDataModule(DataModule());
    dialog.CloseAfterRun = true;
    dialog.SetCompany(company);
    dialog.SetMonth(DateTime::fromQDate(QDate(ym / 100, ym % 100, 1)));
    dialog.LockSelection();
    RunDepreciation(dialog);
    return dialog.Done;
}

} // namespace orvia::modules::ledger
