/*
 * Implements the common window of the reports: condition pages on top, a grid below, and the
 * actions that query, sort, merge, export and print. A query starts in actQueryExecute, which
 * hands the reading to a TReportThread; the thread... steps of this form then fill the conditions,
 * build the pages and finish the run. The rows live in ResultDataset and in a tree of nodes, while
 * GridConnect holds just the screenful that the grid shows, so scrolling, keys and the wheel go
 * through ScrollBar1 and ScrollBarChange. Busy, ReportMade and ReportRunningText() tell the
 * handlers what may be touched, and column tags tell level columns from data columns. FormCreate
 * has to come before FormShow, which sets up the columns once, before the first run.
 */
#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/sheet/ExcelJobs.h"
#include "framework/forms/sheet/GridExport.h"

#include "framework/controls/LevelNumerals.h"
#include "framework/controls/TGridStyle.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/IndividuationNames.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/dialogs/TSetRowHeightDlg.h"
#include "framework/forms/TObjectSourceFrom.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/reports/TCollectConSettingForm.h"
#include "framework/forms/reports/TReportEditForm.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "framework/forms/reports/TQueryConSettingForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/forms/reports/TReportThread.h"
#include "framework/reports/ActiveReport.h"
#include "framework/forms/reports/TVQCollectConditionForm.h"
#include "framework/forms/reports/TVQUnitedColumnForm.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TTraceReportData.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportData.h"
#include "framework/reports/ReportSylk.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/CopyPastGrid.h"
#include "platform/ui/grid/GridLayout.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/GridTitleLook.h"
#include "protocol/TextCipher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamWriter>

