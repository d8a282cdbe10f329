/*
 * Shows the approval history of one bill, read-only, in a dialog with the bill's kind and number
 * above a grid. The constructor builds the widgets and ties grid, data source and data set
 * together, but reads nothing. Load then fills the data set from HistorySql, narrowed to the bill,
 * and rebuilds the grid columns from the fields that came back. HistorySql is static because the
 * approval list form wraps the same statement in its own query.
 */
#include "framework/dialogs/approval/ExamineViewDialog.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/ado/TDBReader.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQExamineViewDialog::TVQExamineViewDialog(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VQExamineViewDialog"));
    setCaption(QStringLiteral("浏览审批过程"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(560, 360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    BlKindNameEdit = edit("BlKindName");
    BlNoEdit = edit("BlNo");
    top->addWidget(new QLabel(QStringLiteral("单据种类"), this));
    top->addWidget(BlKindNameEdit, 1);
    top->addWidget(new QLabel(QStringLiteral("单 据 号"), this));
    top->addWidget(BlNoEdit, 1);
    layout->addLayout(top);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetDataSource(&m_source);
    layout->addWidget(DBGridEh1, 1);
    m_fitter = new TGridColumnAutoFit(DBGridEh1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, [this] {
        // A modal run ends by its result; shown without one, the dialog is just closed.
        if (isModalRunning()) setModalResult(mrCancel);
        else this->close();
    });
    bottom->addWidget(close);
    layout->addLayout(bottom);

    ADODataSet1.SetName(QStringLiteral("ADODataSet1"));
    ADODataSet1.SetLockType(ltReadOnly);
    m_source.setDataSet(&ADODataSet1);
}

// The grid is a child widget, deleted by the base class after the data set and source members are
// gone, so the link is cut while both still exist.
TVQExamineViewDialog::~TVQExamineViewDialog() { m_source.setDataSet(nullptr); }

// The outer joins keep an approver without an answer as a row with null time and result.
QString TVQExamineViewDialog::HistorySql()
{
    // Every approver put in place, with his answer when he gave one; an answer
    // belongs to the approver, layer and bill of the same kind.
    return QStringLiteral(
        "SELECT TAS030.BlKindName, TAW003.BlTypeNo, TAW003.BlNo, TAW003.ExamineLayNo, EmpView.EmpNm, "
        "TAW004.ExamineTime, TAW005.ExamineResultExp FROM TAW003 "
        "LEFT OUTER JOIN TAW004 ON TAW004.ExamineManNo = TAW003.ExamineManNo AND "
        "TAW004.ExamineLayNo = TAW003.ExamineLayNo AND TAW004.BlNo = TAW003.BlNo AND TAW004.BlTypeNo = TAW003.BlTypeNo "
        "LEFT OUTER JOIN TAW005 ON TAW005.ExamineResultNo = TAW004.ExamineResultNo "
        "LEFT OUTER JOIN TAS030 ON TAW003.BlTypeNo = TAS030.BlKindNo "
        "LEFT OUTER JOIN EmpView ON TAW003.ExamineManNo = EmpView.EmpNo");
}

void TVQExamineViewDialog::Load(TADOConnection& connection, const QString& billNo, const QString& kind)
{
    ADODataSet1.SetConnection(&connection);
    QString condition = QStringLiteral("BlNo = ") + sql::quotedLiteral(billNo);
    // Without a kind, bills of different kinds sharing the number come back together.
    if (!kind.isEmpty()) condition += QStringLiteral(" AND BlTypeNo = ") + sql::quotedLiteral(kind);
    TDBReader reader(HistorySql());
    reader.ReadData(ADODataSet1, condition,
                    QStringLiteral("BlKindName,BlNo,ExamineLayNo as 审批层次,EmpNm as 审批人,ExamineTime as 审批时间,"
                                   "ExamineResultExp as 审批结果"),
                    QStringLiteral("ExamineLayNo,ExamineTime"));
    // Both values stand in the edits above the grid, so their columns are hidden before the grid
    // takes over the fields.
    for (const char* hidden : {"BlKindName", "BlNo"})
        ADODataSet1.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    DBGridEh1->Columns().RebuildFromFields(ADODataSet1);
    ADODataSet1.First();
    // An empty result has no record to read a kind name from; the number comes from the argument
    // and shows even then.
    BlKindNameEdit->setText(ADODataSet1.IsEmpty() ? QString() : ADODataSet1.FieldByName(QStringLiteral("BlKindName")).AsString());
    BlNoEdit->setText(billNo);
    m_fitter->AutoFit();
}

} // namespace orvia
