/*
 * Collects operators and reports in one dialog and, on OK, applies for viewing rights, approves an
 * application or adds viewers directly. OpenApplication and AddViewers are the two ways in: they
 * set the mode, the flag and the lists, then run the dialog. The choosers replace m_operators or
 * m_reports and showLists redraws both from the database. Save works from those members, not from
 * the list widgets, and picks the server call by the flag and the mode.
 */
#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/ViewerChoice.h"

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvia::modules::budget {

namespace {

// The names of the keys in the rows of the text (ID, Name), in the keys' order; a key not found shows empty.
QStringList namesOf(TADOConnection& connection, const QString& text, const QStringList& keys)
{
    QHash<QString, QString> names;
    auto rows = bills::openRows(connection, text);
    // IDs are trimmed here, so the keys looked up must be trimmed as well. When an ID occurs
    // twice, the later row's name wins.
    for (rows->First(); !rows->Eof(); rows->Next()) names.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
    QStringList out;
    // An unknown key still adds an entry, so the names stay in step with the keys: three keys give
    // three lines.
    for (const QString& k : keys) out << names.value(k);
    return out;
}


} // namespace

TTAF220Report_ApplyPopeFrm::TTAF220Report_ApplyPopeFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220Report_ApplyPopeFrm"));
    setWindowTitle(QStringLiteral("报表权限申请"));
    auto* grid = new QGridLayout(ClientArea());
    m_nameLabel = new QLabel(QStringLiteral("申请名称:"), ClientArea());
    EdtApplyName = new QLineEdit(ClientArea());
    EdtApplyName->setObjectName(QStringLiteral("edtApplyName"));
    BtnSelectReport = new QPushButton(QStringLiteral("选择报表"), ClientArea());
    BtnSelectReport->setObjectName(QStringLiteral("BtnSelectReport"));
    BtnSelectHander = new QPushButton(QStringLiteral("选择操作者"), ClientArea());
    BtnSelectHander->setObjectName(QStringLiteral("BtnSelectHander"));
    ListReports = new QListWidget(ClientArea());
    ListReports->setObjectName(QStringLiteral("gridReport"));
    ListOperators = new QListWidget(ClientArea());
    ListOperators->setObjectName(QStringLiteral("gridHandler"));
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(EdtApplyName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("报表名称"), ClientArea()), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("操作者"), ClientArea()), 1, 2, 1, 2);
    grid->addWidget(ListReports, 2, 0, 1, 2);
    grid->addWidget(ListOperators, 2, 2, 1, 2);
    grid->addWidget(BtnSelectReport, 3, 0);
    grid->addWidget(BtnSelectHander, 3, 2);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("退出"));
    connect(BtnOK, &QPushButton::clicked, this, &TTAF220Report_ApplyPopeFrm::Save);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BtnSelectHander, &QPushButton::clicked, this, &TTAF220Report_ApplyPopeFrm::selectOperators);
    connect(BtnSelectReport, &QPushButton::clicked, this, &TTAF220Report_ApplyPopeFrm::selectReports);
}

// Filling the choosers here and not in the constructor lets a caller assign its own in between;
// they are kept.
void TTAF220Report_ApplyPopeFrm::FormCreate()
{
    TvqDialog::FormCreate();
    // The pick engine's choices over the operators and the reports, unless a caller gave its own.
    if (!chooseOperators) chooseOperators = ViewerChoice(this, QStringLiteral("选择操作者"));
    if (!chooseReports) chooseReports = ReportListChoice(this, QStringLiteral("选择报表"));
}

// No value means cancelled and leaves the earlier list as it was. An empty list is a valid answer:
// it replaces the old one and returns true, and Save then asks again.
bool TTAF220Report_ApplyPopeFrm::selectOperators()
{
    const std::optional<QStringList> chosen = chooseOperators ? chooseOperators(m_operators) : std::nullopt;
    if (!chosen) return false;
    m_operators = *chosen;
    showLists();
    return true;
}

// Works like selectOperators, with the current reports as the preset, so reopening the chooser can
// start from the last choice.
bool TTAF220Report_ApplyPopeFrm::selectReports()
{
    const std::optional<QStringList> chosen = chooseReports ? chooseReports(m_reports) : std::nullopt;
    if (!chosen) return false;
    m_reports = *chosen;
    showLists();
    return true;
}

