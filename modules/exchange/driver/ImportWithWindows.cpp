/*
 * Leads the user through an import in three stages: choosing records, answering what the check
 * finds pending, and importing under a progress display. The origin and keys chosen in the first
 * stage feed the other two. Cancelling either of the first two windows ends the run with both
 * result lists empty, while a failure is reported through errors.
 */
#include "modules/exchange/driver/ImportWithWindows.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "modules/exchange/check/TBillCheck.h"
#include "modules/exchange/driver/OutsideImportDriver.h"
#include "modules/exchange/windows/TImportProgressForm.h"
#include "modules/exchange/windows/TMsgForm.h"
#include "modules/exchange/windows/TVQImportSelectFrm.h"

namespace orvia::modules::exchange {

void ImportOutsideBillsWithWindows(TRule& rule, const QString& kind, QStringList& importedNos, QStringList& errors)
{
    importedNos.clear();
    errors.clear();
    const ImportSelectKind* selectKind = FindImportSelectKind(kind);
    TvqDM* dm = TvqDM::Instance();
    if (!selectKind || !dm || !rule.Connection()) {
        errors << QStringLiteral("“%1”不能从外部数据导入。").arg(kind);
        return;
    }
    QString origin;
    QStringList keys;
    {
        // The block destroys the window before the next one opens, so its answers are copied out
        // first.
        TVQImportSelectFrm window(*selectKind, dm);
        window.setCaption(QStringLiteral("选择") + dm->GetBillKindName(kind));
        if (window.Execute() != mrOk) return;
        origin = window.OriginNo();
        keys = window.GetSelectedKeys();
    }
    if (keys.isEmpty()) return;
    try {
        TBillCheck check(*rule.Connection(), kind);
        TMsgForm pending;
        pending.setDataModule(dm);
        if (pending.CheckAndShow(check, origin, kind, keys) == mrCancel) return;
    } catch (const std::exception& e) {
        errors << QString::fromUtf8(e.what());
        return;
    }
    TImportProgressForm progress;
    progress.SetLayoutMode(1);
    progress.SetMaximum(int(keys.size()));
    progress.show();
    progress.SetProgress(0);
    progress.SetHint(QStringLiteral("正在初始化"));
    // The lambda holds progress by reference, which is valid because the driver calls it only
    // during this call. With three keys the first call shows 1/3, before that record is read.
    ImportOutsideKeys(rule, kind, origin, keys, importedNos, errors, IsBaseDataKind(kind), [&](int done, int total) {
        progress.SetHint(QStringLiteral("已完成导入") + QString::number(done) + u'/' + QString::number(total));
        progress.SetProgress(done);
    });
    progress.hide();
}

} // namespace orvia::modules::exchange
