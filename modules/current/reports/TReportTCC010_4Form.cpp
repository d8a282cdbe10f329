#include "modules/current/reports/TReportTCC010_4Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

const struct {
    const char* field;
    const char16_t* caption;
} Captions[] = {{"Balance", u"未核销余额"}, {"VerifySum", u"已核销金额"}, {"AccAge", u"账龄(天)"}, {"DutyDeptNm", u"负责部门"},
                {"DutyManNm", u"负责人"},   {"MoneyVerifyNo", u"核销号"},   {"HangMark", u"挂起"}};
const char* const Shown[] = {"ComNm", "OperationDt", "SquareManName", "BlKindName", "BlNo", "Sum", "Balance", "VerifySum", "AccAge",
                             "Memo", "MoneyVerifyNo", "DutyDeptNm", "DutyManNm", "ContractNo"};

} // namespace

TReportTCC010_4Form::TReportTCC010_4Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TReportTCC010_4Form"));
    setCaption(QStringLiteral("往来账龄分析表"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    const auto label = [&](const char16_t* text) { bar->addWidget(new QLabel(QString::fromUtf16(text), ClientArea())); };
    label(u"公司:");
    QComNo = new QComboBox(ClientArea());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    bar->addWidget(QComNo);
    label(u"截止日期:");
    QEndDate = new QDateEdit(ClientArea());
    QEndDate->setObjectName(QStringLiteral("QEndDate"));
    QEndDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QEndDate->setCalendarPopup(true);
    bar->addWidget(QEndDate);
    label(u"往来类型:");
    QGathType = new QComboBox(ClientArea());
    QGathType->setObjectName(QStringLiteral("QGathType"));
    int type = 0;
    for (const char16_t* name : {u"全部", u"应收", u"预收", u"应付", u"预付", u"其它应收", u"其它应付"})
        QGathType->addItem(QString::fromUtf16(name), type++);
    bar->addWidget(QGathType);
    label(u"账龄区间:");
    AgeDays = new QLineEdit(QStringLiteral("30,90,180,360"), ClientArea());
    AgeDays->setObjectName(QStringLiteral("AgeDays"));
    bar->addWidget(AgeDays);
    BtnQuery = new QPushButton(QStringLiteral("查询"), ClientArea());
    BtnQuery->setObjectName(QStringLiteral("BtnQuery"));
    bar->addWidget(BtnQuery);
    bar->addStretch(1);
    layout->addLayout(bar);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetDataSet(&ResultDataset);
    layout->addWidget(gridResult, 1);
    LabelSums = new QLabel(ClientArea());
    LabelSums->setObjectName(QStringLiteral("LabelSums"));
    layout->addWidget(LabelSums);
    connect(BtnQuery, &QPushButton::clicked, this, [this] { RunQuery(); });
}

void TReportTCC010_4Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || QComNo->count() > 0) return;
    QComNo->addItem(QStringLiteral("<全  部>"), QString());
    auto companies = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next())
        QComNo->addItem(companies->Fields(1).AsString().trimmed(), companies->Fields(0).AsString().trimmed());
    QEndDate->setDate(GetServerDateTime(&DataModule()->DBConn).date());
    RunQuery();
}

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
        p.ParamByName(QStringLiteral("@Types")).SetValue(type == 0 ? QString() : QString::number(type));
        p.ParamByName(QStringLiteral("@AgeDays")).SetValue(AgeDays->text().trimmed());
    };
    try {
        // A refused condition is told and leaves the list as it was.
        TADOStoredProc read;
        prepare(read);
        read.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    prepare(ResultDataset);
    ResultDataset.Open();
    SetFieldLabels(ResultDataset, QStringLiteral("VCC010"));
    for (const auto& c : Captions)
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    // The age columns follow the boundaries: F<b> for each, F<last>END past the last.
    m_ageFields.clear();
    const QStringList labels = AgeLabels();
    QStringList days;
    for (const QString& d : AgeDays->text().split(u',', Qt::SkipEmptyParts)) days << d.trimmed();
    for (const QString& d : days) m_ageFields << u'F' + d;
    if (!days.isEmpty()) m_ageFields << u'F' + days.last() + QStringLiteral("END");
    for (int i = 0; i < m_ageFields.size() && i < labels.size(); ++i)
        if (TField* f = ResultDataset.FindField(m_ageFields[i])) f->SetDisplayLabel(labels[i]);
    gridResult->Columns().RebuildFromFields(ResultDataset);
    for (int i = 0; i < gridResult->Columns().Count(); ++i) gridResult->Columns()[i].SetVisible(false);
    int index = 0;
    QStringList order = m_ageFields;
    for (const char* f : Shown) order << QString::fromLatin1(f);
    for (const QString& f : order)
        if (TColumn* column = gridResult->Columns().FindColumnByField(f)) {
            column->SetVisible(true);
            column->SetIndex(index++);
        }
    // The sums of the age columns and of the open balance.
    std::vector<Currency> sums(size_t(m_ageFields.size()));
    Currency balance;
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next()) {
        for (int i = 0; i < m_ageFields.size(); ++i)
            if (TField* f = ResultDataset.FindField(m_ageFields[i])) sums[size_t(i)] += f->AsCurrency();
        balance += ResultDataset.FieldByName(QStringLiteral("Balance")).AsCurrency();
    }
    ResultDataset.First();
    QStringList parts{QStringLiteral("合计:  余额 %1").arg(QLocale(QLocale::English).toString(balance.toDouble(), 'f', 2))};
    for (int i = 0; i < m_ageFields.size() && i < labels.size(); ++i)
        parts << QStringLiteral("%1 %2").arg(labels[i], QLocale(QLocale::English).toString(sums[size_t(i)].toDouble(), 'f', 2));
    LabelSums->setText(parts.join(QStringLiteral("  ")));
}

} // namespace orvia::modules::current
