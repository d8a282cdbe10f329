// The root form and the dialog templates over a real account set: the
// function configuration on the first show only, terms on everything shown
// but never on data, phrases by number, the quote guard of the component walk,
// the user's font size, message boxes and the edit dialog's failing save.

#include "tests/forms/FormsFixture.h"

#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TVQEditDlgFrm.h"
#include "framework/forms/TVQQueryDlgFrm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"
#include "platform/ui/style/TRichEditStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Shows forms, clicks and types in them, and compares captions, fonts, box requests, saved grid
// layouts and dialog results with what the user should meet. The tests share the fixture's data
// module and its recorder of boxes: answers are queued before the call that asks, and requests are
// read by index, so one extra box shifts the later checks. CountingConfig counts how often the
// configuration runs and hides a child by name, while FailingEditor throws from its save until a
// flag is cleared. Whatever a test installs outside its form, such as a callback, it takes out
// again before it ends.
class CountingConfig : public IFunctionConfig {
public:
    void ApplyFunctionConfig(TvqRootForm& form, TADOConnection& connection) override
    {
        ++calls;
        // Checked inside the call: the connection has to be open at the moment the configuration
        // runs, not just by the end of the show.
        EXPECT_TRUE(connection.Connected());
        if (auto* hidden = form.findChild<QWidget*>(QStringLiteral("edtSwitchedOff"))) hidden->hide();
    }
    int calls = 0;
};

class RootFormTest : public FormsTest {};

TEST_P(RootFormTest, TheFunctionConfigurationRunsOnceOnTheFirstShow)
{
    // Held by shared_ptr so the test can still read the count after handing the configuration
    // over.
    auto config = std::make_shared<CountingConfig>();
    SetFunctionConfig(config);
    TvqRootForm form;
    auto* off = new QLineEdit(&form);
    off->setObjectName(QStringLiteral("edtSwitchedOff"));
    form.ShowAsWindow();
    EXPECT_EQ(config->calls, 1);
    EXPECT_TRUE(off->isHidden());
    form.hide();
    form.ShowAsWindow();
    form.hide();
    form.ShowAsWindow();
    EXPECT_EQ(config->calls, 1);
    // The configuration is installed through a free function and not on the form, so it is removed
    // here to keep it from running for forms of later tests.
    SetFunctionConfig(nullptr);
}

TEST_P(RootFormTest, TermsRenameCaptionLabelAndMessageButNeverTheData)
{
    // The same word is also the stored PrepareName value, so a renaming that reached the data
    // would show up in the value check below.
    useTerms({{"客户", "顾客"}});
    TADODataSet customers;
    customers.SetName(QStringLiteral("datasetCustomer"));
    customers.SetConnection(&dm->DBConn);
    customers.SetCommandText(QStringLiteral("SELECT PrepareName FROM TAS186"));
    customers.Open();
    customers.FieldByName(QStringLiteral("PrepareName")).SetDisplayLabel(QStringLiteral("客户名称"));

    TvqRootForm form;
    form.setWindowTitle(QStringLiteral("客户资料"));
    auto* label = new QLabel(QStringLiteral("客户编码"), &form);
    auto* box = new QCheckBox(QStringLiteral("停用客户"), &form);
    // The dataset has no parent widget, so registering it is what ties its field labels to the
    // form before the show.
    form.RegisterDataSet(&customers);
    form.ShowAsWindow();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("顾客资料"));
    EXPECT_EQ(label->text(), QStringLiteral("顾客编码"));
    EXPECT_EQ(box->text(), QStringLiteral("停用顾客"));
    EXPECT_EQ(customers.FieldByName(QStringLiteral("PrepareName")).DisplayLabel(), QStringLiteral("顾客名称"));
    // The value stays as stored, and the dataset was not edited.
    EXPECT_EQ(customers.FieldByName(QStringLiteral("PrepareName")).AsString(), QStringLiteral("客户"));
    EXPECT_EQ(customers.State(), dsBrowse);
    EXPECT_FALSE(customers.Modified());

    form.MessageBox(nullptr, QStringLiteral("客户不存在"), QStringLiteral("客户"), MB_OK, 1);
    // ASSERT stops the test here on an empty list, where the reads by index below would go out of
    // range.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("顾客不存在"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("顾客"));
}

