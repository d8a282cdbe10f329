#include "modules/organisation/duties/TTAX040_KFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::organisation {

TTAX040_KFrom::TTAX040_KFrom(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAX040_KFrom"));
    setWindowTitle(QStringLiteral("职责分配"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    const auto employee = [&](const char* name, const QString& caption) {
        top->addWidget(new QLabel(caption, RelatTopPanel));
        auto* box = new TvqLookUpComboBox2(RelatTopPanel);
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QStringLiteral("TAF074"));
        top->addWidget(box);
        return box;
    };
    const auto edit = [&](const char* name, const QString& caption) {
        top->addWidget(new QLabel(caption, RelatTopPanel));
        auto* e = new QLineEdit(RelatTopPanel);
        e->setObjectName(QString::fromLatin1(name));
        top->addWidget(e);
        connect(e, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
        return e;
    };
    FEmpNo = employee("FEmpNo", QStringLiteral("责任人:"));
    OldEmp = employee("OldEmp", QStringLiteral("原责任人:"));
    FQNm = edit("FQNm", QStringLiteral("名称:"));
    FQCode = edit("FQCode", QStringLiteral("简称:"));
    top->addWidget(new QLabel(QStringLiteral("职责状态:"), RelatTopPanel));
    DutySate = new QComboBox(RelatTopPanel);
    DutySate->setObjectName(QStringLiteral("DutySate"));
    DutySate->addItem(QStringLiteral("全部"), -1);
    DutySate->addItem(QStringLiteral("未分配"), 0);
    DutySate->addItem(QStringLiteral("已分配"), 1);
    top->addWidget(DutySate);
    top->addStretch();
    connect(DutySate, &QComboBox::currentIndexChanged, this, [this] { FilterCandidates(true); });
    connect(OldEmp, &TvqLookUpComboBox2::VQOnChange, this, [this] { FilterCandidates(true); });
    connect(FEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { SetEmployee(FEmpNo->Value()); });
}

void TTAX040_KFrom::SetEmployee(const QString& empNo)
{
    m_emp = empNo.trimmed();
    if (FEmpNo->Value() != m_emp) FEmpNo->SetValue(m_emp);
    if (Mode == 0 && DataModule()) LoadLists(View);
}

QString TTAX040_KFrom::Employee() const { return m_emp; }

QString TTAX040_KFrom::GetSourceSQL()
{
    return QStringLiteral("SELECT ID, DutyNo, DutyName, DutyCode, DutyClsNo, DutyDescr, WorkCriterion, DutyClsName, NoPath, "
                          "COALESCE(EmpNo, '') AS EmpNo, EmpNm, EmpCode, DeptNo, DeptNm FROM VAX040_01");
}

QString TTAX040_KFrom::GetSelectedWhere()
{
    return m_emp.isEmpty() ? QStringLiteral("1=2") : QStringLiteral("EmpNo = ") + sql::quotedLiteral(m_emp);
}

QString TTAX040_KFrom::GetCandidateWhere()
{
    return m_emp.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("EmpNo <> ") + sql::quotedLiteral(m_emp);
}

QString TTAX040_KFrom::GetCandidateFilter()
{
    QStringList terms;
    if (const QString t = FQCode->text().trimmed(); !t.isEmpty()) terms << QStringLiteral("DutyCode like ") + sql::quotedLiteral(u'%' + t + u'%');
    if (const QString t = FQNm->text().trimmed(); !t.isEmpty()) terms << QStringLiteral("DutyName like ") + sql::quotedLiteral(u'%' + t + u'%');
    if (const QString old = OldEmp->Value().trimmed(); !old.isEmpty()) terms << QStringLiteral("EmpNo = ") + sql::quotedLiteral(old);
    switch (DutySate->currentData().toInt()) {
    case 0: terms << QStringLiteral("EmpNo = ''"); break;
    case 1: terms << QStringLiteral("EmpNo <> ''"); break;
    default: break;
    }
    if (!m_emp.isEmpty())
        terms << (View == 1 && Mode == 1 ? QStringLiteral("EmpNo = ") : QStringLiteral("EmpNo <> ")) + sql::quotedLiteral(m_emp);
    return terms.join(QStringLiteral(" AND "));
}

void TTAX040_KFrom::ActEditExecute()
{
    if (m_emp.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择责任人!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TStandRelatFrom::ActEditExecute();
    FEmpNo->setEnabled(false);
    FilterCandidates(true);
}

void TTAX040_KFrom::ActUnEditExecute()
{
    if (m_emp.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择责任人!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TStandRelatFrom::ActUnEditExecute();
    FEmpNo->setEnabled(false);
    FilterCandidates(true);
}

void TTAX040_KFrom::ActCancelExecute()
{
    TStandRelatFrom::ActCancelExecute();
    FEmpNo->setEnabled(true);
}

bool TTAX040_KFrom::SaveRelation()
{
    TADOConnection& c = DataModule()->DBConn;
    const QStringList added = PlainKeys(AddedKeys);
    try {
        WaitCursor wait;
        if (View == 0) {
            // He keeps what he holds and takes the chosen duties besides.
            QStringList duties;
            for (auto rows = bills::openRows(c, QStringLiteral("SELECT DutyNo FROM TAX042 WHERE EmpNo = :Emp"),
                                             {{QStringLiteral("Emp"), Variant(m_emp)}});
                 !rows->Eof(); rows->Next())
                duties << rows->Fields(0).AsString().trimmed();
            for (const QString& d : added)
                if (!duties.contains(d)) duties << d;
            AssignDuties(c, m_emp, duties, ObjectNo);
        } else {
            RemoveDuties(c, m_emp, added, ObjectNo);
        }
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("设置失败!") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示！"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    Saved = true;
    FEmpNo->setEnabled(true);
    MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::organisation
