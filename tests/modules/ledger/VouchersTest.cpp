// Vouchers as an accountant enters them: numbered 1, 2, 3 ... within their
// company, type and month with the first gap taken, renumbered when moved to
// another month; refused with the reason when they do not stand (by the rule,
// and by the server when a request skips the rule); checked by someone other
// than their maker, posted once checked, and neither changed nor deleted
// once checked; deleted with their links and shares in one transaction. The
// rows grid proposes the balancing amount, keeps amounts to the cent and turns
// a foreign amount into the amount through the day's rate.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "modules/ledger/vouchers/TSubjectCellEditor.h"
#include "modules/ledger/currency/TVqSetExchangeRateFm.h"
#include "modules/ledger/vouchers/TBriefQueryFrm.h"
#include "modules/ledger/vouchers/TVoucherQueryDialog.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/TreeComboBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

struct Row {
    const char* subject;
    const char* debit = "";
    const char* credit = "";
    const char* brief = "摘要";
    const char* partyKind = "";
    const char* party = "";
    const char* dept = "";
};

class VouchersTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) "
                              "VALUES ('C1', 'C1', '一公司', 1, '2026-01-01 00:00:00.000')"));
        direct(QStringLiteral("INSERT INTO TAF133 (VoucherTypeNo, VoucherTypeName, VoucherTypeCode, OutAccountMark, ListSn) "
                              "VALUES ('J', '记账凭证', '记', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName, MoneyKindOpr) VALUES ('USD', 'USD', '美元', '*')"));
        direct(QStringLiteral("INSERT INTO TAC063 (MoneyKindNo, ExchangeRateDt, ExchangeRate) VALUES ('USD', '2026-01-01 00:00:00.000', 6.8)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) VALUES ('D1', 'D1', '财务部', 1)"));
        const char* subjects[] = {
            // no, code, name, parent, party, dept, in use, not by hand, currency
            "('S1', '1001', '库存现金', NULL, '/S1/', 0, 0, 1, 0, NULL)",
            "('SP', '1002', '银行存款', NULL, '/SP/', 0, 0, 1, 0, NULL)",
            "('S21', '100201', '工行', 'SP', '/SP/S21/', 0, 0, 1, 0, NULL)",
            "('S3', '100202', '美元户', 'SP', '/SP/S3/', 0, 0, 1, 0, 'USD')",
            "('S4', '1122', '应收账款', NULL, '/S4/', 1, 0, 1, 0, NULL)",
            "('S5', '6602', '管理费用', NULL, '/S5/', 0, 1, 1, 0, NULL)",
            "('S6', '6603', '停用科目', NULL, '/S6/', 0, 0, 0, 0, NULL)",
            "('S7', '6604', '自动科目', NULL, '/S7/', 0, 0, 1, 1, NULL)",
        };
        for (const char* s : subjects)
            direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, ParentSubjectNo, NoPath, CACalcMark, DeptCalcMark, "
                                  "StartState, NonHandcraftVoucherMark, ExteriorMoneyNo) VALUES %1")
                       .arg(QString::fromUtf8(s)));
    }
    void TearDown() override
    {
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
            dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
        }
        ModuleFormsTest::TearDown();
    }
    static Variant day(const char* text) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate))); }
    // The first of the empty rows the voucher shows, as a user types into it; past them a row is added.
    static void nextRow(TTCC001Form& form)
    {
        TADODataSet& rows = form.datasetDetail;
        if (rows.State() == dsInsert && rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) return;
        if (rows.State() != dsBrowse) rows.Post();
        rows.First();
        while (!rows.Eof() && !(rows.FieldByName(QStringLiteral("SubjectNo")).IsNull() && rows.FieldByName(QStringLiteral("Brief")).IsNull()))
            rows.Next();
        if (rows.Eof()) rows.Append();
        else rows.Edit();
    }
    static void typeRow(TTCC001Form& form, const Row& r)
    {
        TADODataSet& rows = form.datasetDetail;
        nextRow(form);
        rows.FieldByName(QStringLiteral("Brief")).SetValue(*r.brief ? Variant(QString::fromUtf8(r.brief)) : Variant::null());
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(r.subject));
        if (*r.debit) rows.FieldByName(QStringLiteral("DebitSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(r.debit))));
        if (*r.credit) rows.FieldByName(QStringLiteral("CreditSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(r.credit))));
        if (*r.partyKind) rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QString::fromLatin1(r.partyKind));
        if (*r.party) rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(QString::fromLatin1(r.party));
        if (*r.dept) rows.FieldByName(QStringLiteral("OperationDeptNo")).SetValue(QString::fromLatin1(r.dept));
        rows.Post();
    }
    // Enters a voucher of C1 on that day: empty when saved, else the message shown.
    QString enter(TTCC001Form& form, const char* date, std::initializer_list<Row> lines)
    {
        form.Action(QStringLiteral("actAppend"))->Execute();
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "ComNo", QStringLiteral("C1"));
        type(form, "VoucherDt", day(date));
        for (const Row& r : lines) typeRow(form, r);
        return post(form);
    }
    QString enterBalanced(TTCC001Form& form, const char* date) { return enter(form, date, {{"S1", "100"}, {"S21", "", "100"}}); }
    // The numbers of the month's vouchers, in order.
    QString numbers(int yearMonth)
    {
        return rows(QStringLiteral("SELECT VoucherSn FROM TCC001 WHERE ComNo = 'C1' AND VoucherYM = %1 ORDER BY VoucherSn").arg(yearMonth)).join(u',');
    }
    QString idOf(int yearMonth, int sn)
    {
        return text(QStringLiteral("SELECT VoucherID FROM TCC001 WHERE ComNo = 'C1' AND VoucherYM = %1 AND VoucherSn = %2").arg(yearMonth).arg(sn));
    }
    QString removeVoucher(TTCC001Form& form, const QString& id)
    {
        form.Query(QStringLiteral("1=1"));
        return deleteRow(form, "VoucherID", id.toLatin1().constData());
    }
};

