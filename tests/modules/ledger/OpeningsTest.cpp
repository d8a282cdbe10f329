// Opening balances as an accountant types them: filed under the month before
// the start of accounts, parents adding up their leaves on their own side,
// saved in one transaction that updates what is there and skips blank
// leaves, refused while the start's month is closed, and set against each
// other in the trial balance: assets, costs and profit and loss against
// liabilities and equity, each signed by its subject's side.
#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/openings/TTCC003Form.h"
#include "modules/ledger/openings/TTCC003_1Frm.h"
#include "modules/ledger/openings/TTCC003_ProjInputFrom.h"
#include "modules/ledger/openings/TTCC003_WLQCForm.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFile>
#include <QTemporaryDir>

#include <QLabel>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// The tests type into the form's Rows dataset and then read the tables by SQL, so each checks both
// what the grid shows and what was written.
class OpeningsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts below need its database.
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the inserts run.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        // The companies start their accounts on 2024-01-01, which puts their openings in December
        // 2023. Having three lets one test use fresh records for each case.
        for (const char* c : {"C1", "C2", "C3"})
            direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES ('%1', '%1', '%1', 1, "
                                  "'2024-01-01 00:00:00.000')")
                       .arg(QLatin1String(c)));
        // ST1 hangs under type 5 by both its parent number and its path, so subject X reaches
        // profit and loss only through the parent type.
        direct(QStringLiteral("INSERT INTO TAF135 (ID, SubjectTypeCode, SubjectTypeName, ParentSubjectTypeNo, NoPath) VALUES "
                              "('ST1', 'SY', '其他损益', '5', '/5/ST1/')"));
        // P (debit) over L1 (debit) and L2 (credit); K cost, Q equity, B liability, X under a type of the chart's own.
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, NoPath, JDOrientation, StartState) VALUES "
            "('P', '1001', '资产合计', '1', NULL, '/P/', 1, 1), ('L1', '100101', '借方明细', '1', 'P', '/P/L1/', 1, 1), "
            "('L2', '100102', '贷方明细', '1', 'P', '/P/L2/', -1, 1), ('K', '5001', '生产成本', '4', NULL, '/K/', 1, 1), "
            "('Q', '4001', '实收资本', '3', NULL, '/Q/', -1, 1), ('B', '2001', '短期借款', '2', NULL, '/B/', -1, 1), "
            "('X', '6901', '其他', 'ST1', NULL, '/X/', 1, 1)"));
    }
    // The lookup is set as well as the rows loaded, so that the form and its Company control name
    // the same company. The caller owns the form.
    std::unique_ptr<TTCC003Form> open(const char* company)
    {
        auto form = make<TTCC003Form>(900, 600);
        form->Company->SetValue(QString::fromLatin1(company));
        form->LoadCompany(QString::fromLatin1(company));
        return form;
    }
    // Post completes the entry, and the parents' sums are looked at only after it. A failed ASSERT
    // leaves just this helper and the calling test runs on. Like shown(), it moves the cursor of
    // Rows, so a test locates its subject again before opening a dialog on it.
    static void typeIn(TTCC003Form& form, const char* subject, const char* field, int yuan)
    {
        ASSERT_TRUE(form.Rows.Locate(QStringLiteral("SubjectNo"), Variant(QString::fromLatin1(subject))));
        form.Rows.Edit();
        form.Rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(yuan)));
        form.Rows.Post();
    }
    static QString shown(TTCC003Form& form, const char* subject, const char* field)
    {
        // A missing subject gives a text no balance can equal, so the comparison fails instead of
        // reading whichever row the cursor is on.
        if (!form.Rows.Locate(QStringLiteral("SubjectNo"), Variant(QString::fromLatin1(subject)))) return QStringLiteral("(none)");
        return form.Rows.FieldByName(QString::fromLatin1(field)).AsString();
    }
    // Reads the table, not the grid. A record reads "subject | year | month | end balance | debit
    // sum | credit sum", records are joined by semicolons, and the order by subject keeps the text
    // stable.
    QString stored(const char* company)
    {
        return rows(QStringLiteral("SELECT SubjectNo, Year, Month, EndBalance, CPDebitpSum, CPLendpSum FROM TCC003 WHERE ComNo = '%1' ORDER BY SubjectNo")
                        .arg(QLatin1String(company)))
            .join(u';');
    }
};

