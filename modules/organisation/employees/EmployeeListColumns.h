#pragma once
// Columns the employee lists join in beside VAF074: the employee's personal
// data (DB_EMPEXCOL...) and his newest level, title and duty (DB_ARCHCOL...).

#include <QString>

namespace orvia::modules::organisation {

struct TJoinedColumns {
    QString Select; // ", X AS DB_..., ..." for the select list
    QString Join;   // the joins on VAF074.EmpNo
};

// The personal memo alone, or all six personal columns (sex, nation, native place,
// birth date, date of entry, memo).
TJoinedColumns PersonalInfoColumns(bool all);
// The newest level (TAX001), title (TAX004) and duty in force (TAX005) of each employee:
// one row an employee even when two records share the newest date.
TJoinedColumns ArchiveColumns();

} // namespace orvia::modules::organisation