TEST_P(VouchersTest, NumbersRunWithoutGapsInTheirMonthAndFollowAVoucherMovedToAnotherMonth)
{
    auto form = make<TTCC001Form>(1000, 700);
    // none → 1
    EXPECT_EQ(enterBalanced(*form, "2026-02-10"), QString());
    EXPECT_EQ(numbers(202602), QStringLiteral("1"));
    // The next new voucher starts with the company, type and date of the one just saved.
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("C1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("VoucherDt")).AsDateTime().date(), QDate(2026, 2, 10));
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // 1,2,3 → 4
    for (int i = 0; i < 4; ++i) EXPECT_EQ(enterBalanced(*form, "2026-03-10"), QString());
    EXPECT_EQ(numbers(202603), QStringLiteral("1,2,3,4"));
    // 1,2,4,5 → 3
    for (int i = 0; i < 5; ++i) EXPECT_EQ(enterBalanced(*form, "2026-04-10"), QString());
    EXPECT_EQ(removeVoucher(*form, idOf(202604, 3)), QString());
    EXPECT_EQ(numbers(202604), QStringLiteral("1,2,4,5"));
    EXPECT_EQ(enterBalanced(*form, "2026-04-11"), QString());
    EXPECT_EQ(numbers(202604), QStringLiteral("1,2,3,4,5"));
    // 2,3 → 1
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enterBalanced(*form, "2026-05-10"), QString());
    EXPECT_EQ(removeVoucher(*form, idOf(202605, 1)), QString());
    EXPECT_EQ(enterBalanced(*form, "2026-05-11"), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherSn FROM TCC001 WHERE VoucherYM = 202605 ORDER BY VoucherDt, VoucherSn")).join(u','),
              QStringLiteral("2,3,1"));
    // The February voucher moved into March takes March's next number.
    const QString moved = idOf(202602, 1);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "VoucherID", moved.toLatin1().constData()));
    type(*form, "VoucherDt", day("2026-03-20"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT VoucherYM * 100 + VoucherSn FROM TCC001 WHERE VoucherID = %1").arg(moved)), QStringLiteral("20260305"));
    EXPECT_EQ(numbers(202602), QString());
    // Only the last voucher of its month and type may move: the others open with company, type and date locked.
    for (const auto& [sn, free] : {std::pair{2, false}, {5, true}}) {
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(editRow(*form, "VoucherID", idOf(202603, sn).toLatin1().constData()));
        for (const char* field : {"ComNo", "VoucherTypeNo", "VoucherDt"})
            EXPECT_EQ(form->MasterControl(QString::fromLatin1(field))->isEnabled(), free) << sn << " " << field;
        boxes.answers = {IDYES};
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // The database itself keeps a number once in its month.
    EXPECT_ANY_THROW(direct(QStringLiteral("UPDATE TCC001 SET VoucherSn = 1 WHERE VoucherID = %1").arg(moved)));
}

TEST_P(VouchersTest, AVoucherThatDoesNotStandIsRefusedByTheRuleAndByTheServer)
{
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2026, 6, 1)"));
    const QString closed = QStringLiteral("凭证所属的凭证期间已结账。");
    const struct {
        const char* name;
        const char* date;
        std::vector<Row> rows;
        QString refusal; // empty: saved
    } cases[] = {
        {"cents decide", "2026-03-01", {{"S1", "100.004"}, {"S21", "", "100.00"}}, {}},
        {"all zero", "2026-03-01", {{"S1", "0"}, {"S21", "", "0"}}, QStringLiteral("凭证分录的金额不能全部为零！")},
        {"no summary", "2026-03-01", {{"S1", "10", "", ""}, {"S21", "", "10", ""}}, QStringLiteral("凭证分录至少要有一行摘要！")},
        {"unbalanced", "2026-03-01", {{"S1", "10"}, {"S21", "", "9"}}, QStringLiteral("借贷方金额不相等，不能保存！")},
        {"party kind", "2026-03-01", {{"S4", "10"}, {"S21", "", "10"}}, QStringLiteral("科目“应收账款”要求往来核算，请选择往来单位类型！")},
        {"party", "2026-03-01", {{"S4", "10", "", "摘要", "WLDW"}, {"S21", "", "10"}}, QStringLiteral("科目“应收账款”要求往来核算，请选择往来单位！")},
        {"department", "2026-03-01", {{"S5", "10"}, {"S21", "", "10"}}, QStringLiteral("科目“管理费用”要求部门核算，请选择业务部门！")},
        {"parent subject", "2026-03-01", {{"SP", "10"}, {"S21", "", "10"}}, QStringLiteral("科目“银行存款”不是末级科目，不能记入凭证。")},
        {"stopped subject", "2026-03-01", {{"S6", "10"}, {"S21", "", "10"}}, QStringLiteral("科目“停用科目”已停用，不能记入凭证。")},
        {"not by hand", "2026-03-01", {{"S7", "10"}, {"S21", "", "10"}}, QStringLiteral("非手工凭证科目“自动科目”不能用于手工凭证。")},
        {"before the start", "2025-12-31", {{"S1", "10"}, {"S21", "", "10"}}, QStringLiteral("凭证日期早于该公司的总账启用日期，不能保存！")},
        {"closed month", "2026-06-15", {{"S1", "10"}, {"S21", "", "10"}}, closed},
    };
    auto form = make<TTCC001Form>(1000, 700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "ComNo", QStringLiteral("C1"));
        type(*form, "VoucherDt", day(c.date));
        for (const Row& r : c.rows) typeRow(*form, r);
        const QString shown = post(*form);
        EXPECT_EQ(shown.isEmpty(), c.refusal.isEmpty()) << shown.toStdString();
        if (!c.refusal.isEmpty()) EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT L.Sum FROM TCC002 L ORDER BY L.JDOrientation DESC")).join(u','), QStringLiteral("100,100"));

    // A request that skips the rule: the rows written straight, the server's check behind them.
    const struct {
        const char* name;
        const char* date;
        const char* debitSubject;
        int side;
        const char* credit;
        QString refusal;
    } bypassed[] = {
        {"side 0", "2026-03-02", "S1", 0, "10", QStringLiteral("借贷方向无效")},
        {"parent", "2026-03-02", "SP", 1, "10", QStringLiteral("不是末级科目")},
        {"stopped", "2026-03-02", "S6", 1, "10", QStringLiteral("已停用")},
        {"unbalanced", "2026-03-02", "S1", 1, "9", QStringLiteral("借贷方金额不相等")},
        {"before the start", "2025-12-02", "S1", 1, "10", QStringLiteral("早于该公司的总账启用日期")},
        {"closed month", "2026-06-02", "S1", 1, "10", closed},
    };
    int id = 900;
    for (const auto& b : bypassed) {
        SCOPED_TRACE(b.name);
        ++id;
        const QDate d = QDate::fromString(QString::fromLatin1(b.date), Qt::ISODate);
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TCC001"), 201, {QString::number(id)}, QStringLiteral("VoucherID")));
            bills::execute(dm->DBConn,
                           QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn, RecManNo) "
                                          "VALUES (:ID, 'C1', :Day, :YM, 'J', :Sn, '0001')"),
                           {{QStringLiteral("ID"), Variant(id)}, {QStringLiteral("Day"), day(b.date)},
                            {QStringLiteral("YM"), Variant(d.year() * 100 + d.month())}, {QStringLiteral("Sn"), Variant(id)}});
            bills::execute(dm->DBConn,
                           QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES "
                                          "(:ID, 1, 1, 'x', :Subject, :Side, 10), (:ID, 2, 2, 'x', 'S21', -1, :Credit)"),
                           {{QStringLiteral("ID"), Variant(id)}, {QStringLiteral("Subject"), QString::fromLatin1(b.debitSubject)},
                            {QStringLiteral("Side"), Variant(b.side)}, {QStringLiteral("Credit"), Variant(*Currency::parse(QString::fromLatin1(b.credit)))}});
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckVoucherState;1"),
                                 {{QStringLiteral("@VoucherIDs"), QString::number(id)}, {QStringLiteral("@Mode"), Variant(0)}});
            scope.commit();
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(b.refusal)) << e.message().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001 WHERE VoucherID = %1").arg(id)), 0);
    }
}

TEST_P(VouchersTest, VouchersAreCheckedByAnotherThanTheirMakerPostedOnceCheckedAndKeptOnceChecked)
{
    auto entry = make<TTCC001Form>(1000, 700);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(enterBalanced(*entry, "2026-03-05"), QString());
    const QString first = idOf(202603, 1), second = idOf(202603, 2), third = idOf(202603, 3);
    // The operator made the third himself.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 1 WHERE EmpNo = '0002'"));
    direct(QStringLiteral("UPDATE TCC001 SET RecManNo = '0002' WHERE VoucherID = %1").arg(third));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3462, '3480'), (2, 3462, '3481'), (2, 3462, '3482'), "
                          "(2, 3462, '202'), (2, 3462, '204')"));
    const auto checkedOnes = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TCC001 WHERE CheckManNo IS NOT NULL AND CheckManNo <> ''")); };
    const auto postedOnes = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TCC001 WHERE EnterManNo IS NOT NULL AND EnterManNo <> ''")); };
    {
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
        std::unique_ptr<TTCC001Check_AcountForm> form(qobject_cast<TTCC001Check_AcountForm*>(
            CreateObjectForm(&TTCC001Check_AcountForm::staticMetaObject, QStringLiteral("TCC001_3"), ShowHidden)));
        ASSERT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
        form->Query(QStringLiteral("1=1"));
        const auto tick = [&](std::initializer_list<QString> ids) {
            form->Marks().ClearTicks();
            for (const QString& id : ids) {
                ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id)));
                form->Marks().Select()->Select(form->datasetResult.FieldByName(QStringLiteral("VoucherID")).Value());
            }
        };
        // His own voucher among the ticked: none is checked.
        tick({first, third});
        boxes.requests.clear();
        EXPECT_FALSE(form->RunStateOperation(VoucherModes::Check));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("复核不成功。"))) << boxes.requests.last().text.toStdString();
        EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("是您本人制单的"))) << boxes.requests.last().text.toStdString();
        EXPECT_EQ(checkedOnes(), 0);
        // An unchecked voucher among the ticked: none is posted.
        tick({first});
        EXPECT_TRUE(form->RunStateOperation(VoucherModes::Check));
        tick({first, second});
        boxes.requests.clear();
        EXPECT_FALSE(form->RunStateOperation(VoucherModes::Post));
        EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("凭证%1尚未复核，不能记账！").arg(second)));
        EXPECT_EQ(postedOnes(), 0);
        tick({first});
        EXPECT_TRUE(form->RunStateOperation(VoucherModes::Post));
        EXPECT_EQ(postedOnes(), 1);
        // The server moves a list whole or not at all, whatever the client asks.
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TCC001_3"), VoucherHandles::Check, {second, third}, QStringLiteral("VoucherID")));
            bills::callProcedure(dm->DBConn, QStringLiteral("SetVoucherState;1"),
                                 {{QStringLiteral("@VoucherIDs"), QString(second + u',' + third)}, {QStringLiteral("@Mode"), Variant(VoucherModes::Check)},
                                  {QStringLiteral("@ManNo"), Variant(QStringLiteral("0009"))}});
            scope.commit();
            ADD_FAILURE() << "checked his own voucher";
        } catch (const Exception&) {
        }
        EXPECT_EQ(checkedOnes(), 1);
        logIn(dm->DBConn, 1, seededPassword(1));
        dm->LoginInfo.LoginID = 1;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    }
    // The super user checks even his own.
    auto processing = make<TTCC001Check_AcountForm>(1000, 700);
    processing->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(second)));
    EXPECT_TRUE(processing->RunStateOperation(VoucherModes::Check));
    EXPECT_EQ(checkedOnes(), 2);
    // The state tabs list the vouchers of their state.
    const auto listed = [&](int tab) {
        processing->TabControl3()->setCurrentIndex(tab);
        QStringList ids;
        for (processing->datasetResult.First(); !processing->datasetResult.Eof(); processing->datasetResult.Next())
            ids << processing->datasetResult.FieldByName(QStringLiteral("VoucherID")).AsString().trimmed();
        ids.sort();
        return ids.join(u',');
    };
    EXPECT_EQ(listed(1), third);
    EXPECT_EQ(listed(2), second);
    EXPECT_EQ(listed(3), first);

    // A checked or posted voucher is changed or deleted by no path.
    for (const QString& id : {first, second}) {
        SCOPED_TRACE(id.toStdString());
        entry->Query(QStringLiteral("1=1"));
        boxes.requests.clear();
        EXPECT_FALSE(editRow(*entry, "VoucherID", id.toLatin1().constData()) && entry->GetFormState() == FormStates::Edit);
        EXPECT_NE(deleteRow(*entry, "VoucherID", id.toLatin1().constData(), {IDOK, IDYES, IDOK}), QStringLiteral("(no row)"));
        for (int mode : {1, 2}) {
            try {
                TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TCC001"), mode == 1 ? 203 : 204, {id}, QStringLiteral("VoucherID")));
                bills::callProcedure(dm->DBConn, QStringLiteral("CheckVoucherState;1"),
                                     {{QStringLiteral("@VoucherIDs"), id}, {QStringLiteral("@Mode"), Variant(mode)}});
                bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TCC002 WHERE VoucherID = :ID"), {{QStringLiteral("ID"), Variant(id.toInt())}});
                scope.commit();
                ADD_FAILURE() << "changed";
            } catch (const Exception&) {
            }
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002 WHERE VoucherID = %1").arg(id)), 2);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 3);
}

TEST_P(VouchersTest, AnEnteredVoucherIsDeletedWithItsLinksAndSharesOrNotAtAll)
{
    auto form = make<TTCC001Form>(1000, 700);
    ASSERT_EQ(enterBalanced(*form, "2026-03-05"), QString());
    const QString id = idOf(202603, 1);
    // What posting from bills and the project shares left with it.
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum) VALUES ('%1', 'TBC003', 'XH1', 100)").arg(id));
    direct(QStringLiteral("INSERT INTO TCC022 (VoucherID, RowMark, ShiftToBlKindNo, ShiftToBN, ShiftToRowMark) VALUES (%1, 1, 'TBC003', 'XH1', 1)").arg(id));
    direct(QStringLiteral("INSERT INTO TCC036 (VoucherNo, VoucherRecordNo, CalcProjNo, Sum) VALUES ('%1', 1, 'P1', 100)").arg(id));
    const auto left = [&] {
        return QStringList{QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TCC001 WHERE VoucherID = %1").arg(id))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TCC002 WHERE VoucherID = %1").arg(id))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TCC007 WHERE VoucherID = '%1'").arg(id))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TCC022 WHERE VoucherID = %1").arg(id))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TCC036 WHERE VoucherNo = '%1'").arg(id)))}
            .join(u',');
    };
    // A failure late in the delete leaves everything.
    form->GetRule()->OnStep = [](const QString& step) {
        if (step == u"Log") throw EDatabaseError(QStringLiteral("断电"));
    };
    EXPECT_TRUE(removeVoucher(*form, id).contains(QStringLiteral("断电")));
    EXPECT_EQ(left(), QStringLiteral("1,2,1,1,1"));
    form->GetRule()->OnStep = nullptr;
    EXPECT_EQ(removeVoucher(*form, id), QString());
    EXPECT_EQ(left(), QStringLiteral("0,0,0,0,0"));
}