namespace orvia {

namespace {

// SetPope hides the actions with this tag before it looks at the rights, and its later loops touch
// tags of 0 or more only, so such an action is not shown again there.
constexpr int HiddenTag = -2;
// The three row colours are chosen in OnGetCellParams from the RcdFlg value of the row: 1 is the
// total row, a smaller value than TRecordNode::DetailLevel is a group, and the rest are detail
// rows.
const QColor TotalRowColour(214, 224, 255);
const QColor GroupRowColour(231, 238, 248);
const QColor DetailRowColour(237, 241, 255);
// The titles of the fixed columns (the total, the levels, the item names and the marks).
const QColor LevelTitleColour(214, 224, 255);

// The actions of every report form: name, caption, design tag (0 or more is
// replaced by the object's handle when rights are applied), shown at first.
struct ActionDesign {
    // This is the key for Action(), and the callers in this form use the result without a null
    // check, so a name that is looked up in code has to stay in the table below.
    const char* name;
    const char16_t* caption;
    // A negative tag keeps the action out of the rights loops in SetPope. With -1 the visibility
    // set by the design or by the form's state stays as it is; -2 is HiddenTag.
    int tag;
    bool shown;
    // Null means no shortcut; otherwise buildActions turns the text into a QKeySequence.
    const char* shortcut;
};
const ActionDesign Actions[] = {
    {"actQuery", u"制表", 28, true, "Ctrl+Q"},
    {"actExportExcel", u"导出", 29, true, nullptr},
    {"actExportXML", u"输出XML", 29, false, nullptr},
    {"actPrint", u"打印", 30, false, "Ctrl+P"},
    {"actPreview", u"打印预览", 30, false, "Ctrl+V"},
    {"actPrintDesign", u"打印设计", 30, false, nullptr},
    {"ActMunePrint", u"打印", 0, true, nullptr},
    {"actExit", u"退出", -1, true, nullptr},
    {"actViewCol", u"列表字段", -1, true, nullptr},
    {"actCheckDirection", u"图表", -1, true, nullptr},
    {"ActHideQueryPan", u"隐藏条件", -1, true, nullptr},
    {"VQ_2_ActHideCondition", u"隐藏条件", -1, true, nullptr},
    {"ActQueryCondition", u"查询条件", -1, true, nullptr},
    {"ActCollectCondition", u"汇总条件", -1, true, nullptr},
    {"VQ_2_ActFilterCondition", u"过滤条件", -1, true, nullptr},
    {"ActUnitedColumn", u"合并汇总列", -1, true, nullptr},
    {"ActOverTurn", u"汇总显示在上方", -1, true, nullptr},
    {"ActionSave", u"保存", 0, false, nullptr},
    {"ActionOpen", u"载入", 0, true, nullptr},
    {"ActOpenReportCarcase", u"选择报表", -2, true, nullptr},
    {"ActEditReportCarcase", u"维护报表架", 0, false, nullptr},
    {"ActRefresh", u"刷新报表架", -1, true, nullptr},
    {"VQ_2_actSaveReportToFile", u"保存到文件", 0, true, nullptr},
    {"VQ_2_actSaveReportToTable", u"保存到报表数据", 0, true, nullptr},
    {"VQ_2_actViewReportData", u"报表数据", 0, true, nullptr},
    {"VQ_2_actReportData", u"报表具体数据", 0, true, nullptr},
    {"VQ_2_ActExportOrSave", u"导出/保存", -1, true, nullptr},
    {"VQ_2_ActQueryConIndiv", u"配置报表查询条件", -1, true, nullptr},
    {"VQ_2_ActCollectConIndiv", u"配置报表汇总条件", -1, true, nullptr},
    {"VQ_2_ActSetQueryCon", u"设置查询条件", -1, true, nullptr},
    {"VQ_2_ActSetColCon", u"设置汇总条件", -1, true, nullptr},
    {"VQ_2_ActSetVisFields", u"设置可见字段", -1, true, nullptr},
    {"VQ_2_ActShowZerocol", u"隐藏为零列", 0, true, nullptr},
    {"VQ_2_ActSetRowHeight", u"行高", -1, true, nullptr},
    {"ActOther", u"其它", -1, true, nullptr},
    {"ActConfigure", u"配置", 0, true, nullptr},
    {"VQ_2_ActMenuByBase", u"设置", -1, true, nullptr},
    {"ActViewBlKindAttach", u"种类附件", -1, true, nullptr},
    {"ActOjbectSource", u"附件查看", -1, true, nullptr},
    {"VQ_2_ActHelp", u"帮助", -1, true, nullptr},
    {"VQ_2_ActHelpCol", u"字段说明", -1, true, nullptr},
    {"VQ_2_ActHelpFunction", u"功能说明", -1, true, nullptr},
    {"VQ_2_ActHelpDescr", u"用途说明", -1, true, nullptr},
    {"VQ_2_ActTYHandleDescr", u"通用操作说明", -1, true, nullptr},
    {"VQ_2_ActHelpVideo", u"进入视频中心", -1, true, nullptr},
    {"actFromExcel", u"导入", -1, false, nullptr},
    {"ActWordScript", u"工作底稿", 0, true, nullptr},
    {"ActSaveFinanceData", u"保存数据", -1, true, nullptr},
    {"VQ_2_ActRelatingReport", u"关联报表", 0, true, nullptr},
};

// The actions a report disables while it runs.
const char* const BusyActions[] = {"actExportExcel", "actViewCol", "actExit", "ActEditReportCarcase",
                                   "ActOpenReportCarcase", "ActionOpen", "actFromExcel"};

// Adds large integers to what TVariant counts as numeric, so that prepareGridColumns also takes
// such totals into StatFields.
bool isNumericType(TFieldType type)
{
    return TVariant::IsNumericType(type) || type == ftLargeint;
}

} // namespace

// Subtracts the title and two pixels from the height and divides by the height of one row, where
// each line has one pixel added. With a height of 400, a title of 40, lines of 19 and no extra
// lines this gives 358 / 20 = 17 rows; with one extra line it gives 358 / 40 = 8. The divisor is
// held at 1 or more against a division by zero, and a title taller than the grid gives 0, not a
// negative count.
int ReportRowsPerPage(int clientHeight, int titleHeight, int lineHeight, int extraLines)
{
    return std::max(0, (clientHeight - titleHeight - 2) / std::max(1, (lineHeight + 1) * (extraLines + 1)));
}

TvqReportFormExtend::TvqReportFormExtend(QWidget* parent) : TvqStandardForm(parent)
{
    // The actions come first: Action() reads actListReport without a check, and that list exists
    // only once buildActions has run.
    buildActions();
    buildLayout();
    buildMenus();
}

TvqReportFormExtend::~TvqReportFormExtend()
{
    // The grid outlives the members it reads: it lets them go first.
    ReportList->removeEventFilter(this);
    ReportList->viewport()->removeEventFilter(this);
    ReportList->SetDataSource(nullptr);
    // A report still running when the form goes (the program quitting): its
    // GUI steps are cancelled and the thread is waited for, so that no step
    // reaches a freed form.
    if (m_thread) {
        // The loop tests m_thread on each pass because an event handled in between may run
        // threadFinish, which sets it to null. Waiting in slices of 20 milliseconds lets queued
        // events through instead of blocking them until the thread ends.
        m_thread->Cancel();
        while (m_thread && !m_thread->wait(20))
            QCoreApplication::processEvents();
        // actQueryExecute refuses to start while this text is set. threadFinish normally clears
        // it, but need not have run when the form goes during a report.
        ReportRunningText().clear();
    }
    // The table's name is the form's and the operator's: the next window of
    // this report makes it again.
    try {
        DropTempView();
    } catch (const std::exception&) {
        // The temporary table goes with the session anyway.
    }
}

// Takes the part after the last "::", so "orvia::TvqReportFormExtend" becomes
// "TvqReportFormExtend". For a heir with its own meta object it is the heir's name, and that name
// is the key for the trace columns and for TGroupProcess.
QString TvqReportFormExtend::FormClassName() const
{
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

TAction* TvqReportFormExtend::Action(const QString& name) const { return actListReport->findAction(name); }

void TvqReportFormExtend::buildActions()
{
    actListReport = new TActionList(this, QStringLiteral("actListReport"));
    actListReport->setRightsFree(true); // SetPope decides what is shown
    for (const ActionDesign& d : Actions) {
        TAction* a = actListReport->addAction(QString::fromLatin1(d.name), QString::fromUtf16(d.caption), d.tag,
                                              d.shortcut ? QKeySequence(QString::fromLatin1(d.shortcut)) : QKeySequence());
        a->setVisible(d.shown);
    }
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { actQueryExecute(); };
    // CanExport is asked again on execution, since the enabled state set by OnUpdate is only as
    // fresh as the last update.
    Action(QStringLiteral("actExportExcel"))->OnExecute = [this](TAction*) {
        if (CanExport())
            ExportToFile();
    };
    Action(QStringLiteral("actExportExcel"))->OnUpdate = [this](TAction* a) { a->setEnabled(CanExport()); };
    Action(QStringLiteral("actExit"))->OnExecute = [this](TAction*) { close(); };
    Action(QStringLiteral("actExportXML"))->OnExecute = [this](TAction*) { actExportXMLExecute(); };
    Action(QStringLiteral("actPrintDesign"))->OnExecute = [this](TAction*) {
        WaitCursor wait;
        PrintDesign();
    };
    Action(QStringLiteral("actPrintDesign"))->OnUpdate = [this](TAction* a) {
        TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
        a->setEnabled(node && node->ReportData() && ReportMade && !Busy);
    };
    Action(QStringLiteral("actPreview"))->OnExecute = [this](TAction*) { PreviewReport(); };
    Action(QStringLiteral("ActMunePrint"))->OnExecute = [this](TAction*) { PrintReport(); };
    // Passes the command on to ActMunePrint, and only while that one is visible and enabled. The
    // shortcut on actPrint therefore prints nothing when actPrint is visible merely for the sake
    // of the print design, a case that SetPope can produce.
    Action(QStringLiteral("actPrint"))->OnExecute = [this](TAction*) {
        TAction* menuPrint = Action(QStringLiteral("ActMunePrint"));
        if (menuPrint->isVisible() && menuPrint->isEnabled())
            menuPrint->Execute();
    };
    TAction* united = Action(QStringLiteral("ActUnitedColumn"));
    united->setCheckable(true);
    united->OnExecute = [this](TAction*) { ActUnitedColumnExecute(); };
    // Checked means that totals stand above, which is the opposite of TotalsBelow. SetTotalsBelow
    // keeps this action and the check box in step.
    TAction* overTurn = Action(QStringLiteral("ActOverTurn"));
    overTurn->setCheckable(true);
    overTurn->OnExecute = [this](TAction*) { SetTotalsBelow(!TotalsBelow); };
    Action(QStringLiteral("ActCollectCondition"))->OnExecute = [this](TAction*) { ActCollectConditionExecute(); };
    Action(QStringLiteral("VQ_2_ActCollectConIndiv"))->OnExecute = [this](TAction*) { VQ_2_ActCollectConIndivExecute(); };
    Action(QStringLiteral("VQ_2_ActQueryConIndiv"))->OnExecute = [this](TAction*) { VQ_2_ActQueryConIndivExecute(); };
    Action(QStringLiteral("ActQueryCondition"))->OnExecute = [this](TAction*) { ActQueryConditionExecute(); };
    Action(QStringLiteral("VQ_2_ActFilterCondition"))->OnExecute = [this](TAction*) { VQ_2_ActFilterConditionExecute(); };
    Action(QStringLiteral("VQ_2_ActHideCondition"))->OnExecute = [this](TAction*) { VQ_2_ActHideConditionExecute(); };
    Action(QStringLiteral("VQ_2_ActSetRowHeight"))->OnExecute = [this](TAction*) { VQ_2_ActSetRowHeightExecute(); };
    Action(QStringLiteral("VQ_2_ActShowZerocol"))->OnExecute = [this](TAction*) { VQ_2_ActShowZerocolExecute(); };
    Action(QStringLiteral("ActOjbectSource"))->OnExecute = [this](TAction*) { ActOjbectSourceExecute(); };
    Action(QStringLiteral("actViewCol"))->OnExecute = [this](TAction*) { actViewColExecute(); };
    Action(QStringLiteral("actCheckDirection"))->OnUpdate = [this](TAction* a) {
        a->setEnabled(CheckDirectionEnabled());
        updateChartHint(a);
    };
    Action(QStringLiteral("actCheckDirection"))->OnExecute = [this](TAction*) { actCheckDirectionExecute(); };
    Action(QStringLiteral("ActionSave"))->OnExecute = [this](TAction*) { ActionSaveExecute(); };
    Action(QStringLiteral("ActionSave"))->OnUpdate = [this](TAction* a) { a->setEnabled(ActionSaveEnabled()); };
    Action(QStringLiteral("ActionOpen"))->OnExecute = [this](TAction*) { ActionOpenExecute(); };
    Action(QStringLiteral("ActSaveFinanceData"))->setToolTip(QStringLiteral("保存财务数据"));
    Action(QStringLiteral("ActSaveFinanceData"))->OnExecute = [this](TAction*) { ActSaveFinanceDataExecute(); };
    Action(QStringLiteral("ActSaveFinanceData"))->OnUpdate = [this](TAction* a) { a->setEnabled(ActionSaveEnabled()); };
    Action(QStringLiteral("VQ_2_actSaveReportToFile"))->OnExecute = [this](TAction*) { VQ_2_actSaveReportToFileExecute(); };
    Action(QStringLiteral("VQ_2_actSaveReportToTable"))->OnExecute = [this](TAction*) { ActionSaveExecute(); };
    for (const char* save : {"VQ_2_actSaveReportToFile", "VQ_2_actSaveReportToTable"})
        Action(QString::fromLatin1(save))->OnUpdate = [this](TAction* a) { a->setEnabled(ActionSaveEnabled()); };
    Action(QStringLiteral("VQ_2_actViewReportData"))->OnExecute = [this](TAction*) { VQ_2_actViewReportDataExecute(); };
    Action(QStringLiteral("ActEditReportCarcase"))->setToolTip(QStringLiteral("报表自定义"));
    Action(QStringLiteral("ActEditReportCarcase"))->OnExecute = [this](TAction*) { ActEditReportCarcaseExecute(); };
    Action(QStringLiteral("ActEditReportCarcase"))->OnUpdate = [this](TAction* a) { a->setEnabled(!Busy); };
    Action(QStringLiteral("ActRefresh"))->setToolTip(QStringLiteral("刷新格式报表"));
    Action(QStringLiteral("ActRefresh"))->OnExecute = [this](TAction*) { ActRefreshExecute(); };
    Action(QStringLiteral("ActRefresh"))->OnUpdate = [this](TAction* a) { a->setEnabled(!Busy); };
    Action(QStringLiteral("VQ_2_ActSetQueryCon"))->OnExecute = [this](TAction*) { VQ_2_ActSetQueryConExecute(); };
    // A stored report's conditions are not the report's to set up.
    for (const char* setup : {"VQ_2_ActQueryConIndiv", "VQ_2_ActSetQueryCon"})
        Action(QString::fromLatin1(setup))->OnUpdate = [this](TAction* a) { a->setEnabled(!ReportDataMode); };
    Action(QStringLiteral("VQ_2_ActSetColCon"))->OnExecute = [this](TAction*) { VQ_2_ActSetColConExecute(); };
    Action(QStringLiteral("VQ_2_ActSetVisFields"))->OnExecute = [this](TAction*) { VQ_2_ActSetVisFieldsExecute(); };
    AddObjectHelpActions(*actListReport, this, ObjectNo);
    // "种类附件": the files kept with the report's kind as a whole.
    Action(QStringLiteral("ActViewBlKindAttach"))->OnExecute = [this](TAction*) {
        TvqDM* dm = DataModule();
        if (!dm)
            return;
        // A form that is registered as a bill class uses the key of its entry; otherwise the kind
        // number used for the operation log stands in. The empty number passed next makes the
        // attachments those of the kind and not of one document.
        const TBillClassEntry* entry = FindBillClassByClass(this);
        TBillAttachDialog window(dm->DBConn, entry ? entry->key : LogBlKindNo, QString(), this);
        window.setDataModule(dm);
        window.ShowAttachments();
    };
    Action(QStringLiteral("ActHideQueryPan"))->OnExecute = [this](TAction*) { ActHideQueryPanExecute(); };
    AddActionList(actListReport);
}

// Stacks the parts from top to bottom in the order of the addWidget calls: conditions, filter
// host, fold strip, document conditions, layout strip, top strip, report and busy line. The report
// panel is the one added with a stretch factor, so it takes the height that the other parts leave
// or give up when they fold.
void TvqReportFormExtend::buildLayout()
{
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ConditionHost = new QWidget(ClientArea());
    ConditionHost->setObjectName(QStringLiteral("ConditionHost"));
    auto* hostLayout = new QVBoxLayout(ConditionHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    pcTop = new QTabWidget(ConditionHost);
    hostLayout->addWidget(pcTop);
    pcTop->setObjectName(QStringLiteral("pcTop"));
    pcTop->setMaximumHeight(170);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    pcTop->addTab(TabSheet1, QStringLiteral("查询条件"));
    pcTop->addTab(TabSheet2, QStringLiteral("汇总条件"));
    pcTop->addTab(TabSheet3, QStringLiteral("过滤条件"));
    frmSelectBox = new TFrameSelectBox(TabSheet2);
    (new QVBoxLayout(TabSheet2))->addWidget(frmSelectBox);
    auto* filterLayout = new QHBoxLayout(TabSheet3);
    VQ_2_FilterPublicCondition = new QWidget(TabSheet3);
    VQ_2_FilterPublicCondition->setObjectName(QStringLiteral("VQ_2_FilterPublicCondition"));
    auto* publicLayout = new QHBoxLayout(VQ_2_FilterPublicCondition);
    publicLayout->setContentsMargins(8, 4, 8, 4);
    VQ_2_UnitedColumn = new QCheckBox(QStringLiteral("合并汇总列"), VQ_2_FilterPublicCondition);
    VQ_2_UnitedColumn->setObjectName(QStringLiteral("VQ_2_UnitedColumn"));
    VQ_2_OverTurn = new QCheckBox(QStringLiteral("汇总显示在上方"), VQ_2_FilterPublicCondition);
    VQ_2_OverTurn->setObjectName(QStringLiteral("VQ_2_OverTurn"));
    PanelRefresh = new QWidget(TabSheet3);
    PanelRefresh->setObjectName(QStringLiteral("PanelRefresh"));
    auto* refreshLayout = new QHBoxLayout(PanelRefresh);
    refreshLayout->setContentsMargins(0, 0, 0, 0);
    VQ_2_ShowZeroCol = new QCheckBox(QStringLiteral("显示为零列:"), PanelRefresh);
    refreshLayout->addWidget(VQ_2_ShowZeroCol);
    VQ_2_ShowZeroCol->setObjectName(QStringLiteral("VQ_2_ShowZeroCol"));
    VQ_2_ShowZeroCol->setLayoutDirection(Qt::RightToLeft); // the caption on the left
    // Set before the clicked handler is connected. The box stays hidden until
    // SetZeroColumnSwitchVisible finds a reason to show it.
    VQ_2_ShowZeroCol->setChecked(true);
    VQ_2_ShowZeroCol->hide();
    publicLayout->addWidget(VQ_2_UnitedColumn);
    publicLayout->addWidget(VQ_2_OverTurn);
    publicLayout->addStretch();
    filterLayout->addWidget(VQ_2_FilterPublicCondition);
    filterLayout->addWidget(PanelRefresh);
    connect(VQ_2_ShowZeroCol, &QCheckBox::clicked, this, [this] { VQ_2_ShowZeroColClick(); });
    filterLayout->addStretch();
    connect(VQ_2_UnitedColumn, &QCheckBox::clicked, this, [this] { ActUnitedColumnExecute(); });
    // The box says "above" while the method takes "below", hence the negation. There is no endless
    // loop, because SetTotalsBelow returns when nothing changes and blocks the signals of the box
    // while it sets it.
    connect(VQ_2_OverTurn, &QCheckBox::toggled, this, [this](bool on) { SetTotalsBelow(!on); });
    layout->addWidget(ConditionHost);
    // The filter conditions, below the query page once the form shows.
    FilterHost = new QWidget(ClientArea());
    FilterHost->setObjectName(QStringLiteral("FilterHost"));
    (new QVBoxLayout(FilterHost))->setContentsMargins(0, 0, 0, 0);
    FilterHost->hide();
    layout->addWidget(FilterHost);
    // In place of a folded page.
    CollapsedStrip = new QFrame(ClientArea());
    CollapsedStrip->setObjectName(QStringLiteral("CollapsedStrip"));
    CollapsedStrip->setFrameShape(QFrame::HLine);
    CollapsedStrip->setFixedHeight(0);
    layout->addWidget(CollapsedStrip);
    // The conditions of a report shown from its document.
    VQ_2_pnlQueryCondition = new QWidget(ClientArea());
    VQ_2_pnlQueryCondition->setObjectName(QStringLiteral("VQ_2_pnlQueryCondition"));
    VQ_2_pnlQueryCondition->hide();
    layout->addWidget(VQ_2_pnlQueryCondition);

    // The layout strip: hidden until a report is made.
    VQ_2_BtnPanel = new QWidget(ClientArea());
    VQ_2_BtnPanel->setObjectName(QStringLiteral("VQ_2_BtnPanel"));
    auto* strip = new QHBoxLayout(VQ_2_BtnPanel);
    strip->setContentsMargins(4, 2, 4, 2);
    VQ_2_ChangeReportPanel = new QWidget(VQ_2_BtnPanel);
    VQ_2_ChangeReportPanel->setObjectName(QStringLiteral("VQ_2_ChangeReportPanel"));
    CommonReport = new QLabel(QStringLiteral("通用报表"), VQ_2_ChangeReportPanel);
    CommonReport->setObjectName(QStringLiteral("CommonReport"));
    CommonReport->installEventFilter(this);
    (new QHBoxLayout(VQ_2_ChangeReportPanel))->addWidget(CommonReport);
    ReportCarcasePanel = new QWidget(VQ_2_BtnPanel);
    ReportCarcasePanel->setObjectName(QStringLiteral("ReportCarcasePanel"));
    new QHBoxLayout(ReportCarcasePanel);
    strip->addWidget(VQ_2_ChangeReportPanel);
    strip->addWidget(ReportCarcasePanel, 1);
    VQ_2_BtnPanel->hide();
    layout->addWidget(VQ_2_BtnPanel);

    TopStrip = new QFrame(ClientArea());
    TopStrip->setObjectName(QStringLiteral("TopStrip"));
    TopStrip->setStyleSheet(QStringLiteral("#TopStrip { background: rgb(92, 122, 178); border-top: 1px solid rgb(228, 237, 244);"
                                           " border-bottom: 1px solid rgb(219, 232, 249); }"));
    TopStrip->setFixedHeight(0);
    layout->addWidget(TopStrip);

    // The navigation tree (folded) and the report, split; the split moves only by its button.
    VQ_2_BaseClientPanel = new QWidget(ClientArea());
    VQ_2_BaseClientPanel->setObjectName(QStringLiteral("VQ_2_BaseClientPanel"));
    auto* base = new QVBoxLayout(VQ_2_BaseClientPanel);
    base->setContentsMargins(0, 0, 0, 0);
    VQ_2_SplitterEx = new QSplitter(Qt::Horizontal, VQ_2_BaseClientPanel);
    VQ_2_SplitterEx->setObjectName(QStringLiteral("VQ_2_SplitterEx"));
    VQ_2_SplitterEx->setChildrenCollapsible(true);
    auto* navigation = new QWidget(VQ_2_SplitterEx);
    navigation->setObjectName(QStringLiteral("VQ_2_NavigatePanel"));
    VQ_2_SplitterEx->addWidget(navigation);
    base->addWidget(VQ_2_SplitterEx);

    pnlClient = new QWidget(VQ_2_SplitterEx);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    auto* client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    TabControl1 = new QTabBar(pnlClient);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    client->addWidget(TabControl1);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    frmRecordNode1 = new TRecordNodeTree(pnlClient);
    // The grid has a panel of its own, so that the grid styles that wrap a
    // grid find it in its parent's layout.
    auto* gridHost = new QWidget(pnlClient);
    gridHost->setObjectName(QStringLiteral("Panel1"));
    auto* gridLayout = new QVBoxLayout(gridHost);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    ReportList = new TDBGrid(gridHost);
    ReportList->setObjectName(QStringLiteral("ReportList"));
    ReportList->SetReadOnly(true);
    // The grid's own bar could move only within the loaded screenful. ScrollBar1 covers the full
    // list of visible nodes in its place.
    ReportList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter sits on both objects because Qt delivers wheel events to the viewport but key
    // presses to the grid itself; eventFilter tests which of the two it was called for.
    ReportList->installEventFilter(this);
    ReportList->viewport()->installEventFilter(this);
    ScrollBar1 = new QScrollBar(Qt::Vertical, pnlClient);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    gridLayout->addWidget(ReportList);
    row->addWidget(frmRecordNode1);
    row->addWidget(gridHost, 1);
    row->addWidget(ScrollBar1);
    client->addLayout(row, 1);
    auto* marks = new QHBoxLayout;
    ButtonSelect = new QPushButton(QStringLiteral("全选"), pnlClient);
    ButtonSelect->setObjectName(QStringLiteral("ButtonSelect"));
    ButtonUnSelect = new QPushButton(QStringLiteral("全不选"), pnlClient);
    ButtonUnSelect->setObjectName(QStringLiteral("ButtonUnSelect"));
    ButtonSelect->hide();
    ButtonUnSelect->hide();
    connect(ButtonSelect, &QPushButton::clicked, this, [this] { ButtonSelectClick(); });
    connect(ButtonUnSelect, &QPushButton::clicked, this, [this] { ButtonUnSelectClick(); });
    marks->addStretch();
    marks->addWidget(ButtonSelect);
    marks->addWidget(ButtonUnSelect);
    client->addLayout(marks);
    VQ_2_SplitterEx->addWidget(pnlClient);
    VQ_2_SplitterEx->setStretchFactor(1, 1);
    // Gives the navigation panel no width at the start. The handle with index 1 is the one between
    // the two panels.
    VQ_2_SplitterEx->setSizes({0, 1});
    VQ_2_SplitterEx->handle(1)->setEnabled(false); // no resizing by dragging
    VQ_2_SplitterEx->setToolTip(QStringLiteral("显示导航树"));
    layout->addWidget(VQ_2_BaseClientPanel, 1);

    pnlBottom = new QWidget(ClientArea());
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    stBusy = new QLabel(QStringLiteral("数据处理中，请稍候......    "), pnlBottom);
    (new QHBoxLayout(pnlBottom))->addWidget(stBusy);
    pnlBottom->hide();
    layout->addWidget(pnlBottom);

    // The grid is bound to GridConnect, the page on the screen, and not to ResultDataset, which
    // the report thread opens and which may hold far more rows.
    dsReport.setDataSet(&GridConnect);
    ReportList->SetDataSource(&dsReport);
    ReportList->OnGetCellParams = [this](TCellParams& params) {
        TField* flag = GridConnect.FindField(QStringLiteral("RcdFlg"));
        if (!flag || !GridConnect.Active() || params.row < 0)
            return;
        // A value that is not an integer counts as a detail row, so a row without a usable level
        // gets the detail colour.
        const int level = GridConnect.ValueAt(params.row, flag->Index()).toIntOr(TRecordNode::DetailLevel);
        if (level == 1)
            params.background = TotalRowColour;
        else if (level < TRecordNode::DetailLevel)
            params.background = GroupRowColour;
        else
            params.background = DetailRowColour;
    };
    ReportList->OnTitleClick = [this](TColumn& column) { SortByColumn(column.FieldName()); };
    // The title of the column sorted last shows its direction.
    ReportList->OnCalcTitleImage = [this](const TColumn& column, int) {
        // 1 stands for ascending, -1 for descending and 0 for a column that is not the sorted one.
        // Before the first sort m_sortField is empty and no title gets a mark.
        return !m_sortField.isEmpty() && column.FieldName().compare(m_sortField, Qt::CaseInsensitive) == 0
            ? (m_sortAscending ? 1 : -1)
            : 0;
    };
    ReportList->OnColumnMoved = [this](int from, int to) { ReportListColumnMoved(from, to); };
    ReportList->OnCellClick = [this](TColumn& column) {
        ReportListCellClick(ReportList->gridModel()->dataSetRow(ReportList->currentIndex().row()), column.FieldName());
    };
    connect(ReportList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (const TColumn* column = ReportList->gridModel()->column(at.column()))
            ReportListDblClick(ReportList->gridModel()->dataSetRow(at.row()), column->FieldName());
    });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBarChange(); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int) {
        // Before the first run there is no page to show, and during a run the rows behind the
        // pages are being replaced.
        if (Pages && Pages->Queried && !Busy)
            Pages->ShowActivePage();
    });
    ResultDataset.SetName(QStringLiteral("ResultDataset"));
    GridConnect.SetName(QStringLiteral("GridConnect"));
    TimerColWidth = new QTimer(this);
    TimerColWidth->setObjectName(QStringLiteral("TimerColWidth"));
    TimerColWidth->setSingleShot(true);
    TimerColWidth->setInterval(100);
    connect(TimerColWidth, &QTimer::timeout, this, [this] { AutoFitColumns(); });
    // The rights tables name the grid's data set of each report (the result
    // set stays out: the report thread opens it while the form lives on).
    RegisterDataSet(&GridConnect);
}

