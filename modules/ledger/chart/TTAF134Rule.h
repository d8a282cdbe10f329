#pragma once
// The save of a subject of the chart of accounts: its number "SB" and a
// counter value, given once; a code no other subject has (whatever its
// case), a name and a type; a side of debit or credit; a parent that is
// neither the subject itself nor below it. The paths of the subject and of
// everything below it follow every save; a change of the current-account or
// department mark goes to the whole subtree, and a change of name is kept in
// the change log. Its calculation items follow its parent's, go when its
// project mark is off at an edit, and go with it. A subject with subjects below it, or that vouchers or
// openings name, is not deleted (the server asks again inside the delete).

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::ledger {

class TTAF134Rule : public TDescribedRule {
public:
    TTAF134Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("SubjectNo"); }

    // Sets one of the marks a subtree shares (CACalcMark, DeptCalcMark,
    // CalcProjMark, NonHandcraftVoucherMark) on the subject and every subject
    // below it, in one statement of its own transaction.
    void SetSubtreeMark(const QString& subjectNo, const QString& markField, bool on);
    // Whether vouchers name the subject or anything below it.
    bool UsedInSubtree(const QString& subjectNo) const;
    // A subject under a parent with calculation items (TCC023) takes a copy
    // of exactly the parent's; under a parent without, it keeps its own.
    void CopyParentCalcItems();
    void DeleteCalcItems();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths();
    struct Stored {
        bool found = false;
        QString name, noPath;
        bool party = false, dept = false;
    } m_stored;
};

} // namespace orvia::modules::ledger
