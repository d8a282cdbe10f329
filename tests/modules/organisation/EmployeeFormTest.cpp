// The employee settings form over the seeded account set: the super user's
// own employee is never listed, function 79 gives a column per communication
// kind (the home telephone none), a department node lists its subtree, and a
// new employee is saved with his company and department through the rule,
// the super user alone asked whether he becomes an operator.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TvqFoldingPanel.h"

#include <QPushButton>

#include "modules/organisation/employees/TEmpClassDialog.h"
#include "modules/organisation/employees/TTAF074ExForm.h"
#include "modules/organisation/employees/TTAF074_1Form.h"
#include "modules/organisation/employees/TTAF074Form.h"
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "database/seed/AccountSetSeed.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Every test starts from the same small world: two companies, a department tree two levels deep,
// three employees placed in it and one of them with two communication numbers. The exact lists the
// tests compare, such as E1 and E2 for department 10, rest on these rows, so a row added here can
// change expectations in several tests.
class EmployeeFormTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here. Without this return the inserts below would run without the setup
        // they depend on.
        if (IsSkipped() || HasFatalFailure()) return;
        addTwoCompanies();
        // Department 11 lies under 10 by its path /10/11/, while 110 is a top department whose key
        // merely begins with the same digits. A match on the bare text 10 would wrongly bring in
        // 110, which is what the tree tests watch for.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES "
                              "('10', 'ZB', '总部', NULL, '/10/', '/总部/', 3, 1), ('11', 'YF', '研发部', '10', '/10/11/', '/总部/研发部/', 1, 1), "
                              "('110', 'XS', '销售部', NULL, '/110/', '/销售部/', 4, 1)"));
        // The employees get no job number (GH) here. Tests that need one set it by an UPDATE, and
        // the verification test relies on E3 still having none.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'A1', '张一', 1), "
                              "('E2', 'A2', '张二', 1), ('E3', 'A3', '张三', 1)"));
        // E1 stands in department 10, E2 in 11 and E3 in 110, all three in company 01. Choosing 02
        // in a test is therefore a real change of company for them.
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, Start1dt, StopUseState) VALUES ('E1', '01', '10', '2026-01-01', 1), "
                              "('E2', '01', '11', '2026-01-01', 1), ('E3', '01', '110', '2026-01-01', 1)"));
        direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode) VALUES ('1', '手机', 'SJ'), "
                              "('2', '家庭电话', 'JT'), ('3', '邮箱', 'YX')"));
        // E1 has both a mobile and a home number, so a missing home telephone column cannot be put
        // down to missing data.
        direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (1, 'E1', '1', '13900000001'), "
                              "(2, 'E1', '2', '0571-1')"));
    }
    // Walks the whole dataset and leaves the cursor behind the last row, so a caller must Locate
    // again before it reads fields of a particular row. The values are sorted, which makes
    // comparisons independent of the list's order, and duplicates are kept, so an employee listed
    // twice shows up as a repeated key.
    static QStringList column(TDataSet& ds, const char* field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(EmployeeFormTest, TheListHidesTheSuperUserShowsCommunicationKindsAndFollowsTheDepartmentTree)
{
    // The function row is in place before the form is made, so the form finds it whether it reads
    // the functions while being built or when it fills the list.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('79', '通讯列', 1)"));
    auto form = make<TTAF074_ERPForm>();
    form->ShowAll();
    const QStringList all = column(form->datasetResult, "EmpNo");
    EXPECT_FALSE(all.contains(QString::fromLatin1(seed::seeded::SuperUserEmpNo)));
    EXPECT_TRUE(all.contains(QStringLiteral("E1")));
    ASSERT_NE(form->datasetResult.FindField(QStringLiteral("DB_MESCOL1")), nullptr);
    EXPECT_EQ(form->datasetResult.FindField(QStringLiteral("DB_MESCOL1"))->DisplayLabel(), QStringLiteral("手机"));
    EXPECT_EQ(form->datasetResult.FindField(QStringLiteral("DB_MESCOL2")), nullptr) << "the home telephone has no column here";
    // The call of column() above ran to the end of the list, so the cursor has to be put on E1
    // before his number is read.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DB_MESCOL1")).AsString(), QStringLiteral("13900000001"));
    // The account set a copied employee came from: read, labelled, not shown.
    const TField* origin = form->datasetResult.FindField(QStringLiteral("DataOriginSuiteNmName"));
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->DisplayLabel(), QStringLiteral("来源账套名"));
    EXPECT_FALSE(origin->Visible());

    // Department 10 holds 10 and 11, not 110 (whole keys of the path).
    form->SelectDept(QStringLiteral("10"));
    // E1 belongs to 10 itself and E2 to 11 below it. E3 in 110 would appear as a third key if the
    // path were compared by leading digits only.
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), (QStringList{"E1", "E2"}));
    form->SelectDept(QStringLiteral("11"));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E2"});
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("employee-form")).isEmpty());
}