// Redraws both lists even when one changed. Without a data module the widgets stay empty while the
// chosen IDs remain in the members.
void TTAF220Report_ApplyPopeFrm::showLists()
{
    ListReports->clear();
    ListOperators->clear();
    if (!DataModule()) return;
    ListReports->addItems(namesOf(DataModule()->DBConn, QStringLiteral("SELECT ReportNo AS ID, ReportName AS Name FROM TAF220"), m_reports));
    // The login ID is converted to text to match the string keys in m_operators.
    ListOperators->addItems(namesOf(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT CONVERT(varchar(20), LoginID) AS ID, EmpNm AS Name FROM VAQ"), m_operators));
}

int TTAF220Report_ApplyPopeFrm::run()
{
    if (runModal) return runModal(*this);
    return ShowModal();
}

// Mode 1 asks for the reports first and mode 2 for the operators and then the reports; the other
// modes open straight on the lists given. Mode 3 is view only, and mode 4 makes Save approve
// applyNo.
int TTAF220Report_ApplyPopeFrm::OpenApplication(const QStringList& operators, const QStringList& reports, int mode, const QString& applyNo)
{
    Initialize();
    m_mode = mode;
    m_applyNo = applyNo;
    m_addingViewers = false;
    m_operators = operators;
    m_reports = reports;
    // Clears the result of an earlier run, as the same dialog object can be opened again.
    setModalResult(0);
    const QString applicant = DataModule() ? DataModule()->LoginInfo.HandlerNm : QString();
    // A new application proposes the applicant's name and the day; one shown or approved keeps its own name.
    QString name = applicant + BusinessClock::now().toQDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    // The stored name replaces the proposal when the application's row is found; otherwise the
    // proposal of applicant and eight-digit day stays.
    if ((mode == 3 || mode == 4) && !applyNo.isEmpty() && DataModule()) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ApplyName FROM TCC038 WHERE ApplyNo = :A"), {{QStringLiteral("A"), Variant(applyNo)}});
        if (!row->Eof()) name = row->Fields(0).AsString();
    }
    EdtApplyName->setText(name);
    BtnOK->setText(mode == 2 || mode == 4 ? QStringLiteral("保存") : QStringLiteral("确定"));
    const bool viewing = mode == 3;
    // Sets the visibility both ways, so controls hidden by an earlier view come back in another
    // mode.
    for (QWidget* w : std::initializer_list<QWidget*>{m_nameLabel, EdtApplyName, BtnSelectHander, BtnSelectReport, BtnOK}) w->setVisible(!viewing);
    if (mode == 1 && !selectReports()) return mrCancel;
    // Cancelling the operators skips the question for reports, and either cancel returns before
    // the dialog is shown.
    if (mode == 2 && (!selectOperators() || !selectReports())) return mrCancel;
    // Needed for the modes that ran no chooser above; their lists have not been drawn yet.
    showLists();
    return run();
}

// Sets m_addingViewers, which Save tests ahead of the mode. Both lists are emptied first, so the
// choosers start without a preset from an earlier use.
int TTAF220Report_ApplyPopeFrm::AddViewers()
{
    Initialize();
    m_addingViewers = true;
    m_mode = 0;
    m_operators.clear();
    m_reports.clear();
    setModalResult(0);
    if (!selectOperators() || !selectReports()) return mrCancel;
    setWindowTitle(QStringLiteral("添加报表查看人"));
    // A direct addition has no application and so no name; ChangeViewers takes just the two lists.
    m_nameLabel->setVisible(false);
    EdtApplyName->setVisible(false);
    return run();
}

// The two button captions travel as one comma-separated text. An answer other than IDOK leaves
// everything unchanged.
void TTAF220Report_ApplyPopeFrm::offerChoice(int phrase, const QString& action, const std::function<void()>& choose)
{
    if (messageBox(this, GetPhrase(phrase), QString(), MB_OKCANCEL, MessageBoxKind::Own, action + u',' + QStringLiteral("退出")) == IDOK) choose();
}

void TTAF220Report_ApplyPopeFrm::Save()
{
    if (m_mode == 3 && !m_addingViewers) return; // a view saves nothing
    // Operators are tested before reports, and both branches return even after a successful
    // choice. With both lists empty it takes one OK for the operators, a second for the reports
    // and a third to save.
    if (m_operators.isEmpty()) {
        offerChoice(7780, QStringLiteral("选择操作者"), [this] { selectOperators(); });
        return;
    }
    if (m_reports.isEmpty()) {
        offerChoice(m_addingViewers ? 7790 : 7781, QStringLiteral("选择报表"), [this] { selectReports(); });
        return;
    }
    // The modal result becomes mrOk after the server call has succeeded. A failure shows its
    // message and leaves the dialog open with its lists, so the operator can correct them and
    // press OK again.
    try {
        ReportRights rights(DataModule()->DBConn);
        QString done;
        if (m_addingViewers) {
            rights.ChangeViewers(m_reports, m_operators, ViewerChange::Add);
            done = QStringLiteral("添加成功！");
        } else if (m_mode == 4) {
            rights.Approve(m_applyNo, EdtApplyName->text().trimmed(), m_reports, m_operators);
            done = QStringLiteral("保存成功！");
        } else {
            rights.Apply(EdtApplyName->text().trimmed(), m_reports, m_operators);
            done = QStringLiteral("申请成功！");
        }
        messageBox(this, done, captionHint());
        setModalResult(mrOk);
    } catch (const std::exception& e) {
        // The program's own exceptions carry a QString message; for others the bytes of what() are
        // read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

} // namespace orvia::modules::budget