void TvqReportFormExtend::FormCreate()
{
    if (TvqDM* dm = DataModule())
        ResultDataset.SetConnection(&dm->ReportConnection());
    // actQueryExecute puts this statement back after stored report data has taken over
    // ResultDataset. What is kept is the text at this moment, before AfterCreate runs; with an
    // empty text the restoring is skipped.
    ResultSqlText = ResultDataset.CommandText();
    // Here, not in the constructor: a heir's own declarations run only once it is made.
    AfterCreate();
    CreateMenuByBase();
    SelectableRows = true;
    DateGuard = new TTimeControl(this);
    TvqStandardForm::FormCreate();
    TotalItems.Clear();
    InitTotalVariants(TotalItems);
    CreatePages();
    if (Pages->Records.empty()) // a heir with one plain group page need not name it
        Pages->AddPage(QStringLiteral("统计结果"));
    // The tabs are hidden only for a single page of kind 0. Two pages, or one page of kind 1, keep
    // the tab bar.
    TabControl1->setVisible(!(Pages->Records.size() == 1 && Pages->Records.front()->Kind == 0));
    frmSelectBox->InitItems(&GroupItems);
    ColumnFit = new TGridColumnAutoFit(ReportList, DataModule());
    GroupProcess = std::make_unique<TGroupProcess>(FormClassName(), ReportList);
    // True means that no stored layout was found, and the code then arranges the columns and
    // groups the totals itself. It turns false only if the store returns a layout for this
    // operator, form and data set. A failed read, a plain view and a first page of kind 1 leave it
    // true.
    NoSavedLayout = true;
    if (!PlainView && DataModule() && (Pages->Records.empty() || Pages->Records.front()->Kind == 0)) {
        try {
            NoSavedLayout = effectiveGridLayout(DataModule()->LayoutStore(), DataModule()->LoginInfo.HandlerNo,
                                                objectName(), GridConnect.Name())
                                .empty();
        } catch (const std::exception&) {
            // Without the operator's layout the columns are arranged by code.
        }
    }
    UseColumnGroups = NoSavedLayout;
    DefaultLayoutName = Caption();
    if (!PlainView) {
        TTraceReportData trace;
        QStringList pairs;
        trace.GetTraceColumns(FormClassName(), pairs);
        QStringList links;
        // Takes the part of each pair before the first hyphen, in capitals: "billno-kind" yields
        // "BILLNO". An empty list means no link columns, and then no TGridEhLink is made.
        for (const QString& pair : pairs)
            links << pair.section(QLatin1Char('-'), 0, 0).trimmed().toUpper();
        if (!links.isEmpty()) {
            GridLink = new TGridEhLink(ReportList);
            GridLink->Mode = Pages->Records.front()->Kind == 1 ? 0 : 1;
            GridLink->SetLinkFields(links.join(QLatin1Char(',')));
            GridLink->OnLinkClick = [this](int, int row, TColumn& column) {
                // Grid rows count from 0 and record numbers from 1. The record has to be made
                // current first, because OpenSourceBill reads the fields of the current record and
                // is given nothing but the column name.
                GridConnect.SetRecNo(row + 1);
                OpenSourceBill(column.FieldName());
            };
        }
    }
    if (!PlainView && DataModule())
        m_operationLog = std::make_unique<TOperationLogByDB>(&DataModule()->DBConn);
    // Cells of the form's grids copy and paste; the report's rows are made, not typed, and its grid keeps its menu.
    AddGridCopyPaste(this);
    if (TCopyPastGrid* reportCopyPaste = FindGridCopyPaste(ReportList))
        reportCopyPaste->SetEnabled(false);
    // Each move to another record sends the hidden values of that record to the side display.
    // ExportToFile suspends this connection while it works.
    m_gridScroll = GridConnect.AfterScroll.connect([this](TDataSet&) { SendListInfo(1); });
    // The installation's own terms in the form's captions.
    ApplyIndividuationNamesToForm(this);
}

void TvqReportFormExtend::CreatePages() { Pages = std::make_unique<TReportPage>(*this); }

// Does its set-up on the first showing only; later calls stop after the base class. The conditions
// are filled first, then the grid gets its columns, and the buttons and panels come last because
// their visibility depends on the pages and columns made before.
void TvqReportFormExtend::FormShow()
{
    TvqStandardForm::FormShow();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!PlainView)
        ApplyDataLimits();
    pcTop->setCurrentIndex(0);
    try {
        GroupItems.Clear();
        InitGroupItems(GroupItems);
        prepareSummaryConditions();
        // There are two ways to get the columns before a report is run. The field definitions
        // saved by FormDestroy are used when they can be loaded; otherwise the query is opened as
        // an empty run just to learn its fields. A plain view does neither.
        if (!PlainView && LoadCachedFieldDefs(ColumnCacheName(), GridConnect)) {
            // The columns of the last run, with no request to the data server.
            prepareGridColumns();
            // The order matters. prepareGridColumns rebuilds the grid columns, and
            // arrangeLevelColumns copies the labels and visibility of the fields into them, so the
            // fields have to be set up between the two.
            SetupDataSetFields(GridConnect);
            arrangeLevelColumns();
        } else if (!PlainView) {
            ReadReportRows(true);
            Pages->BindPage();
            Pages->AddDateLevelFields();
            if (TPageRecord* page = Pages->GetActivePage()) {
                Pages->PreparePage(*page);
                page->Node->ReportData()->PrepareDataSet(GridConnect);
            }
            GridConnect.EmptyDataSet();
            // Leaves one record of nulls, with one value for each field, so that the grid shows
            // its columns over a single blank row and not over the rows of the empty run.
            GridConnect.AppendRecord(std::vector<Variant>(size_t(GridConnect.FieldCount()), Variant::null()));
            prepareGridColumns();
            SetupDataSetFields(GridConnect);
            arrangeLevelColumns();
        }
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("报表初始化操作失败"), 0);
        // Queued, so that the form is closed only after the showing in progress has returned to
        // the event loop.
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    frmRecordNode1->setFixedWidth(0);
    pnlClient->setVisible(true);
    // The report object's own name names the standard layout.
    if (TvqDM* dm = DataModule(); dm && !PlainView && ObjectNo > 0) {
        try {
            TADODataSet object;
            object.SetConnection(&dm->DBConn);
            object.SetCommandText(QStringLiteral("SELECT ObjectName FROM VAS030_01 WHERE ObjectNo = :No AND ObjectTypeNo = 2"));
            object.Parameters().ParamByName(QStringLiteral("No")).SetValue(ObjectNo);
            object.Open();
            // A blank name is ignored; the default layout name is then still the caption that
            // FormCreate put there.
            if (!object.IsEmpty() && !object.Fields(0).AsString().trimmed().isEmpty()) {
                ObjectCaption = object.Fields(0).AsString().trimmed();
                Action(QStringLiteral("ActOpenReportCarcase"))->setText(ObjectCaption);
                DefaultLayoutName = ObjectCaption;
            }
        } catch (const std::exception&) {
            // Without the object's name the caption names the layout.
        }
    }
    if (TabSheet1->layout())
        FitConditionHostHeight();
    buildConditionHosts();
    // The side boxes' "设置显示字段" is the column settings of their grid.
    GetGridStyleList().SetFieldsHandlers(this, [this](TDBGrid* grid) { ShowColumnSettings(*grid); });
    // The designed conditions, counted, their from and to dates coupled.
    DesignGroups.SetContainer(TabSheet1);
    DesignGroupCount = DesignGroups.GetGroupCount();
    PairDatePickers(this, DesignGroups);
    // The shown conditions of the report (those the design holds, or those set up), laid out when they differ.
    PrepareShownConditions();
    UpdateConditionButtons();
    // The bar's room for the layout selector, and the buttons right of the bar.
    if (OperateBar() && OperateBar()->FindActionButton(QStringLiteral("ActOpenReportCarcase")) && !LayoutSpacer) {
        LayoutSpacer = new QWidget;
        LayoutSpacer->setObjectName(QStringLiteral("LayoutSpacer"));
        LayoutSpacer->setFixedWidth(12);
        OperateBar()->LeftBar()->addWidget(LayoutSpacer);
    }
    ArrangeLayoutButtons();
    BuildLayoutMenu();
    hideGroupingOnFormattedPage();
    ButtonSelect->setVisible(FormattedPageActive() && SelectableRows && GridConnect.FindField(QStringLiteral("Mark")));
    ButtonUnSelect->setVisible(ButtonSelect->isVisibleTo(pnlClient));
    VQ_2_BtnPanel->hide();
    ReportCarcasePanel->hide();
    Action(QStringLiteral("actCheckDirection"))->setText(QStringLiteral("图表"));
    Action(QStringLiteral("ActRefresh"))->setVisible(false);
    // Forms that do not keep report data offer neither way of saving. This runs before the check
    // below, which hides the export menu when none of its three entries is visible.
    if (!ReportDataEnabled) {
        Action(QStringLiteral("VQ_2_actSaveReportToFile"))->setVisible(false);
        Action(QStringLiteral("VQ_2_actSaveReportToTable"))->setVisible(false);
    }
    if (!PlainView)
        SendListInfo(1);
    UpdateZeroColumnSwitch();
    // "导出/保存" offers what it can do; the filter page's action shows while it holds conditions.
    if (OperateBar()->FindActionButton(QStringLiteral("VQ_2_ActExportOrSave"))) {
        bool any = false;
        for (const char* name : {"VQ_2_actSaveReportToFile", "VQ_2_actSaveReportToTable", "actExportExcel"})
            any = any || Action(QString::fromLatin1(name))->isVisible();
        Action(QStringLiteral("VQ_2_ActExportOrSave"))->setVisible(any);
    }
    UpdateFilterPanelsVisibility();
    Action(QStringLiteral("VQ_2_ActFilterCondition"))->setVisible(!PanelRefresh->isHidden() || !VQ_2_FilterPublicCondition->isHidden());
    setHostHeight(FilterHost, 0);
    FitLevelChooserHeights();
    UpdateActions();
}

void TvqReportFormExtend::FormCloseQuery(bool& canClose)
{
    // While a report runs the close is refused and the base class is not asked at all. The user
    // gets the same notice as for a second report.
    if (m_thread) {
        // Closing under a running report would pull the form from under its thread.
        ShowMsgBox(this, ReportRunningText(), captionHint(), MB_OK, 0);
        canClose = false;
        return;
    }
    TvqStandardForm::FormCloseQuery(canClose);
}

void TvqReportFormExtend::FormClose(TCloseAction& action)
{
    // Before a report has been made the grid shows only prepared columns, so there is no
    // arrangement of the operator's to store.
    if (ReportMade)
        StoreGridLayout();
    try {
        DropTempView();
    } catch (const std::exception&) {
        // The temporary table goes with the session anyway.
    }
    TvqStandardForm::FormClose(action);
}

// Saves the field definitions under ColumnCacheName(), from which the next FormShow builds the
// columns without opening the query. A plain view never loads them, so it does not save them
// either.
void TvqReportFormExtend::FormDestroy()
{
    if (GridConnect.FieldCount() > 0 && !PlainView)
        SaveCachedFieldDefs(ColumnCacheName(), GridConnect);

    TvqStandardForm::FormDestroy();
}

// --- rights ---------------------------------------------------------------------

