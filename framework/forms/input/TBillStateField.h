#pragma once
// Who approves each bill of the result list now ("审批人信息"): one row per
// bill (BlNo, ExamineEmp) that the result's lookup column "ExamineEmp" reads.
// The rows are read for the listed bills (their numbers are literals of the
// read, never a statement of the list spliced in) and patched bill by bill
// after an operation, so one bill's refresh leaves the others as they were.
// Only bills that wait for someone get a row: the lookup column searches the
// rows for every bill it shows, so they stay as few as the waiting bills.

#include "framework/data/ado/LookupFields.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>

namespace orvia {

class TvqBaseInputForm;

class TBillStateField : public ISelectSource {
public:
    explicit TBillStateField(TvqBaseInputForm& form);

    // The approvers of every bill of the result list.
    void Refresh();
    // The approvers of the bills of the comma list, merged into the rows.
    void RefreshBills(const QString& billNos);
    bool ShowApprover = true;
    // How many reads the rows took (a bill list read once per change of the list).
    int Reads() const { return m_reads; }
    // Above this many bills the read takes every waiting bill of the kind and
    // keeps those of the list, rather than name them all in the statement.
    static constexpr int NamedBillsLimit = 500;

    TDataSet* GetSelectDataSet() override { return &m_rows; }
    QString GetSelectKeyField() override { return QStringLiteral("BlNo"); }
    QString GetSelectField2() override { return ShowApprover ? QStringLiteral("ExamineEmp") : QString(); }
    QString GetSelectField3() override { return {}; }

private:
    // Each bill of the list once, in its order, with the names of the
    // approvers of its current step (empty when it waits for nobody).
    std::vector<std::pair<QString, QString>> read(const QStringList& bills);
    // Puts the bills' approvers into the rows in one walk over them.
    void merge(const std::vector<std::pair<QString, QString>>& bills);
    void append(const QString& billNo, const QString& approvers);
    TvqBaseInputForm& m_form;
    TClientDataSet m_rows;
    QStringList m_lastBills;
    int m_reads = 0;
};

} // namespace orvia
