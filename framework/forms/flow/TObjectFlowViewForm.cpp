/*
 * Shows a stored flow chart, reads its parts from the database and reports what the user picks in
 * it to the host window. LoadFlow clears the previous chart, and readFlow queries the header,
 * groups, nodes, relations and drawing, has the surface build its elements from them, and then
 * lets applyMarks grey out elements. Clicks on the surface come back through callbacks that fill
 * one shared popup menu. Double clicks and most menu items end in raise, which calls the host's
 * OnElementAction. The view kind given to LoadFlow decides which elements are greyed and which
 * menu items and hints appear, so it has to be set before marking.
 */
#include "framework/forms/flow/TObjectFlowViewForm.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SqlStatement.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/SmallDialogs.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/ui/ProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvia {

using flow::TObjectElement;
using flow::TOperateElement;
using flow::TphElement;
using flow::TReLineElement;
using flow::TTextElement;

namespace {

// The object numbers of a stored list ("901,902"), in list order; anything
// else names none.
QStringList objectNumbers(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int no = item.trimmed().toInt(&number);
        // Numbers are written back in plain form, so "0902, 901,x,901" gives "902" and "901".
        // Later lookups compare these strings exactly, and a leading zero or blank would miss.
        if (number && no > 0 && !out.contains(QString::number(no))) out << QString::number(no);
    }
    return out;
}

// Keeps each entry as trimmed text in list order, dropping blanks and repeats. Flow keys such as
// "1_5" need this, as objectNumbers would reject them.
QStringList plainList(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (const QString key = item.trimmed(); !key.isEmpty() && !out.contains(key)) out << key;
    return out;
}

// One mark per object number (numbers compare as numbers on every backend);
// a mark that names no object for an empty list.
QString bindNumbers(SqlStatement& sql, const QStringList& numbers)
{
    // The marks go into the text of the same statement that receives the bound values, so both
    // have to come from one SqlStatement. Binding -1 for an empty list avoids "IN ()", which is
    // not valid SQL.
    QStringList marks;
    for (const QString& no : numbers) marks << sql.bind(QStringLiteral("O"), Variant(no.toInt()));
    return marks.isEmpty() ? sql.bind(QStringLiteral("O"), Variant(-1)) : marks.join(u',');
}

// The part of a name after its first "_" (the whole name without one).
QString afterFirstUnderscore(const QString& name)
{
    // Only the first underscore splits: "901_12_3" gives "12_3", and "901" comes back unchanged.
    const qsizetype at = name.indexOf(u'_');
    return at < 0 ? name : name.mid(at + 1);
}

// Short captions are drawn with blanks between their characters; the host gets them without.
QString withoutBlanks(QString caption) { return caption.remove(u' '); }

// The list holds numbers in single quotes, as in "'901','902'". Searching with the quotes included
// keeps 90 from matching inside '901'.
bool inQuotedList(const QString& list, const QString& objectNo)
{
    return list.contains(u'\'' + objectNo + u'\'');
}

// Visits a parent before its children and goes down to every depth, but does not visit the element
// it is started on. The visitor must not add or remove children, as the loop is still running over
// them.
void forEachElement(TphElement& parent, const std::function<void(TphElement&)>& visit)
{
    for (const auto& child : parent.children()) {
        visit(*child);
        forEachElement(*child, visit);
    }
}

// The items "进入" and "帮助" of an object box: white, the highlighted one
// framed and filled light blue, a grey rule for a separator.
QString objectMenuStyle(const QColor& frame)
{
    // Items that are not highlighted carry a white border of the same width as the coloured one,
    // so the text does not shift when the highlight moves.
    return QStringLiteral("QMenu { background: white; }"
                          "QMenu::item { background: white; color: black; padding: 4px 24px 4px 10px; border: 1px solid white; }"
                          "QMenu::item:selected { background: rgb(198,211,239); border: 1px solid %1; }"
                          "QMenu::separator { height: 1px; background: rgb(168,168,168); margin: 3px 4px 0px 10px; }")
        .arg(frame.name());
}

const QString LoadingText = QStringLiteral("正在载入流程，请等待......");

} // namespace