TEST_P(OpeningsTest, OpeningsAreFiledBeforeTheStartAddUpInTheirParentsAndSaveWhole)
{
    auto form = open("C1");
    // One month before January 2024, so the step back also crosses the year.
    EXPECT_EQ(form->PeriodLabel->text(), QStringLiteral("期初期间：2023年12月"));
    typeIn(*form, "L1", "EndBalance", 100);
    typeIn(*form, "L2", "EndBalance", 30);
    // L1 adds on the debit side and L2, a credit subject, takes away from its debit parent: 100 -
    // 30 = 70.
    EXPECT_EQ(shown(*form, "P", "EndBalance"), QStringLiteral("70"));
    typeIn(*form, "L1", "CPDebitpSum", 300);
    typeIn(*form, "L1", "CPLendpSum", 100);
    // The start balance is worked back from the end balance on the debit side: 100 - 300 + 100 =
    // -100.
    EXPECT_EQ(shown(*form, "L1", "StartBalance"), QStringLiteral("-100"));
    // A parent typed over comes back to what its leaves give.
    typeIn(*form, "P", "EndBalance", 5);
    // 100 - 30 again: the 5 typed on the parent is not kept.
    EXPECT_EQ(shown(*form, "P", "EndBalance"), QStringLiteral("70"));
    EXPECT_TRUE(form->SaveOpenings());
    const QString first = stored("C1");
    // Only the two typed leaves have records. Parent P and the untouched leaves K, Q, B and X have
    // none, while L2's untyped sums are stored as 0.
    EXPECT_EQ(first, QStringLiteral("L1 | 2023 | 12 | 100 | 300 | 100;L2 | 2023 | 12 | 30 | 0 | 0"));
    // The IDs are kept to tell an update from a delete followed by an insert, which could leave
    // the same figures under new IDs.
    const QString ids = rows(QStringLiteral("SELECT ID FROM TCC003 ORDER BY ID")).join(u',');
    // A second save updates in place.
    typeIn(*form, "L2", "EndBalance", 40);
    EXPECT_TRUE(form->SaveOpenings());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM TCC003 ORDER BY ID")).join(u','), ids);
    // The parent follows the new leaf: 100 - 40 = 60.
    EXPECT_EQ(shown(*form, "P", "EndBalance"), QStringLiteral("60"));
    // A failure before the commit, and a closed start month, change nothing.
    typeIn(*form, "L1", "EndBalance", 1);
    // The hook throws when the rule reports its "Commit" step, after the save has begun its work.
    // SaveOpenings has to answer false rather than let the exception out, and the table must keep
    // its old figures.
    form->Rule()->OnStep = [](const QString& step) {
        if (step == u"Commit") throw EDatabaseError(QStringLiteral("断电"));
    };
    EXPECT_FALSE(form->SaveOpenings());
    // The hook is taken off so that the next refusal can come only from the closed month.
    form->Rule()->OnStep = nullptr;
    // The closed month is January 2024, where accounts start, not December 2023, under which the
    // openings are filed.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2024, 1, 1)"));
    typeIn(*form, "L1", "EndBalance", 2);
    // Cleared so that the message checked below belongs to this save and not to the failure before
    // it.
    boxes.requests.clear();
    EXPECT_FALSE(form->SaveOpenings());
    // This has to be an ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已结账"))) << boxes.requests.last().text.toStdString();
    // Neither the 1 nor the 2 typed for L1 was written. L2's 40 comes from the second save, which
    // did succeed.
    EXPECT_EQ(stored("C1"), QStringLiteral("L1 | 2023 | 12 | 100 | 300 | 100;L2 | 2023 | 12 | 40 | 0 | 0"));
}

TEST_P(OpeningsTest, TheTrialBalanceSetsTheDebitSideAgainstTheCreditSide)
{
    // Each case names a company, the end balances to type and the totals expected on either side.
    // The C3 case types nothing: an empty save succeeds, and 0 against 0 counts as balanced.
    const struct {
        const char* company;
        std::vector<std::pair<const char*, int>> figures;
        QString left, right;
        bool balanced;
    } cases[] = {
        // Assets 900 and cost 100 against equity 1000.
        {"C1", {{"L1", 900}, {"K", 100}, {"Q", 1000}}, QStringLiteral("1000"), QStringLiteral("1000"), true},
        // Assets 1000 against a liability of 900; a type of the chart's own counts under profit and loss.
        {"C2", {{"L1", 1000}, {"B", 900}, {"X", 50}}, QStringLiteral("1050"), QStringLiteral("900"), false},
        {"C3", {}, QStringLiteral("0"), QStringLiteral("0"), true},
    };
    // Each case has its own company, so figures saved for one cannot enter the totals of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        auto form = open(c.company);
        for (const auto& [subject, yuan] : c.figures) typeIn(*form, subject, "EndBalance", yuan);
        // The figures are saved first because TrialBalance is given only the company's number, not
        // the rows of the grid.
        ASSERT_TRUE(form->SaveOpenings());
        const OpeningTrialBalance b = form->Rule()->TrialBalance(QString::fromLatin1(c.company));
        EXPECT_EQ(b.Left.toString(), c.left);
        EXPECT_EQ(b.Right.toString(), c.right);
        // ShowTrialBalance returns whether the two sides agree: true for 1000 against 1000, false
        // for 1050 against 900.
        EXPECT_EQ(form->ShowTrialBalance(), c.balanced);
    }
}

