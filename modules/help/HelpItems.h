#pragma once
// The help items of one form of an object, as every help window lists them:
// the form's described items (its purpose, operations and fields, with their
// texts) and, when asked, the object's operations with the descriptions of
// its object type; less what the product switches off.

#include <QList>
#include <QString>

#include <functional>

namespace orvia {

class TADOConnection;
class TDataSet;

namespace help {

// Help classes (ClsSn): 4 and 5 are never stored, they come from the
// configurable functions and the must-know documents.
enum THelpClass { hcDescription = 1, hcOperation = 2, hcField = 3, hcFunction = 4, hcMustKnow = 5 };
// The stored class texts of the three described classes.
QString HelpClassText(int clsSn);

struct THelpItem {
    int TypeNo = 1; // 1 a described item of the form, 2 an operation of the object's type
    int ID = 0;
    QString FormsNo;
    QString HelpName;
    int ClsSn = 0;
    QString Cls;
    int ListSn = 0;
    QString HelpPhraseNo; // operations: "2_" + handle number
    QString PhraseName;
    QString PhraseText;
    QString ParentNo;
    QString StopUseState = QStringLiteral("1"); // "0": the product stops the operation
    bool inUse() const { return StopUseState == QLatin1String("1"); }
};
using THelpItems = QList<THelpItem>;

// The help key of the object's main form (TAF335, no parent); empty when none.
QString GetObjectMainForm(TADOConnection& connection, int objectNo);

// The help items of the form (the object's main form when `formsNo` is
// empty) and of its sub-forms, ordered by parent, form, class, type and
// order; with `withOperations` also the object's listed operations. Items
// without text are left out, and of two items of one class and name the
// first stays. For the product: its hidden fields and operations are
// removed, its stopped operations keep StopUseState "0".
THelpItems LoadFormHelpItems(TADOConnection& connection, int objectNo, const QString& formsNo, bool withOperations,
                             const QString& productNo);

THelpItems FilterItems(const THelpItems& items, const std::function<bool(const THelpItem&)>& keep);

// A configurable function of an object, as the user may switch it.
struct THelpFunction {
    QString functionNo;
    QString name;
    QString description;
    bool started = false;
};
// The object's functions the user may switch, in their order.
QList<THelpFunction> LoadConfigurableFunctions(TADOConnection& connection, int objectNo);

// A must-know document addressed to an object type (1 bills, 2 reports).
struct THelpDocument {
    QString infoNo;
    QString title;
    QString description;
    bool read = false; // by the operator asked about
};
QList<THelpDocument> LoadMustKnowDocuments(TADOConnection& connection, int objectType, int loginId);

// A report related to a bill's main form, as its help lists it.
struct TRelatedReport {
    QString objectNo;
    QString name;
    QString formsNo; // the report window's help key
};
// The reports of objects the operator may use that are related to the bill
// kinds of the form's objects, in their order.
QList<TRelatedReport> LoadRelatedReports(TADOConnection& connection, const QString& mainForm);

// The names on the object's way through the menu: its systems from the top
// down, then the object itself; empty when no system files it.
QStringList ObjectMenuPath(TADOConnection& connection, int objectNo);

// The text of the current row's field.
QString FieldText(TDataSet& rows, const char* name);

} // namespace help
} // namespace orvia