TEST_P(VouchersTest, TheRowsGridBalancesRoundsToTheCentConvertsCurrencyAndReordersRows)
{
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    typeRow(*form, {"S1", "300"});
    typeRow(*form, {"S21", "", "100"});
    TADODataSet& rows = form->datasetDetail;
    // A new row on a chosen subject proposes what balances.
    nextRow(*form);
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S21"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger(), -1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(200));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CreditSum")).AsCurrency(), Currency::fromInt(200));
    rows.Post();
    // Amounts keep to the cent; an amount of a hundred million is not taken.
    nextRow(*form);
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S1"));
    rows.FieldByName(QStringLiteral("DebitSum")).SetValue(Variant(*Currency::parse(QStringLiteral("123.456"))));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Sum")).AsCurrency(), *Currency::parse(QStringLiteral("123.46")));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger(), 1);
    rows.FieldByName(QStringLiteral("DebitSum")).SetValue(Variant(Currency::fromInt(100000000)));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Sum")).AsCurrency(), *Currency::parse(QStringLiteral("123.46")));
    rows.Post();
    // A foreign-currency subject takes the day's rate; 100 dollars make 680.00.
    nextRow(*form);
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S3"));
    EXPECT_DOUBLE_EQ(rows.FieldByName(QStringLiteral("ExchangeRate")).AsFloat(), 6.8);
    rows.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(Currency::fromInt(100)));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(680));
    rows.Post();
    typeRow(*form, {"S1", "556.54"});
    // Row 5 dragged onto row 2: it is numbered 2, rows 2 to 4 move down, the marks stay.
    const auto order = [&] {
        return this->rows(QStringLiteral("SELECT RowMark FROM TCC002 ORDER BY RowNo")).join(u',');
    };
    TDBGrid* grid = form->DetailGrid();
    const auto mouse = [&](QEvent::Type kind, int row) {
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, 1)).center();
        QMouseEvent e(kind, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, kind == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, 5);
    mouse(QEvent::MouseButtonRelease, 2);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(order(), QStringLiteral("1,5,2,3,4,6"));
    EXPECT_EQ(this->rows(QStringLiteral("SELECT RowNo FROM TCC002 ORDER BY RowNo")).join(u','), QStringLiteral("1,2,3,4,5,6"));
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorMoneySum FROM TCC002 WHERE SubjectNo = 'S3'")), QStringLiteral("100"));
    // The code of a common summary stands for its text; another text stays as typed.
    direct(QStringLiteral("INSERT INTO TAC024 (BriefNo, BriefCode, BriefText) VALUES ('1', 'TX', '提取现金')"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    TADODataSet& next = form->datasetDetail;
    for (const auto& [typed, kept] : {std::pair{"TX", "提取现金"}, {"TXT", "TXT"}}) {
        if (next.State() != dsInsert) next.Append();
        next.FieldByName(QStringLiteral("Brief")).SetValue(QString::fromLatin1(typed));
        EXPECT_EQ(next.FieldByName(QStringLiteral("Brief")).AsString(), QString::fromUtf8(kept));
    }
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// A voucher typed by hand shows five rows to type in, new or changed; the rows
// left empty are no rows of it when it is saved.
TEST_P(VouchersTest, AVoucherShowsFiveRowsToTypeInAndKeepsTheTypedOnes)
{
    auto form = make<TTCC001Form>(1000, 700);
    TADODataSet& rows = form->datasetDetail;
    const auto shown = [&] {
        QStringList out;
        TDataSet view;
        view.Clone(rows);
        for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
        return out.join(u',');
    };
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(shown(), QStringLiteral(",,,,"));
    type(*form, "ComNo", QStringLiteral("C1"));
    // An emptied day is refused and the day before comes back; a closed month is told at once.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2026, 6, 1)"));
    const struct {
        const char* name;
        Variant typed;
        const char* told; // empty: nothing
        const char* kept;
    } days[] = {
        {"an open month", day("2026-03-05"), "", "2026-03-05"},
        {"no day", Variant::null(), "凭证日期不能为空！", "2026-03-05"},
        {"a closed month", day("2026-06-10"), "期已结账，请输入下期凭证或取消结账后再输入本期凭证。", "2026-06-10"},
        {"back to March", day("2026-03-05"), "", "2026-03-05"},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.name);
        boxes.requests.clear();
        type(*form, "VoucherDt", d.typed);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QString::fromUtf8(d.told));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("VoucherDt")).AsDateTime().date(), QDate::fromString(QString::fromLatin1(d.kept), Qt::ISODate));
    }
    // Nothing typed in any row: nothing to save.
    const QString nothing = post(*form);
    EXPECT_TRUE(nothing.contains(QStringLiteral("凭证没有录入任何分录内容"))) << nothing.toStdString();
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    // The last row stays.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(form->Action(QStringLiteral("actDeleteDetail"))->Execute());
    boxes.requests.clear();
    form->Action(QStringLiteral("actDeleteDetail"))->Execute();
    EXPECT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("凭证至少要有一行分录，不能再删除！"));
    typeRow(*form, {"S1", "100"});
    typeRow(*form, {"S21", "", "100"});
    EXPECT_EQ(shown(), QStringLiteral("S1,S21"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(this->rows(QStringLiteral("SELECT SubjectNo, RowNo FROM TCC002 ORDER BY RowNo")).join(u';'), QStringLiteral("S1 | 1;S21 | 2"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "VoucherDt", "2026-03-05") || editRow(*form, "VoucherSn", "1"));
    EXPECT_EQ(shown(), QStringLiteral("S1,S21,,,"));
    nextRow(*form);
    rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("补记"));
    rows.Post();
    // A summary typed alone is a row the rule judges: it needs its subject.
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(QStringLiteral("会计科目"))) << refused.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002")), 2);
}