// Builds the title strip, the drawing surface and the button strip from top to bottom and connects
// the surface's callbacks. The surface must exist before SetCenterChart and SetDesignMode are
// called, since both pass straight on to it.
TObjectFlowViewForm::TObjectFlowViewForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("ObjectFlowViewForm"));
    setCaption(QStringLiteral("查看流程图"));
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titlePanel = new QWidget(this);
    m_titlePanel->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(m_titlePanel);
    labTitle = new QLabel(m_titlePanel);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    QFont bold(QStringLiteral("宋体"));
    bold.setBold(true);
    labTitle->setFont(bold);
    titleLayout->addWidget(labTitle);
    layout->addWidget(m_titlePanel);

    m_surface = new flow::TDesignControl(this);
    m_surface->setObjectName(QStringLiteral("Surface"));
    layout->addWidget(m_surface, 1);
    SetCenterChart(true);
    ActExportBmp = new QAction(QStringLiteral("导出图片"), this);
    ActExportBmp->setObjectName(QStringLiteral("ActExportBmp"));
    connect(ActExportBmp, &QAction::triggered, this, [this] { ActExportBmpExecute(); });
    m_surface->addAction(ActExportBmp);
    // With this policy Qt builds the right-click menu from the surface's own actions, so adding
    // the export action is enough to offer it there. The click callbacks therefore react to the
    // left button only.
    m_surface->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_surface->OnClickElemnt = [this](Qt::MouseButton button, TphElement* element, const QString&) {
        if (button == Qt::LeftButton) ClickElement(element);
    };
    m_surface->OnDbClickElemnt = [this](Qt::MouseButton button, TphElement* element, const QString&) {
        if (button == Qt::LeftButton) DoubleClickElement(element);
    };
    m_surface->OnHintElemnt = [this](Qt::MouseButton, TphElement* element, const QString&) { showHint(element); };
    // The filter lets the window see the pointer leave the surface, which none of the three
    // element callbacks is used for.
    m_surface->installEventFilter(this);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    m_hint = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    m_hint->setObjectName(QStringLiteral("FlowHint"));
    m_hint->setWordWrap(true);
    m_hint->setMaximumWidth(400);
    m_hint->setMargin(4);
    m_hint->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,225); color: black; border: 1px solid gray; }"));
    m_hint->hide();

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setFixedHeight(25);
    auto* buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 0, 8, 0);
    buttons->addStretch();
    btnClose = new QPushButton(QStringLiteral("关 闭"), m_buttonPanel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, [this] {
        // A modal run has to end with a result for its caller, while a window shown normally is
        // simply closed.
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });
    buttons->addWidget(btnClose);
    layout->addWidget(m_buttonPanel);

    // Embedded in a host's panel the chart stands alone.
    m_titlePanel->setVisible(parent == nullptr);
    m_buttonPanel->setVisible(parent == nullptr);
    SetDesignMode(false);
}

TObjectFlowViewForm::~TObjectFlowViewForm()
{
    // The surface outlives this part of the window: it must not call back into it.
    m_surface->removeEventFilter(this);
    m_surface->OnClickElemnt = nullptr;
    m_surface->OnDbClickElemnt = nullptr;
    m_surface->OnHintElemnt = nullptr;
    // Qt keeps override cursors on a stack for the whole application, so one still pushed by
    // ShowLoading has to be popped here or the wait cursor would outlast the window.
    if (m_waitCursor) QApplication::restoreOverrideCursor();
}

// Design mode allows moving, deleting and multiple selection, and view mode turns all three off.
// The flag also stops ClickElement from opening menus and makes LoadFlow carry the edited drawing
// over a reload.
void TObjectFlowViewForm::SetDesignMode(bool on)
{
    m_designMode = on;
    m_surface->CanMove = on;
    m_surface->CanDelete = on;
    m_surface->SigleSelect = !on;
    m_surface->setViewMode(on ? flow::TViewMode::osDesign : flow::TViewMode::osView);
}

void TObjectFlowViewForm::ShowLoading()
{
    // The loading window is made on first use and kept for later loads.
    if (!m_loading) {
        m_loading = std::make_unique<TVQLoadDataFrm>();
        m_loading->SetLoadingText(LoadingText);
    }
    const QRect over = window()->frameGeometry();
    m_loading->move(over.center() - m_loading->rect().center());
    m_loading->show();
    // The load that follows blocks the event loop, so the window is painted at once instead of
    // waiting for a paint event.
    m_loading->repaint();
    // The flag keeps the push and the pop of the cursor in pairs. Calling ShowLoading twice pushes
    // once, and HideLoading can be called without a matching ShowLoading.
    if (!m_waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
}

void TObjectFlowViewForm::HideLoading()
{
    if (m_loading) m_loading->hide();
    if (m_waitCursor) QApplication::restoreOverrideCursor();
    m_waitCursor = false;
}

QRect TObjectFlowViewForm::GetChartRect() const { return m_surface->GetDiagramRect(); }

void TObjectFlowViewForm::SetCenterChart(bool on) { m_surface->SetCentred(on); }

// Uses the window's own data module, or the shared instance when none was set. The result is null
// when there is neither, and callers check for that before they query.
TADOConnection* TObjectFlowViewForm::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm ? &dm->DBConn : nullptr;
}

// Drops everything known about the previous flow before reading, so a flow number that is not
// found leaves an empty chart and no title. Any flow type other than ObjectFlow counts as
// BillFlow. Errors from the queries pass through to the caller, apart from those met while reading
// the stored drawing.
void TObjectFlowViewForm::LoadFlow(const QString& flowNo, int flowType, int viewKind)
{
    m_flowNo = flowNo;
    m_flowType = flowType == ObjectFlow ? ObjectFlow : BillFlow;
    m_viewKind = viewKind;
    m_flowName.clear();
    m_flowFormatNo.clear();
    m_flowObject.clear();
    m_relations.clear();
    m_points.clear();
    m_hint->hide();
    // A reload in design mode keeps the drawing being edited.
    const QByteArray editing = m_designMode ? m_surface->SaveToString() : QByteArray();
    // Clearing has to follow the saving of the edited drawing, which would otherwise be saved
    // empty.
    m_surface->Clear();
    labTitle->clear();
    TADOConnection* c = connection();
    if (!c) return;
    ShowLoading();
    // The local guard hides the loading window and restores the cursor on every way out, including
    // an exception thrown by a query.
    struct Hide {
        TObjectFlowViewForm* window;
        ~Hide() { window->HideLoading(); }
    } hide{this};
    readFlow(*c, editing);
    labTitle->setText(m_flowName);
}

