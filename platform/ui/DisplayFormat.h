#pragma once
// Number display formats of edits and labels: '0' a digit always shown, '#'
// a digit shown when significant, ',' thousands grouping, '.' the decimal
// point; other characters are copied as they stand. "#,##0.00" shows
// 1234.5 as "1,234.50"; an empty format gives the general form.

#include <QString>

namespace orvia {

QString formatFloat(const QString& format, double value);

} // namespace orvia
