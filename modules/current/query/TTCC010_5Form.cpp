/*
 * Lists current-account entries from the stored procedure RCC010_5, under conditions that query as
 * soon as the user changes them. The constructor builds the boxes and links them to RunQuery,
 * which passes their values as parameters, opens the dataset, lays out the columns, refills the
 * party box and adds up the sums. The flag m_loading starts as true and holds queries back until
 * FormShow has filled the boxes; later refills raise it again for their own duration. The two sort
 * buttons flip a flag and read the list again.
 */
#include "modules/current/query/TTCC010_5Form.h"

#include "modules/current/common/ListWindows.h"
#include "modules/current/common/TEntryGridLook.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::current {

namespace {

// The columns shown, in order, with the captions of those the view does not name.
const ShownColumn ShownColumns[] = {{"BlKindName", nullptr}, {"BlNo", nullptr}, {"SquareManName", nullptr}, {"DutyDeptNm", u"负责部门"},
                    {"DutyManNm", u"负责人"}, {"OperationEmpNm", nullptr}, {"OperationDt", nullptr}, {"JieSum", u"借方金额"},
                    {"DaiSum", u"贷方金额"}, {"AddUpSum", u"余额"}, {"MoneyVerifyNo", u"核销号"}, {"GathPayTypeName", nullptr},
                    {"NoVerifySum", u"未核销金额"}, {"RecManNameField", u"录入人"}, {"HangMarkStr", u"挂起"}, {"Memo", nullptr}};

} // namespace

TTCC010_5Form::TTCC010_5Form(QWidget* parent)
    : TCurrentListForm(QStringLiteral("TTCC010_5Form"), QStringLiteral("往来查询"), parent)
{
    buildControls();
}

