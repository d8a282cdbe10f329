/*
 * Ties the codes of the product area to the form classes that serve them, through one table that
 * is walked once per call. Each row pairs a list of codes with the meta-object of a single form,
 * and the loops pass each code to RegisterBillClass with that meta-object. No form is created
 * here.
 */
#include "modules/products/ProductsModule.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/BillClassRegistry.h"

#include <vector>
#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/categories/TTAF075Form.h"
#include "modules/products/categories/TTAF075_1Form.h"
#include "modules/products/classes/TTAF067Form.h"
#include "modules/products/classes/TTAF067_1Form.h"
#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/depots/TTAF062Form.h"
#include "modules/products/depots/TTAF063Form.h"
#include "modules/products/kits/TTAF078Form.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "modules/products/marks/TTAF068_2Form.h"
#include "modules/products/marks/TTAF068_AssistMaterialForm.h"
#include "modules/products/marks/TTAF068_CheckMarkForm.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/products/TTAF068PrdStructureForm.h"
#include "modules/products/purchase/TTAF086Form.h"
#include "modules/products/purchase/TTAF091Form.h"
#include "modules/products/series/TTAF065Form.h"
#include "modules/products/services/TTAF070Form.h"
#include "modules/products/services/TTAF077Form.h"
#include "modules/products/suppliers/TTAF090Form.h"
#include "modules/products/units/TTAF184Form.h"

namespace orvia::modules::products {

// Has to run before these codes are looked up in the registry. A new code for an existing form
// goes into that form's row; a new form also needs its header included, since staticMetaObject is
// a member of the class. Go by the table and not by the numbers in the names: TAF068_3 is
// registered with TTAF068_2Form, while TAF068_2 is registered with TTAF068_CheckMarkForm.
void registerProductsModule()
{
    // The module code and the dispatch codes whose lookups list the table: each opens the same form.
    const std::pair<std::vector<const char*>, const QMetaObject*> forms[] = {
        {{"TAF068", "TAF068_BM", "TAF068_TAF091", "TAF068_TBA010Change", "TAF068_FProdMark", "TAF068_P", "TAF068_UnHomemadeMark",
          "TAF068_CCP"},
         &TTAF068Form::staticMetaObject},
        {{"TAF067_3", "TAF067_2", "TAF067_LastMark"}, &TTAF067_2Form::staticMetaObject},
        {{"TAF067"}, &TTAF067Form::staticMetaObject},
        {{"TAF067_1"}, &TTAF067_1Form::staticMetaObject},
        {{"TAF068_5"}, &TTAF068PrdStructureForm::staticMetaObject},
        {{"TAF064", "TAF064_2", "TAF064_4"}, &TTAF064Form::staticMetaObject},
        {{"TAF065", "TAF065_NoPath"}, &TTAF065Form::staticMetaObject},
        {{"TAF075", "TAF075_More"}, &TTAF075Form::staticMetaObject},
        {{"TAF075_1", "TAF075_4"}, &TTAF075_1Form::staticMetaObject},
        {{"TAF184", "TAF184_1"}, &TTAF184Form::staticMetaObject},
        {{"TAF062", "TAF062_1"}, &TTAF062Form::staticMetaObject},
        {{"TAF063", "TAF063_1", "TAF063_Ex"}, &TTAF063Form::staticMetaObject},
        {{"TAF077"}, &TTAF077Form::staticMetaObject},
        {{"TAF070"}, &TTAF070Form::staticMetaObject},
        {{"TAF078"}, &TTAF078Form::staticMetaObject},
        {{"TAF086"}, &TTAF086Form::staticMetaObject},
        {{"TAF091"}, &TTAF091Form::staticMetaObject},
        {{"TAF068_2"}, &TTAF068_CheckMarkForm::staticMetaObject},
        {{"TAF068_3"}, &TTAF068_2Form::staticMetaObject},
        {{"TAF068_4"}, &TTAF068_AssistMaterialForm::staticMetaObject},
        {{"TAF067_4"}, &TTAF067SetServiceEquipmentMarkFrom::staticMetaObject},
        {{"TAF090"}, &TTAF090Form::staticMetaObject},
    };
    // Registers code by code, so the first row alone gives eight registrations of TTAF068Form. The
    // table may end with this function, because each code is copied into a QString and the
    // meta-objects are static.
    for (const auto& [codes, cls] : forms)
        for (const char* code : codes) RegisterBillClass(QString::fromLatin1(code), cls);
}

} // namespace orvia::modules::products
