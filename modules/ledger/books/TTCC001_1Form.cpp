/*
 * Shows one first-level subject's ledger for a company and year in a grid, and prints, previews or
 * designs the same read. The first show with a data module fills the conditions and runs the first
 * query; after that the query button checks the conditions and passes them to
 * RunGeneralLedgerQuery, which fills CalAccount for the grid. Printing does not use CalAccount: it
 * reads each chosen subject anew through the function from printReader. A double click on a
 * month's total hands company, subject, month and year to a detail dialog.
 */
#include "modules/ledger/books/TTCC001_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/books/LedgerForms.h"
#include "modules/ledger/books/LedgerPrinting.h"
#include "modules/ledger/books/TKMMXZFrm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {
constexpr int MissingYearPhrase = 7343;
constexpr int MissingSubjectPhrase = 7344;
} // namespace

TTCC001_1Form::TTCC001_1Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC001_1Form"));
    setCaption(QStringLiteral("总账"));
    auto* layout = new QVBoxLayout(this);
    auto* conditions = new QHBoxLayout;
    // The company heads the print; the year and the subject are on each printed row.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* company = new QHBoxLayout(Panel1);
    company->setContentsMargins(0, 0, 0, 0);
    company->addWidget(new QLabel(QStringLiteral("公司:"), Panel1));
    QComNo = new TvqLookUpComboBox2(Panel1);
    QComNo->setObjectName(QStringLiteral("QComNo"));
    QComNo->setDispatchCode(QStringLiteral("TAF022"));
    company->addWidget(QComNo, 1);
    conditions->addWidget(Panel1, 1);
    conditions->addWidget(new QLabel(QStringLiteral("年份："), this));
    Year = new QSpinBox(this);
    Year->setObjectName(QStringLiteral("Year"));
    Year->setRange(1899, 9999);
    conditions->addWidget(Year);
    conditions->addWidget(new QLabel(QStringLiteral("科目名称:"), this));
    SubjectTree = new TvqLookUpComboBox2(this);
    SubjectTree->setObjectName(QStringLiteral("SubjectTree"));
    conditions->addWidget(SubjectTree, 2);
    Findex = new QPushButton(QStringLiteral("查 询"), this);
    Findex->setObjectName(QStringLiteral("Findex"));
    conditions->addWidget(Findex);
    btnPrint = new QPushButton(QStringLiteral("打印"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    conditions->addWidget(btnPrint);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    conditions->addWidget(btnPreview);
    btnDesign = new QPushButton(QStringLiteral("打印设计"), this);
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    conditions->addWidget(btnDesign);
    layout->addLayout(conditions);
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    layout->addWidget(gridResult, 1);
    connect(Findex, &QPushButton::clicked, this, [this] { QueryGeneralLedger(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintLedgers(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintLedgers(true); });
    connect(btnDesign, &QPushButton::clicked, this, [this] { DesignPrint(); });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { gridResultDblClick(); });
    Initialize();
}

// Defined here and not in the header, where TKMMXZFrm is only declared: destroying the unique_ptr
// needs the complete type. The dialog is also a Qt child of this form, but the member goes first
// and takes itself off the child list, so it is deleted once.
TTCC001_1Form::~TTCC001_1Form() = default;

void TTCC001_1Form::FormShow()
{
    TvqRootForm::FormShow();
    // A show without a data module leaves the flag unset, so a later show can still prepare the
    // form. Once prepared, showing again keeps the operator's conditions and rows.
    if (m_prepared || !DataModule()) return;
    m_prepared = true;
    QComNo->SelectFirstLimitID();
    Year->setValue(GetServerDateTime(&DataModule()->DBConn).date().year());
    // Restricts the list to first-level subjects. The print choice is built from this same
    // dataset, so it offers the same subjects as the combo box.
    OpenSubjectList(SubjectDataset, DataModule()->DBConn, QStringLiteral("S.SubjectLevel = 1"));
    SubjectTree->SetListDataSet(&SubjectDataset);
    SubjectDataset.First();
    if (!SubjectDataset.Eof()) SubjectTree->SetValue(SubjectDataset.FieldByName(QStringLiteral("ID")).AsString());
    QueryGeneralLedger();
}

void TTCC001_1Form::QueryGeneralLedger()
{
    if (Year->text().trimmed().isEmpty()) {
        ShowConditionBox(*this, MissingYearPhrase);
        return;
    }
    if (SubjectTree->Value().isEmpty()) {
        ShowConditionBox(*this, MissingSubjectPhrase);
        return;
    }
    RunGeneralLedgerQuery(QComNo->Value(), Year->text().trimmed(), SubjectTree->Value());
}

// Does not check its arguments; QueryGeneralLedger has done that for the button. A failed read
// shows its message and returns before the grid columns are labelled.
void TTCC001_1Form::RunGeneralLedgerQuery(const QString& company, const QString& year, const QString& subject)
{
    if (!DataModule()) return;
    try {
        OpenGeneralLedger(CalAccount, DataModule()->DBConn, company, year, subject);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LabelLedgerColumns(CalAccount, *gridResult);
}

// Company and year are copied when the reader is made, so every subject of one print run is read
// under the same conditions. Only the subject varies per call. The form itself is captured by
// pointer and must outlive the reader.
LedgerPrint::Reader TTCC001_1Form::printReader()
{
    const QString company = QComNo->Value(), year = Year->text().trimmed();
    return [this, company, year](const QString& subject, TADOStoredProc& rows) {
        OpenGeneralLedger(rows, DataModule()->DBConn, company, year, subject);
        LabelLedgerFields(rows);
    };
}

bool TTCC001_1Form::PrintLedgers(bool preview)
{
    if (!DataModule()) return false;
    try {
        return PrintLedger(*this, QStringLiteral("ZZ"), *gridResult, Panel1, SubjectDataset, SubjectTree->Value(), printReader(), preview);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

bool TTCC001_1Form::DesignPrint()
{
    if (!DataModule()) return false;
    try {
        return DesignLedger(*this, QStringLiteral("ZZ"), *gridResult, Panel1, SubjectTree->Value(), printReader());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

void TTCC001_1Form::gridResultDblClick()
{
    if (!CalAccount.Active() || CalAccount.IsEmpty()) return;
    // Only rows with this exact text open a month; on other rows, such as an opening or cumulative
    // one, the double click does nothing.
    if (CalAccount.FieldByName(QStringLiteral("Brief")).AsString() != QStringLiteral("本月合计")) return;
    // One dialog is created on first use and kept for later double clicks. Qt::Dialog makes it a
    // window of its own although it has this form as parent.
    if (!m_monthDetail) {
        m_monthDetail = std::make_unique<TKMMXZFrm>(this);
        m_monthDetail->setWindowFlags(Qt::Dialog);
        m_monthDetail->setDataModule(DataModule());
    }
    // The month and year come from the clicked row: a row with month 3 and year 2024 opens 1 to 31
    // March 2024. They must be set before the dialog is shown, as its FormShow reads them.
    m_monthDetail->SetDrillDown(QComNo->Value(), SubjectTree->Value(), CalAccount.FieldByName(QStringLiteral("month")).AsString().toInt(),
                                CalAccount.FieldByName(QStringLiteral("year")).AsString().toInt());
    if (runMonthDetail) runMonthDetail(*m_monthDetail);
    else m_monthDetail->ShowModal();
}

} // namespace orvia::modules::ledger
