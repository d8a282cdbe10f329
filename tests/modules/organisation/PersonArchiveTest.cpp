// The personal archive on both backends: a record page edits one employee's
// rows in memory and writes them in one checked save (blank rows dropped, the
// first failing check refusing the whole save, a new row numbered and
// proposed the start that follows the last row), drops or keeps a deleted row
// with "取消" or "保存", shows an operator only the operations he holds and is
// refused by the server when he forces the others; the window lists the
// employees of a department's subtree, a company or a name, keeps the tab of
// a page being edited, and sums up an employee's records as text.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "database/seed/AccountSetSeed.h"
#include <QTest>
#include <QTimer>

#include "framework/data/datamodules/Permission.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/archive/TPersonManageForm.h"
#include "modules/organisation/archive/TTAF074_PersonManageForm.h"
#include "modules/organisation/archive/TTAX017_4Form.h"
#include "modules/organisation/employees/TTDB054ExForm.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "platform/ui/Action.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Fixture for the archive: four employees over two companies and a department with a
// sub-department, where P1 alone has record rows. page() gives a single record page without the
// window around it, set() fills its dataset in memory, and rows() counts in the database, so
// pending changes and saved ones can be told apart.
class PersonArchiveTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The pages and forms belong to this module, so it is registered before any test makes
        // one.
        registerOrganisationModule();
        // Lifts the counters of these tables above the rows inserted by hand, so a drawn number
        // cannot meet one of them; the first number drawn is 1001.
        numberAbove({"TAX001", "TAX002", "TAX003", "TAX004", "TAX005", "TAX018", "TDB003", "TDB005"});
        // P1 and P2 in department K1, P3 in its sub-department K11 of another company; P4 has no records.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode, StopUseState) VALUES ('Q1', 'QA', '甲公司', '甲', 1), "
                              "('Q2', 'QB', '乙公司', '乙', 1)"));
        // K11 carries K1 in its path, which is what makes it part of K1's subtree when the window
        // lists a department.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                              "('K1', 'KA', '档案部', NULL, '/K1/', 1, 1), ('K11', 'KB', '档案一组', 'K1', '/K1/K11/', 2, 1)"));
        // The doubled quote stores the name O'Brien, which a search below uses to check that a
        // quote in the typed text does no harm.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('P1', 'WY', '王一', 1), "
                              "('P2', 'OB', 'O''Brien', 1), ('P3', 'ZS', '赵三', 1), ('P4', 'QS', '钱四', 1)"));
        for (const char* row : {"('P1', 'Q1')", "('P2', 'Q1')", "('P3', 'Q2')", "('P4', 'Q1')"})
            direct(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo) VALUES %1").arg(QLatin1String(row)));
        for (const char* row : {"('P1', 'K1')", "('P2', 'K1')", "('P3', 'K11')", "('P4', 'K1')"})
            direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo) VALUES %1").arg(QLatin1String(row)));
        // The stop on the 31st is chosen on purpose: one month later there is no such day, so the
        // proposed start must be clamped.
        direct(QStringLiteral("INSERT INTO TAX002 (ID, ManNo, WorkUnitName, StartDt, StopUseDt) VALUES (1, 'P1', '旧单位', '2022-03-01 00:00:00.000', '2023-01-31 00:00:00.000')"));
        // A title without a stop date, so its successor is counted from its start, again from a
        // 31st.
        direct(QStringLiteral("INSERT INTO TAX004 (ID, ManNo, PostKindNo, StartDt, StopUseState) VALUES (1, 'P1', 'T1', '2024-05-31 00:00:00.000', 1)"));
        // The name behind code T1; the title page must show and measure this text and not the
        // code.
        direct(QStringLiteral("INSERT INTO TAX008 (PostKindNo, PostName, PostCode, ListSn, StopUseState) VALUES ('T1', '工程师', 'GCS', 1, 1)"));
    }
    // Makes one record page and loads an employee into it. The data module has to be set before
    // Initialize(), and the employee comes last, when the page is ready to load his rows.
    std::unique_ptr<TPersonManageForm> page(const char* code, const char* emp)
    {
        std::unique_ptr<TPersonManageForm> p(MakeRecordPage(QString::fromLatin1(code)));
        p->setDataModule(dm.get());
        p->resize(700, 400);
        p->Initialize();
        p->show();
        p->SetPageEmployee(QString::fromLatin1(emp));
        return p;
    }
    // The employee column differs between the tables: TAX001 and TAX005 use EmpNo, the others here
    // ManNo, so the caller can name it.
    int rows(const char* table, const char* emp, const char* empField = "ManNo")
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(table), QLatin1String(empField), QLatin1String(emp)));
    }
    // Changes the page's current row in memory. Edit() is called from browsing only; a row just
    // appended is already open and is filled as it is.
    static void set(TPersonManageForm& p, const char* field, const Variant& value)
    {
        if (p.datasetMaster.State() == dsBrowse) p.datasetMaster.Edit();
        p.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value);
    }
    // Replaces the login's rights on object 1953, so a second call does not add to the first.
    void grant(int loginId, std::initializer_list<const char*> handles)
    {
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = 1953").arg(loginId));
        for (const char* h : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, 1953, '%2')").arg(loginId).arg(QLatin1String(h)));
        // Granted as the rights administration grants: the server reads his rights again.
        direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
        // Deleted and inserted instead of updated, so it works whether or not the counter exists
        // yet.
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', %1)").arg(++m_rightsVersion));
    }
    // Raised by each grant(), to 901, 902 and so on. The value has to differ from the last one, or
    // the server would not notice that the rights have changed.
    int m_rightsVersion = 900;
};