void TvqReportFormExtend::SetPope()
{
    // Works in a fixed order: the handles go into the tags, the hidden entries are switched off,
    // and then the operator's rights show what is allowed. The flags such as MayEditLayouts are
    // read off the visibility of actions, so they can be set only after the rights have been
    // applied.
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    SetActionHandleTags(dm->DBConn, ObjectNo, {actListReport});
    for (TAction* a : actListReport->actions())
        if (a->Tag() == HiddenTag)
            a->setVisible(false);
    Action(QStringLiteral("ActEditReportCarcase"))->setVisible(false);
    Action(QStringLiteral("VQ_2_actSaveReportToTable"))->setVisible(false);
    // actPrint carries the print right, so its visibility is first copied to ActMunePrint and only
    // then overwritten. Afterwards actPrint is visible if printing or designing is allowed. With
    // the design right alone, ActMunePrint is hidden and actPrint is shown.
    auto syncPrint = [this] {
        TAction* print = Action(QStringLiteral("actPrint"));
        TAction* menuPrint = Action(QStringLiteral("ActMunePrint"));
        menuPrint->setVisible(print->isVisible());
        print->setVisible(menuPrint->isVisible() || Action(QStringLiteral("actPrintDesign"))->isVisible());
    };
    // This login takes no list of rights: the actions with a tag of 0 or more are shown, the flags
    // are set to true and the method ends here.
    if (dm->LoginInfo.LoginID == SuperUserLogin) {
        for (TAction* a : actListReport->actions())
            if (a->Tag() >= 0)
                a->setVisible(true);
        syncPrint();
        MayEditLayouts = MaySaveReportData = MayConfigureQuery = MayConfigureSummary = true;
        return;
    }
    // Everything under rights is hidden first and shown again only on a match, so a missing
    // permission object or a list that cannot be fetched leaves these actions hidden.
    for (TAction* a : actListReport->actions())
        if (a->Tag() >= 0)
            a->setVisible(false);
    if (dm->Permission) {
        TADODataSet allowed;
        if (dm->Permission->GetOperateList(ObjectNo, allowed) && allowed.Active())
            for (allowed.First(); !allowed.Eof(); allowed.Next()) {
                const int handle = allowed.Fields(0).AsInteger();
                // The loop goes on after a match because several actions can share one handle; in
                // the design the three print actions all carry tag 30, for example.
                for (TAction* a : actListReport->actions())
                    if (a->Tag() >= 0 && a->Tag() == handle)
                        a->setVisible(true);
            }
    }
    syncPrint();
    MayEditLayouts = Action(QStringLiteral("ActEditReportCarcase"))->isVisible();
    MaySaveReportData = Action(QStringLiteral("VQ_2_actSaveReportToTable"))->isVisible();
    MayConfigureQuery = MayConfigureSummary = Action(QStringLiteral("ActConfigure"))->isVisible();
    Action(QStringLiteral("VQ_2_ActQueryConIndiv"))->setVisible(true);
    Action(QStringLiteral("VQ_2_ActCollectConIndiv"))->setVisible(true);
}

// --- the query path ------------------------------------------------------------------

void TvqReportFormExtend::actQueryExecute()
{
    // The checks and the notice about a running report come before the first change of state, so a
    // refused start leaves the last report as it was. From Busy = true onwards the run is
    // committed, and EndBusy is what resets the flag and enables this action again.
    TAction* query = Action(QStringLiteral("actQuery"));
    if (!query->isEnabled() || !CheckQueryConditions())
        return;
    if (isVisible() && ReportList->isEnabled())
        ReportList->setFocus();
    TvqDM* dm = DataModule();
    // A text that is not empty means that a report is still running, and the text itself is the
    // notice shown.
    if (!ReportRunningText().isEmpty()) {
        ShowMsgBox(this, ReportRunningText(), captionHint(), MB_OK, 0);
        return;
    }
    // From here the rows of the last report are gone: a scroll step or a
    // page change still waiting in the event queue must not read them.
    Busy = true;
    // Stored data came with its own fields and source. The set is closed first, then the fields
    // are removed from the front until none is left, and only then do the report connection and
    // the statement kept in FormCreate come back, so that the query builds its own fields.
    if (StoredDataLoaded && !ResultSqlText.isEmpty()) {
        ResultDataset.Close();
        m_dateLevelEvent.disconnect();
        while (ResultDataset.FieldCount() > 0)
            ResultDataset.RemoveField(ResultDataset.Fields(0));
        if (dm)
            ResultDataset.SetConnection(&dm->ReportConnection());
        ResultDataset.SetCommandText(ResultSqlText);
        StoredDataLoaded = false;
    }
    // Taken before the thread starts, so that no second report slips in between.
    ReportRunningText() = ReportRunningNotice(Caption());
    query->setEnabled(false);
    ReportThreadCaption = DefaultLayoutName;
    TrendCaptionBase = DefaultLayoutName;
    auto* thread = new TReportThread(*this);
    m_thread = thread;
    // The thread object is deleted through the event loop once it has finished, so nothing may use
    // m_thread after threadFinish has set it to null.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
    WriteReportLog(QStringLiteral("制表"), query->Tag());
}

// Builds the name once from computer, operator and form, and keeps it. The digest turns these into
// one token whatever characters they contain. The leading "#" makes it a local temporary table of
// SQL Server, which belongs to the session that made it, so creating, reading and dropping have to
// use the same connection.
QString TvqReportFormExtend::GetTempViewName()
{
    if (m_tempViewName.isEmpty()) {
        TvqDM* dm = DataModule();
        const QString key = QStringLiteral("%1_%2_%3")
                                .arg(dm ? dm->ComputerName : QString(), dm ? dm->LoginInfo.HandlerNo : QString(), objectName());
        m_tempViewName = QStringLiteral("#Z_") + GetMD5String(key);
    }
    return m_tempViewName;
}

namespace {

// A statement without rows on the report connection.
void runOnReportConnection(TvqDM& dm, const QString& text)
{
    TADOQuery command;
    // With parameter checking off, a colon in the heir's SQL stays part of the text and is not
    // read as the start of a parameter.
    command.ParamCheck = false;
    command.SetConnection(&dm.ReportConnection());
    command.SetSQL(text);
    command.ExecSQL();
}

} // namespace

// Does nothing unless CreateTempView has succeeded since the last drop. The flag is reset before
// the statement runs, so a drop that fails is not tried again by the next caller.
void TvqReportFormExtend::DropTempView()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_tempViewMade)
        return;
    m_tempViewMade = false;
    // Gone already when the session of the report connection has ended since.
    runOnReportConnection(*dm, QStringLiteral("IF EXISTS (SELECT 1 WHERE OBJECT_ID('tempdb..%1') IS NOT NULL) DROP TABLE %1").arg(m_tempViewName));
}

// Wraps the opening of the query in the life of the temporary table. If the query fails, the table
// is dropped and the query's own exception goes on to the caller. After a success an ungrouped
// report has no more use for it, while a grouped one keeps it until the next run, the closing of
// the form or the destructor.
void TvqReportFormExtend::ReadReportRows(bool emptyRun)
{
    if (UseTempView())
        CreateTempView();
    try {
        Pages->OpenQuery(emptyRun);
    } catch (const std::exception&) {
        try {
            DropTempView();
        } catch (const std::exception&) {
            // The query's own failure is the one to tell.
        }
        throw;
    }
    if (!Pages->Grouped)
        DropTempView();
}

// Writes the heir's view into the temporary table. An empty statement means that there is no view,
// and no table is made. The name is fetched before DropTempView, which uses the stored name, and
// m_tempViewMade turns true only after the statement has worked.
void TvqReportFormExtend::CreateTempView()
{
    QString sql;
    GetViewSql(GroupItems, sql);
    TvqDM* dm = DataModule();
    if (sql.trimmed().isEmpty() || !dm)
        return;
    const QString name = GetTempViewName();
    DropTempView();
    // Both values go into one arg call, which fills the places in a single pass, so a "%1" inside
    // the heir's SQL, as in LIKE '%1', is not replaced. The statement becomes a derived table, so
    // its columns need distinct names and it cannot end in a bare ORDER BY.
    runOnReportConnection(*dm, QStringLiteral("SELECT * INTO %1 FROM (%2) AS ViewRows").arg(name, sql));
    m_tempViewMade = true;
}

// Has to be paired with EndBusy: Qt keeps override cursors on a stack, and a second call without
// its counterpart would leave the wait cursor on.
void TvqReportFormExtend::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Busy = true;
    for (const char* name : BusyActions)
        Action(QString::fromLatin1(name))->setEnabled(false);
    if (QWidget* main = FindHostMainForm(this))
        if (QWidget* bar = main->findChild<QWidget*>(QStringLiteral("PanelObjectBar")))
            bar->setEnabled(false);
    VQ_2_ChangeReportPanel->setEnabled(false);
    ReportCarcasePanel->setEnabled(false);
    pnlBottom->hide();
    // Lets pending repaints happen while clicks and keys stay in the queue, so the user cannot
    // start something before the form is disabled on the next line.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setEnabled(false);
    // The loading window in front, in the middle of the report, while the rows are read.
    if (!LoadingFrame) {
        LoadingFrame = std::make_unique<TVQLoadDataFrm>();
        LoadingFrame->SetLoadingText(QStringLiteral("数据处理中，请稍候......"));
    }
    const QPoint centre = mapToGlobal(rect().center());
    // Half the size of the window is taken off the centre: for a centre of (500, 400) and a window
    // of 200 by 80 its corner goes to (400, 360).
    LoadingFrame->move(centre - QPoint(LoadingFrame->width() / 2, LoadingFrame->height() / 2));
    LoadingFrame->show();
    LoadingFrame->raise();
    // Painted at once, without waiting for the event loop to get to it.
    LoadingFrame->repaint();
}

// Undoes BeginBusy. The actions are first enabled as a group and Busy is reset; then UpdateActions
// runs the update handlers, which may disable some of them again. Busy must be false by then,
// because CanExport and others refuse while it is set.
void TvqReportFormExtend::EndBusy()
{
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    pnlBottom->hide();
    if (QWidget* main = FindHostMainForm(this))
        if (QWidget* bar = main->findChild<QWidget*>(QStringLiteral("PanelObjectBar")))
            bar->setEnabled(true);
    VQ_2_ChangeReportPanel->setEnabled(true);
    ReportCarcasePanel->setEnabled(true);
    if (LoadingFrame)
        LoadingFrame->hide();
    for (const char* name : BusyActions)
        Action(QString::fromLatin1(name))->setEnabled(true);
    Busy = false;
    Action(QStringLiteral("actQuery"))->setEnabled(true);
    UpdateActions();
}

void TvqReportFormExtend::threadBegin()
{
    BeginBusy();
    pnlClient->hide();
}

// Runs before the query: brings the merged columns into line with the present grouping, lets the
// heir prepare the statement and plans the grouped query. An exception does not leave the method;
// its text goes into StepError of the thread object, as in the other steps.
void TvqReportFormExtend::threadBeforeQuery()
{
    try {
        if (Pages->GetActiveNode())
            SyncMergedColumns();
        BeforeQuery(ResultDataset);
        Pages->PlanGroupedQuery();
        // Values from the last run must not serve again when this run fills no parameters.
        m_queryParams.reset();
        if (SetsQueryParamsBeforeThread() && !ResultDataset.CommandText().isEmpty() && ResultDataset.Connection()) {
            // The procedure is prepared here just to get its parameter list, which SetQueryParams
            // then fills from the form. The object ends with this block, so the values are copied
            // into m_queryParams, where they outlast it.
            TADOStoredProc call;
            call.Prepare(*ResultDataset.Connection(), ResultDataset.CommandText());
            SetQueryParams(call.Parameters(), false);
            m_queryParams = std::make_unique<TParameters>();
            m_queryParams->Assign(call.Parameters());
        }
    } catch (const std::exception& e) {
        m_thread->StepError = FailedOperationText(e);
    }
}

void TvqReportFormExtend::threadBuildPages()
{
    try {
        Pages->BuildPages();
        // Set only after the pages have been built without an exception. The tab handler and the
        // row height dialog rely on it before they show or rebuild a page.
        Pages->Queried = true;
    } catch (const Exception& e) {
        m_thread->StepError = e.message();
    } catch (const std::exception& e) {
        m_thread->StepError = QString::fromLocal8Bit(e.what());
    }
}

void TvqReportFormExtend::threadAfterQuery()
{
    try {
        if (Pages->GetActiveNode())
            AfterQuery(ResultDataset);
    } catch (const std::exception& e) {
        m_thread->StepError = FailedOperationText(e);
    }
}

// Ends a run, whether it worked or failed. The panel is shown and laid out before ShowPage, since
// a hidden grid has no reliable height to count rows from.
void TvqReportFormExtend::threadFinish(const QString& error)
{
    pnlClient->show();
    if (QLayout* l = ClientArea()->layout()) // the grid's height decides the rows of a page
        l->activate();
    try {
        if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root()) {
            node->ShowPage();
            refreshScrollBar();
        }
    } catch (const std::exception&) {
        // the error of the run is the one to show
    }
    // The form is released, the running text cleared and the thread pointer dropped before the
    // error is shown. A message box handles events of its own, and by then the form has to be
    // usable and closable.
    EndBusy();
    ReportRunningText().clear();
    m_thread = nullptr;
    if (!error.isEmpty())
        showReportError(error);
    emit reportFinished();
}

void TvqReportFormExtend::showReportError(const QString& text) { ShowMsgBoxEx(text, captionHint(), MB_OK, 0); }

