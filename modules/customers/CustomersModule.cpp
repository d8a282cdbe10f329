/*
 * Fills the registries through which the customer and supplier windows are reached: bill forms by
 * code, two call forms by class name, and one routine by a dotted name. The tables hold
 * meta-objects instead of form instances, so listing a form here does not construct it. Many codes
 * may lead to one class, as the first row shows, but a code belongs to a single row. The
 * registered routine is the only entry with code of its own: it builds a credit window for the
 * length of one call and hands back its answer.
 */
#include "modules/customers/dialogs/TargetKindPickers.h"
#include "modules/customers/service/TTAF071_SetMarkForm.h"
#include "modules/customers/CustomersModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/CallFormRegistry.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "modules/customers/dialogs/TTBC003ViewCredExamineDialog.h"
#include "modules/customers/areas/TTAD004Form.h"
#include "modules/customers/classes/TClassLinkForms.h"
#include "modules/customers/classes/TClassTreeForms.h"
#include "modules/customers/codes/TFlatCodeForms.h"
#include "modules/customers/credit/TTAF071CreditFrm.h"
#include "modules/customers/credit/TSetCustCredFrom.h"
#include "modules/customers/credit/TTAF217Form.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/customers/information/TTDH001Form.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/classes/TUnitClassAssignForm.h"
#include "modules/customers/persons/TPersonCodeForms.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/customers/persons/TTAD002_ProForm.h"
#include "modules/customers/rows/TTAD003Form.h"
#include "modules/customers/rows/TTBD030Form.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TTAF071ExForm.h"
#include "modules/customers/units/TTAF071Form.h"
#include "modules/customers/units/TTAF071_CustForm.h"

#include <vector>

namespace orvia::modules::customers {

// Codes and class names do not always match, so go by the table: "TAF041" opens TTAF071_ProForm
// while TTAF041Form sits under "TAF0411", and "TAD002" opens TTAD002_ProForm while TTAD002Form
// sits under "TAD002_Base".
void registerCustomersModule()
{
    // The module code and the dispatch codes whose lookups list the table: each opens the same form.
    const std::pair<std::vector<const char*>, const QMetaObject*> forms[] = {
        {{"TAF071", "TAF071_2", "TAF071_3", "TAF071_5", "TAF071_6", "VAF120", "VAF120_1", "VAF120_2", "VAF120_3", "VAF120_4",
          "VAF120_5", "VAF120_WLDW", "VAF120_2_Z", "TAF071_2_Cred", "TBA013_quareManNo", "TAO024_01"},
         &TTAF071ExForm::staticMetaObject},
        {{"TAF071_M"}, &TTAF071Form::staticMetaObject},
        {{"TAD035"}, &TTAF071_CustForm::staticMetaObject},
        {{"TAD006", "TAD006Form_2"}, &TTAD006Form::staticMetaObject},
        {{"TAF217"}, &TTAF217Form::staticMetaObject},
        {{"TAF071_4"}, &TTAF071CreditFrm::staticMetaObject},
        {{"TAF071_10"}, &TTAF071_SetMarkForm::staticMetaObject},
        {{"TAD004", "TAD004_2"}, &TTAD004Form::staticMetaObject},
        {{"TAD011"}, &TTAD011Form::staticMetaObject},
        {{"TAF040"}, &TTAF040Form::staticMetaObject},
        {{"TAD009"}, &TTAD009Form::staticMetaObject},
        {{"TAD008", "TAD008_Tree"}, &TTAD008Form::staticMetaObject},
        {{"TAD001"}, &TTAD001Form::staticMetaObject},
        {{"TDH001"}, &TTDH001Form::staticMetaObject},
        {{"TDH003"}, &TTDH003Form::staticMetaObject},
        {{"TAD005"}, &TTAD005Form::staticMetaObject},
        {{"TAD026"}, &TTAD026Form::staticMetaObject},
        {{"TAD012"}, &TTAD012Form::staticMetaObject},
        {{"TAD007"}, &TTAD007_Form::staticMetaObject},
        {{"TAD002"}, &TTAD002_ProForm::staticMetaObject},
        {{"TAD002_Base"}, &TTAD002Form::staticMetaObject},
        {{"TAF0411"}, &TTAF041Form::staticMetaObject},
        {{"TAD010"}, &TTAF071_CustClsDispForm::staticMetaObject},
        {{"TBD030"}, &TTBD030Form::staticMetaObject},
        {{"TAD003"}, &TTAD003Form::staticMetaObject},
        {{"TAF041"}, &TTAF071_ProForm::staticMetaObject},
    };
    // Flattens the table into one registration per code: the row with "TAD006" and "TAD006Form_2"
    // gives two calls with the same meta-object. The codes must stay plain ASCII, since they are
    // read as Latin-1.
    for (const auto& [codes, cls] : forms)
        for (const char* code : codes) RegisterBillClass(QString::fromLatin1(code), cls);
    RegisterSelCustPicker();
    // The sales delivery's delivery-information picker and credit-examination view.
    RegisterCallForm(QStringLiteral("TTAF311Form"), &TTAF311Form::staticMetaObject);
    // The name is a plain string the compiler does not check against the class, so renaming the
    // class does not rename the entry.
    RegisterCallForm(QStringLiteral("TTBC003ViewCredExamineDialog"), &TTBC003ViewCredExamineDialog::staticMetaObject);
    // The sales delivery puts its customer under credit control through this routine.
    TVQMethodRegist::RegisterMethod<bool(TvqRootForm*, const QString&)>(
        QStringLiteral("TSetCustCredFrom.GrantCredit"), [](TvqRootForm* owner, const QString& customers) {
            // The window is a local that is destroyed when the call returns, so nothing may keep a
            // pointer to it.
            TSetCustCredFrom window(owner);
            // Qt::Dialog makes it a window of its own; a widget with a parent and no window flag
            // would be placed inside the owner.
            window.setWindowFlags(Qt::Dialog);
            // The owner's data module is handed over before Initialize, so that step already finds
            // it in place. A null owner is accepted and leaves the module null.
            window.setDataModule(owner ? owner->DataModule() : nullptr);
            window.Initialize();
            return window.GrantCredit(customers);
        });
}

} // namespace orvia::modules::customers