// Reads the parts in the order the chart needs them: the header gives the object list, the list
// selects groups, nodes and relations, and only then is the chart built and marked. The edited
// drawing is used in design mode alone; otherwise the stored one is fetched.
void TObjectFlowViewForm::readFlow(TADOConnection& c, const QByteArray& editing)
{
    const QString table = m_flowType == ObjectFlow ? QStringLiteral("TAS094") : QStringLiteral("TAS096");
    const bills::SqlArgs flow{{QStringLiteral("No"), Variant(m_flowNo)}};
    // Only the bill flow table supplies an object number here. The other table gets a constant 0
    // under the same name, so both selects return the same columns.
    auto header = bills::openRows(c,
                                  QStringLiteral("SELECT FlowName, FlowFormatNo, ParalObjectNoList, Exp, %1 FROM %2 WHERE FlowNo = :No ORDER BY ID")
                                      .arg(m_flowType == BillFlow ? QStringLiteral("ObjectNo") : QStringLiteral("0 AS ObjectNo"), table),
                                  flow);
    // Without a header row there is no object list to work from, and the chart stays as LoadFlow
    // cleared it.
    if (header->IsEmpty()) return;
    m_flowName = header->FieldByName(QStringLiteral("FlowName")).AsString();
    m_flowFormatNo = header->FieldByName(QStringLiteral("FlowFormatNo")).AsString();
    const QString storedList = header->FieldByName(QStringLiteral("ParalObjectNoList")).AsString().trimmed();
    const QString explanation = header->FieldByName(QStringLiteral("Exp")).AsString();
    if (m_flowType == BillFlow) m_flowObject = header->FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
    const QStringList objects = objectNumbers(storedList);

    // Each listed object gives one group box. CaptionEdit becomes 1 for object type 5 and 0 for
    // the rest.
    SqlStatement groupSql;
    groupSql.text = QStringLiteral("SELECT DISTINCT ObjectNo AS GroupNo, ObjectName AS GroupName, "
                                   "CASE WHEN ObjectTypeNo = 5 THEN 1 ELSE 0 END AS CaptionEdit FROM VAS030_03 "
                                   "WHERE ObjectNo IN (%1)")
                        .arg(bindNumbers(groupSql, objects));
    TADODataSet groups;
    groups.SetConnection(&c);
    groups.SetCommandText(groupSql.text);
    for (const auto& [name, value] : groupSql.args) groups.Parameters().ParamByName(name).SetValue(value);
    groups.Open();

    TADOStoredProc nodes;
    nodes.SetConnection(&c);
    nodes.SetProcedureName(QStringLiteral("GetFlowLine"));
    // Refresh has the parameters described from the procedure itself, so it must run before
    // ParamByName looks for "@ObjectNos".
    nodes.Parameters().Refresh();
    // The procedure gets the stored list as one text, not the parsed numbers, and "-1" stands in
    // for an empty list.
    nodes.Parameters().ParamByName(QStringLiteral("@ObjectNos")).SetValue(storedList.isEmpty() ? QStringLiteral("-1") : storedList);
    nodes.Open();

    SqlStatement relationSql;
    relationSql.text = QStringLiteral("SELECT ObjectNo, RelevancyObjectList, RelevancyFlowList, Exp FROM TAS148 WHERE ObjectNo IN (%1) ORDER BY ID")
                           .arg(bindNumbers(relationSql, objects));
    auto relations = bills::openRows(c, relationSql.text, relationSql.args);
    for (relations->First(); !relations->Eof(); relations->Next()) {
        const QString no = relations->FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
        // Rows come in ID order and the first one for an object wins; later duplicates are
        // skipped.
        if (m_relations.contains(no)) continue;
        m_relations.insert(no, {objectNumbers(relations->FieldByName(QStringLiteral("RelevancyObjectList")).AsString()),
                                plainList(relations->FieldByName(QStringLiteral("RelevancyFlowList")).AsString()),
                                relations->FieldByName(QStringLiteral("Exp")).AsString()});
    }
    // Operation points exist for bill flows only. They are found through the object that owns the
    // flow, and runOperationItem uses them to show an explanation in place of an action.
    if (m_flowType == BillFlow) {
        auto points = bills::openRows(c, QStringLiteral("SELECT TAS173.PointNo, TAS173.Exp FROM TAS173 INNER JOIN TAS096 "
                                                        "ON TAS173.AscrpObject = TAS096.ObjectNo WHERE TAS096.FlowNo = :No"),
                                      flow);
        for (points->First(); !points->Eof(); points->Next())
            m_points.insert(points->FieldByName(QStringLiteral("PointNo")).AsString().trimmed(),
                            points->FieldByName(QStringLiteral("Exp")).AsString());
    }

    QByteArray drawing = editing;
    if (!m_designMode) {
        // A drawing that cannot be read leaves the chart to its groups and nodes.
        try {
            auto stored = bills::openRows(c,
                                          QStringLiteral("SELECT TAS095.FlowFormatText FROM TAS095 INNER JOIN %1 "
                                                         "ON TAS095.FlowFormatNo = %1.FlowFormatNo WHERE %1.FlowNo = :No")
                                              .arg(table),
                                          flow);
            // The drawing is handed on as GBK bytes, so the text read from the field is converted
            // back before the surface parses it.
            if (!stored->IsEmpty()) drawing = toGbk(stored->Fields(0).AsString());
        } catch (const std::exception&) {
            // The failure is dropped here so that the chart can still be built; an error in any of
            // the other queries ends the load.
            drawing.clear();
        }
    }
    // The elements must exist before applyMarks walks through them, and the expansion comes last.
    // Everything is collapsed first, then the flow's own object alone is opened, so a bill flow
    // starts with its own operations in view.
    m_surface->BuildFromData(groups, nodes, explanation, drawing);
    applyMarks(c);
    m_surface->SetExpandAll(false);
    if (m_flowType == BillFlow && !m_flowObject.isEmpty()) m_surface->ExpandElement(m_flowObject);
    m_surface->UpdateScrollBars();
    m_surface->update();
}

