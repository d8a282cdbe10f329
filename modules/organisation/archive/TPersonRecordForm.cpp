/*
 * Builds entry and query forms for single employee record tables out of one static table of kinds,
 * so that a table's columns, labels and controls are data rather than code. A kind first becomes
 * the descriptor the base form is constructed from, then the constructor walks its entry list and
 * binds one control per field to the master dataset. Rows are edited through the master dataset on
 * the table, while the result dataset lists them through the matching view; both are handed to the
 * rule. New records get the base form's defaults first and the kind's own values on top. TDB005
 * alone gets its own query controls, and the presence of its button group decides whether a filter
 * is built or all rows are asked for.
 */
#include "modules/organisation/archive/TPersonRecordForm.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/archive/TPersonRecordRule.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::organisation {

using C = TRecordControl;

namespace {
// Each item is the shown text, a tab and the stored value, with "|" between items; the choice
// fields of TDB003 and TDB001 share it.
constexpr const char* Sex = "男\t1|女\t0";
} // namespace

// The table is built on the first call and never changes afterwards, so pointers and references to
// its rows stay valid while the program runs normally.
const std::vector<TPersonRecordKind>& PersonRecordKinds()
{
    // Entries are positional, and their entry lists set the order of the controls on the form. A
    // column named as the today field, or StopUseState where the flag after it is true, must exist
    // in the table because InitNewRecord writes it. Captions end in a one-character colon, which
    // the constructor cuts off for some controls.
    static const std::vector<TPersonRecordKind> kinds = {
        {"TAX001", "员工级别", "EmpNo", "VAX001_1", "ID,EmpNo,LeveledNo,Start1Dt,StopUseDt,StopUseState", "LeveledNo,Start1Dt",
         "Start1Dt", true,
         {{"EmpNo", "员工姓名:", C::Lookup, "TAF074"}, {"LeveledNo", "员工级别:", C::Lookup, "TAX015"},
          {"Start1Dt", "启用日期:", C::Date}, {"StopUseDt", "停用日期:", C::Date}}},
        {"TAX002", "工作履历", "ManNo", "VAX002_1", "ID,ManNo,WorkUnitName,ServiceDept,MajorDuty,MajorWork,StartDt,StopUseDt,Memo",
         "WorkUnitName,ServiceDept,MajorDuty,MajorWork,StartDt", nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"WorkUnitName", "工作单位:"}, {"ServiceDept", "服务部门:"},
          {"MajorDuty", "主要职务:"}, {"MajorWork", "主要工作:"}, {"StartDt", "开始日期:", C::Date},
          {"StopUseDt", "结束日期:", C::Date}, {"Memo", "备注:"}}},
        {"TAX003", "教育履历", "ManNo", "VAX003_1",
         "ID,ManNo,EducateOrganName,EducateText,EducateTypeNo,IfKnowledgeCertificate,CertificateName,StartDt,StopUseDt,Memo",
         "EducateOrganName,EducateText,EducateTypeNo,StartDt,IfKnowledgeCertificate", nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"EducateOrganName", "教育机构:"}, {"StartDt", "开始日期:", C::Date},
          {"StopUseDt", "结束日期:", C::Date}, {"Memo", "备注:"}, {"EducateText", "教育内容:"},
          {"EducateTypeNo", "教育类型:", C::Lookup, "TAX016"}, {"IfKnowledgeCertificate", "是否有证书:", C::Check},
          {"CertificateName", "证书名称:"}}},
        {"TAX004", "员工职称", "ManNo", "VAX004_1", "ID,ManNo,PostKindNo,StartDt,StopUseState,Memo", "PostKindNo,StartDt", "StartDt",
         true,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"PostKindNo", "员工职称:", C::Lookup, "TAX008"},
          {"StartDt", "启用日期:", C::Date}, {"Memo", "备注:"}}},
        {"TAX005", "员工职务", "EmpNo", "VAX005_1", "ID,EmpNo,EmpDutyNo,StartDt,StopUseDt,StopUseState", "EmpDutyNo,StartDt",
         "StartDt", true,
         {{"EmpNo", "员工姓名:", C::Lookup, "TAF074"}, {"EmpDutyNo", "员工职务:", C::Lookup, "TAX009"},
          {"StartDt", "启用日期:", C::Date}, {"StopUseDt", "停用日期:", C::Date}}},
        {"TAX018", "家庭住址", "ManNo", "VAX018_1", "ID,ManNo,ZoneNo,FamilyAddress,FamilyTEL,PostalCode", "ZoneNo,FamilyAddress",
         nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"FamilyAddress", "街道门牌:"}, {"FamilyTEL", "家庭电话:"},
          {"PostalCode", "邮政编码:"}, {"ZoneNo", "家庭住址地域:", C::Lookup, "TAD004"}}},
        {"TDB003", "社会关系", "ManNo", "VDB003_1", "ID,ManNo,ConnectsNo,ConnectsManName,ConnectsManSex,Memo",
         "ConnectsNo,ConnectsManName,ConnectsManSex", nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"ConnectsManSex", "关系人性别:", C::Choice, Sex},
          {"ConnectsManName", "关系人姓名:"}, {"ConnectsNo", "关系:", C::Lookup, "TAX032"}, {"Memo", "备注:"}}},
        {"TDB005", "奖惩情况", "ManNo", "VDB005_1", "ID,ManNo,AwardPunishText,AwardPunishCause,AwardPunishClsNo,IfAward,StartDt",
         "AwardPunishText,AwardPunishCause,AwardPunishClsNo,IfAward,StartDt", nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"AwardPunishText", "奖惩内容:"},
          {"AwardPunishClsNo", "奖惩类别:", C::Lookup, "TAX033"}, {"AwardPunishCause", "奖惩原因:"},
          {"IfAward", "奖惩方式:", C::Choice, "奖励\t1|处罚\t0"}, {"StartDt", "奖惩日期:", C::Date}}},
        {"TDB001", "员工基本信息", "ManNo", "VDB001_1",
         "ID,ManNo,Sex,EverUseName,BirthDt,IfMarry,BirthAddress,NativePlace,TiptopKnowledgeNo,NationNo,PolityVisageNo,ReligionBeliefNo,"
         "BloodNo,PhotoNo",
         "Sex,IfMarry,BirthDt", nullptr, false,
         {{"ManNo", "员工姓名:", C::Lookup, "TAF074"}, {"EverUseName", "曾用名:"}, {"Sex", "性别:", C::Choice, Sex},
          {"BirthDt", "出生日期:", C::Date}, {"IfMarry", "婚否:", C::Choice, "未婚\t0|已婚\t1"}, {"BirthAddress", "出生地:"},
          {"NativePlace", "籍贯:"}, {"NationNo", "民族:", C::Lookup, "TAX011"}, {"PolityVisageNo", "政治面貌:", C::Lookup, "TAX012"},
          {"TiptopKnowledgeNo", "最高学历:", C::Lookup, "TAX014"}, {"ReligionBeliefNo", "宗教信仰:", C::Lookup, "TAX013"},
          {"BloodNo", "血型:", C::Choice, "A\t0|B\t1|AB\t2|O\t3"}}},
    };
    return kinds;
}

