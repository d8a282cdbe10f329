#include "modules/projects/opportunities/OpportunityClosing.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

// The columns the wizard shows, the supplier pair editable through its lookups.
struct GuideColumn {
    const char* field;
    const char* title;
    const char* lookup;
};
const GuideColumn GuideColumns[] = {{"ListSn", "序号", nullptr},        {"EquipmentNm", "产品类别", nullptr}, {"MeasUnitName", "单位", nullptr},
                                    {"Num", "数量", nullptr},           {"Price", "单价", nullptr},           {"SUM", "金额", nullptr},
                                    {"SplTypeNo", "供应商类型", "TAS021"}, {"SplNo", "供应商", "TBB012_SplNo"}, {"CfgDescr", "产品说明", nullptr}};

} // namespace

TTDF005_1_EndGuideForm::TTDF005_1_EndGuideForm(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TDF005_1_EndGuideForm"));
    setWindowTitle(QStringLiteral("结案向导-确定供应商"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* body = new QVBoxLayout(ClientArea());
    auto* top = new QFormLayout;
    auto* number = new QLabel(ClientArea());
    number->setObjectName(QStringLiteral("lblProjNo"));
    m_endDate = new TDateEdit(ClientArea());
    m_endDate->setObjectName(QStringLiteral("dtpEndDt"));
    m_endDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_endDate->setDate(GetServerDateTime(&m_dm.DBConn).date());
    top->addRow(QStringLiteral("商机号:"), number);
    top->addRow(QStringLiteral("结案日期:"), m_endDate);
    body->addLayout(top);
    Rows.SetConnection(&m_dm.DBConn);
    // The rows are written by the close itself, never on their own.
    Rows.SetLockType(ltBatchOptimistic);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridProducts"));
    m_grid->SetDataSet(&Rows);
    body->addWidget(m_grid);
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize(QPoint(760, 420));
    Rows.AfterOpen.add([this, number](TDataSet& rows) {
        number->setText(EndProjNo);
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
        int at = 0;
        for (const GuideColumn& c : GuideColumns)
            if (TField* f = rows.FindField(QLatin1String(c.field))) {
                f->SetVisible(true);
                f->SetIndex(at++);
                f->SetDisplayLabel(QString::fromUtf8(c.title));
                f->SetReadOnly(!c.lookup);
            }
    });
}

TTDF005_1_EndGuideForm::~TTDF005_1_EndGuideForm() { m_grid->SetDataSet(nullptr); }

void TTDF005_1_EndGuideForm::LoadOpportunity(const QString& projNo)
{
    EndProjNo = projNo.trimmed();
    Rows.Close();
    Rows.SetCommandText(QStringLiteral("SELECT * FROM VBB012 WHERE SaleProjNo = :No AND CycNo = (SELECT MAX(CycNo) FROM TBB012 WHERE SaleProjNo = :Same) "
                                       "ORDER BY ListSn, ID"));
    Rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(EndProjNo));
    Rows.Parameters().ParamByName(QStringLiteral("Same")).SetValue(Variant(EndProjNo));
    Rows.Open();
    EndCycNo = 1;
    if (!Rows.IsEmpty()) {
        const TField& cycle = Rows.FieldByName(QStringLiteral("CycNo"));
        if (!cycle.IsNull() && cycle.AsInteger() > 0) EndCycNo = cycle.AsInteger();
    }
    TDBGridColumns& columns = m_grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        for (const GuideColumn& c : GuideColumns)
            if (c.lookup && columns[i].FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0 && !columns[i].Editor())
                columns[i].SetEditor(TControlCellEditor::For(columns[i], TCellEditorKind::Lookup, QString::fromLatin1(c.lookup)));
}

void TTDF005_1_EndGuideForm::Confirm()
{
    try {
        if (Rows.State() == dsEdit || Rows.State() == dsInsert) Rows.Post();
        if (m_endDate->isEmpty()) throw Exception(QStringLiteral("结案时间没有填写！"));
        QStringList lines;
        const TBookmark at = Rows.GetBookmark();
        for (Rows.First(); !Rows.Eof(); Rows.Next())
            lines << QStringLiteral("%1\t%2\t%3").arg(Rows.FieldByName(QStringLiteral("ID")).AsString(),
                                                     Rows.FieldByName(QStringLiteral("SplTypeNo")).AsString().trimmed(),
                                                     Rows.FieldByName(QStringLiteral("SplNo")).AsString().trimmed());
        Rows.GotoBookmark(at);
        bills::callProcedure(m_dm.DBConn, QStringLiteral("OpportunityClose;1"),
                             {{QStringLiteral("@ProjNo"), Variant(EndProjNo)}, {QStringLiteral("@Close"), Variant(1)},
                              {QStringLiteral("@EndDt"), Variant(DateTime::fromQDate(m_endDate->date()))},
                              {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage((own ? own->message() : QString::fromUtf8(e.what())) + QStringLiteral("保存失败！"));
        return;
    }
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
