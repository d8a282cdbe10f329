#pragma once
// Taking records over from an outside data origin and keeping them in step:
// the import of chosen outside records of a kind, the resynchronisation of
// imported bills, and the deletion of records with their mappings. Each call
// is self-contained: one check object, with its caches, for the run.
//
// A bill and its mapping (TBC040) are saved in one transaction: the mapping
// is queued in the rule's own save for the run only, so a saved bill always
// has its mapping and a failed one has none. Mappings are found by the whole
// key: kind, outside number and origin.

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {
class TRule;
}

namespace orvia::modules::exchange {

// What the import tells its progress window before each record: the record's
// place from 1 and the number of records.
using ImportProgress = std::function<void(int done, int total)>;

// Imports the outside records `keys` of the kind from the origin through the
// rule (bills) or as base records (TAF066, TDF005, TCB016: `isBaseData`).
// `importedNos` receives the internal numbers of the bills saved; `errors`
// one message per record that failed, after which the run goes on.
void ImportOutsideKeys(TRule& rule, const QString& kind, const QString& originNo, const QStringList& keys, QStringList& importedNos,
                       QStringList& errors, bool isBaseData, const ImportProgress& progress = {});

// Takes the imported bills (internal numbers) of the kind from their outside bills again.
void ResyncOutsideBills(TRule& rule, const QString& kind, const QStringList& withinNos, QStringList& errors);

// Whether the internal bill may be overwritten by a resynchronisation; the reason when not.
bool CanResyncBill(TRule& rule, const QString& kind, const QString& withinNo, QString& reason);

// Deletes the records (internal numbers) through the rule with their
// mappings; the errors as one comma text (empty when all went).
QString DeleteImportedRecords(TRule& rule, const QString& kind, const QStringList& withinNos, bool isBaseData);

// The kinds whose records the base-data forms take over: departments, projects, fund types.
bool IsBaseDataKind(const QString& kind);

} // namespace orvia::modules::exchange
