// "采购帐期设置" from the "资金管理" menu over the demo's suppliers: the
// suppliers with terms are searched, a supplier's terms are listed as "方式1",
// "方式2", ... with their rates as percents; a new term is typed with its steps
// (a rate of 2 is stored as 0.02, a step without days falls due at once), a
// term without a supplier is refused, and a term made the default takes the
// mark from the supplier's other terms, the database keeping one default per
// supplier whatever a second client writes.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/terms/TTCB009Form.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class PaymentTermsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    std::unique_ptr<TTCB009Form> opened()
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCB009"), -1));
        auto* form = qobject_cast<TTCB009Form*>(widget.get());
        EXPECT_NE(form, nullptr);
        if (!form) return {};
        widget.release();
        std::unique_ptr<TTCB009Form> owned(form);
        owned->resize(1100, 650);
        owned->show();
        QApplication::processEvents();
        return owned;
    }
    // The term rows shown for the current supplier, as "name|days|rate".
    static QStringList shown(TTCB009Form& form)
    {
        QStringList out;
        TDataSet& rows = form.datasetResult;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("PayTypeName")).AsString() + u'|' + rows.FieldByName(QStringLiteral("PayDayNum")).AsString() + u'|' +
                       rows.FieldByName(QStringLiteral("CashPointRate")).DisplayText();
        return out;
    }
    static void chooseUnit(TTCB009Form& form, const char* unit)
    {
        ASSERT_TRUE(form.DataSetCAUnit.Locate(QStringLiteral("CaUnitNo"), Variant(QString::fromLatin1(unit)))) << unit;
        form.ShowUnitTerms();
    }
    // Types the steps (days, rate as typed; empty texts left blank) into the input record.
    static void steps(TTCB009Form& form, std::initializer_list<std::pair<const char*, const char*>> typed)
    {
        TADODataSet& rows = form.datasetDetail;
        for (const auto& [days, rate] : typed) {
            if (rows.State() != dsInsert) rows.Append();
            if (*days) rows.FieldByName(QStringLiteral("PayDayNum")).SetText(QString::fromLatin1(days));
            if (*rate) rows.FieldByName(QStringLiteral("CashPointRate")).SetText(QString::fromLatin1(rate));
            rows.Post();
        }
    }
};

TEST_P(PaymentTermsTest, ASupplierTermIsTypedWithItsStepsAndListedUnderTheSupplier)
{
    auto form = opened();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DataSetCAUnit.RecordCount(), 2) << "the demo's suppliers 0011 and 0012 have terms";
    chooseUnit(*form, "0011");
    EXPECT_EQ(shown(*form), (QStringList{"方式1|30|50%", "方式1|60|50%", "方式2|15|100%"}));

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CaUnitNo")).AsString(), QStringLiteral("0011")) << "the current supplier";
    steps(*form, {{"", "2"}, {"45", "2.5"}});
    // The save asks the operator's constraints with the supplier as the customer.
    QString constrained;
    TRule* rule = form->GetRule();
    rule->OnStep = [&](const QString& step) {
        if (step == u"CheckConstrain") constrained = rule->CustNo.toStringOr(QString());
    };
    ASSERT_EQ(post(*form), QString());
    rule->OnStep = nullptr;
    EXPECT_EQ(constrained, QStringLiteral("0011"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB009 WHERE CaUnitNo = '0011'")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(PayDayNum) FROM TCB010 R JOIN TCB009 M ON M.PayTypeNo = R.PayTypeNo WHERE M.CaUnitNo = '0011' "
                                  "AND M.DefaultTypeMark = 0 AND R.CashPointRate < 0.021")),
              QStringLiteral("0"))
        << "a step without days falls due at once";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB010 WHERE CashPointRate = 0.025 AND PayDayNum = 45")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB010 WHERE CashPointRate = 0.02 AND PayDayNum = 0")), 1);
    EXPECT_EQ(shown(*form).mid(3), (QStringList{"方式3|0|2%", "方式3|45|2.5%"}));

    // Without a supplier nothing is written.
    form->DataSetCAUnit.Close();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "CaUnitNo", Variant());
    steps(*form, {{"10", "1"}});
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral(" 没有填写！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB010 WHERE PayDayNum = 10")), 0);

    // The search lists the suppliers whose code or name holds the text, one search after the last key.
    form->QCaUnitNo->setText(QStringLiteral("0012"));
    EXPECT_TRUE(form->TimerQueryCAUint->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(form->DataSetCAUnit.RecordCount(), 1, 2000);
    EXPECT_EQ(form->CurrentUnit(), QStringLiteral("0012"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("payment-terms")).isEmpty());
}