// Greys an element in one of two strengths. Disabling alone leaves an object or text box its menu,
// while the reduced state, set in the bill view only, makes a click show the "已停用" notice instead.
// Neither is ever undone here, as each load builds new elements.
void TObjectFlowViewForm::dim(TphElement& element, bool unavailable)
{
    element.enabled = false;
    // Bill forms cannot enter what the product switched off.
    if (unavailable && m_viewKind == BillView) {
        element.reduced = true;
        element.switchedOff = true;
    }
}

// Decides which elements are greyed, from the object lists of the data module, the systems of its
// products and the operations stopped for the flow's object. It reads m_relations, so the
// relations have to be loaded first. The full view skips the marks for stopped objects and
// operations but still greys by system name.
void TObjectFlowViewForm::applyMarks(TADOConnection& c)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    m_enabledObjects = dm ? dm->EnabledObjects : QString();
    m_stoppedObjects = dm ? dm->StoppedObjects : QString();
    const QString products = dm ? dm->ProductNoList : QString();
    const bool marking = m_viewKind != FullView;

    // What an element leads to is switched off when none of it is there and some of it is stopped.
    const auto allStopped = [this](const QStringList& related) {
        bool stopped = false;
        for (const QString& no : related) {
            if (m_relations.contains(no) || inQuotedList(m_enabledObjects, no)) return false;
            stopped = stopped || inQuotedList(m_stoppedObjects, no);
        }
        return stopped;
    };
    QStringList stoppedSystems;
    SqlStatement systems;
    // The systems are matched to elements by name, so both the names and the captions are trimmed
    // before they are compared.
    systems.text = QStringLiteral("SELECT SysNo, SysName FROM TAF201 WHERE StopUseState = 0 AND PrdNo IN (%1)")
                       .arg(systems.bindList(QStringLiteral("Prd"), QuotedListValues(products)));
    auto rows = bills::openRows(c, systems.text, systems.args);
    for (rows->First(); !rows->Eof(); rows->Next()) stoppedSystems << rows->FieldByName(QStringLiteral("SysName")).AsString().trimmed();

    forEachElement(m_surface->Root(), [&](TphElement& element) {
        if (auto* object = dynamic_cast<TObjectElement*>(&element)) {
            const QString no = object->name();
            // A box with a fixed caption is judged by its own number: it must be in the stopped
            // list and missing from the enabled one. An object in both lists stays available.
            if (marking && !object->captionEditable && !inQuotedList(m_enabledObjects, no) && inQuotedList(m_stoppedObjects, no))
                dim(*object, true);
            // A box with an editable caption is judged by the objects it leads to, not by its own
            // number.
            if (marking && object->captionEditable && allStopped(m_relations.value(no).objects)) dim(*object, true);
            // A match by system name only disables the box, so its menu still opens in every view
            // unless an earlier mark has reduced it.
            if (m_relations.contains(no) && stoppedSystems.contains(object->caption().trimmed())) dim(*object, false);
        } else if (auto* text = dynamic_cast<TTextElement*>(&element)) {
            if (marking && allStopped(objectNumbers(text->linkObject))) dim(*text, true);
            if (stoppedSystems.contains(text->caption().trimmed())) dim(*text, false);
        }
    });
    // What follows marks single operations, which needs the object that a bill flow belongs to.
    if (!marking || m_flowType != BillFlow || m_flowObject.isEmpty()) return;
    TphElement* own = m_surface->FindElement(m_flowObject);
    if (!own) return;
    QString typeOne, typeTwo;
    GetProductHandleStopLists(products, m_flowObject, c, typeOne, typeTwo);
    // Only the second of the two returned lists is used. Its entries are operation numbers without
    // the object, so a node named "901_12" is compared by its "12".
    const QStringList switchedOff = plainList(typeTwo);
    for (const auto& child : own->children())
        if (auto* node = dynamic_cast<TOperateElement*>(child.get()); node && switchedOff.contains(afterFirstUnderscore(node->name())))
            dim(*node, true);
}

// Rebuilds the shared menu for the clicked element and opens it at the element's lower left
// corner. Design mode leaves clicks to the editing surface.
void TObjectFlowViewForm::ClickElement(TphElement* element)
{
    if (m_designMode || !element) return;
    m_currentName = element->name();
    m_currentCaption = element->caption();
    m_menu->clear();
    // Object boxes with a fixed caption put their own style on the shared menu, so it is taken off
    // again before another kind of element fills it.
    m_menu->setStyleSheet(QString());
    m_hint->hide();
    if (auto* object = dynamic_cast<TObjectElement*>(element)) fillObjectMenu(*object);
    else if (auto* operation = dynamic_cast<TOperateElement*>(element)) fillOperationMenu(*operation);
    else if (auto* text = dynamic_cast<TTextElement*>(element)) fillTextMenu(*text);
    // The menu stays empty for an expanded box, after a notice, and where the view kind offers
    // nothing, and then nothing pops up.
    if (m_menu->isEmpty()) return;
    // The rectangle is in chart coordinates. It goes through the surface's converter to allow for
    // scrolling and scaling, and then from the surface to the screen.
    const flow::FlowRect r = element->getDrawRect();
    const QPoint at = m_surface->converter().modelToScreen(QPoint(r.left, r.bottom));
    m_menu->popup(m_surface->mapToGlobal(at));
}