// The party of a row is picked among the parties of its kind, the voucher's own
// company not among the companies; another kind clears the party.
TEST_P(VouchersTest, ARowsPartyIsPickedAmongThePartiesOfItsKind)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C2', 'C2', '二公司', 0)"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, StopUseState) VALUES ('U1', 'U1', '客户甲', 1)"));
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    TADODataSet& rows = form->datasetDetail;
    if (rows.State() != dsInsert) rows.Append();
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S4"));
    TColumn* party = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("SquareManNo"));
    ASSERT_TRUE(party && party->Editor());
    const auto offered = [&](const char* kind) {
        rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QString::fromLatin1(kind));
        std::unique_ptr<QWidget> editor(party->Editor()->Create(form->DetailGrid(), form->DataSourceDetail(), QStringLiteral("SquareManNo")));
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
        EXPECT_NE(combo, nullptr);
        if (!combo) return QString();
        combo->EnsureItems();
        QStringList items;
        for (const QString& item : combo->Items())
            if (const QString shown = item.section(u'\t', 0, 0).trimmed(); !shown.isEmpty()) items << shown;
        return items.join(u',');
    };
    EXPECT_EQ(offered("GS"), QStringLiteral("C2 二公司"));
    EXPECT_EQ(offered("WLDW"), QStringLiteral("U1 客户甲"));
    rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(QStringLiteral("U1"));
    rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("GS"));
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("SquareManNo")).IsNull());
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// A row's subject is chosen from a tree that drops down: started subjects
// below their parents, only end nodes taken, a subject kept for generated
// vouchers refused; a row of a posting template offers the subjects its
// template offers at its place, and none when there is only one.
TEST_P(VouchersTest, ARowsSubjectIsChosenFromTheTreeOfStartedSubjects)
{
    direct(QStringLiteral("INSERT INTO TAC032 (TemplateNo, RowMark, AcctSubjectNo) VALUES ('T1', 1, 'S1'), ('T1', 1, 'S21'), ('T1', 2, 'S5')"));
    direct(QStringLiteral("UPDATE TAF134 SET NamePath = '/银行存款/工行/' WHERE SubjectNo = 'S21'"));
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    TDBGrid* grid = form->DetailGrid();
    TADODataSet& rows = form->datasetDetail;
    rows.First();
    const int column = grid->Columns().FindColumnByField(QStringLiteral("SubjectNo"))->Index();
    const auto open = [&]() -> TTreeComboBox* {
        const QModelIndex cell = grid->model()->index(rows.RecNo() - 1, column);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        return qobject_cast<TTreeComboBox*>(grid->indexWidget(cell));
    };
    TTreeComboBox* box = open();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->TextOf(QStringLiteral("S21")), QStringLiteral("100201 银行存款/工行"));
    EXPECT_TRUE(box->TextOf(QStringLiteral("S6")).isEmpty()) << "a stopped subject";
    EXPECT_FALSE(box->Choose(QStringLiteral("SP"))) << "a branch";
    boxes.requests.clear();
    ASSERT_TRUE(box->Choose(QStringLiteral("S7")));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.front().text, QStringLiteral("非手工凭证科目,不能选择"));
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("SubjectNo")).IsNull());
    ASSERT_TRUE(box->Choose(QStringLiteral("S21")));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("SubjectNo")).AsString(), QStringLiteral("S21"));
    grid->commitOpenEditor();
    // The rows show names: the subject by its code and path, with the department or party it is kept by.
    const auto shown = [&](const char* field) {
        const int at = grid->gridModel()->modelColumnOf(grid->Columns().FindColumnByField(QString::fromLatin1(field)));
        return grid->model()->index(rows.RecNo() - 1, at).data().toString();
    };
    EXPECT_EQ(shown("SubjectNo"), QStringLiteral("100201 银行存款/工行"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, StopUseState) VALUES ('U1', 'U1', '客户甲', 1)"));
    form->DataModule()->CodeTableDispatch.RefreshCodeDataSet(QStringLiteral("VAF120"));
    rows.Edit();
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S5"));
    rows.FieldByName(QStringLiteral("OperationDeptNo")).SetValue(QStringLiteral("D1"));
    rows.Post();
    EXPECT_EQ(shown("SubjectNo"), QStringLiteral("6602 管理费用-财务部-"));
    EXPECT_EQ(shown("OperationDeptNo"), QStringLiteral("财务部"));
    rows.Edit();
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S4"));
    rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
    rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(QStringLiteral("U1"));
    rows.Post();
    EXPECT_EQ(shown("SubjectNo"), QStringLiteral("1122 应收账款-客户甲"));
    EXPECT_EQ(shown("SquareManNo"), QStringLiteral("客户甲"));

    // Rows a posting template made.
    for (const auto& [subject, offered, locked] : {std::tuple{"S1", "S1,S21", false}, {"S5", "", true}}) {
        SCOPED_TRACE(subject);
        rows.Edit();
        rows.FieldByName(QStringLiteral("TemplateNo")).SetValue(QStringLiteral("T1"));
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(subject));
        rows.Post();
        const TSubjectChoices choices = form->SubjectChoices();
        QStringList values;
        for (const auto& n : choices.Nodes) values << n.value;
        EXPECT_EQ(values.join(u','), QString::fromLatin1(offered));
        EXPECT_TRUE(choices.Flat);
        EXPECT_EQ(choices.Locked, locked);
    }
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// In a voucher made from bills, the rows the bills made keep the party and
// department they gave; the rows added there, and every row of a voucher
// typed by hand, take them as typed.
TEST_P(VouchersTest, RowsMadeFromBillsKeepTheirPartyAndDepartment)
{
    auto form = make<TTCC001Form>(1000, 700);
    form->SetUIMode(QStringLiteral("UINEdit"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    TADODataSet& rows = form->datasetDetail;
    if (rows.State() == dsInsert) rows.Cancel();
    for (const bool fromBill : {true, false}) {
        rows.Append();
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S4"));
        rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
        if (fromBill) rows.FieldByName(QStringLiteral("ShiftToMark")).SetValue(Variant(true));
        rows.Post();
    }
    TDataSetGridModel* model = form->DetailGrid()->gridModel();
    const auto editable = [&](int row, const char* field) {
        const int column = model->modelColumnOf(form->DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field)));
        return bool(model->flags(model->index(model->modelRow(row), column)) & Qt::ItemIsEditable);
    };
    int billRow = -1, typedRow = -1;
    TDataSet clone;
    clone.Clone(rows);
    for (clone.First(); !clone.Eof(); clone.Next())
        if (clone.FieldByName(QStringLiteral("SubjectNo")).AsString() == u"S4")
            (clone.FieldByName(QStringLiteral("ShiftToMark")).AsBoolean() ? billRow : typedRow) = clone.RecNo() - 1;
    ASSERT_TRUE(billRow >= 0 && typedRow >= 0);
    for (const char* field : {"SquareManTypeNo", "SquareManNo", "OperationDeptNo", "OperationEmpNo"}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(editable(billRow, field));
        EXPECT_TRUE(editable(typedRow, field));
    }
    EXPECT_TRUE(editable(billRow, "Brief"));
    form->SetUIMode(QStringLiteral("UINew"));
    EXPECT_TRUE(editable(billRow, "SquareManNo"));
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Enter walks the columns the row's subject asks for, then goes on to the next row.
TEST_P(VouchersTest, EnterWalksTheColumnsTheRowsSubjectAsksFor)
{
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    TDBGrid* grid = form->DetailGrid();
    TADODataSet& rows = form->datasetDetail;
    const struct {
        const char* subject;
        const char* walked;
    } cases[] = {
        {"S1", "SubjectNo,DebitSum,CreditSum"},
        {"S4", "SubjectNo,DebitSum,CreditSum,SquareManTypeNo,SquareManNo"},
        {"S5", "SubjectNo,DebitSum,CreditSum,OperationDeptNo,OperationEmpNo"},
        {"S3", "SubjectNo,DebitSum,CreditSum,ExteriorMoneySum,ExchangeRate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        if (rows.State() != dsInsert) rows.Append();
        const int before = rows.RecordCount();
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(c.subject));
        grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("Brief")));
        QStringList walked;
        for (int i = 0; i < 12 && walked.size() < 12; ++i) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &enter);
            const QString at = grid->SelectedColumn()->FieldName();
            if (at == u"Brief") break;
            walked << at;
        }
        EXPECT_EQ(walked.join(u','), QString::fromLatin1(c.walked));
        EXPECT_GT(rows.RecordCount(), before) << "a new row follows";
    }
    // Past the last column of a row among the empty ones shown, the next row follows.
    rows.First();
    rows.Edit();
    rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S1"));
    grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("CreditSum")));
    const int count = rows.RecordCount();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    EXPECT_EQ(grid->SelectedColumn()->FieldName(), QStringLiteral("Brief"));
    EXPECT_EQ(rows.RecNo(), 2);
    EXPECT_EQ(rows.RecordCount(), count);
    boxes.answers = {IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// An exchange gain-and-loss voucher, made or changed, keeps its rows: only their
// summaries are typed, and no row is added or deleted.
TEST_P(VouchersTest, AnExchangeVouchersRowsTakeOnlyTheirSummaries)
{
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn, ShiftToType, RecManNo) "
                          "VALUES (9200, 'C1', '2026-03-31 00:00:00.000', 202603, 'J', 1, '6', '0001')"));
    direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES "
                          "(9200, 1, 1, '汇兑损益', 'S3', 1, 10), (9200, 2, 2, '汇兑损益', 'S1', -1, 10)"));
    auto form = make<TTCC001Form>(1000, 700);
    const auto writable = [&] {
        QStringList out;
        TDBGridColumns& columns = form->DetailGrid()->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Visible() && !columns[i].ReadOnly()) out << columns[i].FieldName();
        out.sort();
        return out.join(u',');
    };
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "VoucherID", "9200"));
    EXPECT_EQ(writable(), QStringLiteral("Brief"));
    EXPECT_FALSE(form->Action(QStringLiteral("actDeleteDetail"))->isEnabled());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // A voucher typed by hand has its rows open again.
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_TRUE(writable().contains(QStringLiteral("SubjectNo")));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->SetUIMode(QStringLiteral("UIEPNew"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(writable(), QStringLiteral("Brief"));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// The posting type is not offered to a voucher typed by hand, and the rule
// refuses it there; a voucher prepared as an exchange voucher, or stored as
// one, keeps its rows: changing an amount, a subject or the day, or adding a
// row, is refused by the rule whatever the grid allowed; its summaries change.
TEST_P(VouchersTest, PreparedVouchersKeepTheirTypeAndTheirRows)
{
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF133 WHERE VoucherTypeNo = '11000'")), 1);
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, RecDt, VoucherYM, VoucherTypeNo, VoucherSn, ShiftToType, RecManNo) "
                          "VALUES (9300, 'C1', '2026-03-31 00:00:00.000', '2026-03-31 00:00:00.000', 202603, '11000', 1, '6', '0001')"));
    direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) VALUES "
                          "(9300, 1, 1, '汇兑损益', 'S3', 1, 10), (9300, 2, 2, '汇兑损益', 'S1', -1, 10)"));
    auto form = make<TTCC001Form>(1000, 700);
    const auto offeredTypes = [&]() -> QString {
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("VoucherTypeNo")));
        EXPECT_NE(combo, nullptr);
        if (!combo) return QString();
        combo->EnsureItems();
        QStringList keys;
        for (const QString& item : combo->Items())
            if (const QString key = item.section(u'\t', 1, 1).trimmed(); !key.isEmpty()) keys << key;
        return combo->isEnabled() ? keys.join(u',') : combo->CurrentValue() + QStringLiteral(" locked");
    };
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_EQ(offeredTypes(), QStringLiteral("J"));
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-05"));
    typeRow(*form, {"S1", "10"});
    typeRow(*form, {"S21", "", "10"});
    form->datasetMaster.FieldByName(QStringLiteral("VoucherTypeNo")).SetValue(QStringLiteral("11000"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("手工凭证不能使用"))) << "the posting type on a voucher typed by hand";
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();

    // The stored exchange voucher, changed past the grid's locks.
    const struct {
        const char* name;
        std::function<void(TADODataSet&, TADODataSet&)> change;
        bool saved;
    } edits[] = {
        {"both amounts", [](TADODataSet&, TADODataSet& rows) {
             for (rows.First(); !rows.Eof(); rows.Next()) {
                 rows.Edit();
                 rows.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency::fromInt(20)));
                 rows.Post();
             }
         }, false},
        {"a subject", [](TADODataSet&, TADODataSet& rows) {
             rows.Last();
             rows.Edit();
             rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S21"));
             rows.Post();
         }, false},
        {"the day", [](TADODataSet& head, TADODataSet&) { head.FieldByName(QStringLiteral("VoucherDt")).SetValue(day("2026-03-30")); }, false},
        {"a row added", [](TADODataSet&, TADODataSet& rows) {
             rows.Append();
             rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("多一行"));
             rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S21"));
             rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(1));
             rows.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency()));
             rows.Post();
         }, false},
        {"a summary", [](TADODataSet&, TADODataSet& rows) {
             rows.First();
             rows.Edit();
             rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("期末调汇"));
             rows.Post();
         }, true},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(editRow(*form, "VoucherID", "9300"));
        EXPECT_EQ(offeredTypes(), QStringLiteral("11000 locked"));
        if (form->datasetMaster.State() == dsBrowse) form->datasetMaster.Edit();
        e.change(form->datasetMaster, form->datasetDetail);
        const QString shown = post(*form);
        EXPECT_EQ(shown.isEmpty(), e.saved) << shown.toStdString();
        if (!e.saved) {
            boxes.answers = {IDOK, IDYES};
            form->Action(QStringLiteral("actCancel"))->Execute();
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT Sum FROM TCC002 WHERE VoucherID = 9300 ORDER BY RowMark")).join(u','), QStringLiteral("10,10"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Brief FROM TCC002 WHERE VoucherID = 9300 AND RowMark = 1")), QStringLiteral("期末调汇"));

    // A voucher prepared as an exchange voucher: its prepared rows are fixed.
    form->Query(QStringLiteral("1=0"));
    form->SetUIMode(QStringLiteral("UIEPNew"));
    const struct {
        const char* name;
        const char* amount;
        bool saved;
    } prepared[] = {{"amounts changed", "12", false}, {"summaries changed", "10", true}};
    for (const auto& p : prepared) {
        SCOPED_TRACE(p.name);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "ComNo", QStringLiteral("C1"));
        type(*form, "VoucherDt", day("2026-04-30"));
        type(*form, "VoucherTypeNo", QStringLiteral("11000"));
        type(*form, "ShiftToType", QStringLiteral("6"));
        typeRow(*form, {"S3", "10", "", "汇兑损益"});
        typeRow(*form, {"S1", "", "10", "汇兑损益"});
        form->VoucherRule()->SetExchangeRows({});
        EXPECT_EQ(offeredTypes(), QStringLiteral("11000 locked"));
        TADODataSet& lines = form->datasetDetail;
        for (const bool debit : {true, false}) {
            if (debit) lines.First();
            else lines.Last();
            lines.Edit();
            lines.FieldByName(debit ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(p.amount))));
            lines.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("四月调汇"));
            lines.Post();
        }
        const QString shown = post(*form);
        EXPECT_EQ(shown.isEmpty(), p.saved) << shown.toStdString();
        if (!p.saved) EXPECT_TRUE(shown.contains(QStringLiteral("只能修改摘要"))) << shown.toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT L.Sum FROM TCC002 L JOIN TCC001 V ON V.VoucherID = L.VoucherID WHERE V.VoucherYM = 202604 "
                                      "ORDER BY L.RowMark")).join(u','),
                  p.saved ? QStringLiteral("10,10") : QString());
    }
}

