#pragma once
// "下填": the value of one column in the current line goes into the same
// column of the current and every following line, or only into those where
// the column is still empty. Without fired events the column's change
// handler stays silent, so amounts and prices computed from it are left as
// they were. The current line stays current.

#include <QString>

namespace orvia {

class TDataSet;

class TColumnFillDown {
public:
    TColumnFillDown(TDataSet& lines, QString fieldName) : m_lines(lines), m_fieldName(std::move(fieldName)) {}
    // The number of lines given the value.
    int Fill(bool onlyEmpty, bool fireEvents);

private:
    TDataSet& m_lines;
    QString m_fieldName;
};

} // namespace orvia