// Turns the finished query into what the user sees: it sorts the levels, opens the root, marks the
// report as made and brings captions, merging and buttons up to date. ReportMade is set before
// UpdateZeroColumnSwitch and SetMergedOn, and the condition pages fold at the end.
void TvqReportFormExtend::AfterQuery(TDataSet&)
{
    TReportRecordNode* node = Pages->GetActiveNode();
    if (SortAfterQuery)
        SortAllLevels(true);
    if (node && node->Root()) {
        node->Root()->Expanded = true;
        node->BuildVisibleList();
    }
    SendListInfo(1);
    ReportMade = true;
    ChartStale = true;
    // A cancelled statement says so in the caption, which its print and export carry.
    const auto* statement = node ? dynamic_cast<const TActiveReport*>(node->ReportData()) : nullptr;
    ReportIncomplete = statement && statement->Incomplete;
    // The clean caption is kept in m_completeCaption as long as the notice is on. A second
    // cancelled run finds it filled and does not append the notice again; the next complete run
    // puts the caption back and empties it.
    if (ReportIncomplete && m_completeCaption.isEmpty()) {
        m_completeCaption = Caption();
        setCaption(m_completeCaption + QStringLiteral("（计算已取消，结果不完整）"));
    } else if (!ReportIncomplete && !m_completeCaption.isEmpty()) {
        setCaption(m_completeCaption);
        m_completeCaption.clear();
    }
    GroupFieldList = Pages->GroupFieldList;
    // Merging needs at least two group columns: with "A,B" the action shows, with "A" alone it is
    // hidden.
    Action(QStringLiteral("ActUnitedColumn"))->setVisible(GroupFieldList.split(QLatin1Char(','), Qt::SkipEmptyParts).size() > 1);
    frmRecordNode1->SetNode(node);
    ApplyTitleHeight();
    UpdateZeroColumnSwitch();
    if (MergedOn) // the new columns take the merge again
        SetMergedOn(true);
    hideGroupingOnFormattedPage();
    // The grid gets the room: the condition pages fold until asked for.
    foldConditionsAfterReport();
    if (!FormattedPageActive())
        SetConditionActionsVisible(1);
}

void TvqReportFormExtend::hideGroupingOnFormattedPage()
{
    if (!FormattedPageActive())
        return;
    // Items are not grouped: no summary conditions, merging or totals above.
    for (const char* name : {"ActCollectCondition", "ActUnitedColumn", "ActOverTurn"})
        Action(QString::fromLatin1(name))->setVisible(false);
    VQ_2_UnitedColumn->hide();
    VQ_2_OverTurn->hide();
}

void TvqReportFormExtend::updatePanelRefresh()
{
    bool holds = false;
    // Asks for the child's own hidden flag. isVisible would be false for each child while the
    // panel itself is hidden, and the panel could then never come back.
    for (const QWidget* child : PanelRefresh->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        holds = holds || !child->isHidden();
    PanelRefresh->setVisible(holds);
}

// Fetches what the pages have not read yet. The steps that need the complete result call it first:
// the search for zero columns, sorting by a field, marking all items and exporting.
void TvqReportFormExtend::ReadAllRows()
{
    if (!Pages)
        return;
    for (const auto& record : Pages->Records)
        if (TReportData* data = record->Node ? record->Node->ReportData() : nullptr)
            data->ReadAllRows();
}

// Level 1 is the total row, so the group columns take the levels from 2 on. With two group columns
// the loop sorts levels 2 and 3, the same numbering that SortByColumn uses.
void TvqReportFormExtend::SortAllLevels(bool ascending)
{
    TReportRecordNode* node = Pages->GetActiveNode();
    if (!node)
        return;
    const int n = int(Pages->GroupFieldList.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    for (int level = 2; level <= n + 1; ++level)
        node->SortLevel(ascending, level);
}

void TvqReportFormExtend::AfterPageChanged()
{
    refreshScrollBar();
    AutoFitColumns();
    if (!FormattedPageActive())
        ApplyColumnVisibility();
}

void TvqReportFormExtend::AutoFitColumns()
{
    if (ColumnFit)
        ColumnFit->AutoFit();
}

// Leaves in ZeroColumns those totals whose value is zero or empty in each visible detail row. It
// starts from the full list and strikes names off. With the rows (Qty 0, Amount 5) and (Qty 0,
// Amount 0), Amount goes at the first row and Qty stays.
void TvqReportFormExtend::FindZeroColumns(const QStringList& totals)
{
    ZeroColumns.clear();
    const TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    const TGroupNode* root = node ? node->Root() : nullptr;
    ReadAllRows();
    if (!root || !ResultDataset.Active() || ResultDataset.IsEmpty())
        return;
    std::vector<const TRecordNode*> rows;
    // Collects the detail rows with a stack of its own instead of recursion. Closed groups are
    // entered as well, since their rows count too; nodes that are not visible are skipped together
    // with what lies below them.
    std::vector<const TRecordNode*> open{root};
    while (!open.empty()) {
        const TRecordNode* at = open.back();
        open.pop_back();
        for (int i = 0; i < at->ChildCount(); ++i) {
            const TRecordNode* child = at->Child(i);
            if (!child->Visible)
                continue;
            if (child->IsGroup())
                open.push_back(child);
            else
                rows.push_back(child);
        }
    }
    ZeroColumns = totals;
    if (rows.empty())
        return;
    // A column is zero only as a shown real number: a missing field, a hidden column or another type is not.
    std::vector<int> fields;
    // Runs from the end, so that removeAt does not shift the names still to be tested.
    for (qsizetype i = ZeroColumns.size() - 1; i >= 0; --i) {
        const TField* f = ResultDataset.FindField(ZeroColumns[i]);
        const bool real = f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD
                                || f->DataType() == ftFMTBcd);
        if (!real || !RememberedColumns.contains(ZeroColumns[i], Qt::CaseInsensitive))
            ZeroColumns.removeAt(i);
    }
    // The search walks through the data set by bookmark, so it is kept quiet for the time and
    // returned to its old row at the end. Whoever is reading ResultDataset finds the position
    // unchanged.
    TQuietDataSet quiet(ResultDataset);
    const TBookmark kept = ResultDataset.GetBookmark();
    for (const TRecordNode* row : rows) {
        if (ZeroColumns.isEmpty())
            break;
        ResultDataset.GotoBookmark(row->Bookmark);
        for (qsizetype i = ZeroColumns.size() - 1; i >= 0; --i) {
            const Variant v = ResultDataset.FieldByName(ZeroColumns[i]).Value();
            // An empty value counts as zero, so only a real amount takes a column off the list.
            if (!v.isEmpty() && v.toDouble() != 0)
                ZeroColumns.removeAt(i);
        }
    }
    if (kept)
        ResultDataset.GotoBookmark(kept);
}

void TvqReportFormExtend::UpdateZeroColumnSwitch()
{
    if (!HasZeroColumnSwitch()) {
        SetZeroColumnSwitchVisible(false);
        return;
    }
    // The switch is offered only when there is a column it could hide. The state of the check box
    // is then applied at once, which keeps the operator's choice across runs.
    FindZeroColumns(TotalItems.Names());
    SetZeroColumnSwitchVisible(!ZeroColumns.isEmpty());
    if (!ZeroColumns.isEmpty())
        ApplyZeroColumnVisibility(VQ_2_ShowZeroCol->isChecked());
}

void TvqReportFormExtend::ApplyZeroColumnVisibility(bool show)
{
    FindZeroColumns(TotalItems.Names());
    for (const QString& name : ZeroColumns)
        if (TColumn* c = ReportList->Columns().FindColumnByField(name)) {
            c->SetVisible(show);
            // Tag -1 keeps a hidden zero column out of the side display, because SendListInfo
            // lists hidden columns with tag 0 only.
            c->SetTag(show ? 0 : -1);
        }
    AutoFitColumns();
}

void TvqReportFormExtend::SetZeroColumnSwitchVisible(bool visible)
{
    Action(QStringLiteral("VQ_2_ActShowZerocol"))->setVisible(visible);
    VQ_2_ShowZeroCol->setVisible(visible);
    updatePanelRefresh();
}

void TvqReportFormExtend::VQ_2_ShowZeroColClick()
{
    ShowZeroColumns = VQ_2_ShowZeroCol->isChecked();
    ApplyZeroColumnVisibility(ShowZeroColumns);
    // The caption names what the next click will do, not the present state.
    Action(QStringLiteral("VQ_2_ActShowZerocol"))->setText(ShowZeroColumns ? QStringLiteral("隐藏为零列") : QStringLiteral("显示为零列"));
}

void TvqReportFormExtend::VQ_2_ActShowZerocolExecute()
{
    if (!ReportMade) {
        ShowMsgBox(this, QStringLiteral("制表后才能隐藏为零列!"), captionHint(), MB_OK, 0);
        return;
    }
    // setChecked does not emit the clicked signal to which the box is connected, so the handler is
    // called directly.
    VQ_2_ShowZeroCol->setChecked(!ShowZeroColumns);
    VQ_2_ShowZeroColClick();
}

void TvqReportFormExtend::VQ_2_ActSetRowHeightExecute()
{
    if (!ShowSetRowHeightDlg(*ReportList, this, RunRowHeightDialog))
        return;
    if (!Pages || !Pages->Queried)
        return;
    // Other rows per page: the pages are laid out again, the active one shown.
    TReportRecordNode* node = Pages->GetActiveNode();
    Pages->RebuildPages();
    if (node && node->Root()) {
        node->Root()->Expanded = true;
        node->BuildVisibleList();
        node->ShowPage();
    }
    frmRecordNode1->SetNode(node);
    // Hands the tree on the left the grid's title height and row height, so that its lines can
    // match the rows after the change.
    frmRecordNode1->SetRowGeometry(GetTitleHeight() + 1, ReportList->RowHeight());
    refreshScrollBar();
}

// Shows or hides the columns whose label has the caption as a part in front of a bar: "Sales"
// matches "Sales|Quantity". On a group page the remembered columns are made visible first.
// Otherwise a column hidden merely because its groups are closed would be missing when the visible
// ones are remembered again below.
void TvqReportFormExtend::SetColumnGroupVisible(const QString& caption, bool visible)
{
    const bool groupPage = !Pages || !Pages->GetActivePage() || Pages->GetActivePage()->Kind != 1;
    if (groupPage)
        RestoreVisibleColumns();
    const QString mark = caption + QLatin1Char('|');
    for (int i = 0; i < ReportList->Columns().Count(); ++i) {
        TColumn& c = ReportList->Columns()[i];
        if (const TField* f = c.Field(); f && f->DisplayLabel().contains(mark)) {
            c.SetVisible(visible);
            c.SetTag(0);
        }
    }
    if (groupPage) {
        // Remembered while everything permitted is visible; then the rules for open and closed
        // groups hide columns again.
        RememberVisibleColumns();
        ApplyColumnVisibility();
    }
}

// Starting a running single-shot timer begins its 100 milliseconds anew, so a burst of calls ends
// in one fitting of the columns.
void TvqReportFormExtend::StartColumnWidthTimer() { TimerColWidth->start(); }

void TvqReportFormExtend::ApplyGroupedTitles()
{
    if (GroupProcess)
        GroupProcess->ApplyToDataSet(&GridConnect);
}

void TvqReportFormExtend::ArrangeGroupedColumns()
{
    if (GroupProcess)
        GroupProcess->ArrangeColumns();
}

void TvqReportFormExtend::StoreGridLayout()
{
    if (FormattedPageActive())
        return;
    TvqDM* dm = DataModule();
    // A grid without columns is not stored, since that would replace the operator's layout with an
    // empty one.
    if (PlainView || !dm || ReportList->Columns().Count() == 0)
        return;
    try {
        // The layout is stored under operator, form name and data set name. FormCreate and
        // LoadGridLayout ask with the same three, so changing one of them here would lose the
        // layouts.
        saveGridLayout(*ReportList, dm->LayoutStore(), dm->LoginInfo.HandlerNo, objectName(), GridConnect.Name());
    } catch (const std::exception&) {
        // The layout is a matter of looks: the report goes on.
    }
}

void TvqReportFormExtend::LoadGridLayout()
{
    TvqDM* dm = DataModule();
    if (PlainView || !dm)
        return;
    if (const TPageRecord* page = Pages ? Pages->GetActivePage() : nullptr; page && page->Kind == 1)
        return;
    try {
        loadGridLayout(*ReportList, dm->LayoutStore(), dm->LoginInfo.HandlerNo, objectName(), GridConnect.Name());
    } catch (const std::exception&) {
        // A layout that cannot be read leaves the columns as the report makes them.
    }
}

void TvqReportFormExtend::RefreshColumnsAfterCondition()
{
    if (!FormattedPageActive())
        ApplyColumnVisibility();
    AutoFitColumns();
}

// Keeps the three lists within the condition pages. If the pages are 170 high and the tallest list
// 150, the limit of 140 is passed and the lists are cut to 136; with a tallest list of 100 the
// limit stays at 100. Pages lower than 34 give 0 instead of a negative height.
void TvqReportFormExtend::FitLevelChooserHeights()
{
    const QList<QWidget*> boxes{frmSelectBox->lbUnselect, frmSelectBox->lbSelected, frmSelectBox->clbLevel};
    int tallest = 0;
    for (const QWidget* box : boxes)
        tallest = std::max(tallest, box->height());
    const int room = pcTop->height();
    if (tallest > room - 30)
        tallest = room - 34;
    for (QWidget* box : boxes)
        box->setMaximumHeight(std::max(0, tallest));
}

void TvqReportFormExtend::ExpandDeepestLevel()
{
    const int n = frmRecordNode1->LevelButtonCount();
    if (n > 0)
        frmRecordNode1->LevelButton(n - 1)->click();
}

// Opens the document behind a link in the current record. The trace data names the column that
// holds the document's kind; without that column, or with a blank kind or number, nothing happens.
// The caller has to make the clicked row current beforehand.
void TvqReportFormExtend::OpenSourceBill(const QString& columnFieldName)
{
    TTraceReportData trace;
    const QString kindColumn = trace.GetTraceColumn(FormClassName(), columnFieldName);
    if (kindColumn.isEmpty() || !GridConnect.Active() || GridConnect.IsEmpty())
        return;
    const TField* number = GridConnect.FindField(columnFieldName);
    const TField* kind = GridConnect.FindField(kindColumn);
    if (!number || !kind)
        return;
    const QString billNo = number->AsString().trimmed();
    const QString billKind = kind->AsString().trimmed();
    if (billNo.isEmpty() || billKind.isEmpty())
        return;
    // If a handler is set it takes the place of the normal opening.
    if (OnOpenBill)
        return OnOpenBill(billKind, billNo);
    OpenBill(billKind, billNo, QStringLiteral("BlNo")); // with its own wait cursor
}

// --- the grid -------------------------------------------------------------------------

int TvqReportFormExtend::GetTitleHeight() const
{
    return ReportList->titleHeader() ? ReportList->titleHeader()->height() : 0;
}

// ReportRowsPerPage adds one pixel to the line height, so one is taken off here: a row height of
// 20 goes in as 19 and is counted as 20 again.
int TvqReportFormExtend::GetRowsPerPage() const
{
    // The grid's row height already holds its lines.
    return ReportRowsPerPage(ReportList->height(), GetTitleHeight(), ReportList->RowHeight() - 1, 0);
}

void TvqReportFormExtend::refreshScrollBar()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    // Setting range and value would emit valueChanged and so run ScrollBarChange, which itself
    // calls this method at its end.
    const QSignalBlocker block(ScrollBar1);
    if (!node) {
        ScrollBar1->setRange(0, 0);
        return;
    }
    const TScrollRange range = node->ScrollRange();
    ScrollBar1->setRange(range.minimum, range.maximum);
    ScrollBar1->setPageStep(range.largeChange);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setValue(node->FirstRow);
}