TEST_P(PaymentTermsTest, TheDaysAreTypedAsDigitsAloneAndTheRowsOfATermReadAsOneBlock)
{
    auto form = opened();
    ASSERT_NE(form, nullptr);
    chooseUnit(*form, "0011");
    ASSERT_EQ(shown(*form), (QStringList{"方式1|30|50%", "方式1|60|50%", "方式2|15|100%"}));
    // The term's name shows once over its rows, with no line inside the block.
    TDBGrid* terms = form->ResultGrid();
    ASSERT_TRUE(terms && terms->OnGetCellParams);
    const TColumn* name = nullptr;
    for (int i = 0; i < terms->Columns().Count(); ++i)
        if (terms->Columns()[i].FieldName() == u"PayTypeName") name = &terms->Columns()[i];
    ASSERT_NE(name, nullptr);
    QStringList drawn;
    for (int row = 0; row < 3; ++row) {
        TCellParams cell;
        cell.column = name;
        cell.row = row;
        cell.text = QStringLiteral("方式%1").arg(row < 2 ? 1 : 2);
        terms->OnGetCellParams(cell);
        drawn << cell.text + (cell.BottomLine ? u"_" : u"");
    }
    EXPECT_EQ(drawn, (QStringList{"方式1", "_", "方式2_"}));

    // In the input a key other than a digit is dropped from the days.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TADODataSet& rows = form->datasetDetail;
    if (rows.State() != dsInsert && rows.State() != dsEdit) rows.Edit();
    TDBGrid* grid = form->DetailGrid();
    ASSERT_NE(grid, nullptr);
    int days = -1;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns()[i].FieldName() == u"PayDayNum") days = grid->gridModel()->modelColumnOf(&grid->Columns()[i]);
    ASSERT_GE(days, 0);
    const QModelIndex cell = grid->model()->index(grid->gridModel()->currentModelRow(), days);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the days cell is being edited";
    QTest::keyClicks(editor, QStringLiteral("4-5x."));
    EXPECT_EQ(editor->text().remove(u','), QStringLiteral("45"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), QStringLiteral("4"));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(PaymentTermsTest, ATermMadeTheDefaultTakesTheMarkFromTheSuppliersOtherTerms)
{
    auto form = opened();
    ASSERT_NE(form, nullptr);
    chooseUnit(*form, "0011");
    ASSERT_TRUE(editRow(*form, "PayTypeNo", "0011_2"));
    type(*form, "DefaultTypeMark", Variant(true));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PayTypeNo FROM TCB009 WHERE CaUnitNo = '0011' AND DefaultTypeMark = 1")), QStringLiteral("0011_2"));
    EXPECT_EQ(text(QStringLiteral("SELECT PayTypeNo FROM TCB009 WHERE CaUnitNo = '0012' AND DefaultTypeMark = 1")), QStringLiteral("0012_1"))
        << "another supplier's default stays";
    // A second client writing a second default of the supplier is refused by the database.
    EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TCB009 SET DefaultTypeMark = 1 WHERE PayTypeNo = '0011_1'")), Exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB009 WHERE CaUnitNo = '0011' AND DefaultTypeMark = 1")), 1);

    // Deleting a supplier's last term takes the supplier off the list.
    chooseUnit(*form, "0012");
    for (const char* term : {"0012_1", "0012_2"}) EXPECT_EQ(deleteRow(*form, "PayTypeNo", term), QString()) << term;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB010 WHERE PayTypeNo LIKE '0012%'")), 0);
    EXPECT_FALSE(form->DataSetCAUnit.Locate(QStringLiteral("CaUnitNo"), Variant(QStringLiteral("0012"))));
    EXPECT_EQ(form->DataSetCAUnit.RecordCount(), 1);
}

ORVIA_BOTH_BACKENDS(PaymentTermsTest);

} // namespace