TEST_P(PersonArchiveTest, ANewRowIsNumberedForTheEmployeeAndStartsAfterTheLastRow)
{
    // An employee without rows: "设置" appends a first row, numbered and his.
    auto empty = page("TAX005", "P4");
    EXPECT_TRUE(empty->datasetMaster.IsEmpty());
    ASSERT_TRUE(empty->actEdit->Execute());
    // There is no row to edit, so the same action goes straight into an insert.
    EXPECT_EQ(empty->datasetMaster.State(), dsInsert);
    // The number is drawn as the row is appended, not when it is saved.
    EXPECT_EQ(empty->datasetMaster.FieldByName(QStringLiteral("ID")).AsInteger(), 1001);
    EXPECT_EQ(empty->datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString(), QStringLiteral("P4"));
    EXPECT_TRUE(empty->DefaultStartDate().isEmpty()) << "no row before it";

    const struct {
        const char* code;
        const char* proposed; // the start a new row after P1's last row gets
    } cases[] = {
        {"TAX002", "2023-02-28"}, // one month after the last stop, the day clamped
        {"TAX004", "2024-06-30"}, // a title follows the last start
    };
    // The 31st of January 2023 plus one month becomes the 28th of February; the 31st of May 2024
    // plus one month becomes the 30th of June.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto p = page(c.code, "P1");
        ASSERT_TRUE(p->actEdit->Execute());
        p->datasetMaster.Append();
        EXPECT_EQ(p->DefaultStartDate(), QString::fromLatin1(c.proposed));
        // The proposal is also written into the new row, not just offered by the method.
        EXPECT_EQ(p->datasetMaster.FieldByName(QStringLiteral("StartDt")).AsDateTime().date().toString(Qt::ISODate),
                  QString::fromLatin1(c.proposed));
        EXPECT_EQ(p->datasetMaster.FieldByName(QStringLiteral("ManNo")).AsString(), QStringLiteral("P1"));
    }
    // A row after one without a stop proposes nothing.
    direct(QStringLiteral("UPDATE TAX002 SET StopUseDt = NULL WHERE ID = 1"));
    // A new page, so that the cleared stop date is loaded. The last row is still open and gives no
    // day to count from.
    auto open = page("TAX002", "P1");
    ASSERT_TRUE(open->actEdit->Execute());
    open->datasetMaster.Append();
    EXPECT_TRUE(open->DefaultStartDate().isEmpty());
}