TEST_P(EmployeeFormTest, ANewEmployeeIsSavedWithHisCompanyAndDepartmentAndTheSuperUserIsAskedAboutAnOperator)
{
    auto form = make<TTAF074_ERPForm>();
    int asked = 0;
    // Stands in for the password window: it counts how often the question reaches it and returns
    // false, as if the user had cancelled. The counter is captured by reference, so it adds up
    // over all the posts of this test.
    form->runPasswordDialog = [&](QString&) {
        ++asked;
        return false;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EmpNm", QStringLiteral("王五"));
    type(*form, "EmpCode", QStringLiteral("WW"));
    // The box is set by the key stored with the entry, not by its position. For a key that is not
    // in the box findData gives -1, which would leave nothing selected instead of failing here.
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("02")));
    // The first entry is expected to count as no department, so the post below must be refused
    // with phrase 7008 and the mark (2006).
    form->DeptBox->setCurrentIndex(0);
    // Emptied before each step that should raise a box, so that last() can only be a box of that
    // step. The assertion after the post keeps last() from being called on an empty list.
    boxes.requests.clear();
    form->Action(QStringLiteral("actPost"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().caption, form->GetPhrase(7008) + QStringLiteral("(2006)"));
    // A refused post leaves the form in Append with its entries kept. The next attempt relies on
    // this: it changes the department and the code but does not type the name again.
    EXPECT_EQ(form->GetFormState(), FormStates::Append);

    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
    type(*form, "EmpCode", QStringLiteral("A1"));
    boxes.requests.clear();
    form->Action(QStringLiteral("actPost"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("此简称已存在，请重新输入。"))) << "a code another employee has";
    type(*form, "EmpCode", QStringLiteral("WW"));
    // post() gives back the refusal text, so an empty string means the employee was saved.
    EXPECT_EQ(post(*form), QString());
    // Three posts were made and two of them refused. A total of one shows that the operator
    // question comes only with the save that succeeds.
    EXPECT_EQ(asked, 1);
    // The view resolves the keys chosen in the boxes, company 02 and department 11, to their
    // names, so this checks both links in one value.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNm || '/' || DeptNm FROM VAF074 WHERE EmpNm = '王五'")), QStringLiteral("分公司/研发部"));
    // The password callback returned false, so the new employee must not have become an operator.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo IN (SELECT EmpNo FROM TAF074 WHERE EmpNm = '王五')")), 0);

    // Stopping him goes through the rule: his records close.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpCode"), Variant(QStringLiteral("WW"))));
    // The answer is queued before the call because SetStopUse asks for confirmation while it runs.
    boxes.answers = {IDOK};
    form->SetStopUse();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE StopUseState = 1 AND EmpNo IN (SELECT EmpNo FROM TAF074 WHERE EmpNm = '王五')")), 0);
    // count() gives the number the query selects, not how many rows it finds. Here it is the state
    // itself, and 0 means stopped.
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF074 WHERE EmpNm = '王五'")), 0);
}

TEST_P(EmployeeFormTest, AnEditedEmployeesListRowShowsHisNewNameCompanyAndDepartmentWhereHeStood)
{
    auto form = make<TTAF074_ERPForm>();
    form->ShowAll();
    // Taken before the edit and compared at the end. The edit moves E1 from company 01 and
    // department 10 to 02 and 11, and he must neither drop out of the list nor appear twice.
    const QStringList before = column(form->datasetResult, "EmpNo");
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "EmpNm", QStringLiteral("张一帆"));
    type(*form, "EmpCode", QStringLiteral("ZYF"));
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("02")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
    ASSERT_EQ(post(*form), QString());
    // The row he stands on, with no other row lost or added.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("E1"));
    // Reads the current row without moving the cursor. These checks must therefore stay ahead of
    // the final column() call, which leaves the cursor at the end.
    const auto shown = [&](const char* field) { return form->datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    // This list joins the name and the mnemonic code into one text: 张一帆 with code ZYF is shown as
    // 张一帆(ZYF). The HR form is expected to show the plain name instead.
    EXPECT_EQ(shown("EmpNm"), QStringLiteral("张一帆(ZYF)"));
    EXPECT_EQ(shown("EmpCode"), QStringLiteral("ZYF"));
    EXPECT_EQ(shown("ComNo") + u'/' + shown("ComNm"), QStringLiteral("02/分公司"));
    EXPECT_EQ(shown("DeptNo") + u'/' + shown("DeptNm"), QStringLiteral("11/研发部"));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), before);
}

