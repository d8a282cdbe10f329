/*
 * Lists the budget reports under a name filter and hands adding, editing and deleting to a
 * registration form kept in a hidden container. The form is created at first need and then reused.
 * Typing in the filter, or a change reported by the form, runs the list query again and returns to
 * the report that was current. Callers read the choice through CurrentReport after the dialog
 * closes with mrOk.
 */
#include "modules/reports/budget/registration/TVQTAF220QueryDialog.h"

#include "modules/reports/budget/registration/TTAF220Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TVQTAF220QueryDialog::TVQTAF220QueryDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQTAF220QueryDialog"));
    setWindowTitle(QStringLiteral("选择窗"));
    auto* area = new QVBoxLayout(ClientArea());
    auto* source = new TDataSource(this);
    source->setDataSet(&Choices);
    GridChoices = new TDBGrid(ClientArea());
    GridChoices->setObjectName(QStringLiteral("gridChoices"));
    GridChoices->SetDataSource(source);
    GridChoices->SetReadOnly(true);
    area->addWidget(GridChoices, 1);
    m_container = new QWidget(ClientArea());
    m_container->setObjectName(QStringLiteral("panHosted"));
    // The hosted form is a child of this widget, so calling show() on it puts nothing on the
    // screen while the container stays hidden.
    m_container->setVisible(false);
    area->addWidget(m_container);
    // The filter sits in the button panel.
    auto* label = new QLabel(QStringLiteral("过滤:"), panButton());
    EdtFilter = new QLineEdit(panButton());
    EdtFilter->setObjectName(QStringLiteral("edtFilter"));
    label->move(5, 6);
    EdtFilter->move(42, 4);
    connect(EdtFilter, &QLineEdit::textChanged, this, &TVQTAF220QueryDialog::ReopenChoiceList);
    // The three buttons stay hidden but are connected, so showing one by its object name is enough
    // to use it.
    for (auto [name, caption, work] : {std::tuple{"btnAppend", "新增", &TVQTAF220QueryDialog::AppendReport},
                                       {"btnEdit", "修改", &TVQTAF220QueryDialog::EditReport},
                                       {"btnDelete", "删除", &TVQTAF220QueryDialog::DeleteReport}}) {
        QPushButton* b = AddButton(QLatin1String(name), QString::fromUtf8(caption));
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, work);
    }
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQTAF220QueryDialog::FormShow()
{
    TvqDialog::FormShow();
    // A list that is already open keeps its rows and position.
    if (!Choices.Active()) ReopenChoiceList();
}

void TVQTAF220QueryDialog::ReopenChoiceList()
{
    if (!DataModule()) return;
    // Read before Close, because CurrentReport answers empty on a closed list.
    const QString at = CurrentReport();
    Choices.Close();
    Choices.SetConnection(&DataModule()->DBConn);
    QString text = QStringLiteral("SELECT ReportNo AS ID, '' AS CODE, ReportName AS NAME FROM TAF220 WHERE ReportListKind = '1'");
    const QString typed = EdtFilter->text().trimmed();
    // The condition and its parameter depend on the same test: the parameter exists just when the
    // text names :Name. The typed text travels as a value and never becomes part of the SQL.
    if (!typed.isEmpty()) text += QStringLiteral(" AND ReportName LIKE :Name ESCAPE '\\'");
    Choices.SetCommandText(text + QStringLiteral(" ORDER BY ReportNo"));
    if (!typed.isEmpty()) Choices.Parameters().ParamByName(QStringLiteral("Name")).SetValue(Variant(LikeContainsPattern(typed)));
    Choices.Open();
    // A report that the filter now leaves out is not found here, and the list stays where Open put
    // it.
    if (!at.isEmpty()) Choices.Locate(QStringLiteral("ID"), Variant(at));
}

QString TVQTAF220QueryDialog::CurrentReport() const
{
    if (!Choices.Active() || Choices.IsEmpty()) return {};
    return Choices.FieldByName(QStringLiteral("ID")).AsString().trimmed();
}

// The data module and the callback are set before Initialize, so both are in place for whatever it
// does. The container owns the form; m_hosted merely remembers it.
TTAF220Form* TVQTAF220QueryDialog::EnsureHostedForm()
{
    if (m_hosted) return m_hosted;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_hosted = new TTAF220Form(m_container);
    m_hosted->setDataModule(DataModule());
    m_hosted->OnReportChanged = [this](const QString&) { ReopenChoiceList(); };
    m_hosted->Initialize();
    m_hosted->show();
    QApplication::restoreOverrideCursor();
    return m_hosted;
}

// Brings the hosted form to the dialog's current report; false when there is none or the form's
// result does not hold it. The number is taken first, before creating or querying the form can
// affect the list.
bool TVQTAF220QueryDialog::locateHosted()
{
    const QString report = CurrentReport();
    TTAF220Form* form = EnsureHostedForm();
    // A condition true for all rows, so it excludes no report from the search that follows.
    form->Query(QStringLiteral("1=1"));
    return !report.isEmpty() && form->datasetResult.Locate(QStringLiteral("ReportNo"), Variant(report));
}

void TVQTAF220QueryDialog::AppendReport() { EnsureHostedForm()->Action(QStringLiteral("actAppend"))->Execute(); }

// Does nothing when the report cannot be located, so the form never edits a different row in its
// place.
void TVQTAF220QueryDialog::EditReport()
{
    if (locateHosted()) m_hosted->Action(QStringLiteral("actEdit"))->Execute();
}

// Goes through the form's own delete action, whose OnReportChanged callback then reopens this
// list.
void TVQTAF220QueryDialog::DeleteReport()
{
    if (locateHosted()) m_hosted->Action(QStringLiteral("actDelete"))->Execute();
}

} // namespace orvia::modules::budget
