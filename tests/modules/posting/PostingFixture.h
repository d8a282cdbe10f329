/*
 * Seeds the database with two companies, a chart of subjects and two products, then lets tests put
 * bills in by SQL and drive the real windows over them. A test first saves a template with
 * `keepTemplate`, inserts its bills, and only then calls `posting`, which lists what is there at
 * that moment. `confirm` supplies the callback that saves the resulting voucher, and `listed`
 * reads back which bills remain.
 */
#pragma once
// What the posting tests share: a company with a chart, customers' and
// suppliers' bills in force (made as their own forms would leave them), and
// voucher templates typed in the template window.

#include "tests/modules/ModuleFormsFixture.h"

#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/posting/TTAC031Form.h"
#include "modules/ledger/posting/TTCC007Form.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/core/Currency.h"

#include <QComboBox>
#include <QDateEdit>

namespace orvia::testing {

struct TemplateLine {
    // Written to `RowMark`, which sets the order and number of the template's rows.
    int group;
    // 1 is debit and -1 is credit.
    int side;
    const char* subject;
    // The name of a bill column, such as "TxSum", not a figure.
    const char* amount;
    // With this set, bills of 113 and 226 for one customer give a single row of 339; without it
    // each bill keeps its own row.
    bool unite = false;
    const char* brief = "";
};

// Whole yuan; the taxed sum is derived from the two parts, so 100 and 13 are stored as 113.
struct BillLine {
    const char* product;
    int unTaxed;
    int tax;
};

class PostingTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own function, so
        // without this check the inserts would run with no usable fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::ledger::registerLedgerModule();
        // C2 exists so that tests can show its bills stay out of C1's list.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2026-01-01 00:00:00.000'), ('C2', 'C2', '二公司', 1, '2026-01-01 00:00:00.000')"));
        // Each string is a whole SQL tuple. Only S1122 and S2202 keep a party, so their voucher
        // rows carry one and the others hold NULL; S6602 is out of use, for the refusal test.
        const char* subjects[] = {
            // no, code, name, parent, path, party, dept, in use
            "('S1122', '1122', '应收账款', NULL, '/S1122/', 1, 0, 1)",
            "('S2202', '2202', '应付账款', NULL, '/S2202/', 1, 0, 1)",
            "('S6001', '6001', '主营业务收入', NULL, '/S6001/', 0, 0, 1)",
            "('S2221', '2221', '应交税费', NULL, '/S2221/', 0, 0, 1)",
            "('S1405', '1405', '库存商品', NULL, '/S1405/', 0, 0, 1)",
            "('S6401', '6401', '主营业务成本', NULL, '/S6401/', 0, 0, 1)",
            "('S6602', '6602', '停用科目', NULL, '/S6602/', 0, 0, 0)",
        };
        for (const char* s : subjects)
            direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, ParentSubjectNo, NoPath, CACalcMark, DeptCalcMark, StartState) "
                                  "VALUES %1")
                       .arg(QString::fromUtf8(s)));
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K1', 'K1', '家电', NULL, '/K1/'), "
                              "('K2', 'K2', '文具', NULL, '/K2/')"));
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES ('P1', 'P1', '电视', 'K1'), ('P2', 'P2', '铅笔', 'K2')"));
    }

    // A bill of a posted family as its form leaves it in force: head and lines (amounts in yuan).
    void bill(const char* head, const char* lines, const char* kind, const char* no, std::initializer_list<BillLine> rows,
              const char* company = "C1", const char* state = "REA", const char* day = "2026-03-10")
    {
        // The values go into one `arg` call because it substitutes them in a single pass: a bill
        // number such as "X%1" would be mangled by chained calls. Every bill belongs to party U1;
        // tests wanting another update the row afterwards.
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo) "
                              "VALUES ('%2', '%3', '%4 00:00:00.000', '%4 00:00:00.000', '%5', 'WLDW', 'U1', '%6')")
                   .arg(QString::fromLatin1(head), QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(day),
                        QString::fromLatin1(company), QString::fromLatin1(state)));
        // Counts from 1 and fills both `RowNo` and `RowMark`.
        int mark = 0;
        for (const BillLine& l : rows) {
            ++mark;
            direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, TxSum, UnTxSum, Tax) VALUES ('%2', '%3', %4, %4, '%5', %6, %7, %8)")
                       .arg(QString::fromLatin1(lines), QString::fromLatin1(kind), QString::fromLatin1(no), QString::number(mark),
                            QString::fromLatin1(l.product), QString::number(l.unTaxed + l.tax), QString::number(l.unTaxed), QString::number(l.tax)));
        }
    }
    void sale(const char* kind, const char* no, std::initializer_list<BillLine> rows, const char* company = "C1", const char* state = "REA")
    {
        // Returns (kind TBC003_2) use the same tables and positive amounts; the day stays at the
        // default, inside the month `posting` queries.
        bill("TBC003", "TBC004", kind, no, rows, company, state);
    }

    // Types a template in the template window: empty when saved, else the message.
    QString keepTemplate(const char* kind, std::initializer_list<TemplateLine> lines, const char* field = "", int fieldType = 0)
    {
        auto form = make<modules::ledger::TTAC031Form>(1000, 700);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "BlKindNo", QString::fromLatin1(kind));
        // Without a field name, `fieldType` is ignored.
        if (*field) {
            type(*form, "BlField", QString::fromLatin1(field));
            type(*form, "FieldType", Variant(fieldType));
        }
        TADODataSet& rows = form->datasetDetail;
        for (const TemplateLine& l : lines) {
            // Fills an insert row that is already open and still has no subject, so that no blank
            // row is left in the template; otherwise it adds one.
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("AcctSubjectNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(l.group));
            rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(l.side));
            rows.FieldByName(QStringLiteral("AcctSubjectNo")).SetValue(QString::fromLatin1(l.subject));
            rows.FieldByName(QStringLiteral("SumOrigin")).SetValue(QString::fromLatin1(l.amount));
            rows.FieldByName(QStringLiteral("UniteMark")).SetValue(Variant(l.unite));
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QString::fromUtf8(l.brief));
            // Ends this row's edit only; `post` below saves the whole form.
            rows.Post();
        }
        return post(*form);
    }
    // The sales template of the tests: receivable merged per customer, revenue and tax per bill.
    void salesTemplate()
    {
        // Debit and credit balance on each bill: 113 against 100 plus 13.
        ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S1122", "TxSum", true, "销售收入"}, {2, -1, "S6001", "UnTxSum", false, "销售收入"},
                                          {3, -1, "S2221", "Tax", false, "销项税额"}}),
                  QString());
    }

    // Opens a posting window on March 2026 of company C1 with its bills listed.
    template <class Form>
    std::unique_ptr<Form> posting(const char* company = "C1")
    {
        auto form = make<Form>(1100, 700);
        form->ComNo->setCurrentIndex(form->ComNo->findData(QString::fromLatin1(company)));
        form->BeginDt->setDate(QDate(2026, 3, 1));
        form->EndDt->setDate(QDate(2026, 3, 31));
        // Bills inserted later appear only after another `QueryBills`.
        form->QueryBills();
        return form;
    }
    // The entry form confirmed as the accountant would: its save's message, empty when saved.
    std::function<void(modules::ledger::TTCC001Form&)> confirm(QString& message)
    {
        // Holds `message` by reference, so it must outlive the form's use of the callback. Tests
        // preset it to a marker text, since an untouched empty string would look like a successful
        // save.
        return [this, &message](modules::ledger::TTCC001Form& entry) { message = post(entry); };
    }
    // The listed bills as "kind no".
    static QStringList listed(modules::ledger::TTCC007Form& form)
    {
        QStringList out;
        if (!form.Bills.Active()) return out;
        TDataSet clone;
        // Walks a clone so that the form's own cursor stays on its bill.
        clone.Clone(form.Bills);
        for (clone.First(); !clone.Eof(); clone.Next())
            out << clone.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() + u' ' + clone.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    }
};

} // namespace orvia::testing