// An expanded box gets no menu, because its operations are on the chart and have menus of their
// own. A fixed caption gives the items for the object itself, and an editable one gives the
// related objects, the related flows and the explanation.
void TObjectFlowViewForm::fillObjectMenu(TObjectElement& object)
{
    if (object.expanded()) return;
    if (object.reduced) {
        showNotice(object);
        return;
    }
    const QString caption = object.caption();
    if (!object.captionEditable) {
        // The item's name carries the object number behind the prefix, as in "Enter_901", and the
        // action cuts it off again. Name and caption are captured by value, since the box may be
        // gone when the item is chosen.
        const auto item = [&](const QString& text, const QString& name) {
            QAction* a = m_menu->addAction(text);
            a->setObjectName(name);
            connect(a, &QAction::triggered, this, [this, name, caption] { raise(ObjectBox, afterFirstUnderscore(name), HelpMode, caption); });
        };
        if (m_viewKind == BillView || m_viewKind == FullView) item(QStringLiteral("进入   "), QStringLiteral("Enter_") + object.name());
        if (m_viewKind == HelpView || m_viewKind == FullView) item(QStringLiteral("帮助   "), QStringLiteral("Help_") + object.name());
        m_menu->setStyleSheet(objectMenuStyle(palette().color(QPalette::Highlight)));
        return;
    }
    // An object without a relation row yields an empty relation, and so no items.
    const Relation relation = m_relations.value(object.name());
    bool listed = false;
    if (m_viewKind != CentreView) listed = addRelatedObjects(relation.objects);
    if (m_viewKind == HelpView || m_viewKind == FullView) {
        // A separator is added before it is known whether any flow follows. QMenu by default hides
        // a separator at the end of the menu and merges neighbouring ones, so no stray rule shows.
        if (listed) m_menu->addSeparator();
        listed = addRelatedFlows(relation.flows) || listed;
    }
    if (m_viewKind != BillView && !relation.explanation.isEmpty()) {
        if (listed) m_menu->addSeparator();
        QAction* memo = m_menu->addAction(QStringLiteral("说明   "));
        memo->setObjectName(QStringLiteral("Memo_") + object.name());
        connect(memo, &QAction::triggered, this, [this, caption, text = relation.explanation] {
            ShowExplanation(QStringLiteral("%1说明").arg(caption), text);
        });
    }
}

// Text elements carry their links themselves: linkObject lists object numbers and linkForm lists
// flow keys, where object boxes look both up in m_relations.
void TObjectFlowViewForm::fillTextMenu(TTextElement& text)
{
    if (text.reduced) {
        showNotice(text);
        return;
    }
    bool listed = false;
    if (m_viewKind != CentreView) listed = addRelatedObjects(objectNumbers(text.linkObject));
    if (m_viewKind == HelpView || m_viewKind == FullView) {
        if (listed) m_menu->addSeparator();
        addRelatedFlows(plainList(text.linkForm));
    }
}

// Adds one item for each object that has a name in the database and tells whether there was any,
// which the callers need for their separators.
bool TObjectFlowViewForm::addRelatedObjects(const QStringList& objects)
{
    TADOConnection* c = connection();
    if (objects.isEmpty() || !c) return false;
    SqlStatement sql;
    sql.text = QStringLiteral("SELECT ObjectNo, ObjectName FROM VAS030_01 WHERE ObjectNo IN (%1)").arg(bindNumbers(sql, objects));
    auto rows = bills::openRows(*c, sql.text, sql.args);
    QHash<QString, QString> names;
    for (rows->First(); !rows->Eof(); rows->Next())
        names.insert(rows->FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed(),
                     rows->FieldByName(QStringLiteral("ObjectName")).AsString());
    bool added = false;
    // The query returns its rows in no fixed order, so the names are collected first and the items
    // follow the given list: "903,901" shows 903 first. Numbers without a row are left out.
    for (const QString& no : objects) {
        if (!names.contains(no)) continue;
        const QString caption = names.value(no);
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(QStringLiteral("Object_") + no);
        connect(a, &QAction::triggered, this, [this, no, caption] { raise(ObjectBox, no, HelpMode, caption); });
        added = true;
    }
    return added;
}