TEST_P(RootFormTest, ShowingAgainRenamesFromTheProgramsOwnText)
{
    // The user's term contains the standard one: renaming the shown text again would grow it.
    useTerms({{"客户", "大客户"}});
    TvqRootForm form;
    form.setWindowTitle(QStringLiteral("客户"));
    auto* label = new QLabel(QStringLiteral("客户编码"), &form);
    // Three rounds expose repeated renaming: a second pass over the shown 大客户 would give 大大客户.
    for (int i = 0; i < 3; ++i) {
        form.ShowAsWindow();
        form.hide();
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("大客户"));
    EXPECT_EQ(label->text(), QStringLiteral("大客户编码"));
    // A text the program sets later is renamed from itself.
    label->setText(QStringLiteral("客户名称"));
    form.ShowAsWindow();
    // Going back to the text remembered from the first show would bring up 大客户编码 here.
    EXPECT_EQ(label->text(), QStringLiteral("大客户名称"));
}

TEST_P(RootFormTest, APhraseComesFromTheAccountSetAndAMissingOneShowsItsNumber)
{
    TvqRootForm form;
    form.setDataModule(dm.get());
    // A number without a phrase comes back as its own digits, neither as an empty text nor as an
    // exception.
    EXPECT_EQ(form.GetPhrase(987654), QStringLiteral("987654"));
    // Every phrase a module declares is in the account set: none shows as a number.
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations())
        for (const schema::DeclaredPhrase& p : d->phrases) EXPECT_EQ(form.GetPhrase(p.no), QString::fromUtf8(p.text)) << p.no;
    form.ShowFieldHelp();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("该对象没有字段说明。"));
    EXPECT_EQ(boxes.requests[0].caption, QString()); // ShowMessage of kind 0: empty caption
}

TEST_P(RootFormTest, TheComponentWalkGuardsDataAwareTextEditsOnceAndLeavesTagMinusOneAlone)
{
    TADODataSet rows;
    rows.SetConnection(&dm->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT PhraseNo, PhraseName FROM TAS001 WHERE PhraseNo = 1007"));
    rows.Open();
    TDataSource source;
    source.setDataSet(&rows);

    TvqRootForm form;
    auto* edit = new TDBEdit(&form);
    edit->setQuoteGuard(false);
    // An invalid QVariant removes a dynamic property, so the line above leaves no explicit value
    // behind and a guard found later comes from LoadUI.
    edit->setProperty("quoteGuard", QVariant());
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("PhraseName"));
    // The counter-examples: a numeric data edit and an edit without a data source must both stay
    // unguarded.
    auto* number = new TDBNumEdit(&form);
    auto* plain = new TEdit(&form);
    auto* kept = new TEdit(&form);
    setTag(kept, -1);
    auto* rich = new QTextEdit(&form);
    form.LoadUI();
    EXPECT_EQ(rich->findChildren<TCustomRichEditStyle*>().size(), 1) << "a rich edit gets its editing menu";
    // Reference for the second walk, which must not add a styled control twice.
    const int styled = form.StyledComponents().size();
    form.LoadUI();
    EXPECT_EQ(form.StyledComponents().size(), styled);
    EXPECT_TRUE(hasQuoteGuard(edit));
    EXPECT_FALSE(hasQuoteGuard(number));
    EXPECT_FALSE(hasQuoteGuard(plain));
    EXPECT_FALSE(form.StyledComponents().contains(kept));

    form.ShowAsWindow();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("a'b"));
    // Quotes are counted instead of comparing the whole text, because the letters go into a value
    // loaded from the phrase row.
    EXPECT_EQ(edit->text().count(u'\''), 0);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("不允许输入单引号!"));
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    // Focus leaves the edit and the dataset returns to browsing before the field is read, so the
    // quote is looked for in the record as well as on the screen.
    edit->clearFocus();
    form.setFocus();
    rows.CheckBrowseMode();
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("PhraseName")).AsString().contains(u'\''));
}