// "往来期初录入" on a current-account credit subject: each party's balance
// on its own side, the blank row dropped, the subject's opening their total
// on its side; a row without party refuses the save by its number, and a
// closed start month refuses it on the server; a subject without parties has none.
TEST_P(OpeningsTest, APartySubjectsOpeningIsTheTotalOfItsPartiesOnItsSide)
{
    // The mark makes B a subject kept by party. B is a credit subject, so its opening has the
    // opposite sign to a total counted on the debit side. The mark is set before the form loads
    // its rows.
    direct(QStringLiteral("UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo = 'B'"));
    for (const char* unit : {"0001", "0002", "0003"})
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, StopUseState) VALUES ('%1', '%1', '单位%1', 1)").arg(QLatin1String(unit)));
    auto form = open("C1");
    // An empty text leaves its field untouched, while the three amounts are written even when they
    // are 0.
    struct Typed {
        const char *kind, *party, *side;
        int end, debit, credit;
    };
    std::vector<Typed> typed;
    QString totals;
    // This callback takes the place of a user at the dialog: it types the rows, presses the button
    // and returns the dialog's result. It captures by reference, so later steps only refill typed
    // and read totals afterwards.
    form->runPartyDialog = [&](TTCC003_WLQCForm& dialog) {
        for (const Typed& t : typed) {
            dialog.Rows.Append();
            // *value is the first character of the text, so "" skips the field and leaves whatever
            // the new row started with.
            for (const auto& [field, value] : {std::pair{"SquareManTypeNo", t.kind}, {"SquareManNo", t.party}, {"Direction", t.side}})
                if (*value) dialog.Rows.FieldByName(QString::fromLatin1(field)).SetValue(QString::fromUtf8(value));
            for (const auto& [field, value] : {std::pair{"EndBalance", t.end}, {"CPDebitTote", t.debit}, {"CPLendTote", t.credit}})
                dialog.Rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(value)));
            dialog.Rows.Post();
        }
        // The totals are read before the click, so they describe the rows as typed and not as
        // saved.
        totals = dialog.TotalsText();
        // Cleared so that any message found afterwards was raised by this click.
        boxes.requests.clear();
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.ModalResult();
    };
    // The join on No counts a party row only when it hangs on B's opening record. RowNo here holds
    // the sign of the side, not a line number: -1 for 贷 and 1 for 借.
    const auto parties = [this] {
        return rows(QStringLiteral("SELECT P.SquareManNo || ' ' || CAST(P.RowNo AS VARCHAR(5)) || ' ' || CAST(CAST(P.EndBalance AS INT) AS VARCHAR(20)) "
                                   "FROM TCC014 P INNER JOIN TCC003 O ON O.No = P.No WHERE O.SubjectNo = 'B' ORDER BY P.ID"));
    };
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("B"))));
    typed = {{"WLDW", "0001", "贷", 300, 0, 50}, {"", "", "", 0, 0, 0}, {"WLDW", "0002", "借", 100, 0, 0}};
    ASSERT_TRUE(form->EnterPartyOpenings()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The dialog totals on the debit side: -300 for the credit party plus 100 for the debit party
    // gives -200.
    EXPECT_TRUE(totals.contains(QStringLiteral("-200.00"))) << totals.toStdString();
    // On B's own credit side the same total is 200. The credit sum of 50 comes from party 0001
    // alone.
    EXPECT_EQ(stored("C1"), QStringLiteral("B | 2023 | 12 | 200 | 0 | 50"));
    // Balances are stored signed with debit positive, and the blank row between the two parties
    // has left no record.
    EXPECT_EQ(parties(), (QStringList{QStringLiteral("0001 -1 -300"), QStringLiteral("0002 1 100")}));
    EXPECT_EQ(shown(*form, "B", "EndBalance"), QStringLiteral("200"));
    // Typed over in the subjects' grid, the parties' total stays, and is what a save keeps.
    typeIn(*form, "B", "EndBalance", 999);
    // For a subject kept by party the typed 999 gives way to the parties' total, so the grid
    // cannot drift from the rows beneath it.
    EXPECT_EQ(shown(*form, "B", "EndBalance"), QStringLiteral("200"));
    ASSERT_TRUE(form->SaveOpenings());
    EXPECT_EQ(stored("C1"), QStringLiteral("B | 2023 | 12 | 200 | 0 | 50"));
    // typeIn and shown have moved the cursor, and the dialog is to open on B.
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("B"))));

    // Again: the rows come back on their sides; a third row without its party refuses the whole save.
    QStringList reopened;
    QString proposed;
    typed = {{"WLDW", "", "借", 10, 0, 0}};
    // A copy is taken before the callback is replaced, because the new one ends by calling it to
    // type the row and press the button.
    const auto answer = form->runPartyDialog;
    form->runPartyDialog = [&](TTCC003_WLQCForm& dialog) {
        for (dialog.Rows.First(); !dialog.Rows.Eof(); dialog.Rows.Next())
            reopened << dialog.Rows.FieldByName(QStringLiteral("Direction")).AsString() + dialog.Rows.FieldByName(QStringLiteral("EndBalance")).AsString();
        // A new row starts on the side of the row posted last.
        dialog.Rows.Last();
        // The last row was loaded as 借 and is switched to 贷, so the proposed side can come only
        // from this posting and not from the row as it was loaded.
        dialog.Rows.Edit();
        dialog.Rows.FieldByName(QStringLiteral("Direction")).SetValue(QStringLiteral("贷"));
        dialog.Rows.Post();
        dialog.Rows.Append();
        proposed = dialog.Rows.FieldByName(QStringLiteral("Direction")).AsString();
        // The trial row is dropped and the changed row set back to 借, so that the save below meets
        // the two original rows and one new one.
        dialog.Rows.Cancel();
        dialog.Rows.Last();
        dialog.Rows.Edit();
        dialog.Rows.FieldByName(QStringLiteral("Direction")).SetValue(QStringLiteral("借"));
        dialog.Rows.Post();
        return answer(dialog);
    };
    EXPECT_FALSE(form->EnterPartyOpenings());
    // The stored -300 comes back as 贷 with a positive 300: the sign has moved into the side.
    EXPECT_EQ(reopened, (QStringList{QStringLiteral("贷300"), QStringLiteral("借100")}));
    EXPECT_EQ(proposed, QStringLiteral("贷"));
    // Two loaded rows come before the new one, hence row 3. It carries an amount of 10, so it is
    // refused and not dropped like the blank row.
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("不能保存数据，第3行结算人不能为空！"));
    // Still two rows: the refusal covers the whole save, including the rows that were in order.
    EXPECT_EQ(parties().size(), 2);
    // A party that is none of its type, or the company itself, is refused.
    for (const auto& [kind, party] : {std::pair{"WLDW", "0999"}, {"GS", "C1"}}) {
        typed = {{kind, party, "借", 10, 0, 0}};
        EXPECT_FALSE(form->EnterPartyOpenings()) << party;
        EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("第3行的结算人"))) << boxes.requests.last().text.toStdString();
    }
    EXPECT_EQ(parties().size(), 2);

    // "删除" takes a party off; the opening follows what is left.
    form->runPartyDialog = [&](TTCC003_WLQCForm& dialog) {
        // The delete button works on the current row, so the cursor has to stand on 0002 first.
        EXPECT_TRUE(dialog.Rows.Locate(QStringLiteral("SquareManNo"), Variant(QStringLiteral("0002"))));
        dialog.findChild<QPushButton*>(QStringLiteral("btnDeleteDetail"))->click();
        totals = dialog.TotalsText();
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->EnterPartyOpenings()) << boxes.requests.last().text.toStdString();
    // Without the debit party's 100 the debit-side total is -300.
    EXPECT_TRUE(totals.contains(QStringLiteral("-300.00"))) << totals.toStdString();
    EXPECT_EQ(parties(), QStringList{QStringLiteral("0001 -1 -300")});
    // The balance goes from 200 to 300, and the credit sum stays 50 because it belonged to the
    // remaining party.
    EXPECT_EQ(stored("C1"), QStringLiteral("B | 2023 | 12 | 300 | 0 | 50"));
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("B"))));

    // A closed start month: the server refuses, nothing changes.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2024, 1, 1)"));
    // The plain callback is put back, since the other one would try to find and delete party 0002,
    // which is gone.
    form->runPartyDialog = answer;
    typed = {{"WLDW", "0003", "贷", 5, 0, 0}};
    // 0003 is a known unit with an amount, so the row itself is in order and only the closed month
    // can refuse it.
    EXPECT_FALSE(form->EnterPartyOpenings());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("已结账"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(parties().size(), 1);
    EXPECT_EQ(stored("C1"), QStringLiteral("B | 2023 | 12 | 300 | 0 | 50"));

    // A subject kept without parties has no party openings.
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("L1"))));
    // L1 has no party mark, so it is refused with a message saying that it is not a party subject.
    EXPECT_FALSE(form->EnterPartyOpenings());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不是往来核算的末级科目"))) << boxes.requests.last().text.toStdString();
}