TEST_P(EmployeeFormTest, TheHrEditionChecksJobNumbersAndIdentityNumbersAndStoresThePostAndThePhoto)
{
    // Gives job number G1 an owner, so that the first case below collides with it.
    direct(QStringLiteral("UPDATE TAF074 SET GH = 'G1' WHERE EmpNo = 'E1'"));
    direct(QStringLiteral("INSERT INTO TAX007 (PostNo, PostName, PostCode) VALUES ('P1', '经理', 'JL')"));
    auto form = make<TTAF074Form>();
    form->runPasswordDialog = [](QString&) { return false; };
    // The folder and the picture in it are deleted when this object goes out of scope, so it has
    // to live as long as the form may still read the file.
    QTemporaryDir folder;
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QString picture = folder.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(picture));
    // Replaces the file window by a fixed path, so a click on the photo button picks this picture
    // without waiting for a user.
    form->ChoosePhotoFile = [&] { return picture; };
    // Runs one complete entry from append to post and returns the refusal text. Only the job
    // number and the identity number vary, so a different outcome between two cases can only come
    // from them. The photo is picked anew each time because a new entry starts without one.
    const auto save = [&](const char* gh, const char* card) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        form->ImageBitBtn->click();
        type(*form, "EmpNm", QStringLiteral("孙七"));
        type(*form, "EmpCode", QStringLiteral("SQ"));
        type(*form, "GH", QString::fromLatin1(gh));
        type(*form, "IDCardNo", QString::fromLatin1(card));
        form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
        form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
        form->PostBox->setCurrentIndex(form->PostBox->findData(QStringLiteral("P1")));
        return post(*form);
    };
    // Each refused case breaks one rule, and the good one comes last because it stores the
    // employee. In the fourth the birth date reads 19491331, with month 13. For the last two, the
    // weighted sum of the first 17 digits is 167, and 167 mod 11 is 2, which calls for the check
    // character X; a final 2 is therefore wrong.
    const struct {
        const char* gh;
        const char* card;
        bool saved;
    } cases[] = {
        {"G1", "", false},                   // another employee's job number
        {"G7", "11010519491231002", false},  // 17 characters
        {"G7", "11010519491231002A", false}, // a letter other than X
        {"G7", "110105194913310021", false}, // no such birth date
        {"G7", "110105194912310022", false}, // a wrong check character
        {"G7", "11010519491231002X", true},
    };
    // The same code SQ and, after the first case, the same job number G7 are used again in each
    // round. The last round can only succeed if the refused ones stored nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(save(c.gh, c.card).isEmpty(), c.saved);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT PostName FROM VAF074 WHERE EmpNm = '孙七'")), QStringLiteral("经理"));
    // Exactly one row shows that the refused attempts left no employee behind and that the photo
    // went in with the saved one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNm = '孙七' AND EmpPhoto IS NOT NULL AND GH = 'G7'")), 1);

    // The next employee picks no photo: he gets none (the one picked before was 孙七's).
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // An append has to empty the picture shown, or the photo of the employee before would be saved
    // with this one.
    EXPECT_EQ(form->EmpImage->pixmap().isNull(), true);
    type(*form, "EmpNm", QStringLiteral("周八"));
    type(*form, "EmpCode", QStringLiteral("ZB"));
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNm = '周八' AND EmpPhoto IS NULL")), 1);
    // Opening 孙七 again shows his photo.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNm"), Variant(QStringLiteral("孙七"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_FALSE(form->EmpImage->pixmap().isNull());
    EXPECT_EQ(form->EmpNm->text(), QStringLiteral("孙七"));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(EmployeeFormTest, TheHrListShowsPersonalAndArchiveColumnsInGroupsAndNarrowsByJobNumberAndClass)
{
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('80', '档案列', 1)"));
    // G12 contains G1 and G3 does not, so the partial match further down must find E1 alone.
    direct(QStringLiteral("UPDATE TAF074 SET GH = 'G12' WHERE EmpNo = 'E1'"));
    direct(QStringLiteral("UPDATE TAF074 SET GH = 'G3' WHERE EmpNo = 'E2'"));
    direct(QStringLiteral("INSERT INTO TAX011 (NationNo, NationName) VALUES ('1', '汉族')"));
    direct(QStringLiteral("INSERT INTO TDB054 (EmpNo, Sex, NationNo, Memo) VALUES ('E1', '男', '1', '老员工')"));
    direct(QStringLiteral("INSERT INTO TAX015 (LeveledNo, LeveledName) VALUES ('L1', '初级'), ('L2', '中级'), ('L3', '高级')"));
    // Two grades on his newest date still make one row for him.
    direct(QStringLiteral("INSERT INTO TAX001 (ID, EmpNo, LeveledNo, Start1Dt) VALUES (1, 'E1', 'L1', '2025-01-01'), (2, 'E1', 'L2', '2026-01-01'), "
                          "(3, 'E1', 'L3', '2026-01-01')"));
    // 研发 (C11) lies below 技术 (C1) by its path, and 行政 (C2) is a separate branch. E2 is put in the
    // lower class C11, E3 in C2 and E1 in none, so checking C1 can find E2 only through the path.
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, ParentClsNo, NoPath, ListSn, Start1State) VALUES "
                          "('C1', '技术', NULL, '/C1/', 1, 1), ('C11', '研发', 'C1', '/C1/C11/', 1, 1), ('C2', '行政', NULL, '/C2/', 2, 1)"));
    direct(QStringLiteral("INSERT INTO TAF025 (EmpNo, EmpClsNo) VALUES ('E2', 'C11'), ('E3', 'C2')"));
    auto form = make<TTAF074Form>();
    form->ShowAll();
    TDataSet& list = form->datasetResult;
    // The filter leaves out employees of the account set whose keys have no E. Since column()
    // keeps duplicates, a join that doubled E1 because of his two grades of the same date would
    // show here as a second E1.
    EXPECT_EQ(column(list, "EmpNo").filter(QStringLiteral("E")), (QStringList{"E1", "E2", "E3"})) << "one row an employee";
    ASSERT_TRUE(list.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    EXPECT_EQ(list.FieldByName(QStringLiteral("EmpNm")).AsString(), QStringLiteral("张一")) << "the plain name";
    EXPECT_EQ(list.FieldByName(QStringLiteral("DB_EMPEXCOLNationName")).AsString(), QStringLiteral("汉族"));
    // Grades L2 and L3 share the date 2026-01-01, so either may be shown. The test rules out the
    // older 初级 and, in the next line, an empty value, without fixing which of the two wins.
    EXPECT_NE(list.FieldByName(QStringLiteral("DB_ARCHCOLLeveledName")).AsString(), QStringLiteral("初级")) << "his newest grade";
    EXPECT_FALSE(list.FieldByName(QStringLiteral("DB_ARCHCOLLeveledName")).AsString().isEmpty());
    // The part before the bar is the heading of the column group and the part after it the
    // column's own title.
    EXPECT_EQ(list.FieldByName(QStringLiteral("DB_EMPEXCOLSex")).DisplayLabel(), QStringLiteral("辅助信息|性别"));
    EXPECT_EQ(list.FieldByName(QStringLiteral("DB_ARCHCOLLeveledName")).DisplayLabel(), QStringLiteral("辅助信息|级别"));

    // "辅助信息" off hides its columns and the box follows the grid.
    ASSERT_TRUE(form->CheckBoxFZ->isVisible());
    form->CheckBoxFZ->click();
    // Gives false both for a hidden column and for one that does not exist. The check that GH is
    // still shown proves that the search does find columns by their field name.
    const auto shown = [&](const char* field) {
        for (int i = 0; i < form->ResultGrid()->Columns().Count(); ++i)
            if (form->ResultGrid()->Columns()[i].FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return form->ResultGrid()->Columns()[i].Visible();
        return false;
    };
    EXPECT_FALSE(shown("DB_EMPEXCOLSex"));
    EXPECT_TRUE(shown("GH"));
    // Sets the boxes from the columns the grid shows. The group was just hidden, so the box must
    // come out unchecked and not jump back on.
    form->SyncGroupCheckBoxes();
    EXPECT_FALSE(form->CheckBoxFZ->isChecked());

    // The job number is matched as a part, typed text only as a value.
    form->wwDBEdit8->setText(QStringLiteral("G1"));
    form->Query(form->GetDefaultCondition());
    EXPECT_EQ(column(list, "EmpNo"), QStringList{"E1"});
    // The quotes must reach the query as part of the value. No job number contains this text, so
    // the right answer is an empty list.
    form->wwDBEdit8->setText(QStringLiteral("G1' OR '1'='1"));
    form->Query(form->GetDefaultCondition());
    EXPECT_EQ(column(list, "EmpNo"), QStringList{});
    // Left filled, the box would go on narrowing the list, and E2 with job number G3 would be
    // missing from the class check below.
    form->wwDBEdit8->clear();

    // A checked class lists its members and those of the classes below it.
    ASSERT_TRUE(form->BotFold->isVisible());
    TMutilNaviTreeView& classes = *form->TvEmpcls;
    // The node is searched by name because its index depends on how the tree was built. A node may
    // have no record, hence the test before its name is read, and -1 stops the test below before
    // it is used as an index.
    int tech = -1;
    for (int n = 0; n < classes.treeModel()->nodes().Count(); ++n)
        if (classes.Record(n) && classes.Record(n)->Name == QStringLiteral("技术")) tech = n;
    ASSERT_GE(tech, 0);
    classes.SetNodeChecked(tech, true);
    // The handler of a click on the box is called by hand after the check mark is set through
    // code, and only if the form has assigned one.
    if (classes.OnClickBoxNode) classes.OnClickBoxNode(tech);
    EXPECT_EQ(column(list, "EmpNo"), QStringList{"E2"});
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("employee-hr-form")).isEmpty());
}

