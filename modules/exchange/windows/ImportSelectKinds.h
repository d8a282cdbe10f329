#pragma once
// What the selection window of each importable kind declares: its caption,
// interface view, key column, the view of its column titles, the columns
// shown, and how its conditions filter the outside rows.

#include <QString>

namespace orvia::modules::exchange {

struct ImportSelectKind {
    enum Conditions { Goods, Cash, Projects, Codes };
    const char* kind;
    const char* caption;
    const char* view;
    const char* keyField;
    const char* titles;        // the data dictionary's view the column titles come from
    const char* visibleFields; // shown when present; empty: every column
    Conditions conditions;
    int bankMark = -1;         // the fixed BankMark term of the cash windows
    bool baseData = false;     // rows mapped in TAF341 are hidden, else those in TBC040
    // Goods windows: the party combo's dispatch code; code windows: the code, name and short-name columns.
    const char* party = "";
    const char* codeColumns = "";
};

// The kind's window, or null for a kind without one (compared exactly).
const ImportSelectKind* FindImportSelectKind(const QString& kind);

} // namespace orvia::modules::exchange
