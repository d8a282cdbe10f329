#pragma once
// The text of a rights application (TAS074.ApplyText): an XML document naming
// the operators, per operator the objects and the operations asked for on
// each, and, where asked, the restriction values of each pair.
//
//   <ApplyText count="0" IFGetLeash="1|0">
//     <OperationView OperationView="1|0"/>        1: by object, 0: by operator
//     <LoginID ID="..."><ObjectID ID="...">
//         <HandleNo ID="101,102"/>
//         <ConTrolText> ComLeash DeptLeash EmpLeash TimeLeash OperationType Sum Num Cost </ConTrolText>
//     </ObjectID></LoginID> ...
//   </ApplyText>
//
// A column that is null leaves its attribute out; a missing attribute reads
// as empty. Lists may come back with line breaks or blanks for their commas.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace orvia {

class TDataSet;

// One requested right of one operator on one object.
struct PopeRecord {
    QString LoginID, ObjectNo, Handles; // Handles: comma list of operation numbers
};

// One restriction of an application, as the restriction rows hold it.
struct ApplyLeash {
    QString ObjectNo, LoginID;
    std::optional<int> LeashMonth;
    QString StartDt, EndDt; // empty: not set
    QString CompanyList, DeptList, EmployeeList, OperationType;
    QString Money, Num, Cost; // "True" / "False" as written, empty when missing
};

// What an application asks for, read back.
struct ApplyContent {
    int View = 0;
    QString FirstOperator;
    QStringList Operators, Objects;
    // Keyed by LoginID (view by object) or by ObjectNo (view by operator).
    std::vector<std::pair<QString, PopeRecord>> Rights;
    std::vector<ApplyLeash> Leashes;
    // Per restriction: From, To, LeashMonth, the four lists, Sum, Num, Cost.
    QStringList Lines;
};

// The text of an application made in the operation setting form.
// `operators` has the LoginIDs in field "ID"; `rights` is the rights matrix
// (by operator: one row per object, key "ObjectNo"; by object: one row per
// operator, key "LoginID") whose true f<HandleNo> columns are the asked
// operations; `leash` the restriction rows (ObjectNo, Loginid, ...), used for
// the objects of `leashObjects` when `withLeash`.
QString BuildApplyText(TDataSet& operators, TDataSet& rights, TDataSet* leash, int view, const QStringList& objects,
                       const QStringList& leashObjects, bool withLeash);

// Reads an application; operators not among `knownOperators` are skipped with
// their objects. Raises EConvertError for a text that is no application.
ApplyContent ReadApplyText(const QString& text, const QSet<QString>& knownOperators);

// The operation numbers of the true f<HandleNo> columns of the current row.
QStringList HeldHandles(TDataSet& row);

} // namespace orvia
