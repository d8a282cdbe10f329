/*
 * Shows the ledger of one subject over a date range in a grid and prints, previews or designs the
 * same read. It is used in two ways. On its own, prepare fills default conditions and the query
 * button goes through QueryLedger, which checks them before RunLedgerQuery reads the rows.
 * Embedded for one month, the owner calls SetSubjectMonth and then QuerySubject, which reads the
 * subject that was resolved there. Both ways end in RunLedgerQuery, which also records the subject
 * that printing and design start from.
 */
#include "modules/ledger/books/TTCC002Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "modules/ledger/books/LedgerForms.h"
#include "modules/ledger/books/LedgerPrinting.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

constexpr int MissingDatePhrase = 7346;
constexpr int MissingSubjectPhrase = 7347;
// Used as the filter both of the combo box and, for a moment in prepare, of the subject dataset,
// so that the default choice is one the combo box offers.
const QString EndSubjects = QStringLiteral("LastMark = 1");

} // namespace

TTCC002Form::TTCC002Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC002Form"));
    setCaption(QStringLiteral("科目明细账"));
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* conditions = new QHBoxLayout(Panel1);
    conditions->setContentsMargins(0, 0, 0, 0);
    conditions->addWidget(new QLabel(QStringLiteral("公司:"), Panel1));
    QComNo = new TvqLookUpComboBox2(Panel1);
    QComNo->setObjectName(QStringLiteral("QComNo"));
    QComNo->setDispatchCode(QStringLiteral("TAF022"));
    conditions->addWidget(QComNo, 1);
    conditions->addWidget(new QLabel(QStringLiteral("会计科目:"), Panel1));
    SubjectTree = new TvqLookUpComboBox2(Panel1);
    SubjectTree->setObjectName(QStringLiteral("SubjectTree"));
    conditions->addWidget(SubjectTree, 2);
    conditions->addWidget(new QLabel(QStringLiteral("日期:"), Panel1));
    wwDBDateTimePicker1 = new TDateEdit(Panel1);
    wwDBDateTimePicker1->setObjectName(QStringLiteral("wwDBDateTimePicker1"));
    conditions->addWidget(wwDBDateTimePicker1);
    conditions->addWidget(new QLabel(QStringLiteral("至"), Panel1));
    wwDBDateTimePicker4 = new TDateEdit(Panel1);
    wwDBDateTimePicker4->setObjectName(QStringLiteral("wwDBDateTimePicker4"));
    conditions->addWidget(wwDBDateTimePicker4);
    BriefLabel = new QLabel(QStringLiteral("摘要:"), Panel1);
    conditions->addWidget(BriefLabel);
    QBrief = new QLineEdit(Panel1);
    QBrief->setObjectName(QStringLiteral("QBrief"));
    conditions->addWidget(QBrief, 1);
    Findex = new QPushButton(QStringLiteral("查询"), Panel1);
    Findex->setObjectName(QStringLiteral("Findex"));
    conditions->addWidget(Findex);
    btnPrint = new QPushButton(QStringLiteral("打印"), Panel1);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    conditions->addWidget(btnPrint);
    btnPreview = new QPushButton(QStringLiteral("预览"), Panel1);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    conditions->addWidget(btnPreview);
    btnDesign = new QPushButton(QStringLiteral("打印设计"), Panel1);
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    conditions->addWidget(btnDesign);
    layout->addWidget(Panel1);
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    layout->addWidget(gridResult, 1);
    pnlBottom = new QLabel(QStringLiteral("数据处理中，请稍候......    "), this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->hide();
    layout->addWidget(pnlBottom);
    connect(Findex, &QPushButton::clicked, this, [this] { QueryLedger(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintLedgers(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintLedgers(true); });
    connect(btnDesign, &QPushButton::clicked, this, [this] { DesignPrint(); });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { gridResultDblClick(); });
    Initialize();
}

TTCC002Form::~TTCC002Form() = default;

void TTCC002Form::FormShow()
{
    TvqRootForm::FormShow();
    prepare();
}

// Runs once, from the first show or from SetSubjectMonth, whichever comes first with a data module
// present. It ends with a query on the default conditions.
void TTCC002Form::prepare()
{
    if (m_prepared || !DataModule()) return;
    m_prepared = true;
    OpenSubjectList(SubjectDataset, DataModule()->DBConn);
    SubjectTree->SetListDataSet(&SubjectDataset);
    SubjectTree->setFilter(EndSubjects);
    SubjectTree->setFiltered(true);
    SubjectTree->SelectFirstLimitID();
    // When the combo box found no first choice itself, the first end subject of the dataset is
    // taken. The dataset filter is switched off again afterwards because SetSubjectMonth searches
    // the whole chart and the print choice is built from this dataset too.
    if (SubjectTree->Value().isEmpty()) {
        SubjectDataset.SetFilter(EndSubjects);
        SubjectDataset.SetFiltered(true);
        SubjectDataset.First();
        if (!SubjectDataset.Eof()) SubjectTree->SetValue(SubjectDataset.FieldByName(QStringLiteral("ID")).AsString());
        SubjectDataset.SetFiltered(false);
    }
    QComNo->SelectFirstLimitID();
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // The default range runs from the first of the server's current month to the server's today:
    // on 17 May 2024 it is 1 May to 17 May.
    wwDBDateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    wwDBDateTimePicker4->setDate(today);
    QueryLedger();
}

LedgerSides TTCC002Form::Sides() const { return {GetPhrase(7178), GetPhrase(7167), GetPhrase(7168)}; }

void TTCC002Form::QueryLedger()
{
    if (wwDBDateTimePicker1->isEmpty() || wwDBDateTimePicker4->isEmpty()) {
        ShowConditionBox(*this, MissingDatePhrase);
        return;
    }
    // Equal dates pass, giving a ledger of a single day.
    if (wwDBDateTimePicker4->date() < wwDBDateTimePicker1->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (SubjectTree->Value().isEmpty()) {
        ShowConditionBox(*this, MissingSubjectPhrase);
        return;
    }
    // The end date goes before the start date here, the reverse of OpenSubjectLedger. Both are
    // QDate, so swapping them would compile unnoticed.
    RunLedgerQuery(QComNo->Value(), SubjectTree->Value(), wwDBDateTimePicker4->date(), wwDBDateTimePicker1->date(), QBrief->text());
}

void TTCC002Form::RunLedgerQuery(const QString& company, const QString& subject, const QDate& to, const QDate& from, const QString& brief)
{
    if (!DataModule()) return;
    // Set before the read, so it names the subject last asked for even when the read fails.
    // PrintLedgers and DesignPrint use it, not the combo box's present value.
    m_subject = subject;
    pnlBottom->show();
    // Hides the waiting panel on every way out, including the early return after a failed read.
    struct Hide {
        QWidget* panel;
        ~Hide() { panel->hide(); }
    } hide{pnlBottom};
    try {
        OpenSubjectLedger(ADOStoredProc1, DataModule()->DBConn, company, subject, from, to, brief, Sides());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LabelLedgerColumns(ADOStoredProc1, *gridResult);
}

// Copies the conditions as they stand when the reader is made, so all subjects of one print run
// share company, dates and summary text. The form is captured by pointer and must outlive the
// reader.
LedgerPrint::Reader TTCC002Form::printReader()
{
    const QString company = QComNo->Value(), brief = QBrief->text();
    const QDate from = wwDBDateTimePicker1->date(), to = wwDBDateTimePicker4->date();
    return [this, company, brief, from, to](const QString& subject, TADOStoredProc& rows) {
        OpenSubjectLedger(rows, DataModule()->DBConn, company, subject, from, to, brief, Sides());
        LabelLedgerFields(rows);
    };
}

bool TTCC002Form::PrintLedgers(bool preview)
{
    if (!DataModule()) return false;
    if (wwDBDateTimePicker1->isEmpty() || wwDBDateTimePicker4->isEmpty()) {
        ShowConditionBox(*this, MissingDatePhrase);
        return false;
    }
    try {
        return PrintLedger(*this, QStringLiteral("KMMXZ"), *gridResult, Panel1, SubjectDataset, m_subject, printReader(), preview);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

bool TTCC002Form::DesignPrint()
{
    // Empty dates end this silently, while PrintLedgers names the missing condition in a box.
    if (!DataModule() || wwDBDateTimePicker1->isEmpty() || wwDBDateTimePicker4->isEmpty()) return false;
    try {
        return DesignLedger(*this, QStringLiteral("KMMXZ"), *gridResult, Panel1, m_subject, printReader());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

void TTCC002Form::SetSubjectMonth(const QString& company, const QString& subject, int month, int year)
{
    // Has to run first: prepare sets default dates, company and subject, and a later first call
    // would overwrite the month chosen here. Once it has run, the form's own show leaves the
    // conditions alone.
    prepare();
    m_monthCompany = company;
    m_monthSubject = subject;
    const QDate first(year, month, 1);
    wwDBDateTimePicker1->setDate(first);
    // The last day is found by going one month on and one day back, which handles month lengths
    // and leap years: February 2024 gives 1 March, then 29 February.
    wwDBDateTimePicker4->setDate(first.addMonths(1).addDays(-1));
    QComNo->SetValue(company);
    // A subject not in the chart leaves the combo box as it was, but m_monthSubject already holds
    // it, so QuerySubject still asks for it.
    if (!SubjectDataset.Locate(QStringLiteral("ID"), Variant(subject))) return;
    // A subject with sub-subjects: its first child is shown, its children offered.
    const QString children = QStringLiteral("ParentNo = %1").arg(sql::quotedLiteral(subject));
    // The dataset is filtered only to learn whether children exist and which comes first. For
    // subject 10 with children 11 and 12 in that order, m_monthSubject becomes 11 and the combo
    // box offers both; without children it stays 10 and is the only choice.
    SubjectDataset.SetFilter(children);
    SubjectDataset.SetFiltered(true);
    SubjectDataset.First();
    const bool parent = !SubjectDataset.Eof();
    if (parent) m_monthSubject = SubjectDataset.FieldByName(QStringLiteral("ID")).AsString();
    SubjectDataset.SetFiltered(false);
    SubjectTree->setFilter(parent ? children : QStringLiteral("ID = %1").arg(sql::quotedLiteral(subject)));
    SubjectTree->setFiltered(true);
    // Set after the filter, which lets m_monthSubject through in both cases.
    SubjectTree->SetValue(m_monthSubject);
}

// Takes the subject from m_monthSubject and not from the combo box, and skips the checks of
// QueryLedger, so SetSubjectMonth must have been called before.
void TTCC002Form::QuerySubject()
{
    RunLedgerQuery(QComNo->Value(), m_monthSubject, wwDBDateTimePicker4->date(), wwDBDateTimePicker1->date(), QBrief->text());
}

void TTCC002Form::gridResultDblClick()
{
    if (!ADOStoredProc1.Active() || ADOStoredProc1.IsEmpty()) return;
    const QString voucher = ADOStoredProc1.FieldByName(QStringLiteral("VoucherID")).AsString().trimmed();
    // Rows without a voucher number have nothing to open.
    if (voucher.isEmpty()) return;
    if (openVoucher) openVoucher(voucher);
    else OpenBill(QStringLiteral("TCC001"), voucher, QStringLiteral("VoucherID"));
}

} // namespace orvia::modules::ledger
