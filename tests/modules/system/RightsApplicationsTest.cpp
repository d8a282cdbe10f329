// Where an operator meets a missing right: the no-right box and its offer to
// apply, the application filed from the operation setting form, listed,
// examined by an administrator who sets what it asks for, and deleted only
// by its applicant.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/data/rights/ApplyText.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"
#include "modules/system/SystemModule.h"
#include "modules/system/rights/TApplyPopeViewFrm.h"
#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"
#include "modules/system/rights/TTAQ001_SelectHandlerObjectSingleForm.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "modules/system/rights/TTAQ005_1Form.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QListWidget>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// The tests take the roles of applicant (login 2) and super user (login 1) in turn. The forms are
// modal, so a test queues a zero timer before the blocking call, and the timer's lambda works the
// form from inside its event loop.
class RightsApplicationsTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Login 2 loses his rights on the receipts, so rights found there later must come from an
        // application.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(Receipts));
    }
    // Changes the connection and the client's LoginInfo together. HandlerNo is read from the table
    // because an application records its applicant by that number and not by the login.
    void logInAs(int loginId)
    {
        ASSERT_EQ(logIn(dm->DBConn, loginId, seededPassword(loginId)), 0);
        dm->LoginInfo.LoginID = loginId;
        dm->LoginInfo.HandlerNo = scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = %1").arg(loginId)).toString();
    }
    // A null value leaves the table without the row, which is a case of its own.
    void setApplySwitch(const char* value)
    {
        direct(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'ApplyPope'"));
        if (value) direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('ApplyPope', '%1')").arg(QLatin1String(value)));
        // Closing drops the rows already loaded; otherwise the old switch could still be read from
        // them.
        dm->DataSetTAS114.Close();
    }
};

