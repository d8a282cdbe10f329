#include "modules/projects/demands/TServiceDemandEntry.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqDialog.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/templates/TTAF187Form.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTextEdit>

namespace orvia::modules::projects {

namespace {

QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool entering(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

} // namespace

TServiceDemandEntry::TServiceDemandEntry(TTDF005Form& form) : m_form(form)
{
    auto* layout = qobject_cast<QFormLayout*>(form.panSingleTable()->layout());
    Phone = new QLineEdit(form.panSingleTable());
    Phone->setObjectName(QStringLiteral("edtTELNo"));
    Phone->setReadOnly(true);
    Summary = new QTextEdit(form.panSingleTable());
    Summary->setObjectName(QStringLiteral("SummaryBox"));
    Summary->setReadOnly(true);
    Summary->setMinimumHeight(90);
    if (layout) {
        layout->addRow(QStringLiteral("联系电话:"), Phone);
        layout->addRow(Summary);
    }
    ActDescribe = form.ActionList()->addAction(QStringLiteral("ActDescribe"), QStringLiteral("服务描述"));
    ActDescribe->OnExecute = [this](TAction*) { Describe(); };
    form.datasetMaster.AfterOpen.add([this](TDataSet& master) { attachTo(master); });
    for (auto* event : {&form.datasetDetail.AfterPost, &form.datasetDetail.AfterDelete, &form.datasetDetail.AfterOpen})
        event->add([this](TDataSet&) { RebuildSummary(); });
}

void TServiceDemandEntry::attachTo(TDataSet& master)
{
    if (TField* f = master.FindField(QStringLiteral("ExteriorUnitNo"))) f->OnChange.add([this](TField&) { FollowCustomer(true); });
    if (TField* f = master.FindField(QStringLiteral("CustDeptNo"))) f->OnChange.add([this](TField&) { FollowCustomer(false); });
    if (TField* f = master.FindField(QStringLiteral("CustManNo"))) f->OnChange.add([this](TField&) { ShowPhone(); });
    if (TField* f = master.FindField(QStringLiteral("ProjDescr"))) f->OnChange.add([this](TField&) { RebuildSummary(); });
    // The submitter brings his department; a department narrows the submitters.
    if (TField* f = master.FindField(QStringLiteral("PutInManNo")))
        f->OnChange.add([this](TField& man) {
            TDataSet& record = m_form.datasetMaster;
            if (!entering(record) || man.IsNull() || man.AsString().trimmed().isEmpty()) return;
            const Variant dept = GetEmpDeptNo(man.AsString().trimmed());
            if (!dept.isNull() && !dept.toString().trimmed().isEmpty()) record.FieldByName(QStringLiteral("PutInDeptNo")).SetValue(Variant(dept.toString().trimmed()));
        });
    if (TField* f = master.FindField(QStringLiteral("PutInDeptNo")))
        f->OnChange.add([this](TField& dept) {
            auto* men = qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("PutInManNo")));
            if (!men) return;
            const QString no = dept.IsNull() ? QString() : dept.AsString().trimmed();
            men->SetFilter(no.isEmpty() ? QString() : QStringLiteral("DeptNo=%1").arg(sql::quotedLiteral(no)));
            men->SetFiltered(!no.isEmpty());
        });
    FollowCustomer(false);
    RebuildSummary();
}

void TServiceDemandEntry::Describe()
{
    TDataSet& record = m_form.datasetMaster;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !entering(record)) return;
    TvqDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("DescribeDialog"));
    dialog.setWindowTitle(QStringLiteral("需求描述"));
    auto* memo = new QPlainTextEdit(dialog.ClientArea());
    memo->setObjectName(QStringLiteral("DescrMemo"));
    auto* column = new QVBoxLayout(dialog.ClientArea());
    column->addWidget(memo);
    const QString now = textOf(record, "ProjDescr");
    memo->setPlainText(!now.isEmpty() ? now : TTAF187Form::TemplateText(dm->DBConn, QStringLiteral("1"), QStringLiteral("服务描述")));
    QObject::connect(dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrOk); });
    dialog.SetModalSize(QPoint(400, 360));
    const int answer = RunDescription ? RunDescription(dialog, *memo) : dialog.ShowModal();
    if (answer != mrOk) return;
    const QString text = memo->toPlainText();
    record.FieldByName(QStringLiteral("ProjDescr")).SetValue(text.trimmed().isEmpty() ? Variant::null() : Variant(text));
    RebuildSummary();
}