// "导入" of a workbook: each leaf's line gives its figures, a leaf the sheet
// leaves out keeps its record without figures, parent, unknown and
// current-account codes are named and passed over; a sheet of another shape
// changes nothing.
TEST_P(OpeningsTest, AWorkbookOfOpeningsReplacesTheCompanysFiguresInPlace)
{
    // With the mark set, code 2001 belongs to a party subject, which the import must pass over and
    // the format must leave out.
    direct(QStringLiteral("UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo = 'B'"));
    auto form = open("C1");
    typeIn(*form, "Q", "EndBalance", 1000);
    ASSERT_TRUE(form->SaveOpenings());
    // Q gets a record before the import and is missing from the sheet. Its ID shows later whether
    // that record was emptied in place or made anew.
    const QString kept = text(QStringLiteral("SELECT ID FROM TCC003 WHERE SubjectNo = 'Q'"));
    QTemporaryDir dir;
    // Writes the rows to a one-sheet workbook and returns its path. Short rows and empty texts
    // leave their cells out, so the import meets cells that are truly missing.
    const auto book = [&dir](const char* name, const std::vector<QStringList>& rows) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        TXlsxWriter out(file);
        out.AddSheet(QStringLiteral("期初余额"));
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                bool number = false;
                const double v = rows[r][c].toDouble(&number);
                if (rows[r][c].isEmpty()) continue;
                // The first row and the first column stay text even when they look like numbers,
                // so a code such as 100101 is not stored as a figure.
                if (number && r > 0 && c > 0) out.WriteNumber(int(r), c, v);
                else out.WriteText(int(r), c, rows[r][c]);
            }
        out.Close();
        return file;
    };
    const QStringList heads{QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("期初余额"), QStringLiteral("累计借方"),
                            QStringLiteral("累计贷方")};
    // Two good leaves, one with only a balance and one with only a debit sum, then three codes to
    // pass over: a parent, an unknown one and a party subject.
    const QString good = book("good.xlsx", {heads,
                                            {QStringLiteral("100101"), QStringLiteral("借方明细"), QStringLiteral("500")},
                                            {QStringLiteral("100102"), QString(), QString(), QStringLiteral("20")},
                                            {QStringLiteral("1001"), QString(), QStringLiteral("99")},
                                            {QStringLiteral("9999"), QString(), QStringLiteral("1")},
                                            {QStringLiteral("2001"), QString(), QStringLiteral("5")}});
    // Shows balance/debit/credit for each subject, with "-" for NULL, so that a figure left blank
    // can be told from a zero.
    const auto figures = [this] {
        return rows(QStringLiteral("SELECT SubjectNo || ':' || COALESCE(CAST(CAST(EndBalance AS INT) AS VARCHAR(20)), '-') || '/' || "
                                   "COALESCE(CAST(CAST(CPDebitpSum AS INT) AS VARCHAR(20)), '-') || '/' || COALESCE(CAST(CAST(CPLendpSum AS INT) AS VARCHAR(20)), '-') "
                                   "FROM TCC003 WHERE ComNo = 'C1' ORDER BY SubjectNo"))
            .join(u',');
    };
    form->chooseImportFile = [&good] { return good; };
    // One answer for the question before the import and one for the message that closes it.
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(form->ImportOpenings()) << boxes.requests.last().text.toStdString();
    // Blank cells stay NULL here, unlike the zeros that a save from the grid writes. Q has lost
    // its 1000 but keeps its record.
    EXPECT_EQ(figures(), QStringLiteral("L1:500/-/-,L2:-/20/-,Q:-/-/-"));
    EXPECT_EQ(text(QStringLiteral("SELECT ID FROM TCC003 WHERE SubjectNo = 'Q'")), kept) << "updated where it is";
    // The passed-over codes stand at the end of the message in the order of the sheet, not sorted.
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("1001、9999、2001"))) << boxes.requests.last().text.toStdString();
    // The grid shows the import at once: P adds L1's 500 and nothing from L2, which has only a
    // debit sum.
    EXPECT_EQ(shown(*form, "P", "EndBalance"), QStringLiteral("500"));

    // The format to fill names every leaf kept without parties; filled in, it imports.
    const QString format = dir.filePath(QStringLiteral("format.xlsx"));
    form->chooseExportFile = [&format] { return format; };
    ASSERT_TRUE(form->ExportImportFormat());
    std::vector<QStringList> filled;
    {
        // The workbook lives only inside this block, so the file is released before the test goes
        // on.
        std::unique_ptr<TWorkbook> read = TWorkbook::Open(format);
        for (const auto& line : read->ReadAll(0)) {
            QStringList cells;
            for (const SheetCell& c : line) cells << c.toString();
            filled.push_back(cells);
        }
    }
    // The heading line and five leaves. It is an ASSERT because the lines below index into the
    // result.
    ASSERT_EQ(filled.size(), 6u);
    EXPECT_EQ(filled[0], heads);
    QStringList codes;
    for (size_t r = 1; r < filled.size(); ++r) codes << filled[r][0];
    // Parent 1001 and party subject 2001 are missing, and the codes come in ascending order.
    EXPECT_EQ(codes.join(u','), QStringLiteral("100101,100102,4001,5001,6901")) << "leaves only, the current-account one left out";
    // Appending puts the 300 in the third column, the opening balance, because an exported line
    // holds just the code and the name.
    for (size_t r = 1; r < filled.size(); ++r) filled[r] << (filled[r][0] == u"4001" ? QStringLiteral("300") : QString());
    // The file is built only when the import asks for it, from the lines as filled in above.
    form->chooseImportFile = [&] { return book("filled.xlsx", filled); };
    boxes.answers = {IDYES, IDOK};
    ASSERT_TRUE(form->ImportOpenings());
    // The import replaces rather than adds: L1's 500 and L2's 20 are gone. K and X were listed
    // without figures and had no record, so they get none.
    EXPECT_EQ(figures(), QStringLiteral("L1:-/-/-,L2:-/-/-,Q:300/-/-"));
    // No code was passed over, so the message ends without a list.
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("期初余额导入完成。"));
    const QString shownGrid = dir.filePath(QStringLiteral("grid.xlsx"));
    form->chooseExportFile = [&shownGrid] { return shownGrid; };
    ASSERT_TRUE(form->ExportOpenings());
    EXPECT_TRUE(QFile::exists(shownGrid));

    // A sixth heading makes the sheet a different shape, although its first five columns are
    // right.
    QStringList wide = heads;
    wide << QStringLiteral("备注");
    const QString sixColumns = book("wide.xlsx", {wide, {QStringLiteral("100101"), QString(), QStringLiteral("7")}});
    form->chooseImportFile = [&sixColumns] { return sixColumns; };
    boxes.answers = {IDYES, IDOK};
    EXPECT_FALSE(form->ImportOpenings());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("导入的数据格式不正确，请按导出的数据格式导入！"));
    // The 7 given for 100101 was not taken, so the shape is judged before any figure is written.
    EXPECT_EQ(figures(), QStringLiteral("L1:-/-/-,L2:-/-/-,Q:300/-/-"));
}