// Moves the screenful to the bar's position: the node refills the grid's data set from there, and
// the cursor then goes back to the record it was on, found by its ID. Nothing is done while Busy,
// because the old rows may already be gone.
void TvqReportFormExtend::ScrollBarChange()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node || !node->Root() || Busy || !GridConnect.Active())
        return;
    const int position = ScrollBar1->value();
    // The row that was current stays current while it is on the screen.
    Variant id(0);
    // Remembers before the refill whether the cursor stood on the last record of the page, for the
    // case where the old record cannot be found again.
    bool wasLast = false;
    if (!GridConnect.IsEmpty()) {
        if (const TField* f = GridConnect.FindField(QStringLiteral("ID")); f && !f->IsNull())
            id = f->Value();
        wasLast = GridConnect.RecNo() >= GridConnect.RecordCount();
    }
    try {
        node->ScrollTo(position);
        // Rows without an ID column (a procedure's own rows) keep the page's first or last row.
        const bool found = GridConnect.FindField(QStringLiteral("ID")) && GridConnect.Locate(QStringLiteral("id"), {id}, loCaseInsensitive);
        if (!GridConnect.IsEmpty() && !found) {
            // A cursor on the last row stays there when the page moves up, for example from
            // position 5 to 3. In the other cases where the record has left the screen it goes to
            // the first row.
            if (wasLast && position < LastScrollPos)
                GridConnect.Last();
            else
                GridConnect.First();
        }
    } catch (const std::exception& e) {
        ShowMessage(e.what(), 0); // a scroll step never leaves an exception to the event loop
    }
    // Updated only now, since the comparison above needs the position before this step.
    LastScrollPos = position;
    refreshScrollBar();
}

// Moves the cursor by one record and turns the page only at its edge. On record 10 of 10, a step
// down raises the bar by one; its signal runs ScrollBarChange at once, which refills the page, and
// Last then selects the row that has come in at the bottom. At the end of the range setValue
// changes nothing and the cursor stays.
void TvqReportFormExtend::moveOneRow(bool down)
{
    const int recNo = GridConnect.RecNo();
    if (down) {
        if (recNo >= GridConnect.RecordCount()) {
            ScrollBar1->setValue(ScrollBar1->value() + 1);
            GridConnect.Last();
        } else {
            GridConnect.Next();
        }
    } else if (recNo <= 1) {
        ScrollBar1->setValue(ScrollBar1->value() - 1);
        GridConnect.First();
    } else {
        GridConnect.Prior();
    }
}

// Rebuilds the grid columns from the fields of GridConnect and gives them their starting state:
// stored layout, listed columns, internal columns hidden, formats and rights. Remembering the
// visible columns comes last, because that list becomes the basis for later showing and hiding.
void TvqReportFormExtend::prepareGridColumns()
{
    ReportList->Columns().RebuildFromFields(GridConnect);
    ClearTitleLooks(*ReportList);
    // The operator's order, widths and hidden columns; the level columns are put in front afterwards.
    if (!NoSavedLayout)
        LoadGridLayout();
    GetColumnOrder(ShownColumnList);
    // Lookup fields are added only to a list that is not empty. An empty list means that all
    // columns are listed, and adding to it would turn that into the lookup fields alone.
    if (const QString lookups = LookupFieldList(); !lookups.isEmpty() && !ShownColumnList.trimmed().isEmpty())
        ShownColumnList += QLatin1Char(',') + lookups;
    const QStringList shown = FieldListEntries(ShownColumnList);
    for (int i = 0; i < ReportList->Columns().Count(); ++i) {
        TColumn& c = ReportList->Columns()[i];
        const bool listed = shown.isEmpty() || shown.contains(c.FieldName(), Qt::CaseInsensitive);
        // The tags sort the columns for the rest of the form: 0 is a data column, -1 one that is
        // kept out of the report, and the arranging of the level columns later sets values from 1
        // on.
        c.SetTag(listed ? 0 : -1);
        SetTitleButton(*ReportList, c.FieldName(), false); // a click sorts, without a pressed title
        if (!listed)
            c.SetVisible(false);
    }
    // These fields serve the tree and the row colours, so they are hidden even when the column
    // list or a stored layout names them.
    for (const char* hidden : {"ID", "PID", "RcdFlg", "YearMonthNo"})
        if (TColumn* c = ReportList->Columns().FindColumnByField(QString::fromLatin1(hidden))) {
            c->SetVisible(false);
            c->SetTag(-1);
        }
    if (TColumn* total = ReportList->Columns().FindColumnByField(QStringLiteral("totalsum")))
        total->SetTitle(QStringLiteral("汇总"));
    StatFields.clear();
    // Fields named by the heir have precedence. Without them the numeric ones among the totals are
    // taken, looked up in the result while it is open and otherwise in the grid's set, which has
    // its fields before the first run.
    if (const QString named = GetZeroCheckFields().trimmed(); !named.isEmpty()) {
        StatFields = FieldListEntries(named);
    } else {
        TDataSet& source = ResultDataset.Active() ? static_cast<TDataSet&>(ResultDataset) : GridConnect;
        for (int i = 0; i < TotalItems.Count(); ++i) {
            const TField* f = source.FindField(TotalItems.Name(i));
            if (f && isNumericType(f->DataType()))
                StatFields << f->FieldName().toLower();
        }
    }
    // Amounts with two decimals, other real numbers with up to two.
    for (int i = 0; i < GridConnect.FieldCount(); ++i) {
        // With these formats 1234.5 reads "1,234.5" as a float and "1,234.50" as a currency or
        // decimal field.
        TField& f = GridConnect.Fields(i);
        if (f.DataType() == ftFloat)
            f.SetDisplayFormat(QStringLiteral("#,##0.##"));
        else if (f.DataType() == ftCurrency || f.DataType() == ftBCD || f.DataType() == ftFMTBcd)
            f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Needs StatFields, filled above. With a stored layout the operator's own order is left alone.
    if (NoSavedLayout)
        GroupTotalColumns();
    if (!PlainView)
        applyMonNumCostLeash();
    SetupFieldEvents(GridConnect);
    RememberVisibleColumns();
}

// Hides the amounts, quantities and costs that the operator may not see. It applies only to a form
// registered as a bill class. The list of guarded fields is made on the first call and reused
// after that; an empty list ends the method.
void TvqReportFormExtend::applyMonNumCostLeash()
{
    const TBillClassEntry* entry = FindBillClassByClass(this);
    if (!entry || !DataModule())
        return;
    if (!m_leash)
        CreatLeashList(*this, entry->key, m_leash);
    if (m_leash->empty())
        return;
    // The grid's fields are made again for each page: the rights read once serve again.
    try {
        SetFieldLeash(*this, MonNumCostHandle, entry->key, m_leash.get());
    } catch (const std::exception&) {
        // Rights that cannot be read hide what they guard.
        for (TMonNumCostEntry& e : *m_leash) {
            e.AppliedHandleNo = MonNumCostHandle;
            e.MoneyVisible = e.NumVisible = e.CostVisible = false;
        }
        SetFieldLeash(*this, MonNumCostHandle, entry->key, m_leash.get());
    }
}

void TvqReportFormExtend::AddLookupBinding(ISelectSource* control, TDataSet& dataSet, const QString& fieldName)
{
    TInfoObject binding;
    // The binding keeps plain pointers to the control and the data set, so both have to live as
    // long as LookupBindings is used.
    binding.source = control;
    binding.dataSet = &dataSet;
    binding.keyField = fieldName;
    binding.useThirdList = 1;
    LookupBindings.push_back(binding);
}

// Moves the total columns together, right behind the level columns, in their present order. With
// L1, L2, Name, Qty, Unit, Amt and the totals Qty and Amt, counting starts at 2: Qty moves from 3
// to 2, then Amt from 5 to 3, giving L1, L2, Qty, Amt, Name, Unit. Right after a rebuild no tag is
// above 0, so the totals go to the front.
void TvqReportFormExtend::GroupTotalColumns()
{
    TDBGridColumns& columns = ReportList->Columns();
    int at = 0;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Tag() > 0)
            ++at;
    for (int i = 0; i < columns.Count() && at < columns.Count(); ++i)
        if (StatFields.contains(columns[i].FieldName().toLower()) && i >= at)
            columns.Move(i, at++);
}

// Switches the grouping of the total columns and does not touch widths. Turning it off only
// records the state; the columns stay where they are.
void TvqReportFormExtend::SetAutoFit(bool on)
{
    if (on == GroupTotalColumnsOn)
        return;
    GroupTotalColumnsOn = on;
    if (on) {
        GroupTotalColumns();
        SendListInfo(1);
    }
}

// The list tells which columns may be shown at all. ApplyColumnVisibility and FindZeroColumns go
// by it, so it has to be taken while no column is hidden merely because the groups are closed.
void TvqReportFormExtend::RememberVisibleColumns()
{
    RememberedColumns.clear();
    for (int i = 0; i < ReportList->Columns().Count(); ++i)
        if (ReportList->Columns()[i].Visible())
            RememberedColumns << ReportList->Columns()[i].FieldName();
}

void TvqReportFormExtend::RestoreVisibleColumns()
{
    for (int i = 0; i < ReportList->Columns().Count(); ++i)
        if (RememberedColumns.contains(ReportList->Columns()[i].FieldName()))
            ReportList->Columns()[i].SetVisible(true);
}

// Searches the open part of the tree for a detail row and stops at the first. Children are pushed
// only below an expanded node, so details inside a closed group do not count.
bool TvqReportFormExtend::HasDetailRowsShown() const
{
    const TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    const TGroupNode* root = node ? node->Root() : nullptr;
    if (!root || !root->HasChildren())
        return false;
    std::vector<const TRecordNode*> open{root};
    while (!open.empty()) {
        const TRecordNode* at = open.back();
        open.pop_back();
        if (at->GetLevel() == TRecordNode::DetailLevel)
            return true;
        if (at->Expanded)
            for (int i = at->ChildCount() - 1; i >= 0; --i)
                open.push_back(at->Child(i));
    }
    return false;
}

// Shows the columns that fit the open levels. Once a detail row is in sight the remembered data
// columns appear; with groups alone just the totals and the group fields stay. The switch for zero
// columns is applied after the loop, as the loop may have shown such a column again.
void TvqReportFormExtend::ApplyColumnVisibility()
{
    TDBGridColumns& columns = ReportList->Columns();
    const bool details = HasDetailRowsShown();
    // The commas around the list and around the name make whole names match: ",Code," is not found
    // in ",AreaCode,Dept,", although "Code" would be.
    const QString groups = QLatin1Char(',') + GroupFieldList + QLatin1Char(',');
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        const bool remembered = RememberedColumns.contains(c.FieldName());
        if (details) {
            if (c.Tag() < 1 && remembered)
                c.SetVisible(true);
        } else if (c.Tag() > 0) {
            continue; // the level columns are arranged with the levels (the total column shows only without levels)
        } else if (remembered) {
            // With only groups open a row column shows nothing: totals and group fields stay.
            const bool total = TotalItems.IndexOf(c.FieldName()) >= 0;
            c.SetVisible(total || groups.contains(QLatin1Char(',') + c.FieldName() + QLatin1Char(',')));
        }
    }
    if (HasZeroColumnSwitch())
        ApplyZeroColumnVisibility(VQ_2_ShowZeroCol->isChecked());
}

// Called after the grid has moved the column. A level column, or a column dropped in front of a
// visible level column, is moved back, which keeps the levels together on the left. An accepted
// move regroups the totals if there is no stored layout and refreshes the side display.
void TvqReportFormExtend::ReportListColumnMoved(int from, int to)
{
    TDBGridColumns& columns = ReportList->Columns();
    if (to < 0 || to >= columns.Count())
        return;
    const TColumn& moved = columns[to];
    bool inFrontOfLevel = false;
    for (int i = to + 1; i < columns.Count() && !inFrontOfLevel; ++i)
        inFrontOfLevel = columns[i].Visible() && columns[i].Tag() >= 1;
    if (moved.Tag() >= 1 || inFrontOfLevel) {
        columns.Move(to, from);
        return;
    }
    if (NoSavedLayout)
        GroupTotalColumns();
    SendListInfo(1);
}

void TvqReportFormExtend::SetPrintHeader()
{
    if (PrintTitle.isEmpty())
        PrintTitle = Caption();
    // Brings the list to exactly six entries, whatever the heir left in it, so that the entries 1
    // and 5 written below exist.
    while (PrintBeforeGridText.size() < 6)
        PrintBeforeGridText << QString();
    while (PrintBeforeGridText.size() > 6)
        PrintBeforeGridText.removeLast();
    PrintBeforeGridText[1] = PrintTitle;
    PrintBeforeGridText[5].clear();
    const QString operatorName = DataModule() ? DataModule()->LoginInfo.HandlerNm : QString();
    PrintFooterCentre = QStringLiteral("打印时间：") + BusinessClock::currentDate().toString(QStringLiteral("yyyy年M月d日"))
        + QString(9, QLatin1Char(' ')) + QStringLiteral("打印人：") + QLatin1Char(' ') + operatorName;
}

// One writer is shared by the report forms, as it is a static inside the function. Until one has
// been assigned, actExportXMLExecute returns without writing a file.
std::function<void(TDBGrid&, const QString&)>& TvqReportFormExtend::GridXmlWriter()
{
    static std::function<void(TDBGrid&, const QString&)> writer;
    return writer;
}

