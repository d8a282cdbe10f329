/*
 * Supplies the data with which TUnitRule saves units here. Variant fills in the required fields
 * and the column lists of the address, department and person writes, and the constructor hands the
 * result to the base class, which does all the work.
 */
#include "modules/customers/units/TTAF071_Rule.h"

namespace orvia::modules::customers {

TUnitRuleVariant TTAF071_Rule::Variant()
{
    // The switches left out here keep their defaults, so the name check, the first-row marks, the
    // address text rule and the class lists are all on.
    TUnitRuleVariant v;
    v.requiredFields = QStringLiteral("CAUnitNm,CAUnitCode,Start1Dt,CAUnitTypeNo,StopUseState,AutoVerifyMark");
    v.addressFields = QStringLiteral("ExteriorUnitNo,ExteriorUnitAddressNo,ExteriorUnitAddress,MailNo,IfReceiveGoodsAddress,"
                                     "IfReceiveInvAddress,ContactMark");
    v.departmentFields = QStringLiteral("CustDeptNo,CustNo,CustDeptName,ExteriorUnitAddressNo,TELNo,IfReceiveGoodsDept,"
                                        "IfReceiveInvDept,ContactMark");
    v.personFields = QStringLiteral("CustManNo,Name,CustNo,SexMark,CustDeptNo,Nickname,CustManDuty,CustManPartNo,FamilyTELNo,"
                                    "OfficeTELNo,MobileNo,ElectMailBox,ManDescr,IDCardNo,BirthDt,ManageManNo,IfReceiveGoodsMan,"
                                    "IfReceiveInvMan,ContactMark");
    return v;
}

TTAF071_Rule::TTAF071_Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                           TADODataSet* list)
    : TUnitRule(connection, descriptor, master, list, Variant())
{
}

} // namespace orvia::modules::customers