// A set the older program kept: its vouchers had no month, a credit row carried 2, a
// number could be given twice in a month, two subject codes differed only by case and three
// voucher types were posting's (the seeded one first), under plain indexes. Opened by this program it keeps every
// row, numbered and turned to the new convention, with the later duplicates renumbered
// or re-coded where the accountant sees them; the keys hold and vouchers are entered on.
TEST_P(VouchersTest, AnOlderSetOpensWithItsRowsKeptUnderTheNewKeys)
{
    const bool pg = db->backend() == db::Backend::PostgreSQL;
    for (const char* ix : {"IX_TCC001_ComNo_VoucherTypeNo_VoucherYM_VoucherSn", "IX_TCC001_VoucherID", "IX_TAF134_SubjectCode",
                           "IX_TAF133_OutAccountMark"}) {
        direct(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(ix)));
        direct(QStringLiteral("DROP INDEX IF EXISTS %1_trimmed").arg(QLatin1String(ix)));
    }
    direct(QStringLiteral("CREATE INDEX IX_TCC001_VoucherID ON TCC001 (VoucherID)"));
    direct(QStringLiteral("CREATE INDEX IX_TAF134_SubjectCode ON TAF134 (SubjectCode)"));
    if (pg) direct(QStringLiteral("CREATE INDEX IX_TAF134_SubjectCode_trimmed ON TAF134 ((CAST(rtrim(SubjectCode) AS citext)))"));
    direct(QStringLiteral("DELETE FROM SchemaVersion"));
    direct(QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (%1, '2026-01-01 00:00:00.000')")
               .arg(schema::VoucherMonthsSchemaVersion - 1));
    direct(QStringLiteral("INSERT INTO TAF133 (VoucherTypeNo, VoucherTypeName, VoucherTypeCode, OutAccountMark, ListSn) "
                          "VALUES ('Y', '出账凭证', '出', 1, 2), ('Z', '转账凭证', '转', 1, 3)"));
    direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, StartState, JDOrientation) "
                          "VALUES ('SA', '1003a', '零钱', '/SA/', 1, NULL)"));
    direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath, StartState, JDOrientation) "
                          "VALUES ('SB', '1003A', '备用金', '/SB/', 1, 2)"));
    for (const char* id : {"9001", "9002"}) {
        direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherTypeNo, VoucherSn, RecManNo) "
                              "VALUES (%1, 'C1', '2026-03-05 00:00:00.000', 'J', 1, '0001')").arg(QLatin1String(id)));
        direct(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, RowNo, Brief, SubjectNo, JDOrientation, Sum) "
                              "VALUES (%1, 1, 1, '旧凭证', 'S1', 1, 50), (%1, 2, 2, '旧凭证', 'S21', 2, 50)").arg(QLatin1String(id)));
    }
    // The same id given once more, to a voucher of no rows numbered 2.
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherTypeNo, VoucherSn, RecManNo) "
                          "VALUES (9002, 'C1', '2026-03-06 00:00:00.000', 'J', 2, '0001')"));
    direct(QStringLiteral("UPDATE TCC001 SET VoucherYM = NULL"));
    // Seeded before the chart's prepared subjects were shipped.
    direct(QStringLiteral("DELETE FROM TAS111 WHERE RelevancyBlKindNo = 'TAF134'"));

    const schema::InstallReport opened = schema::installAccountSet(*db);
    EXPECT_EQ(opened.version, schema::AccountSetSchemaVersion);

    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherID, VoucherYM, VoucherSn FROM TCC001 ORDER BY VoucherID")).join(u';'),
              QStringLiteral("9001 | 202603 | 1;9002 | 202603 | 3;9003 | 202603 | 2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherID, RowMark, JDOrientation FROM TCC002 ORDER BY VoucherID, RowMark")).join(u';'),
              QStringLiteral("9001 | 1 | 1;9001 | 2 | -1;9002 | 1 | 1;9002 | 2 | -1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, SubjectCode, JDOrientation FROM TAF134 WHERE SubjectNo IN ('SA', 'SB') ORDER BY SubjectNo"))
                  .join(u';'),
              QStringLiteral("SA | 1003a | 1;SB | 1003A-SB | -1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherTypeNo, OutAccountMark FROM TAF133 ORDER BY VoucherTypeNo")).join(u';'),
              QStringLiteral("11000 | 1;J | 0;Y | 0;Z | 0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PrePareProjNo, PrepareProjName, ScriptVersion FROM TAS111 WHERE RelevancyBlKindNo = 'TAF134'")).join(u';'),
              QStringLiteral("01 | 企业会计准则一级科目 | 1"));
    // The keys hold from now on.
    EXPECT_ANY_THROW(direct(QStringLiteral("UPDATE TAF134 SET SubjectCode = '1003A' WHERE SubjectNo = 'SB'")));
    EXPECT_ANY_THROW(direct(QStringLiteral("UPDATE TCC001 SET VoucherID = 9001 WHERE VoucherID = 9002")));
    EXPECT_ANY_THROW(direct(QStringLiteral("UPDATE TCC001 SET VoucherSn = 1 WHERE VoucherID = 9002")));
    EXPECT_ANY_THROW(direct(QStringLiteral("UPDATE TAF133 SET OutAccountMark = 1 WHERE VoucherTypeNo = 'Z'")));

    auto form = make<TTCC001Form>(1000, 700);
    EXPECT_EQ(enterBalanced(*form, "2026-03-20"), QString());
    EXPECT_EQ(numbers(202603), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(text(QStringLiteral("SELECT VCC002.DaiFsum FROM VCC002 WHERE VoucherID = 9002 AND RowMark = 2")), QStringLiteral("50"));
}

