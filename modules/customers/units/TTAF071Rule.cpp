/*
 * Hands its base a changed copy of another rule's variant, then adds two things of its own:
 * information values written through SaveExtra, and an extra condition joined to the list query.
 */
#include "modules/customers/units/TTAF071Rule.h"

#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/units/TTAF071_Rule.h"

namespace orvia::modules::customers {

TUnitRuleVariant TTAF071Rule::Variant()
{
    TUnitRuleVariant v = TTAF071_Rule::Variant();
    v.requiredOnWrite = QStringLiteral("ExteriorUnitAreaNo");
    v.checkName = false;
    v.markFirstRows = false;
    v.addressNeedsText = false;
    v.classesInSave = false;
    v.addressFields = QStringLiteral("ExteriorUnitNo,ExteriorUnitAddressNo,ExteriorUnitAddress,MailNo,IfReceiveGoodsAddress,"
                                     "IfReceiveInvAddress");
    v.departmentFields = QStringLiteral("CustDeptNo,CustNo,CustDeptName,ExteriorUnitAddressNo");
    v.personFields.remove(QStringLiteral(",ContactMark"));
    return v;
}

TTAF071Rule::TTAF071Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TUnitRule(connection, descriptor, master, list, Variant())
{
    // DynamicControl is read when the hook runs, not here, so a form may set it after
    // construction; while it is null the hook does nothing.
    SaveExtra = [this](const QString& unitNo) {
        if (DynamicControl) DynamicControl->SaveValues(unitNo, false, false);
    };
}

void TTAF071Rule::Query(const QString& condition, bool addToCurrent, bool withRights)
{
    const QString extra = ExtraCondition.trimmed();
    // The brackets keep an "or" in the condition together: a or b with the extra x gives (a or b)
    // and x.
    TUnitRule::Query(extra.isEmpty() ? condition : QStringLiteral("(") + condition + QStringLiteral(") and ") + extra, addToCurrent,
                     withRights);
}

} // namespace orvia::modules::customers
