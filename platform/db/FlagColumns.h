#pragma once
// Which result columns hold a yes/no flag kept as a small integer (0 or 1):
// the bit columns of the account set's description. The layer that knows the
// description installs the answer once; grids ask it of a field without
// depending on that layer.

#include <QString>

#include <functional>

namespace orvia {

class TField;

class FlagColumns {
public:
    // Answers whether `column` of `table` is a flag; `table` is empty when the
    // column's table is not known (an expression, a procedure's result).
    using Source = std::function<bool(const QString& table, const QString& column)>;
    static void setSource(Source source);

    // A boolean field, or an integer field the source names a flag (by the
    // table and column it was read from, else by its name).
    static bool isFlag(const TField& field);
};

} // namespace orvia
