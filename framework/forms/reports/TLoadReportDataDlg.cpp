/*
 * Shows the stored reports of one kind in a grid and hands back the number and name of the one the
 * user picks. Prepare must run before Execute, because it sets the connection, kind and rights and
 * copies the rows into List, which the grid shows. Choosing fills ChosenNo and ChosenName and
 * closes with mrOk; deleting goes to the report store and reloads List. Execute runs the dialog
 * modally or passes it to a function set with SetRunner.
 */
#include "framework/forms/reports/TLoadReportDataDlg.h"

#include "framework/data/ado/TReportStore.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// One function shared by every dialog of this type. As a local static it is created at first use,
// so SetRunner may be called early in start-up.
std::function<int(TLoadReportDataDlg&)>& runner()
{
    static std::function<int(TLoadReportDataDlg&)> run;
    return run;
}

const QString HintCaption = QStringLiteral("提示");

} // namespace

// Strips the quotes, splits at commas and drops blank parts, so '01', '02', gives 01 and 02.
QStringList ViewerNumbers(const QString& viewers)
{
    QStringList out;
    for (const QString& entry : QString(viewers).remove(QLatin1Char('\'')).split(QLatin1Char(',')))
        if (!entry.trimmed().isEmpty())
            out << entry.trimmed();
    return out;
}

// An empty viewer list means open to everyone. Otherwise the list is wrapped in commas so that its
// first and last entries match like the others: '01','02' becomes ,'01','02', where number 02 is
// found as ,'02', and number 2 is not. Blanks between entries would prevent a match.
bool StoredReportShownTo(const QString& viewers, const QString& employeeNo, bool superUser)
{
    const QString list = viewers.trimmed();
    if (list.isEmpty() || superUser)
        return true;
    // Whole quoted entries: an employee number is never read as a pattern.
    return QString(QLatin1Char(',') + list + QLatin1Char(',')).contains(QStringLiteral(",'%1',").arg(employeeNo.trimmed()));
}

TLoadReportDataDlg::TLoadReportDataDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("LoadReportDataDlg"));
    setCaption(QStringLiteral("选择报表"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* pages = new QTabWidget(ClientArea());
    pages->tabBar()->hide();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(page, QStringLiteral("报表数据"));
    auto* pageLayout = new QVBoxLayout(page);
    gridResult = new TDBGrid(page);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridResult->SetDataSource(&m_source);
    pageLayout->addWidget(gridResult, 1);
    Label1 = new QLabel(QStringLiteral("报表数据用于存放制表信息，包括制表条件和制表结果。"), page);
    Label2 = new QLabel(QStringLiteral("可以将当前制表信息存为报表数据，也可以查看已有的报表数据。"), page);
    for (QLabel* note : {Label1, Label2}) {
        note->setForegroundRole(QPalette::PlaceholderText);
        pageLayout->addWidget(note);
    }
    layout->addWidget(pages, 1);

    btnEditReptCas = AddButton(QStringLiteral("btnEditReptCas"), QStringLiteral("自定义"));
    btnEditReptCas->setToolTip(QStringLiteral("设置自定义报表"));
    btnDelReptData = AddButton(QStringLiteral("btnDelReptData"), QStringLiteral("删除"));
    btnDelReptData->setToolTip(QStringLiteral("删除当前报表数据"));
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });
    connect(btnDelReptData, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(560, 360);
}

// m_source is a member and is destroyed before the base class deletes the child widgets, so the
// grid must let go of it first.
TLoadReportDataDlg::~TLoadReportDataDlg() { gridResult->SetDataSource(nullptr); }

void TLoadReportDataDlg::Prepare(TADOConnection* connection, const QString& reportKind, const QString& currentNo, bool canDelete,
                                 bool canEditLayouts, int page, const QString& loginNo, const QString& employeeNo, const QString& objectNo)
{
    Q_UNUSED(page);
    m_objectNo = objectNo.trimmed();
    m_connection = connection;
    m_kind = reportKind;
    m_currentNo = currentNo;
    m_canDelete = canDelete;
    m_canEditLayouts = canEditLayouts;
    m_loginNo = loginNo.trimmed();
    m_employeeNo = employeeNo.trimmed();
    // Comes after the assignments because it reads m_connection and m_kind.
    LoadStoredReports();
    List.First();
    btnDelReptData->setVisible(m_canDelete && !List.IsEmpty());
    btnEditReptCas->setVisible(m_canEditLayouts);
}

