/*
 * Ties the lending bill codes to their form classes in the bill class registry. It hands over
 * meta-objects and creates no form, so running it costs little and needs no open window.
 */
#include "modules/lending/LendingModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/lending/lendout/TTBC009Form.h"
#include "modules/lending/linked/TLinkedMirrorForm.h"
#include "modules/lending/linked/TTBC003_3Form.h"
#include "modules/lending/linked/TTBC009_5Form.h"
#include "modules/lending/linked/TTBC009_6Form.h"
#include "modules/lending/returns/TTBC009_2Form.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/serials/TDepotListNoStockFrm.h"
#include "modules/lending/serials/TManufacturerSerialNumForm.h"
#include "modules/lending/serials/TTBC025ManageListNoForm.h"

namespace orvia::modules::lending {

// A form added here needs Q_OBJECT for a staticMetaObject of its own; without the macro the name
// resolves to the base class's and the code would stand for the wrong class. Qt can build an
// object from a meta-object only through a constructor marked Q_INVOKABLE.
void registerLendingModule()
{
    RegisterBillClass(QStringLiteral("TBC009"), &TTBC009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_3"), &TTBC009_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_2"), &TTBC009_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_4"), &TTBC009_4Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_5"), &TTBC009_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_6"), &TTBC009_6Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_3"), &TTBC003_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC005_3"), &TTBC005_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC005_4"), &TTBC005_4Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC007"), &TTBC007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC011"), &TTBC011Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC026"), &TManufacturerSerialNumForm::staticMetaObject);
    // These two classes register themselves, so their codes are kept in their own Register and not
    // in the list above.
    TTBC025ManageListNoForm::Register();
    TDepotListNoStockFrm::Register();
}

} // namespace orvia::modules::lending
