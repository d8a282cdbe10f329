/*
 * Shows the ageing of open items from the stored procedure RCC010_4_Ex, with one column per age
 * range. The boundaries typed into AgeDays drive everything: they go to the procedure as a
 * parameter and also give the names of the age fields and their labels, which are matched by
 * position. RunQuery opens the list, names and orders the columns and writes the sums. The two
 * derived forms use the same code and only narrow the types through LimitTypes in their
 * constructors.
 */
#include "modules/current/reports/TReportTCC010_4Form.h"

#include "modules/current/common/ListWindows.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::current {

namespace {

// Captions set on top of the labels taken from VCC010; a field that the result lacks is skipped.
const struct {
    const char* field;
    const char16_t* caption;
} Captions[] = {{"Balance", u"未核销余额"}, {"VerifySum", u"已核销金额"}, {"AccAge", u"账龄(天)"}, {"DutyDeptNm", u"负责部门"},
                {"DutyManNm", u"负责人"},   {"MoneyVerifyNo", u"核销号"},   {"HangMark", u"挂起"}};
// The fixed columns, in order; RunQuery puts the age columns in front of them.
const char* const Shown[] = {"ComNm", "OperationDt", "SquareManName", "BlKindName", "BlNo", "Sum", "Balance", "VerifySum", "AccAge",
                             "Memo", "MoneyVerifyNo", "DutyDeptNm", "DutyManNm", "ContractNo"};

} // namespace

TReportTCC010_4Form::TReportTCC010_4Form(QWidget* parent)
    : TReportTCC010_4Form(QStringLiteral("TReportTCC010_4Form"), QStringLiteral("往来账龄分析表"), parent)
{
}

TReportTCC010_4Form::TReportTCC010_4Form(const QString& name, const QString& caption, QWidget* parent) : TCurrentListForm(name, caption, parent)
{
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    AddLabel(u"截止日期:");
    QEndDate = AddCondition(new QDateEdit, "QEndDate");
    QEndDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QEndDate->setCalendarPopup(true);
    AddLabel(u"往来类型:");
    QGathType = AddCondition(new QComboBox, "QGathType");
    // A type's number is its position in this list: 应收 1, 预收 2, 应付 3, 预付 4. The derived forms pass
    // the same numbers to LimitTypes, so a name added in the middle would shift them.
    int type = 0;
    for (const char16_t* name : {u"全部", u"应收", u"预收", u"应付", u"预付", u"其它应收", u"其它应付"})
        QGathType->addItem(QString::fromUtf16(name), type++);
    PartyKinds = AddPartyKinds();
    AddLabel(u"账龄区间:");
    AgeDays = AddCondition(new QLineEdit(QStringLiteral("30,90,180,360")), "AgeDays");
    BtnQuery = AddCondition(new QPushButton(QStringLiteral("查询")), "BtnQuery");
    AddList(ResultDataset);
    AddQuery(BtnQuery, [this] { RunQuery(); });
}

// Replaces the list the base constructor made, so it has to run after that. Entry 0 remains "全部",
// but RunQuery then sends allTypes, for example "3,4", instead of an empty text.
void TReportTCC010_4Form::LimitTypes(std::initializer_list<std::pair<const char16_t*, int>> types, const QString& allTypes)
{
    QGathType->clear();
    QGathType->addItem(QStringLiteral("全部"), 0);
    for (const auto& [name, type] : types) QGathType->addItem(QString::fromUtf16(name), type);
    m_allTypes = allTypes;
    m_withoutEmployees = true;
    PartyKinds.SetEmployees(false);
}

TReportTCC010_11Form::TReportTCC010_11Form(QWidget* parent)
    : TReportTCC010_4Form(QStringLiteral("TReportTCC010_11Form"), QStringLiteral("应付帐龄分析表"), parent)
{
    LimitTypes({{u"应付", 3}, {u"预付", 4}}, QStringLiteral("3,4"));
}

TReportTCC010_13Form::TReportTCC010_13Form(QWidget* parent)
    : TReportTCC010_4Form(QStringLiteral("TReportTCC010_13Form"), QStringLiteral("应收账龄分析表"), parent)
{
    LimitTypes({{u"应收", 1}, {u"预收", 2}}, QStringLiteral("1,2"));
}

void TReportTCC010_4Form::FormShow()
{
    TCurrentListForm::FormShow();
    // A filled company box means the form was set up before; showing it again keeps the conditions
    // and the list.
    if (!DataModule() || QComNo->count() > 0) return;
    FillCompanies(*QComNo, DataModule()->DBConn, true);
    // The closing day starts as the server's date, not that of the workstation.
    QEndDate->setDate(GetServerDateTime(&DataModule()->DBConn).date());
    RunQuery();
}

