#include "modules/current/reports/TTCC010_BalanceReportForm.h"

#include "modules/current/common/ListWindows.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

// The pages: their captions and the balance type each shows (0: all).
const struct {
    const char16_t* caption;
    int type;
} PageList[] = {{u"全部", 0}, {u"应收", 1}, {u"预收", 2}, {u"预付", 3}, {u"应付", 4}, {u"其它应收", 5}, {u"其它应付", 6}};
constexpr int PayablePage = 4;

const struct {
    const char* field;
    const char16_t* caption;
} Columns[] = {{"ComNm", u"公司"},     {"SquareManName", u"结算人"}, {"WLType", u"往来类型"}, {"BeginSum", u"期初余额"},
               {"LendSum", u"借方金额"}, {"LoadSum", u"贷方金额"}, {"EndSum", u"期末余额"}};

} // namespace

TTCC010_BalanceReportForm::TTCC010_BalanceReportForm(QWidget* parent)
    : TCurrentListForm(QStringLiteral("TTCC010_BalanceReportForm"), QStringLiteral("往来余额表"), parent)
{
    AddLabel(u"业务日期:");
    QStartDate = AddCondition(new QDateEdit, "QStartDate");
    AddLabel(u"到");
    QEndDate = AddCondition(new QDateEdit, "QEndDate");
    for (QDateEdit* d : {QStartDate, QEndDate}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    UnHangUpMark = AddCondition(new QCheckBox(QStringLiteral("不含挂起")), "UnHangUpMark");
    BtnQuery = AddCondition(new QPushButton(QStringLiteral("查询")), "BtnQuery");
    Pages = new QTabBar(ClientArea());
    Pages->setObjectName(QStringLiteral("Pages"));
    for (const auto& p : PageList) Pages->addTab(QString::fromUtf16(p.caption));
    Layout->addWidget(Pages);
    AddList(ResultDataset);
    connect(BtnQuery, &QPushButton::clicked, this, [this] { RunQuery(); });
    // Each page is read as it is: its amounts are turned for the page shown, never twice.
    connect(Pages, &QTabBar::currentChanged, this, [this] { RunQuery(); });
}

void TTCC010_BalanceReportForm::FormShow()
{
    TCurrentListForm::FormShow();
    if (!DataModule() || QComNo->count() > 0) return;
    FillCompanies(*QComNo, DataModule()->DBConn, true);
    // The month so far.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    QStartDate->setDate(QDate(today.year(), today.month(), 1));
    QEndDate->setDate(today);
    RunQuery();
}

void TTCC010_BalanceReportForm::RunQuery()
{
    if (!DataModule()) return;
    const int page = std::max(0, Pages->currentIndex());
    const auto prepare = [&](TADOStoredProc& proc) {
        proc.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_Balance;1"));
        TParameters& p = proc.Parameters();
        p.ParamByName(QStringLiteral("@LowerDate")).SetValue(Variant(DateTime::fromQDate(QStartDate->date())));
        p.ParamByName(QStringLiteral("@UpperDate")).SetValue(Variant(DateTime::fromQDate(QEndDate->date())));
        p.ParamByName(QStringLiteral("@ComNo")).SetValue(QComNo->currentData().toString());
        p.ParamByName(QStringLiteral("@GathPayTypeNo")).SetValue(QStringLiteral("1,2,3"));
        p.ParamByName(QStringLiteral("@BlTypeNo")).SetValue(PageList[page].type);
        p.ParamByName(QStringLiteral("@WithoutHung")).SetValue(UnHangUpMark->isChecked() ? 1 : 0);
        p.ParamByName(QStringLiteral("@Negate")).SetValue(page == PayablePage ? 1 : 0);
    };
    if (!OpenChecked(*this, ResultDataset, prepare)) return;
    for (const auto& c : Columns)
        if (TField* f = ResultDataset.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    QStringList order;
    for (const auto& c : Columns) order << QString::fromLatin1(c.field);
    ShowColumnsInOrder(*gridResult, ResultDataset, order);
    Currency begin, debit, credit, end;
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next()) {
        begin += ResultDataset.FieldByName(QStringLiteral("BeginSum")).AsCurrency();
        debit += ResultDataset.FieldByName(QStringLiteral("LendSum")).AsCurrency();
        credit += ResultDataset.FieldByName(QStringLiteral("LoadSum")).AsCurrency();
        end += ResultDataset.FieldByName(QStringLiteral("EndSum")).AsCurrency();
    }
    ResultDataset.First();
    LabelSums->setText(QStringLiteral("合计:  期初 %1  借方 %2  贷方 %3  期末 %4").arg(MoneyText(begin), MoneyText(debit), MoneyText(credit), MoneyText(end)));
}

} // namespace orvia::modules::current