// The filter above the processing list keeps the vouchers of the dates and numbers
// typed, with the state tab on top, and the whole list again once they are cleared;
// likewise its out-account type, the subject of a row and a company switched to.
TEST_P(VouchersTest, TheProcessingFilterListsTheVouchersOfItsDatesAndNumbers)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C2', 'C2', '停用公司', 0)"));
    direct(QStringLiteral("UPDATE TAF134 SET NamePath = '/银行存款/工行/' WHERE SubjectNo = 'S21'"));
    direct(QStringLiteral("UPDATE TAF134 SET NamePath = '/银行存款/' WHERE SubjectNo = 'SP'"));
    auto entry = make<TTCC001Form>(1000, 700);
    for (const char* date : {"2026-03-02", "2026-03-03", "2026-03-04", "2026-04-01"}) EXPECT_EQ(enterBalanced(*entry, date), QString());
    EXPECT_EQ(enter(*entry, "2026-04-02", {{"S5", "50", "", "报销", "", "", "D1"}, {"S1", "", "50"}}), QString());
    auto processing = make<TTCC001Check_AcountForm>(1000, 700);
    processing->Query(QStringLiteral("1=1"));
    const auto listed = [&] {
        QStringList numbers;
        for (processing->datasetResult.First(); !processing->datasetResult.Eof(); processing->datasetResult.Next())
            numbers << processing->datasetResult.FieldByName(QStringLiteral("VoucherDt")).AsDateTime().date().toString(QStringLiteral("MMdd")) +
                           u'/' + processing->datasetResult.FieldByName(QStringLiteral("VoucherSn")).AsString().trimmed();
        numbers.sort();
        return numbers.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("0302/1,0303/2,0304/3,0401/1,0402/2"));
    processing->FVoucherDtFrom->setDate(QDate(2026, 3, 1));
    processing->FVoucherDtTo->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(listed(), QStringLiteral("0302/1,0303/2,0304/3"));
    processing->FVoucherIDfrom->setText(QStringLiteral("2"));
    Q_EMIT processing->FVoucherIDfrom->editingFinished();
    EXPECT_EQ(listed(), QStringLiteral("0303/2,0304/3"));
    processing->FVoucherIDto->setText(QStringLiteral("2"));
    Q_EMIT processing->FVoucherIDto->editingFinished();
    EXPECT_EQ(listed(), QStringLiteral("0303/2"));
    processing->TabControl3()->setCurrentIndex(3);
    EXPECT_EQ(listed(), QString());
    processing->TabControl3()->setCurrentIndex(0);
    for (QLineEdit* e : {processing->FVoucherIDfrom, processing->FVoucherIDto}) {
        e->clear();
        Q_EMIT e->editingFinished();
    }
    processing->FVoucherDtFrom->clearDate();
    processing->FVoucherDtTo->clearDate();
    EXPECT_EQ(listed(), QStringLiteral("0302/1,0303/2,0304/3,0401/1,0402/2"));

    // The subject boxes offer the tree: the list's filter each subject by its code and path below its
    // parent, any node to be chosen; the query dialog's below the subject types, stopped subjects left out.
    TTreeComboBox& filter = *processing->FSubjectTree;
    EXPECT_EQ(filter.TextOf(QStringLiteral("S21")), QStringLiteral("100201 银行存款/工行"));
    EXPECT_EQ(filter.TextOf(QStringLiteral("SP")), QStringLiteral("1002 银行存款"));
    EXPECT_TRUE(filter.IsBranch(QStringLiteral("SP")));
    EXPECT_FALSE(filter.IsBranch(QStringLiteral("S21")));
    {
        processing->runQueryDialog = [](TVoucherQueryDialog&) { return int(mrCancel); };
        processing->QueryVouchers();
        const TTreeNodes& offered = processing->QueryDialog()->QSubjectNo->Nodes();
        const int bank = offered.FindNodeByID(QStringLiteral("SP")), icbc = offered.FindNodeByID(QStringLiteral("S21"));
        ASSERT_TRUE(bank >= 0 && icbc >= 0);
        EXPECT_EQ(offered[icbc].Parent, bank);
        EXPECT_LT(offered.FindNodeByID(QStringLiteral("S6")), 0) << "a stopped subject";
        processing->runQueryDialog = nullptr;
    }
    // The out-account type, a subject of a row, and a stopped company taken by "切换公司".
    direct(QStringLiteral("UPDATE TCC001 SET ShiftToType = '2' WHERE VoucherID = %1").arg(idOf(202603, 2)));
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) "
                          "VALUES (9100, 'C2', '2026-05-06 00:00:00.000', 202605, 'J', 12345)"));
    const struct {
        const char* name;
        TvqLookUpComboBox2* box;
        const char* value;
        const char* listed;
    } filters[] = {
        {"out-account type", processing->FShiftToType, "2", "0303/2"},
        {"a row's subject itself", nullptr, "S5", "0402/2"},
        {"the subject a branch is kept under is not its rows'", nullptr, "SP", ""},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        if (f.box) f.box->SetValue(QString::fromLatin1(f.value));
        else ASSERT_TRUE(filter.Choose(QString::fromLatin1(f.value)));
        EXPECT_EQ(listed(), QString::fromLatin1(f.listed));
        if (f.box == processing->FShiftToType) {
            // The list names the out-account type; its code stays out of sight.
            EXPECT_EQ(processing->datasetResult.FieldByName(QStringLiteral("ShiftToTypeName")).AsString().trimmed(), QStringLiteral("销售出账"));
            const TColumn* name = processing->ResultGrid()->Columns().FindColumnByField(QStringLiteral("ShiftToTypeName"));
            const TColumn* code = processing->ResultGrid()->Columns().FindColumnByField(QStringLiteral("ShiftToType"));
            EXPECT_TRUE(name && name->Visible() && name->Title() == u"出账类型");
            EXPECT_TRUE(!code || !code->Visible());
        }
        if (f.box) f.box->SetValue(QString());
        else filter.Choose(QString());
    }
    processing->ComNo->SetValue(QStringLiteral("C2"));
    processing->SwitchCompany();
    EXPECT_EQ(processing->FComNo->Value(), QStringLiteral("C2"));
    EXPECT_EQ(listed(), QStringLiteral("0506/12345"));
    // Five digits and more show as they are.
    EXPECT_EQ(processing->datasetResult.FieldByName(QStringLiteral("VoucherNo")).AsString().trimmed(), QStringLiteral("记-12345"));
    processing->FComNo->SetValue(QStringLiteral("C1"));
    EXPECT_EQ(processing->ComNo->Value(), QStringLiteral("C1"));
    EXPECT_EQ(listed(), QStringLiteral("0302/1,0303/2,0304/3,0401/1,0402/2"));
}