// Each boundary closes one range and opens the next, and the last one adds an open range: "30,90"
// gives 0-30天, 30-90天 and 90天以上. So n boundaries give n + 1 labels, and an empty text gives none.
QStringList TReportTCC010_4Form::AgeLabels() const
{
    QStringList out;
    QString lower = QStringLiteral("0");
    QString last;
    for (const QString& item : AgeDays->text().split(u',', Qt::SkipEmptyParts)) {
        const QString days = item.trimmed();
        out << lower + u'-' + days + u'天';
        lower = last = days;
    }
    if (!last.isEmpty()) out << last + QStringLiteral("天以上");
    return out;
}

void TReportTCC010_4Form::RunQuery()
{
    if (!DataModule()) return;
    const auto prepare = [this](TADOStoredProc& proc) {
        proc.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_4_Ex;1"));
        TParameters& p = proc.Parameters();
        p.ParamByName(QStringLiteral("@EndDate")).SetValue(Variant(DateTime::fromQDate(QEndDate->date())));
        p.ParamByName(QStringLiteral("@ComNo")).SetValue(QComNo->currentData().toString());
        const int type = QGathType->currentData().toInt();
        // Type 0 stands for "全部" and sends m_allTypes, which is empty unless LimitTypes has set
        // it; any other type is sent as its number.
        p.ParamByName(QStringLiteral("@Types")).SetValue(type == 0 ? m_allTypes : QString::number(type));
        p.ParamByName(QStringLiteral("@WithoutEmployees")).SetValue(m_withoutEmployees ? 1 : 0);
        p.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(PartyKinds.Kinds().join(u','));
        p.ParamByName(QStringLiteral("@UnitTypes")).SetValue(PartyKinds.UnitTypes().join(u','));
        p.ParamByName(QStringLiteral("@AgeDays")).SetValue(AgeDays->text().trimmed());
    };
    // On refusal the method leaves before touching m_ageFields, the columns or the sums, so these
    // still fit the list on show.
    if (!OpenChecked(*this, ResultDataset, prepare)) return;
    SetFieldLabels(ResultDataset, QStringLiteral("VCC010"));
    // Runs after SetFieldLabels so that these captions are the ones that remain.
    for (const auto& c : Captions)
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    // The age columns follow the boundaries: F<b> for each, F<last>END past the last.
    m_ageFields.clear();
    const QStringList labels = AgeLabels();
    QStringList days;
    // Split and trimmed in the same way as in AgeLabels, so that field i and label i mean the same
    // range: "30,90" gives F30, F90 and F90END beside its three labels.
    for (const QString& d : AgeDays->text().split(u',', Qt::SkipEmptyParts)) days << d.trimmed();
    for (const QString& d : days) m_ageFields << u'F' + d;
    if (!days.isEmpty()) m_ageFields << u'F' + days.last() + QStringLiteral("END");
    for (int i = 0; i < m_ageFields.size() && i < labels.size(); ++i)
        if (TField* f = ResultDataset.FindField(m_ageFields[i])) f->SetDisplayLabel(labels[i]);
    QStringList order = m_ageFields;
    for (const char* f : Shown) order << QString::fromLatin1(f);
    ShowColumnsInOrder(*gridResult, ResultDataset, order);
    // The sums of the age columns and of the open balance.
    std::vector<Currency> sums(size_t(m_ageFields.size()));
    Currency balance;
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next()) {
        // sums has one place per age field; a field missing from the result leaves its place at
        // zero instead of failing.
        for (int i = 0; i < m_ageFields.size(); ++i)
            if (TField* f = ResultDataset.FindField(m_ageFields[i])) sums[size_t(i)] += f->AsCurrency();
        balance += ResultDataset.FieldByName(QStringLiteral("Balance")).AsCurrency();
    }
    // Back to the first row, since adding up has moved the dataset to its end.
    ResultDataset.First();
    QStringList parts{QStringLiteral("合计:  余额 %1").arg(MoneyText(balance))};
    for (int i = 0; i < m_ageFields.size() && i < labels.size(); ++i)
        parts << QStringLiteral("%1 %2").arg(labels[i], MoneyText(sums[size_t(i)]));
    LabelSums->setText(parts.join(QStringLiteral("  ")));
}

} // namespace orvia::modules::current