TEST_P(PersonArchiveTest, APageFitsItsColumnsToWhatItShowsEachTimeItIsLoaded)
{
    // Finds a column by its field name without regard to case, and returns null when the grid has
    // none.
    const auto columnOf = [](TPersonManageForm& p, const char* field) -> TColumn* {
        TDBGridColumns& cols = p.MasterGrid->Columns();
        for (int i = 0; i < cols.Count(); ++i)
            if (cols[i].FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return &cols[i];
        return nullptr;
    };
    // A work unit typed longer than the column's starting width, saved, and the page loaded again.
    const QString unit = QStringLiteral("华东地区第一机械设备进出口贸易有限责任公司驻上海办事处");
    auto p = page("TAX002", "P1");
    ASSERT_TRUE(p->actEdit->Execute());
    set(*p, "WorkUnitName", Variant(unit));
    ASSERT_TRUE(p->PostPage());
    // The same employee is set again on purpose: this loads the page anew, and the widths follow
    // from what is loaded.
    p->SetPageEmployee(QStringLiteral("P1"));
    // Gives the event loop a turn, so layout work that was put off is done before the width is
    // read.
    QCoreApplication::processEvents();
    TColumn* shown = columnOf(*p, "WorkUnitName");
    ASSERT_TRUE(shown);
    // Measured in the grid's own font, so the check holds whatever font the machine has.
    EXPECT_GE(shown->Width(), p->MasterGrid->fontMetrics().horizontalAdvance(unit));
    // A lookup column by the name it shows, not by its code.
    auto titles = page("TAX004", "P1");
    QCoreApplication::processEvents();
    TColumn* kind = columnOf(*titles, "PostKindNo");
    ASSERT_TRUE(kind);
    EXPECT_GE(kind->Width(), titles->MasterGrid->fontMetrics().horizontalAdvance(QStringLiteral("工程师")));
}

TEST_P(PersonArchiveTest, ASaveDropsBlankRowsAndIsRefusedWholeByTheFirstFailingCheck)
{
    // One row for each case: the page, the values typed into its first row, and the box expected,
    // empty where the save must pass. The second case stops on 30 April 2025 after starting on 1
    // May, one day too early. The last two give the relation and the level what the refused cases
    // lacked, and are saved.
    const struct {
        const char* code;
        std::vector<std::pair<const char*, Variant>> values;
        const char* message; // empty: saved
    } cases[] = {
        {"TAX001", {{"LeveledNo", "L1"}}, "开始日期不能为空"},
        {"TAX001", {{"LeveledNo", "L1"}, {"Start1Dt", Variant(DateTime::fromDate(2025, 5, 1))}, {"StopUseDt", Variant(DateTime::fromDate(2025, 4, 30))}},
         "结束日期不能小于起始日期，请您重选(输)日期。"},
        {"TAX003", {{"EducateOrganName", "夜校"}, {"StartDt", Variant(DateTime::fromDate(2020, 9, 1))}}, "教育内容不能为空"},
        {"TAX018", {{"FamilyAddress", "长街1号"}}, "家庭地址地域编码不能为空"},
        {"TDB003", {{"ConnectsNo", "C1"}, {"ConnectsManName", "王父"}}, "关系人性别不能为空"},
        {"TDB005", {{"AwardPunishText", "表扬"}, {"AwardPunishCause", "业绩"}, {"AwardPunishClsNo", "K1"}}, "开始日期不能为空"},
        {"TDB003", {{"ConnectsNo", "C1"}, {"ConnectsManName", "王父"}, {"ConnectsManSex", 1}}, ""},
        {"TAX001", {{"LeveledNo", "L1"}, {"Start1Dt", Variant(DateTime::fromDate(2025, 5, 1))}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.message);
        // Compared as a QByteArray, because comparing two char pointers would compare addresses
        // and not text.
        const char* empField = QByteArray(c.code) == "TAX001" ? "EmpNo" : "ManNo";
        // Counted anew for each case, since a saved case leaves its row behind.
        const int before = rows(c.code, "P3", empField);
        auto p = page(c.code, "P3");
        ASSERT_TRUE(p->actEdit->Execute());
        // The edit has already appended a row for P3, who has none on the page, so the values go
        // into that row.
        for (const auto& [field, value] : c.values) set(*p, field, value);
        p->datasetMaster.Append(); // a second row left blank
        boxes.requests.clear();
        // Both are needed: the action must report success and the page must have left editing.
        const bool saved = p->actPost->Execute() && p->Browsing();
        if (*c.message) {
            EXPECT_FALSE(saved);
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.message));
            EXPECT_FALSE(p->Browsing()) << "the page stays in editing";
            // Neither the row with the failing value nor the blank one reached the table.
            EXPECT_EQ(rows(c.code, "P3", empField), before);
        } else {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(boxes.requests.isEmpty()) << "the blank row goes without a word";
            // One row more and not two: the filled row was written and the blank one dropped.
            EXPECT_EQ(rows(c.code, "P3", empField), before + 1);
            EXPECT_EQ(p->Mode(), TPersonManageForm::Browse);
            // Leaving the editing also locks the grid again.
            EXPECT_TRUE(p->MasterGrid->ReadOnly());
        }
    }
}