TEST_P(EmployeeFormTest, TheSimplifiedFormKeepsTheNewestRecordsOnItsEntryAndLeavesThemInUseWhenStopped)
{
    direct(QStringLiteral("UPDATE TAF074 SET GH = 'G1' WHERE EmpNo = 'E1'"));
    // 李四's code A11 begins with A1, which makes him the similar code named in the message below.
    // A2 and A3 must not be listed there.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E4', 'A11', '李四', 1)"));
    // He starts in department 10 with post P1, so that the edit further down has both a department
    // to change and a post to clear.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, Start1dt, StopUseState) VALUES "
                          "('E4', '01', '10', 'P1', '2026-01-01', 1)"));
    auto form = make<TTAF074ExForm>();
    // Declines the question about an operator, so that no window waits for input during the posts
    // below.
    form->runPasswordDialog = [](QString&) { return false; };
    // No "未分配" node under the top of the tree.
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 1);
    // The assertion on the single top node comes first because topLevelItem(0) is null for an
    // empty tree.
    for (int i = 0; i < form->TreeView->topLevelItem(0)->childCount(); ++i)
        EXPECT_NE(form->TreeView->topLevelItem(0)->child(i)->text(0), QStringLiteral("未分配"));

    // A mnemonic code in use is emptied when its edit is left, the similar ones listed.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EmpNm", QStringLiteral("赵六"));
    type(*form, "EmpCode", QStringLiteral("A1"));
    boxes.requests.clear();
    // Called directly in place of moving the focus out of the edit, which would need an active
    // window.
    form->CheckEmpCode();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("此助记码已存在，请重新输入。\n\r已存在的相似助记码如下：A1,A11"));
    // The box alone is not enough: the code must be gone from the record too, or a later post
    // would still carry it.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("EmpCode")).IsNull());
    // A job number in use is refused with its phrase.
    type(*form, "EmpCode", QStringLiteral("ZL"));
    type(*form, "GH", QStringLiteral("G1"));
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
    boxes.requests.clear();
    form->Action(QStringLiteral("actPost"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The caption has the same phrase 7008 as the refusal for a missing department; the number in
    // brackets, 2005 here and 2006 there, tells the two apart.
    EXPECT_EQ(boxes.requests.last().caption, form->GetPhrase(7008) + QStringLiteral("(2005)"));
    // Only the job number is typed again, so the save also shows that the refused post kept the
    // other entries.
    type(*form, "GH", QStringLiteral("G9"));
    EXPECT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNm = '赵六'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF182 WHERE EmpNo = '%1' AND Start1State = 1").arg(no)), 1);
    // A new employee of this form must be in use and have the automatic verification mark set,
    // although the test never touches either field.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1' AND StopUseState = 1 AND AutoVerifyMark = 1").arg(no)), 1);

    // The query panel: the typed name matched as itself, stopped employees only when asked.
    form->QEmpName->setText(QStringLiteral("李"));
    EXPECT_TRUE(form->GetDefaultCondition().contains(QStringLiteral("李"))) << form->GetDefaultCondition().toStdString();
    form->Query(form->GetDefaultCondition());
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E4"});
    // Taken as a pattern, this would list every employee. No name contains the character itself,
    // so the list must be empty.
    form->QEmpName->setText(QStringLiteral("%"));
    form->Query(form->GetDefaultCondition());
    EXPECT_EQ(form->datasetResult.RecordCount(), 0) << "a wildcard typed is a character";
    form->QEmpName->clear();
    // The list is still empty from the wildcard check. It has to be filled again before E4 can be
    // located.
    form->Query(form->GetDefaultCondition());

    // A modify clears the newest record's post; a stop leaves the records in use.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E4"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    form->ComBox->setCurrentIndex(form->ComBox->findData(QStringLiteral("01")));
    form->DeptBox->setCurrentIndex(form->DeptBox->findData(QStringLiteral("11")));
    EXPECT_EQ(post(*form), QString());
    // COALESCE turns a null post into a dash, so 11/- means department 11 without a post, where
    // the row began as 10 with P1.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo || '/' || COALESCE(PostNo, '-') FROM TAF183 WHERE EmpNo = 'E4'")), QStringLiteral("11/-"));
    // SetStopUse takes no key, so the list has to stand on the employee who is to be stopped.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E4"))));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->SetStopUse();
    // The first box is compared, not the last, because the question comes first and other boxes
    // may follow it.
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否停用该员工？"));
    EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF074 WHERE EmpNo = 'E4'")), 0);
    // The ERP form is expected to close these records when it stops an employee. Here the employee
    // is stopped but his TAF183 row stays in use.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE EmpNo = 'E4' AND StopUseState = 1")), 1);

}

TEST_P(EmployeeFormTest, TheVerificationSettingsSetOnlyTheMarkAndFollowTheirTrees)
{
    // E1 and E2 get the job numbers GE1 and GE2. E3 is left without one on purpose, for the
    // refusal at the end.
    direct(QStringLiteral("UPDATE TAF074 SET GH = 'G' || EmpNo WHERE EmpNo IN ('E1', 'E2')"));
    // All three start with the mark set, so a change to 0 can only come from a save in the form.
    direct(QStringLiteral("UPDATE TAF074 SET AutoVerifyMark = 1 WHERE EmpNo IN ('E1', 'E2', 'E3')"));
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, NoPath, Start1State) VALUES ('K1', '骨干', 'GG', '/K1/', 1)"));
    direct(QStringLiteral("INSERT INTO TAF025 (BlNo, EmpNo, EmpClsNo) VALUES (1, 'E1', 'K1')"));
    auto form = make<TTAF074_1Form>();
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isVisible());

    form->SelectDept(QStringLiteral("10"));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), (QStringList{"E1", "E2"})) << "the department and the one below it";
    // The key -2 stands for the node of employees without a class. E1 is in K1 and must be
    // missing, while E2 has no class and must be there.
    form->SelectClass(QStringLiteral("-2"));
    EXPECT_FALSE(column(form->datasetResult, "EmpNo").contains(QStringLiteral("E1"))) << "未分类: no class";
    EXPECT_TRUE(column(form->datasetResult, "EmpNo").contains(QStringLiteral("E2")));
    form->SelectClass(QStringLiteral("K1"));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E1"});

    // The mark alone changes; an employee without a job number is not saved here.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "AutoVerifyMark", Variant(false));
    EXPECT_EQ(post(*form), QString());
    // One condition covers both the cleared mark and the unchanged name, so a save that also
    // touched the name would give 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = 'E1' AND AutoVerifyMark = 0 AND EmpNm = '张一'")), 1);
    // The list still holds only the members of K1. The node -1 widens it to all departments,
    // without which E3 could not be located.
    form->SelectDept(QStringLiteral("-1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E3"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "AutoVerifyMark", Variant(false));
    // Only the end of the message is compared. The stored mark must still be 1 afterwards, so the
    // refusal has to come before anything is written.
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("没有填写！")));
    EXPECT_EQ(count(QStringLiteral("SELECT AutoVerifyMark FROM TAF074 WHERE EmpNo = 'E3'")), 1);
}

