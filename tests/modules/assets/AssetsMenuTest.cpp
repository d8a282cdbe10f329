// The "固定资产" menu of a new account set: each of its entries opens what a
// click on it opens, the bill forms as the objects they were opened as and the
// depreciation run as its dialog; a demo account set has asset codes to register.
#include "tests/modules/assets/AssetsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/assets/reports/TEquipmentReports.h"
#include "modules/assets/reports/TReportTCD003.h"
#include "modules/assets/reports/TReportTCD006_DeptForm.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Checks the menu against the forms it leads to, and the demo rows against the registration bill.
// The first test reads the menu's entries from the database in display order and opens each by its
// code, with separate checks for the dialog, the reports and the input forms. The second swaps the
// fixture's asset codes for the demo ones and registers units with them, still using the fixture's
// company, department and employee.
class AssetsMenuTest : public AssetsTest {};

TEST_P(AssetsMenuTest, EveryEntryOfTheMenuOpensItsForm)
{
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '固定资产'"));
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    // SysObjectMark is text, so the object number is converted to match it. The inner join drops
    // an entry whose mark names no object; the comparison of codes at the end would reveal the
    // gap.
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                                              "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                                              "WHERE E.CatalogNo = :Cat ORDER BY E.ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList codes;
    for (; !entries->Eof(); entries->Next()) {
        const int objectNo = entries->Fields(0).AsString().toInt();
        const QString code = entries->Fields(1).AsString().trimmed();
        // Recorded before the branches below, because several of them continue early and their
        // entries must still be counted.
        codes << code;
        SCOPED_TRACE(code.toStdString());
        // This kind is looked up by its registered class name and never opened here; comparing the
        // meta-object is enough to show that the name leads to the dialog.
        if (code == u"TCD006_2") {
            // The main window opens the run by its dialog's name.
            EXPECT_EQ(GetBillClass(QStringLiteral("TCD006CostingOnMonth")), &DepreciationDialog::staticMetaObject);
            continue;
        }
        // The pointer owns the widget, so each form is destroyed before the next entry opens. A
        // null result also fails the casts below, since qobject_cast passes null through.
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        if (code == u"TCD006_DeptReport") {
            EXPECT_NE(qobject_cast<modules::assets::TReportTCD006_DeptForm*>(widget.get()), nullptr);
            continue;
        }
        if (code == u"TCD003Report") {
            EXPECT_NE(qobject_cast<modules::assets::TReportTCD003*>(widget.get()), nullptr);
            continue;
        }
        if (code == u"TCF001Report" || code == u"TCF001_2Report") {
            EXPECT_NE(qobject_cast<modules::assets::TEquipmentReportForm*>(widget.get()), nullptr);
            continue;
        }
        auto* form = qobject_cast<TvqBaseInputForm*>(widget.get());
        ASSERT_NE(form, nullptr);
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
        // Goes the way back from the opened form's kind to its object, which catches an entry that
        // opens a form under another entry's kind.
        EXPECT_EQ(dm->GetObjectNoOfBillKind(form->GetBlKindNo()), objectNo) << "its writes are its object's operations";
        form->close();
    }
    // The order counts as well as the content, so adding, removing or moving a menu entry means
    // changing this list.
    EXPECT_EQ(codes, (QStringList{"TCD003", "TCD006_2", "TCD014", "TCD010", "TCD012", "TCD016", "TAD040", "TAC042", "TAC041", "TCD003_1", "TCD007", "TCD007_2", "TCD014_1", "TCD003_3", "TCD006_DeptReport", "TAC067", "TCD001", "TCD003Report", "TAD040_1", "TCF001_1", "TCF001Report", "TCF001_2Report"}));
}

TEST_P(AssetsMenuTest, ADemoAccountSetGetsAssetCodesToRegister)
{
    // A demo account set has its own codes, not the fixture's.
    direct(QStringLiteral("DELETE FROM TAD040"));
    // The table was emptied first, so the code used below can only come from these rows.
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    const QDate on = opening.addDays(9);
    auto form = registration(on, {{"ZC01", 2, 9000, on}});
    form->datasetDetail.First();
    // The row was typed without a life, so the 60 was filled in from the code's defaults.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).AsInteger(), 60);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MARK")).AsString(), QStringLiteral("true")) << "an equipment-class code";
    EXPECT_EQ(post(*form), QString());
    // The numbers follow the code's own prefix and width, not its name: ZC01 yields DN0001 and
    // DN0002. The fixture's A1 has three digits and would have given DN001.
    EXPECT_EQ(units(lastBill(), 1), (QStringList{"1 | DN0001", "2 | DN0002"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetsMenuTest);
