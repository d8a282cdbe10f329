/*
 * Ties module codes to form classes in the bill class registry. Each entry hands over a code and
 * the class's Qt meta-object, so no form is created here. One class may stand under several codes,
 * and no code is given twice, so no call in this function replaces another. A new form needs its
 * header included above and an entry below.
 */
#include "modules/organisation/OrganisationModule.h"

#include "modules/organisation/contacts/TTAX017_1Form.h"
#include "modules/organisation/contacts/TTAX017_1_KForm.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/archive/TTAX001Form.h"
#include "modules/organisation/archive/TTAX002Form.h"
#include "modules/organisation/archive/TTAX003Form.h"
#include "modules/organisation/archive/TTAX004Form.h"
#include "modules/organisation/archive/TTAX005Form.h"
#include "modules/organisation/archive/TTAX018Form.h"
#include "modules/organisation/archive/TTDB003Form.h"
#include "modules/organisation/archive/TTDB001Form.h"
#include "modules/organisation/archive/TTDB005Form.h"
#include "modules/organisation/classes/TTAF024Form.h"
#include "modules/organisation/classes/TTAF025Form.h"
#include "modules/organisation/classes/TTAF026Form.h"
#include "modules/organisation/classes/TTAF028Form.h"
#include "modules/organisation/classes/TTAX041Form.h"
#include "modules/organisation/companies/TTAF022Form.h"
#include "modules/organisation/companies/TTAF022_1Form.h"
#include "modules/organisation/companies/TTAF022_2Form.h"
#include "modules/organisation/companies/TTAF022_3Form.h"
#include "modules/organisation/companies/TTAF022_4Form.h"
#include "modules/organisation/companies/TTAF022_5Form.h"
#include "modules/organisation/companies/TTAF022_6Form.h"
#include "modules/organisation/companies/TTAF022_7Form.h"
#include "modules/organisation/companies/TTAF022_8Form.h"
#include "modules/organisation/companies/TTAF022_AllForm.h"
#include "modules/organisation/classes/TClassLinkForm.h"
#include "modules/organisation/departments/TTAF066Form.h"
#include "modules/organisation/duties/TTAX040Form.h"
#include "modules/organisation/duties/TTAX042Form.h"
#include "modules/organisation/duties/TTDD001Form.h"
#include "modules/organisation/employees/TTAF074ExForm.h"
#include "modules/organisation/employees/TTAF074_1Form.h"
#include "modules/organisation/employees/TTAF074Form.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "modules/organisation/employees/TTAF182Form.h"
#include "modules/organisation/employees/TTAF183Form.h"
#include "modules/organisation/hrcodes/TTAX007Form.h"
#include "modules/organisation/hrcodes/TTAX008Form.h"
#include "modules/organisation/hrcodes/TTAX009Form.h"
#include "modules/organisation/hrcodes/TTAX011Form.h"
#include "modules/organisation/hrcodes/TTAX012Form.h"
#include "modules/organisation/hrcodes/TTAX013Form.h"
#include "modules/organisation/hrcodes/TTAX014Form.h"
#include "modules/organisation/hrcodes/TTAX015Form.h"
#include "modules/organisation/hrcodes/TTAX016Form.h"
#include "modules/organisation/hrcodes/TTAX019Form.h"
#include "modules/organisation/hrcodes/TTAX032Form.h"
#include "modules/organisation/hrcodes/TTAX033Form.h"

