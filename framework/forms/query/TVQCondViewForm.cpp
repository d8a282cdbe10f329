/*
 * Lists query templates beside a preview drawn on the caller's own condition panel, and lets them
 * be added, changed or deleted. The caller sets Template, ConditionPanel and Title and calls
 * SetCurrent before showing the window. FormShow moves the panel into the preview and FormClose
 * hands it back, so in between the calling window is without it. Clicks, deletion and the editor
 * all end in SelectTemplate, which rebuilds the list and redraws the panel; the final choice is
 * read from CurrentTemplateNo.
 */
#include "framework/forms/query/TVQCondViewForm.h"

#include "framework/forms/query/TCondEditDialog.h"
#include "framework/forms/query/TQueryTemplate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

TVQCondViewForm::TVQCondViewForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQCondViewForm"));
    setWindowTitle(QStringLiteral("条件组维护窗"));
    resize(560, 400);
    btnCancel()->hide();
    auto makeAction = [this](const char* name, const QString& text, const QString& hint) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    ActNew = makeAction("ActNew", QStringLiteral("新增"), QStringLiteral("新增条件组"));
    ActEdit = makeAction("ActEdit", QStringLiteral("修改"), QStringLiteral("修改条件组"));
    ActDelete = makeAction("ActDelete", QStringLiteral("删除"), QStringLiteral("删除当前条件组"));
    ActClose = makeAction("ActClose", QStringLiteral("退出"), QString());
    auto* v = new QVBoxLayout(ClientArea());
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(ClientArea());
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {ActNew, ActEdit, ActDelete, ActClose}) bar->addAction(a);
    v->addWidget(bar);
    auto* h = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral(" 查询名"), ClientArea()));
    ListBoxReport = new QListWidget(ClientArea());
    ListBoxReport->setObjectName(QStringLiteral("ListBoxReport"));
    ListBoxReport->setFixedWidth(150);
    left->addWidget(ListBoxReport, 1);
    h->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral(" 界面预览"), ClientArea()));
    FQueryPanShow = new QScrollArea(ClientArea());
    FQueryPanShow->setObjectName(QStringLiteral("FQueryPanShow"));
    FQueryPanShow->setWidgetResizable(true);
    right->addWidget(FQueryPanShow, 1);
    h->addLayout(right, 1);
    v->addLayout(h, 1);

    connect(ActNew, &QAction::triggered, this, [this] { edit(QStringLiteral("-1")); });
    connect(ActEdit, &QAction::triggered, this, [this] { edit(m_current); });
    connect(ActDelete, &QAction::triggered, this, [this] {
        Template->DeleteTemplate(m_current);
        // -1 stands for no particular template, so SelectTemplate falls back to the first row
        // left, or to an empty list with the panel hidden.
        SelectTemplate(QStringLiteral("-1"));
    });
    connect(ActClose, &QAction::triggered, this, [this] { setModalResult(mrOk); });
    // itemClicked comes from the mouse and not from setCurrentItem, so the rebuild in
    // SelectTemplate does not call back into this handler. The number is copied out first because
    // that rebuild deletes the clicked item.
    connect(ListBoxReport, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString no = item->data(Qt::UserRole).toString();
        if (no != m_current) SelectTemplate(no);
    });
}

// Records the choice without drawing; FormShow passes it to SelectTemplate.
void TVQCondViewForm::SetCurrent(const QString& templateNo, const QString& objectNo)
{
    m_current = templateNo.isEmpty() ? QStringLiteral("-1") : templateNo;
    m_objectNo = objectNo;
}

// Falls back to the first row when the wanted number is not listed: with rows 4 and 7 and a call
// for 9, m_current becomes 4.
void TVQCondViewForm::SelectTemplate(const QString& templateNo)
{
    ListBoxReport->clear();
    m_current = templateNo.isEmpty() ? QStringLiteral("-1") : templateNo;
    const auto& rows = Template->Templates();
    bool found = false;
    for (const QueryTemplateRow& r : rows) {
        auto* item = new QListWidgetItem(r.Name, ListBoxReport);
        item->setData(Qt::UserRole, r.TemplateNo);
        if (r.TemplateNo == m_current) {
            item->setSelected(true);
            ListBoxReport->setCurrentItem(item);
            found = true;
        }
    }
    if (!rows.empty() && !found) {
        m_current = rows.front().TemplateNo;
        ListBoxReport->setCurrentRow(0);
    }
    if (!rows.empty() || m_current == u"-1") Template->ShowTemplate(m_current);
    const bool any = ListBoxReport->count() > 0;
    ActEdit->setEnabled(any);
    ActDelete->setEnabled(any);
    if (ConditionPanel) ConditionPanel->setVisible(any);
}

void TVQCondViewForm::FormShow()
{
    TvqDialog::FormShow();
    setWindowTitle(Title + QStringLiteral(" 查询维护窗"));
    // A panel already in the preview is not borrowed again, or the preview itself would be
    // remembered as the place to return it to.
    if (ConditionPanel && FQueryPanShow->widget() != ConditionPanel) {
        // Borrowed from the calling window, out of its scroll box when it stands in one.
        m_panelArea = nullptr;
        m_panelParent = ConditionPanel->parentWidget();
        // A widget held by a QScrollArea has the viewport as parent and the area as grandparent,
        // hence the two steps up.
        if (auto* area = qobject_cast<QScrollArea*>(m_panelParent ? m_panelParent->parentWidget() : nullptr);
            area && area->widget() == ConditionPanel) {
            m_panelArea = area;
            area->takeWidget();
        }
        FQueryPanShow->setWidget(ConditionPanel);
    }
    SelectTemplate(m_current);
    if (ConditionPanel) ConditionPanel->setEnabled(false);
}

void TVQCondViewForm::FormClose(TCloseAction& action)
{
    TvqDialog::FormClose(action);
    if (!ConditionPanel || FQueryPanShow->widget() != ConditionPanel) return;
    // takeWidget also takes back ownership; left in place, the panel would be deleted together
    // with this window's scroll area.
    QWidget* panel = FQueryPanShow->takeWidget();
    panel->setEnabled(true);
    panel->show();
    if (m_panelArea) m_panelArea->setWidget(panel);
    else if (m_panelParent) panel->setParent(m_panelParent);
}

// The editor is created once and reused, so it keeps the template object, panel and title of the
// first call. The list is rebuilt after a cancel too, since the editor was given the same panel to
// work with.
void TVQCondViewForm::edit(const QString& templateNo)
{
    if (!m_editor) {
        m_editor = new TCondEditDialog(this);
        m_editor->Template = Template;
        m_editor->ConditionPanel = ConditionPanel;
        m_editor->setWindowTitle(Title + QStringLiteral(" 条件组编辑窗"));
    }
    m_editor->Execute(templateNo.toInt(), m_objectNo, false);
    if (m_editor->ShowModal() == mrOk) m_current = QString::number(m_editor->TemplateNo);
    SelectTemplate(m_current);
    if (ListBoxReport->count() && ConditionPanel) ConditionPanel->show();
}

} // namespace orvia