// A flow key is the table's digit, an underscore and the flow number: "1_5" is flow 5 of TAS094
// and "2_5" is flow 5 of TAS096. The whole key is kept in the lookup and in the raised action, so
// equal numbers in the two tables stay apart.
bool TObjectFlowViewForm::addRelatedFlows(const QStringList& flowKeys)
{
    TADOConnection* c = connection();
    if (flowKeys.isEmpty() || !c) return false;
    QHash<QString, QString> names;
    for (const auto& [type, table] : {std::pair{u'1', QStringLiteral("TAS094")}, std::pair{u'2', QStringLiteral("TAS096")}}) {
        QStringList numbers;
        for (const QString& key : flowKeys)
            if (key.size() > 2 && key.at(0) == type && key.at(1) == u'_') numbers << key.mid(2);
        if (numbers.isEmpty()) continue;
        SqlStatement sql;
        sql.text = QStringLiteral("SELECT FlowNo, FlowName FROM %1 WHERE FlowNo IN (%2) ORDER BY ID")
                       .arg(table, sql.bindList(QStringLiteral("F"), numbers));
        auto rows = bills::openRows(*c, sql.text, sql.args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString key = QString(type) + u'_' + rows->FieldByName(QStringLiteral("FlowNo")).AsString().trimmed();
            // The first row by ID names the flow when a number occurs more than once.
            if (!names.contains(key)) names.insert(key, rows->FieldByName(QStringLiteral("FlowName")).AsString());
        }
    }
    bool added = false;
    for (const QString& key : flowKeys) {
        if (!names.contains(key)) continue;
        const QString caption = names.value(key);
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(QStringLiteral("Flow_") + key);
        connect(a, &QAction::triggered, this, [this, key, caption] { raise(FlowLink, key, HelpMode, caption); });
        added = true;
    }
    return added;
}

