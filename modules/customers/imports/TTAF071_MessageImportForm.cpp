/*
 * Gives the shared import window its name and title for external units, and builds a new
 * TUnitImport on the data module's connection whenever the base asks.
 */
#include "modules/customers/imports/TTAF071_MessageImportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/imports/TUnitImport.h"

namespace orvia::modules::customers {

TTAF071_MessageImportForm::TTAF071_MessageImportForm(QWidget* parent)
    : TSheetImportForm(QStringLiteral("TAF071_MessageImportForm"), QStringLiteral("外部单位导入窗"), parent)
{
}

std::unique_ptr<TSheetImport> TTAF071_MessageImportForm::MakeImport() { return std::make_unique<TUnitImport>(DataModule()->DBConn); }

} // namespace orvia::modules::customers