namespace orvia::modules::organisation {

void registerOrganisationModule()
{
    // One class serves all three codes, so a change to TTAF022Form reaches each of them. The loop
    // variable is a plain C string, turned into a QString only at the call; the codes must
    // therefore stay within Latin-1.
    for (const char* code : {"TAF022", "VAF120_GS", "TAF022_SC"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF022Form::staticMetaObject);
    // Here the relation is one to one: eight codes, eight classes. The table holds only addresses
    // of static meta-objects, which outlive it, so it can be local to the function.
    const std::pair<const char*, const QMetaObject*> openings[] = {
        {"TAF022_1", &TTAF022_1Form::staticMetaObject}, {"TAF022_2", &TTAF022_2Form::staticMetaObject},
        {"TAF022_3", &TTAF022_3Form::staticMetaObject}, {"TAF022_4", &TTAF022_4Form::staticMetaObject},
        {"TAF022_5", &TTAF022_5Form::staticMetaObject}, {"TAF022_6", &TTAF022_6Form::staticMetaObject},
        {"TAF022_7", &TTAF022_7Form::staticMetaObject}, {"TAF022_8", &TTAF022_8Form::staticMetaObject}};
    for (const auto& [code, cls] : openings) RegisterBillClass(QString::fromLatin1(code), cls);
    // Spelled "All" here but "ALL" in TAF066_ALL_1 below; keep the case of each code as written,
    // because it is passed to the registry unchanged.
    RegisterBillClass(QStringLiteral("TAF022_All"), &TTAF022_AllForm::staticMetaObject);
    for (const char* code : {"TAF066", "TAF066_1", "TAF066_ALL_1"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF066Form::staticMetaObject);

    // TTAF023Form and TTAF027Form have no header of their own name among the includes; their
    // declarations arrive through one of the others, so an include that looks unneeded may be the
    // one that brings them.
    RegisterBillClass(QStringLiteral("TAF024"), &TTAF024Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF023"), &TTAF023Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF027"), &TTAF027Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF025"), &TTAF025Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF026"), &TTAF026Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF028"), &TTAF028Form::staticMetaObject);
    // The three codes share one class, as with the companies and departments above.
    for (const char* code : {"TAX041", "TAX041_Tree", "TAX041_1"})
        RegisterBillClass(QString::fromLatin1(code), &TTAX041Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAX040"), &TTAX040Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAX042"), &TTAX042Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDD001"), &TTDD001Form::staticMetaObject);
    // The full form under the employee codes; the main window puts the one the
    // installation uses there at each login, from the codes of their own.
    for (const char* code : {"TAF074", "TAF074_All", "VAF120_YG", "TAF074_2", "TAF074_Un", "TAF074_2_QUERY", "TAF074_ERP"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF074_ERPForm::staticMetaObject);
    // From here each code has a class to itself. The class cannot be worked out from the code:
    // TAF074_RL opens TTAF074Form, while TAF074 itself is registered with TTAF074_ERPForm above.
    RegisterBillClass(QStringLiteral("TAF074Ex"), &TTAF074ExForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF074_1"), &TTAF074_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF074_RL"), &TTAF074Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF182"), &TTAF182Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF183"), &TTAF183Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAX017_1"), &TTAX017_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAX017_1_K"), &TTAX017_1_KForm::staticMetaObject);

    // Six of these codes (TAX008, TAX009, TAX015, TAX016, TAX032 and TAX033) are also the lookup
    // codes of columns in the employee record pages, so renaming one here means looking at
    // RecordPageKinds as well. TAX019 is also the table from which the communication columns are
    // built.
    const std::pair<const char*, const QMetaObject*> hrCodes[] = {
        {"TAX007", &TTAX007Form::staticMetaObject}, {"TAX008", &TTAX008Form::staticMetaObject}, {"TAX009", &TTAX009Form::staticMetaObject},
        {"TAX011", &TTAX011Form::staticMetaObject}, {"TAX012", &TTAX012Form::staticMetaObject},
        {"TAX013", &TTAX013Form::staticMetaObject}, {"TAX014", &TTAX014Form::staticMetaObject},
        {"TAX015", &TTAX015Form::staticMetaObject}, {"TAX016", &TTAX016Form::staticMetaObject},
        {"TAX019", &TTAX019Form::staticMetaObject}, {"TAX032", &TTAX032Form::staticMetaObject},
        {"TAX033", &TTAX033Form::staticMetaObject}};
    for (const auto& [code, cls] : hrCodes) RegisterBillClass(QString::fromLatin1(code), cls);
    // Eight of these nine codes also name an employee record page in RecordPageKinds; TDB001 has
    // none there. The classes differ all the same: TTAX001Form is registered here, while the page
    // for TAX001 is TTAF074_TAX001Form, made by MakeRecordPage and not registered in this
    // function.
    const std::pair<const char*, const QMetaObject*> records[] = {
        {"TAX001", &TTAX001Form::staticMetaObject}, {"TAX002", &TTAX002Form::staticMetaObject},
        {"TAX003", &TTAX003Form::staticMetaObject}, {"TAX004", &TTAX004Form::staticMetaObject},
        {"TAX005", &TTAX005Form::staticMetaObject}, {"TAX018", &TTAX018Form::staticMetaObject},
        {"TDB003", &TTDB003Form::staticMetaObject}, {"TDB005", &TTDB005Form::staticMetaObject},
        {"TDB001", &TTDB001Form::staticMetaObject}};
    for (const auto& [code, cls] : records) RegisterBillClass(QString::fromLatin1(code), cls);
}

} // namespace orvia::modules::organisation