// Splits the node's name into object and operation, "901_12" into 901 and 12, and offers either
// the operation itself or a submenu for each related operation.
void TObjectFlowViewForm::fillOperationMenu(TOperateElement& operation)
{
    const QString name = operation.name();
    const qsizetype split = name.indexOf(u'_');
    const QString objectNo = split < 0 ? name : name.left(split);
    const QString operationNo = split < 0 ? QString() : name.mid(split + 1);
    if (operation.reduced) {
        showNotice(operation);
        return;
    }
    // Operation -1 is written as 0 in the item names; runOperationItem turns it back into -1
    // before it uses the number.
    const QString shown = operationNo == QLatin1String("-1") ? QStringLiteral("0") : operationNo;
    if (!operation.enabled) {
        // Help stays for what the product switched off.
        if (m_viewKind == HelpView) {
            QAction* help = m_menu->addAction(QStringLiteral("帮助   "));
            help->setObjectName(QStringLiteral("VQH_%1_%2").arg(objectNo, shown));
            connect(help, &QAction::triggered, this, [this, item = help->objectName(), caption = withoutBlanks(operation.caption())] {
                runOperationItem(item, HelpMode, caption);
            });
        }
        return;
    }
    QList<std::pair<QString, QString>> related;
    TADOConnection* c = connection();
    // Operations -1 and 236 are never looked up for related ones, so they always get the direct
    // items.
    if (c && operationNo != QLatin1String("-1") && operationNo != QLatin1String("236")) {
        // The object number is bound twice, as text for TAS172 and as a number for VAS053_1, to
        // suit the column each is compared with.
        auto rows = bills::openRows(*c,
                                    QStringLiteral("SELECT VAS053_1.HandleNo, VAS053_1.HandleName FROM TAS172 INNER JOIN VAS053_1 "
                                                   "ON TAS172.RelevancyHandleNo = VAS053_1.HandleNo WHERE TAS172.ObjectNo = :ObjText "
                                                   "AND VAS053_1.ObjectNo = :Obj AND TAS172.HandleNo = :Handle ORDER BY TAS172.ListSn"),
                                    {{QStringLiteral("ObjText"), Variant(objectNo)},
                                     {QStringLiteral("Obj"), Variant(objectNo.toInt())},
                                     {QStringLiteral("Handle"), Variant(operationNo)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            related.append({rows->FieldByName(QStringLiteral("HandleNo")).AsString().trimmed(),
                            rows->FieldByName(QStringLiteral("HandleName")).AsString()});
    }
    if (related.isEmpty()) {
        // The approval item is offered only for operation 0, that is -1 in the database, and only
        // on the node itself, never in a submenu.
        addOperationItems(*m_menu, objectNo, shown, shown == QLatin1String("0"), withoutBlanks(operation.caption()));
        return;
    }
    // The centre view adds neither entering nor help items, so going on would leave submenus with
    // nothing in them.
    if (m_viewKind == CentreView) return;
    for (const auto& [handle, handleName] : related) {
        const QString no = handle == QLatin1String("-1") ? QStringLiteral("0") : handle;
        QMenu* sub = m_menu->addMenu(handleName + QStringLiteral("    "));
        sub->setObjectName(QStringLiteral("VQS_") + no);
        sub->menuAction()->setObjectName(QStringLiteral("VQS_") + no);
        // The items in a submenu keep this node's object number but take the number and name of
        // the related operation.
        addOperationItems(*sub, objectNo, no, false, handleName.trimmed());
    }
}

// Fills a menu or a submenu according to the view kind: the bill view enters, the help view
// explains, the full view does both and the centre view neither.
void TObjectFlowViewForm::addOperationItems(QMenu& menu, const QString& objectNo, const QString& operationNo, bool approval,
                                            const QString& caption)
{
    const bool entering = m_viewKind == BillView || m_viewKind == FullView;
    const bool helping = m_viewKind == HelpView || m_viewKind == FullView;
    const auto item = [&](const QString& text, const QString& prefix, int mode) {
        QAction* a = menu.addAction(text);
        // Names follow the pattern prefix, object, operation, as in "VQO_901_12". runOperationItem
        // reads the operation back out of this name, so the order of the parts must stay.
        a->setObjectName(QStringLiteral("%1_%2_%3").arg(prefix, objectNo, operationNo));
        connect(a, &QAction::triggered, this, [this, name = a->objectName(), mode, caption] { runOperationItem(name, mode, caption); });
    };
    if (entering) item(QStringLiteral("进入   "), QStringLiteral("VQO"), EnterMode);
    if (entering && approval) {
        QAction* a = menu.addAction(QStringLiteral("查看审批流设置"));
        a->setObjectName(QStringLiteral("EXAM_") + objectNo);
        connect(a, &QAction::triggered, this, [this, objectNo] { showApprovalFlow(objectNo); });
    }
    if (helping) item(QStringLiteral("帮助   "), QStringLiteral("VQH"), HelpMode);
}

void TObjectFlowViewForm::runOperationItem(const QString& itemName, int mode, const QString& caption)
{
    // Takes everything from the third part on, so "VQO_901_12" gives "12" and an operation number
    // with an underscore of its own stays whole.
    QString operationNo = itemName.section(u'_', 2);
    if (operationNo == QLatin1String("0")) operationNo = QStringLiteral("-1");
    // An operation point of the bill flow explains itself instead of opening.
    if (const auto point = m_points.constFind(operationNo); point != m_points.cend()) {
        ShowExplanation(QStringLiteral("%1说明").arg(caption), *point);
        return;
    }
    raise(OperationElement, operationNo, mode, caption);
}

// Translates the object number into its bill kind, which is what the setup window is opened with.
// An object without a row opens it with an empty kind.
void TObjectFlowViewForm::showApprovalFlow(const QString& objectNo)
{
    TADOConnection* c = connection();
    if (!c) return;
    auto kind = bills::openRows(*c, QStringLiteral("SELECT BlKindNo FROM VAS030_03 WHERE ObjectNo = :Obj"),
                                {{QStringLiteral("Obj"), Variant(objectNo.toInt())}});
    OpenApprovalFlowSetup(kind->IsEmpty() ? QString() : kind->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed());
}

void TObjectFlowViewForm::showNotice(const TphElement& element)
{
    ShowExplanation(QStringLiteral("%1说明").arg(element.caption()), QStringLiteral("该功能\"%1\"已停用。").arg(element.caption()));
}

void TObjectFlowViewForm::ShowExplanation(const QString& caption, const QString& text)
{
    // The dialog is made on first use and filled anew each time. exec blocks until the user closes
    // it.
    if (!m_expDialog) m_expDialog = std::make_unique<TvqExpDialog>(this);
    m_expDialog->SetExplanation(caption, text);
    m_expDialog->exec();
}

// The one way out to the host. Without a handler the choice has no effect, so the chart can also
// be shown just for viewing.
void TObjectFlowViewForm::raise(int kind, const QString& key, int mode, const QString& caption)
{
    if (OnElementAction) OnElementAction(kind, key, mode, caption);
}

// Raises the element to the host directly, without a menu, and works in design mode too. An
// editable caption selects the function kinds. An operation whose name has no underscore is sent
// with an empty key, and a text element always sends "1".
void TObjectFlowViewForm::DoubleClickElement(TphElement* element)
{
    if (!element) return;
    const QString caption = withoutBlanks(element->caption());
    if (auto* object = dynamic_cast<TObjectElement*>(element))
        raise(object->captionEditable ? FunctionObject : ObjectBox, afterFirstUnderscore(object->name()), EnterMode, caption);
    else if (auto* operation = dynamic_cast<TOperateElement*>(element))
        raise(operation->captionEditable ? FunctionOperation : OperationElement,
              operation->name().contains(u'_') ? afterFirstUnderscore(operation->name()) : QString(), EnterMode, caption);
    else if (dynamic_cast<TTextElement*>(element))
        raise(FunctionObject, QStringLiteral("1"), EnterMode, caption);
}

// Reads all line explanations at the first request and keeps them for the life of the window, so
// moving over lines does not query each time. They do not depend on the flow shown, and LoadFlow
// leaves them in place.
const QHash<QString, QString>& TObjectFlowViewForm::lineExplanations()
{
    if (!m_lineExplanations) {
        m_lineExplanations.emplace();
        if (TADOConnection* c = connection()) {
            auto rows = bills::openRows(*c, QStringLiteral("SELECT ParentBlNo, ParentHandleNo, BlNo, HandleNo, Exp FROM TAS170 ORDER BY ID"));
            const auto text = [&rows](const char* field) { return rows->FieldByName(QLatin1String(field)).AsString().trimmed(); };
            for (rows->First(); !rows->Eof(); rows->Next()) {
                // The key is built the way the chart names its lines: parent bill and operation, a
                // hyphen, then the following bill and operation, as in "901_1-902_3". The first
                // row by ID wins.
                const QString key = QStringLiteral("%1_%2-%3_%4").arg(text("ParentBlNo"), text("ParentHandleNo"), text("BlNo"), text("HandleNo"));
                if (!m_lineExplanations->contains(key)) m_lineExplanations->insert(key, rows->FieldByName(QStringLiteral("Exp")).AsString());
            }
        }
    }
    return *m_lineExplanations;
}

// Returns the text to show for an element, or an empty one for none. Object and operation boxes
// give their caption only when they are both disabled and reduced. Texts and lines stay silent in
// the bill view.
QString TObjectFlowViewForm::ElementHint(TphElement* element)
{
    if (!element) return {};
    const bool shut = !element->enabled && element->reduced;
    if (dynamic_cast<TTextElement*>(element)) {
        if (m_viewKind == BillView) return {};
        return shut ? element->caption() : element->hint;
    }
    if (dynamic_cast<TObjectElement*>(element) || dynamic_cast<TOperateElement*>(element)) return shut ? element->caption() : QString();
    if (dynamic_cast<TReLineElement*>(element)) {
        if (m_viewKind == BillView) return {};
        // Lines with "DEMO" in their name bring their own hint, and the others are looked up by
        // name.
        if (element->name().contains(QLatin1String("DEMO"))) return element->hint;
        return lineExplanations().value(element->name());
    }
    return {};
}

void TObjectFlowViewForm::showHint(TphElement* element)
{
    const QString text = ElementHint(element);
    if (text.isEmpty()) {
        m_hint->hide();
        return;
    }
    m_hint->setText(text);
    m_hint->adjustSize();
    // The offset keeps the label clear of the pointer. Under the pointer it would take the mouse
    // from the surface, and the Leave event would hide it again.
    m_hint->move(QCursor::pos() + QPoint(12, 18));
    m_hint->show();
}

bool TObjectFlowViewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_surface && (event->type() == QEvent::Leave || event->type() == QEvent::Hide)) m_hint->hide();
    // The event is passed on in every case, so the surface still handles it itself.
    return TvqRootForm::eventFilter(watched, event);
}

// Makes both chart windows callable by routine name, so callers need not know this class. The
// first routine reports a failed load in a message and opens no window.
void RegisterObjectFlowViewForm()
{
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(ObjectFlowChartRoutineName), [](QWidget*, const QString& objectNo, const QString&) {
            TObjectFlowViewForm window;
            try {
                window.LoadFlow(objectNo, TObjectFlowViewForm::BillFlow, 2);
            } catch (const std::exception& e) {
                ShowMsg(QString::fromUtf8(e.what()));
                return;
            }
            window.ShowModal();
        });
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(QString::fromUtf16(BillFlowChartRoutineName), ShowBillFlowWindow);
}

