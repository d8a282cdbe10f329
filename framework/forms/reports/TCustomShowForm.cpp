/*
 * Runs a dialog that lists the layouts stored for one report object and hands work on them to
 * callbacks and to a shared edit window. ReloadList runs the query into List, which feeds the grid
 * through m_source, and each scroll passes through currentChanged into m_currentNo and
 * OnCurrentChanged. The commands end in RefreshKeepingRow, so the list shows what the handler or
 * edit window changed. ObjectNo, the connection, EditForm and the handlers have to be set before
 * the dialog is shown, because FormShow loads the list and may start a new layout at once.
 */
#include "framework/forms/reports/TCustomShowForm.h"

#include "framework/forms/reports/TReportEditForm.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia {

TCustomShowForm::TCustomShowForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("CustomShowForm"));
    setCaption(QStringLiteral("自定义"));
    auto* layout = new QVBoxLayout(ClientArea());
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("Gridobject"));
    Grid->SetReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->SetDataSource(&m_source);
    layout->addWidget(Grid, 1);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });

    // The commands are the items of "设置"; their buttons only carry them.
    SetBtn = AddButton(QStringLiteral("SetBtn"), QStringLiteral("设置"));
    SetMenu = new QMenu(this);
    SetMenu->setObjectName(QStringLiteral("SetMenu"));
    const std::pair<const char*, const char16_t*> commands[] = {{"BitBtnNew", u"新增"},    {"BitBtnCopyNew", u"复制新增"}, {"BitBtnEdit", u"修改"},
                                                                {"BitBtnDelete", u"删除"}, {"BitBtnSort", u"排序"},      {"BitBtnView", u"查看"}};
    // Paired with the commands array by index, so both must keep the same order and length; the
    // hidden button and the menu item of one entry run the same function.
    const std::function<void()> runs[] = {[this] { New(); }, [this] { CopyNew(); }, [this] { Edit(); },
                                          [this] { Delete(); }, [this] { Sort(); }, [this] { View(); }};
    for (size_t i = 0; i < std::size(commands); ++i) {
        QPushButton* button = AddButton(QString::fromLatin1(commands[i].first), QString::fromUtf16(commands[i].second));
        button->hide();
        connect(button, &QPushButton::clicked, this, runs[i]);
        QAction* item = SetMenu->addAction(QString::fromUtf16(commands[i].second));
        item->setObjectName(QString::fromLatin1(commands[i].first));
        connect(item, &QAction::triggered, this, runs[i]);
    }
    SetBtn->setMenu(SetMenu);
    SetBtn->installEventFilter(this);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    TimerClose = new QTimer(this);
    TimerClose->setObjectName(QStringLiteral("TimerClose"));
    TimerClose->setSingleShot(true);
    TimerClose->setInterval(10);
    connect(TimerClose, &QTimer::timeout, this, [this] { setModalResult(mrCancel); });
    resize(520, 340);
}

// m_source and List are members and are destroyed before the base class deletes the child widgets.
// The grid therefore has to let go of m_source here, while both still exist.
TCustomShowForm::~TCustomShowForm()
{
    m_scroll.disconnect();
    Grid->SetDataSource(nullptr);
}

bool TCustomShowForm::eventFilter(QObject* watched, QEvent* event)
{
    // The menu opens as the mouse comes over "设置", raised by its items.
    if (watched == SetBtn && event->type() == QEvent::Enter && SetBtn->isEnabled() && !SetMenu->isVisible()) {
        int items = 0;
        for (const QAction* a : SetMenu->actions())
            items += a->isVisible() ? 1 : 0;
        // Shifts the menu up from the button's top edge by 20 pixels per visible item: six items
        // open it 120 pixels higher, a lone "查看" 20.
        SetMenu->popup(SetBtn->mapToGlobal(QPoint(0, -20 * items)));
    }
    return TvqDialog::eventFilter(watched, event);
}

void TCustomShowForm::FormShow()
{
    TvqDialog::FormShow();
    ReloadList();
    TGridColumnAutoFit(Grid, nullptr, true).AutoFit();
    // A report without layouts starts its first one at once; given up, the list closes.
    if (List.Active() && List.IsEmpty() && EditForm && EditForm->MayEdit() && NewHandler) {
        New();
        // New has already read the list again, so an empty list here means that no layout was
        // stored. The timer sets the result only after FormShow has returned.
        if (List.IsEmpty())
            TimerClose->start();
    }
}