TEST_P(RootFormTest, GridLayoutsAreSavedAsTheFormClosesAndAFailedWriteIsReported)
{
    TGetDataThread loader(*dm);
    loader.WaitFor();
    auto lines = std::make_unique<TDataSet>();
    lines->SetName("datasetDetail");
    // Three fields give three grid columns, which is the 3 expected in the saved layout, with the
    // hidden column counted.
    for (const char* f : {"PrdNo", "PrdNm", "Num"}) lines->FieldDefs().Add(f, ftString, 20);
    lines->CreateDataSet();
    // Created on the heap because Release below, and not this scope, ends the form's life.
    auto* form = new TvqRootForm;
    form->setObjectName("TTBC001Form");
    auto* grid = new TDBGrid(form);
    grid->setObjectName("DBGridEh1");
    grid->SetDataSet(lines.get());
    form->ShowAsWindow();
    // Moving Num to the front turns PrdNo, PrdNm, Num into Num, PrdNo, PrdNm, so the first saved
    // entry tells whether the new order was stored.
    grid->Columns().FindColumnByField("Num")->SetIndex(0);
    grid->Columns().FindColumnByField("PrdNm")->SetVisible(false);
    form->close();
    // The layout is looked up by user, form name and dataset name, which is why form and dataset
    // were named above.
    const auto saved = effectiveGridLayout(dm->LayoutStore(), dm->LoginInfo.HandlerNo, "TTBC001Form", "datasetDetail");
    ASSERT_EQ(saved.size(), 3u) << "closing the form saved its grid";
    EXPECT_EQ(saved.front().FieldName, "Num");

    QStringList reported;
    dm->OnLayoutWriteFailed = [&](const QString& message) { reported << message; };
    direct("DROP TABLE TAF001");
    // Releasing the form saves the grid once more; with the table gone the error has to reach the
    // callback, exactly once, instead of leaving as an exception.
    EXPECT_NO_THROW(form->Release()) << "a write that fails does not take the closing form down";
    EXPECT_EQ(reported.size(), 1);
    // The callback holds a reference to the local list, so it is detached before that list goes
    // out of scope.
    dm->OnLayoutWriteFailed = nullptr;
    QApplication::processEvents();
}

TEST_P(RootFormTest, TheFontSizeComesFromTheUsersSettings)
{
    {
        TvqRootForm form;
        form.Initialize();
        EXPECT_EQ(form.font().pointSize(), 9);
    }
    // Initialize reads the setting when it is called, so the next form picks up 11 while the one
    // before had 9 points.
    Settings::instance().setValue(u"\\Software\\Karvo\\FontSize\\", u"FontSize", 11);
    {
        TvqRootForm form;
        form.Initialize();
        EXPECT_EQ(form.font().pointSize(), 11);
    }
    // Text that is not a number does not fall back to 9 points; Initialize throws instead.
    Settings::instance().setValue(u"\\Software\\Karvo\\FontSize\\", u"FontSize", QStringLiteral("大"));
    TvqRootForm form;
    EXPECT_THROW(form.Initialize(), EConvertError);
}