// The rows' actions: "取平衡数" balances the other rows on the column's side,
// "同上行摘要" takes the summary above, "常用摘要" a kept phrase.
TEST_P(VouchersTest, TheRowActionsTakeTheBalanceTheSummaryAboveAndAKeptPhrase)
{
    direct(QStringLiteral("INSERT INTO TAC024 (BriefNo, BriefCode, BriefText) VALUES ('B1', 'TX', '提取现金'), ('B2', 'CQ', '存入银行')"));
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-10"));
    typeRow(*form, {"S1", "300", "", "甲"});
    typeRow(*form, {"S21", "", "100", "乙"});
    typeRow(*form, {"S21", "50", "", ""});
    TADODataSet& lines = form->datasetDetail;
    ASSERT_TRUE(lines.Locate(QStringLiteral("RowNo"), Variant(3)));
    form->TakeBalance(true);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("CreditSum")).AsCurrency(), Currency::fromInt(200));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("JDOrientation")).AsInteger(), -1);
    form->TakeUpperBrief();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Brief")).AsString(), QStringLiteral("乙"));
    form->runBriefDialog = [](TBriefQueryFrm& dialog) {
        EXPECT_EQ(dialog.List->topLevelItemCount(), 2);
        dialog.List->setCurrentItem(dialog.List->topLevelItem(0));
        return int(mrOk);
    };
    EXPECT_TRUE(form->ChooseBrief());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, Sum, Brief FROM TCC002 ORDER BY RowNo")),
              (QStringList{QStringLiteral("S1 | 1 | 300 | 甲"), QStringLiteral("S21 | -1 | 100 | 乙"), QStringLiteral("S21 | -1 | 200 | 提取现金")}));
}

// "汇率设置" of a dollar row: a rate kept for the voucher's day in the rate
// dialog becomes the row's, and its amount follows from the dollars.
TEST_P(VouchersTest, ARateKeptInTheRateDialogBecomesTheRowsRate)
{
    direct(QStringLiteral("UPDATE TAF022 SET BookMoneyNo = 'RMB' WHERE ComNo = 'C1'"));
    auto form = make<TTCC001Form>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("C1"));
    type(*form, "VoucherDt", day("2026-03-10"));
    TADODataSet& lines = form->datasetDetail;
    if (lines.State() != dsInsert) lines.Append();
    lines.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("S3"));
    lines.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(Currency::fromInt(100)));
    lines.Post();
    ASSERT_EQ(lines.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(680));
    form->runRateDialog = [](TVqSetExchangeRateFm& dialog) {
        QTableWidget* rates = dialog.gridRates;
        for (int r = 0; r < rates->rowCount(); ++r)
            if (rates->item(r, 0)->text() == u"2026-03-10") {
                rates->item(r, 1)->setText(QStringLiteral("7"));
                rates->setCurrentCell(r, 1);
            }
        dialog.BitBtn1Click();
        return dialog.ModalResult();
    };
    EXPECT_TRUE(form->SetRowRate()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_DOUBLE_EQ(lines.FieldByName(QStringLiteral("ExchangeRate")).AsFloat(), 7.0);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(700));
    EXPECT_EQ(text(QStringLiteral("SELECT ExchangeRate FROM TAC063 WHERE MoneyKindNo = 'USD' AND ExchangeRateDt >= '2026-03-10 00:00:00.000'")),
              QStringLiteral("7"));
}

// "查询" of the processing window: the vouchers with a row of the summary, of
// a subject's branch, of a debit or a credit amount within its bounds, or
// linked to a bill; the typed text matched as itself.
TEST_P(VouchersTest, TheQueryDialogFindsTheVouchersOfTheirRows)
{
    auto entry = make<TTCC001Form>(1000, 700);
    EXPECT_EQ(enter(*entry, "2026-03-02", {{"S1", "150", "", "提现"}, {"S21", "", "150", "提现"}}), QString());
    EXPECT_EQ(enter(*entry, "2026-03-03", {{"S1", "100", "", "存_款"}, {"S21", "", "100", "存_款"}}), QString());
    EXPECT_EQ(enter(*entry, "2026-03-04", {{"S21", "300", "", "付款"}, {"S1", "", "300", "付款"}}), QString());
    EXPECT_EQ(enter(*entry, "2026-03-05", {{"S5", "50", "", "报销", "", "", "D1"}, {"S1", "", "50", "报销"}}), QString());
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum) VALUES ('%1', 'TBC003', 'XS001', 100)").arg(idOf(202603, 2)));
    // Auxiliary items: I1 above I11; the second voucher's debit row kept under I11.
    direct(QStringLiteral("INSERT INTO TCC024 (CalcProjNo, CalcProjCode, CalcProjName, ParentProjNo, NoPath) VALUES "
                          "('I1', 'I1', '华东', NULL, '/I1/'), ('I11', 'I11', '上海', 'I1', '/I1/I11/'), ('I2', 'I2', '华北', NULL, '/I2/')"));
    direct(QStringLiteral("UPDATE TCC002 SET CalcProjNo = 'I11' WHERE VoucherID = %1 AND JDOrientation = 1").arg(idOf(202603, 2)));
    auto processing = make<TTCC001Check_AcountForm>(1000, 700);
    processing->Query(QStringLiteral("1=1"));
    const struct Case {
        const char* name;
        const char* brief;
        const char* subject;
        const char* debitFrom;
        const char* debitTo;
        const char* creditFrom;
        const char* creditTo;
        const char* bill;
        const char* listed;
        const char* item = "";
    } cases[] = {
        {"everything", "", "", "", "", "", "", "", "1,2,3,4"},
        {"an underscore is itself", "_", "", "", "", "", "", "", "2"},
        {"debit bounds, inclusive", "", "", "100", "200", "", "", "", "1,2"},
        {"credit bounds alone hold for credit rows", "", "", "", "", "250", "400", "", "3"},
        {"either side", "", "", "100", "100", "300", "300", "", "2,3"},
        {"a subject's branch", "", "SP", "", "", "", "", "", "1,2,3"},
        {"a branch and a summary on one row", "报销", "SP", "", "", "", "", "", ""},
        {"a linked bill", "", "", "", "", "", "", "XS001", "2"},
        {"a bill no voucher has", "", "", "", "", "", "", "XS999", ""},
        {"an item and those below it", "", "", "", "", "", "", "", "2", "I1"},
        {"another item", "", "", "", "", "", "", "", "", "I2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processing->runQueryDialog = [&c](TVoucherQueryDialog& dialog) {
            dialog.QBrief->setText(QString::fromUtf8(c.brief));
            for (auto [tree, ids] : {std::pair{dialog.QSubjectNo, c.subject}, {dialog.QCalcProjNo, c.item}}) {
                tree->ClearChecks();
                if (*ids) tree->SetCheckedIDs(QString::fromLatin1(ids));
            }
            for (auto [edit, text] : {std::pair{dialog.jiesumfrom, c.debitFrom}, {dialog.jiesumto, c.debitTo}, {dialog.daisumfrom, c.creditFrom},
                                      {dialog.daisumto, c.creditTo}, {dialog.RecBlNo, c.bill}})
                edit->setText(QString::fromLatin1(text));
            return int(mrOk);
        };
        boxes.requests.clear();
        ASSERT_TRUE(processing->QueryVouchers());
        QStringList numbers;
        for (processing->datasetResult.First(); !processing->datasetResult.Eof(); processing->datasetResult.Next())
            numbers << processing->datasetResult.FieldByName(QStringLiteral("VoucherSn")).AsString().trimmed();
        numbers.sort();
        EXPECT_EQ(numbers.join(u','), QString::fromLatin1(c.listed));
        EXPECT_EQ(boxes.requests.size(), QString::fromLatin1(c.bill) == u"XS999" ? 1 : 0);
    }
    // "关联单据": the bill of the link's kind and number, not a receipt of the same number.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, SquareManTypeNo, CAUnitNo, OperationDt) "
                          "VALUES ('TBC003', 'XS001', 'GS', 'C1', '2026-03-03 00:00:00.000')"));
    direct(QStringLiteral("INSERT INTO TCB001 (BlKindNo, GathBN, SquareManTypeNo, SquareManNo, RecDt) "
                          "VALUES ('TCB001', 'XS001', 'GS', 'NONE', '2026-03-09 00:00:00.000')"));
    processing->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(idOf(202603, 2))));
    processing->TabControl2()->setCurrentIndex(1);
    EXPECT_TRUE(processing->TabControl2()->currentWidget()->isAncestorOf(processing->TCC007Grid));
    QStringList linked;
    for (processing->LinkedBills.First(); !processing->LinkedBills.Eof(); processing->LinkedBills.Next())
        linked << processing->LinkedBills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u'|' +
                      processing->LinkedBills.FieldByName(QStringLiteral("SquareManName")).AsString().trimmed() + u'|' +
                      processing->LinkedBills.FieldByName(QStringLiteral("RecDt")).AsDateTime().date().toString(Qt::ISODate);
    EXPECT_EQ(linked, QStringList{QStringLiteral("XS001|一公司|2026-03-03")});
    // A click on its number opens the bill in its own form.
    QStringList opened;
    processing->OnOpenBill = [&opened](const QString& kind, const QString& no, const QString& column) { opened << kind + u'/' + no + u'/' + column; };
    TColumn* number = processing->TCC007Grid->Columns().FindColumnByField(QStringLiteral("BlNo"));
    ASSERT_NE(number, nullptr);
    processing->TCC007Grid->OnCellClick(*number);
    EXPECT_EQ(opened, QStringList{QStringLiteral("TBC003/XS001/BlNo")});
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(idOf(202603, 1))));
    EXPECT_TRUE(processing->LinkedBills.IsEmpty());

    // The credit bounds outlive a new opening of the dialog, the debit bounds do not.
    processing->runQueryDialog = [](TVoucherQueryDialog& dialog) {
        dialog.RecBlNo->clear();
        dialog.jiesumfrom->setText(QStringLiteral("100"));
        dialog.daisumfrom->setText(QStringLiteral("250"));
        return int(mrOk);
    };
    ASSERT_TRUE(processing->QueryVouchers());
    processing->runQueryDialog = [](TVoucherQueryDialog& dialog) {
        EXPECT_TRUE(dialog.jiesumfrom->text().isEmpty());
        EXPECT_EQ(dialog.daisumfrom->text(), QStringLiteral("250"));
        return int(mrCancel);
    };
    EXPECT_FALSE(processing->QueryVouchers());
}