TEST_P(EmployeeFormTest, TheCompanyTreeTheQuickFilterAndTheRowNumbersNarrowAndCountTheList)
{
    // E3 gets company 02 here although his TAF183 row names 01. The company tree must therefore
    // follow TAF182: if it read the other table, a click on 02 would list nobody of the three.
    direct(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1Dt, Start1State) VALUES ('E1', '01', '2026-01-01', 1), "
                          "('E2', '01', '2026-01-01', 1), ('E3', '02', '2026-01-01', 1)"));
    auto form = make<TTAF074_ERPForm>();
    form->ShowAll();
    // Unlike column() this keeps the order of the rows, since the point is that the numbers run 1,
    // 2, 3 as displayed. It also leaves the cursor at the end.
    const auto numbers = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("ID2")).AsString().trimmed();
        return out;
    };
    // Finds a node at any depth by the key stored in it. Making it current does not emit
    // itemClicked, so the signal is sent by hand to reach the form's click handler. An unknown key
    // gives false, which the callers assert on.
    const auto clickNode = [&](QTreeWidget* tree, const QString& key) {
        const auto items = tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : items)
            if (item->data(0, Qt::UserRole).toString() == key) {
                tree->setCurrentItem(item);
                emit tree->itemClicked(item, 0);
                return true;
            }
        return false;
    };
    // The account set may hold more employees than the three added here, so the total is taken
    // from the list and used later to see that every filter has been lifted.
    const int all = form->datasetResult.RecordCount();
    ASSERT_GE(all, 3);
    QStringList expected;
    for (int i = 1; i <= all; ++i) expected << QString::number(i);
    EXPECT_EQ(numbers(), expected) << "ID2 numbers the rows as shown";

    // The company tree: 全部公司 at the top, the companies in use below.
    ASSERT_EQ(form->TreeView2->topLevelItemCount(), 1);
    EXPECT_EQ(form->TreeView2->topLevelItem(0)->text(0), QStringLiteral("全部公司"));
    ASSERT_TRUE(clickNode(form->TreeView2, QStringLiteral("02")));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E3"});
    ASSERT_TRUE(clickNode(form->TreeView2, QStringLiteral("01")));
    const QStringList first = column(form->datasetResult, "EmpNo");
    EXPECT_TRUE(first.contains(QStringLiteral("E1")) && first.contains(QStringLiteral("E2")) && !first.contains(QStringLiteral("E3")));
    // Company and department together.
    ASSERT_TRUE(clickNode(form->TreeView, QStringLiteral("11")));
    // Company 01 is still chosen in the other tree, so this list is the overlap of both choices:
    // of E1 and E2 only E2 stands in department 11.
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E2"});
    // Each tree keeps its own choice, so both have to go back to the top node before the full
    // count returns.
    ASSERT_TRUE(clickNode(form->TreeView, QStringLiteral("-1")));
    ASSERT_TRUE(clickNode(form->TreeView2, QStringLiteral("-1")));
    EXPECT_EQ(form->datasetResult.RecordCount(), all);

    // "员工:" matches the name or the mnemonic code, as typed; the numbers follow the rows left.
    form->FQNm->setText(QStringLiteral("张二"));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E2"});
    // The numbers belong to the rows left, so the only one starts again at 1 instead of keeping
    // its place in the full list.
    EXPECT_EQ(numbers(), QStringList{"1"});
    // Blanks around the text are dropped before it is compared, but the case is not: A3 finds E3
    // and a3 finds nobody.
    form->FQNm->setText(QStringLiteral(" A3 "));
    EXPECT_EQ(column(form->datasetResult, "EmpNo"), QStringList{"E3"});
    form->FQNm->setText(QStringLiteral("a3"));
    EXPECT_TRUE(form->datasetResult.IsEmpty()) << "case as typed";
    // Under the in-use view as well: a stopped employee stays out.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo = 'E2'"));
    form->FQNm->setText(QStringLiteral("张"));
    // The stop above was written straight to the database, so the form has to read again before it
    // can know of it. The filter 张 fits all three names, which leaves the in-use view as the only
    // reason for E2 to be missing.
    form->Refresh();
    form->ShowInUse();
    const QStringList inUse = column(form->datasetResult, "EmpNo");
    EXPECT_TRUE(inUse.contains(QStringLiteral("E1")) && inUse.contains(QStringLiteral("E3")) && !inUse.contains(QStringLiteral("E2")));
    form->FQNm->clear();
    form->ShowAll();
    // The full view counts the stopped E2 too, so the total is the same as at the start.
    EXPECT_EQ(form->datasetResult.RecordCount(), all);

    // 隐藏导航 and 显示导航 take turns.
    form->show();
    ASSERT_TRUE(form->Action(QStringLiteral("ActClosePanelNevigation"))->Execute());
    EXPECT_FALSE(form->PanelNagavition->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("ActClosePanelNevigation"))->isVisible());
    ASSERT_TRUE(form->Action(QStringLiteral("ActShowPanelNevigation"))->Execute());
    EXPECT_TRUE(form->PanelNagavition->isVisible());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("employee-form-navigation")).isEmpty());
}

