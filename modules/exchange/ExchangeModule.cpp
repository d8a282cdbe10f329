/*
 * Makes the exchange module reachable by name: two forms as bill classes, and the import, resync
 * and delete routines in the method registry. It has to run before a form looks one of these names
 * up.
 */
#include "modules/exchange/ExchangeModule.h"

#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/exchange/driver/ImportWithWindows.h"
#include "modules/exchange/driver/OutsideImportDriver.h"
#include "modules/exchange/origins/TTAF340Form.h"
#include "modules/exchange/othersoft/TTBC040Form.h"

namespace orvia::modules::exchange {

void registerExchangeModule()
{
    RegisterBillClass(QStringLiteral("TAF340"), &TTAF340Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC040"), &TTBC040Form::staticMetaObject);
    TVQMethodRegist::RegisterMethod<outside::ImportOutsideBills>(outside::ImportOutsideBillsName, ImportOutsideBillsWithWindows);
    TVQMethodRegist::RegisterMethod<outside::ResyncOutsideBills>(
        outside::ResyncOutsideBillsName, [](TRule& rule, const QString& kind, const QString& billNo, QStringList& errors) {
            // The registered call takes one bill number while the driver takes a list, so the
            // number is wrapped; `errors` is the caller's own list.
            ResyncOutsideBills(rule, kind, {billNo}, errors);
        });
    // One delete routine, under the names the bill forms call it by.
    const std::function<outside::DeleteOutsideBills> remove = [](TRule& rule, const QString& kind, const QStringList& billNos) {
        // The caller does not say whether it deletes bills or base data; that is worked out from
        // the kind.
        return DeleteImportedRecords(rule, kind, billNos, IsBaseDataKind(kind));
    };
    // Both names get the same function object, so a change to `remove` reaches the callers of
    // either.
    TVQMethodRegist::RegisterMethod<outside::DeleteOutsideBills>(outside::DeleteOutsideBillsName, remove);
    TVQMethodRegist::RegisterMethod<outside::DeleteOutsideBills>(QStringLiteral("DeleteOutsideImportedBills"), remove);
}

} // namespace orvia::modules::exchange
