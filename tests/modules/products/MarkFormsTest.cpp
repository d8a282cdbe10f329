// The inspection and raw-material lists: the class tree and the name filter
// narrow them on the client (未分类 finds the products without class, names
// match as typed), a raw material is added only from products that are none
// and no finished product, its delete clears both marks, and the auxiliary
// mark is set on the ticked rows through the mark dialog.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/marks/TTAF068_2Form.h"
#include "modules/products/marks/TTAF068_CheckMarkForm.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "platform/ui/grid/GridSelect.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks two lists over the same product table, one for inspected products and one for raw
// materials. Starting marks are written with direct SQL, the forms then filter or change them, and
// the outcome is read in two ways: listed gives the rows a form shows, and SQL counts give what is
// stored. Keeping the two apart matters, since a product can leave a list while its row stays in
// TAF068.
class MarkFormsTest : public ProductsTest {
protected:
    QStringList listed(TvqBaseInputForm& form)
    {
        // The walk moves the form's own cursor and leaves it at the end of the rows, so a caller
        // that needs a certain row has to locate it afterwards. Sorting makes the comparison
        // independent of the list's order.
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(MarkFormsTest, TheInspectedProductsNarrowByClassAndByTheNameAsTyped)
{
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1"));
    // Each extra product fails one condition only: 9003 is marked but has StopUseState 0, 9004 is
    // in use but has no CheckMark.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, CheckMark, StopUseState) VALUES "
                          "('9003', 'ZJ-3', '停用的', '71', 0.13, 1, 0), ('9004', 'ZJ-4', '不检验', '71', 0.13, 0, 1)"));
    auto form = make<TTAF068_CheckMarkForm>();
    EXPECT_EQ(listed(*form), QStringList({"9001", "9002"})) << "inspected products in use";
    // Node -1 stands for all classes and -2 for products without class. The names hold a quote and
    // a percent sign, which mean something in SQL, and o'neil finds nothing because case counts.
    const struct {
        const char* node;
        const char* name;
        QStringList rows;
    } cases[] = {{"-1", "", {"9001", "9002"}}, {"11", "", {"9001"}}, {"12", "", {}}, {"-2", "", {"9002"}},
                 {"-1", "O'Neil", {"9002"}},    {"-1", "o'neil", {}},  {"-1", "BX", {"9001"}}, {"-1", "100%", {"9002"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.name);
        // Class and name are both set in every round, so no case inherits a filter from the one
        // before.
        form->SelectClass(QString::fromLatin1(c.node));
        form->QName->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(listed(*form), c.rows);
    }
    // The mark is changed in the product's edit.
    form->QName->clear();
    // Lifts the class filter too, so that 9002 is listed for editRow whatever the last case was.
    form->SelectClass(QStringLiteral("-1"));
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9002"));
    type(*form, "CheckMark", Variant(false));
    EXPECT_EQ(post(*form), QString());
    // Only 9001 is left: 9002 has just lost its mark, 9003 is out of use and 9004 never had the
    // mark.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE CheckMark = 1 AND StopUseState = 1")), 1);
    // The quote and the percent sign in the name must come through the update unchanged.
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '9002'")), QStringLiteral("100%纯棉 O'Neil 毛巾"));
}

TEST_P(MarkFormsTest, RawMaterialsAreAddedFromOtherProductsRemovedWithBothMarksAndMarkedAuxiliaryInABatch)
{
    // Makes 9001 a finished product, which leaves 9002 as the one that can be added.
    direct(QStringLiteral("UPDATE TAF068 SET FinishedProductMark = 1 WHERE PrdWithinNo = '9001'"));
    auto form = make<TTAF068_2Form>();
    EXPECT_EQ(listed(*form), QStringList());
    EXPECT_THROW(form->AddRawMaterial(QStringLiteral("9001"), false), std::exception) << "a finished product";
    EXPECT_THROW(form->AddRawMaterial(QString(), false), std::exception);
    // The second argument sets the auxiliary mark along with the raw-material mark, as the count
    // of rows with both shows.
    form->AddRawMaterial(QStringLiteral("9002"), true);
    EXPECT_EQ(listed(*form), QStringList({"9002"}));
    EXPECT_THROW(form->AddRawMaterial(QStringLiteral("9002"), false), std::exception) << "already a raw material";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE MaterialMark = 1 AND AssistMaterialMark = 1")), 1);

    // The auxiliary mark cleared on the current row through the dialog.
    form->RunDialog = [](QDialog& d) {
        // RunDialog receives the finished dialog in place of a user. The OK button is clicked, not
        // bypassed, so the dialog's own accept path runs.
        auto& marks = static_cast<TTAF068SetMarkDialog&>(d);
        EXPECT_EQ(marks.windowTitle(), QStringLiteral("设置辅料标识"));
        marks.rbClear->setChecked(true);
        marks.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    form->SetAuxiliaryMark();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE AssistMaterialMark = 1")), 0);
    // Clearing the auxiliary mark must not take the product off the raw-material list.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE MaterialMark = 1")), 1);

    // Sets the mark again behind the form's back; otherwise AssistMaterialMark would already be 0
    // and the check after the removal would prove nothing about it.
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = 1"));
    // The answer has to be queued before the call, because the removal asks for confirmation while
    // it runs.
    boxes.answers = {IDOK};
    form->RemoveRawMaterial();
    EXPECT_EQ(listed(*form), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9002' AND MaterialMark = 0 AND AssistMaterialMark = 0")), 1)
        << "the product stays, without either mark";
}

} // namespace

ORVIA_BOTH_BACKENDS(MarkFormsTest);
