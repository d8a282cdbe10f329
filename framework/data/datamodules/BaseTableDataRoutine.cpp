/*
 * Hands out the code-table dispatcher's shared datasets and new-record forms, and registers both
 * routines by name so that callers need no link to the data module. The data module is looked up
 * at call time, so registration can come before it exists.
 */
#include "framework/data/datamodules/BaseTableDataRoutine.h"

#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

TDataSet* GetBaseTableData(TCodeTableDispatch& dispatch, const QString& code, const QString& IDs, bool Refresh)
{
    if (Refresh) dispatch.RefreshCodeDataSet(code);
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(code, true, false);
    if (!shared) return nullptr;
    // A successful Locate also moves the shared cursor. With "3,8,9" and 8 missing, the table is
    // reopened at 8 and 9 is not looked up, so a returned dataset is no proof that the IDs exist.
    for (const QString& id : IDs.split(u',', Qt::SkipEmptyParts)) {
        if (shared->Locate(QStringLiteral("ID"), Variant(id.trimmed()))) continue;
        // A row added since the table was read: read it again, once.
        shared->Close();
        shared->Open();
        break;
    }
    return shared;
}

TDataSet* GetBaseTableDataOfDataModule(const QString& code, const QString& IDs, bool Refresh)
{
    TvqDM* dm = TvqDM::Instance();
    return dm ? GetBaseTableData(dm->CodeTableDispatch, code, IDs, Refresh) : nullptr;
}

QWidget* GetNewFormOfDataModule(const QString& code)
{
    TvqDM* dm = TvqDM::Instance();
    return dm ? dm->CodeTableDispatch.GetCodeNewForm(code) : nullptr;
}

void registerBaseTableDataOfDataModule()
{
    TVQMethodRegist::RegisterMethod<BaseTableDataRoutine>(QString::fromUtf16(BaseTableDataRoutineName),
                                                          GetBaseTableDataOfDataModule);
    TVQMethodRegist::RegisterMethod<NewFormRoutine>(QString::fromUtf16(NewFormRoutineName), GetNewFormOfDataModule);
}

} // namespace orvia