// The period follows three rules in turn: a company that has project openings stays in their
// month; otherwise it is the month after the last closed one; with no closed month either, it is
// the current month.
TEST_P(OpeningsTest, ProjectOpeningsAreKeptPerProjectToTheEvenCentUnderTheMonthAfterTheLastClosed)
{
    // Amounts are texts so that fractions of a cent such as 1.005 can be typed exactly.
    struct Typed {
        const char* project;
        const char *debit, *credit, *balance; // empty: not typed
    };
    std::vector<Typed> typed;
    QStringList totals;
    QString refused;
    bool deleteFirst = false;
    // Takes off the first row if asked, adds the typed rows through N1 and saves through BitBtn1.
    // No Post is called here, so the dialog itself has to take up what was typed in the last row.
    const auto answer = [&](TTCC003_ProjInputFrom& dialog) {
        if (deleteFirst) {
            dialog.Rows.First();
            dialog.findChild<QPushButton*>(QStringLiteral("N2"))->click();
        }
        for (const Typed& t : typed) {
            dialog.findChild<QPushButton*>(QStringLiteral("N1"))->click();
            if (*t.project) dialog.Rows.FieldByName(QStringLiteral("ProjNo")).SetValue(QString::fromLatin1(t.project));
            for (const auto& [field, value] : {std::pair{"StartDebitAddup", t.debit}, {"StartLendAddup", t.credit}, {"StartBalance", t.balance}})
                if (*value) dialog.Rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(*Currency::parse(QString::fromLatin1(value))));
            // One entry is added per row, so first() is the total with PJ1 alone.
            totals << dialog.TotalsText();
        }
        boxes.requests.clear();
        boxes.answers = {IDOK};
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        // Holds the last message whatever the outcome. It is compared only after a refused save
        // and otherwise just explains a failure.
        refused = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        return dialog.ModalResult();
    };
    // Amounts are read in whole cents, so 1.02 shows as 102 and no decimal formatting enters the
    // comparison. The name hides the fixture's stored(), which reads another table.
    const auto stored = [this](const char* company) {
        return rows(QStringLiteral("SELECT ProjNo, YearFen, MonthFen, CAST(ROUND(StartDebitAddup * 100) AS INT), CAST(ROUND(StartLendAddup * 100) AS INT), "
                                   "CAST(ROUND(StartBalance * 100) AS INT), WorkoutManNo FROM TCC025 "
                                   "WHERE ComNo = '%1' ORDER BY ID")
                        .arg(QLatin1String(company)));
    };
    auto form = open("C1");
    form->runProjectDialog = answer;
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("K"))));
    // No rows and no closed month: the current month. Halves go to the even cent; a blank row goes, a project without figures stays.
    typed = {{"PJ1", "1.005", "1.015", "10"}, {"", "", "", ""}, {"PJ2", "", "", ""}};
    ASSERT_TRUE(form->EnterProjectOpenings()) << refused.toStdString();
    EXPECT_TRUE(totals.first().contains(QStringLiteral("10.00"))) << totals.first().toStdString();
    // The expected period comes from the database server's clock, as the clock of the test machine
    // may differ.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    const QString man = QString::number(dm->LoginInfo.LoginID);
    const QString period = QStringLiteral("%1 | %2").arg(today.year()).arg(today.month());
    // 1.005 goes down to 1.00 and 1.015 up to 1.02. Rounding halves up would give 101 for the
    // first, and cutting off would give 101 for the second, so the pair tells the even rule from
    // both.
    EXPECT_EQ(stored("C1"), (QStringList{QStringLiteral("PJ1 | %1 | 100 | 102 | 1000 | %2").arg(period, man),
                                          QStringLiteral("PJ2 | %1 | 0 | 0 | 0 | %2").arg(period, man)}));

    // Figures without a project refuse the whole save; taking a row off deletes it.
    typed = {{"", "5", "", ""}};
    // The row has a debit of 5, so it is not blank and cannot be dropped silently. The refusal
    // leaves both stored projects as they were.
    EXPECT_FALSE(form->EnterProjectOpenings());
    EXPECT_EQ(refused, QStringLiteral("项目不能为空，请输入项目！"));
    EXPECT_EQ(stored("C1").size(), 2);
    typed = {};
    deleteFirst = true;
    // No new row is typed, so this save only carries the removal of PJ1, the first row.
    ASSERT_TRUE(form->EnterProjectOpenings()) << refused.toStdString();
    EXPECT_EQ(stored("C1"), (QStringList{QStringLiteral("PJ2 | %1 | 0 | 0 | 0 | %2").arg(period, man)}));

    // Closed up to December: January of the next year, and so on once it has rows, whatever is closed later.
    deleteFirst = false;
    // December 2024 is the last closed month, so the next one is January 2025 and the year has to
    // move on too.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C2', 2024, 11, 1), ('C2', 2024, 12, 1)"));
    form = open("C2");
    // The new form has no callback of its own, so it is set again.
    form->runProjectDialog = answer;
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("K"))));
    typed = {{"PJ1", "", "", "3"}};
    ASSERT_TRUE(form->EnterProjectOpenings()) << refused.toStdString();
    // By the last closed month alone this would give April 2025. C2 already has a row in January,
    // and that month wins.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C2', 2025, 3, 1)"));
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("X"))));
    typed = {{"PJ3", "", "", "4"}};
    ASSERT_TRUE(form->EnterProjectOpenings()) << refused.toStdString();
    // X had no row before, yet it lands in January as well: the period is kept for the company,
    // not for each subject.
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectID, ProjNo, YearFen, MonthFen FROM TCC025 WHERE ComNo = 'C2' ORDER BY ID")),
              (QStringList{QStringLiteral("K | PJ1 | 2025 | 1"), QStringLiteral("X | PJ3 | 2025 | 1")}));

    // "取消" asks first; "否" keeps the dialog.
    form->runProjectDialog = [&](TTCC003_ProjInputFrom& dialog) {
        boxes.requests.clear();
        boxes.answers = {IDNO};
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        EXPECT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("是否取消录入？"));
        // The result is read while the dialog is still open after "No" and is what the callback
        // returns, so the false below comes from that state and not from the later mrCancel.
        const int kept = dialog.ModalResult();
        boxes.answers = {IDYES};
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        EXPECT_EQ(dialog.ModalResult(), mrCancel);
        return kept;
    };
    EXPECT_FALSE(form->EnterProjectOpenings());
}

