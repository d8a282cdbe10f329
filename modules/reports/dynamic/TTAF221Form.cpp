#include "modules/reports/dynamic/TTAF221Form.h"

#include "modules/reports/dynamic/ShortTexts.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString TipCaption = QStringLiteral("提示");
constexpr int PanelWidth = 200, PanelHeight = 110;

QStringList codesOf(const QString& list)
{
    QStringList codes;
    for (QString code : list.split(u',', Qt::SkipEmptyParts)) {
        code = code.trimmed();
        if (code.size() >= 2 && code.startsWith(u'\'') && code.endsWith(u'\'')) code = code.mid(1, code.size() - 2);
        if (!code.isEmpty()) codes << code;
    }
    return codes;
}

QString refusalOf(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

} // namespace

TReportPanel::TReportPanel(const QString& reportNo, QWidget* parent) : QFrame(parent), ReportNo(reportNo)
{
    setObjectName(reportNo);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFixedSize(PanelWidth, PanelHeight);
    setStyleSheet(QStringLiteral("TReportPanel { border: 1px solid #506EAC; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelTitle = new QLabel(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle_") + reportNo);
    PanelTitle->setAlignment(Qt::AlignCenter);
    PanelTitle->setFixedHeight(25);
    PanelTitle->setStyleSheet(QStringLiteral("background: #CFE7F1;"));
    layout->addWidget(PanelTitle);
    PanelInfo = new QFrame(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    PanelInfo->setStyleSheet(QStringLiteral("background: white;"));
    auto* info = new QVBoxLayout(PanelInfo);
    info->setContentsMargins(4, 4, 4, 0);
    for (auto [label, name] : {std::pair{&LabelExamineManNm, "LabelExamineManNm_"}, {&LabelMaintenanceManNm, "LabelMaintenanceManNm_"},
                               {&LabelFRecManNm, "LabelFRecManNm_"}}) {
        *label = new QLabel(PanelInfo);
        (*label)->setObjectName(QString::fromLatin1(name) + reportNo);
        (*label)->setFixedHeight(18);
        info->addWidget(*label);
    }
    info->addStretch();
    layout->addWidget(PanelInfo, 1);
}

void TReportPanel::UpdateTexts(const QString& name, const QString& viewers, const QString& maker, const QString& maintainers)
{
    ReportName = name;
    PanelTitle->setText(name);
    PanelTitle->setToolTip(name);
    const auto show = [](QLabel* label, const QString& text, bool cut) {
        label->setText(cut ? ShortenedByGbkBytes(text, 26, 24, QStringLiteral("..")) : text);
        label->setToolTip(text);
    };
    show(LabelExamineManNm, QStringLiteral("【查看人】：") + (viewers.isEmpty() ? QStringLiteral("全部") : viewers), true);
    show(LabelMaintenanceManNm, QStringLiteral("【维护人】：") + (maintainers.isEmpty() ? QStringLiteral("全部") : maintainers), true);
    show(LabelFRecManNm, QStringLiteral("【制表人】：") + maker, false);
}

void TReportPanel::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if (OnSelect) OnSelect(this);
}

TTAF221Form::TTAF221Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF221Form"));
    setWindowTitle(QStringLiteral("自定义动态报表"));
    auto* layout = new QVBoxLayout(ClientArea());
    ScrollBox = new QScrollArea(ClientArea());
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(false);
    BasePanel = new QWidget;
    BasePanel->setObjectName(QStringLiteral("BasePanel"));
    ScrollBox->setWidget(BasePanel);
    layout->addWidget(ScrollBox, 1);
    m_actions = std::make_unique<TActionList>(this, QStringLiteral("ActionList1"));
    ActSeeMan = m_actions->addAction(QStringLiteral("ActSeeMan"), QStringLiteral("修改查看人"));
    ActEditMan = m_actions->addAction(QStringLiteral("ActEditMan"), QStringLiteral("修改维护人"));
    ActDelete = m_actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除报表"));
    ActionClose = m_actions->addAction(QStringLiteral("ActionClose"), QStringLiteral("退出"));
    ActDelete->OnExecute = [this](TAction*) { DeleteReport(); };
    ActionClose->OnExecute = [this](TAction*) { close(); };
    for (TAction* a : {ActSeeMan, ActEditMan, ActDelete})
        a->OnUpdate = [this](TAction* self) { self->setEnabled(!SelectedReport.isEmpty()); };
}

TTAF221Form::~TTAF221Form() = default;

void TTAF221Form::FormShow()
{
    TvqStandardForm::FormShow();
    BuildPanels();
}

bool TTAF221Form::ListRight(const QString& list, const QString& maker, const QString& employee)
{
    const QStringList codes = codesOf(list);
    if (codes.isEmpty()) return true;
    if (!employee.isEmpty() && maker.trimmed() == employee) return true;
    return !employee.isEmpty() && codes.contains(employee);
}

QString TTAF221Form::employeeNames(const QString& list) const
{
    QStringList names;
    for (const QString& code : codesOf(list)) names << m_names.value(code, code);
    return names.join(u',');
}