TEST_P(EmployeeFormTest, TheCodeTablesOpenFromTheFormAndThePasswordActionOffersToMakeAnOperator)
{
    auto form = make<TTAF074_ERPForm>();
    form->ShowAll();
    QStringList opened;
    // Takes the place of running a window modally: it notes the class and returns at once. The
    // class name comes with its namespaces, hence the comparisons by ending only. The names are
    // noted in the order of the loop below, which the indexes 0 to 2 rely on.
    form->RunDialog = [&](TForm& f) { opened << QString::fromLatin1(f.metaObject()->className()); };
    for (const char* name : {"ActSetTypeNo", "ActSetPostNo", "ActSetMessageClsNo"})
        ASSERT_TRUE(form->Action(QString::fromLatin1(name))->Execute()) << name;
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("TTAF026Form")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("TTAX007Form")));
    EXPECT_TRUE(opened[2].endsWith(QStringLiteral("TTAX019Form")));

    // Not an operator: asked, and No makes none.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E1"))));
    int typed = 0;
    // Acts as a user who types a password and confirms. The text goes back through the reference,
    // and the counter tells whether the form got as far as asking for it.
    form->runPasswordDialog = [&](QString& password) {
        ++typed;
        password = QStringLiteral("abc123");
        return true;
    };
    boxes.requests.clear();
    boxes.answers = {IDNO};
    opened.clear();
    ASSERT_TRUE(form->Action(QStringLiteral("ActEditPassword"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("张一(A1) 不是操作者，是否将其设置为操作者？"));
    // The refusal must come before the password is asked for, so nothing may have been typed.
    EXPECT_EQ(typed, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = 'E1'")), 0);
    // Yes: the password typed makes him one; the next time the password window opens for him.
    boxes.answers = {IDYES};
    ASSERT_TRUE(form->Action(QStringLiteral("ActEditPassword"))->Execute());
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = 'E1'")), 1);
    // Making him an operator takes its password through runPasswordDialog, not through a window of
    // RunDialog, so nothing was noted here.
    EXPECT_TRUE(opened.isEmpty());
    // E1 now has a TAQ005 row, so the same action takes the other branch and opens the window for
    // changing a password.
    ASSERT_TRUE(form->Action(QStringLiteral("ActEditPassword"))->Execute());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("TTAF074_EditPasswordForm")));
}