// Letter case is ignored, so "tax001" finds TAX001. An unknown code gives null, which the caller
// has to test before using the result.
const TPersonRecordKind* FindPersonRecordKind(QStringView code)
{
    for (const TPersonRecordKind& k : PersonRecordKinds())
        if (code.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// Runs in the constructor's initialiser list, before the base form exists, so it may use nothing
// but the kind passed in.
TBillFormDescriptor TPersonRecordForm::Describe(const TPersonRecordKind& k)
{
    TBillFormDescriptor d;
    const QString code = QString::fromLatin1(k.code), view = QString::fromLatin1(k.view);
    // The kind names the object the records are written under.
    d.BillKind = code;
    // ID serves as both the key and the bill number, since these records have no separate number
    // column.
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    // Every column is read, but the kind's own list is passed along as the columns to write; for
    // TAX001 the select is "SELECT * FROM TAX001".
    d.Master = {code, QStringLiteral("SELECT * FROM ") + code, QString::fromLatin1(k.written), QStringLiteral("ID")};
    // The result reads the view, with the list of written columns left empty, and names the
    // employee column where the master names ID.
    d.Result = {view, QStringLiteral("SELECT * FROM ") + view, {}, QString::fromLatin1(k.empField)};
    // Choice fields also fill the lookup member, but with their item list instead of a dispatch
    // code, so the control type has to be tested here.
    for (const TRecordEntryField& f : k.entry)
        if (f.control == C::Lookup) d.Lookups.push_back({QString::fromLatin1(f.field), QString::fromLatin1(f.lookup)});
    return d;
}

TPersonRecordForm::TPersonRecordForm(const TPersonRecordKind& k, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(k), parent), m_kind(k)
{
    const QString code = QString::fromLatin1(k.code);
    setObjectName(code + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(k.caption));
    // The cast is unchecked: the base form must already have given the single table panel a
    // QFormLayout.
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    for (const TRecordEntryField& f : k.entry) {
        const QString field = QString::fromLatin1(f.field), caption = QString::fromUtf8(f.caption);
        // Names, binds and places a control the base form has no helper for. The name is prefix
        // plus field, such as "dtpStartDt", and the row keeps the caption with its colon.
        const auto add = [&](auto* control, const char* prefix) {
            control->setObjectName(QString::fromLatin1(prefix) + field);
            control->setDataSource(DataSourceMaster());
            control->setDataField(field);
            panel->addRow(caption, control);
        };
        switch (f.control) {
        // The base helpers get the caption without its last character, so "工作单位:" is passed as
        // "工作单位".
        case C::Text: MasterEdit(field, caption.chopped(1)); break;
        case C::Lookup: MasterLookup(field, QString::fromLatin1(f.lookup), caption.chopped(1)); break;
        case C::Date: add(new TDBDateEdit(panSingleTable()), "dtp"); break;
        case C::Check: add(new TDBCheckBox(QString(), panSingleTable()), "chk"); break;
        // The choices come from the literal in the kind and not from a table, hence no entries for
        // new, query or refresh. "男\t1|女\t0" splits into two items, each still holding its text
        // and value around the tab for the map list.
        case C::Choice: {
            auto* box = new TDBComboBox(panSingleTable());
            box->setStyle(TPopupCombo::TComboStyle::csDropDownList);
            box->setMapList(true);
            box->ShowNewItem = box->ShowQueryItem = box->ShowRefreshItem = false;
            box->setItems(QString::fromUtf8(f.lookup).split(u'|'));
            add(box, "cbx");
            break;
        }
        }
    }
    // The base form and its condition panel are in place by now. Other kinds skip this step, and
    // GetQueryCondition tells them apart by QIfAward.
    if (code == u"TDB005") makeRewardConditions();
}

// The rule needs the data module's connection, so a missing module ends in an exception here
// before it is dereferenced. The rule is given the form's own master and result datasets along
// with the kind.
std::unique_ptr<TRule> TPersonRecordForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TPersonRecordRule>(dm->DBConn, m_kind, datasetMaster, datasetResult);
}

void TPersonRecordForm::InitNewRecord()
{
    // The certificate box first, then the framework's defaults, which may set it otherwise.
    if (TField* f = datasetMaster.FindField(QStringLiteral("IfKnowledgeCertificate"))) f->SetValue(true);
    // What follows must stay after this call, so that the kind's start date and state win over the
    // framework's defaults.
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (m_kind.todayField) {
        // The date comes from the server clock, not the workstation's. Rebuilding it from year,
        // month and day drops the time, so 14:30 on 5 March is stored as plain 5 March.
        const DateTime now = GetServerDateTime(&DataModule()->DBConn);
        datasetMaster.FieldByName(QString::fromLatin1(m_kind.todayField))
            .SetValue(Variant(DateTime::fromDate(now.date().year(), now.date().month(), now.date().day())));
    }
    // Applies to TAX001, TAX004 and TAX005, which all have StopUseState among their written
    // columns.
    if (m_kind.newInUse) datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
}

// Called with whichever dataset was opened. Master and result both take their column labels from
// the view; only the result goes on to the grid fitting, after its labels are set, and only once
// the grid exists.
void TPersonRecordForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult || &dataSet == &datasetMaster) SetDisplayLabels(dataSet, QString::fromLatin1(m_kind.view));
    if (&dataSet != &datasetResult || !ResultGrid()) return;
    // Created at the first opening that finds a grid, then reused for each later query.
    if (!m_fitter) m_fitter = new TGridColumnAutoFit(ResultGrid());
    m_fitter->AutoFit();
}