void TTAF221Form::BuildPanels()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_names.clear();
    auto staff = bills::openRows(dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074"));
    for (staff->First(); !staff->Eof(); staff->Next()) m_names.insert(staff->Fields(0).AsString().trimmed(), staff->Fields(1).AsString().trimmed());
    // Dynamic reports only (a budget report's lists hold login IDs), each list matched by whole quoted numbers.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const QString quoted = QStringLiteral("'") + me + QStringLiteral("'");
    auto rows = bills::openRows(
        dm->DBConn,
        QStringLiteral("SELECT * FROM VAF220 WHERE ISNULL(ReportListKind, '') <> '1' AND (ISNULL(MaintenanceManList, '') = '' "
                       "OR ',' + REPLACE(MaintenanceManList, ' ', '') + ',' LIKE :Me ESCAPE '\\' OR ISNULL(ExamineManList, '') = '' "
                       "OR ',' + REPLACE(ExamineManList, ' ', '') + ',' LIKE :Me2 ESCAPE '\\' OR RecManNo = :Maker) ORDER BY ID"),
        {{QStringLiteral("Me"), Variant(LikeContainsPattern(u',' + quoted + u','))},
         {QStringLiteral("Me2"), Variant(LikeContainsPattern(u',' + quoted + u','))},
         {QStringLiteral("Maker"), Variant(me)}});
    int counter = 0;
    int left = 10, top = 10;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto value = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        const QString no = value("ReportNo");
        TReportPanel* panel = Panels.value(no);
        if (!panel) {
            panel = new TReportPanel(no, BasePanel);
            panel->OnSelect = [this](TReportPanel* p) { SelectPanel(p); };
            Panels.insert(no, panel);
        }
        panel->ColumnFlags = value("ReportListKind");
        panel->FieldNameList = value("FieldNameList");
        panel->MayMaintain = ListRight(value("MaintenanceManList"), value("RecManNo"), me);
        panel->MayView = ListRight(value("ExamineManList"), value("RecManNo"), me);
        panel->UpdateTexts(value("ReportName"), employeeNames(value("ExamineManList")), value("RecManNm"),
                           employeeNames(value("MaintenanceManList")));
        panel->move(left, top);
        panel->show();
        ++counter;
        if (counter % 4 == 0) {
            left = 10;
            top += 120;
        } else {
            left += 210;
        }
    }
    const int rowsOfPanels = (counter + 3) / 4;
    BasePanel->resize(std::max(ScrollBox->viewport()->width(), 10 + 4 * 210),
                      std::max(ScrollBox->viewport()->height(), rowsOfPanels == 0 ? 0 : 10 + (rowsOfPanels - 1) * 120 + PanelHeight + 10));
    m_actions->UpdateActions();
}

TReportPanel* TTAF221Form::SelectedPanel() const { return Panels.value(SelectedReport); }

void TTAF221Form::SelectPanel(TReportPanel* panel)
{
    SelectedReport = panel ? panel->ReportNo : QString();
    for (TReportPanel* p : Panels)
        p->PanelInfo->setStyleSheet(QStringLiteral("background: %1;").arg(p == panel ? QStringLiteral("#C8D0E3") : QStringLiteral("white")));
    m_actions->UpdateActions();
}

void TTAF221Form::DeleteReport()
{
    TReportPanel* panel = SelectedPanel();
    if (!panel) return;
    if (!panel->MayMaintain) {
        messageBox(this, QStringLiteral("您没有权限维护此报表！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (messageBox(this, GetPhrase(1002), TipCaption, MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportDelete;1"), {{QStringLiteral("@ReportNo"), Variant(panel->ReportNo)}});
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("删除数据出错！请重新执行操作！") + u'\n' + refusalOf(e), TipCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Panels.remove(panel->ReportNo);
    delete panel;
    SelectedReport.clear();
    BuildPanels();
}

void TTAF221Form::ChangeList(int which, const std::function<std::optional<QStringList>(const QStringList&)>& choose)
{
    TReportPanel* panel = SelectedPanel();
    if (!panel || !choose) return;
    if (!panel->MayMaintain) {
        messageBox(this, QStringLiteral("您没有权限维护此报表！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ExamineManList, MaintenanceManList FROM TAF220 WHERE ReportNo = :R"),
                               {{QStringLiteral("R"), Variant(panel->ReportNo)}});
    if (row->IsEmpty()) return;
    const QStringList current = codesOf(row->Fields(which == 0 ? 0 : 1).AsString());
    const std::optional<QStringList> chosen = choose(current);
    if (!chosen || *chosen == current) return;
    QStringList quoted;
    for (const QString& code : *chosen) quoted << u'\'' + code + u'\'';
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportLists;1"),
                             {{QStringLiteral("@ReportNo"), Variant(panel->ReportNo)},
                              {QStringLiteral("@Which"), Variant(which)},
                              {QStringLiteral("@List"), Variant(quoted.join(u','))}});
    } catch (const std::exception& e) {
        messageBox(this, refusalOf(e), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    BuildPanels();
}

} // namespace orvia::modules::dynamic