TEST_P(OpeningsTest, AForeignCurrencyOpeningKeepsBothCurrenciesAndItsCurrencyOfFirstEntry)
{
    direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName) VALUES ('USD', 'USD', '美元'), ('EUR', 'EUR', '欧元')"));
    // Both leaves get the currency, but only L1 will have foreign figures kept. L2 later shows
    // what deleting does without them.
    direct(QStringLiteral("UPDATE TAF134 SET ExteriorMoneyNo = 'USD' WHERE SubjectNo IN ('L1', 'L2')"));
    struct Typed {
        const char* field;
        int value;
    };
    std::vector<Typed> typed;
    QStringList seen;
    bool zero = false;
    auto form = open("C1");
    // In its usual mode the callback types figures and saves. With zero set it only presses N1,
    // first answering "No" and then "Yes".
    form->runForeignDialog = [&](TTCC003_1Frm& dialog) {
        // The list starts over at each opening with the currency label, which is why later checks
        // use mid(1).
        seen = {dialog.WBStaly->text()};
        if (zero) {
            // Asked first: "No" keeps the figures.
            for (int answer : {IDNO, IDYES}) {
                boxes.answers = {answer};
                dialog.findChild<QPushButton*>(QStringLiteral("N1"))->click();
                seen << dialog.Rows.FieldByName(QStringLiteral("EndBalance")).AsString();
            }
            // The dialog is left without pressing BitBtn1, yet the tables hold zeros afterwards,
            // so N1 writes them itself.
            return int(mrCancel);
        }
        dialog.Rows.Edit();
        for (const Typed& t : typed) dialog.Rows.FieldByName(QString::fromLatin1(t.field)).SetValue(Variant(Currency::fromInt(t.value)));
        // The start balances are read before the save, so they have to follow while the figures
        // are being typed.
        for (const char* f : {"StartBalance", "ExteriorStartBalance"}) seen << dialog.Rows.FieldByName(QString::fromLatin1(f)).AsString();
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.ModalResult();
    };
    const auto foreign = [this] {
        return rows(QStringLiteral("SELECT O.SubjectNo, F.RowNo, F.ExteriorMoneyNo, CAST(F.EndBalance AS INT), CAST(F.CPDebitTote AS INT), "
                                   "CAST(F.ExteriorEndBalance AS INT), CAST(F.ExteriorCPDebitTote AS INT), CAST(F.ExteriorCPLendTote AS INT) "
                                   "FROM TCC037 F INNER JOIN TCC003 O ON O.No = F.No ORDER BY F.ID"));
    };
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("L1"))));
    typed = {{"EndBalance", 700}, {"CPDebitpSum", 100}, {"ExteriorEndBalance", 100}, {"ExteriorCPDebitTote", 15}};
    ASSERT_TRUE(form->EnterForeignOpening()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // Both start balances are worked back from the end: 700 - 100 = 600 locally and 100 - 15 = 85
    // in dollars.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("外币: 美元"), QStringLiteral("600"), QStringLiteral("85")}));
    EXPECT_EQ(stored("C1"), QStringLiteral("L1 | 2023 | 12 | 700 | 100 | 0"));
    // The foreign row repeats the local balance and debit sum, 700 and 100, next to its own 100
    // and 15.
    EXPECT_EQ(foreign(), QStringList{QStringLiteral("L1 | 1 | USD | 700 | 100 | 100 | 15 | 0")});
    EXPECT_EQ(shown(*form, "L1", "EndBalance"), QStringLiteral("700"));

    // Typed again after the subject changed its currency: the one row is updated and keeps the currency it was made with.
    direct(QStringLiteral("UPDATE TAF134 SET ExteriorMoneyNo = 'EUR' WHERE SubjectNo = 'L1'"));
    // Only the foreign credit sum is typed. The other figures must come from the stored record, or
    // they would be lost in this save.
    typed = {{"ExteriorCPLendTote", 5}};
    ASSERT_TRUE(form->EnterForeignOpening());
    // Still USD although the subject now says EUR, since the stored amounts were entered in
    // dollars.
    EXPECT_EQ(foreign(), QStringList{QStringLiteral("L1 | 1 | USD | 700 | 100 | 100 | 15 | 5")});

    // "删除" zeroes both currencies where the foreign figures are kept, and nothing where they are not.
    typeIn(*form, "L2", "EndBalance", 40);
    // Saved from the subjects' grid, L2 has an opening record but no foreign row.
    ASSERT_TRUE(form->SaveOpenings());
    zero = true;
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("L2"))));
    form->EnterForeignOpening();
    // 40 after "No" and 40 after "Yes": without a foreign row even the confirmed delete leaves the
    // figure alone.
    EXPECT_EQ(seen.mid(1), (QStringList{QStringLiteral("40"), QStringLiteral("40")}));
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("L1"))));
    form->EnterForeignOpening();
    // 700 survives the "No" and becomes 0 on the "Yes".
    EXPECT_EQ(seen.mid(1), (QStringList{QStringLiteral("700"), QStringLiteral("0")}));
    EXPECT_EQ(stored("C1"), QStringLiteral("L1 | 2023 | 12 | 0 | 0 | 0;L2 | 2023 | 12 | 40 | 0 | 0"));
    // The foreign row stays with its number and currency; only its amounts are zeroed.
    EXPECT_EQ(foreign(), QStringList{QStringLiteral("L1 | 1 | USD | 0 | 0 | 0 | 0 | 0")});

    // A subject without foreign currency has no such opening.
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("K"))));
    boxes.requests.clear();
    EXPECT_FALSE(form->EnterForeignOpening());
    // One message and no more: the refusal itself.
    EXPECT_EQ(boxes.requests.size(), 1);
}

