#pragma once
// What a module form declares instead of writing plumbing: its bill kind and
// key, its datasets with their SQL and tables, lookups, footer fields, the
// relation codes with the controls they leave editable, and its print and
// import settings. The input form builds its datasets, its rule and its
// reads from it; the module overrides only the hooks that really differ.

#include "framework/forms/TRule.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvia {

struct TBillFormDescriptor;

struct TDataSetDecl {
    QString TableName;
    QString SelectSQL; // the inner SQL of reads; empty: "SELECT * FROM <table>"
    QString FieldList; // the fields written; empty: every data field
    QString OrderBy;
    bool declared() const { return !TableName.isEmpty(); }
};

// A labelled control of a master field on the input panel. The caption is the
// field's display label from the data dictionary unless given here; a field
// with a lookup gets the data-aware lookup combo, any other an edit.
struct TMasterEditDecl {
    QString Field;
    QString Caption;   // "" : the data dictionary's
    bool ReadOnly = false;
};

// How a detail cell is edited. Auto: the lookup combo of a field with a
// lookup, a number edit for numbers, a date edit for dates, else a text edit.
enum class TCellEditorKind { Auto, Text, Number, Date, Lookup, Picker };

// A column of the detail grid, in the order declared.
struct TDetailColumnDecl {
    QString Field;
    int Width = 0;     // pixels; 0: the field's display width
    TCellEditorKind Editor = TCellEditorKind::Auto;
    bool ReadOnly = false;
    bool Footer = false; // summed under the grid, as FooterFields
    QString Title;       // "" : the data dictionary's
};

// A term of the query panel: the control's value compared with the field;
// an empty control adds nothing. Operators: "=", "<>", ">", ">=", "<", "<=",
// "like" (contains), "in" (a comma list of keys).
struct TQueryConditionDecl {
    QString Field;
    QString Operator = QStringLiteral("=");
    QString Control; // the objectName of the control on the form
};

// The field names of a tree code table.
struct TTreeFieldNames {
    QString ParentField, NoPathField, NameField, NamePathField, LevelField;
    QString ListSnField = QStringLiteral("ListSn");
};

// Makes the rule of a described form: the form's datasets are master 1,
// detail 2 (null when none declared) and list 3.
using TRuleFactory = std::function<std::unique_ptr<TRule>(TADOConnection&, const TBillFormDescriptor&, TADODataSet* master,
                                                          TADODataSet* detail, TADODataSet* list)>;

struct TBillFormDescriptor {
    QString BillKind;              // numbering and log key, "" for a code table without numbers
    QString SequenceKey;           // a text sequence that numbers new records in place of BillKind's rule; "" none
    uint8_t SequenceKind = 2;      // how SequenceKey numbers (TBillNumber): 2 as text, 1 as an integer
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
    bool Importable = false;       // the tool bar offers "导入"
    std::vector<TMasterEditDecl> MasterEdits;
    std::vector<TDetailColumnDecl> DetailColumns; // none: a column per field
    TRuleFactory Rule;             // none: the plain described rule
    TTreeFieldNames TreeFields;
    std::vector<TQueryConditionDecl> QueryConditions;

    // The dispatch code of a field's lookup, "" without one.
    QString LookupOf(const QString& field) const;
    // Whether the field is one of the money, quantity or cost fields.
    bool IsRestricted(const QString& field) const;
};

template <class Rule>
TRuleFactory RuleOf()
{
    return [](TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet* det, TADODataSet* l)
               -> std::unique_ptr<TRule> { return std::make_unique<Rule>(c, d, m, det, l); };
}

// The rule of a described form: its datasets registered from the descriptor
// (master 1, detail 2, list 3), nothing else. Heirs add their hooks.
class TDescribedRule : public TRule {
public:
    TDescribedRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                   TADODataSet* detail, TADODataSet* list);
};

} // namespace orvia
