// The templates of a statement follow one another: each starts on the first
// of a month after the last one's start, the open one closes at the end of
// the month before a new one, a name is used once per statement, and a
// deleted template takes its items, formulas, links and stored figures with
// it while the one before it is open again.
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/items/TTAC028_2Form.h"

#include "framework/data/bills/BillSql.h"

#include <QComboBox>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

// Each test drives the item settings and template windows through the fixture's helpers, then
// reads the tables directly to see what the save left behind. The usual order is to add a
// template, make it the form's current one with SetTemplate, and only then add items and formulas,
// because itemNo looks names up within the form's current template. Template windows run inside
// the runTemplates callback, which ShowTemplates invokes, so results come back through captured
// locals. Several checks count whole tables and so rely on a test starting without templates of
// its own.
class TemplatesTest : public StatementsTest {
protected:
    // Gives the stored validity as "start~end", reading one column per query. An empty date
    // becomes 至今, so an open template reads "2025-01-01~至今" and a closed one
    // "2025-01-01~2026-03-31".
    QString validityOf(const char* name)
    {
        // The column and the name go in through a single two-argument arg call, so a percent sign
        // in a name is not taken for a placeholder.
        const QString row = QStringLiteral("SELECT %1 FROM TAC061 WHERE TemplateName = '%2'");
        const auto at = [&](const char* column) {
            const Variant v = scalar(row.arg(QLatin1String(column), QString::fromUtf8(name)));
            return v.isEmpty() ? QStringLiteral("至今") : v.toDateTime().date().toString(Qt::ISODate);
        };
        return at("StartDt") + u'~' + at("EndDt");
    }
};