TEST_P(PersonArchiveTest, ADeletedRowComesBackWithCancelAndGoesWithSaveAndNumbersAreNotReused)
{
    auto p = page("TAX002", "P1");
    // The first delete is answered with no and must leave the row; the same action with IDYES then
    // removes it from the page.
    boxes.answers = {IDNO};
    p->actDelete->Execute();
    EXPECT_EQ(p->datasetMaster.RecordCount(), 1) << "an unanswered confirmation changes nothing";
    boxes.answers = {IDYES};
    p->actDelete->Execute();
    EXPECT_EQ(p->Mode(), TPersonManageForm::Deleted);
    // While a delete is pending no edit can start; it must first be saved or cancelled.
    EXPECT_FALSE(p->actEdit->isEnabled());
    EXPECT_EQ(rows("TAX002", "P1"), 1) << "pending until saved";
    p->actCancel->Execute();
    // Cancel restores the row in the page; the database has held it all along.
    EXPECT_EQ(p->datasetMaster.RecordCount(), 1);
    EXPECT_EQ(p->Mode(), TPersonManageForm::Browse);

    // A row drawn and cancelled keeps its number used.
    ASSERT_TRUE(p->actEdit->Execute());
    p->datasetMaster.Append();
    // Kept to compare with the next number: a cancelled row leaves a gap, and the following row
    // gets a higher number, not the same one.
    const int drawn = p->datasetMaster.FieldByName(QStringLiteral("ID")).AsInteger();
    p->actCancel->Execute();
    ASSERT_TRUE(p->actEdit->Execute());
    p->datasetMaster.Append();
    EXPECT_GT(p->datasetMaster.FieldByName(QStringLiteral("ID")).AsInteger(), drawn);
    p->actCancel->Execute();

    // The first title click sorts descending, the next one ascending, also on another column.
    direct(QStringLiteral("INSERT INTO TAX002 (ID, ManNo, WorkUnitName, StartDt) VALUES (2, 'P1', '新单位', '2023-02-01 00:00:00.000')"));
    // The second row was inserted behind the page, so the page is loaded again to have two rows to
    // sort.
    p->SetPageEmployee(QStringLiteral("P1"));
    // Reads the work unit of the top row, which shows the order the sort really gave.
    const auto firstUnit = [&] {
        p->datasetMaster.First();
        return p->datasetMaster.FieldByName(QStringLiteral("WorkUnitName")).AsString();
    };
    // Descending by start puts 1 February 2023 before 1 March 2022, so the new unit stands on top.
    p->MasterGridTitleButtonClick(QStringLiteral("StartDt"));
    EXPECT_EQ(firstUnit(), QStringLiteral("新单位"));
    EXPECT_EQ(p->SortDirection(), QStringLiteral("DOWN"));
    // The direction belongs to the page and not to the column: every click turns it, giving DOWN,
    // UP, DOWN, UP over the four clicks, although the column changes in between.
    p->MasterGridTitleButtonClick(QStringLiteral("WorkUnitName"));
    EXPECT_EQ(p->SortDirection(), QStringLiteral("UP"));
    p->MasterGridTitleButtonClick(QStringLiteral("StartDt"));
    EXPECT_EQ(p->SortDirection(), QStringLiteral("DOWN"));
    p->MasterGridTitleButtonClick(QStringLiteral("StartDt"));
    EXPECT_EQ(firstUnit(), QStringLiteral("旧单位")) << "ascending by start";
    // Removes the extra row, so that one delete is enough to empty the page below.
    direct(QStringLiteral("DELETE FROM TAX002 WHERE ID = 2"));
    p->SetPageEmployee(QStringLiteral("P1"));

    boxes.answers = {IDYES};
    p->actDelete->Execute();
    EXPECT_TRUE(p->datasetMaster.IsEmpty());
    boxes.requests.clear();
    EXPECT_TRUE(p->actPost->Execute());
    // Shows the text of any box as a failure, so a refused save tells its reason.
    for (auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(rows("TAX002", "P1"), 0);
}

TEST_P(PersonArchiveTest, AnOperatorSeesTheOperationsHeHoldsAndTheServerRefusesTheOthers)
{
    constexpr int Operator = 2;
    // With 204 alone the delete is offered but neither the edit nor the save; leaving the page
    // needs no right.
    grant(Operator, {"204"});
    ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted);
    auto p = page("TAX002", "P1");
    EXPECT_TRUE(p->actDelete->isVisible());
    EXPECT_TRUE(p->ActExit->isVisible());
    EXPECT_FALSE(p->actEdit->isVisible());
    EXPECT_FALSE(p->actPost->isVisible());
    EXPECT_FALSE(p->actCancel->isVisible());
    // Forced past the hidden actions, the save is refused inside its transaction.
    boxes.answers = {IDYES};
    p->actDelete->Execute();
    boxes.requests.clear();
    // PostPage() is called directly, because the save action is hidden from this operator.
    EXPECT_FALSE(p->PostPage());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("保存失败：")));
    EXPECT_EQ(rows("TAX002", "P1"), 1);
    // The refused save left the page as it was, so the delete need not be made again.
    EXPECT_EQ(p->datasetMaster.RecordCount(), 0) << "the pending delete stays for another try";

    // Adds 289 and raises the rights version. The operator neither logs in again nor reloads the
    // page, and the delete still pending now goes through.
    grant(Operator, {"204", "289"});
    EXPECT_TRUE(p->PostPage());
    EXPECT_EQ(rows("TAX002", "P1"), 0);
}