TEST_P(RootFormTest, MessageBoxKindsAndTheBoxesAndProgressOfRules)
{
    TvqRootForm form;
    boxes.answers = {IDNO};
    EXPECT_EQ(form.MessageBox(nullptr, QStringLiteral("删除？"), captionHint(), MB_YESNO | MB_ICONQUESTION, 0), IDNO);
    // Kind 3 shows nothing and returns 0, so the count stays at 1 and index 1 below belongs to the
    // AppMessageBox call.
    EXPECT_EQ(form.MessageBox(nullptr, QStringLiteral("不显示"), captionHint(), MB_OK, 3), 0);
    EXPECT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].kind, MessageBoxKind::Own);
    EXPECT_EQ(form.AppMessageBox(QStringLiteral("无图标"), captionHint(), MB_OK, 2), IDOK);
    EXPECT_EQ(boxes.requests[1].kind, MessageBoxKind::OwnWithoutIcon);
    EXPECT_EQ(boxes.requests[1].owner, nullptr);

    // A rule's boxes are its form's: on the form's window, or the application's.
    TRule rule(nullptr);
    EXPECT_EQ(rule.MessageBox(QStringLiteral("无窗体"), captionHint(), MB_OK), 0) << "no form: nothing shown";
    EXPECT_EQ(boxes.requests.size(), 2);
    rule.OwnerForm = &form;
    boxes.answers = {IDYES};
    EXPECT_EQ(rule.MessageBox(QStringLiteral("规则"), captionHint(), MB_YESNO, 0), IDYES);
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[2].owner, static_cast<QWidget*>(&form));
    // The application's box has no owner window even though the rule now has a form.
    EXPECT_EQ(rule.AppMessageBox(QStringLiteral("规则"), captionHint(), MB_OK, 2), IDOK);
    ASSERT_EQ(boxes.requests.size(), 4);
    EXPECT_EQ(boxes.requests[3].owner, nullptr);
    EXPECT_EQ(boxes.requests[3].kind, MessageBoxKind::OwnWithoutIcon);

    // One step done out of three is 33.3 percent, shown without decimals as 33%.
    form.ShowRuleProgress(QStringLiteral("保存中"), 3, 1);
    ASSERT_NE(currentProgressWindow(), nullptr);
    EXPECT_EQ(currentProgressWindow()->percentText(), QStringLiteral("已完成：33%"));
    form.HideRuleProgress();
    EXPECT_EQ(currentProgressWindow(), nullptr);
}

// A record editor whose save fails until it is told otherwise.
class FailingEditor : public TVQEditDlgFrm {
public:
    bool fail = true;
    QString newKey = QStringLiteral("R7");

protected:
    void SaveEditData() override
    {
        // An exception is how a save refuses; its text is what the dialog shows in the box.
        if (fail) throw EDatabaseError(QStringLiteral("名称不允许为空"));
        // When appending, the save supplies the real key in place of the -9999 set by
        // OpenForAppend; in other modes the key stays as it is.
        if (EditMode == Append) EditKey = newKey;
    }
};

TEST_P(RootFormTest, AFailingSaveLeavesTheEditDialogOpenWithTheMessageShown)
{
    FailingEditor editor;
    editor.OpenForAppend();
    EXPECT_EQ(editor.EditKey, QStringLiteral("-9999"));
    EXPECT_EQ(editor.EditMode, TVQEditDlgFrm::Append);
    editor.ShowAsWindow();
    QTest::mouseClick(editor.btnOK(), Qt::LeftButton);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("名称不允许为空"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    // The result stays mrNone and the dialog visible, so the user can correct the entry and press
    // OK again, as the second click does.
    EXPECT_EQ(editor.ModalResult(), mrNone);
    EXPECT_TRUE(editor.isVisible());

    editor.fail = false;
    QTest::mouseClick(editor.btnOK(), Qt::LeftButton);
    EXPECT_EQ(editor.ModalResult(), mrOk);
    EXPECT_EQ(editor.EditKey, QStringLiteral("R7"));
}

// TEST_P bodies run only once they are instantiated, and this macro does so for both backends.
ORVIA_BOTH_BACKENDS(RootFormTest);

} // namespace
