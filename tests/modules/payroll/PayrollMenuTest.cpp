// The "工资管理" menu: each of its entries opens, as a click on it does, the form
// of its object over the seeded rows.
#include "tests/modules/payroll/PayrollFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/payroll/PayrollModule.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class PayrollMenuTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The opening routine and GetBillClass can find the payroll forms only once the module has
        // registered them, so registration belongs to the set-up of these tests.
        modules::payroll::registerPayrollModule();
    }
};

TEST_P(PayrollMenuTest, EveryEntryOfTheMenuOpensTheFormOfItsObject)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '工资管理'"));
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    // SysObjectMark holds the object number as text, so the view's number is converted before the
    // join can give the form code. The order by ListSn is the menu's, and the list compared at the
    // end depends on it.
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                                              "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                                              "WHERE E.CatalogNo = :Cat ORDER BY E.ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList opened;
    while (!entries->Eof()) {
        const QString code = entries->Fields(1).AsString().trimmed();
        SCOPED_TRACE(code.toStdString());
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        ASSERT_NE(widget, nullptr);
        // Comparing meta objects asks for the exact registered class; a window of a base class
        // would not pass.
        EXPECT_EQ(widget->metaObject(), GetBillClass(code));
        widget->show();
        auto* form = qobject_cast<TvqBaseInputForm*>(widget.get());
        if (!form) { // a window of its own layout, no bill list
            widget->close();
            opened << code;
            // The while loop has no step of its own, so this branch must move on before it
            // continues, or the same entry would be opened again without end.
            entries->Next();
            continue;
        }
        // A code table form has to show its list as soon as it opens. For other forms an inactive
        // list is accepted, and the caption loop below then does nothing.
        EXPECT_TRUE(form->datasetResult.Active() || !form->IsCodeTableForm());
        // Every column a user sees in the list has its caption.
        for (int i = 0; form->datasetResult.Active() && i < form->datasetResult.FieldCount(); ++i) {
            const TField& f = form->datasetResult.Fields(i);
            if (f.Visible() && !f.FieldName().startsWith(QLatin1String("VQ")) && f.FieldName() != u"ID")
                EXPECT_NE(f.DisplayLabel(), f.FieldName()) << code.toStdString() << " " << f.FieldName().toStdString();
        }
        form->close();
        opened << code;
        entries->Next();
    }
    // Codes were noted in menu order, so one comparison finds missing, surplus and misplaced
    // entries.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TAC050"), QStringLiteral("TAC051"), QStringLiteral("TAC052"), QStringLiteral("TAC054"), QStringLiteral("TAC057"), QStringLiteral("TAS007_Wage"), QStringLiteral("TCE001"),
                                    QStringLiteral("TCE001_2"), QStringLiteral("TCE006"),
                                    QStringLiteral("TCE003_2"), QStringLiteral("TCE006_1"), QStringLiteral("TCE001Report"), QStringLiteral("TCE001_1Report"), QStringLiteral("TCE004Report")}));
}

} // namespace

ORVIA_BOTH_BACKENDS(PayrollMenuTest);
