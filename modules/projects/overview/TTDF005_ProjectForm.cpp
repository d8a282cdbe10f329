/*
 * Shows the records of VDF005 in a list and, in a strip below, how many related bills of each kind
 * the current record has. FormShow opens the list and DataSetOpened picks its columns and
 * captions. Each scroll of the list starts a single-shot timer, and its timeout calls
 * RefreshRelatedBills, which can also be called directly. The strip hides when there is nothing to
 * show.
 */
#include "modules/projects/overview/TTDF005_ProjectForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <QTimer>

namespace orvia::modules::projects {

namespace {

constexpr int KindsPerLine = 4;
constexpr int LineHeight = 25;

const char* const ListColumns[] = {"ProjNo", "ProjName", "ProjTypeName", "StartDt", "EndDt", "ProjDescr", "RegManNm", "RegTime", "Memo",
                                   "PutInManNm", "PutInDeptNm", "EndManNm", "CustManNm"};

} // namespace

TBillFormDescriptor TTDF005_ProjectForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ProjNo");
    d.Master = {QStringLiteral("TDF005"), QStringLiteral("SELECT * FROM TDF005"), QStringLiteral("ParentProjNo,ProjNo,ProjName"), QStringLiteral("ProjNo")};
    d.Result = {QStringLiteral("VDF005"), QStringLiteral("SELECT * FROM VDF005"), {}, QStringLiteral("ID")};
    return d;
}

TTDF005_ProjectForm::TTDF005_ProjectForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005_ProjectForm"));
    setWindowTitle(QStringLiteral("项目总览"));
    m_strip = new QTableWidget(this);
    m_strip->setObjectName(QStringLiteral("RelatedBills"));
    m_strip->setColumnCount(KindsPerLine);
    m_strip->horizontalHeader()->hide();
    m_strip->verticalHeader()->hide();
    m_strip->verticalHeader()->setDefaultSectionSize(LineHeight);
    m_strip->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_strip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_strip->setStyleSheet(QStringLiteral("QTableWidget { background: #e7ecf8; color: black; }"));
    m_strip->hide();
    if (QLayout* body = layout()) body->addWidget(m_strip);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, [this] { RefreshRelatedBills(); });
    // Starting a running timer begins its wait anew, so moving quickly through many records runs
    // the stored procedure once, for the record where the movement stops.
    datasetResult.AfterScroll.add([this](TDataSet&) { m_timer->start(); });
    // The overview edits nothing itself.
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

void TTDF005_ProjectForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list that is already open keeps its rows; otherwise "1=1" brings in every record.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDF005_ProjectForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VDF005"));
    if (&dataSet != &datasetResult) return;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        bool shown = false;
        for (const char* c : ListColumns) shown = shown || f.FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
        // VQResultMark is no data column of the list and keeps the visibility it already has.
        if (f.FieldName() != u"VQResultMark") f.SetVisible(shown);
    }
    // These captions replace those from SetDisplayLabels and so have to follow that call.
    if (TField* no = dataSet.FindField(QStringLiteral("ProjNo"))) no->SetDisplayLabel(QStringLiteral("项目号"));
    if (TField* name = dataSet.FindField(QStringLiteral("ProjName"))) name->SetDisplayLabel(QStringLiteral("项目名称"));
}

void TTDF005_ProjectForm::RefreshRelatedBills()
{
    // Cleared before the check below, so a closed or empty list leaves no bills of an earlier
    // record behind.
    m_strip->clearContents();
    QStringList cells;
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        TADOStoredProc rows;
        rows.SetConnection(&DataModule()->DBConn);
        rows.SetProcedureName(QStringLiteral("GetRelationBillData;1"));
        // Refresh fetches the procedure's parameters from the server; ParamByName can find them
        // only afterwards.
        rows.Parameters().Refresh();
        rows.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(QStringLiteral("TDF005")));
        rows.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(Variant(datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed()));
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("Cnt")).AsInteger() > 0)
                cells << QStringLiteral("%1(%2)").arg(rows.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed())
                             .arg(rows.FieldByName(QStringLiteral("Cnt")).AsInteger());
    }
    // Four kinds to a line, every line shown: five to seven kinds take two lines.
    const int lines = int((cells.size() + KindsPerLine - 1) / KindsPerLine);
    // Rounded up: six kinds give (6 + 3) / 4 = 2 lines, and no kinds give 3 / 4 = 0, which hides
    // the strip below.
    m_strip->setRowCount(lines);
    // Fills line by line: the sixth kind, i = 5, goes to row 1, column 1.
    for (int i = 0; i < cells.size(); ++i) m_strip->setItem(i / KindsPerLine, i % KindsPerLine, new QTableWidgetItem(cells[i]));
    // Two lines make 25 * 2 + 2 = 52 pixels.
    m_strip->setFixedHeight(LineHeight * lines + 2);
    m_strip->setVisible(lines > 0);
}

} // namespace orvia::modules::projects
