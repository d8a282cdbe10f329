#pragma once
// What the ledger windows share: the chart's subjects as their subject
// choices read them, the captions of the ledger columns, and the message of
// a missing condition.

#include <QString>

namespace orvia {
class TADOQuery;
class TADOConnection;
class TDataSet;
class TDBGrid;
class TvqRootForm;
} // namespace orvia

namespace orvia::modules::ledger {

// Opens the subjects (ID, Code, Name, ParentNo, NoPath, SubjectLevel, LastMark)
// in code order; `where` a fixed condition of the caller's or empty.
void OpenSubjectList(TADOQuery& subjects, TADOConnection& connection, const QString& where = {});
// Labels every field of the ledger rows; only those with a caption are shown.
void LabelLedgerFields(TDataSet& rows);
// The same, the rows shown in the grid.
void LabelLedgerColumns(TDataSet& rows, TDBGrid& grid);
// The box of a missing condition: the phrase, captioned phrase 7008 with the number.
void ShowConditionBox(TvqRootForm& form, int phraseNo);

} // namespace orvia::modules::ledger