TEST_P(PersonArchiveTest, TheWindowListsTheChosenEmployeesKeepsAnEditedTabAndSumsUpTheArchive)
{
    auto window = make<TTAF074_PersonManageForm>();
    window->SetArchiveEmployee(QStringLiteral("P1"));
    // make() has already shown the window. Hiding and showing it again runs the work done on show,
    // this time with the employee set.
    window->hide();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("王一----员工档案"));
    TTAX017_4Form* summary = window->SummaryPage();
    ASSERT_NE(summary, nullptr);
    QStringList titles;
    for (QWidget* s : summary->Sections()) titles << s->findChildren<QLabel*>().value(0)->text();
    // P1 has a work row and a title row, so just these two of the archive's sections appear.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("工作履历"), QStringLiteral("员工职称")}));
    const QString work = summary->Sections().value(0)->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(work.startsWith(QStringLiteral("开始时间    结束时间    工作单位"))) << work.toStdString();
    EXPECT_TRUE(work.contains(QStringLiteral("旧单位"))) << work.toStdString();
    // Widths count a Chinese character as two columns: two characters take four, so two blanks
    // fill up to six. The next text takes eight columns and is returned uncut.
    EXPECT_EQ(TTAX017_4Form::FillTo(QStringLiteral("工程"), 6), QStringLiteral("工程  "));
    EXPECT_EQ(TTAX017_4Form::FillTo(QStringLiteral("长长长长"), 6), QStringLiteral("长长长长"));
    EXPECT_FALSE(saveScreenshot(window.get(), QStringLiteral("person-manage-window")).isEmpty());

    // Taken before any filter, to compare with when all of them have been lifted again.
    const int everyone = window->datasetEmp.RecordCount();
    // The list: a department lists its subtree; the name is matched as typed, the short code in upper case.
    const auto listed = [&] {
        QStringList out;
        for (window->datasetEmp.First(); !window->datasetEmp.Eof(); window->datasetEmp.Next())
            out << window->datasetEmp.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    // Chooses a node by the key stored in it, as a click would; the list follows the change of the
    // current item. The key -1 is the node that lifts the filter.
    const auto choose = [](QTreeWidget* tree, const char* key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) tree->setCurrentItem(*it);
    };
    choose(window->DeptTreeView, "K1");
    // P3 belongs to K11 and is listed because K11 lies below K1.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4")}));
    choose(window->ComTreeView, "Q2");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("P3")});
    choose(window->ComTreeView, "-1");
    // Typed in lower case, it still finds P1, whose short code is stored as WY.
    window->EmpNmEdit->setText(QStringLiteral("wy"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("P1")});
    // The quote must reach the query as part of the name; otherwise the statement would break at
    // it.
    window->EmpNmEdit->setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("P2")});
    window->EmpNmEdit->clear();
    choose(window->DeptTreeView, "-1");
    // With the name empty and both trees back on -1, the list is as long as at the start.
    EXPECT_EQ(listed().size(), everyone);

    // A page being edited keeps its tab; another employee reloads it.
    window->datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P1")));
    // Tab 2 holds the work records, of which P1 has one.
    window->TabControl1->setCurrentIndex(2);
    TPersonManageForm* work2 = window->CurrentPage();
    ASSERT_NE(work2, nullptr);
    EXPECT_EQ(work2->datasetMaster.RecordCount(), 1);
    EXPECT_EQ(window->TabPopup(), work2->PopupMenu1);
    ASSERT_TRUE(work2->actEdit->Execute());
    boxes.requests.clear();
    window->TabControl1->setCurrentIndex(0);
    // The refused change puts the tab control back, so the tab shown still belongs to the page
    // being edited.
    EXPECT_EQ(window->TabControl1->currentIndex(), 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前在编辑状态，不允许切换！"));
    // Another employee is refused too: the page's changes are not dropped.
    boxes.requests.clear();
    window->datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P4")));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前在编辑状态，不允许切换！"));
    // The list had moved to P4 and is set back to P1, so the row marked in the list and the
    // employee on the page do not come apart.
    EXPECT_EQ(window->datasetEmp.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(work2->PageEmployee(), QStringLiteral("P1"));
    EXPECT_FALSE(work2->Browsing());
    // Ends the editing, after which the same two moves, to another employee and to another tab,
    // are allowed.
    work2->actCancel->Execute();
    window->datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P4")));
    EXPECT_EQ(work2->PageEmployee(), QStringLiteral("P4")) << "a browsing page follows the list";
    EXPECT_TRUE(work2->datasetMaster.IsEmpty());
    window->TabControl1->setCurrentIndex(0);
    EXPECT_EQ(window->TabControl1->currentIndex(), 0);
    // The summary tab has no record page behind it, so there is no menu to open.
    EXPECT_EQ(window->TabPopup(), nullptr);
    EXPECT_FALSE(summary->SectionsInFront()) << "P4 has no records";
}

