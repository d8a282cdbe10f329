#pragma once
// What a module form declares instead of writing plumbing: its bill kind and
// key, its datasets with their SQL and tables, lookups, footer fields, the
// relation codes with the controls they leave editable, and its print and
// import settings. The input form builds its datasets, its rule and its
// reads from it; the module overrides only the hooks that really differ.

#include "framework/forms/TRule.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {

struct TDataSetDecl {
    QString TableName;
    QString SelectSQL; // the inner SQL of reads; empty: "SELECT * FROM <table>"
    QString FieldList; // the fields written; empty: every data field
    QString OrderBy;
    bool declared() const { return !TableName.isEmpty(); }
};

struct TBillFormDescriptor {
    QString BillKind;              // numbering and log key, "" for a code table without numbers
    QString SequenceKey;           // a text sequence that numbers new records in place of BillKind's rule; "" none
    QString KeyField = QStringLiteral("ID");
    QString BillNoField = QStringLiteral("BlNo");
    TDataSetDecl Master;
    TDataSetDecl Detail;           // empty for a single-table form
    TDataSetDecl Result;           // the bill list; empty: the master's table
    std::vector<std::pair<QString, QString>> Lookups; // field -> dispatch code
    QStringList FooterFields;      // summed under the detail grid
    // Columns shown only to operators who may see money, quantities or costs.
    QStringList MoneyFields, QuantityFields, CostFields;
    std::vector<std::pair<QString, QStringList>> RelationCodes; // code -> controls left editable
    QString PrintTemplate;         // bill kind of the print template; "" none
    bool Importable = false;
};

// The rule of a described form: its datasets registered from the descriptor
// (master 1, detail 2, list 3), nothing else. Heirs add their hooks.
class TDescribedRule : public TRule {
public:
    TDescribedRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                   TADODataSet* detail, TADODataSet* list);
};

} // namespace orvia