void TvqReportFormExtend::actExportXMLExecute()
{
    if (!GridXmlWriter())
        return;
    // The time down to the millisecond keeps repeated exports of one report from landing in the
    // same file.
    const QString fileName = QDir::tempPath() + QLatin1Char('/') + Caption()
        + BusinessClock::machineTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".xml");
    GridXmlWriter()(*ReportList, fileName);
    if (OpenFile)
        OpenFile(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

// Kind 1 is a page of report items with fixed rows, in contrast to the group pages of kind 0.
// Without pages or an active page the answer is false, so the form then behaves as for a group
// page.
bool TvqReportFormExtend::FormattedPageActive() const
{
    const TPageRecord* page = Pages ? Pages->GetActivePage() : nullptr;
    return page && page->Kind == 1;
}

void TvqReportFormExtend::arrangeItemColumns()
{
    FixedColumnCount = 0;
    TDBGridColumns& columns = ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (const TField* f = columns[i].Field(); f && !f->DisplayLabel().isEmpty())
            columns[i].SetTitle(f->DisplayLabel());
    if (TColumn* name = columns.FindColumnByField(QStringLiteral("ReportItemName"))) {
        // The name goes to the front first and ShowRowMarks then puts the mark column before it,
        // which gives the order mark, name and matches their tags 1 and 2.
        columns.Move(name->Index(), 0);
        name->SetVisible(true);
        name->SetTag(2);
        SetTitleColor(*ReportList, name->FieldName(), LevelTitleColour);
        ++FixedColumnCount;
    }
    ShowRowMarks();
    int visible = 0;
    for (int i = 0; i < columns.Count(); ++i)
        visible += columns[i].Visible() ? 1 : 0;
    // At least one visible column is left to scroll: 2 fixed of 5 visible columns freeze 2, but 2
    // of 2 freeze only 1.
    ReportList->SetFrozenCols(FixedColumnCount < visible ? FixedColumnCount : std::max(0, visible - 1));
    AutoFitColumns();
}

void TvqReportFormExtend::ShowRowMarks()
{
    TColumn* mark = ReportList->Columns().FindColumnByField(QStringLiteral("Mark"));
    const bool formatted = FormattedPageActive();
    ButtonSelect->setVisible(formatted && SelectableRows && mark);
    ButtonUnSelect->setVisible(formatted && SelectableRows && mark);
    if (!mark || !formatted)
        return;
    ReportList->AutoSortMarking = false;
    if (!SelectableRows) {
        mark->SetVisible(false);
        mark->SetTag(-1);
        return;
    }
    mark->SetVisible(true);
    mark->SetTitle(QStringLiteral(" "));
    ReportList->Columns().Move(mark->Index(), 0);
    mark->SetTag(1);
    SetTitleColor(*ReportList, mark->FieldName(), LevelTitleColour);
    // Adds to a count that arrangeItemColumns has set to 0 beforehand. The frozen columns are
    // worked out from it after this call.
    ++FixedColumnCount;
    if (!RowMarks) {
        RowMarks = std::make_unique<TGridSelect>(ReportList, QStringLiteral("Mark"), QStringLiteral("ID"));
        RowMarks->Checkable = true;
    } else {
        RowMarks->RefreshChecks();
    }
}

void TvqReportFormExtend::ButtonSelectClick()
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    TReportData* data = node ? node->ReportData() : nullptr;
    if (!data || !data->GetRoot() || !data->Rows || !RowMarks)
        return;
    ReadAllRows();
    TDataSet& rows = *data->Rows;
    const TBookmark at = rows.GetBookmark();
    QStringList keys;
    {
        // The set is quiet only within this block. The old position is restored before it ends, on
        // the normal path as well as after an exception, so the marks below are refreshed with the
        // data set in its usual state.
        TQuietDataSet quiet(rows);
        // Every item in tree order, also those of closed groups; the root writes no row.
        std::function<void(TRecordNode&)> walk = [&](TRecordNode& item) {
            if (item.Bookmark && rows.BookmarkValid(item.Bookmark)) {
                rows.GotoBookmark(item.Bookmark);
                keys << rows.FieldByName(QStringLiteral("ID")).AsString();
            }
            for (int i = 0; i < item.ChildCount(); ++i)
                walk(*item.Child(i));
        };
        try {
            walk(*data->GetRoot());
        } catch (...) {
            if (at && rows.BookmarkValid(at))
                rows.GotoBookmark(at);
            throw;
        }
        if (at && rows.BookmarkValid(at))
            rows.GotoBookmark(at);
    }
    // The old marks are dropped first, so that the keys just gathered are the complete selection
    // and none is entered twice.
    RowMarks->UnselectAll();
    RowMarks->AddKeyList(keys);
    RowMarks->RefreshChecks();
}

void TvqReportFormExtend::ButtonUnSelectClick()
{
    if (RowMarks) {
        RowMarks->UnselectAll();
        RowMarks->RefreshChecks();
    }
}

QString TvqReportFormExtend::groupedFieldTitle(const TField& field) const
{
    // A grouping's code or name column the heir left unlabelled reads as its grouping.
    const QString label = field.DisplayLabel();
    if (label.compare(field.FieldName(), Qt::CaseInsensitive) != 0) return label;
    const TSelectItem* item = GroupItems.FindByName(field.FieldName());
    if (!item) item = GroupItems.Find(field.FieldName());
    return item && !item->Caption.isEmpty() ? item->Caption : label;
}

// Gives the columns their final titles and order: the total, the group columns in grouping order,
// then the heir's order. Item pages go their own way. It has to follow each rebuild of the
// columns, since a rebuild resets the tags and the order on which the other methods rely.
void TvqReportFormExtend::arrangeLevelColumns()
{
    if (FormattedPageActive()) {
        arrangeItemColumns();
        return;
    }
    // The heir's captions and hidden fields reach the columns.
    for (int i = 0; i < ReportList->Columns().Count(); ++i) {
        TColumn& c = ReportList->Columns()[i];
        if (const TField* f = c.Field()) {
            if (c.FieldName().compare(QLatin1String("totalsum"), Qt::CaseInsensitive) != 0)
                c.SetTitle(groupedFieldTitle(*f));
            if (!f->Visible())
                c.SetVisible(false);
        }
    }
    // The level columns first, in grouping order, frozen; then the heir's order.
    QStringList order;
    QString heirOrder;
    GetColumnOrder(heirOrder);
    order << QStringLiteral("totalsum");
    const QStringList groups = (Pages ? Pages->GroupFieldList : QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& g : groups)
        order << g.trimmed();
    // One for the total column and one for each grouping: with "A,B" that makes 3.
    const int frozen = int(order.size());
    for (const QString& c : heirOrder.split(QLatin1Char(','), Qt::SkipEmptyParts))
        order << c.trimmed();
    // Counts the columns actually found, so a missing name leaves no gap. With "A,B" the total
    // gets tag 1 and is hidden, A gets tag 2 and B tag 3. Without a total column A takes place 0
    // and tag 1.
    int at = 0;
    for (const QString& name : order)
        if (TColumn* c = ReportList->Columns().FindColumnByField(name)) {
            ReportList->Columns().Move(c->Index(), at);
            if (at == 0 && name == QLatin1String("totalsum")) {
                // The first group column carries "合计" on the total row when there is one.
                c->SetTag(1);
                c->SetTitle(QStringLiteral("合计"));
                SetTitleColor(*ReportList, c->FieldName(), LevelTitleColour);
                c->SetVisible(groups.isEmpty());
            } else if (at < frozen) {
                c->SetTag(at + 1);
                c->SetVisible(true);
                SetTitleColor(*ReportList, c->FieldName(), LevelTitleColour);
                const QString caption = LevelCaption(GroupItems, name);
                if (!caption.isEmpty())
                    c->SetTitle(caption);
            }
            ++at;
        }
    FixedColumnCount = std::min(frozen, at);
    ReportList->SetFrozenCols(FixedColumnCount);
    FixedColumns.clear();
    for (int i = 0; i < FixedColumnCount; ++i)
        FixedColumns << ReportList->Columns()[i].FieldName();
    AutoFitColumns();
}

// Builds the title of a level column from its grouping. Level 2 of an item reads as its caption
// with the numeral for 2, or for 1 if the item has FirstLevelOne, followed by the word for level.
// Date groupings use the name of the period. An unknown column returns an empty string, and the
// caller then keeps the title it has.
QString LevelCaption(const TSelectItems& items, const QString& column)
{
    const LevelFieldMatch match = FindLevelField(column, items);
    if (!match.found)
        return QString();
    const TSelectItem& item = items.Item(match.itemIndex);
    if (item.IsDateGroup)
        return TSelectItem::GetPeriodCaption(match.level);
    return item.Caption + LevelNumeral(match.level - (item.FirstLevelOne ? 1 : 0)) + QStringLiteral("级");
}

// Sorts by the clicked title in one of three ways: a group column sorts its own level, a total
// sorts by its sums, and another column sorts the detail rows by the field. Item pages keep their
// fixed order.
void TvqReportFormExtend::SortByColumn(const QString& fieldName)
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node || !node->Root() || !CanSortByColumn() || FormattedPageActive())
        return;
    // Has to stand before m_sortField is overwritten: a second click on the same column turns the
    // direction round, while another column starts ascending.
    m_sortAscending = fieldName.compare(m_sortField, Qt::CaseInsensitive) == 0 ? !m_sortAscending : true;
    m_sortField = fieldName;
    const QStringList groups = Pages->GroupFieldList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    int groupAt = -1;
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].trimmed().compare(fieldName, Qt::CaseInsensitive) == 0)
            groupAt = i;
    if (groupAt >= 0) {
        if (!SortByGroupColumn)
            return;
        // The first group column is level 2, below the total row, so index 1 in "A,B" sorts level
        // 3.
        node->SortLevel(m_sortAscending, groupAt + 2);
    } else if (const int index = TotalItems.IndexOf(fieldName); index >= 0) {
        if (!SortByDataColumn)
            return;
        node->SortLevelByValue(m_sortAscending, index);
    } else {
        if (!SortByDataColumn || fieldName.compare(QLatin1String("totalsum"), Qt::CaseInsensitive) == 0)
            return;
        // The field sort compares values out of ResultDataset, so the rows still outstanding have
        // to be read first.
        ReadAllRows();
        node->SortByField(m_sortAscending, fieldName, ResultDataset);
    }
    node->Refresh();
    refreshScrollBar();
}

TRecordNode* TvqReportFormExtend::GetCurrentNode() const
{
    TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    if (!node)
        return nullptr;
    // Record numbers count from 1 within the page, node positions from 0 over the visible list:
    // record 3 with FirstRow 20 is position 22. A record number below 1 is treated as 1.
    return node->VisibleAt(std::max(1, GridConnect.RecNo()) - 1 + node->FirstRow);
}

void TvqReportFormExtend::resizeEvent(QResizeEvent* event)
{
    TvqStandardForm::resizeEvent(event);
    if (ButtonPanel)
        ArrangeLayoutButtons();
}

// Handles three things in turn: the hover of the layout label, the speed buttons that open on
// entering, and the keys and wheel of the report grid. The grid part is skipped while Busy. What
// is not consumed goes on to the base class.
bool TvqReportFormExtend::eventFilter(QObject* watched, QEvent* event)
{
    if (commonReportHover(watched, event))
        return true;
    // The speed buttons open their entries when the pointer comes over them.
    if (event->type() == QEvent::Enter && watched) {
        if (watched == VQ_2_btnOpenReportCarcase)
            VQ_2_btnOpenReportCarcaseMouseMove();
        else if (watched == VQ_2_ViewReportDataBtn)
            VQ_2_ViewReportDataBtnMouseMove();
        else if (watched == VQ_2_btnEditReportCarcase)
            VQ_2_btnEditReportCarcaseMouseMove();
        else if (watched == VQ_2_pnlSelReport)
            VQ_2_pnlSelReportMouseMove();
    }
    // The report grid's keys and wheel move the page of rows, since the grid
    // holds one screen only; each grid has its own filter.
    if ((watched == ReportList || watched == ReportList->viewport()) && Pages && !Busy) {
        TReportRecordNode* node = nullptr;
        // An exception must not pass through Qt's event delivery. If the active node cannot be
        // had, it stays null and the event is handled as usual.
        try {
            node = Pages->GetActiveNode();
        } catch (const std::exception&) {
        }
        if (node && node->Root()) {
            if (event->type() == QEvent::Wheel) {
                // One row per full wheel step (120 units), as the arrow keys move; the rest waits for the next turn.
                WheelDelta += static_cast<QWheelEvent*>(event)->angleDelta().y();
                // Two turns of -60 add up to one row down. A turn of 300 goes two rows up and
                // leaves 60 for the next event. The delta is reduced before the move, so the loop
                // is sure to end.
                while (WheelDelta <= -120 || WheelDelta >= 120) {
                    const bool down = WheelDelta < 0;
                    WheelDelta += down ? 120 : -120;
                    moveOneRow(down);
                }
                return true;
            }
            if (event->type() == QEvent::KeyPress && watched == ReportList) {
                const auto* key = static_cast<QKeyEvent*>(event);
                const int recNo = GridConnect.RecNo();
                if (key->key() == Qt::Key_Home && key->modifiers() == Qt::NoModifier) {
                    ScrollBar1->setValue(ScrollBar1->minimum());
                    return true;
                }
                if (key->key() == Qt::Key_End && key->modifiers() == Qt::NoModifier) {
                    ScrollBar1->setValue(ScrollBar1->maximum());
                    return true;
                }
                if (key->key() == Qt::Key_PageDown) {
                    // The bar limits the value to its range by itself, so a jump past the end
                    // stops at the last position. One row is the least step, even in a grid too
                    // low for a full row.
                    ScrollBar1->setValue(ScrollBar1->value() + std::max(1, node->RowsPerPage));
                    return true;
                }
                if (key->key() == Qt::Key_PageUp) {
                    ScrollBar1->setValue(ScrollBar1->value() - std::max(1, node->RowsPerPage));
                    return true;
                }
                // Only the step over the edge is taken here; within the page the grid moves its
                // own cursor.
                if (key->key() == Qt::Key_Down && recNo >= GridConnect.RecordCount()) {
                    ScrollBar1->setValue(ScrollBar1->value() + 1);
                    GridConnect.Last();
                    return true;
                }
                if (key->key() == Qt::Key_Up && recNo <= 1 && ScrollBar1->value() > 0) {
                    ScrollBar1->setValue(ScrollBar1->value() - 1);
                    GridConnect.First();
                    return true;
                }
            }
            // Laid out again only if the number of rows that fit has changed, and queued, so that
            // the grid has finished its resize before the rows are counted. The event itself still
            // goes on to the base class.
            if (event->type() == QEvent::Resize && watched == ReportList && node->RowsPerPage != GetRowsPerPage())
                QMetaObject::invokeMethod(this, [this] { ScrollBarChange(); }, Qt::QueuedConnection);
        }
    }
    return TvqStandardForm::eventFilter(watched, event);
}

