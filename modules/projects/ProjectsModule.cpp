#include "modules/projects/ProjectsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/projects/codes/TProgressCodeForms.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/events/TTBD006Form.h"
#include "modules/projects/ledger/TTBD007Form.h"
#include "modules/projects/opportunities/TTDF005_1Form.h"
#include "modules/projects/overview/TTDF005_ProjectForm.h"
#include "modules/projects/register/TTDF005_3Form.h"
#include "modules/projects/register/TTDF005_6Form.h"
#include "modules/projects/tasks/TTDF003Form.h"
#include "modules/projects/visits/TTBD004Form.h"
#include "modules/projects/templates/TTAF187Form.h"
#include "modules/projects/work/TTDF006Form.h"

namespace orvia::modules::projects {

void registerProjectsModule()
{
    // Service demands and installation bills, under their one code.
    RegisterBillClass(QStringLiteral("TDF005"), &TTDF005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBD007"), &TTBD007Form::staticMetaObject);
    // The tasks given for demands and projects, and the demands' return visits.
    RegisterBillClass(QStringLiteral("TDF003"), &TTDF003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBD004"), &TTBD004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF187"), &TTAF187Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDF005_1"), &TTDF005_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDF005_3"), &TTDF005_3Form::staticMetaObject);
    // The project tree, also under the code the contract forms open it by.
    for (const char* code : {"TDF005_6", "TAF081"}) RegisterBillClass(QString::fromLatin1(code), &TTDF005_6Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDF005_4"), &TTDF005_ProjectForm::staticMetaObject);
    // The grades of opportunities.
    RegisterBillClass(QStringLiteral("TAF034"), &TTAF034Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF035"), &TTAF035Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF036"), &TTAF036Form::staticMetaObject);
    // The events' own code, and the name under which the customer forms embed them.
    for (const char* code : {"TBD006", "TBD006Form_2"}) RegisterBillClass(QString::fromLatin1(code), &TTBD006Form::staticMetaObject);
    // The work records likewise; the customer information window embeds them as "TDF006Form".
    for (const char* code : {"TDF006", "TDF006Form"}) RegisterBillClass(QString::fromLatin1(code), &TTDF006Form::staticMetaObject);
}

} // namespace orvia::modules::projects