// The first showing loads all rows without asking GetQueryCondition. When the form is shown again
// with the result still open, the rows already there are kept.
void TPersonRecordForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Builds the filter controls for TDB005. They are parented to the condition panel or to widgets
// placed in it, so they outlive the local helper that arranges them. Their object names are the
// ones GetQueryCondition passes to the builder, so a rename has to be made in both places.
void TPersonRecordForm::makeRewardConditions()
{
    TConditionPanel conditions(panCondition());
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(panCondition());
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QString::fromLatin1(code));
        box->setDisplayNullText(QStringLiteral("<全  部>"));
        conditions.Add(QString::fromUtf8(caption), box);
        return box;
    };
    QEmpNo = lookup("QEmpNo", "TAF074", "员工:");
    QAwardPunishText = conditions.Edit(QStringLiteral("QAwardPunishText"), QStringLiteral("奖惩内容:"));
    QAwardPunishClsNo = lookup("QAwardPunishClsNo", "TAX033", "奖惩类别:");
    QAwardPunishCause = conditions.Edit(QStringLiteral("QAwardPunishCause"), QStringLiteral("奖惩原因:"));
    auto* range = new QWidget(panCondition());
    auto* row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    const auto picker = [&](const char* name) {
        auto* date = new QDateEdit(range);
        date->setObjectName(QString::fromLatin1(name));
        date->setCalendarPopup(true);
        // Qt shows this text in place of the minimum date, which lets that date mean "not set" and
        // look blank. It is a space because an empty text would switch the feature off.
        date->setSpecialValueText(QStringLiteral(" "));
        date->setDate(date->minimumDate());
        row->addWidget(date);
        return date;
    };
    TimeFrom = picker("TimeFrom");
    row->addWidget(new QLabel(QStringLiteral("到"), range));
    TimeTo = picker("TimeTo");
    conditions.Add(QStringLiteral("奖惩日期:"), range);
    auto* kinds = new QWidget(panCondition());
    auto* choice = new QHBoxLayout(kinds);
    choice->setContentsMargins(0, 0, 0, 0);
    QIfAward = new QButtonGroup(kinds);
    // The button ids double as IfAward values: 1 and 0 are compared with the column, and 2 matches
    // neither and stands for no filter.
    const std::pair<const char*, int> items[] = {{"全部", 2}, {"奖励", 1}, {"处罚", 0}};
    for (const auto& [text, value] : items) {
        auto* button = new QRadioButton(QString::fromUtf8(text), kinds);
        QIfAward->addButton(button, value);
        choice->addWidget(button);
    }
    QIfAward->button(2)->setChecked(true);
    conditions.Add(QStringLiteral("奖惩方式:"), kinds);
}

