/*
 * Builds the chart-of-accounts window: the descriptor of its tables, the edit controls, the
 * actions and the starting values of a new subject. The actions for marks, expense links and CSV
 * import work through the form's data module; the marks and the CSV import query the list again
 * once they have written. The mark actions all pass through setMarks, which picks a dialog and
 * leaves the writing to PickSubjectMarks. The run hooks stand in for the modal call of a dialog,
 * while the code around them stays the same.
 */
#include "modules/ledger/chart/TTAF134Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/chart/SubjectCsvImport.h"
#include "modules/ledger/chart/SubjectMarks.h"
#include "framework/forms/import/TVQCsvToSql.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/system/config/TvqViewHistoryForm.h"
#include "modules/ledger/chart/TSelectSubjecDlg.h"
#include "modules/ledger/chart/TTAF134RelevancyForm.h"
#include "modules/ledger/chart/TTAF134Rule.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/formula/TSelectDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QMenu>

namespace orvia::modules::ledger {

namespace {

// The chart's object, whose modify operation the marks are written under.
constexpr int SubjectObject = 3463;

// The pickers' actions, in the order of the marks.
constexpr std::pair<const char*, const char*> MarkActions[] = {
    {"ActionSetSub", "设置现金科目"},
    {"ActSetCACalcMark", "设置往来核算科目"},
    {"ActDeptCalcMark", "设置部门核算科目"},
    {"ActNonHandcraftVoucherMark", "设置非手工凭证科目"},
};

} // namespace

// Static because the constructor passes its result to the base class before the form itself
// exists.
TBillFormDescriptor TTAF134Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF134");
    d.BillKind = QStringLiteral("TAF134");
    // One column serves as both the record key and the bill number.
    d.KeyField = d.BillNoField = QStringLiteral("SubjectNo");
    // Records are edited on the table TAF134, while the list below reads the view VAF134. The
    // third entry names the table's columns one by one, so a new column has to be added there as
    // well.
    d.Master = {QStringLiteral("TAF134"), QStringLiteral("SELECT * FROM TAF134"),
                QStringLiteral("SubjectNo,SubjectCode,SubjectName,SubjectTypeNo,ParentSubjectNo,SubjectLevel,CACalcMark,CalcProjMark,DeptCalcMark,"
                               "JDOrientation,NoPath,NamePath,StartState,NonHandcraftVoucherMark,CashMark,ExteriorMoneyNo,ListSn"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF134"), QStringLiteral("SELECT * FROM VAF134"), {}, QStringLiteral("SubjectCode")};
    d.Lookups = {{QStringLiteral("ParentSubjectNo"), QStringLiteral("TAF134")},
                 {QStringLiteral("SubjectTypeNo"), QStringLiteral("TAF135")},
                 {QStringLiteral("ExteriorMoneyNo"), QStringLiteral("TAC062")}};
    d.TreeFields = {QStringLiteral("ParentSubjectNo"), QStringLiteral("NoPath"), QStringLiteral("SubjectName"), QStringLiteral("NamePath"),
                    QStringLiteral("SubjectLevel")};
    return d;
}

TTAF134Form::TTAF134Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF134Form"));
    setWindowTitle(QStringLiteral("会计科目"));
    MasterEdit(QStringLiteral("SubjectNo"), QStringLiteral("系统内码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("SubjectCode"), QStringLiteral("科目编码"));
    MasterEdit(QStringLiteral("SubjectName"), QStringLiteral("科目名称"));
    MasterLookup(QStringLiteral("SubjectTypeNo"), QStringLiteral("TAF135"), QStringLiteral("科目类型:"));
    MasterLookup(QStringLiteral("ParentSubjectNo"), QStringLiteral("TAF134"), QStringLiteral("上级科目:"));
    // The currency box names the subject's currency; it has nothing to do with the cash mark.
    MasterLookup(QStringLiteral("ExteriorMoneyNo"), QStringLiteral("TAC062"), QStringLiteral("外币核算:"));
    // The cast is unchecked: it relies on the panel's layout being a QFormLayout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* side = new TDBRadioGroup(QString(), panSingleTable());
    side->setObjectName(QStringLiteral("rgJDOrientation"));
    side->setDataSource(DataSourceMaster());
    side->setItems({QStringLiteral("借方"), QStringLiteral("贷方")});
    // Paired with the items by position, so debit is stored as 1 and credit as -1. InitNewRecord
    // writes the same 1 for debit.
    side->setValues({QStringLiteral("1"), QStringLiteral("-1")});
    side->setDataField(QStringLiteral("JDOrientation"));
    layout->addRow(QStringLiteral("余额方向:"), side);
    for (const auto& [field, caption] : {std::pair{"CACalcMark", "往来核算"}, {"DeptCalcMark", "部门核算"}, {"CalcProjMark", "项目核算"},
                                         {"NonHandcraftVoucherMark", "非手工凭证"}}) {
        auto* box = new TDBCheckBox(QString::fromUtf8(caption), panSingleTable());
        // Gives names such as "chkCACalcMark", built from the field the box is bound to.
        box->setObjectName(QStringLiteral("chk") + QLatin1String(field));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QLatin1String(field));
        layout->addRow(QString(), box);
    }
    auto* marks = new QMenu(this);
    marks->setObjectName(QStringLiteral("PopMenuMark"));
    for (int i = 0; i < int(std::size(MarkActions)); ++i) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(MarkActions[i].first), QString::fromUtf8(MarkActions[i].second));
        // The index is captured by value because the action runs long after the loop has ended.
        // setMarks casts it to SubjectMark, so MarkActions must keep the order of that enum.
        a->OnExecute = [this, i](TAction*) { setMarks(i); };
        marks->addAction(a);
    }
    TAction* history = ActionList()->addAction(QStringLiteral("ActViewHistory"), QStringLiteral("查看修改日志"));
    history->setTag(-1);
    history->OnExecute = [this](TAction*) { ViewHistory(); };
    // The prepared charts of industries, applied by the preset-data window.
    TAction* preset = ActionList()->addAction(QStringLiteral("ActInAdvanceData"), QStringLiteral("设置预置数据"));
    preset->setTag(-1);
    preset->OnExecute = [](TAction*) { ShowInAdvanceData(QStringLiteral("TAF134")); };
    ActionList()->addAction(QStringLiteral("actRelation"), QStringLiteral("关联的费用一级科目"))->OnExecute = [this](TAction*) {
        LinkExpenseSubjects();
    };
    // The action is looked up, not created here. The CSV import follows the workbook import
    // whatever came of it, since no result is checked in between.
    Action(QStringLiteral("actImport"))->OnExecute = [this](TAction*) {
        Import();
        ImportSubjectsCsv();
    };
}