void ShowBillFlowWindow(QWidget* owner, const QString& objectNo)
{
    TObjectFlowViewForm window;
    // The data module must be handed over before LoadFlow, which takes its connection from it. An
    // owner of another type, or one without a module, leaves the shared instance in use.
    if (auto* form = qobject_cast<TvqRootForm*>(owner); form && form->DataModule()) window.setDataModule(form->DataModule());
    window.LoadFlow(objectNo, TObjectFlowViewForm::BillFlow, TObjectFlowViewForm::BillView);
    window.ShowModal();
}

// Draws the whole chart, not just the visible part, and places it under the flow's name. It moves
// the surface's scroll bars for the time of drawing, so it must run in the user interface thread.
QImage TObjectFlowViewForm::ExportPicture()
{
    // The chart is drawn from the origin; the surface keeps its own scroll places.
    const int x = m_surface->DHoriScrollBar()->value(), y = m_surface->DVerScrollBar()->value();
    m_surface->DHoriScrollBar()->setValue(0);
    m_surface->DVerScrollBar()->setValue(0);
    const QRect chart = m_surface->GetDiagramRect();
    // The picture is at least as large as the surface and leaves 40 pixels beyond the chart: a
    // chart ending at 1200 on a surface 900 wide gives a width of 1240.
    QImage drawing(std::max(m_surface->width(), chart.right() + 40), std::max(m_surface->height(), chart.bottom() + 40),
                   QImage::Format_RGB888);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    drawing.fill(Qt::white);
    m_surface->PaintInto(drawing);
    m_surface->DHoriScrollBar()->setValue(x);
    m_surface->DVerScrollBar()->setValue(y);

    QImage picture(drawing.width(), drawing.height() + 50, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont title(QStringLiteral("宋体"));
    title.setPointSize(16);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(title);
    // drawText expects the baseline, so the ascent is added to the centred top edge: with a font
    // height of 22 and an ascent of 18 the baseline lies at 14 + 18 = 32.
    painter.drawText((picture.width() - metrics.horizontalAdvance(m_flowName)) / 2, (50 - metrics.height()) / 2 + metrics.ascent(),
                     m_flowName);
    painter.drawImage(0, 60, drawing);
    return picture;
}

// Takes the file name from the AskExportFileName hook if one is set, otherwise from the file
// dialog, with the flow's name as the suggestion. An empty name means the user cancelled.
void TObjectFlowViewForm::ActExportBmpExecute()
{
    const QString fileName = AskExportFileName ? AskExportFileName(m_flowName)
                                               : QFileDialog::getSaveFileName(this, QString(), m_flowName, QStringLiteral("*.bmp"));
    if (fileName.isEmpty()) return;
    // The extension is tested without regard to case, so "a.BMP" is kept and "a" becomes "a.bmp".
    const QString path = fileName.toUpper().endsWith(QLatin1String(".BMP")) ? fileName : fileName + QStringLiteral(".bmp");
    // Written aside and put in place whole: a failed write keeps the old file.
    QSaveFile file(path);
    // The three steps run in order and stop at the first failure. Only commit replaces the target,
    // so an open or save that fails leaves it untouched.
    if (!file.open(QIODevice::WriteOnly) || !ExportPicture().save(&file, "BMP") || !file.commit()) {
        ShowMessage(QStringLiteral("图片“%1”无法写入。").arg(path));
        return;
    }
    ShowMessage(QStringLiteral("导出成功。"));
}

} // namespace orvia