TEST_P(OpeningsTest, PartyOpeningsInAForeignCurrencyGiveTheRecordItsForeignRow)
{
    direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName) VALUES ('USD', 'USD', '美元')"));
    // B and L1 are both kept by party but only B gets a currency, so the two ways of making the
    // foreign row can be compared.
    direct(QStringLiteral("UPDATE TAF134 SET CACalcMark = 1 WHERE SubjectNo IN ('B', 'L1')"));
    direct(QStringLiteral("UPDATE TAF134 SET ExteriorMoneyNo = 'USD' WHERE SubjectNo = 'B'"));
    for (const char* unit : {"0001", "0002"})
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, StopUseState) VALUES ('%1', '%1', '单位%1', 1)").arg(QLatin1String(unit)));
    struct Typed {
        const char *party, *side;
        int end, foreignEnd, foreignDebit;
    };
    std::vector<Typed> typed;
    QStringList reopened;
    auto form = open("C1");
    // First notes the rows as they were loaded, then either changes the first party, when nothing
    // is typed, or appends the typed rows, and saves.
    form->runPartyDialog = [&](TTCC003_WLQCForm& dialog) {
        reopened.clear();
        for (dialog.Rows.First(); !dialog.Rows.Eof(); dialog.Rows.Next())
            reopened << dialog.Rows.FieldByName(QStringLiteral("Direction")).AsString() + dialog.Rows.FieldByName(QStringLiteral("ExteriorMoneyEndBalance")).AsString() +
                            u'/' + dialog.Rows.FieldByName(QStringLiteral("ExteriorStartBalance")).AsString();
        if (typed.empty()) {
            // Typed over: the first party's foreign balance.
            dialog.Rows.First();
            dialog.Rows.Edit();
            dialog.Rows.FieldByName(QStringLiteral("ExteriorMoneyEndBalance")).SetValue(Variant(Currency::fromInt(60)));
            dialog.Rows.Post();
        }
        for (const Typed& t : typed) {
            dialog.Rows.Append();
            dialog.Rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
            dialog.Rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(QString::fromLatin1(t.party));
            dialog.Rows.FieldByName(QStringLiteral("Direction")).SetValue(QString::fromUtf8(t.side));
            for (const auto& [field, value] : {std::pair{"EndBalance", t.end}, {"ExteriorMoneyEndBalance", t.foreignEnd}, {"ExteriorCPDebitTote", t.foreignDebit}})
                dialog.Rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(value)));
            dialog.Rows.Post();
        }
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return dialog.ModalResult();
    };
    const auto foreign = [this] {
        return rows(QStringLiteral("SELECT O.SubjectNo, F.RowNo, F.ExteriorMoneyNo, CAST(F.EndBalance AS INT), CAST(F.ExteriorEndBalance AS INT), "
                                   "CAST(F.ExteriorCPDebitTote AS INT) FROM TCC037 F INNER JOIN TCC003 O ON O.No = F.No ORDER BY O.SubjectNo, F.ID"));
    };
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("B"))));
    typed = {{"0001", "贷", 300, 50, 0}, {"0002", "借", 100, 20, 5}};
    ASSERT_TRUE(form->EnterPartyOpenings()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // On the credit subject's side: 300 - 100 local, 50 - 20 foreign.
    EXPECT_EQ(foreign(), QStringList{QStringLiteral("B | 1 | USD | 200 | 30 | 5")});
    // Saved again, the same foreign row follows; the rows come back on their sides.
    typed = {};
    ASSERT_TRUE(form->EnterPartyOpenings());
    // Noted before the 60 is typed, so the first party still shows 50. The second starts at 20 - 5
    // = 15 on its debit side.
    EXPECT_EQ(reopened, (QStringList{QStringLiteral("贷50/50"), QStringLiteral("借20/15")}));
    // 60 - 20 = 40 in dollars, while the local 200 is unchanged. There is still one row, so it was
    // updated and not added again.
    EXPECT_EQ(foreign(), QStringList{QStringLiteral("B | 1 | USD | 200 | 40 | 5")});
    // A subject without foreign currency gets its row too, without currency.
    ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("L1"))));
    typed = {{"0002", "借", 70, 0, 0}};
    ASSERT_TRUE(form->EnterPartyOpenings());
    // The row holds the local 70 with zero foreign amounts and a NULL currency, and B's row is
    // untouched.
    EXPECT_EQ(foreign(), (QStringList{QStringLiteral("B | 1 | USD | 200 | 40 | 5"), QStringLiteral("L1 | 1 | NULL | 70 | 0 | 0")}));
}

// TEST_P bodies run only through an instantiation, which this line supplies for the whole class.
ORVIA_BOTH_BACKENDS(OpeningsTest);

} // namespace
