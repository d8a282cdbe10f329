#pragma once
// The rule of a budget report's columns (TAF230): numbers "COL…" from the
// "TAF230" sequence, a full header path ("A|B|C") of its own within the
// report, and the saved column placed right after the last column of its
// group, in the save's transaction together with dropping the report's
// calculation levels (TAF350).

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::budget {

class TTAF230Rule : public TDescribedRule {
public:
    TTAF230Rule(TADOConnection& connection, TADODataSet* master, TADODataSet* list);
    static TBillFormDescriptor Describe();
    QString GetBillNoField() override { return QStringLiteral("ReportColumnNo"); }

    // The title of the group chosen for the saved column; empty: none.
    QString ParentGroupName;
    // Of the last saved column.
    QString ReportColumnNo, AscrReportNo;

    void CheckColumnNameUnique();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TDataSet& master() const;
    void afterPost();
    // The ListSn of the report's columns with the saved one after its group's last.
    void placeColumn();
};

} // namespace orvia::modules::budget
