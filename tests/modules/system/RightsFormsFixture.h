#pragma once
// The rights forms' account set: the receipts filed in system 2 and the
// invoices in system 3, the rights an operator holds read straight from the
// table, and the text of the last message box.

#include "tests/forms/FormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "tests/support/OtherSystems.h"

#include <QSet>

namespace orvia::testing {

inline constexpr int Receipts = seed::seeded::PurchaseReceiptObject; // system 2
inline constexpr int Invoices = seed::seeded::SalesInvoiceObject;    // system 3

class RightsFormsTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Systems 2 and 3 hold the test's objects alone, whatever the modules file there.
        direct(QStringLiteral("DELETE FROM TAS067 WHERE SysNo IN ('2', '3')"));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 1), (%2, '3', 1)").arg(Receipts).arg(Invoices));
        for (const QString& statement : otherSystemsRemoved()) direct(statement);
    }
    QSet<QString> rights(int loginId, int objectNo)
    {
        QSet<QString> out;
        auto rows = db->query(QStringLiteral("SELECT HandleNo FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2").arg(loginId).arg(objectNo));
        while (rows->next()) out.insert(rows->getString(0).trimmed());
        return out;
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

} // namespace orvia::testing