TEST_P(PersonArchiveTest, TheWindowLeavesOutTheSuperUsersEmployeeAndPassesItsPagesOnceAfterTheShow)
{
    const QString super = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    // Gives the super user's employee a company, a department and the same state as the others, so
    // that he is left out for who he is and not for lacking data.
    direct(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo) VALUES ('%1', 'Q1')").arg(super));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo) VALUES ('%1', 'K1')").arg(super));
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 1 WHERE EmpNo = '%1'").arg(super));
    auto window = make<TTAF074_PersonManageForm>();
    window->SetArchiveEmployee(QStringLiteral("P3"));
    window->hide();
    window->show();
    // Searched for in the unfiltered list; P3 is found in the same list, so it is not simply
    // empty.
    EXPECT_FALSE(window->datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(super)));
    EXPECT_TRUE(window->datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P3"))));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("赵三----员工档案"));
    // The timer passes the last page and comes back to the first, once, as no change of tab.
    ASSERT_TRUE(window->Timer1->isActive());
    // Keeps the event loop running while it waits, so the timer can fire; it goes on as soon as
    // the timer has stopped and fails after two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 2000);
    EXPECT_EQ(window->TabControl1->currentIndex(), 0);
    EXPECT_EQ(window->TabPopup(), nullptr);
    // Page 8 already holds P3 although no tab was chosen: the timer's pass has loaded it.
    EXPECT_EQ(window->RecordPage(8)->PageEmployee(), QStringLiteral("P3"));
}