// The cases run in order against the same statement. The three refused ones must leave the first
// template open and unchanged, or the accepted last one would not give the expected dates.
TEST_P(TemplatesTest, ANewTemplateStartsAfterTheLastOneAndClosesItAtTheMonthBefore)
{
    auto form = make<TTAC028_2Form>(1000, 700);
    // The day typed is the 20th, but the template is stored from the 1st of that month.
    ASSERT_EQ(addTemplate(*form, "2025版", "2025-01-20"), QString());
    EXPECT_EQ(validityOf("2025版"), QStringLiteral("2025-01-01~至今"));
    const struct {
        const char* name;
        const char* start;
        QString message;
    } cases[] = {
        {"同月", "2025-01-31", failed(QStringLiteral("报表模板的启用年月必须晚于2025-01！"))},
        {"更早", "2024-06-01", failed(QStringLiteral("报表模板的启用年月必须晚于2025-01！"))},
        {"2025版", "2026-06-01", failed(QStringLiteral("报表模板名称“2025版”已经存在！"))},
        {"2026版", "2026-04-15", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addTemplate(*form, c.name, c.start), c.message);
    }
    // The new start of 2026-04-15 becomes 2026-04-01, and the day before that, 2026-03-31, closes
    // the earlier template.
    EXPECT_EQ(validityOf("2025版"), QStringLiteral("2025-01-01~2026-03-31"));
    EXPECT_EQ(validityOf("2026版"), QStringLiteral("2026-04-01~至今"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC061")), 2);
    // The name is another statement's to use as well; the chooser lists the object's own, the open one chosen.
    auto income = make<TTAC028Form>(1000, 700);
    // The start 2025-01-01 lies before the other statement's 2026-04-01 and is still accepted, so
    // the order of months is also kept per statement.
    EXPECT_EQ(addTemplate(*income, "2025版", "2025-01-01"), QString());
    auto again = make<TTAC028_2Form>(1000, 700);
    // Three templates exist by now, and the one belonging to the other statement must not be
    // counted.
    EXPECT_EQ(again->TemplateBox()->count(), 2);
    EXPECT_EQ(again->TemplateNo(), templateNo("2026版"));
    EXPECT_EQ(again->TemplateBox()->currentText(), QStringLiteral("2026版 2026-04 至今"));
}

// Both templates get an item, a formula and links, so that the counts afterwards show a delete
// that removes too little as well as one that removes too much.
TEST_P(TemplatesTest, ADeletedTemplateTakesEverythingItOwnsAndOpensTheOneBeforeAgain)
{
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "旧版", "2025-01-01"), QString());
    ASSERT_TRUE(form->SetTemplate(templateNo("旧版")));
    ASSERT_EQ(addItem(*form, {}, "旧项目"), QString());
    ASSERT_EQ(setFormula(*form, itemNo(*form, "旧项目"), QStringLiteral("DPN11('J|1001')")), QString());
    ASSERT_EQ(addTemplate(*form, "新版", "2026-01-01"), QString());
    const QString fresh = templateNo("新版");
    ASSERT_TRUE(form->SetTemplate(fresh));
    ASSERT_EQ(addItem(*form, {}, "资产"), QString());
    const QString assets = itemNo(*form, "资产");
    ASSERT_EQ(addItem(*form, assets, "现金"), QString());
    ASSERT_EQ(setFormula(*form, itemNo(*form, "现金"), QStringLiteral("DPN11('J|1001,D|1002')")), QString());

    // The starting text is not empty, so the check for an empty message fails if the callback
    // never runs.
    QString message = QStringLiteral("(not run)");
    form->runTemplates = [&](TTAC061Form& templates) {
        templates.show();
        message = deleteRow(templates, "TemplateNo", fresh.toLatin1().constData());
    };
    form->ShowTemplates();
    EXPECT_EQ(message, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC061")), 1);
    EXPECT_EQ(validityOf("旧版"), QStringLiteral("2025-01-01~至今"));
    // The old template keeps its own item, formula and link.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222")), 1);
    // The query names no template: the one link left should be the old formula's 1001, with the
    // new formula's 1001 and 1002 gone.
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectNo FROM TAC037")), QStringLiteral("1001"));
    // The form was on the deleted template, so it has to move to the remaining one by itself.
    EXPECT_EQ(form->TemplateNo(), templateNo("旧版"));
}

// A new template made as a copy of another: new numbers, the parents, paths,
// links and every CELL reference following them; a copy into it again replaces its items.
TEST_P(TemplatesTest, ACopiedTemplateRefersToItsOwnNewItems)
{
    auto form = make<TTAC028_2Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "旧版", "2025-01-01"), QString());
    const QString old = templateNo("旧版");
    ASSERT_TRUE(form->SetTemplate(old));
    ASSERT_EQ(addItem(*form, {}, "合计"), QString());
    const QString total = itemNo(*form, "合计");
    ASSERT_EQ(addItem(*form, total, "现金"), QString());
    const QString cash = itemNo(*form, "现金");
    ASSERT_EQ(setFormula(*form, cash, QStringLiteral("DPN11('J|1001')")), QString());
    // The same item is referenced twice, once bare and once in quotes, so a copy that rewrites
    // only one spelling is caught.
    ASSERT_EQ(setFormula(*form, total, QStringLiteral("CELL[%1|COL1]*2+CELL['%1'|COL1]").arg(cash)), QString());

    QString message;
    form->runTemplates = [&](TTAC061Form& templates) {
        templates.show();
        templates.Action(QStringLiteral("actAppend"))->Execute();
        type(templates, "TemplateName", QStringLiteral("新版"));
        type(templates, "StartDt", day("2026-01-01"));
        // The source is picked by its template number, which the box holds as item data, not by
        // the text shown.
        templates.CopyTemplateBox()->setCurrentIndex(templates.CopyTemplateBox()->findData(old));
        message = post(templates);
    };
    form->ShowTemplates();
    ASSERT_EQ(message, QString());
    const QString fresh = templateNo("新版");
    ASSERT_TRUE(form->SetTemplate(fresh));
    // The names are the same in both templates; these lookups find the copies because SetTemplate
    // has just switched the form.
    const QString newTotal = itemNo(*form, "合计"), newCash = itemNo(*form, "现金");
    // Without this check an empty number would pass the comparison below as different from the old
    // one.
    ASSERT_FALSE(newTotal.isEmpty());
    EXPECT_NE(newTotal, total);
    // Parent and path are joined into one text, so a single read shows that both point at the new
    // total.
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReportProjNo || '|' || NoPath FROM TAC028 WHERE ReportProjNo = '%1'").arg(newCash)),
              QStringLiteral("%1|/%1/%2/").arg(newTotal, newCash));
    EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = '%1'").arg(newTotal)),
              QStringLiteral("CELL[%1|COL1]*2+CELL['%1'|COL1]").arg(newCash));
    EXPECT_EQ(text(QStringLiteral("SELECT SubjectNo FROM TAC037 WHERE CashProjNo = '%1'").arg(newCash)), QStringLiteral("1001"));
    // The old template keeps its own.
    EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = '%1'").arg(total)),
              QStringLiteral("CELL[%1|COL1]*2+CELL['%1'|COL1]").arg(cash));

    const struct {
        QString target, source;
        QString message;
    } refused[] = {{fresh, fresh, QStringLiteral("设置的模板与来源模板不能相同。")}, {fresh, QString(), QStringLiteral("来源模板不允许为空。")}};
    for (const auto& r : refused) {
        boxes.requests.clear();
        EXPECT_FALSE(form->CopyTemplate(r.target, r.source));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, r.message);
    }
    // Supplies OK as the answer to a message box during the copy.
    boxes.answers = {IDOK};
    EXPECT_TRUE(form->CopyTemplate(fresh, old));
    // Two items, not four: the second copy replaced the first. Each template has two formulas,
    // making four, but only the cash formula names a subject, making two links.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028 WHERE TemplateNo = '%1'").arg(fresh)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC037")), 2);
}