bool TTAF134Form::LinkExpenseSubjects()
{
    TvqDM* dm = DataModule();
    // The links belong to the current row of the list; a closed or empty list leaves the pointer
    // null and the method returns false.
    const TField* subject = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(QStringLiteral("SubjectNo")) : nullptr;
    if (!dm || !subject || subject->AsString().trimmed().isEmpty()) return false;
    // A form opened without an object number of its own falls back to the chart's object.
    TTAF134RelevancyForm links(dm->DBConn, ObjectNo > 0 ? ObjectNo : SubjectObject, subject->AsString().trimmed(), this);
    links.setDataModule(dm);
    // The data module is set first, and the links are loaded before the dialog is shown or handed
    // to the hook.
    links.LoadRelation();
    return (runRelevancy ? runRelevancy(links) : links.ShowModal()) == mrOk;
}

// Goes through layout window, file choice, reading and writing in that order. Each step that is
// cancelled or yields no rows returns false before the rule is asked to write.
bool TTAF134Form::ImportSubjectsCsv()
{
    TvqDM* dm = DataModule();
    TTAF134Rule* rule = SubjectRule();
    if (!dm || !rule) return false;
    // Also supplies the message texts, and askDrop holds a reference to it, so it has to live
    // until Write has returned.
    TVQCsvToSql csv(dm->DBConn);
    {
        // The inner block destroys the layout window before the file chooser opens.
        TVQCsvToSqlInforFrm layout(this);
        layout.ShowCsvLayout(csv.Phrase(7211));
        if ((runCsvLayout ? runCsvLayout(layout) : layout.ShowModal()) != mrOk) return false;
    }
    const QString file = ChooseFile({false, QStringLiteral("D:\\"), QStringLiteral("csv files|*.csv")});
    if (file.isEmpty()) return false;
    auto rows = csv.ReadCsv(file, QStringLiteral("SubjectName,SubjectCode,SubjectTypeNo,ParentSubjectNo,CACalcMark,DeptCalcMark,JDOrientation"),
                            QStringLiteral("TAF134"));
    if (!rows || rows->IsEmpty()) return false;
    SubjectCsvImport import;
    import.askDrop = [this, &csv](int line, const QString& cause) {
        // The phrase holds "%d" as plain text, replaced by the line number; the cause follows on a
        // new line. Only Yes returns true and so drops the row.
        return MessageBox(this, QString(csv.Phrase(7289)).replace(QLatin1String("%d"), QString::number(line)) + QStringLiteral("\r\n") + cause,
                          GetPhrase(2008) + QStringLiteral("(7289)"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    try {
        // False means the user stopped at a failing row, so there is no message and no reload.
        if (!import.Write(*rule, *rows)) return false;
    } catch (const std::exception& e) {
        // The platform's own exceptions carry a QString message; other standard exceptions offer
        // only what(), read here as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(2008), MB_OK | MB_ICONWARNING);
        return false;
    }
    MessageBox(this, csv.Phrase(7290), GetPhrase(2008) + QStringLiteral("(7290)"), MB_OK | MB_ICONINFORMATION);
    // Tree and list are loaded separately, so both are refreshed to show the imported subjects.
    ReloadTree();
    Query(QStringLiteral("1=1"));
    return true;
}

void TTAF134Form::ViewHistory()
{
    system::TvqViewHistoryForm viewer(this);
    // Makes the viewer a top-level window although it has the form as its parent.
    viewer.setWindowFlag(Qt::Window);
    viewer.setDataModule(DataModule());
    viewer.SetQueryParams(QStringLiteral("6"), QStringLiteral("原科目名称"), QStringLiteral("科目名称"),
                          QStringLiteral("NoType,No,PrimaryName,PrdWithinNm,HandlerNo,EmpNm,HandleTime"), QString());
    // With a hook set, the viewer is shown without blocking and handed over. It is a local object,
    // so the hook must not keep a reference to it after returning.
    if (runHistory) {
        viewer.ShowAsWindow();
        runHistory(viewer);
    } else {
        viewer.ShowModal();
    }
}

QString TTAF134Form::GetTreeSQL() const
{
    // The use state under both names the tree reads before and after the list is open.
    return QStringLiteral("SELECT SubjectNo, ParentSubjectNo, SubjectName, SubjectCode, NoPath, NamePath, ListSn, SubjectLevel, StartState, "
                          "StartState AS StopUseState FROM TAF134");
}

// Defined here, where the dialog types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete them.
TTAF134Form::~TTAF134Form() = default;

// The numbers passed here and in the next three methods are the positions in SubjectMark.
bool TTAF134Form::SetCashSubjects() { return setMarks(0); }
bool TTAF134Form::SetPartySubjects() { return setMarks(1); }
bool TTAF134Form::SetDepartmentSubjects() { return setMarks(2); }
bool TTAF134Form::SetNonManualSubjects() { return setMarks(3); }

bool TTAF134Form::setMarks(int mark)
{
    const auto which = static_cast<SubjectMark>(mark);
    TSelectDialog* picker = nullptr;
    // The current-account and department subjects keep a used branch as it is.
    if (which == SubjectMark::Party || which == SubjectMark::Department) {
        // Each dialog is created on first use and kept for later calls, but the used branches are
        // read again each time because postings may have changed them since.
        if (!m_markDialog) m_markDialog = std::make_unique<TSelectSubjecDlg>();
        if (DataModule()) m_markDialog->LoadUsed(DataModule()->DBConn);
        picker = m_markDialog.get();
    } else {
        // The cash and non-manual marks share this plain picker, which has no used-branch check.
        if (!m_cashDialog) m_cashDialog = std::make_unique<TSelectDialog>();
        picker = m_cashDialog.get();
    }
    // On cancel or refusal the list is left as it is, without a new query.
    if (!PickSubjectMarks(*this, *picker, which, ObjectNo > 0 ? ObjectNo : SubjectObject, runPicker)) return false;
    Query(QStringLiteral("1=1"));
    return true;
}

// Null when there is no rule or it is of another type, which is why the import tests the result.
TTAF134Rule* TTAF134Form::SubjectRule() const { return dynamic_cast<TTAF134Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF134Form::CreateRule()
{
    TvqDM* dm = DataModule();
    // Throws instead of returning null, so a rule is never built without a connection.
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF134Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Sets debit and the in-use state first, then lets the parent's values replace the defaults. Under
// a parent with JDOrientation -1 the new subject ends with -1, while a top-level subject keeps 1.
void TTAF134Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(1));
    datasetMaster.FieldByName(QStringLiteral("StartState")).SetValue(Variant(1));
    // A subject below another is of its type and keeps what its parent keeps.
    const TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentSubjectNo"));
    if (parent.IsNull() || !DataModule()) return;
    TDataSet clone;
    // The search runs on a clone so that Locate does not move the current row of the visible list.
    clone.Clone(datasetResult);
    // The parent is looked for among the loaded list rows only; when it is not there, the defaults
    // stay.
    if (!clone.Locate(QStringLiteral("SubjectNo"), parent.Value())) return;
    for (const char* field : {"SubjectTypeNo", "JDOrientation", "CACalcMark", "DeptCalcMark"})
        datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(clone.FieldByName(QString::fromLatin1(field)).Value());
}

void TTAF134Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTreeForm::DataSetOpened(dataSet);
    // Other datasets opened through the form keep the labels the base class gave them.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF134"));
    const std::pair<const char*, const char*> labels[] = {
        {"ID", "科目内码"}, {"Name", "科目名称"}, {"Code", "科目编码"}, {"SubjectNo", "系统内码"}, {"SubjectCode", "科目编码"},
        {"SubjectName", "科目名称"}, {"SubjectTypeNo", "科目类型"}, {"SubjectTypeName", "科目类型名称"}, {"ParentSubjectNo", "上级科目"},
        {"SubjectLevel", "科目级次"}, {"NoPath", "内码路径"}, {"NamePath", "科目全称"}, {"CACalcMark", "往来核算"}, {"DeptCalcMark", "部门核算"},
        {"CalcProjMark", "项目核算"}, {"JDOrientation", "余额方向"}, {"CashMark", "现金科目"}, {"StartState", "启用"},
        {"ListSn", "显示序号"}};
    // Fills gaps only: a label that still equals the field name counts as unset, and one already
    // supplied is not overwritten.
    for (const auto& [field, label] : labels)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
    // Hidden in the list alone; the edited record keeps these fields visible, among them
    // JDOrientation, which the radio group is bound to.
    for (const char* hidden : {"ID", "Name", "Code", "NoPath", "JDOrientation", "ListSn"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden)); f && &dataSet == &datasetResult) f->SetVisible(false);
}

void TTAF134Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // Who may add subjects sets the cash and current-account subjects and loads a
    // prepared chart; the department action stays hidden.
    const bool adds = Action(QStringLiteral("actAppend")) && Action(QStringLiteral("actAppend"))->isVisible();
    for (const char* name : {"ActionSetSub", "ActSetCACalcMark", "ActInAdvanceData"}) Action(QString::fromLatin1(name))->setVisible(adds);
    Action(QStringLiteral("ActDeptCalcMark"))->setVisible(false);
    // Only the first showing loads the list; a list that is already open keeps its current rows.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::ledger
