#include "modules/current/query/TTCC010_5Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

// The columns shown, in order, with the captions of those the view does not name.
const struct {
    const char* field;
    const char16_t* caption;
} ShownColumns[] = {{"BlKindName", nullptr}, {"BlNo", nullptr}, {"SquareManName", nullptr}, {"DutyDeptNm", u"负责部门"},
                    {"DutyManNm", u"负责人"}, {"OperationEmpNm", nullptr}, {"OperationDt", nullptr}, {"JieSum", u"借方金额"},
                    {"DaiSum", u"贷方金额"}, {"AddUpSum", u"余额"}, {"MoneyVerifyNo", u"核销号"}, {"GathPayTypeName", nullptr},
                    {"NoVerifySum", u"未核销金额"}, {"RecManNameField", u"录入人"}, {"HangMarkStr", u"挂起"}, {"Memo", nullptr}};

QString money(const Currency& c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); }

} // namespace

TTCC010_5Form::TTCC010_5Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TTCC010_5Form"));
    setCaption(QStringLiteral("往来查询"));
    buildControls();
}

void TTCC010_5Form::buildControls()
{
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* conditions = new QHBoxLayout;
    const auto label = [&](const char16_t* text) { conditions->addWidget(new QLabel(QString::fromUtf16(text), ClientArea())); };
    label(u"公司:");
    QComNo = new QComboBox(ClientArea());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    conditions->addWidget(QComNo);
    QSelQueryType = new QComboBox(ClientArea());
    QSelQueryType->setObjectName(QStringLiteral("QSelQueryType"));
    QSelQueryType->addItem(QStringLiteral("个人往来"), 1);
    QSelQueryType->addItem(QStringLiteral("负责的往来"), 2);
    conditions->addWidget(QSelQueryType);
    label(u"员工:");
    QEmpNo = new QLineEdit(ClientArea());
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    conditions->addWidget(QEmpNo);
    const auto box = [&](const char* name, const char16_t* text, bool checked) {
        auto* b = new QCheckBox(QString::fromUtf16(text), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        conditions->addWidget(b);
        return b;
    };
    UnHX = box("UnHX", u"不含已核完", true);
    HX = box("HX", u"含已核完", false);
    UnHangUpMark = box("UnHangUpMark", u"不含挂起", false);
    HangUpMark = box("HangUpMark", u"含挂起", true);
    label(u"查看:");
    All = box("All", u"全部", true);
    UnPayExpense = box("UnPayExpense", u"未付报销", false);
    JZ = box("JZ", u"未还借支", false);
    label(u"结算人:");
    QSquareManNo = new QComboBox(ClientArea());
    QSquareManNo->setObjectName(QStringLiteral("QSquareManNo"));
    conditions->addWidget(QSquareManNo);
    label(u"往来类型:");
    QGathPayTypeNo = new QComboBox(ClientArea());
    QGathPayTypeNo->setObjectName(QStringLiteral("QGathPayTypeNo"));
    conditions->addWidget(QGathPayTypeNo);
    BtnSort = new QPushButton(QStringLiteral("核销排序"), ClientArea());
    BtnSort->setObjectName(QStringLiteral("BtnSort"));
    BtnSort->setToolTip(QStringLiteral("按核销号排序"));
    conditions->addWidget(BtnSort);
    BtnCompany = new QPushButton(QStringLiteral("匹配排序"), ClientArea());
    BtnCompany->setObjectName(QStringLiteral("BtnCompany"));
    BtnCompany->setToolTip(QStringLiteral("按匹配排序"));
    conditions->addWidget(BtnCompany);
    conditions->addStretch(1);
    layout->addLayout(conditions);

    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetDataSet(&datasetResult);
    layout->addWidget(gridResult, 1);
    LabelSums = new QLabel(ClientArea());
    LabelSums->setObjectName(QStringLiteral("LabelSums"));
    layout->addWidget(LabelSums);

    pair(UnHX, HX);
    pair(UnHangUpMark, HangUpMark);
    for (QCheckBox* b : {All, UnPayExpense, JZ})
        connect(b, &QCheckBox::clicked, this, [this, b](bool checked) {
            if (checked)
                for (QCheckBox* other : {All, UnPayExpense, JZ})
                    if (other != b) other->setChecked(false);
            RunQuery();
        });
    connect(QComNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    connect(QSelQueryType, &QComboBox::currentIndexChanged, this, [this] {
        const bool personal = QSelQueryType->currentData().toInt() != 2;
        for (QCheckBox* b : {All, UnPayExpense, JZ}) b->setVisible(personal);
        QSquareManNo->setVisible(!personal);
        QGathPayTypeNo->setVisible(!personal);
        RunQuery();
    });
    connect(QEmpNo, &QLineEdit::editingFinished, this, [this] { RunQuery(); });
    connect(QSquareManNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    connect(QGathPayTypeNo, &QComboBox::currentIndexChanged, this, [this] { RunQuery(); });
    connect(BtnSort, &QPushButton::clicked, this, [this] { ActSortByVerifyExecute(); });
    connect(BtnCompany, &QPushButton::clicked, this, [this] { ActCompanyExecute(); });
    QSquareManNo->setVisible(false);
    QGathPayTypeNo->setVisible(false);
}

// Two boxes that act as one switch: checking one unchecks the other, and back.
void TTCC010_5Form::pair(QCheckBox* on, QCheckBox* off)
{
    connect(on, &QCheckBox::clicked, this, [this, on, off] {
        off->setChecked(!on->isChecked());
        RunQuery();
    });
    connect(off, &QCheckBox::clicked, this, [this, on, off] {
        on->setChecked(!off->isChecked());
        RunQuery();
    });
}

void TTCC010_5Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule()) return;
    m_loading = true;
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

void TTCC010_5Form::SetPersonalMode(bool enable)
{
    QSelQueryType->setCurrentIndex(0);
    QEmpNo->setEnabled(!enable);
    QSelQueryType->setVisible(!enable);
}

void TTCC010_5Form::SetLimitLists(const QString& companies, const QString& employees)
{
    m_allowedCompanies.clear();
    for (const QString& c : companies.split(u',', Qt::SkipEmptyParts)) m_allowedCompanies << c.trimmed().remove(u'\'');
    if (!employees.trimmed().isEmpty()) QEmpNo->setText(QString(employees).remove(u'\''));
    if (DataModule()) fillCompanies();
}

QString TTCC010_5Form::employees() const { return QEmpNo->text().trimmed(); }

// Each company with the signed open sum of the employee's entries in it.
void TTCC010_5Form::fillCompanies()
{
    const bool was = m_loading;
    m_loading = true;
    const QString chosen = QComNo->currentData().toString();
    QComNo->clear();
    auto companies = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm, ChsCode FROM TAF022 ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next()) {
        const QString no = companies->Fields(0).AsString().trimmed();
        if (!m_allowedCompanies.isEmpty() && !m_allowedCompanies.contains(no)) continue;
        const QString code = companies->Fields(2).AsString().trimmed();
        QComNo->addItem(code.isEmpty() ? companies->Fields(1).AsString().trimmed() : code, no);
    }
    const int at = QComNo->findData(chosen);
    QComNo->setCurrentIndex(at >= 0 ? at : 0);
    m_loading = was;
}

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
    const qsizetype cut = party.indexOf(u'_');
    p.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(cut > 0 ? party.left(cut) : QString());
    p.ParamByName(QStringLiteral("@SquareManNo")).SetValue(cut > 0 ? party.mid(cut + 1) : QString());
    p.ParamByName(QStringLiteral("@Types")).SetValue(mode == 2 ? QGathPayTypeNo->currentData().toString() : QString());
    p.ParamByName(QStringLiteral("@Sort")).SetValue((m_sortByVerify ? 1 : 0) + (m_sortByParty ? 2 : 0));
    datasetResult.Open();
    SetFieldLabels(datasetResult, QStringLiteral("VCC010"));
    for (const auto& c : ShownColumns)
        if (c.caption)
            if (TField* f = datasetResult.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    gridResult->Columns().RebuildFromFields(datasetResult);
    for (int i = 0; i < gridResult->Columns().Count(); ++i) gridResult->Columns()[i].SetVisible(false);
    int index = 0;
    for (const auto& c : ShownColumns)
        if (TColumn* column = gridResult->Columns().FindColumnByField(QString::fromLatin1(c.field))) {
            column->SetVisible(true);
            column->SetIndex(index++);
        }
    if (mode != 2)
        for (const char* f : {"SquareManName", "DutyDeptNm", "DutyManNm"})
            if (TColumn* column = gridResult->Columns().FindColumnByField(QString::fromLatin1(f))) column->SetVisible(false);
    // The party box lists the parties of the whole list: it is filled while no party is chosen.
    if (mode == 2 && QSquareManNo->currentData().toString().isEmpty()) fillParties();
    showSums();
}

// The parties of the list, each with its signed open sum, after "<全  部>".
void TTCC010_5Form::fillParties()
{
    const bool was = m_loading;
    m_loading = true;
    QSquareManNo->clear();
    QSquareManNo->addItem(QStringLiteral("<全  部>"), QString());
    QStringList order;
    QHash<QString, std::pair<QString, Currency>> parties;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString key = datasetResult.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'_' +
                            datasetResult.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
        if (!parties.contains(key)) {
            order << key;
            parties.insert(key, {datasetResult.FieldByName(QStringLiteral("SquareManName")).AsString().trimmed(), Currency()});
        }
        parties[key].second += datasetResult.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency();
    }
    for (const QString& key : order)
        QSquareManNo->addItem(QStringLiteral("%1 (%2)").arg(parties[key].first, money(parties[key].second)), key);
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
        Balance = datasetResult.FieldByName(QStringLiteral("AddUpSum")).AsCurrency();
    }
    datasetResult.First();
    LabelSums->setText(QStringLiteral("合计:  借方 %1  贷方 %2  余额 %3  未核销 %4")
                           .arg(money(DebitSum), money(CreditSum), money(Balance), money(OpenSum)));
}

void TTCC010_5Form::ActSortByVerifyExecute()
{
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
