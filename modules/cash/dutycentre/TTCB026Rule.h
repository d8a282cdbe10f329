#pragma once
// The save of a responsibility centre (name and short name required and each
// unique, stored without surrounding blanks) and the writers of its links to
// departments and companies, each one call the server runs in one transaction.

#include "framework/forms/TBillFormDescriptor.h"

#include <QDate>

namespace orvia::modules::cash {

class TTCB026Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("DutyCenterNo"); }
    bool UseBillFlow() override { return false; }

    // Links each department to the centre from the start month to the end month (none: open).
    void AddDeptLinks(const QString& centre, const QStringList& depts, const QDate& start, const QDate& end);
    // The link of the ID takes the centre and the months.
    void ChangeDeptLink(int linkId, const QString& centre, const QDate& start, const QDate& end);
    void DeleteDeptLink(int linkId);
    // The centre's companies become these.
    void SetComLinks(const QString& centre, const QStringList& companies);

protected:
    void BeforeSave() override;
    // A centre receipts or payments name is not deleted; an unused one takes its links with it.
    void BeforeDeleteBill() override;

private:
    void saveDepts(int linkId, const QString& centre, const QStringList& depts, const QDate& start, const QDate& end);
};

} // namespace orvia::modules::cash