// --- merged column and totals ------------------------------------------------------------

bool TvqReportFormExtend::CheckMergeFieldsPresent()
{
    // The result is true when a column is missing, in which case merging is not possible. The flag
    // repeats the answer for ActUnitedColumnExecute, which stops on it.
    MergeCheckFailed = false;
    auto shown = [this](const QString& field) {
        const TColumn* c = ReportList->Columns().FindColumnByField(field);
        return c && c->Visible();
    };
    QStringList missing;
    for (const TSelectItem* item : GroupItems.SelectedItems()) {
        if (item->Depth == -1) {
            if (!shown(item->NameField))
                missing << item->Caption;
            continue;
        }
        // A grouping with levels has one name column per level, with the level number at the end:
        // a name field "DeptNm" with OffIndex 1 and Depth 3 is looked for as DeptNm1 to DeptNm3.
        // The check marks count from 0, hence the subtraction, and levels that are not checked are
        // passed over.
        for (int level = item->OffIndex; level <= item->Depth; ++level)
            if (item->GetPeriodChecked(level - item->OffIndex) && !shown(item->NameField + QString::number(level)))
                missing << (item->IsDateGroup ? TSelectItem::GetPeriodCaption(level - item->OffIndex)
                                              : item->Caption + LevelNumeral(level - (item->FirstLevelOne ? 1 : 0)) + QStringLiteral("级"));
    }
    if (missing.isEmpty())
        return false;
    MergeCheckFailed = true;
    ShowMessage(QStringLiteral("制表结果中不存在汇总条件：%1，不能合并汇总列，请重新制表！").arg(missing.join(QLatin1Char(','))), 0);
    return true;
}

// Works as a switch: if nothing is merged the window asks for the columns, otherwise the merge is
// taken back. Cancelling the window clears the choice.
void TvqReportFormExtend::ActUnitedColumnExecute()
{
    if (ReportMade && NotMerged && CheckMergeFieldsPresent()) {
        const QSignalBlocker block(VQ_2_UnitedColumn);
        VQ_2_UnitedColumn->setChecked(false);
    }
    if (MergeCheckFailed)
        return;
    if (NotMerged) {
        TVQUnitedColumnForm window(this);
        window.setDataModule(DataModule());
        window.GroupItems = &GroupItems;
        window.ColumnKeys = Pages->GetGroupFields();
        const int result = RunMergeWindow ? RunMergeWindow(window) : window.ShowModal();
        if (result == mrOk) {
            MergedFields = window.MergedColumns;
            // The window counts the group columns from 0, the merge range from 1.
            MergeFirst = window.FirstMerged + 1;
            MergeLast = window.LastMerged + 1;
            MergedCount = window.MergedCount;
        } else {
            MergedFields.clear();
            MergedCount = 0;
        }
        if (!MergedFields.isEmpty() && ReportMade)
            SetMergedOn(true);
    } else {
        SetMergedOn(false);
    }
    // The click has already turned the check box over, so it is set to what really happened, for
    // instance back to unchecked after a cancelled window. The blocker keeps this from being
    // reported as another change.
    const QSignalBlocker block(VQ_2_UnitedColumn);
    VQ_2_UnitedColumn->setChecked(!NotMerged);
}

// The grouping may have changed since the columns were merged. If the merged fields still form a
// range in the new grouping its bounds are taken over; otherwise the merge is dropped before the
// query runs.
void TvqReportFormExtend::SyncMergedColumns()
{
    const auto range = MergedLevelRange(MergedFields, Pages->GetGroupFields());
    if (!range) {
        MergedFields.clear();
        MergedCount = 0;
        if (MergedOn)
            SetMergedOn(false);
        return;
    }
    MergeFirst = range->first;
    MergeLast = range->second;
}

// Passes the merge state to each page's node and to its report data, so that the display and the
// export agree, shows the active page again and then adjusts the columns. Without merged fields a
// request to switch on counts as off.
void TvqReportFormExtend::SetMergedOn(bool on)
{
    MergedOn = on && !MergedFields.isEmpty();
    NotMerged = !MergedOn;
    ChartStale = true;
    TAction* united = Action(QStringLiteral("ActUnitedColumn"));
    united->setText(MergedOn ? QStringLiteral("取消合并汇总列") : QStringLiteral("合并汇总列"));
    united->setChecked(MergedOn);
    if (!MergedOn)
        MergedCount = 0;
    for (auto& page : Pages->Records) {
        TReportRecordNode& node = *page->Node;
        node.MergedOn = MergedOn;
        node.MergedFields = MergedFields;
        node.MergeFirst = MergeFirst;
        node.MergeLast = MergeLast;
        if (TReportData* data = node.ReportData()) {
            data->MergedOn = MergedOn;
            data->MergeFirst = MergeFirst;
            data->MergeLast = MergeLast;
            data->MergedFields = MergedFields;
        }
    }
    if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root())
        node->ShowPage();
    // The merged levels but the first show in the first one.
    const QStringList merged = MergedFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Starts at 1, because the first merged column stays visible and carries the others.
    for (int i = 1; i < merged.size(); ++i)
        if (TColumn* c = ReportList->Columns().FindColumnByField(merged[i].trimmed()))
            c->SetVisible(!MergedOn);
    if (!merged.isEmpty())
        if (TColumn* c = ReportList->Columns().FindColumnByField(merged[0].trimmed())) {
            // Only the part of a title before the first backslash is used, so the method may run
            // repeatedly: from "Area" and "Dept" it makes "Area\Dept", a second run makes the same
            // and not "Area\Dept\Dept", and switching off brings back "Area".
            QStringList titles;
            for (const QString& m : merged)
                if (const TColumn* mc = ReportList->Columns().FindColumnByField(m.trimmed()))
                    titles << mc->Title().section(QLatin1Char('\\'), 0, 0);
            c->SetTitle(MergedOn ? titles.join(QLatin1Char('\\')) : titles.value(0));
        }
}

// Keeps the check box, the action and the nodes of the pages in step. The early return matters:
// the check box and the action both lead here, and an unchanged value must not rebuild the pages.
void TvqReportFormExtend::SetTotalsBelow(bool below)
{
    if (below == TotalsBelow)
        return;
    TotalsBelow = below;
    const QSignalBlocker block(VQ_2_OverTurn);
    VQ_2_OverTurn->setChecked(!below);
    Action(QStringLiteral("ActOverTurn"))->setChecked(!below);
    for (auto& page : Pages->Records)
        page->Node->SetTotalsBelow(below);
    refreshScrollBar();
}

// --- export ---------------------------------------------------------------------------------

bool TvqReportFormExtend::CanExport() const
{
    // Asked by the update handler again and again, so it answers false instead of throwing when
    // the active page cannot be determined.
    if (!Pages || !ReportMade || Busy)
        return false;
    try {
        TReportRecordNode* node = Pages->GetActiveNode();
        return node && node->ReportData();
    } catch (const std::exception&) {
        return false;
    }
}

// Exports the whole result, not just the screenful, with the visible columns in the order of the
// grid. A statement with its company, year and month known goes into an Excel workbook; the rest
// is written by ExportReportSylk.
void TvqReportFormExtend::ExportToFile()
{
    TReportRecordNode* node = Pages->GetActiveNode();
    if (!node || !node->ReportData())
        return;
    // Holds back the messages to the side display until the method ends; otherwise each move of
    // the grid's cursor would send one.
    auto quiet = GridConnect.AfterScroll.suspend();
    BeforeExport();
    TSaveForm save;
    save.DefaultFileName = Caption() + BusinessClock::today().toString(QStringLiteral("yyMMdd"));
    save.Filter = QStringLiteral(".xls|.xls");
    save.ShowModal();
    if (save.SaveResult == 1) {
        ReadAllRows();
        TReportData& data = *node->ReportData();
        // Set only if nobody has supplied a handler, so that a page's own extra rows keep
        // precedence.
        if (!data.OnExportRows)
            data.OnExportRows = [this](int row, int columns) { return AddExportRows(row, columns); };
        data.MergedOn = MergedOn;
        std::vector<TSylkColumn> columns;
        for (int i = 0; i < ReportList->Columns().Count(); ++i) {
            const TColumn& c = ReportList->Columns()[i];
            if (!c.Visible())
                continue;
            TField* f = GridConnect.FindField(c.FieldName());
            // A column without a field in the grid's set gets a width of 10.
            columns.push_back({c.FieldName(), c.Title(), f ? f->DisplayWidth() : 10});
        }
        // Each of these is needed for the statement layout. If one is missing the export falls
        // back to the plain form without a message.
        const bool statement = FormattedPageActive() && StatementFormat && !StatementCompanyName.isEmpty() && !StatementYear.isEmpty() &&
                               !StatementMonth.isEmpty() && DataModule() && data.Rows;
        try {
            if (statement) {
                // The statement is written under the name that xlsxFileName makes of the chosen
                // one, so ShowAfterSave is given that name below.
                const QString file = xlsxFileName(save.FileName);
                ExportStatementToExcel(DataModule()->DBConn, StatementCompanyName, StatementYear, StatementMonth, file,
                                       StatementNo.isEmpty() ? QString::number(ObjectNo) : StatementNo,
                                       StatementTemplateNo.isEmpty() ? ReportNoText : StatementTemplateNo, Caption(), *data.Rows);
                save.ShowAfterSave(file);
            } else {
                ExportReportSylk(data, node->VisibleNodes(), columns, save.FileName);
                save.ShowAfterSave();
            }
        } catch (const Exception& e) {
            ShowMsgBox(this, e.message(), captionHint(), MB_OK, 0);
        }
    }
    AfterExport();
    WriteReportLog(QStringLiteral("导表"), Action(QStringLiteral("actExportExcel"))->Tag());
}

void TvqReportFormExtend::ActOjbectSourceExecute()
{
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    // The window is made and loaded on the first use and kept for the life of the form; later
    // calls just refresh its list before showing it.
    if (!m_objectSource) {
        m_objectSource = std::make_unique<TObjectSourceFrom>(dm->DBConn, this);
        m_objectSource->setDataModule(dm);
        m_objectSource->RelevancyObjectKind = LogBlKindNo;
        m_objectSource->RelevancyNo = ReportNoText;
        m_objectSource->LoadAttachments();
    }
    m_objectSource->RefreshAttachments();
    if (RunObjectSourceWindow)
        RunObjectSourceWindow(*m_objectSource);
    else
        m_objectSource->ShowModal();
}

// Writes one entry to the operation log, with the action's handle behind the operation's name:
// "制表" with handle 28 becomes "制表28". A plain view has no log object and writes nothing. A failure
// is shown as a message and does not stop the report.
void TvqReportFormExtend::WriteReportLog(const QString& operation, int handle)
{
    if (!m_operationLog)
        return;
    m_operationLog->SetBlKindNo(LogBlKindNo);
    m_operationLog->SetBlNo(QString());
    m_operationLog->SetOperation(QString(operation + QString::number(handle)));
    m_operationLog->SetNote(QString(QStringLiteral("报表") + operation));
    try {
        m_operationLog->Write();
    } catch (const std::exception& e) {
        ShowMessage(FailedOperationText(e), 0);
    }
}

// --- side display and conditions ---------------------------------------------------------------

void TvqReportFormExtend::hideEvent(QHideEvent* event)
{
    // The side display is emptied only if its content came from this form, judged by the name that
    // SendListInfo sends as "from". Another form may have filled it in the meantime, and its list
    // is left alone.
    TvqStandardForm::hideEvent(event);
    if (TvqDM* dm = DataModule(); dm && !objectName().isEmpty() && dm->GetFieldListSource() == objectName()) {
        try {
            dm->LoadParamXML(QString());
        } catch (const std::exception&) {
            // the side display only shows what it can
        }
    }
}

// Sends the side display the values of the current record that the grid does not show, as XML. It
// runs after each scroll of the grid's data set and after changes to the columns. Kinds other than
// 1, a plain view and an empty set send nothing.
void TvqReportFormExtend::SendListInfo(int kind)
{
    TvqDM* dm = DataModule();
    if (kind != 1 || !dm || PlainView || !GridConnect.Active() || GridConnect.IsEmpty())
        return;
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement(QStringLiteral("FieldList"));
    w.writeAttribute(QStringLiteral("from"), objectName());
    int count = 0;
    // The data columns the grid hides, but none whose field the operator's rights hide (Tag -1).
    for (int i = 0; i < ReportList->Columns().Count(); ++i) {
        const TColumn& c = ReportList->Columns()[i];
        const TField* f = c.Field();
        if (c.Tag() != 0 || c.Visible() || !f || f->Tag() == -1)
            continue;
        w.writeStartElement(QStringLiteral("Field"));
        w.writeAttribute(QStringLiteral("name"), f->FieldName());
        w.writeAttribute(QStringLiteral("caption"), c.Title());
        w.writeAttribute(QStringLiteral("value"), f->DisplayText());
        w.writeEndElement();
        ++count;
    }
    w.writeAttribute(QStringLiteral("count"), QString::number(count));
    w.writeEndElement();
    try {
        dm->LoadParamXML(text);
    } catch (const std::exception&) {
        // the side display only shows what it can
    }
}

QString TvqReportFormExtend::GetBillStateCondition(const QString& billKinds, int mode) const
{
    return BuildBillStateCondition(billKinds, mode);
}

} // namespace orvia