// "导入" of the processing window: a workbook's vouchers, each saved whole
// through the voucher rule as a typed one is, the refused ones listed and
// nothing of them written, and a second reading adding nothing.
TEST_P(VouchersTest, WorkbookVouchersAreSavedWholeThroughTheRuleAndTheRefusedOnesListed)
{
    // The outside codes the workbook uses, mapped to ours by an earlier base-data import.
    for (const char* map : {"('TAF022', 'G1', 'C1')", "('TAF133', 'J', 'J')", "('TAF134', 'K1', 'S1')", "('TAF134', 'K21', 'S21')",
                            "('TAF134', 'K6', 'S6')", "('TAF134', 'KP', 'SP')"})
        direct(QStringLiteral("INSERT INTO TAS072 (ObjectNo, ExteriorNo, WithinNo) VALUES %1").arg(QString::fromLatin1(map)));
    const std::vector<std::pair<QString, std::vector<QStringList>>> sheets{
        {QStringLiteral("凭证"),
         {{"VoucherID", "ComNo", "VoucherDt", "VoucherTypeNo", "RecDt", "RecManNo", "BlNum"},
          {"100", "G1", "2026-03-05", "J", "2026-03-05", "Y1", "2"},
          {"101", "G1", "2026-03-06", "J", "2026-03-06", "Y1", "0"},  // unbalanced
          {"102", "G1", "2026-03-07", "J", "2026-03-07", "Y1", "0"},  // a stopped subject
          {"103", "G1", "2026-03-08", "J", "2026-03-08", "Y1", "0"},  // a parent subject
          {"104", "G1", "2026-03-20", "J", "2026-03-20", "Y1", "1"}}},
        {QStringLiteral("凭证分录"),
         {{"VoucherID", "RowMark", "RowNo", "Brief", "SubjectNo", "JDOrientation", "JDSum", "SquareManTypeNo", "SquareManNo", "OperationDeptNo",
           "OperationEmpNo"},
          {"100", "1", "1", "提现", "K1", "1", "500.25"},
          {"100", "2", "2", "提现", "K21", "-1", "500.25"},
          {"101", "1", "1", "差额", "K1", "1", "100"},
          {"101", "2", "2", "差额", "K21", "-1", "90"},
          {"102", "1", "1", "停用", "K6", "1", "10"},
          {"102", "2", "2", "停用", "K21", "-1", "10"},
          {"103", "1", "1", "上级", "KP", "1", "10"},
          {"103", "2", "2", "上级", "K1", "-1", "10"},
          {"104", "1", "1", "存现", "K21", "1", "80"},
          {"104", "2", "2", "存现", "K1", "-1", "80"}}}};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vouchers.xlsx"));
    {
        TXlsxWriter book(file);
        for (const auto& [name, rowsOfSheet] : sheets) {
            book.AddSheet(name);
            for (size_t r = 0; r < rowsOfSheet.size(); ++r)
                for (int c = 0; c < rowsOfSheet[r].size(); ++c) {
                    bool number = false;
                    const double v = rowsOfSheet[r][c].toDouble(&number);
                    if (number && r > 0) book.WriteNumber(int(r), c, v);
                    else book.WriteText(int(r), c, rowsOfSheet[r][c]);
                }
        }
        book.Close();
    }
    ScopedFileChooser chooser([&file](const FileChoiceRequest&) { return file; });
    auto processing = make<TTCC001Check_AcountForm>(1000, 700);
    const auto importOnce = [&] {
        boxes.requests.clear();
        boxes.answers = {IDNO, IDOK}; // vouchers only
        EXPECT_TRUE(processing->ImportVouchers());
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    const QString closing = importOnce();
    // The refused ones named by their sheet row, each with the rule's reason.
    for (const auto& [row, reason] : {std::pair{3, "借贷方金额不相等"}, {4, "科目“停用科目”已停用"}, {5, "科目“银行存款”不是末级科目"}})
        EXPECT_TRUE(closing.contains(QStringLiteral("凭证 第%1行：").arg(row) + QString::fromUtf8(reason))) << row << closing.toStdString();
    EXPECT_FALSE(closing.contains(QStringLiteral("凭证 第2行："))) << closing.toStdString();
    EXPECT_FALSE(closing.contains(QStringLiteral("凭证 第6行："))) << closing.toStdString();
    // Two vouchers, numbered in their month, made by the importer and neither checked nor posted.
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherSn, BlNum, RecManNo, COALESCE(CheckManNo, '-'), COALESCE(EnterManNo, '-') FROM TCC001 "
                                  "WHERE ComNo = 'C1' ORDER BY VoucherDt")),
              (QStringList{"1 | 2 | " + dm->LoginInfo.HandlerNo.trimmed() + " | - | -", "2 | 1 | " + dm->LoginInfo.HandlerNo.trimmed() + " | - | -"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT L.SubjectNo, L.JDOrientation, L.Sum FROM TCC002 L JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                  "WHERE V.VoucherSn = 1 AND V.ComNo = 'C1' ORDER BY L.RowNo")),
              (QStringList{"S1 | 1 | 500.25", "S21 | -1 | 500.25"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002")), 4) << "nothing of the refused vouchers";
    EXPECT_EQ(rows(QStringLiteral("SELECT ExteriorNo FROM TAS072 WHERE ObjectNo = 'TCC001' ORDER BY ExteriorNo")), (QStringList{"100", "104"}));

    // Read again: the saved ones are known, the refused ones refused again.
    const QString again = importOnce();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002")), 4);
    EXPECT_TRUE(again.contains(QStringLiteral("写入0行"))) << again.toStdString();
}

ORVIA_BOTH_BACKENDS(VouchersTest);

} // namespace
