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
// Print admission applies to every kind.
inline bool IsPrintAdmissBlKind(const QString& /*blKindNo*/, TADOConnection* /*connection*/ = nullptr) { return true; }

} // namespace orvia