// The server refuses a template of a month the general ledger has closed, inside the save.
TEST_P(TemplatesTest, ATemplateOfAClosedMonthIsNeitherAddedNorDeleted)
{
    auto form = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "十月版", "2025-10-01"), QString());
    // Closes November 2025 for C1 alone, which is enough to block the template although C2 stays
    // open.
    auto closing = bills::callProcedure(dm->DBConn, QStringLiteral("AccountVoucher;1"),
                                        {{QStringLiteral("@year"), Variant(2025)}, {QStringLiteral("@month"), Variant(11)},
                                         {QStringLiteral("@comNo"), Variant(QStringLiteral("C1"))}, {QStringLiteral("@JZMark"), Variant(true)},
                                         {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), Variant(QStringLiteral("0001"))}});
    // The fallback of -99 keeps a missing return value from passing as success.
    ASSERT_EQ(closing->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-99), 0);
    EXPECT_TRUE(addTemplate(*form, "十一月版", "2025-11-01").endsWith(QStringLiteral("报表模板“十一月版”的启用年月2025-11已经总账结账，不能新增！")));
    // The refused save must not have closed the October template at the end of that month.
    EXPECT_EQ(validityOf("十月版"), QStringLiteral("2025-10-01~至今"));
    EXPECT_EQ(addTemplate(*form, "十二月版", "2025-12-01"), QString());
    QString message;
    form->runTemplates = [&](TTAC061Form& templates) {
        templates.show();
        message = deleteRow(templates, "TemplateNo", templateNo("十月版").toLatin1().constData());
    };
    form->ShowTemplates();
    // October itself was not the month closed above; it is refused because it lies before
    // November.
    EXPECT_TRUE(message.endsWith(QStringLiteral("报表模板“十月版”的启用年月2025-10已经总账结账，不能删除！"))) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC061")), 2);
}

// An offset voucher's row on an item keeps the item and its template: both
// deletes are refused by the server inside their saves, naming them.
TEST_P(TemplatesTest, WhatOffsetVouchersUseIsNotDeleted)
{
    auto form = make<TTAC028Form>(1000, 700);
    ASSERT_EQ(addTemplate(*form, "抵消用", "2026-01-01"), QString());
    const QString used = templateNo("抵消用");
    ASSERT_TRUE(form->SetTemplate(used));
    ASSERT_EQ(addItem(*form, {}, "内部收入"), QString());
    const QString item = itemNo(*form, "内部收入");
    // The row is written straight to the table, since only its reference to the template and the
    // item matters here.
    direct(QStringLiteral("INSERT INTO TAC068 (CounteractVoucherID, RowNo, ReportTemplateNo, ReportProjNo, JDOrientation, Sum) "
                          "VALUES ('DX1', 1, '%1', '%2', 1, 100)")
               .arg(used, item));
    // The item was added at the top, so the top node is selected to have it among the rows
    // deleteRow searches.
    ASSERT_TRUE(form->SelectNode(TvqBaseCustomizeTreeForm::TopKey));
    const QString refused = deleteRow(*form, "ReportProjNo", item.toLatin1().constData());
    EXPECT_TRUE(refused.endsWith(QStringLiteral("报表项目“内部收入” 在抵消凭证已经使用，不能删除！"))) << refused.toStdString();
    QString message;
    form->runTemplates = [&](TTAC061Form& templates) {
        templates.show();
        message = deleteRow(templates, "TemplateNo", used.toLatin1().constData());
    };
    form->ShowTemplates();
    EXPECT_TRUE(message.endsWith(QStringLiteral("报表模板“抵消用” 在抵消凭证已经使用，不能删除！"))) << message.toStdString();
    // Both rows must still be there, which shows that the refused saves left nothing half deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC061")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC028")), 1);
}

// The TEST_P bodies run only once they are instantiated, which happens here for both backends.
ORVIA_BOTH_BACKENDS(TemplatesTest);

} // namespace
