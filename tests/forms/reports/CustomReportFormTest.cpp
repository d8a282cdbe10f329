// The custom report window over a seeded account set on each backend: a
// report kind's definition (TAS105, TAS106) gives the window its procedure,
// condition cells, group fields, sums and captions; a second kind replaces
// them.

#include "tests/forms/FormsFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "framework/forms/customreports/TvqCustomReportForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ReportColumnCache.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::procedures;
using namespace orvia::testing;

namespace {

constexpr int ReportObject = 9902;

// The conditions of the last call, as the procedure received them.
QStringList& lastCall()
{
    static QStringList call;
    return call;
}

std::unique_ptr<db::Cursor> customerSales(const ProcedureCall& call)
{
    lastCall() = {textParam(call, "@CustName"), textParam(call, "@Big"), textParam(call, "@Note")};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger), column("CustNo", ftString, 20),
        column("CustName", ftString, 40), column("Amount", ftCurrency)});
    const QString only = textParam(call, "@CustName");
    struct Sale {
        const char* no;
        const char* name;
        int amount;
    } sales[] = {{"C1", "华东商贸", 100}, {"C1", "华东商贸", 50}, {"C2", "新华百货", 30}};
    int id = 0;
    for (const Sale& s : sales)
        if (only.isEmpty() || only == QString::fromUtf8(s.name))
            rows->addRow({++id, QString(), 100, QString::fromLatin1(s.no), QString::fromUtf8(s.name), Currency::fromInt(s.amount)});
    return rows;
}

class CustomReportFormTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("custom-reports-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        static const bool registered = [] {
            ProcedureRegistry::instance().registerProcedure({QStringLiteral("RptCustomerSales"),
                                                             {returnValue(), input("@CustName", ftString, 40), input("@Big", ftString, 1),
                                                              input("@Note", ftString, 100), input("@Unasked", ftString, 10)},
                                                             customerSales});
            return true;
        }();
        (void)registered;
        direct(QStringLiteral("DELETE FROM TAS105 WHERE ReportKindNo IN ('CR1', 'CR2')"));
        direct(QStringLiteral("DELETE FROM TAS106 WHERE ReportKindNo IN ('CR1', 'CR2')"));
        direct(QStringLiteral("INSERT INTO TAS105 (ReportKindNo, ReportKindName, GetDataStorageProcName, SQLCondList, TotalCondList, "
                              "StatFieldList, DisplayFieldList, StopUseState, IfDisplayInMenu, ListSn) VALUES "
                              "('CR1', '客户销售', 'RptCustomerSales', 'CustName,Big,Note', 'CustNo', 'Amount', 'CustName,Amount', 1, 1, 1), "
                              "('CR2', '全部销售', 'RptCustomerSales', '', '', 'Amount', 'CustNo,Amount', 1, 1, 2)"));
        direct(QStringLiteral("INSERT INTO TAS106 (ReportKindNo, ReportFieldNo, ReportFieldName, ReportFieldChsName, ReportFieldType, ListSn) "
                              "VALUES ('CR1', 'CustNo', 'CustName', '客户', 'C', 1), ('CR1', 'Amount', 'Amount', '金额', 'NF', 2), "
                              "('CR1', 'Big', 'Big', '大额', 'B', 3), ('CR1', 'Note', 'Note', '备注', 'C', 4), "
                              "('CR2', 'CustNo', 'CustNo', '客户编号', 'C', 1), ('CR2', 'Amount', 'Amount', '销售额', 'NF', 2)"));
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        FormsTest::TearDown();
    }

    // Made as the main window makes it: the kind handed over before the form is made.
    std::unique_ptr<TvqCustomReportForm> open(const QString& kind)
    {
        auto form = std::make_unique<TvqCustomReportForm>();
        form->setDataModule(dm.get());
        form->ObjectNo = ReportObject;
        form->SetPope();
        form->SetCustomObjectNo(kind);
        form->resize(900, 700);
        form->Initialize();
        form->show();
        return form;
    }
    static bool run(TvqReportFormExtend& form)
    {
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    static QStringList cellNames(const TvqCustomReportForm& form)
    {
        QStringList out;
        for (const auto& g : form.ConditionCells) out << g->FieldName;
        return out;
    }
};