void TTCC010_5Form::buildControls()
{
    AddLabel(u"公司:");
    QComNo = AddCondition(new QComboBox, "QComNo");
    QSelQueryType = AddCondition(new QComboBox, "QSelQueryType");
    // The item data is the value sent as @Mode; the code tests it against 2 to tell the two modes
    // apart.
    QSelQueryType->addItem(QStringLiteral("个人往来"), 1);
    QSelQueryType->addItem(QStringLiteral("负责的往来"), 2);
    AddLabel(u"员工:");
    QEmpNo = AddCondition(new QLineEdit, "QEmpNo");
    const auto box = [&](const char* name, const char16_t* text, bool checked) {
        auto* b = AddCondition(new QCheckBox(QString::fromUtf16(text)), name);
        b->setChecked(checked);
        return b;
    };
    // Verified entries are left out and hung ones included at first. RunQuery reads only HX and
    // HangUpMark; their partners show the opposite choice.
    UnHX = box("UnHX", u"不含已核完", true);
    HX = box("HX", u"含已核完", false);
    UnHangUpMark = box("UnHangUpMark", u"不含挂起", false);
    HangUpMark = box("HangUpMark", u"含挂起", true);
    AddLabel(u"查看:");
    All = box("All", u"全部", true);
    UnPayExpense = box("UnPayExpense", u"未付报销", false);
    JZ = box("JZ", u"未还借支", false);
    AddLabel(u"结算人:");
    QSquareManNo = AddCondition(new QComboBox, "QSquareManNo");
    AddLabel(u"往来类型:");
    QGathPayTypeNo = AddCondition(new QComboBox, "QGathPayTypeNo");
    BtnSort = AddCondition(new QPushButton(QStringLiteral("核销排序")), "BtnSort");
    BtnSort->setToolTip(QStringLiteral("按核销号排序"));
    BtnCompany = AddCondition(new QPushButton(QStringLiteral("匹配排序")), "BtnCompany");
    BtnCompany->setToolTip(QStringLiteral("按匹配排序"));
    BtnExport = AddCondition(new QPushButton(QStringLiteral("导出")), "BtnExport");
    AddList(datasetResult);
    m_look = std::make_unique<TEntryGridLook>(*gridResult, datasetResult, true);

    pair(UnHX, HX);
    pair(UnHangUpMark, HangUpMark);
    // The three boxes act as a radio group. clicked comes from the user and not from setChecked,
    // so clearing the others starts no further query. Unticking the ticked box leaves none ticked,
    // which RunQuery sends as view 0, the same as All.
    for (QCheckBox* b : {All, UnPayExpense, JZ})
        connect(b, &QCheckBox::clicked, this, [this, b](bool checked) {
            if (checked)
                for (QCheckBox* other : {All, UnPayExpense, JZ})
                    if (other != b) other->setChecked(false);
            RunQuery();
        });
    connect(QComNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    // The view boxes belong to the personal mode, the party and type boxes to the other.
    // Visibility is switched before the query, and the query itself sends the party and type as
    // empty in personal mode.
    connect(QSelQueryType, &QComboBox::currentIndexChanged, this, [this] {
        const bool personal = QSelQueryType->currentData().toInt() != 2;
        for (QCheckBox* b : {All, UnPayExpense, JZ}) b->setVisible(personal);
        QSquareManNo->setVisible(!personal);
        QGathPayTypeNo->setVisible(!personal);
        RunQuery();
    });
    // The query waits until the number is complete instead of running at each keystroke.
    connect(QEmpNo, &QLineEdit::editingFinished, this, [this] { RunQuery(); });
    connect(QSquareManNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    connect(QGathPayTypeNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    connect(BtnSort, &QPushButton::clicked, this, [this] { ActSortByVerifyExecute(); });
    connect(BtnCompany, &QPushButton::clicked, this, [this] { ActCompanyExecute(); });
    // The list as shown, named after the window and the day.
    connect(BtnExport, &QPushButton::clicked, this, [this] {
        ExportGridWithSaveDlg(*gridResult, windowTitle() + BusinessClock::currentDate().toString(QStringLiteral("yyMMdd")));
    });
    // The mode box got its items before its handler was connected, so the handler has not run yet;
    // the starting state of the personal mode is set by hand here.
    QSquareManNo->setVisible(false);
    QGathPayTypeNo->setVisible(false);
}

TTCC010_5Form::~TTCC010_5Form() = default;

// Two boxes that act as one switch: checking one unchecks the other, and back.
void TTCC010_5Form::pair(QCheckBox* on, QCheckBox* off)
{
    // setChecked does not emit clicked, so the partner's handler stays silent and one click gives
    // one query. Unticking a ticked box ticks its partner, so the pair is never left empty.
    connect(on, &QCheckBox::clicked, this, [this, on, off] {
        off->setChecked(!on->isChecked());
        RunQuery();
    });
    connect(off, &QCheckBox::clicked, this, [this, on, off] {
        on->setChecked(!off->isChecked());
        RunQuery();
    });
}

// Fills the boxes with m_loading raised, because clearing and filling a combo box changes its
// index and would query each time; a single query follows at the end. Another call rebuilds the
// type box and returns it to "<全  部>", while fillCompanies keeps the chosen company.
void TTCC010_5Form::FormShow()
{
    TCurrentListForm::FormShow();
    if (!DataModule()) return;
    m_loading = true;
    // The login's own number is only a default: a number put in earlier by SetLimitLists stays.
    if (QEmpNo->text().isEmpty()) QEmpNo->setText(DataModule()->LoginInfo.HandlerNo.trimmed());
    QGathPayTypeNo->clear();
    QGathPayTypeNo->addItem(QStringLiteral("<全  部>"), QString());
    auto types = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT GathPayKindNo, GathPayKindName FROM TAS025 ORDER BY GathPayKindNo"));
    for (types->First(); !types->Eof(); types->Next())
        QGathPayTypeNo->addItem(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
    fillCompanies();
    m_loading = false;
    RunQuery();
}

// Index 0 is the personal mode. If the index really changes, the mode handler swaps the boxes and
// queries; if it was 0 already, no signal comes. Passing false also goes back to index 0, but
// unlocks the employee box and shows the mode box again.
void TTCC010_5Form::SetPersonalMode(bool enable)
{
    QSelQueryType->setCurrentIndex(0);
    QEmpNo->setEnabled(!enable);
    QSelQueryType->setVisible(!enable);
}

// Accepts quoted lists: "'01', '02'" allows the companies 01 and 02. The employees keep their
// commas, so "'E1','E2'" goes into the box as E1,E2 and reaches @EmpNos as one text; an empty list
// leaves the box as it is. Nothing here queries, since setText does not emit editingFinished and
// fillCompanies raises m_loading.
void TTCC010_5Form::SetLimitLists(const QString& companies, const QString& employees)
{
    m_allowedCompanies.clear();
    for (const QString& c : companies.split(u',', Qt::SkipEmptyParts)) m_allowedCompanies << c.trimmed().remove(u'\'');
    if (!employees.trimmed().isEmpty()) QEmpNo->setText(QString(employees).remove(u'\''));
    if (DataModule()) fillCompanies();
}

QString TTCC010_5Form::employees() const { return QEmpNo->text().trimmed(); }

// The companies the form may offer.
void TTCC010_5Form::fillCompanies()
{
    // The former value is put back at the end instead of false, because FormShow calls this while
    // it is still loading and must not be released early.
    const bool was = m_loading;
    m_loading = true;
    const QString chosen = QComNo->currentData().toString();
    FillCompanies(*QComNo, DataModule()->DBConn, false, m_allowedCompanies);
    // A company that is no longer offered gives -1, and the first entry is taken instead.
    const int at = QComNo->findData(chosen);
    QComNo->setCurrentIndex(at >= 0 ? at : 0);
    m_loading = was;
}

// Does nothing while the boxes are being filled or without a data module. The order counts: labels
// and columns are set after opening, the party columns are hidden after ShowColumns has laid out
// the grid, and the sums come last.
void TTCC010_5Form::RunQuery()
{
    if (m_loading || !DataModule()) return;
    const int mode = QSelQueryType->currentData().toInt();
    datasetResult.Prepare(DataModule()->DBConn, QStringLiteral("RCC010_5;1"));
    TParameters& p = datasetResult.Parameters();
    p.ParamByName(QStringLiteral("@ComNo")).SetValue(QComNo->currentData().toString());
    p.ParamByName(QStringLiteral("@Mode")).SetValue(mode);
    p.ParamByName(QStringLiteral("@EmpNos")).SetValue(employees());
    p.ParamByName(QStringLiteral("@WithVerified")).SetValue(HX->isChecked() ? 1 : 0);
    p.ParamByName(QStringLiteral("@WithHung")).SetValue(HangUpMark->isChecked() ? 1 : 0);
    p.ParamByName(QStringLiteral("@View")).SetValue(JZ->isChecked() ? 2 : UnPayExpense->isChecked() ? 1 : 0);
    const QString party = mode == 2 ? QSquareManNo->currentData().toString() : QString();
    // The party key is kind, underscore, number: "GS_001" is cut at 2 into GS and 001. Only the
    // first underscore separates, so a number may contain others. The empty key of "<全  部>" gives
    // -1 and both parameters stay empty.
    const qsizetype cut = party.indexOf(u'_');
    p.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(cut > 0 ? party.left(cut) : QString());
    p.ParamByName(QStringLiteral("@SquareManNo")).SetValue(cut > 0 ? party.mid(cut + 1) : QString());
    p.ParamByName(QStringLiteral("@Types")).SetValue(mode == 2 ? QGathPayTypeNo->currentData().toString() : QString());
    // The two sort flags are packed into one number: 1 by verification, 2 by party, 3 for both, 0
    // for neither.
    p.ParamByName(QStringLiteral("@Sort")).SetValue((m_sortByVerify ? 1 : 0) + (m_sortByParty ? 2 : 0));
    datasetResult.Open();
    SetFieldLabels(datasetResult, QStringLiteral("VCC010"));
    ShowColumns(*gridResult, datasetResult, ShownColumns);
    // In the personal mode the columns for party and responsibility are hidden again after each
    // reading.
    if (mode != 2)
        for (const char* f : {"SquareManName", "DutyDeptNm", "DutyManNm"})
            if (TColumn* column = gridResult->Columns().FindColumnByField(QString::fromLatin1(f))) column->SetVisible(false);
    // The party box lists the parties of the whole list: it is filled while no party is chosen.
    if (mode == 2 && QSquareManNo->currentData().toString().isEmpty()) fillParties();
    m_look->Banded = m_sortByVerify;
    m_look->CollectGroups();
    showSums();
}

// The parties of the list, each with its signed open sum, after "<全  部>".
void TTCC010_5Form::fillParties()
{
    // clear and the first addItem change the index, whose handler would call RunQuery in the
    // middle of RunQuery; m_loading stops that.
    const bool was = m_loading;
    m_loading = true;
    QSquareManNo->clear();
    QSquareManNo->addItem(QStringLiteral("<全  部>"), QString());
    // QHash has no fixed order, so the keys are also kept in the order in which they first appear
    // in the list.
    QStringList order;
    QHash<QString, std::pair<QString, Currency>> parties;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString key = datasetResult.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'_' +
                            datasetResult.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
        if (!parties.contains(key)) {
            order << key;
            parties.insert(key, {datasetResult.FieldByName(QStringLiteral("SquareManName")).AsString().trimmed(), Currency()});
        }
        // Rows of one party add up with their signs: open sums of 100 and -30 give a single entry
        // with 70.
        parties[key].second += datasetResult.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
    }
    for (const QString& key : order)
        QSquareManNo->addItem(QStringLiteral("%1 (%2)").arg(parties[key].first, MoneyText(parties[key].second)), key);
    datasetResult.First();
    m_loading = was;
}

void TTCC010_5Form::showSums()
{
    DebitSum = CreditSum = OpenSum = Balance = Currency();
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        DebitSum += datasetResult.FieldByName(QStringLiteral("JieSum")).AsCurrency();
        CreditSum += datasetResult.FieldByName(QStringLiteral("DaiSum")).AsCurrency();
        OpenSum += datasetResult.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
        // Assigned, not added: AddUpSum is already a running balance, so the last row's value
        // stands. Rows with 100, 150 and 120 leave 120, and an empty list leaves zero.
        Balance = datasetResult.FieldByName(QStringLiteral("AddUpSum")).AsCurrency();
    }
    // The loop ends behind the last row; the grid's dataset is put back on the first.
    datasetResult.First();
    LabelSums->setText(QStringLiteral("合计:  借方 %1  贷方 %2  余额 %3  未核销 %4")
                           .arg(MoneyText(DebitSum), MoneyText(CreditSum), MoneyText(Balance), MoneyText(OpenSum)));
}

void TTCC010_5Form::ActSortByVerifyExecute()
{
    // Independent of the party sort, so both can be on. The button's caption names what the next
    // click will do.
    m_sortByVerify = !m_sortByVerify;
    BtnSort->setText(m_sortByVerify ? QStringLiteral("取消核销排序") : QStringLiteral("核销排序"));
    BtnSort->setToolTip(m_sortByVerify ? QStringLiteral("取消按核销号排序") : QStringLiteral("按核销号排序"));
    RunQuery();
}

void TTCC010_5Form::ActCompanyExecute()
{
    m_sortByParty = !m_sortByParty;
    BtnCompany->setText(m_sortByParty ? QStringLiteral("取消匹配排序") : QStringLiteral("匹配排序"));
    BtnCompany->setToolTip(m_sortByParty ? QStringLiteral("取消按匹配排序") : QStringLiteral("按匹配排序"));
    RunQuery();
}

} // namespace orvia::modules::current