// Kinds without the reward controls ask for all rows. For TDB005 the builder's text comes first
// and the date and award parts are appended with a leading AND, so that text must be a condition
// they can follow.
TSqlCondition TPersonRecordForm::GetQueryCondition() const
{
    if (!QIfAward) {
        TSqlCondition all;
        return all.sql(QStringLiteral("1=1"));
    }
    // Pairs each column with a control by object name; the employee control is QEmpNo although the
    // column is ManNo.
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{QStringLiteral("ManNo"), QStringLiteral("in"), QStringLiteral("QEmpNo")},
                                                           {QStringLiteral("AwardPunishText"), QStringLiteral("like"),
                                                            QStringLiteral("QAwardPunishText")},
                                                           {QStringLiteral("AwardPunishClsNo"), QStringLiteral("in"),
                                                            QStringLiteral("QAwardPunishClsNo")},
                                                           {QStringLiteral("AwardPunishCause"), QStringLiteral("like"),
                                                            QStringLiteral("QAwardPunishCause")}});
    // From the first day's start to before the day after the last, so every
    // time of that day is in it; the days travel as dates.
    const auto day = [](const QDate& d) { return Variant(DateTime::fromDate(d.year(), d.month(), d.day())); };
    // A picker still at its minimum date adds nothing, so either end of the range can be left
    // open.
    if (TimeFrom->date() != TimeFrom->minimumDate()) c.sql(QStringLiteral(" AND StartDt >= ")).value(day(TimeFrom->date()));
    // With 31 March chosen the bound is "before 1 April", so a row at 18:00 on the 31st is still
    // found.
    if (TimeTo->date() != TimeTo->minimumDate()) c.sql(QStringLiteral(" AND StartDt < ")).value(day(TimeTo->date().addDays(1)));
    // Id 2, or -1 from a group with nothing checked, leaves the award column out of the condition.
    if (const int award = QIfAward->checkedId(); award == 0 || award == 1) c.sql(QStringLiteral(" AND IfAward = ")).value(award);
    return c;
}

} // namespace orvia::modules::organisation