TEST_P(PersonArchiveTest, TheEmployeeFormOpensTheArchiveOfItsCurrentEmployee)
{
    auto employees = make<TTAF074_ERPForm>();
    ASSERT_TRUE(employees->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P3"))));
    for (const char* action : {"ActBaseInfo", "ActSetFile"}) {
        SCOPED_TRACE(action);
        QString shown;
        // Stands in for the modal run of the dialog, which would wait for a user. The archive
        // exists only during this call, so what is to be compared is copied into a string here.
        employees->RunDialog = [&](TForm& dialog) {
            auto* archive = qobject_cast<TTAF074_PersonManageForm*>(&dialog);
            ASSERT_NE(archive, nullptr);
            archive->show();
            // Title and page employee are joined, so one comparison shows that the window and its
            // record page are on the same person.
            shown = archive->windowTitle() + u'|' + archive->RecordPage(2)->PageEmployee();
        };
        ASSERT_TRUE(employees->Action(QString::fromLatin1(action))->Execute());
        // Both actions lead to the same window. If the dialog had not run, the text would be empty
        // and the comparison would fail.
        EXPECT_EQ(shown, QStringLiteral("赵三----员工档案|P3"));
    }
}

TEST_P(PersonArchiveTest, TheEmployeeFormWritesThePersonalMemoInsideTheEmployeesSave)
{
    auto employees = make<TTAF074_ERPForm>();
    ASSERT_NE(employees->PersonalPanel, nullptr);
    ASSERT_TRUE(editRow(*employees, "EmpNo", "P3"));
    EXPECT_FALSE(employees->PersonalPanel->EditMemo->isReadOnly() || !employees->PersonalPanel->EditMemo->isEnabled());
    // Typed into the panel and not into the employee's own row; the employee's save has to collect
    // it from there.
    employees->PersonalPanel->EditMemo->setPlainText(QStringLiteral("喜欢下棋"));
    EXPECT_EQ(post(*employees), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TDB054 WHERE EmpNo = 'P3'")), QStringLiteral("喜欢下棋"));
    // A refused save writes no memo either.
    ASSERT_TRUE(editRow(*employees, "EmpNo", "P4"));
    // An empty name makes the save fail, while the memo itself would be acceptable.
    type(*employees, "EmpNm", QString());
    employees->PersonalPanel->EditMemo->setPlainText(QStringLiteral("不该留下"));
    EXPECT_FALSE(post(*employees).isEmpty());
    // No row at all, not even an empty one: the memo is not written ahead of the employee's
    // checks.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDB054 WHERE EmpNo = 'P4'")), 0);
    // Browsing shows the current employee's memo, read-only.
    ASSERT_TRUE(employees->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("P3"))));
    EXPECT_EQ(employees->PersonalPanel->EditMemo->toPlainText(), QStringLiteral("喜欢下棋"));
    EXPECT_FALSE(employees->PersonalPanel->EditMemo->isEnabled());
}

