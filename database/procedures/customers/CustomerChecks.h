#pragma once
// The refusals of external-unit records that read other rows. A save or
// delete queues "CheckCustomerRecord;1" in its batch, so the server runs the
// check inside the transaction over the rows as written and a refusal rolls
// the whole batch back; the forms ask the same question first through
// "AskCustomerRecord;1", which answers at once with the refusal's text
// (empty: none).
//
// Kinds and modes (@Kind, @Key, @Mode):
//   TAF071 DELETE  the unit @Key may be deleted: no bill, current-account
//                  entry, credit line, equipment or project names it
//   TAD004 STOP    the area @Key may be stopped: no unit in use names it
//   TAD004 SAVE    the area @Key as written: stopped only while no unit in use names it
//   TAD004 DELETE  the area @Key may be deleted: no unit names it
//   TBD030 SAVE    the address @Key as written: no department of another unit uses it
//   TBD030 DELETE  the address @Key may be deleted: no department uses it
//   TAD001 SAVE    the person class @Key as written is the calling operator's (the super user's writes pass)
//   TAD002 SAVE    the link @Key as written is to a class of the calling operator

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <optional>

namespace orvia::procedures {

class ProcSql;

// "ReplaceClassLink;1" (@Kind TAD010/TAF041/TAD002, @Member, @Class, @Key): a
// member sits in one class of each class tree, so the member's links to the
// other classes under the root of @Class go, the link @Key itself stays.
void replaceClassLink(ProcSql& sql, const QString& kind, const QString& member, const QString& cls, const QString& key);

// The refusal's text, empty when the record passes.
QString customerRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode,
                              const std::optional<OperatorLogin>& login = std::nullopt);

std::vector<ProcedureDefinition> customerCheckProcedures();

} // namespace orvia::procedures
