#pragma once
// The save of a statement item: an "RM" number given once; a name that is
// no number once its blanks are gone, holds no quote and no sibling has; a
// label item neither has items below it nor a formula, nor stands above an
// item; a column-break item is the only one of its object and template and
// is printed. A change of the consolidation mark reaches the whole subtree;
// the paths of the item and of everything below it follow every save. An
// item with a formula or with items below it is not deleted.
//
// SetItemExpression stores the item's formula and the cash-flow links of its
// DPN11 and DPN12 arguments in one transaction: both or neither.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::statements {

// The subjects and sides the DPN11 and DPN12 calls of a formula name: each
// argument J|code, D|code or JD|code (the letters may stand second).
struct CashFlowLink {
    QString subject;
    bool debit = false;
    bool credit = false;
    bool operator==(const CashFlowLink&) const = default;
};
std::vector<CashFlowLink> CashFlowLinksOf(const QString& formula);

class TTAC028Rule : public TDescribedRule {
public:
    TTAC028Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("ReportProjNo"); }

    // The item's formula as stored (empty: none); an empty text removes it.
    QString ItemExpression(const QString& itemNo) const;
    void SetItemExpression(const QString& itemNo, const QString& formula);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    bool masterFlag(const char* field) const;
    void clearOtherColumnBreaks();
    void rebuildPaths();
    struct Stored {
        bool found = false;
        bool uniteMark = false;
        QString noPath;
    } m_stored;
};

} // namespace orvia::modules::statements
