#pragma once
// A statement or a condition with its parameter values beside it: the text holds
// ":name" marks, never the values. Routines that build conditions for other code
// hand them out in this form, and the caller runs them with the values.

#include "framework/data/bills/BillSql.h"

#include <QString>
#include <QStringList>

namespace orvia {

struct SqlStatement {
    QString text;
    bills::SqlArgs args;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
    // Adds a value under a fresh name made from `stem`; returns the ":name" mark.
    // A mark stands once in the text: a value needed twice is bound twice.
    QString bind(const QString& stem, const Variant& value);
    // One fresh mark per value, joined with "," (for IN lists); an empty list
    // gives a mark of a value that no key holds.
    QString bindList(const QString& stem, const QStringList& values);
    // Joins another condition with " AND " (its values come along; their names
    // are made fresh where they would clash).
    SqlStatement& andWith(const SqlStatement& other);
};
using SqlCondition = SqlStatement;

} // namespace orvia
