#pragma once
// The sub-items a bill kind's templates may be kept for, as one tree of rows
// GathPayKindNo (the key), GathPayKindName, ParentNo, ListSn, FieldType and
// NoPath: the receipt and payment kinds and types of fund bills, the company
// accounts, expense subjects, product classes, kits and service classes. A
// template is kept on a leaf only.

#include <QString>

namespace orvia::modules::ledger {

struct TemplateSubItemTree {
    QString sql;   // empty: the kind has no sub-items (in its posting mode)
    bool flat = false;
    QString label; // what the items are called ("商品类别")
};

// The tree of a kind; `mode` is the kind's posting mode ("0" or "1"), `kits`
// chooses kits over product classes for sales deliveries by detail.
TemplateSubItemTree TemplateSubItems(const QString& kind, const QString& mode, bool kits = false);

// The key a sub-item is stored under in TAC031.BlField: a receipt and payment
// kind of the fund tree loses its "P".
QString StoredSubItemKey(const QString& kind, const QString& treeKey);

} // namespace orvia::modules::ledger