// Gives the names in the table's ID order, not in the order of the viewer list, and leaves out
// numbers without an employee. The table is read anew on each call, so once for each report that
// names viewers.
QString TLoadReportDataDlg::viewerNames(const QString& viewers)
{
    const QStringList numbers = ViewerNumbers(viewers);
    if (numbers.isEmpty() || !m_connection)
        return QString();
    TADODataSet employees;
    employees.SetConnection(m_connection);
    employees.SetCommandText(QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY ID"));
    employees.Open();
    QStringList names;
    for (employees.First(); !employees.Eof(); employees.Next())
        if (numbers.contains(employees.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed()))
            names << employees.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
    return names.join(QLatin1Char(','));
}

void TLoadReportDataDlg::LoadStoredReports()
{
    // The grid is detached while List is closed and rebuilt, and attached again when rows and
    // titles are complete.
    m_source.setDataSet(nullptr);
    List.Close();
    List.FieldDefs().Clear();
    for (const char* name : {"ReportStorageNo", "ReportStorageName", "RecReportManNo", "RecReportManNm", "RecReportDt", "ExamineManNo"})
        List.FieldDefs().Add(QString::fromLatin1(name), ftString, 500);
    List.FieldDefs().Add(QStringLiteral("ExamineManNm"), ftString, 1000);
    List.CreateDataSet();
    if (m_connection) {
        // The data server lists only what the operator may see.
        TDataSet rows;
        TReportStore::List(*m_connection, m_kind, rows);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString viewers = rows.FieldByName(QStringLiteral("ExamineManNo")).AsString().trimmed();
            const TField& recorded = rows.FieldByName(QStringLiteral("RecReportDt"));
            // The values must follow the order in which the fields were added above. A missing
            // date becomes an empty text, and a report without viewers shows 全部, everyone.
            List.AppendRecord({rows.FieldByName(QStringLiteral("ReportStorageNo")).AsString().trimmed(),
                               rows.FieldByName(QStringLiteral("ReportStorageName")).AsString(),
                               rows.FieldByName(QStringLiteral("RecReportManNo")).AsString().trimmed(),
                               rows.FieldByName(QStringLiteral("RecReportManNm")).AsString().trimmed(),
                               recorded.IsNull() ? QString() : recorded.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")), viewers,
                               viewers.isEmpty() ? QStringLiteral("全部") : viewerNames(viewers)});
        }
    }
    for (const char* hidden : {"ReportStorageNo", "RecReportManNo", "ExamineManNo"})
        List.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    for (const auto& [name, title] : {std::pair{"ReportStorageName", u"名称"}, {"RecReportManNm", u"登记人"}, {"RecReportDt", u"登记日期"}, {"ExamineManNm", u"查看人"}})
        List.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf16(title));
    m_source.setDataSet(&List);
    // Columns are built from the fields, so the hidden flags and titles set above have to be in
    // place first.
    gridResult->Columns().RebuildFromFields(List);
    TGridColumnAutoFit(gridResult, nullptr, true).AutoFit();
    if (List.IsEmpty())
        btnDelReptData->hide();
}

int TLoadReportDataDlg::Execute()
{
    // A runner takes the place of the modal loop and its return value is the result. FormShow and
    // FormClose are called by hand so that placing the start row and clearing ChosenNo still
    // happen.
    if (runner()) {
        FormShow();
        const int result = runner()(*this);
        TCloseAction action = TCloseAction::caHide;
        FormClose(action);
        return result;
    }
    return ShowModal();
}

void TLoadReportDataDlg::SetRunner(std::function<int(TLoadReportDataDlg&)> run) { runner() = std::move(run); }

void TLoadReportDataDlg::FormShow()
{
    TvqDialog::FormShow();
    m_deleted = false;
    // Locate moves to the record it finds, so the current report is the start row; -1 or an
    // unknown number falls back to the first.
    if (m_currentNo == u"-1" || !List.Locate(QStringLiteral("ReportStorageNo"), Variant(m_currentNo)))
        List.First();
    ChosenPage = 2;
    btnEditReptCas->hide();
    btnDelReptData->setVisible(m_canDelete && !List.IsEmpty());
}

void TLoadReportDataDlg::FormClose(TCloseAction& action)
{
    TvqDialog::FormClose(action);
    // Once the last listed report has been deleted, a number still held in ChosenNo would name
    // nothing, so it is cleared.
    if (m_deleted && List.IsEmpty())
        ChosenNo.clear();
}

// With no row, or a row without a number, the dialog stays open after the message.
void TLoadReportDataDlg::ChooseCurrent()
{
    ChosenNo = List.IsEmpty() ? QString() : List.FieldByName(QStringLiteral("ReportStorageNo")).AsString().trimmed();
    ChosenName = List.IsEmpty() ? QString() : List.FieldByName(QStringLiteral("ReportStorageName")).AsString().trimmed();
    if (ChosenNo.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请选择报表数据！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    setModalResult(mrOk);
}

void TLoadReportDataDlg::DeleteCurrent()
{
    if (!m_canDelete || List.IsEmpty() || !m_connection)
        return;
    // Number and name are read before the reload, which closes List and rebuilds it.
    const QString number = List.FieldByName(QStringLiteral("ReportStorageNo")).AsString().trimmed();
    const QString name = List.FieldByName(QStringLiteral("ReportStorageName")).AsString().trimmed();
    if (ShowMsgBox(this, QStringLiteral("您确定删除报表“%1”吗？").arg(name), HintCaption, MB_YESNO | MB_ICONQUESTION, 0) != IDYES)
        return;
    // The server deletes only a visible stored report, for an operator who may keep report data.
    TReportStore::Delete(*m_connection, number.toInt(), m_objectNo.toInt(), true);
    ShowMsgBox(this, QStringLiteral("删除成功！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    LoadStoredReports();
    List.First();
    btnDelReptData->setVisible(m_canDelete && !List.IsEmpty());
    // Lets FormClose tell a list emptied by deleting from one that was empty from the start.
    m_deleted = true;
}

} // namespace orvia
