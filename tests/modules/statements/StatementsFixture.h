#pragma once
// What the statements tests share: a ledger with companies and a small chart
// whose vouchers are entered and posted through the program's windows,
// templates and items typed in the item settings window, and a statement
// valued through the data server as the statement forms ask for it.

#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/statements/StatementsModule.h"
#include "modules/statements/items/TFinaceReportSetForm.h"
#include "modules/statements/items/TTAC028Rule.h"
#include "modules/statements/templates/TTAC061Form.h"

namespace orvia::testing {

class StatementsTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::statements::registerStatementsModule();
        if (!ownLedger()) return;
        for (const char* c : {"C1", "C2"})
            direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES ('%1', '%1', '%1', 1, "
                                  "'2025-11-01 00:00:00.000')")
                       .arg(QLatin1String(c)));
        // Cash; a bank parent over two banks; two credit subjects whose paths begin
        // alike (/X1/ and /X12/); income and a cost.
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState) "
            "VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1), ('B', '1002', '银行存款', '1', NULL, 1, '/B/', 1, 1), "
            "('B1', '100201', '工行', '1', 'B', 2, '/B/B1/', 1, 1), ('B2', '100202', '建行', '1', 'B', 2, '/B/B2/', 1, 1), "
            "('X1', '2201', '应付职工薪酬', '2', NULL, 1, '/X1/', -1, 1), ('X12', '2212', '其他应付', '2', NULL, 1, '/X12/', -1, 1), "
            "('R', '6001', '主营业务收入', '5', NULL, 1, '/R/', -1, 1), ('E', '6602', '管理费用', '5', NULL, 1, '/E/', 1, 1)"));
    }

    // Two companies' vouchers over December and January: C1's cash and bank, wages owed, another
    // payable, sales and an expense (one sale left unposted); C2's one sale.
    void enterTheLedger()
    {
        typeOpenings("C1", {{"K", 1000}});
        enter("C1", "2025-12-05", {{"K", 300, 0, "销售收款"}, {"R", 0, 300, "销售收款"}});
        enter("C1", "2025-12-20", {{"B1", 500, 0, "存现"}, {"K", 0, 500, "存现"}});
        enter("C1", "2026-01-10", {{"K", 100, 0, "预提工资"}, {"X1", 0, 100, "预提工资"}});
        enter("C1", "2026-01-15", {{"K", 999, 0, "未记账"}, {"R", 0, 999, "未记账"}}, false);
        enter("C1", "2026-01-20", {{"X12", 50, 0, "其他"}, {"K", 0, 50, "其他"}});
        enter("C1", "2026-01-25", {{"K", 200, 0, "销售收款"}, {"R", 0, 200, "销售收款"}});
        enter("C1", "2026-01-28", {{"E", 30, 0, "办公费"}, {"K", 0, 30, "办公费"}});
        enter("C2", "2026-01-05", {{"K", 77, 0, "二公司"}, {"R", 0, 77, "二公司"}});
    }

    // Whether the fixture brings its companies and chart (the demo brings its own).
    virtual bool ownLedger() const { return true; }

    // A template of the form's object typed in "模板设置"; the message, empty when saved.
    QString addTemplate(modules::statements::TFinaceReportSetForm& form, const char* name, const char* start)
    {
        QString message;
        form.runTemplates = [&](modules::statements::TTAC061Form& templates) {
            templates.show();
            templates.Action(QStringLiteral("actAppend"))->Execute();
            type(templates, "TemplateName", QString::fromUtf8(name));
            type(templates, "StartDt", day(start));
            message = post(templates);
        };
        form.ShowTemplates();
        form.runTemplates = nullptr;
        return message;
    }
    QString templateNo(const char* name)
    {
        return text(QStringLiteral("SELECT TemplateNo FROM TAC061 WHERE TemplateName = '%1'").arg(QString::fromUtf8(name)));
    }
    // An item typed under the parent (empty: at the top); the message, empty when saved.
    QString addItem(modules::statements::TFinaceReportSetForm& form, const QString& parent, const char* name,
                    std::initializer_list<std::pair<const char*, Variant>> marks = {})
    {
        EXPECT_TRUE(form.SelectNode(parent.isEmpty() ? TvqBaseCustomizeTreeForm::TopKey : parent)) << name;
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ReportProjName", QString::fromUtf8(name));
        for (const auto& [field, value] : marks) type(form, field, value);
        return post(form);
    }
    QString itemNo(modules::statements::TFinaceReportSetForm& form, const char* name)
    {
        return text(QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE ReportProjName = '%1' AND TemplateNo = '%2'")
                        .arg(QString::fromUtf8(name), form.TemplateNo()));
    }
    // "公式设置" on the item, the formula typed; the message shown, empty when stored.
    QString setFormula(modules::statements::TFinaceReportSetForm& form, const QString& item, const QString& formula)
    {
        EXPECT_TRUE(form.SelectNode(item));
        form.runExpressionDialog = [&](QString& typed) {
            typed = formula;
            return true;
        };
        boxes.requests.clear();
        form.Action(QStringLiteral("ActSetSub"))->Execute();
        form.runExpressionDialog = nullptr;
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
    // The statement as the server values it: "level name|month|year" per item ("-" for none).
    QStringList statement(const QString& templateNo, const char* company, const char* month, QString* error = nullptr)
    {
        TADOStoredProc proc;
        QStringList out;
        try {
            proc.Prepare(dm->DBConn, QStringLiteral("CalcStatement;1"));
            proc.Parameters().ParamByName(QStringLiteral("@TemplateNo")).SetValue(templateNo);
            proc.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(QString::fromLatin1(company));
            proc.Parameters().ParamByName(QStringLiteral("@YearMonth")).SetValue(day(month));
            proc.Open();
        } catch (const std::exception& e) {
            if (error) *error = QString::fromUtf8(e.what());
            return out;
        }
        const auto figure = [&](const char* field) {
            const TField& f = proc.FieldByName(QString::fromLatin1(field));
            return f.IsNull() ? QStringLiteral("-") : f.AsCurrency().toString();
        };
        for (proc.First(); !proc.Eof(); proc.Next())
            out << QStringLiteral("%1 %2|%3|%4")
                       .arg(proc.FieldByName(QStringLiteral("Level")).AsInteger())
                       .arg(proc.FieldByName(QStringLiteral("ReportProjName")).AsString().trimmed(), figure("Sum"), figure("YearSum"));
        return out;
    }
};

} // namespace orvia::testing
