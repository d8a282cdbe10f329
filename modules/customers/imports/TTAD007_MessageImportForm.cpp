/*
 * Gives the shared import window its name and title for external persons, and builds a new
 * TPersonImport on the data module's connection whenever the base asks.
 */
#include "modules/customers/imports/TTAD007_MessageImportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/imports/TPersonImport.h"

namespace orvia::modules::customers {

TTAD007_MessageImportForm::TTAD007_MessageImportForm(QWidget* parent)
    : TSheetImportForm(QStringLiteral("TAD007_MessageImportForm"), QStringLiteral("外部人员信息导入窗"), parent)
{
}

std::unique_ptr<TSheetImport> TTAD007_MessageImportForm::MakeImport() { return std::make_unique<TPersonImport>(DataModule()->DBConn); }

} // namespace orvia::modules::customers