TEST_P(EmployeeFormTest, TheClassWindowGivesTheCheckedEmployeesOneClassOfEachGroup)
{
    // Two groups, A with the classes A1 and A2, and B with B1. The order number 7 of B1 is unlike
    // any other, so it can be recognised when it is copied to the employee. E1 starts in A2.
    direct(QStringLiteral("INSERT INTO TAF026 (EmpClsNo, EmpClsName, EmpClsCode, ParentClsNo, NoPath, NamePath, Start1State, ListSn) VALUES "
                          "('A', '规模', 'GM', NULL, '/A/', '/规模/', 1, 1), ('A1', '大', 'D', 'A', '/A/A1/', '/规模/大/', 1, 1), "
                          "('A2', '小', 'X', 'A', '/A/A2/', '/规模/小/', 1, 2), "
                          "('B', '职能', 'ZN', NULL, '/B/', '/职能/', 1, 2), ('B1', '销售', 'XS', 'B', '/B/B1/', '/职能/销售/', 1, 7)"));
    direct(QStringLiteral("INSERT INTO TAF025 (BlNo, EmpNo, EmpClsNo, ListSn) VALUES (1, 'E1', 'A2', 2)"));
    auto form = make<TTAF074_ERPForm>();
    form->ShowAll();
    ASSERT_NE(form->RowSelect(), nullptr);
    boxes.requests.clear();
    // Run with no row checked, the action must only give its message.
    ASSERT_TRUE(form->Action(QStringLiteral("actTypeManage"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选记录，再设置分类！"));

    // Checks a row by the value of the selection's key field, which is why the list must stand on
    // that row first. The selection adds up: a second call leaves the first employee checked. An
    // ASSERT in here returns only from the lambda, not from the test.
    const auto check = [&](const char* empNo) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("EmpNo"), Variant(QString::fromLatin1(empNo))));
        form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
    };
    // Goes through the tree at every depth. An unknown key gives null, and the callers use the
    // result at once, so they may only ask for classes inserted above.
    const auto node = [](TEmpClassDialog& d, const char* key) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(d.TreeCust); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QString::fromLatin1(key)) return *it;
        return nullptr;
    };
    check("E1");
    QStringList shown;
    form->RunDialog = [&](TForm& f) {
        auto* d = qobject_cast<TEmpClassDialog*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CheckedClasses(), QStringList{"A2"}) << "one employee: his own classes";
        // Qt draws a check box only where an item has a check state, so an invalid value here
        // means the group cannot be checked.
        EXPECT_EQ(node(*d, "A")->data(0, Qt::CheckStateRole), QVariant()) << "a group has no check box";
        // Checking A1 must take the mark off A2 in the same group, while B1 in the other group is
        // left alone.
        node(*d, "A1")->setCheckState(0, Qt::Checked);
        node(*d, "B1")->setCheckState(0, Qt::Checked);
        EXPECT_EQ(node(*d, "A2")->checkState(0), Qt::Unchecked) << "one class of each group";
        d->BtnOK->click();
        shown << QStringLiteral("one");
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actTypeManage"))->Execute());
    // An ASSERT that fails inside the callback only leaves the callback. The entry added at its
    // end proves that the window was opened and went through to OK.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!"));
    // text() is compared with one value, and the order by class puts A1 ahead of B1. A2 must be
    // gone, and the order number 1 is that of A1, not the 2 stored before.
    EXPECT_EQ(text(QStringLiteral("SELECT EmpClsNo || ':' || CAST(ListSn AS VARCHAR(5)) FROM TAF025 WHERE EmpNo = 'E1' ORDER BY EmpClsNo")),
              QStringLiteral("A1:1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF025 WHERE EmpNo = 'E1'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF025 WHERE EmpNo = 'E1' AND EmpClsNo = 'B1'")), 7);

    // Several employees start from nothing checked; an empty choice takes all their classes.
    check("E2");
    form->RunDialog = [&](TForm& f) {
        auto* d = qobject_cast<TEmpClassDialog*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->CheckedClasses().isEmpty());
        d->BtnOK->click();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actTypeManage"))->Execute());
    // The two classes E1 was given are removed and E2 gains none, so OK with nothing checked
    // stores the empty choice and does not count as a cancel.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF025 WHERE EmpNo IN ('E1', 'E2')")), 0);
}

} // namespace

// Tests written with TEST_P run only once the suite is given its parameters, which happens here.
// The SQL in the tests therefore has to be accepted by both backends.
ORVIA_BOTH_BACKENDS(EmployeeFormTest);