void TCustomShowForm::ReloadList()
{
    // The scroll handler and the grid are detached before the list closes, so neither follows it
    // through closing and reopening.
    m_scroll.disconnect();
    m_source.setDataSet(nullptr);
    List.Close();
    if (!m_connection)
        return;
    List.SetConnection(m_connection);
    // The outer join keeps layouts whose handler has no row in VAF074; the template number settles
    // the order among equal ListNo values.
    List.SetCommandText(QStringLiteral("SELECT TAF225.ReportTemplateNo, TAF225.ReportTemplateName, VAF074.EmpNm, TAF225.ReportTemplateExp, "
                                       "TAF225.ReportObjectNo, TAF225.ReportHandlerNo, TAF225.ReportAccessingManList, TAF225.ListNo "
                                       "FROM TAF225 LEFT OUTER JOIN VAF074 ON TAF225.ReportHandlerNo = VAF074.EmpNo "
                                       "WHERE TAF225.ReportObjectNo = :ObjectNo") +
                        (CompleteOnly ? QStringLiteral(" AND TAF225.ReportFilterComponentMessage IS NOT NULL AND TAF225.ReportTotalField IS NOT NULL "
                                                       "AND TAF225.ReportListField IS NOT NULL")
                                      : QString()) +
                        QStringLiteral(" ORDER BY TAF225.ListNo, TAF225.ReportTemplateNo"));
    List.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(ObjectNo);
    List.Open();
    // Hidden fields such as ReportTemplateNo stay readable by name. Visibility and titles are set
    // before the grid rebuilds its columns from the fields.
    for (int i = 0; i < List.FieldCount(); ++i)
        List.Fields(i).SetVisible(false);
    for (const auto& [name, title] : {std::pair{"ReportTemplateName", u"报表名称"}, {"EmpNm", u"设置人"}, {"ReportTemplateExp", u"说明"}}) {
        TField& field = List.FieldByName(QString::fromLatin1(name));
        field.SetVisible(true);
        field.SetDisplayLabel(QString::fromUtf16(title));
    }
    m_source.setDataSet(&List);
    Grid->Columns().RebuildFromFields(List);
    m_scroll = List.AfterScroll.connect([this](TDataSet&) { currentChanged(); });
    currentChanged();
    updateCommands();
}

// Reports 0 when the list is closed or empty, so listeners must take 0 as "no layout".
void TCustomShowForm::currentChanged()
{
    m_currentNo = List.Active() && !List.IsEmpty() ? List.FieldByName(QStringLiteral("ReportTemplateNo")).AsInteger() : 0;
    if (OnCurrentChanged)
        OnCurrentChanged(m_currentNo);
}

void TCustomShowForm::RefreshKeepingRow()
{
    // Number and row are saved first because ReloadList overwrites m_currentNo with the row the
    // reopened list starts on.
    const int kept = m_currentNo;
    const int row = List.Active() ? List.RecNo() : 1;
    ReloadList();
    m_scroll.disconnect();
    // If the layout is gone, its old position is used, limited to the new count: after deleting
    // row 3 of 5 row 3 is current again, after deleting row 5 it is row 4. The empty check also
    // keeps the upper limit of clamp from falling below 1.
    if (!List.Locate(QStringLiteral("ReportTemplateNo"), Variant(kept)) && !List.IsEmpty())
        List.SetRecNo(std::clamp(row, 1, List.RecordCount()));
    m_scroll = List.AfterScroll.connect([this](TDataSet&) { currentChanged(); });
    currentChanged();
}

void TCustomShowForm::updateCommands()
{
    // Without the upkeep right only looking is offered.
    const bool mayEdit = EditForm && EditForm->MayEdit();
    for (QAction* item : SetMenu->actions())
        item->setVisible(mayEdit || item->objectName() == u"BitBtnView");
}

void TCustomShowForm::New()
{
    if (NewHandler)
        NewHandler();
    RefreshKeepingRow();
}

void TCustomShowForm::CopyNew()
{
    if (CopyHandler)
        CopyHandler();
    RefreshKeepingRow();
}

void TCustomShowForm::Delete()
{
    if (DeleteHandler)
        DeleteHandler();
    RefreshKeepingRow();
}

void TCustomShowForm::Sort()
{
    if (SortHandler)
        SortHandler();
    RefreshKeepingRow();
}

// EditForm is borrowed, so view-only mode is switched off again after the window closes. m_showing
// blocks a second call while the window is open. The window's result is ignored and the list is
// read again either way.
void TCustomShowForm::showEditForm(bool editing)
{
    if (!EditForm || m_showing)
        return;
    m_showing = true;
    EditForm->SelectTemplate(m_currentNo);
    EditForm->SetViewOnly(!editing);
    RunEditWindow ? RunEditWindow(*EditForm) : EditForm->ShowModal();
    EditForm->SetViewOnly(false);
    m_showing = false;
    RefreshKeepingRow();
}

void TCustomShowForm::Edit() { showEditForm(true); }

void TCustomShowForm::View() { showEditForm(false); }

// The choice is stored even without OnChoose, but then the dialog stays open; with it, the
// callback runs before the result becomes mrOk.
void TCustomShowForm::ChooseCurrent()
{
    if (!List.Active() || List.IsEmpty())
        return;
    m_chosenNo = List.FieldByName(QStringLiteral("ReportTemplateNo")).AsInteger();
    m_chosenName = List.FieldByName(QStringLiteral("ReportTemplateName")).AsString().trimmed();
    if (!OnChoose)
        return;
    OnChoose(m_chosenNo, m_chosenName);
    setModalResult(mrOk);
}

} // namespace orvia