TEST_P(CustomReportFormTest, AKindGivesTheWindowItsConditionCellsGroupFieldsSumsAndCaptions)
{
    auto form = open(QStringLiteral("CR1"));
    EXPECT_EQ(form->ResultDataset.ProcedureName(), u"RptCustomerSales;1");
    ASSERT_EQ(cellNames(*form), (QStringList{QStringLiteral("CustName"), QStringLiteral("Big"), QStringLiteral("Note")}))
        << "the condition fields in their order, the others not";
    // Two columns of 280-pixel cells: the captions 80 wide, the inputs after them.
    const struct {
        int cell;
        QPoint label;
        const char* input;
    } places[] = {{0, {10, 10}, "CustName_C_TwwDBEdit"}, {1, {300, 10}, "Big_B_TwwCheckBox"}, {2, {10, 35}, "Note_C_TwwDBEdit"}};
    for (const auto& p : places) {
        const TComGroup& g = *form->ConditionCells[size_t(p.cell)];
        EXPECT_EQ(g.LabelControl->pos(), p.label) << p.input;
        EXPECT_EQ(g.InputControl->objectName(), QString::fromLatin1(p.input));
        EXPECT_EQ(g.InputControl->geometry(), QRect(p.label + QPoint(80, 0), QSize(200, 23))) << p.input;
    }
    EXPECT_EQ(form->ConditionCells[0]->LabelControl->text(), u"客户：");
    EXPECT_EQ(form->pcTop->height(), 130) << "two rows are lower than the least page";
    EXPECT_TRUE(form->Action(QStringLiteral("ActCollectCondition"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actPrint"))->isVisible());
    ASSERT_EQ(form->GroupItems.Count(), 1);
    EXPECT_EQ(form->GroupItems.Item(0).Caption, u"客户");
    EXPECT_EQ(form->GroupItems.Item(0).NameField, u"CustName");

    // The conditions reach the procedure's parameters of their names, a value
    // with the separators in it whole; an unchecked box says "0".
    qobject_cast<TEdit*>(form->ConditionCells[0]->InputControl.data())->setText(QStringLiteral(" 华东商贸 "));
    qobject_cast<TEdit*>(form->ConditionCells[2]->InputControl.data())->setText(QStringLiteral("a=b;c"));
    EXPECT_EQ(GetConditionValues(form->ConditionCells), u"CustName=华东商贸;Big=0;Note=a=b;c");
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(lastCall(), (QStringList{QStringLiteral("华东商贸"), QStringLiteral("0"), QStringLiteral("a=b;c")}));
    ASSERT_NE(form->ResultDataset.FindField(QStringLiteral("Amount")), nullptr);
    const int amount = form->TotalItems.IndexOf(QStringLiteral("Amount"));
    ASSERT_GE(amount, 0);
    EXPECT_EQ(form->Pages->GetActiveNode()->Root()->GetValue(amount).toString(), QStringLiteral("150")) << "the kind's sum";
    ASSERT_NE(form->GridConnect.FindField(QStringLiteral("CustName")), nullptr);
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("CustName"))->DisplayLabel(), u"客户");
}

TEST_P(CustomReportFormTest, AnotherKindReplacesTheCellsAndAKindWithoutDefinitionKeepsTheLast)
{
    auto form = open(QStringLiteral("CR1"));
    QPointer<QWidget> firstInput = form->ConditionCells[0]->InputControl.data();
    form->OpenCustomReport(QStringLiteral("CR2"));
    EXPECT_TRUE(form->ConditionCells.empty());
    EXPECT_TRUE(firstInput.isNull()) << "the first kind's cells leave the panel";
    EXPECT_TRUE(form->PanelControl->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(form->pcTop->height(), 130);
    for (const char* action : {"ActCollectCondition", "ActOverTurn", "ActUnitedColumn"})
        EXPECT_FALSE(form->Action(QString::fromLatin1(action))->isVisible()) << action << ": no group fields";
    EXPECT_EQ(form->GroupItems.Count(), 0);
    ASSERT_TRUE(run(*form));
    EXPECT_TRUE(lastCall().value(0).isEmpty()) << "a parameter without a condition keeps the base's value";
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("Amount"))->DisplayLabel(), u"销售额");

    form->OpenCustomReport(QStringLiteral("NONE"));
    EXPECT_EQ(form->ResultDataset.ProcedureName(), u"RptCustomerSales;1");
    EXPECT_EQ(form->Kind.StatFields, u"Amount");
}

ORVIA_BOTH_BACKENDS(CustomReportFormTest);

} // namespace
