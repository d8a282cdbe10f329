#pragma once
// What the forms and the main window ask of objects, systems and menus: an
// object's name, the stopped systems, whether a product still has objects to
// use, the menu entries "配置" needs, an operator's individuation field, the
// built-in customisation codes, the department and employee lookups a form
// links, and whether the operator may hand out rights on systems.

#include <QString>
#include <QStringList>
#include <memory>

namespace orvia {

class TADOConnection;
class TADODataSet;
class TvqDM;

// The object's name (view VAS030_04); empty when there is none.
QString GetObjectName(const QString& objectNo, TADOConnection* connection = nullptr);
// The names of the product's stopped systems joined by ","; empty when none.
// The product is the program's own SQL literal ('R1').
QString GetStoppedSystemNames(const QString& productNo, TADOConnection* connection = nullptr);
// Whether a licensed system of the products (a list of SQL literals) holds an
// object that is not stopped (the stopped list: quoted numbers, "'-1'" when empty).
bool ProductHasAvailableObjects(TvqDM& dm, const QString& productNoList);
// A new, unopened dataset on the main connection listing the top-level
// systems (SysNo) of the licensed systems that hold objects whose basic
// settings are not done and that are not stopped. The caller opens and frees it.
std::unique_ptr<TADODataSet> CreateAvailableSystemsQuery(TvqDM& dm);
// The super user, or an operator who holds systems to hand rights out on (PopeSysAggre).
bool HasPopeSysAggre();
// Whether the operator may open the object (its code is written to the refusal's log line): the
// super user always, another when the data server ("OpenObjectCheck;1") finds the object among his
// rights and started systems. Database errors reach the caller.
bool ObjectOpenAllowed(TvqDM& dm, int objectNo, const QString& code);

// Whether the main window offers "配置": the picture menu (switch GraphiMenu,
// or a shown system of the product holding a shown leaf system), and the
// user configuration (a function of the objects the user may switch, or a
// user-configurable switch). Objects: quoted numbers, empty for none.
void GetMenuFlags(TADOConnection& connection, const QString& productNo, const QString& objects, bool& userConfig,
                  bool& pictureMenu);

// The menu setting of a code (TAS007 "<code>菜单", CfgText); empty when there
// is none. Single quotes in the code are dropped.
QString GetMenuCfg(TADOConnection& connection, const QString& code);

// The field of the operator's individuation row of the type; empty when there
// is no row. The field must be a column of TAS068 (raises otherwise).
QString ReadIndividuationField(TADOConnection& connection, const QString& handlerNo, const QString& individuationType,
                               const QString& fieldName);
// Whether the name is one of the built-in customisation codes (ReportData,
// GivenService, 110), as a whole entry and without regard to case.
bool IsCustomFunctionOn(const QString& name);

// The department and employee lookups of the form class that belong together
// (TAS183), appended pairwise to the two lists.
void GetFormDeptEmpComponents(TADOConnection& connection, const QString& formClassName, QStringList& deptNames,
                              QStringList& empNames);

} // namespace orvia
