#pragma once
// Which settings apply to a bill kind (TAS030): the pages the kind's settings
// window shows. A kind must be shown in the menu and in use for any of them.

#include <QString>

namespace orvia {

class TADOConnection;

// Check and audit levels (the kind runs its own procedure); closing applies to the same kinds.
bool IsCustomProcBlKind(const QString& blKindNo, TADOConnection* connection = nullptr);
bool IsCloseBlKind(const QString& blKindNo, TADOConnection* connection = nullptr);
// Bill-number mode.
bool IsIdentityBlKind(const QString& blKindNo, TADOConnection* connection = nullptr);
// Attachments.
bool IsAttachBlKind(const QString& blKindNo, TADOConnection* connection = nullptr);
// Approval: false while the start switch "IFSTARTExamine" reads "0", else whether
// the kind registers its approval fields (TAS089, application type 3).
bool IsExamineBlKind(const QString& blKindNo, TADOConnection* connection = nullptr);
// The marks of a kind as they apply now: each per-kind mark of TAS030 and
// TAS033 combined with its start switch ("IFSTARTExamine", "IFSTARTATTACH",
// "IFSTARTAudit" for the check and audit levels, "IFSTARTCLOSE"), so that a
// switch read as "0" turns the mark off for every kind while the kind keeps
// its own setting. A kind without a row has no mark.
struct BillKindMarks {
    bool examineFlow = false;
    bool attach = false;
    bool check = false;
    bool audit = false;
    bool audit2 = false;
    bool audit3 = false;
    bool close = false;
    // Whether the kind has a row of settings (TAS030) and of check and audit levels (TAS033).
    bool hasSettings = false;
    bool hasLevels = false;
};
BillKindMarks ReadBillKindMarks(const QString& blKindNo, TADOConnection* connection = nullptr);
// The kind's approval flow is started and the approval start switch is on.
bool IsExamineFlowStarted(const QString& blKindNo, TADOConnection* connection = nullptr);

// Puts the kind's approval in force or suspends it (TAS030.ExamineFlowIfInure)
// through the account set's settings save, which decides who may; a refusal raises.
void SetExamineFlowInForce(const QString& blKindNo, bool inForce, TADOConnection& connection);

// Print admission applies to every kind.
inline bool IsPrintAdmissBlKind(const QString& /*blKindNo*/, TADOConnection* /*connection*/ = nullptr) { return true; }

} // namespace orvia