TEST_P(PersonArchiveTest, ThePersonalPanelGivesBackWhatItWasGivenOffersOnlyLastAreasAndLocksAllItsControls)
{
    // The seed may hold these keys already, so they are cleared before the insert.
    direct(QStringLiteral("DELETE FROM TAD004 WHERE AdminAreaNo IN ('Y1', 'Y11')"));
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, AdminAreaCode, ParentAreaNo, NoPath, NamePath, StopUseState) VALUES "
                          "('Y1', '云省', 'YS', NULL, '/Y1/', '/云省/', 1), ('Y11', '云市', 'YSS', 'Y1', '/Y1/Y11/', '/云省/云市/', 1)"));
    direct(QStringLiteral("DELETE FROM TAX011 WHERE NationNo = 'N9'"));
    direct(QStringLiteral("INSERT INTO TAX011 (NationNo, NationName, NationCode, StopUseState) VALUES ('N9', '汉族', 'HZ', 1)"));
    auto panel = make<TTDB054ExForm>();
    // Exactly as long as the panel allows, so the round trip below shows that the limit itself
    // still fits.
    const QString memo(TTDB054ExForm::MemoLength, u'记');
    panel->SetPersonalValues(QStringLiteral("女"), QStringLiteral("Y11"), memo, DateTime::fromDate(2020, 3, 1), DateTime::fromDate(1990, 7, 9),
                             QStringLiteral("N9"));
    const TPersonalValues v = panel->GetPersonalValues();
    EXPECT_EQ(v.sex, QStringLiteral("女"));
    EXPECT_EQ(v.nativePlace, QStringLiteral("Y11"));
    // The panel was given codes alone and returns the names as well, looked up from the rows
    // inserted above.
    EXPECT_EQ(v.nativePlaceText, QStringLiteral("云市"));
    EXPECT_EQ(v.nationNo, QStringLiteral("N9"));
    EXPECT_EQ(v.nationText, QStringLiteral("汉族"));
    EXPECT_EQ(v.memo, memo);
    EXPECT_EQ(v.accessionTime.date(), QDate(2020, 3, 1));
    EXPECT_EQ(v.birthDt.date(), QDate(1990, 7, 9));
    panel->EditMemo->setPlainText(memo + QStringLiteral("多"));
    // One character over the limit is cut off when the values are read; the text box itself
    // accepted it.
    EXPECT_EQ(panel->GetPersonalValues().memo.size(), TTDB054ExForm::MemoLength);
    // Empty values must clear what was set before. A date without a value comes back with serial
    // 0.0.
    panel->SetPersonalValues({}, {}, {}, DateTime(), DateTime(), {});
    EXPECT_TRUE(panel->GetPersonalValues().sex.isEmpty());
    EXPECT_EQ(panel->GetPersonalValues().birthDt.serial(), 0.0);

    // Entering the native place offers the areas without sub-areas only.
    panel->NativePlaceEnter();
    const QString offered = panel->NativePlace->Items().join(u'|');
    // Y11 has no area below it and is offered; Y1 is its parent and is not.
    EXPECT_TRUE(offered.contains(QStringLiteral("云市"))) << offered.toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("云省"))) << offered.toStdString();

    // Locked first and then unlocked, so both directions are seen to change the controls.
    for (bool editable : {false, true}) {
        panel->SetPersonalEditable(editable);
        // The list type is spelled out because the controls are of different classes and have to
        // be taken as plain widgets.
        for (QWidget* w : std::initializer_list<QWidget*>{panel->Sex, panel->NativePlace, panel->NationNo, panel->BirthDt, panel->AccessionTime,
                                                         panel->EditMemo})
            EXPECT_EQ(w->isEnabled(), editable) << w->objectName().toStdString();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(PersonArchiveTest);