void TServiceDemandEntry::FollowCustomer(bool clearChoices)
{
    TDataSet& record = m_form.datasetMaster;
    if (!record.Active()) return;
    const QString customer = textOf(record, "ExteriorUnitNo"), dept = textOf(record, "CustDeptNo");
    auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("CustDeptNo")));
    auto* persons = qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("CustManNo")));
    if (customer.isEmpty() && entering(record)) {
        for (const char* name : {"CustDeptNo", "CustManNo"})
            if (TField* f = record.FindField(QLatin1String(name)); f && !f->IsNull()) f->SetValue(Variant::null());
    } else if (clearChoices && entering(record)) {
        // Another customer's department and person are not this one's.
        Phone->clear();
    }
    const QString of = QStringLiteral("CustNo=%1").arg(sql::quotedLiteral(customer));
    if (depts) {
        depts->SetFilter(of);
        depts->SetFiltered(true);
        depts->setEnabled(!customer.isEmpty());
    }
    if (persons) {
        persons->SetFilter(dept.isEmpty() ? of : of + QStringLiteral(" AND CustDeptNo=%1").arg(sql::quotedLiteral(dept)));
        persons->SetFiltered(true);
        persons->setEnabled(!customer.isEmpty());
    }
    ShowPhone();
}

void TServiceDemandEntry::ShowPhone()
{
    TDataSet& record = m_form.datasetMaster;
    const QString person = record.Active() ? textOf(record, "CustManNo") : QString();
    TvqDM* dm = m_form.DataModule();
    if (person.isEmpty() || !dm) {
        Phone->clear();
        return;
    }
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT OfficeTELNo, MobileNo FROM TAD007 WHERE CustManNo = :No"),
                                {{QStringLiteral("No"), Variant(person)}});
    const QString office = rows->IsEmpty() ? QString() : textOf(*rows, "OfficeTELNo");
    Phone->setText(!office.isEmpty() ? office : rows->IsEmpty() ? QString() : textOf(*rows, "MobileNo"));
}

QString TServiceDemandEntry::SummaryText(const QString& description, TDataSet& equipment)
{
    QString text = QStringLiteral("需求描述：\r\n") + description + QStringLiteral("\r\n");
    QStringList faults;
    if (equipment.Active() && !equipment.IsEmpty()) {
        // Walked on a copy: the grid's row stays where the user left it.
        TADODataSet rows;
        rows.Clone(equipment);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString fault = textOf(rows, "FailDescr");
            if (fault.isEmpty()) continue;
            faults << textOf(rows, "PrdNm") + QStringLiteral("(序列号：") + textOf(rows, "EquipmentListNo") + QStringLiteral("):") + fault;
        }
    }
    if (!faults.isEmpty()) text += QStringLiteral("设备故障描述：\r\n") + faults.join(QStringLiteral("\r\n"));
    return text;
}

void TServiceDemandEntry::RebuildSummary()
{
    TDataSet& record = m_form.datasetMaster;
    TDataSet& equipment = m_form.datasetDetail;
    if (!Summary || (equipment.Active() && equipment.State() != dsBrowse)) return;
    const QString description = record.Active() ? textOf(record, "ProjDescr") : QString();
    const QString text = SummaryText(description, equipment);
    // The headings in a colour of their own.
    QString html = text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    for (const char* heading : {"需求描述：", "设备故障描述："})
        html.replace(QString::fromUtf8(heading), QStringLiteral("<span style=\"color:#0000c0\">%1</span>").arg(QString::fromUtf8(heading)));
    Summary->setHtml(html);
    Summary->setVisible(!text.trimmed().isEmpty());
    Summary->moveCursor(QTextCursor::Start);
}

} // namespace orvia::modules::projects