TEST_P(RightsApplicationsTest, TheNoRightBoxFitsItsMessageAndOffersAnApplicationOnlyWhenSwitchedOn)
{
    setApplySwitch(nullptr);
    {
        TVQUnPermissionDlgFrm box;
        box.setDataModule(dm.get());
        box.Initialize();
        box.SetTitle(QStringLiteral("提示"));
        box.SetMessage(QStringLiteral("没有权限"));
        box.SetFlags(4);
        // The flags are shown padded to eight digits.
        EXPECT_EQ(box.FlagsText(), QStringLiteral("00000004"));
        EXPECT_EQ(box.IconName(), QStringLiteral("DLG_ICONINFORMATION"));
        box.show();
        // A short message doesn't stretch the box beyond its least size.
        EXPECT_EQ(box.width(), TVQUnPermissionDlgFrm::MinWidth);
        EXPECT_EQ(box.height(), TVQUnPermissionDlgFrm::MinHeight);
        EXPECT_FALSE(box.btnPopeApply->isVisible()) << "a missing switch reads as \"0\"";
        EXPECT_FALSE(box.btnQueryPermission->isVisible());
        // The one button placed as the centred group of itself and its gap.
        EXPECT_EQ(box.btnClose->x() + box.btnClose->width(), (box.width() + box.btnClose->width() + 10) / 2);
        // The message centred between its strips.
        EXPECT_EQ(box.pnlDisplayLeft->width(), box.pnlDisplayRight->width());
        EXPECT_FALSE(box.redtMessage->verticalScrollBar()->isVisible());
    }
    // The icon depends on the flags alone, so these boxes need neither data module nor Initialize.
    // A value without an icon of its own, such as 0x50, gets the information icon, as 4 did above.
    for (const auto& [flags, icon] : {std::pair{0x10, "DLG_ICONERROR"}, {0x20, "DLG_ICONQUESTION"}, {0x30, "DLG_ICONWARNING"},
                                      {0x80, "DLG_ICONINFORMATION"}, {0x50, "DLG_ICONINFORMATION"}}) {
        TVQUnPermissionDlgFrm box;
        box.SetFlags(flags);
        EXPECT_EQ(box.IconName(), QString::fromLatin1(icon)) << flags;
    }

    setApplySwitch("1");
    TVQUnPermissionDlgFrm box;
    box.setDataModule(dm.get());
    box.Initialize();
    // More lines than the box can show, to force the scroll bar.
    QStringList lines;
    for (int i = 1; i <= 25; ++i) lines << QStringLiteral("第%1行").arg(i);
    box.SetMessage(lines.join(u'\n'));
    // Runs inside ShowModal below, where visibility and positions are those of the shown box. The
    // click at the end is what lets ShowModal return.
    QTimer::singleShot(0, &box, [&] {
        EXPECT_TRUE(box.btnPopeApply->isVisible());
        EXPECT_TRUE(box.redtMessage->isEnabled()) << "25 lines scroll";
        EXPECT_EQ(box.redtMessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_LT(box.btnPopeApply->x(), box.btnClose->x());
        box.btnPopeApply->click();
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
    // The modal result says just that the box was answered; Choice tells which button it was.
    EXPECT_EQ(box.Choice(), TVQUnPermissionDlgFrm::PopeApply);
}

TEST_P(RightsApplicationsTest, AnApplicationTextReadsBackWhatItAsks)
{
    // Data sets built in memory stand in for the forms' own, so the text is tested without the
    // database.
    TClientDataSet operators, matrix, leash;
    operators.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    operators.CreateDataSet();
    operators.AppendRecord({2});
    operators.AppendRecord({3});
    // One row for each object; a column named f and an operation number says whether that
    // operation is asked for.
    matrix.FieldDefs().Add(QStringLiteral("ObjectNo"), ftInteger);
    matrix.FieldDefs().Add(QStringLiteral("IfEdit"), ftBoolean);
    matrix.FieldDefs().Add(QStringLiteral("f101"), ftBoolean);
    matrix.FieldDefs().Add(QStringLiteral("f102"), ftBoolean);
    matrix.FieldDefs().Add(QStringLiteral("f103"), ftBoolean);
    matrix.CreateDataSet();
    matrix.AppendRecord({Receipts, true, true, false, true});
    // False in f101 and null in f102 both count as not asked for, which leaves 103.
    matrix.AppendRecord({Invoices, true, false, Variant::null(), true});
    // String fields need a size; the other types are added with 0.
    for (auto [name, type] : {std::pair{"ObjectNo", ftInteger}, {"Loginid", ftInteger}, {"LeashMonth", ftInteger},
                              {"StartDt", ftDateTime}, {"EndDt", ftDateTime}, {"CompanyList", ftString}, {"DeptList", ftString},
                              {"EmployeeList", ftString}, {"OperationType", ftString}, {"Money", ftBoolean}, {"Num", ftBoolean},
                              {"Cost", ftBoolean}})
        leash.FieldDefs().Add(QString::fromLatin1(name), type, type == ftString ? 200 : 0);
    leash.CreateDataSet();
    // Values go by position, in the order of the definitions above: object, login 3, three months,
    // no dates, then the lists and the sums. The restriction belongs to login 3 alone.
    leash.AppendRecord({Receipts, 3, 3, Variant::null(), Variant::null(), QStringLiteral("01,02"), QStringLiteral("-1"),
                        QStringLiteral("-1"), Variant::null(), true, false, true});

    const QStringList objects{QString::number(Receipts), QString::number(Invoices)};
    // Without restrictions: none written, none read.
    ApplyContent plain = ReadApplyText(BuildApplyText(operators, matrix, &leash, 0, objects, objects, false), {"2", "3"});
    EXPECT_TRUE(plain.Leashes.empty());
    EXPECT_TRUE(plain.Lines.isEmpty());
    // The entries run operator by operator: 0 and 1 are login 2 with receipts and invoices, 2 and
    // 3 are login 3 with the same.
    ASSERT_EQ(plain.Rights.size(), 4u) << "two operators with two objects each";
    // In this view the key of an entry is the object, and the operator is held in the entry
    // itself.
    EXPECT_EQ(plain.Rights[0].first, QString::number(Receipts));
    EXPECT_EQ(plain.Rights[0].second.Handles, QStringLiteral("101,103"));
    EXPECT_EQ(plain.Rights[1].second.Handles, QStringLiteral("103"));
    EXPECT_EQ(plain.Rights[2].second.LoginID, QStringLiteral("3"));
    EXPECT_EQ(plain.Rights[2].second.Handles, QStringLiteral("101,103")) << "the same operations for both operators";
    EXPECT_EQ(plain.Operators, QStringList({"2", "3"}));
    EXPECT_EQ(plain.Objects, objects);

    // With restrictions: a moving range of months and no dates; an unknown operator is skipped.
    const QString text = BuildApplyText(operators, matrix, &leash, 0, objects, {QString::number(Receipts)}, true);
    EXPECT_TRUE(text.contains(QStringLiteral("IFGetLeash=\"1\"")));
    // A range counted in months must not carry dates as well, or a reader would find two ranges.
    EXPECT_FALSE(text.contains(QStringLiteral("From=")));
    // Login 2 is in the text but not in the list of known operators, so he is left out and login 3
    // becomes the first operator.
    ApplyContent withLeash = ReadApplyText(text, {"3"});
    EXPECT_EQ(withLeash.FirstOperator, QStringLiteral("3"));
    ASSERT_EQ(withLeash.Leashes.size(), 1u);
    EXPECT_EQ(withLeash.Leashes[0].LeashMonth, 3);
    EXPECT_TRUE(withLeash.Leashes[0].StartDt.isEmpty());
    EXPECT_EQ(withLeash.Leashes[0].CompanyList, QStringLiteral("01,02"));
    // Booleans travel as the words True and False, so they are compared as text.
    EXPECT_EQ(withLeash.Leashes[0].Money, QStringLiteral("True"));
    EXPECT_EQ(withLeash.Leashes[0].Num, QStringLiteral("False"));
    EXPECT_EQ(withLeash.Lines.size(), 10);

    // Stored texts: "NULL" months, lists with line breaks for commas.
    const ApplyContent stored = ReadApplyText(
        QStringLiteral("<ApplyText count=\"0\" IFGetLeash=\"1\"><OperationView OperationView=\"1\"/><LoginID ID=\"2\">"
                       "<ObjectID ID=\"%1\"><HandleNo ID=\"101&#10;102\"/><ConTrolText><ComLeash ID=\"01&#10;02\"/>"
                       "<TimeLeash LeashMonth=\"NULL\"/></ConTrolText></ObjectID></LoginID></ApplyText>")
            .arg(Receipts),
        {"2"});
    // The text above writes the line breaks as character references, because an XML parser turns a
    // raw line break inside an attribute into a space. Read back, they become commas.
    EXPECT_EQ(stored.View, 1);
    ASSERT_EQ(stored.Rights.size(), 1u);
    EXPECT_EQ(stored.Rights[0].first, QStringLiteral("2")) << "by object the key is the operator";
    EXPECT_EQ(stored.Rights[0].second.Handles, QStringLiteral("101,102"));
    ASSERT_EQ(stored.Leashes.size(), 1u);
    // The word "NULL" reads as no value, which must stay different from a range of 0 months.
    EXPECT_FALSE(stored.Leashes[0].LeashMonth.has_value());
    EXPECT_EQ(stored.Leashes[0].CompanyList, QStringLiteral("01,02"));
    // A text with another root element is refused with an exception and doesn't pass as an empty
    // application.
    EXPECT_THROW(ReadApplyText(QStringLiteral("<Other/>"), {}), EConvertError);
}

// Follows one application through its whole life: filed by login 2, refused for deletion while it
// carries another applicant's number, then granted and deleted by the super user.
TEST_P(RightsApplicationsTest, AnOperatorAppliesAndAnAdministratorSetsWhatHeAskedFor)
{
    registerSystemModule();
    logInAs(2);
    // Kept for comparing with ApplyManNo and for putting that number back after it has been
    // changed by hand.
    const QString applicant = dm->LoginInfo.HandlerNo;
    {
        TApplyPopeViewFrm list;
        list.setDataModule(dm.get());
        list.SetManageMode(false);
        // With the object given beforehand, ApplyPope goes straight to the setting form and needs
        // no object chooser.
        list.ApplyObjects = QString::number(Receipts);
        QTimer::singleShot(0, &list, [&] {
            // The list hands out the setting form it has opened; that form exists once ApplyPope
            // below has started, which is why this runs from the timer.
            TTAQ001_SetPopeForm* setting = list.SetPopeForm();
            ASSERT_NE(setting, nullptr);
            EXPECT_EQ(setting->Mode(), QStringLiteral("Apply"));
            EXPECT_FALSE(setting->EditApplyName1->text().isEmpty()) << "a name made of the applicant and the day";
            TDataSet& rows = setting->PopeOperDataSet;
            ASSERT_EQ(rows.RecordCount(), 1);
            EXPECT_FALSE(rows.FieldByName(QStringLiteral("f104")).AsBoolean()) << "he holds nothing on the receipts";
            // Edits the matrix as a user would in the grid: 104 and 203 are the two operations
            // followed through the rest of the test.
            rows.Edit();
            rows.FieldByName(QStringLiteral("f104")).SetAsBoolean(true);
            rows.FieldByName(QStringLiteral("f203")).SetAsBoolean(true);
            rows.Post();
            // Saves the application and ends the form, so that ApplyPope returns.
            setting->ActPost->trigger();
        });
        ASSERT_TRUE(list.ApplyPope());
        EXPECT_EQ(lastBox(), QStringLiteral("申请成功！"));
        EXPECT_TRUE(list.ApplyFiled);
        EXPECT_EQ(list.ApplyOperators, QStringLiteral("2"));
        EXPECT_TRUE(rights(2, Receipts).isEmpty()) << "an application grants nothing";
        ASSERT_EQ(list.ApplyViewDataSet.RecordCount(), 1);
        EXPECT_EQ(list.ApplyViewDataSet.FieldByName(QStringLiteral("ApplyState")).AsString(), QStringLiteral("未设置"));
        EXPECT_EQ(list.ApplyViewDataSet.FieldByName(QStringLiteral("ApplyManNo")).AsString().trimmed(), applicant);
        EXPECT_FALSE(list.ActModify->isVisible()) << "he manages nothing";
    }
    const int applyNo = scalar(QStringLiteral("SELECT ApplyNo FROM TAS074")).toInt();

    // Another operator's application is not his to delete; the server says so too.
    logInAs(1);
    // Moves the application to another applicant behind the form's back, so that login 2 is no
    // longer its owner.
    direct(QStringLiteral("UPDATE TAS074 SET ApplyManNo = 'other'"));
    logInAs(2);
    {
        TApplyPopeViewFrm list;
        list.setDataModule(dm.get());
        list.SetManageMode(true);
        list.show();
        // Entry 0 lists applications whether set or not; it finds this unset one here and the set
        // one further down.
        list.ComboBoxApplyState->setCurrentIndex(0);
        ASSERT_EQ(list.ApplyViewDataSet.RecordCount(), 1);
        list.DeleteApplications();
        EXPECT_EQ(lastBox(), QStringLiteral("您不是申请人，不能删除！"));
        // The refusal is checked in the table too, not just by the box.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS074")).toInt(), 1);
        // Calls the routine past the form's own check; it has to fail by itself.
        EXPECT_ANY_THROW(DeleteApplies({QString::number(applyNo)}, &dm->DBConn));
    }
    direct(QStringLiteral("UPDATE TAS074 SET ApplyManNo = '%1'").arg(applicant));

    // The super user opens it with what it asks for ticked, saves, and it is set.
    logInAs(1);
    {
        TApplyPopeViewFrm list;
        list.setDataModule(dm.get());
        list.SetManageMode(true);
        list.show();
        ASSERT_EQ(list.ApplyViewDataSet.RecordCount(), 1) << "applications not yet set are listed at first";
        EXPECT_TRUE(list.ActModify->isVisible());
        // Answers yes to the questions asked while saving and, further down, while deleting.
        boxes.fallback = IDYES;
        QTimer::singleShot(0, &list, [&] {
            TTAQ001_SetPopeForm* setting = list.SetPopeForm();
            ASSERT_NE(setting, nullptr);
            EXPECT_EQ(setting->Mode(), QStringLiteral("ExamApply"));
            TDataSet& rows = setting->PopeOperDataSet;
            ASSERT_EQ(rows.RecordCount(), 1);
            // Login 2 holds nothing on the receipts, so these ticks can come only from the
            // application. 201 was not asked for and stays clear.
            EXPECT_TRUE(rows.FieldByName(QStringLiteral("f104")).AsBoolean());
            EXPECT_TRUE(rows.FieldByName(QStringLiteral("f203")).AsBoolean());
            EXPECT_FALSE(rows.FieldByName(QStringLiteral("f201")).AsBoolean());
            setting->ActPost->trigger();
        });
        list.OpenApplication(QStringLiteral("ExamApply"));
        // The set is compared as a whole: exactly the two operations asked for are granted and no
        // other.
        EXPECT_EQ(rights(2, Receipts), (QSet<QString>{"104", "203"})) << lastBox().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyState FROM TAS074")).toString(), QStringLiteral("1"));
        // Saving reloads the list, and the application, now in state 1, drops out of the view of
        // unset ones.
        EXPECT_TRUE(list.ApplyViewDataSet.IsEmpty()) << "the list shows applications not set";
        list.ComboBoxApplyState->setCurrentIndex(0);
        ASSERT_EQ(list.ApplyViewDataSet.RecordCount(), 1);
        EXPECT_EQ(list.ApplyViewDataSet.FieldByName(QStringLiteral("ApplyState")).AsString(), QStringLiteral("已设置"));
        // The super user is not the applicant, yet he can delete the application.
        list.DeleteApplications();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS074")).toInt(), 0);
    }
}

// The restriction asked for travels inside ApplyText. It is entered by the applicant, must not
// reach TAQ010 when the application is saved, and is written there when the super user examines
// it.
TEST_P(RightsApplicationsTest, AnApplicationCarriesItsRestrictionsAndTheExaminationWritesThem)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('出厂约束配置', '1')"));
    // The row was inserted directly, so rows loaded earlier have to be dropped before the forms
    // read the configuration.
    dm->DataSetTAS114.Close();
    registerSystemModule();
    logInAs(2);
    // Compared again after the applicant has entered his restriction.
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010")).toString();
    {
        // Choosing an object asks the applicant for no restriction he could not read.
        TTAQ001_SelectHandlerObjectForm dialog;
        dialog.setDataModule(dm.get());
        dialog.SetTargets(QStringLiteral("2"), QStringLiteral("Apply"));
        // The hook is called with a dialog about to be shown, so here any call fails the test and
        // names the class of that dialog.
        dialog.BeforeDialog = [](QWidget* w) { ADD_FAILURE() << w->metaObject()->className() << " shown"; };
        dialog.Init(QString(), QString(), {});
        dialog.SelectSystem(QStringLiteral("2"));
        // Choosing is the step that could bring up a restriction form; in the Apply mode the
        // object is simply taken.
        dialog.SetChosen(QString::number(Receipts), true);
        EXPECT_EQ(dialog.Values(), QString::number(Receipts));
    }
    {
        TTAQ001_SetPopeForm form;
        form.setDataModule(dm.get());
        form.Init(TTAQ001_SetPopeForm::ByOperator, QString(), QStringLiteral("2"), QString::number(Receipts),
                  QStringLiteral("进货单"), QStringLiteral("Apply"));
        EXPECT_TRUE(form.ActSetLeash->isVisible()) << "an applicant asks for restrictions too";
        boxes.fallback = IDYES;
        // The hook runs before the restriction form is shown. It fills the form at once but queues
        // the save, which has to happen when the form's event loop is running. The timer is bound
        // to the form and lapses if the form is destroyed first.
        form.BeforeDialog = [](QWidget* w) {
            auto* leash = qobject_cast<TTAQ001_SetLeashForm*>(w);
            ASSERT_NE(leash, nullptr);
            EXPECT_TRUE(leash->Applying());
            leash->TimeGroup->button(TTAQ001_SetLeashForm::MovingMonths)->setChecked(true);
            leash->MonthEdit->setText(QStringLiteral("3"));
            QTimer::singleShot(0, leash, [leash] { leash->ActSaveLeash->trigger(); });
        };
        form.SetLeashOfChosen();
        // The restriction is kept in the form's own data set, one row for the one operator and
        // object, until Save writes it into the text.
        ASSERT_TRUE(form.FDataSetLash.Active());
        EXPECT_EQ(form.FDataSetLash.RecordCount(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010")).toString(), before) << "an application writes no restriction";
        TDataSet& rows = form.PopeOperDataSet;
        // He holds no operation on the receipts, so the one to apply for is ticked by hand.
        rows.Edit();
        rows.FieldByName(QStringLiteral("f104")).SetAsBoolean(true);
        rows.Post();
        form.EditApplyName1->setText(QStringLiteral("三个月"));
        ASSERT_TRUE(form.Save()) << lastBox().toStdString();
    }
    // Reads the text back from the table, so the restriction is checked as stored and not as held
    // by the form.
    const ApplyContent asked = ReadApplyText(scalar(QStringLiteral("SELECT ApplyText FROM TAS074")).toString(), {QStringLiteral("2")});
    ASSERT_EQ(asked.Leashes.size(), 1u);
    EXPECT_EQ(asked.Leashes.front().LeashMonth, 3);

    logInAs(1);
    TApplyPopeViewFrm list;
    list.setDataModule(dm.get());
    list.SetManageMode(true);
    list.show();
    ASSERT_EQ(list.ApplyViewDataSet.RecordCount(), 1);
    boxes.fallback = IDYES;
    // Nothing is changed in the setting form: saving it as opened has to be enough to grant what
    // was asked for.
    QTimer::singleShot(0, &list, [&] { list.SetPopeForm()->ActPost->trigger(); });
    list.OpenApplication(QStringLiteral("ExamApply"));
    EXPECT_EQ(rights(2, Receipts), (QSet<QString>{"104"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LeashMonth FROM TAQ010 WHERE LoginID = 2 AND ObjectNo = %1").arg(Receipts)).toInt(), 3)
        << "the examination writes the restriction asked for";
}

// Finds an open form that the test has no pointer to, because a routine created it. Hidden windows
// are passed over, since a form may still exist after it was closed; with none visible the result
// is null.
template <class Form>
Form* shownForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) return f;
    return nullptr;
}

TEST_P(RightsApplicationsTest, AnApplicationWithoutObjectsChoosesThemBySystemFirst)
{
    logInAs(2);
    TApplyPopeViewFrm list;
    list.setDataModule(dm.get());
    // Filled inside the timer and checked after ApplyPope has returned.
    QStringList candidates, refusedFirst;
    QTimer::singleShot(0, &list, [&] {
        auto* objects = shownForm<TTAQ001_SelectHandlerObjectForm>();
        ASSERT_NE(objects, nullptr);
        objects->SelectSystem(QStringLiteral("2"));
        candidates = objects->Candidates();
        // Nothing is chosen yet, so Confirm refuses and shows a box, whose text is kept because
        // later boxes would replace it as the last one.
        EXPECT_FALSE(objects->Confirm());
        refusedFirst << lastBox();
        objects->SetChosen(QString::number(Receipts), true);
        // The receipts belong to system 2 and vanish from the candidates of system 3. The choice
        // itself must survive the change of system, which the single row in the setting form
        // shows.
        objects->SelectSystem(QStringLiteral("3"));
        EXPECT_FALSE(objects->Candidates().contains(QString::number(Receipts)));
        // Ends the chooser, after which ApplyPope opens the setting form.
        objects->setModalResult(mrOk);
        // Queued from inside the first form's timer, so that it fires when the setting form has
        // taken the chooser's place.
        QTimer::singleShot(0, &list, [&] {
            auto* setting = shownForm<TTAQ001_SetPopeForm>();
            ASSERT_NE(setting, nullptr);
            TDataSet& rows = setting->PopeOperDataSet;
            ASSERT_EQ(rows.RecordCount(), 1);
            EXPECT_EQ(rows.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Receipts);
            rows.Edit();
            rows.FieldByName(QStringLiteral("f104")).SetAsBoolean(true);
            rows.Post();
            setting->ActPost->trigger();
        });
    });
    ASSERT_TRUE(list.ApplyPope());
    EXPECT_TRUE(candidates.contains(QString::number(Receipts)));
    // Object 1524 is not offered under system 2, so the candidates really are narrowed by system.
    EXPECT_FALSE(candidates.contains(QStringLiteral("1524")));
    EXPECT_EQ(refusedFirst, QStringList{QStringLiteral("请选择对象！")});
    const QString text = scalar(QStringLiteral("SELECT ApplyText FROM TAS074")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("ID=\"%1\"").arg(Receipts))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ID=\"104\""))) << text.toStdString();
}

// One object: no ticks; OK takes the current candidate, a double click confirms it.
TEST_P(RightsApplicationsTest, TheSingleObjectChooserTakesTheCurrentCandidate)
{
    TTAQ001_SelectHandlerObjectSingleForm objects;
    objects.setDataModule(dm.get());
    objects.Init(QString(), QStringLiteral("2"), {});
    objects.show();
    ASSERT_TRUE(objects.Candidates().contains(QString::number(Receipts)));
    // Showing the form makes no row current by itself, so there is nothing to take yet.
    EXPECT_FALSE(objects.Confirm()) << "no current candidate";
    for (int i = 0; i < objects.Candidates_->count(); ++i) {
        QListWidgetItem* item = objects.Candidates_->item(i);
        // In Qt a list item carries the checkable flag by default, and a box is drawn only when
        // the item has a check state. The two are therefore tested together.
        EXPECT_FALSE(item->flags() & Qt::ItemIsUserCheckable && item->data(Qt::CheckStateRole).isValid());
        // The object number is in the item's user data; the visible text is not needed to find the
        // row.
        if (item->data(Qt::UserRole).toString() == QString::number(Receipts)) objects.Candidates_->setCurrentItem(item);
    }
    ASSERT_TRUE(objects.Confirm());
    EXPECT_EQ(objects.Values(), QString::number(Receipts));
    // The signal is emitted directly in place of a real mouse event; it has to end the form with
    // mrOk.
    emit objects.Candidates_->itemDoubleClicked(objects.Candidates_->currentItem());
    EXPECT_EQ(objects.ModalResult(), mrOk);
}

TEST_P(RightsApplicationsTest, TheRightsViewAndTheApplicationsOpenThroughTheRegisteredRoutines)
{
    // The routines called below reach their forms through what this registers.
    registerSystemModule();
    setApplySwitch("1");
    bool viewed = false;
    QTimer::singleShot(0, [&] {
        auto* view = shownForm<TTAQ005_1Form>();
        ASSERT_NE(view, nullptr);
        // Stays false if the view never opens, so the check after the call covers both the opening
        // and the content.
        viewed = view->ShowObjectNos == QString::number(Receipts) && view->DataSetHandle.RecordCount() > 0;
        EXPECT_TRUE(view->BtnApplyPope->isVisible()) << "applications are switched on";
        // Closes the view so that the blocking routine can return.
        view->setModalResult(mrCancel);
    });
    ShowOwnPermissionView(QString::number(Receipts));
    EXPECT_TRUE(viewed);

    // The main window's rights query leaves 操作设置 to the super user, even for an administrator.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '2' WHERE LoginID = 2"));
    logInAs(2);
    // Empty until the view has been seen: a button that is hidden and a view that never opened
    // give different results.
    std::optional<bool> settable;
    QTimer::singleShot(0, [&] {
        auto* view = shownForm<TTAQ005_1Form>();
        ASSERT_NE(view, nullptr);
        settable = view->BitBtnSetPope->isVisible();
        view->setModalResult(mrCancel);
    });
    ShowPermissionViewWithTree(QString::number(Receipts));
    EXPECT_EQ(settable, std::optional<bool>(false));
    // The applications are opened as the super user, for whom the list comes up in manage mode.
    logInAs(1);

    bool listed = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<TApplyPopeViewFrm*>(w); list && list->isVisible()) {
                // Records the mode before closing the list; the value stays false if no such list
                // is visible.
                listed = list->ManageMode();
                list->setModalResult(mrCancel);
            }
    });
    OpenRightsApplications(QString(), QStringLiteral("ViewApple"));
    EXPECT_TRUE(listed) << "the super user manages applications";

    // A bill form's "查看审批权限": the object's listed operations among those asked for, nothing else;
    // what is not a number in the list is dropped.
    QStringList handles;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* view = shownForm<TTAQ005_1Form>();
        ASSERT_NE(view, nullptr);
        caption = view->windowTitle();
        // Collects the listed operations row by row before the view is closed.
        for (view->DataSetHandle.First(); !view->DataSetHandle.Eof(); view->DataSetHandle.Next())
            handles << view->DataSetHandle.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed();
        view->setModalResult(mrCancel);
    });
    // Split at the commas, the list gives 104, a middle part that is not a number, and 9999. The
    // middle part is dropped, 9999 is no operation listed for this object, and 104 remains.
    EXPECT_TRUE(ShowAuditRights(nullptr, Receipts, QStringLiteral("104,201) or (1=1,9999")));
    EXPECT_EQ(caption, QStringLiteral("查看审核权限"));
    EXPECT_EQ(handles, QStringList({"104"})) << handles.join(u',').toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(RightsApplicationsTest);
